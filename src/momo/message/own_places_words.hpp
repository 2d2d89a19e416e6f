#pragma once

// The words of money moved between the wallet and the owner's own places (savings, loans, an
// agent's cash), one table a language: a new form of message is a row here. Each table is asked
// only "does the text hold any of these?", so the order of its rows changes no answer.

#include "momo/keywords.hpp"

namespace tindo::message {

// Money moved from the owner's savings into the wallet.
inline constexpr Keyword kFromSavingsEnglish[] = {"from your m-shwari",
                                                  "from m-shwari",
                                                  "from your savings",
                                                  "from your bank account",
                                                  "from your lock savings",
                                                  "from your kcb m-pesa",
                                                  "from ziidi",
                                                  "from your mokash",
                                                  "from mokash"};
// "from" the savings pockets M-Shwari, M-Pawa and Kibubu.
inline constexpr Keyword kFromSavingsKiswahili[] = {"kutoka m-shwari",
                                                    "kutoka akaunti yako ya m-shwari",
                                                    "kutoka m-pawa",
                                                    "kutoka akaunti yako ya m-pawa",
                                                    "kutoka kibubu",
                                                    "kutoka akaunti ya m-shwari",
                                                    "kutoka akaunti ya m-pawa",
                                                    "kutoka kwa m-shwari",
                                                    "kutoka kwa m-pawa",
                                                    "kutoka kwa akaunti ya m-shwari",
                                                    "kutoka kwa akaunti yako ya m-shwari",
                                                    "kutoka kwa akaunti ya m-pawa",
                                                    "kutoka kwa akaunti yako ya m-pawa",
                                                    "kutoka akaunti yako ya kcb m-pesa",
                                                    "kutoka kwa akaunti yako ya kcb m-pesa"};
// "the Mokash account".
inline constexpr Keyword kFromSavingsKinyarwanda[] = {"konti mokash"};

// Money moved from the wallet into the owner's savings.
inline constexpr Keyword kToSavingsEnglish[] = {
    "to your m-shwari", "to m-shwari", "to your savings", "to your lock savings",
    "to your kcb m-pesa", "to kcb m-pesa", "to ziidi", "to your mokash", "to mokash",
    "to your pochi account",
    // the card the wallet holds for the owner
    "to airtel money global pay"};
// "to" or "into" the savings pockets M-Shwari, M-Pawa and Kibubu.
inline constexpr Keyword kToSavingsKiswahili[] = {"kwa akaunti ya m-shwari",
                                                  "akaunti yako ya m-shwari",
                                                  "kwenda m-shwari",
                                                  "kwenda m-pawa",
                                                  "ya m-pawa",
                                                  "kwenye m-pawa",
                                                  "kwenda kibubu",
                                                  "kwenye kibubu"};
// "on Mokash from (your account)".
inline constexpr Keyword kToSavingsKinyarwanda[] = {"kuri mokash kuva"};

// A loan the owner took.
inline constexpr Keyword kBorrowedEnglish[] = {"you have borrowed", "you borrowed"};
// "you borrowed", "you were lent", "you were given a loan".
inline constexpr Keyword kBorrowedKiswahili[] = {"umekopa", "umekopeshwa", "umepewa mkopo"};
// "you were given a loan".
inline constexpr Keyword kBorrowedKinyarwanda[] = {"wahawe inguzanyo", "uhawe inguzanyo"};

// Paying back an overdraft or a loan.
inline constexpr Keyword kRepaidEnglish[] = {
    "partially pay", "fully pay",       "pay your outstanding", "repay",       "repaid from",
    "pay your loan", "has been repaid", "was repaid",           "have repaid", "you repaid",
    "paid back"};
// "repay", "the deductions of a debt"; "you paid (the) debt", "... of your debt", "(used) to pay
// the debt".
inline constexpr Keyword kRepaidKiswahili[] = {"rejesha", "makato ya deni", "umelipa deni",
                                               "ya deni lako", "kulipa deni"};

// Cash taken out: at an agent's, an ATM, or over a bank's counter.
inline constexpr Keyword kCashOutEnglish[] = {"withdraw", "withdrew", "cash out", "cashout",
                                              "cash-out", "via atm",
                                              // cash taken by card at a bank's machine
                                              "at atm", "atm cash", "card cash",
                                              // a bank's cash "drawn from your account"
                                              "drawn from your"};
// "you took out", "take out", "to take out (a sum)", "you sent money to an agent", "(it) was
// sent to an agent", "at the ATM".
inline constexpr Keyword kCashOutKiswahili[] = {"umetoa",
                                                " toa ",
                                                "kutoa tsh",
                                                "kutoa tzs",
                                                "kutoa kiasi",
                                                "umetuma pesa kwa wakala",
                                                "imetumwa kwa wakala",
                                                "kwa atm",
                                                "kwenye atm"};
// "you withdrew", "(the) withdrawing (at an agent)".
inline constexpr Keyword kCashOutKinyarwanda[] = {"wabikuje", "kubikuza rwf",
                                                  "kubikuza amafaranga"};
// "withdrawal of".
inline constexpr Keyword kCashOutFrench[] = {"retrait de"};

}  // namespace tindo::message
