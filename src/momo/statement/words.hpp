#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.hpp"
#include "momo/white_space.hpp"

// The small tests of words and marks every stage of the statement reader asks, many of them of
// every row: kept in line here, as they were when the reader was one file.
namespace tindo::statement {

inline bool is_any(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (text == w) return true;
  }
  return false;
}

// The same, of a table of words.
template <typename Words>
requires requires(const Words& words) { std::string_view(*std::begin(words)); }
bool is_any(std::string_view text, const Words& words) {
  for (std::string_view w : words) {
    if (text == w) return true;
  }
  return false;
}

// Whether one of the words stands anywhere in the text.
template <typename Words>
bool within_any(std::string_view text, const Words& words) {
  for (std::string_view w : words) {
    if (text.find(w) != std::string_view::npos) return true;
  }
  return false;
}

// Whether the text is one of the words, but for the case of ASCII letters.
template <typename Words>
bool is_any_ignoring_case(std::string_view text, const Words& words) {
  for (std::string_view w : words) {
    if (ascii_iequals(text, w)) return true;
  }
  return false;
}

// The text without white space at its ends. Most cells begin and end with a plain printable
// character, which no white space is: they are taken as they are, without the Unicode test.
inline std::string trimmed(std::string_view text) {
  auto plain = [](char c) { return c > ' ' && c < '\x7f'; };
  if (text.empty() || (plain(text.front()) && plain(text.back()))) return std::string(text);
  return trim(text);
}

// The same, as a view of the text itself.
inline std::string_view trimmed_view(std::string_view text) {
  auto plain = [](char c) { return c > ' ' && c < '\x7f'; };
  if (text.empty() || (plain(text.front()) && plain(text.back()))) return text;
  // Only white space goes, at the ends: what is left stands where its first character is.
  const std::string kept = trim(text);
  if (kept.empty()) return {};
  return text.substr(text.find(kept), kept.size());
}

inline bool has_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80) != 0;
  });
}

inline bool has_digit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline int64_t magnitude(std::optional<int64_t> amount) {
  return amount ? (*amount < 0 ? -*amount : *amount) : 0;
}

inline std::vector<std::string_view> words_of(std::string_view text) {
  return split_at_white_space(text);
}

// The text's first piece between runs of white space; empty when it has none.
inline std::string_view leading_word(std::string_view text) {
  size_t start = 0;
  while (size_t n = white_space_at(text, start)) start += n;
  size_t end = start;
  while (end < text.size() && white_space_at(text, end) == 0) ++end;
  return text.substr(start, end - start);
}

// The text without the stops, brackets and dashes at its ends.
inline std::string_view without_marks(std::string_view word) {
  auto mark = [](char c) { return std::string_view("(),.;:-").find(c) != std::string_view::npos; };
  while (!word.empty() && mark(word.front())) word.remove_prefix(1);
  while (!word.empty() && mark(word.back())) word.remove_suffix(1);
  return word;
}

// Whether one of the words of an already lower-cased text, its marks left out, is one of these.
template <typename Words>
bool has_word(std::string_view lower, const Words& words) {
  for (std::string_view word : words_of(lower)) {
    if (is_any(without_marks(word), words)) return true;
  }
  return false;
}
inline bool has_word(std::string_view lower, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words_of(lower)) {
    if (is_any(without_marks(word), words)) return true;
  }
  return false;
}

inline bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (ascii_lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// The text without the blanks and marks that part a name from a number beside it.
inline std::string_view without_joins(std::string_view text) {
  constexpr std::string_view kJoins = " ,;:-.()";
  const size_t start = text.find_first_not_of(kJoins);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kJoins) - start + 1);
}

// A short word, its marks left out, lower-cased in a buffer of its own; a longer word, which
// no word of the wording is, reads as empty.
class ShortLower {
 public:
  explicit ShortLower(std::string_view word) {
    word = without_marks(word);
    if (word.size() > sizeof buffer_) return;
    for (size_t i = 0; i < word.size(); ++i) buffer_[i] = ascii_lower(word[i]);
    size_ = word.size();
  }
  operator std::string_view() const { return {buffer_, size_}; }

 private:
  char buffer_[12] = {};
  size_t size_ = 0;
};

// A fixed list of lower-case words that turns most other words away with one bit test: that of
// the word's first letter and length. Every row's details ask.
template <size_t N>
class WordList {
 public:
  constexpr explicit WordList(const std::array<std::string_view, N>& words) : words_(words) {
    for (const std::string_view w : words) shapes_[w[0] - 'a'] |= shape_bit(w);
  }
  bool has(std::string_view w) const {
    if (w.empty() || w[0] < 'a' || w[0] > 'z' || (shapes_[w[0] - 'a'] & shape_bit(w)) == 0) {
      return false;
    }
    return std::find(words_.begin(), words_.end(), w) != words_.end();
  }

 private:
  static constexpr uint32_t shape_bit(std::string_view w) {
    return uint32_t{1} << std::min<size_t>(w.size(), 31);
  }
  std::array<std::string_view, N> words_;
  std::array<uint32_t, 26> shapes_{};
};

// A transaction code: one word of letters and digits, with a digit ("TK9QW3E5RT", "13820471965").
bool is_code(std::string_view cell);

}  // namespace tindo::statement
