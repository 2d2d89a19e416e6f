#pragma once

#include <array>
#include <string_view>

// The statement's own wording around a name in a row's details: what moved and how, the
// channel it went through, links and dates. A table a language; a new word is one entry. Every
// word is lower-case letters (the tables turn other words away by their first letter).
namespace tindo::statement {

// ---- English. ----------------------------------------------------------------------------------
// A word that can begin the wording: what moved and how ("ATM WDL", "SALARY", "Bill payment",
// "Cash In", "Interest from", "CASH DEP BY", "SALARY BULK PAYMENT"). Never a word that starts a
// name.
constexpr auto kEnWordingWords = std::to_array<std::string_view>(
    {"payment",  "payments",  "pay",         "paid",      "bill",      "bills", "received",
     "receive",  "cash",      "interest",    "transfer",  "transfers", "sent",  "send",
     "funds",    "deposit",   "withdrawal",  "withdraw",  "atm",       "wdl",   "pos",
     "purchase", "salary",    "online",      "paybill",   "buy",       "goods", "push",
     "card",     "withdrawn", "transferred", "deposited", "dep",       "bulk",  "payed",
     "reversed", "reversal"});

// A word that can end the name's text: "M-Shwari Deposit", "Airtime Purchase", "HELB LOAN
// REPAYMENT", "… SALARY MAR 26".
constexpr auto kEnTrailingWording =
    std::to_array<std::string_view>({"deposit", "withdraw", "withdrawal", "purchase", "payment",
                                     "transfer", "salary", "repayment", "loan", "disbursement"});

// A month, which the wording may carry before or after a name ("SALARY MAR 26"); a year is
// digits alone.
constexpr std::string_view kEnMonthWords[] = {
    "jan",  "january",   "feb",  "february", "mar",  "march",    "apr",    "april",
    "may",  "jun",       "june", "jul",      "july", "aug",      "august", "sep",
    "sept", "september", "oct",  "october",  "nov",  "november", "dec",    "december"};

// A word that carries the wording on once it has begun: a link word, and after a link word
// (kEnPlaceLinks) the agent, till or merchant a name follows ("Cash Out at Agent NAME").
constexpr std::string_view kEnLinkWords[] = {"in",   "out", "of", "for", "at",
                                             "from", "frm", "to", "by",  "money"};
constexpr std::string_view kEnPlaceLinks[] = {"at", "from", "to", "by"};
constexpr std::string_view kEnPlaceWords[] = {"agent", "till", "merchant"};

// The words before a deposit's slip or house code ("CASH DEP GV-A1 NAME").
constexpr std::string_view kEnDepositCodeWords[] = {"dep", "deposit"};

// ---- Kiswahili. --------------------------------------------------------------------------------
// A verb or noun of a wallet's wording in front of a name: "Umetuma pesa kwa" (you sent money
// to), "Umepokea pesa kutoka kwa" (you received money from), "Malipo ya bili kwa" (bill payment
// to), "Umetoa pesa kwa wakala" (you took cash out at the agent), "Lipa kwa simu" (pay by
// phone), "Imepokelewa kutoka" (received from).
constexpr auto kSwWordingWords = std::to_array<std::string_view>(
    {"umetuma", "umepokea", "umelipa", "imetumwa", "umetoa", "kutoa", "kuweka", "kutuma", "malipo",
     "imepokelewa", "imelipwa", "umeweka", "umewekewa", "lipa", "kulipa", "umenunua", "kununua",
     "bili"});

// Link words: "kwa" (to, at), "kutoka" (from), "na" (by), "ya" (of), with "pesa" and "fedha"
// (money), "wakala" (agent), "bili" (bill) and "simu" (phone).
constexpr std::string_view kSwLinkWords[] = {"kwa",   "kutoka", "na",   "ya",  "pesa",
                                             "fedha", "wakala", "bili", "simu"};

// ---- A bank's channels, in any language. -------------------------------------------------------
// A bank's name for the way the money went, which no name begins with: "… TRF FROM …",
// "RTGS/EFT …", "PESALINK FROM …", "INWARD CLEARING CHQ 000418 …".
constexpr auto kChannelWords = std::to_array<std::string_view>(
    {"trf",     "tfr", "ft",    "rtgs",        "eft",  "rtgs/eft", "eft/rtgs", "pesalink",
     "ib",      "chq", "b2c",   "c2b",         "b2b",  "swift",    "ach",      "inward",
     "outward", "mps", "trnsf", "eazzy-funds", "trsf", "eazzybiz", "sweep",    "cheque"});

// A word that names the way money went only beside other wording ("MPESA TRF FROM", "MOBILE
// BANKING TRF TO", "STANDING ORDER TO", "AGENT WDL"): alone in front of a name it is the
// name's own ("Mobile World Ltd", "M-PESA Overdraw", "Agent Olivier").
constexpr auto kWeakChannelWords =
    std::to_array<std::string_view>({"mpesa", "m-pesa", "momo", "mobile", "internet", "banking",
                                     "standing", "order", "clearing", "money", "instant", "agent"});

// ---- Card payments. ----------------------------------------------------------------------------
// The first word of a narration that says a card paid: "POS PURCHASE …", "CARD …".
constexpr std::string_view kCardWords[] = {"pos", "card", "visa", "mastercard"};

// A town a card terminal names after its merchant ("… NAIROBI KE", "… KAMPALA", "… DAR ES
// SALAAM"): the region's cities, where most terminals stand.
constexpr auto kTerminalTowns = std::to_array<std::string_view>(
    {"nairobi", "nbi",     "mombasa",  "msa",     "kisumu", "nakuru",  "eldoret",
     "thika",   "kampala", "kla",      "entebbe", "jinja",  "mbarara", "gulu",
     "kigali",  "musanze", "huye",     "dar",     "dsm",    "arusha",  "dodoma",
     "mwanza",  "moshi",   "zanzibar", "mbeya",   "tanga",  "salaam",  "es"});

// The wallet's card gateway, as its narrations write it ("M-PESA GlobalPay Acc. Spotify …"):
// its name, a blank allowed after it, then the word before the merchant.
constexpr std::string_view kGatewayName = "global";
constexpr std::string_view kGatewayAccount = "pay acc";

// An agent, as details write it: "Customer Withdrawal At Agent Till", "AGENT DEPOSIT".
constexpr std::array<std::string_view, 3> kAgentWords = {"agent", "Agent", "AGENT"};

}  // namespace tindo::statement
