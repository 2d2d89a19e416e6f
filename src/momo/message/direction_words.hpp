#pragma once

// The words of a movement that may stand in the other side's name or in a note ("MOZZART
// WITHDRAWALS", "for account received rent"), one table a language; each is asked only "does
// the text hold any of these?".

#include "momo/keywords.hpp"

namespace tindo::message {

inline constexpr Keyword kTellingEnglish[] = {
    "withdraw", "deposit", "receiv",   "credit",  "debit",   "sent",     "paid",        "revers",
    "refund",   "cash in", "cash out", "cash-in", "cashout", "transfer", "own account", "you have"};
// "toa" (take out), "weka" (put in), "pokea" (receive).
inline constexpr Keyword kTellingKiswahili[] = {"toa ", "weka", "pokea"};

// The words of a note glued after a name that could turn the way.
inline constexpr Keyword kGluedNoteWords[] = {"withdraw", "deposit", "cash out", "cashout",
                                              "repay",    "revers",  "refund",   "debit"};

}  // namespace tindo::message
