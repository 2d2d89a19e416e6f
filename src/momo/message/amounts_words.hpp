#pragma once

// The words the amounts are read by, one table a language. A label's pattern is searched only
// where one of its words stands in the message; each of these tables is only asked whether any
// of its words stands there, so their order is free. A new word of a label is one more entry
// here and in the label's pattern (patterns_amounts.hpp).

#include <cstddef>
#include <string_view>

#include "momo/keywords.hpp"

namespace tindo::message {

// A fee. Kiswahili "gharama" (cost), "ada" (fee), "makato" (deductions); Kinyarwanda "igiciro"
// (price).
inline constexpr Keyword kFeeWordsEnglish[] = {"fee", "charge", "commission", "cost"};
inline constexpr Keyword kFeeWordsKiswahili[] = {"gharama", "ada", "makato"};
inline constexpr Keyword kFeeWordsKinyarwanda[] = {"igiciro"};

// A tax or levy beside the fee. Kiswahili "tozo" (the government's levy).
inline constexpr Keyword kTaxWordsEnglish[] = {"tax", "levy", "excise"};
inline constexpr Keyword kTaxWordsKiswahili[] = {"tozo"};

// A balance. Kiswahili "salio", "baki" (balance); Kinyarwanda "mufite" (you have), "usigaranye"
// (what you have left), "ubwizigamire" (savings).
inline constexpr Keyword kBalanceWordsEnglish[] = {"bal", "avail"};
inline constexpr Keyword kBalanceWordsKiswahili[] = {"salio", "baki"};
inline constexpr Keyword kBalanceWordsKinyarwanda[] = {"mufite", "usigaranye", "ubwizigamire"};

// A limit, a debt still owed or an offer's most, which is no money moved.
inline constexpr Keyword kLimitWordsEnglish[] = {"limit", "outstanding", "transact", "up to"};

// A charge that is itself the movement, taken from the account it names ("Ledger fee of UGX
// 10,000 charged on A/C ***221"). Kiswahili "-mekatwa" (has been deducted), "akaunti"
// (account).
inline constexpr Keyword kChargeTakenEnglish[] = {"debited", "deducted", "charged"};
inline constexpr Keyword kChargeTakenKiswahili[] = {"mekatwa"};
inline constexpr Keyword kAccountWordsEnglish[] = {"a/c", "acc", "account"};
inline constexpr Keyword kAccountWordsKiswahili[] = {"akaunti"};
// A charge given back. Kiswahili "-merudishwa", "-merejeshwa" (has been returned).
inline constexpr Keyword kChargeBackEnglish[] = {"refunded", "been reversed", "been returned"};
inline constexpr Keyword kChargeBackKiswahili[] = {"merudishwa", "merejeshwa"};

// Whether any word of the tables stands in the text. Each table is tested word by word in
// place, as a list written at the call is.
template <size_t... N>
[[gnu::always_inline]] inline bool has_amount_word(const KeywordText& text,
                                                   const Keyword (&... tables)[N]) {
  return (contains_any(text, tables) || ...);
}

}  // namespace tindo::message
