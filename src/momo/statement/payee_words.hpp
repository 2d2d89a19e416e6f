#pragma once

#include <span>
#include <string_view>

// The words a row's details hold around the payee's name: the statement's wording in front of
// the name, the tails after it, the words of a payee that names nobody. A table a language; a
// new wording is one entry, longest first where one begins another.
namespace tindo::statement {

// ---- The wording in front of the name (any letter case), cut with a number after it. ----------
// English.
constexpr std::string_view kEnDetailPrefixes[] = {"customer payment to small business to",
                                                  "customer bundle purchase to",
                                                  "tips transfer from",
                                                  "tips transfer to",
                                                  "customer transfer of funds to",
                                                  "customer transfer to",
                                                  "customer transfer from",
                                                  "funds received from",
                                                  "payment received from",
                                                  "merchant payment to",
                                                  "merchant payment from",
                                                  "business payment from",
                                                  "business payment to",
                                                  "pay bill online to",
                                                  "pay bill to",
                                                  "paybill to",
                                                  "buy goods online to",
                                                  "buy goods to",
                                                  "customer withdrawal at agent till",
                                                  "deposit of funds at agent till",
                                                  "received from",
                                                  "payment to",
                                                  "payment from",
                                                  "transfer to",
                                                  "transfer from",
                                                  "sent to business",
                                                  "paid to business",
                                                  "sent to",
                                                  "paid to",
                                                  "from",
                                                  "to"};
// Kiswahili: "Malipo kwa" (payment to), "Umetuma kwa" (you sent to), "Umepokea kutoka kwa" (you
// received from), "Kutoa pesa kwa wakala" (cash out at agent), "Uhamisho" (transfer), "kwa"
// (to) and "kutoka" (from).
constexpr std::string_view kSwDetailPrefixes[] = {"uhamisho kutoka kwa",
                                                  "uhamisho kutoka",
                                                  "uhamisho kwenda kwa",
                                                  "uhamisho kwenda",
                                                  "uhamisho kwa",
                                                  "umepokea kutoka kwa",
                                                  "umepokea kutoka",
                                                  "kutoka kwa",
                                                  "umetuma kwa",
                                                  "imetumwa kwa",
                                                  "malipo kwa",
                                                  "malipo ya",
                                                  "umelipa kwa",
                                                  "umelipa",
                                                  "kutoa pesa kwa wakala",
                                                  "kutoa pesa kwa",
                                                  "kuweka pesa kwa wakala",
                                                  "kuweka pesa kutoka kwa wakala",
                                                  "kutoka",
                                                  "kwa"};
// French.
constexpr std::string_view kFrDetailPrefixes[] = {
    "virement reçu de", "virement de", "virement à",   "virement vers", "paiement à",
    "paiement de",      "transfert à", "transfert de", "envoyé à",      "reçu de"};
// No wording of one language begins a wording of another: the tables may be asked in any order.
constexpr std::span<const std::string_view> kDetailPrefixes[] = {
    kEnDetailPrefixes, kSwDetailPrefixes, kFrDetailPrefixes};

// ---- What follows the name and is no part of it (lower-cased, a blank in front). --------------
// "ACME via API": cuts wherever it stands.
constexpr std::string_view kViaTail = " via ";
// "KPLC PREPAID Acc. 12345", "JOHN DOE on 12/03/2026", "UMEME Ref 5521", "UMEME METER
// 04123456789", "TIPS-SELCOM MF for account 06XXXXXXXX", "Safaricom Offers by - 2547******433
// NAME" (the owner's own number that bought it): an account, reference, date or buyer word
// counts only before a number ("Equity Bulk Account" is a name).
constexpr std::string_view kNumberTails[] = {
    " acc.", " acc ",  " a/c",          " account ", " ref ",   " ref:",    " ref.",
    " on ",  " by - ", " for account ", " for acc ", " meter ", " momopay "};
// "ACME LTD REF INV 2231": a short word of the reference's own may stand before its number.
constexpr std::string_view kReferenceTail = " ref ";
// "APPLECOMBILL using card ending 1915": the card that paid follows the merchant.
constexpr std::string_view kCardTails[] = {" using card ", " using your card "};
// "ZIIDI MMF by M-PESA UnitTrust": the wallet that runs a fund follows the fund's name, and the
// fund's kind ("MMF", a money market fund) goes with it.
constexpr std::string_view kFundTails[] = {" by m-pesa", " by mpesa"};
constexpr std::string_view kFundKind = " mmf";
// "DEPOSIT REF DEP58203 NAKIRYA", "MPESA REF TKB41HX7QZ FROM 254722618304 PETER KAMAU": the word
// before the sender, after a reference.
constexpr std::string_view kSenderAfterReference[] = {"from", "kutoka"};

// ---- The payee of a row whose details name no party: the details, these words cut. -----------
constexpr std::string_view kEnLeadingWords[] = {
    "payment received from ", "received from ", "payment to ", "payment from ", "transfer to ",
    "transfer from ",         "sent to ",       "paid to ",    "from ",         "to "};

// ---- A payee that names nobody. ----------------------------------------------------------------
// Only the wording of where cash was taken and numbers ("at the agent", "till 5544"): in
// English, and "wakala" (agent) in Kiswahili.
constexpr std::string_view kEnNoAgentWords[] = {"at", "the",    "agent", "agents", "till",
                                                "no", "number", "from",  "by"};
constexpr std::string_view kSwNoAgentWords[] = {"wakala"};
// Only the kinds of the places money moved between ("WALLET TO BANK").
constexpr std::string_view kEnPlaceKindWords[] = {"bank", "wallet", "momo", "to", "transfer"};
// Interest the bank itself credits: "CREDIT INTEREST", "Interest Earned".
constexpr std::string_view kOwnInterest[] = {"credit interest",      "interest credit",
                                             "interest earned",      "interest paid",
                                             "interest capitalised", "interest capitalized"};
constexpr size_t kOwnInterestShortest = 13;
constexpr size_t kOwnInterestLongest = 20;
// "ChequeNo.000021 Presented-CHQ-21": a cheque of the owner's the bank paid (any letter case).
constexpr std::string_view kOwnChequeMark = "chequeno.";

// ---- Card narrations. --------------------------------------------------------------------------
// "VISA IssuerPOS Purchase618204:<reference>MICROSOFT#G1003…" (lower-cased).
constexpr std::string_view kCardIssuerPurchase = "issuerpos purchase";
// "POS Loc-118204739611--CAPITAL SHOPPERS NTINDA   KAMPALA   UG".
constexpr std::string_view kTerminalMark = "Loc-";

// ---- Payees the statement's rows are given. ----------------------------------------------------
// The wallet's overdraft, as its own messages name it.
constexpr std::string_view kOverdraftName = "Fuliza M-PESA";
// The payee of cash taken out where no agent is named.
constexpr char kCashWithdrawal[] = "Cash withdrawal";

}  // namespace tindo::statement
