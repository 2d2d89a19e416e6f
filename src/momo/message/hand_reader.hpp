#pragma once

// The amount and label patterns read by hand in ASCII text, each giving exactly the match its
// pattern would.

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
#include "momo/message/pattern_hand_texts.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

// The amount patterns read by hand in ASCII text: an RE2 search costs thousands of
// instructions however short its text, and these run several times for every message. Each
// reader gives exactly the match of its pattern (written beside it in Patterns) that begins at
// `at` and ends by `limit`, trying the ways of matching in the order RE2 tries them; the byte
// after `limit` still decides whether a word ends there, as it does for RE2.
struct HandMatch {
  size_t end = 0;
  // The number: the pattern's group `group`.
  size_t number_begin = 0;
  size_t number_end = 0;
  int group = 1;
};

using HandReader = std::optional<HandMatch> (*)(std::string_view text, size_t at, size_t limit);

bool space_byte(char c);
bool digit_before(std::string_view text, size_t i, size_t limit);
bool word_ends_at(std::string_view text, size_t i);
bool word_at(std::string_view text, size_t at, size_t limit, std::string_view word);
bool has_word(std::string_view lower, std::string_view word);
size_t past_spaces(std::string_view text, size_t i, size_t limit);
// The ends of the number of an amount that begins at `at`, in the order kAmountNumber tries
// them: each is offered to `take` until it takes one. Thousands may be split by blanks or
// apostrophes ("6 500.00", "1'500'000"), or by full stops with a decimal comma ("1.500.000,50"),
// three digits to a group; a comma before one or two digits is a decimal comma ("500,00"); else
// digits and commas with a decimal full stop, which before a currency (`before_currency`) are
// three characters at least or a short number with decimals, as kNumberCurrency reads them.
template <typename Take>
[[gnu::always_inline]] inline auto each_number_end(std::string_view text, size_t at, size_t limit,
                                                   bool before_currency, Take take)
    -> decltype(take(size_t{})) {
  size_t digits_end = at;
  while (digit_before(text, digits_end, limit)) ++digits_end;
  // The decimals after `e` that a word's end follows, two before one before none.
  auto with_decimals = [&](size_t e, char mark) -> decltype(take(size_t{})) {
    if (e < limit && text[e] == mark && digit_before(text, e + 1, limit)) {
      if (digit_before(text, e + 2, limit) && word_ends_at(text, e + 3)) {
        if (auto r = take(e + 3)) return r;
      }
      if (word_ends_at(text, e + 2)) {
        if (auto r = take(e + 2)) return r;
      }
    }
    if (word_ends_at(text, e)) return take(e);
    return {};
  };
  // Most numbers have no thousands split by anything but commas.
  const char split = digits_end < limit ? text[digits_end] : '\0';
  if (digits_end - at <= 3 && (split == ' ' || split == '\'' || split == '.')) {
    auto group_at = [&](size_t i, bool by_stops) {
      return i < limit && (by_stops ? text[i] == '.' : text[i] == ' ' || text[i] == '\'') &&
             digit_before(text, i + 1, limit) && digit_before(text, i + 2, limit) &&
             digit_before(text, i + 3, limit);
    };
    for (const bool by_stops : {false, true}) {
      size_t groups = 0;
      while (group_at(digits_end + 4 * groups, by_stops)) ++groups;
      // Fewer groups, then fewer decimals, until a word ends there.
      for (; groups > 0; --groups) {
        if (auto r = with_decimals(digits_end + 4 * groups, by_stops ? ',' : '.')) return r;
      }
    }
  }
  if (digits_end < limit && text[digits_end] == ',' && digit_before(text, digits_end + 1, limit)) {
    const size_t e = digits_end + 1;
    if (digit_before(text, e + 1, limit) && word_ends_at(text, e + 2)) {
      if (auto r = take(e + 2)) return r;
    }
    if (word_ends_at(text, e + 1)) {
      if (auto r = take(e + 1)) return r;
    }
  }
  size_t end = at + 1;
  while (end < limit && (ascii_digit(text[end]) || text[end] == ',')) ++end;
  if (before_currency && end - at < 3) {
    // [0-9]{1,2}\.[0-9]{1,2}
    if (end != digits_end) return {};
    end = digits_end;
  }
  if (end < limit && text[end] == '.' && digit_before(text, end + 1, limit)) {
    if (digit_before(text, end + 2, limit)) {
      if (auto r = take(end + 3)) return r;
    }
    if (auto r = take(end + 2)) return r;
  }
  if (before_currency && end - at < 3) return {};
  return take(end);
}

size_t amount_number_end(std::string_view text, size_t at, size_t limit);
std::optional<HandMatch> currency_amount_at(std::string_view text, size_t at, size_t limit);
std::optional<HandMatch> labelled_amount_at(std::string_view text, size_t at, size_t limit);
std::optional<HandMatch> amount_after_gap(std::string_view text, size_t at, size_t most,
                                          size_t limit);
// The word `word` at `at`, maybe with `ending` after it: the longer form is tried first.
// Calls `next` with each end that a word's end follows, when `word_end` asks for one.
template <typename Next>
std::optional<HandMatch> after_word(std::string_view text, size_t at, size_t limit,
                                    std::string_view word, std::string_view ending, bool word_end,
                                    Next next) {
  if (!word_at(text, at, limit, word)) return std::nullopt;
  const size_t short_end = at + word.size();
  if (!ending.empty() && word_at(text, short_end, limit, ending)) {
    const size_t long_end = short_end + ending.size();
    if (!word_end || word_ends_at(text, long_end)) {
      if (auto m = next(long_end)) return m;
    }
  }
  if (word_end && !word_ends_at(text, short_end)) return std::nullopt;
  return next(short_end);
}

std::optional<size_t> two_words_end(std::string_view text, size_t at, size_t limit,
                                    std::string_view first, std::string_view second);
std::optional<HandMatch> fee_amount_at(std::string_view text, size_t at, size_t limit);
std::optional<HandMatch> balance_amount_at(std::string_view text, size_t at, size_t limit);
std::optional<size_t> currency_after_end(std::string_view text, size_t at, size_t limit);
std::optional<HandMatch> number_first_at(std::string_view text, size_t at, size_t limit,
                                         bool any_currency);
std::optional<HandMatch> number_currency_at(std::string_view text, size_t at, size_t limit);
// The parts of a pattern that a name or a last group follows, read by hand in ASCII text where
// they are read for every message: each reader gives the end of the first way of matching its
// part from `at` within `limit`, as RE2 gives it. A reader is keyed by the exact text of the
// part it reads (kHandParts), so a part whose text changes is read by RE2 again, never by a
// reader that no longer matches it.
using PartReader = std::optional<size_t> (*)(std::string_view text, size_t at, size_t limit);

std::optional<size_t> word_of_at(std::string_view text, size_t at, size_t limit,
                                 std::initializer_list<Keyword> words);
std::optional<size_t> blanks_end(std::string_view text, size_t at, size_t limit);
std::optional<size_t> to_from_part(std::string_view text, size_t at, size_t limit);
std::optional<size_t> for_via_part(std::string_view text, size_t at, size_t limit);
std::optional<size_t> bill_of_part(std::string_view text, size_t at, size_t limit);
std::optional<size_t> agent_part(std::string_view text, size_t at, size_t limit);
std::optional<size_t> number_name_part(std::string_view text, size_t at, size_t limit);
std::optional<size_t> code_part(std::string_view text, size_t at, size_t limit);
std::optional<size_t> code_label_part(std::string_view text, size_t at, size_t limit);
std::optional<HandMatch> bought_at(std::string_view text, size_t at, size_t limit);
// Patterns read by hand wherever their text is the one given here (pattern_hand_texts.hpp): a
// pattern written otherwise is left to RE2.
struct HandPattern {
  std::string_view text;
  HandReader reader;
};

inline constexpr HandPattern kHandPatterns[] = {
    {kBoughtBeforePrice, bought_at},
};

struct HandPart {
  std::string_view text;
  PartReader reader;
};

inline constexpr HandPart kHandParts[] = {
    {kToFromSlot, to_from_part},
    {kNumberNameSlot, number_name_part},
    {kCode, code_part},
    {kForViaSlot, for_via_part},
    {kAgentSlot, agent_part},
    {kBillOfSlot, bill_of_part},
    {kCodeLabel, code_label_part},
};

}  // namespace tindo::message
