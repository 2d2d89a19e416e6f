#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tindo {

// Keyword tests of the readers: plain substrings of an already lower-cased text.
inline bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

inline bool contains_any(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (contains(text, w)) return true;
  }
  return false;
}

// An already lower-cased text that knows which pairs of adjacent bytes it holds, so that the
// many keywords absent from a message are refused without a search: a keyword is looked for
// only when every pair of adjacent bytes in it stands somewhere in the text (a few flag tests
// against a search that stops at each of its first letter's many places). Gives the same
// answers as the plain tests above. The flags are bytes rather than bits: the readers ask
// hundreds of times per message, and a byte is tested without a shift.
class KeywordText {
 public:
  explicit KeywordText(std::string_view text) : text_(text) {
    for (size_t i = 1; i < text.size(); ++i) seen_[pair_slot(text[i - 1], text[i])] = true;
  }
  std::string_view text() const { return text_; }
  operator std::string_view() const { return text_; }

  bool has(std::string_view word) const { return may_have(word) && contains(text_, word); }

  // Whether every pair of adjacent bytes in `word` stands in the text: false when the word is
  // absent, true when it may be there.
  bool may_have(std::string_view word) const {
    if (word.size() < 2) return true;
    // Most absent keywords are refused by their first pair, tested before any loop begins.
    if (!seen_[pair_slot(word[0], word[1])]) return false;
    for (size_t i = 2; i < word.size(); ++i) {
      if (!seen_[pair_slot(word[i - 1], word[i])]) return false;
    }
    return true;
  }

 private:
  // Every pair of lower-case letters has a slot of its own: the second letter's high bits,
  // the same for all of them, fall on the first letter's low bits.
  static unsigned pair_slot(char a, char b) {
    return ((static_cast<unsigned char>(a) << 5) ^ static_cast<unsigned char>(b)) % kSlots;
  }
  static constexpr unsigned kSlots = 1024;

  std::string_view text_;
  bool seen_[kSlots] = {};
};

inline bool contains(const KeywordText& text, std::string_view word) { return text.has(word); }

inline bool contains_any(const KeywordText& text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (text.has(w)) return true;
  }
  return false;
}

}  // namespace tindo
