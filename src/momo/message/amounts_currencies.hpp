#pragma once

// The currency words amounts are written with, in small letters: Uganda's shillings ("UGX",
// "USh", "Ushs", "UGS"), Kenya's ("KES", "Ksh", "Kshs"), Tanzania's ("TZS", "Tsh", "Tshs"),
// Rwanda's francs ("RWF", "FRW"), dollars ("USD"), and shillings of no country named ("Shs",
// "Sh"). The hand readers read these tables where their patterns (pattern.hpp) spell the same
// words: the checks below keep each table the same as its pattern's, word for word and in its
// order, as the order decides which word is tried first.

#include <cstddef>
#include <string_view>

namespace tindo::message {

// Before an amount's number (kCurrencyAmount), "$" aside.
inline constexpr std::string_view kCurrenciesBeforeNumber[] = {"ugx", "ush",  "ushs", "kshs", "ksh",
                                                               "kes", "tshs", "tsh",  "tzs",  "rwf",
                                                               "frw", "usd",  "shs",  "ugs",  "sh"};

// After an amount's number, where it ends a word (kNumberCurrency, kLabelledAmount).
inline constexpr std::string_view kCurrenciesAfterNumber[] = {
    "ugx", "ush", "ushs", "kes", "kshs", "ksh", "tzs", "tshs", "tsh", "rwf", "frw", "usd", "shs"};

// The currencies worth so much that a number of one or two digits before them is money
// ("Wohereje 50 RWF", "50 KES").
inline constexpr std::string_view kCurrenciesWorthMuch[] = {"kes", "kshs", "ksh", "rwf", "frw"};

// The codes a sum is written with, code first, before its figures ("KES 33.00").
inline constexpr std::string_view kCurrencyCodes[] = {"kes", "ksh",  "kshs", "ugx", "ushs", "tzs",
                                                      "tsh", "tshs", "rwf",  "frw", "usd"};

// Whether `part` stands in `text` at `at`. Compared a byte at a time: GCC's undefined-behaviour
// sanitizer makes std::string_view's own search no constant expression.
constexpr bool stands_at(std::string_view text, size_t at, std::string_view part) {
  if (at > text.size() || part.size() > text.size() - at) return false;
  for (size_t k = 0; k < part.size(); ++k) {
    if (text[at + k] != part[k]) return false;
  }
  return true;
}

// Whether `pattern` holds, right after the first `opening` in it, the words of `words` in their
// order, in any case, each followed by "|" and the last by `closing`.
template <size_t N>
consteval bool spells_words(std::string_view pattern, std::string_view opening,
                            const std::string_view (&words)[N], std::string_view closing) {
  size_t open = 0;
  while (open < pattern.size() && !stands_at(pattern, open, opening)) ++open;
  if (open == pattern.size()) return false;
  size_t at = open + opening.size();
  for (size_t w = 0; w < N; ++w) {
    for (const char c : words[w]) {
      if (at >= pattern.size()) return false;
      const char p =
          pattern[at] >= 'A' && pattern[at] <= 'Z' ? pattern[at] - 'A' + 'a' : pattern[at];
      if (p != c) return false;
      ++at;
    }
    const std::string_view next = w + 1 < N ? std::string_view("|") : closing;
    if (!stands_at(pattern, at, next)) return false;
    at += next.size();
  }
  return true;
}

}  // namespace tindo::message
