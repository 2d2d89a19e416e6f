#pragma once

// The words a movement's code is read by, one table a language. Each table is only asked
// whether one of its words stands there, so its order is free; a new label of a code is one
// more entry here and in its pattern (pattern_hand_texts.hpp, patterns_codes.hpp).

#include <string_view>

#include "momo/keywords.hpp"

namespace tindo::message {

// The words of a code's labels, asked before the labels are searched for. Kiswahili "kumb"
// (reference), "muamala" (transaction); Kinyarwanda "igikorwa" (transaction).
inline constexpr Keyword kCodeLabelWordsEnglish[] = {"id",      "ref",   "tnx",
                                                     "receipt", "event", "transaction code"};
inline constexpr Keyword kCodeLabelWordsKiswahili[] = {"kumb", "muamala"};
inline constexpr Keyword kCodeLabelWordsKinyarwanda[] = {"igikorwa"};

// The words of the labels fewer services use. Kiswahili "muamala na" (transaction number),
// "namba ya" (number of).
inline constexpr Keyword kRareCodeLabelWordsEnglish[] = {"trans", "txn", "trx", "receipt"};
inline constexpr Keyword kRareCodeLabelWordsKiswahili[] = {"muamala na", "namba ya"};

// The word before an ID's label that makes it the number of a place or an account, not the
// movement's code ("Agent ID", "Till ID"). Kiswahili "wakala" (agent).
inline constexpr std::string_view kCodeOwnersEnglish[] = {
    "agent", "till", "paybill",  "merchant", "business", "account",
    "acc",   "a/c",  "customer", "user",     "national", "loan"};
inline constexpr std::string_view kCodeOwnersKiswahili[] = {"wakala"};

// The wallets whose reference a bank quotes in its own message ("M-PESA Ref: UDH…").
inline constexpr std::string_view kQuotedWallets[] = {"m-pesa", "mpesa", "pesa", "mtn", "airtel"};

// The word after the code a confirmation opens with ("QAB1CD2EF3 Confirmed"). Kiswahili
// "imethibitishwa" (it has been confirmed).
inline constexpr std::string_view kOpeningWordsEnglish[] = {"confirmed", "accepted", "successful"};
inline constexpr std::string_view kOpeningWordsKiswahili[] = {"imethibitishwa"};

}  // namespace tindo::message
