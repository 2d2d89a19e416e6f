#pragma once

#include <string_view>

#include "momo/keywords.hpp"

// The words that say the kind of a row from its lower-cased details and direction: a charge,
// cash moved at an agent or a cash machine, money moved between the owner's own places, a row
// that failed. A table a language; the names of wallets' own products stand apart, the same in
// every language.
namespace tindo::statement {

// ---- A charge: the statement's own row of what a payment cost. ---------------------------------
// Anywhere in the details ("CRG" is a bank's short word for a charge; "INT.COLL", interest the
// bank collected).
constexpr Keyword kChargeWords[] = {"charge", "fee", "commission", "levy",    "transaction cost",
                                    "duty",   "vat", "crg",        "int.coll"};
// As a whole word, or a piece of one between slashes ("SMS ALERT CHARGES/MAR 26", "EXCISE
// DUTY/RTGS"): an excise duty or VAT row is the state's share of the charge.
constexpr std::string_view kChargeWholeWords[] = {"charge", "charges", "fee", "fees", "commission",
                                                  "levy",   "duty",    "vat", "crg",  "int.coll"};
constexpr std::string_view kChargePhrase = "transaction cost";

// ---- The owner's own accounts beside the wallet: savings, loan and overdraft. -------------------
// M-Shwari (or Mshwari), Fuliza, an overdraft or overdraw, KCB M-PESA, Lock Savings, Mshiko
// Fasta, Bustisha, Ziidi, MoKash, Songesha, M-Pawa, Timiza, Wewole, Nivushe; a bank's sweep
// moves money between the owner's own accounts ("SWEEP TRF FROM: 118OD…").
constexpr Keyword kOwnAccountProducts[] = {
    "shwari", "overdr",   "od loan", "kcb m-pesa", "lock savings", "mshiko",  "bustisha", "ziidi",
    "mokash", "songesha", "pawa",    "timiza",     "wewole",       "nivushe", "sweep"};
// The overdraft, except where it paid for a payment to the one named after it ("Merchant
// Payment Fuliza M-Pesa Online to NAME", "Pay Bill Fuliza M-Pesa to").
constexpr Keyword kOverdraftWords[] = {"fuliza"};
constexpr Keyword kOverdraftPaidWords[] = {"fuliza m-pesa to", "fuliza m-pesa online to"};
// English: a bank's transfer between the owner's accounts says so: "own account", "own a/c";
// a move named by the kinds of its two places ("Bank to Wallet", "MoMo to Bank").
constexpr char kEnOwnAccountMark[] = "own a";
constexpr Keyword kEnOwnAccountWords[] = {"own acc", "own a/c"};
constexpr Keyword kEnPlacesMoves[] = {"bank to wallet", "wallet to bank", "bank to momo",
                                      "momo to bank"};

// ---- Cash taken out at an agent or a cash machine. ---------------------------------------------
constexpr Keyword kEnCashOutWords[] = {"withdraw", "cash out", "cashout"};
// French "retrait" (withdrawal).
constexpr Keyword kFrCashOutWords[] = {"retrait"};
// "Kutoa pesa" or "toa pesa": taking cash out, in Kiswahili.
constexpr char kSwCashOutMark[] = "toa";
constexpr Keyword kSwCashOutWords[] = {"toa pesa", "kutoa"};
// A cash machine's withdrawal, as a whole word: "ATM", a bank's "WDL".
constexpr Keyword kMachineCashOutWords[] = {"atm", "wdl"};
constexpr std::string_view kMachineCashOutWholeWords[] = {"atm", "wdl"};

// ---- Cash paid in at an agent or a cash machine. -----------------------------------------------
// "CASH DEP BY NAME": a bank's short word for a cash deposit.
constexpr Keyword kEnCashInWords[] = {"cash in", "cashin", "cash dep"};
// "Kuweka pesa" or "weka pesa": putting cash in, in Kiswahili; "umewekewa pesa": cash was put
// in for you.
constexpr char kSwCashInMark[] = "wek";
constexpr Keyword kSwCashInWords[] = {"weka pesa", "kuweka", "wekewa pesa"};
// A deposit at an agent, in cash, or at a cash machine (a whole word).
constexpr Keyword kEnDepositWords[] = {"deposit"};
constexpr Keyword kEnDepositPlaces[] = {"agent", "cash"};
constexpr std::string_view kEnDepositMachines[] = {"atm"};

// ---- A status that says the movement never happened, or was undone. ----------------------------
constexpr Keyword kEnFailedWords[] = {"fail",   "declin",    "cancel",  "reject",
                                      "revers", "unsuccess", "expired", "error"};
// "Imeshindwa" or "Umeshindikana" (failed), "Imeghairiwa" or "Imebatilishwa" (cancelled),
// "Imesitishwa" (stopped), "Imekataliwa" (refused), "Haikufanikiwa" or "Haukufanikiwa" (did not
// go through), against "Imekamilika" and "Imefanikiwa".
constexpr Keyword kSwFailedWords[] = {"shindwa", "shindik",  "ghairi",    "batilish",
                                      "sitish",  "kataliwa", "kufanikiwa"};

// ---- A bank named as the other side: the owner's own account there. ----------------------------
constexpr std::string_view kBankWord = "bank";

}  // namespace tindo::statement
