#pragma once

// Word tables kept one per language and read as one: joined when the program is compiled, or
// asked in turn.

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "base/text.hpp"
#include "momo/keywords.hpp"

namespace tindo::message {

// The rows of every table, in the order given, as one array.
template <typename Row, size_t... N>
consteval std::array<Row, (N + ...)> joined_tables(const Row (&... tables)[N]) {
  std::array<Row, (N + ...)> out{};
  size_t at = 0;
  (
      [&] {
        for (const Row& row : tables) out[at++] = row;
      }(),
      ...);
  return out;
}

// Whether `word` is, as written, one of the words of `lists`.
template <size_t... N>
bool word_among(std::string_view word, const std::string_view (&... lists)[N]) {
  return ((std::find(std::begin(lists), std::end(lists), word) != std::end(lists)) || ...);
}

// Whether `word` is, in any letter case, one of the words of `lists`.
template <size_t... N>
bool iequals_among(std::string_view word, const std::string_view (&... lists)[N]) {
  auto equal = [word](std::string_view w) { return ascii_iequals(word, w); };
  return (std::any_of(std::begin(lists), std::end(lists), equal) || ...);
}

// Several languages' lists read as one, joined when the program is compiled (for a WordTable,
// which orders its words by length once).
template <size_t N>
struct JoinedWords {
  std::string_view words[N];
};
template <size_t... N>
consteval JoinedWords<(N + ...)> joined_words(const std::string_view (&... lists)[N]) {
  JoinedWords<(N + ...)> out{};
  size_t at = 0;
  ((std::copy(std::begin(lists), std::end(lists), out.words + at), at += N), ...);
  return out;
}

// Whether the text holds a word of any of `tables`; each word tested in place, as a list written
// at the call is.
template <typename Text, size_t... N>
[[gnu::always_inline]] inline bool holds_any(const Text& text, const Keyword (&... tables)[N]) {
  return (contains_any(text, tables) || ...);
}

}  // namespace tindo::message
