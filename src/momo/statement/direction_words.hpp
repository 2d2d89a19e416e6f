#pragma once

#include <string_view>

#include "momo/keywords.hpp"

// The words of a row's direction or type cell (lower-cased, a type code's underscores read as
// blanks), a table a language: which way the row's money went.
namespace tindo::statement {

// A "D/C" column's single letters.
constexpr std::string_view kDebitLetter = "d";
constexpr std::string_view kCreditLetter = "c";

// A debit or credit mark ("DR", "Cr.", a "D/C" column's letters), its stops left out: it says
// the sign outright, even where the amount carries one of its own.
constexpr std::string_view kDebitCreditMarks[] = {"d", "c", "dr", "cr"};

// ---- English. ----------------------------------------------------------------------------------
// Anywhere in the cell: money out. A wallet's transaction types say it too: "Send Money", "Buy
// Goods", "Airtime Purchase" ("Pay Bill" does not: it is money in to the business paid);
// airtime is only ever bought.
constexpr Keyword kEnOutWords[] = {"dr",      "debit", "out", "sent",     "send",    "withdraw",
                                   "payment", "paid",  "buy", "purchase", "airtime", "repay"};
// Anywhere in the cell, these turn the words above away: "Receive Money", "Payment Received".
constexpr Keyword kEnNotOutWords[] = {"receive"};
// At the start of one of the cell's words: money in.
constexpr std::string_view kEnInStarts[] = {"cr", "credit", "in", "receiv", "deposit"};

// ---- Kiswahili. --------------------------------------------------------------------------------
// "Kutuma" (send), "Kutoa" (withdraw), "Kununua" (buy), "Rejesha" (pay back): money out.
constexpr Keyword kSwOutWords[] = {"tuma", "toa", "nunua", "rejesha"};
// "Kupokea" (receive), "Umetumiwa" (you were sent), "Kuweka" (deposit): money in, whatever
// else the cell says.
constexpr Keyword kSwInWords[] = {"pokea", "pokel", "tumiwa", "weka", "ingia"};

}  // namespace tindo::statement
