#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tindo {

// Keyword tests of the readers: plain substrings of an already lower-cased text.
inline bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// An already lower-cased text that knows which pairs of adjacent bytes it holds, so that the
// many keywords absent from a message are refused without a search: a keyword is looked for
// only when every pair of adjacent bytes in it stands somewhere in the text (a few flag tests
// against a search that stops at each of its first letter's many places). Gives the same
// answers as the plain tests above. The flags are bytes rather than bits: the readers ask
// hundreds of times per message, and a byte is tested without a shift.
//
// A keyword written as a literal at the call is tested in place: its pairs' slots are worked
// out when the program is compiled, so a refusal costs a flag test or a few, with no loop or
// call. The readers ask some five hundred keywords of each message, most of them absent.
class KeywordText {
 public:
  explicit KeywordText(std::string_view text) : text_(text) {
    // Unrolled: every message is read so, some of them twice.
#pragma GCC unroll 4
    for (size_t i = 1; i < text.size(); ++i) seen_[pair_slot(text[i - 1], text[i])] = true;
  }
  std::string_view text() const { return text_; }
  operator std::string_view() const { return text_; }

  bool has(std::string_view word) const { return may_have(word) && found(word); }
  // A literal keyword ("withdrawn"); its length is the array's, less its closing zero.
  template <size_t N>
  [[gnu::always_inline]] bool has(const char (&word)[N]) const {
    return has_literal(std::string_view(word, N - 1));
  }

  // Whether every pair of adjacent bytes in `word` stands in the text: false when the word is
  // absent, true when it may be there.
  bool may_have(std::string_view word) const {
    if (word.size() < 2) return true;
    // Most absent keywords are refused by their first pair, tested before any loop begins.
    if (!seen_[pair_slot(word[0], word[1])]) return false;
    return later_pairs_seen(word);
  }

  // Whether a pair of bytes with the slot `slot_of` gives stands in the text (or another pair
  // of the same slot): for a reader that works out the slots of its own words once.
  static constexpr unsigned slot_of(char a, char b) { return pair_slot(a, b); }
  bool slot_seen(unsigned slot) const { return seen_[slot]; }

  // has() of a word whose bytes are known when the program is compiled: inlined, every slot
  // is a constant and the loop is unrolled into one flag test a pair.
  [[gnu::always_inline]] bool has_literal(std::string_view word) const {
#pragma GCC unroll 64
    for (size_t i = 1; i < word.size(); ++i) {
      if (!seen_[pair_slot(word[i - 1], word[i])]) return false;
    }
    return found(word);
  }

 private:
  // Every pair of lower-case letters has a slot of its own: the second letter's high bits,
  // the same for all of them, fall on the first letter's low bits.
  static constexpr unsigned pair_slot(char a, char b) {
    return ((static_cast<unsigned char>(a) << 5) ^ static_cast<unsigned char>(b)) % kSlots;
  }
  static constexpr unsigned kSlots = 1024;

  // Out of line: reached only by the few keywords whose pairs all stand in the text.
  // The same answer as contains(), but each place of the word's first byte is passed over at
  // once where its second does not follow, as at most of them, without a call to compare the
  // rest: the words searched for here stand in the text by their pairs, and often by their
  // first letter many times over.
  [[gnu::noinline]] bool found(std::string_view word) const {
    if (word.size() < 2) return contains(text_, word);
    if (word.size() > text_.size()) return false;
    const char* at = text_.data();
    const char* const last = text_.data() + (text_.size() - word.size());
    for (;; ++at) {
      at = static_cast<const char*>(std::memchr(at, word[0], static_cast<size_t>(last - at) + 1));
      if (at == nullptr) return false;
      if (at[1] == word[1]) {
        size_t k = 2;
        while (k < word.size() && at[k] == word[k]) ++k;
        if (k == word.size()) return true;
      }
      if (at == last) return false;
    }
  }
  // In line: the words given at run time are asked in loops over tables, and for a word past
  // its first pair the call cost as much as the tests.
  bool later_pairs_seen(std::string_view word) const {
    for (size_t i = 2; i < word.size(); ++i) {
      if (!seen_[pair_slot(word[i - 1], word[i])]) return false;
    }
    return true;
  }

  std::string_view text_;
  bool seen_[kSlots] = {};
};

// A KeywordText made only where a reader comes to need it, used as std::optional would be. GCC
// clears an empty std::optional's whole storage, here a kilobyte of flags, on every call that
// declares one; this leaves the storage alone until the text is made.
class MaybeKeywordText {
 public:
  MaybeKeywordText() {}
  void emplace(std::string_view text) {
    new (&store_.words) KeywordText(text);
    made_ = true;
  }
  explicit operator bool() const { return made_; }
  const KeywordText& operator*() const { return store_.words; }

 private:
  // Nothing is owed when the slot goes.
  static_assert(std::is_trivially_destructible_v<KeywordText>);
  union Store {
    Store() {}
    KeywordText words;
  } store_;
  bool made_ = false;
};

inline bool contains(const KeywordText& text, std::string_view word) { return text.has(word); }
template <size_t N>
[[gnu::always_inline]] inline bool contains(const KeywordText& text, const char (&word)[N]) {
  return text.has(word);
}

// A keyword written as a literal in a list at the call: its length is counted when the program
// is compiled, so that nothing of it is left to count or look up when the list is tested.
struct Keyword {
  template <size_t N>
  consteval Keyword(const char (&text)[N]) : word(text, N - 1) {}
  constexpr operator std::string_view() const { return word; }
  std::string_view word;
};

// A list of keywords written at the call ({"fee", "charge"}) in a plain text.
template <size_t N>
bool contains_any(std::string_view text, const Keyword (&words)[N]) {
  for (const Keyword& w : words) {
    if (contains(text, w.word)) return true;
  }
  return false;
}

// A list of keywords written at the call ({"fee", "charge"}): each tested in place, as has()
// tests a literal.
template <size_t N, size_t... I>
[[gnu::always_inline]] inline bool contains_any_of(const KeywordText& text,
                                                   const Keyword (&words)[N],
                                                   std::index_sequence<I...>) {
  return (text.has_literal(words[I].word) || ...);
}
template <size_t N>
[[gnu::always_inline]] inline bool contains_any(const KeywordText& text,
                                                const Keyword (&words)[N]) {
  return contains_any_of(text, words, std::make_index_sequence<N>{});
}

// A list kept elsewhere (a table of keywords), tested a word at a time.
template <typename Words>
requires requires(const Words& words) { std::string_view(*words.begin()); }
bool contains_any(const KeywordText& text, const Words& words) {
  for (std::string_view w : words) {
    if (text.has(w)) return true;
  }
  return false;
}

}  // namespace tindo
