#pragma once

// The message's text as every stage reads it: bytes classed eight at a time, the search text
// with its words' places, letter case and the normalised form.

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
#include "momo/message/hand_reader.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

// A table of words asked of short names many times per message: ordered by length when the
// program is compiled, so that each asking compares only the few words of its own length, and
// those by their first byte before the rest.
template <size_t N>
class WordTable {
 public:
  consteval explicit WordTable(const std::string_view (&words)[N]) {
    std::copy(std::begin(words), std::end(words), words_.begin());
    std::sort(words_.begin(), words_.end(),
              [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
  }
  bool has(std::string_view word) const {
    auto it = std::lower_bound(words_.begin(), words_.end(), word.size(),
                               [](std::string_view w, size_t size) { return w.size() < size; });
    for (; it != words_.end() && it->size() == word.size(); ++it) {
      if (!word.empty() && (*it)[0] == word[0] && *it == word) return true;
    }
    return false;
  }

 private:
  std::array<std::string_view, N> words_{};
};

bool ascii_word_byte(char c);
// Eight bytes read at a time as one number, the text's first byte the lowest: the high bit of
// each byte that is `c`, or that is an ASCII byte from `first` to `last`. Each test adds to a
// byte's low seven bits, which never carries into the next byte.
inline constexpr uint64_t kEachByte = 0x0101010101010101ULL;

uint64_t bytes_equal(uint64_t bytes, char c);
uint64_t bytes_within(uint64_t bytes, char first, char last);
// The normalised text that the searches read, with whether it is all ASCII: that decides how
// every search runs, and is asked once per message rather than once per search.
struct SearchText : std::string_view {
  explicit SearchText(std::string_view text) : std::string_view(text), ascii(is_ascii(text)) {}
  // The first `end` bytes of `whole`, which lends them the places its words begin rather than
  // having them read again. `whole` must outlive it.
  SearchText(const SearchText& whole, size_t end)
      : std::string_view(whole.substr(0, end)),
        ascii(whole.ascii || is_ascii(*this)),
        whole_(&whole) {}
  bool ascii;

  // Where the words that begin with a letter begin, in order: the only places where a pattern
  // that opens with a word's beginning and a label can match. Read once, on first asking, for
  // all the patterns of one text.
  std::span<const uint32_t> word_starts() const { return before_end(starts().words); }
  // Where the words that begin with a digit begin, in order: where every date form begins.
  std::span<const uint32_t> number_starts() const { return before_end(starts().numbers); }

 private:
  // Both lists in one buffer that is never cleared, as each place is written before it is read.
  struct Starts {
    std::unique_ptr<uint32_t[]> places;
    std::span<const uint32_t> words;
    std::span<const uint32_t> numbers;
  };
  std::span<const uint32_t> before_end(std::span<const uint32_t> all) const {
    if (!whole_) return all;
    return {all.data(),
            static_cast<size_t>(std::lower_bound(all.begin(), all.end(), size()) - all.begin())};
  }
  // Eight bytes at a time, as every message is read: the high bit of each byte of a mask marks
  // a letter, a digit, or any byte of a word (letters, digits and "_"); a word begins at a word
  // byte that follows none. The text's first byte is the word's lowest.
  const Starts& starts() const {
    if (whole_) return whole_->starts();
    if (starts_) return *starts_;
    static_assert(std::endian::native == std::endian::little);
    starts_.emplace();
    // Each word begins after a byte of no word, so half the text's bytes and one more hold
    // them all; they are written in place.
    const size_t most = size() / 2 + 1;
    starts_->places.reset(new uint32_t[2 * most]);
    uint32_t* const words_begin = starts_->places.get();
    uint32_t* const numbers_begin = words_begin + most;
    uint32_t* words = words_begin;
    uint32_t* numbers = numbers_begin;
    uint64_t word_before = 0;  // the high bit of the last byte read, when it is a word's
    for (size_t i = 0; i < size(); i += 8) {
      uint64_t bytes = 0;
      if (size() - i >= 8) {
        std::memcpy(&bytes, data() + i, 8);
      } else {
        // The bytes past the end read as zeros, which belong to no word.
        for (size_t k = i; k < size(); ++k) {
          bytes |= uint64_t{static_cast<unsigned char>((*this)[k])} << (8 * (k - i));
        }
      }
      const WordBytes kinds = word_bytes(bytes);
      const uint64_t after_word = (kinds.word << 8) | word_before;
      word_before = kinds.word >> 56;
      const auto add = [i](uint32_t*& out, uint64_t begins) {
        for (; begins != 0; begins &= begins - 1) {
          *out++ = static_cast<uint32_t>(i + std::countr_zero(begins) / 8);
        }
      };
      add(words, kinds.letter & ~after_word);
      add(numbers, kinds.digit & ~after_word);
    }
    starts_->words = {words_begin, words};
    starts_->numbers = {numbers_begin, numbers};
    return *starts_;
  }
  struct WordBytes {
    uint64_t letter;
    uint64_t digit;
    uint64_t word;
  };
  // The patterns' \b reads ASCII letters, digits and "_" as a word's bytes, and no byte beyond
  // ASCII.
  static WordBytes word_bytes(uint64_t bytes) {
    const uint64_t letter = bytes_within(bytes | 0x20 * kEachByte, 'a', 'z');
    const uint64_t digit = bytes_within(bytes, '0', '9');
    const uint64_t underscore = bytes_within(bytes, '_', '_');
    return {letter, digit, letter | digit | underscore};
  }
  mutable std::optional<Starts> starts_;
  const SearchText* whole_ = nullptr;
};

char lower_ascii(char c);
std::string to_upper(std::string_view text);
bool has_letter_without_capital(std::string_view text);
bool starts_name_part_after(char c, bool initial, char before);
std::string title_case_word(std::string_view word);
bool is_normal_ascii(std::string_view text);
std::string normalise(std::string_view text);
// Whether the full stop at `dot` closes a short form that a sentence goes on after ("deposited to
// Acc. ending with 3318 from …", "Till No. 52041", "Ref. Number …"), or a currency's before its
// number, touching it or apart from it ("KES. 5,600.00", "Tshs . 906.8").
// A word of at most eight bytes, lower-cased, as one number, so that a word is compared with a
// list of short forms at a compare each.
constexpr uint64_t packed_word(std::string_view word) {
  uint64_t packed = 0;
  for (size_t i = 0; i < word.size() && i < 8; ++i) {
    packed |= uint64_t{static_cast<unsigned char>(ascii_lower(word[i]))} << (8 * i);
  }
  return packed;
}

bool after_abbreviation(std::string_view norm, size_t dot);

}  // namespace tindo::message
