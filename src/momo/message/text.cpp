#include "momo/message/text.hpp"

#include <re2/re2.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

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

#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/keywords.hpp"
#include "momo/message/codes.hpp"
#include "momo/message/hand_reader.hpp"
#include "momo/message/names.hpp"
#include "momo/message/read_message.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// A byte of a word as the patterns' \b reads ASCII text.
bool ascii_word_byte(char c) { return ascii_digit(c) || ascii_letter(c) || c == '_'; }

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

constexpr uint64_t kLowBits = 0x7f7f7f7f7f7f7f7fULL;

uint64_t bytes_equal(uint64_t bytes, char c) {
  const uint64_t v = bytes ^ (kEachByte * static_cast<unsigned char>(c));
  return ~(((v & kLowBits) + kLowBits) | v | kLowBits);
}

uint64_t bytes_within(uint64_t bytes, char first, char last) {
  const uint64_t low = bytes & kLowBits;
  return (low + (0x80 - first) * kEachByte) & ~(low + (0x7f - last) * kEachByte) & ~bytes &
         kHighBits;
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string to_upper(std::string_view text) {
  // ASCII upper-cases the same in every rule set, without the round trip through ICU.
  if (is_ascii(text)) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
  }
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  u.toUpper(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

bool has_letter_without_capital(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c >= 0 && u_isalpha(c) && !u_isUUppercase(c)) return true;
  }
  return false;
}

// Each part of a joined name keeps its capital, as a careful writer gives it: "Jean-Pierre",
// "I&M", "(U)", "S/O", a card merchant's "GOOGLE *YOUTUBE", and initials joined by their stops
// ("J.K."), where `initial` says the
// letter before `c`, `before`, was one part's first. An apostrophe joins no parts ("Ng'ang'a"),
// but after an O or a D that opens a part ("O'Brien", "D'Souza"); nor a stop inside a word
// ("Netflix.com").
bool starts_name_part_after(char c, bool initial, char before) {
  return c == '-' || c == '&' || c == '(' || c == '/' || c == '*' || (c == '.' && initial) ||
         (c == '\'' && initial && (before == 'O' || before == 'D'));
}

std::string title_case_word(std::string_view word) {
  const auto* s = reinterpret_cast<const uint8_t*>(word.data());
  const auto size = static_cast<int32_t>(word.size());
  std::string out;
  out.reserve(word.size());
  bool part_start = true;
  bool initial = false;
  char before = '\0';
  for (int32_t at = 0; at < size;) {
    const int32_t begin = at;
    UChar32 c;
    U8_NEXT(s, at, size, c);
    const std::string_view letter = word.substr(begin, at - begin);
    out += part_start ? to_upper(letter) : to_lower(letter);
    const bool was_start = part_start;
    part_start = c < 0x80 && starts_name_part_after(static_cast<char>(c), initial, before);
    initial = was_start && u_isalpha(c);
    before = c < 0x80 ? static_cast<char>(c) : '\0';
  }
  return out;
}

// Whether an ASCII text is already normalised: its only white space is single blanks between
// words, as in most messages.
bool is_normal_ascii(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  // Eight bytes at a time, as every message is asked: the high bit of each byte of a mask
  // marks a byte beyond ASCII, a white-space control byte (\t to \r) or a blank. The text's
  // first byte is the word's lowest.
  static_assert(std::endian::native == std::endian::little);
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  bool after_blank = false;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & kHigh) return false;
    const uint64_t from_tab = word + (0x80 - '\t') * kOnes;
    const uint64_t past_return = word + (0x80 - '\r' - 1) * kOnes;
    if ((from_tab & ~past_return) & kHigh) return false;
    const uint64_t apart = word ^ (' ' * kOnes);
    const uint64_t blanks = ~(((apart & ~kHigh) + ~kHigh) | apart) & kHigh;
    // A blank after a blank, within the word or across its first byte.
    if ((blanks & (blanks << 8)) || (after_blank && (blanks & 0x80))) return false;
    after_blank = (blanks >> 63) != 0;
  }
  for (const char c : text.substr(i)) {
    const auto byte = static_cast<unsigned char>(c);
    // Printable ASCII, the bytes of nearly every message, first.
    if (byte > ' ' && byte < 0x80) {
      after_blank = false;
      continue;
    }
    if (byte >= 0x80 || (byte >= '\t' && byte <= '\r') || (c == ' ' && after_blank)) return false;
    after_blank = c == ' ';
  }
  return true;
}

// Runs of white space made single blanks, and none at either end. Written out rather than
// split into pieces and joined, as it runs once per message.
std::string normalise(std::string_view text) {
  if (is_normal_ascii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  bool blank_due = false;
  for (size_t i = 0; i < text.size();) {
    if (const size_t blank = white_space_at(text, i)) {
      blank_due = !out.empty();
      i += blank;
      continue;
    }
    if (blank_due) out += ' ';
    blank_due = false;
    // The word up to the next white space, copied whole.
    size_t end = i + 1;
    while (end < text.size() && white_space_at(text, end) == 0) ++end;
    out.append(text, i, end - i);
    i = end;
  }
  return out;
}

bool after_abbreviation(std::string_view norm, size_t dot) {
  static constexpr uint64_t kCurrencies[] = {
      packed_word("ksh"),  packed_word("kshs"), packed_word("kes"), packed_word("tsh"),
      packed_word("tshs"), packed_word("tzs"),  packed_word("ugx"), packed_word("ushs"),
      packed_word("shs"),  packed_word("rwf"),  packed_word("frw")};
  static constexpr uint64_t kShortForms[] = {
      packed_word("acc"), packed_word("a/c"), packed_word("acct"), packed_word("no"),
      packed_word("ref"), packed_word("kshs"), packed_word("bal"), packed_word("avail"),
      // a name's title ("ST. JUDE SHOP", "DR. OKELLO", Kiswahili "BI. ASHA") or "CO."
      packed_word("st"), packed_word("dr"), packed_word("mr"), packed_word("mrs"),
      packed_word("ms"), packed_word("prof"), packed_word("bi"), packed_word("bw"),
      packed_word("co")};
  static constexpr auto kTrades = [] {
    std::array<uint64_t, std::size(kTradeShortForms)> packed{};
    for (size_t i = 0; i < packed.size(); ++i) packed[i] = packed_word(kTradeShortForms[i]);
    return packed;
  }();
  constexpr size_t kLongestForm = 5;
  // The word that ends at `end`, packed; 0 when it is longer than any short form.
  auto word_before = [&](size_t end) -> uint64_t {
    size_t start = end;
    while (start > 0 && norm[start - 1] != ' ') {
      if (end - --start > kLongestForm) return 0;
    }
    return packed_word(norm.substr(start, end - start));
  };
  auto one_of = [](uint64_t word, const auto& forms) {
    return word != 0 && std::find(std::begin(forms), std::end(forms), word) != std::end(forms);
  };
  const size_t next = past_spaces(norm, dot + 1, norm.size());
  if (next < norm.size() && ascii_digit(norm[next])) {
    size_t end = dot;
    while (end > 0 && norm[end - 1] == ' ') --end;
    if (one_of(word_before(end), kCurrencies)) return true;
  }
  // A name's initial ("PETER O. OTIENO", "J.K. MWANGI") ends no sentence either.
  if (dot > 0 && norm[dot - 1] >= 'A' && norm[dot - 1] <= 'Z' &&
      (dot == 1 || norm[dot - 2] == ' ' || norm[dot - 2] == '.')) {
    return true;
  }
  const uint64_t word = word_before(dot);
  return one_of(word, kShortForms) || one_of(word, kTrades);
}

}  // namespace tindo::message
