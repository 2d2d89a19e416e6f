#pragma once

#include <string_view>

#include "momo/keywords.hpp"

// The words one row's reading knows beyond its kind and payee: a loan repaid or a reversal, a
// fee's category, airtime, a loan, an overdraft's draw, the two sides of a transfer, a bank's
// earnings. A table a language.
namespace tindo::statement {

// ---- A row's own id. -------------------------------------------------------------------------
// The label some banks write before the id ("REF:19bd7c60dae84833"), any letter case.
constexpr std::string_view kReferenceLabel = "ref:";
// What a bank writes where a row has no id of its own ("N/A", "-"), any letter case.
constexpr std::string_view kNoReferenceMarks[] = {"-", "n/a"};

// ---- A row that brings money back or repays the wallet's loan: the owner's own money. --------
// In the direction or type cell: "Loan Repayment", "Reversal".
constexpr Keyword kEnReturnTypes[] = {"repay", "revers"};
// "Rejesha Mkopo" (repay the loan), "Imerejeshwa" (reversed).
constexpr Keyword kSwReturnTypes[] = {"rejesha", "rejeshwa"};
// In the details of money in: "REVERSED ABA6CE209025 SAFEWAYS EXPRESS", "Send Money Reversal".
constexpr std::string_view kEnReversalStart = "revers";
constexpr std::string_view kEnReversalWords[] = {"reversal"};

// ---- A fee's category: money out whose text begins with one of these words. -------------------
constexpr std::string_view kEnFeeLeadingWords[] = {"fee", "charge", "commission", "levy", "tax"};
constexpr char kFeesCategory[] = "Fees & Tax";

// ---- Airtime: its payee, as a message's. -------------------------------------------------------
constexpr char kEnAirtimeWord[] = "airtime";
// "Muda wa maongezi" is airtime in Kiswahili.
constexpr char kSwAirtimeMark[] = "maongezi";
constexpr std::string_view kSwAirtimeWords = "muda wa maongezi";
constexpr char kAirtimePayee[] = "Airtime";

// ---- A loan the bank paid out or took back without naming a lender. ----------------------------
constexpr char kEnLoanWord[] = "loan";

// ---- The overdraft lent the wallet what a payment under the same receipt lacked. ---------------
constexpr std::string_view kEnOverdraftDraw = "overdraft of credit party";

// ---- A transfer that names both of its sides ("… FROM <one> TO <other>"). ---------------------
constexpr char kEnFromWord[] = "from";
constexpr char kEnToWord[] = " to ";

// ---- A salary or a dividend a bank paid is earnings, not the owner's own money moved. ---------
constexpr std::string_view kEnEarningsWords[] = {"salary", "salaries", "payroll", "dividend"};

// ---- Money in that nobody sent is the owner's own cash. ----------------------------------------
constexpr std::string_view kEnOwnCashWords[] = {"deposit"};

}  // namespace tindo::statement
