/*
 * Tells money in (true) from money out (false), an empty optional meaning the text does not
 * decide, and rereads a confirmation whose names or notes may have misled it.
 */
#pragma once

// The way money moved as a bank's marks and verbs say it.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/dates.hpp"
#include "base/text.hpp"
#include "momo/import_records.hpp"
#include "momo/keywords.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/sentences.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

// The word before the number wins; from `at` on, at most three words are tried, ending at one that
// is neither number nor currency.
std::optional<bool> credit_debit_mark(std::string_view norm, size_t at);
// Falls back to bank_entry_way only where neither verb stands; a verb counts only right after
// "been ", "was " or "is ".
std::optional<bool> bank_verb_way(const KeywordText& lower);
std::optional<bool> bank_entry_way(const KeywordText& lower);
// Blotting turns letters into "z" and keeps the length, so offsets into `norm` still fit.
[[gnu::noinline]] std::optional<KindGuess> kind_without_names(std::string_view norm,
                                                              const KeywordText& lower, bool mpesa,
                                                              const Sentences& sentences,
                                                              size_t own, std::string_view payee,
                                                              KindGuess kind);

}  // namespace tindo::message
