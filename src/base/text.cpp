/*
 * Helpers for text held as UTF-8 or raw bytes: numbers, white space, letter case, cutting, and the
 * hex, base64 and percent encodings. Those that must recognise white space or malformed input step
 * through the bytes with ICU's macros, which move an offset past one character and give a negative
 * value for a bad sequence. The others work on single bytes, relying on UTF-8 continuation bytes
 * having the form 10xxxxxx. Nothing is shared between calls but constant tables.
 */
#include "base/text.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tindo {
namespace {

constexpr char kHexLower[] = "0123456789abcdef";
constexpr char kHexUpper[] = "0123456789ABCDEF";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Answers -1 for a character that is no hex digit, which callers test before using the value.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Packs three bytes into 24 bits and emits them as four 6-bit indexes into `alphabet`. A remainder
// of one byte gives two characters and of two bytes three, with zero bits filling the last. The
// single byte 0x4D gives indexes 19 and 16, so "TQ==" with padding and "TQ" without.
std::string base64_with(const std::vector<uint8_t>& bytes, const char* alphabet, bool pad) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t v = bytes[i] << 16;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    if (pad) out += "==";
  } else if (rest == 2) {
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    if (pad) out += '=';
  }
  return out;
}

}  // namespace

// Accepts one optional sign followed by digits alone, so blanks, "-" and an empty text are
// refused. Checking the digits first also stops "+-5", which would otherwise lose its plus and be
// read as -5.
std::optional<int64_t> read_whole_number(std::string_view text) {
  const bool signed_text = !text.empty() && (text.front() == '+' || text.front() == '-');
  const std::string_view digits = signed_text ? text.substr(1) : text;
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes "-" only
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits that do not fit in 64 bits end here with an out-of-range error.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Moves `start` forward and then `end` backward over Unicode white space. A malformed byte is not
// white space, so it stops the scan and is kept. For blank text the first loop reaches the end and
// the result is empty.
std::string trim(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t start = 0;
  while (start < length) {
    int32_t next = start;
    UChar32 c;
    U8_NEXT(s, next, length, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    start = next;
  }
  int32_t end = length;
  while (end > start) {
    int32_t prev = end;
    UChar32 c;
    U8_PREV(s, start, prev, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = prev;
  }
  return std::string(text.substr(start, end - start));
}

// Skips leading white space and ends at the next. Text with no word in it comes back unchanged,
// since `start` is never set.
std::string first_word(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t start = -1;
  int32_t i = 0;
  while (i < length) {
    const int32_t at = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    const bool blank = c >= 0 && u_isUWhiteSpace(c);
    if (start < 0 && !blank) start = at;
    if (start >= 0 && blank) return std::string(text.substr(start, at - start));
  }
  return start < 0 ? std::string(text) : std::string(text.substr(start));
}

std::string to_lower(std::string_view text) {
  // ASCII text lower-cases the same in every rule set, without the round trip through ICU.
  if (is_ascii(text)) return ascii_lower(text);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // The root locale keeps the result independent of the user's language; Turkish rules, for one,
  // would lower "I" to a dotless letter.
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

bool is_ascii(std::string_view text) {
  size_t i = 0;
  // Gathers every byte by OR, so one test at the end finds a top bit set anywhere. Leftover bytes
  // land in the lowest byte, which the mask covers as well.
  uint64_t high = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    high |= word;
  }
  for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
  return (high & 0x8080808080808080ULL) == 0;
}

std::string ascii_lower(std::string_view text) {
  // Eight bytes at a time, as whole messages are lower-cased: a byte below 0x80 whose seven
  // bits lie from 'A' to 'Z' gains 0x20.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  std::string out(text);
  size_t i = 0;
  for (; i + 8 <= out.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, out.data() + i, 8);
    // With top bits cleared, no byte sum exceeds 0x7F + 0x3F = 0xBE, so nothing carries into the
    // neighbouring byte.
    const uint64_t bits = word & ~kHigh;
    const uint64_t from_a = bits + (0x80 - 'A') * kOnes;
    const uint64_t past_z = bits + (0x7f - 'Z') * kOnes;
    // The sums set the top bit from 'A' up and from '[' up, so they differ only for capitals. 'A'
    // gives 0x80 and 0x66, 'Z' 0x99 and 0x7F, '[' 0x9A and 0x80. `~word` then drops bytes that
    // were not ASCII. Shifting 0x80 right by two makes the 0x20 to add.
    const uint64_t capital = (from_a ^ past_z) & ~word & kHigh;
    word |= capital >> 2;
    std::memcpy(out.data() + i, &word, 8);
  }
  for (; i < out.size(); ++i) out[i] = ascii_lower(out[i]);
  return out;
}

// Texts of different lengths are unequal, as both ends are given to std::equal.
bool ascii_iequals(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// Cuts at Unicode white space; malformed bytes stay inside their word.
std::vector<std::string> split_words(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  std::vector<std::string> words;
  int32_t word_start = 0;
  int32_t pos = 0;
  while (pos < length) {
    const int32_t here = pos;
    UChar32 c;
    U8_NEXT(s, pos, length, c);
    if (c >= 0 && u_isUWhiteSpace(c)) {
      // Nothing lies between two neighbouring blanks, so runs of white space yield no empty words.
      if (here > word_start) words.emplace_back(text.substr(word_start, here - word_start));
      word_start = pos;
    }
  }
  if (length > word_start) words.emplace_back(text.substr(word_start));
  return words;
}

// Counts the bytes that are not continuation bytes, so "é", two bytes long, is one character.
// Combining marks count separately.
size_t char_count(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Cuts where character n + 1 begins, so the last one kept retains its continuation bytes: two
// characters of "né!" are three bytes.
std::string first_chars(std::string_view text, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == n) return std::string(text.substr(0, i));
      ++count;
    }
  }
  return std::string(text);
}

// Works byte by byte, so "é" becomes "%C3%A9" and a space "%20". The reserve covers the worst case
// of three characters for each byte.
std::string percent_encode(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHexUpper[c >> 4];
      out += kHexUpper[c & 15];
    }
  }
  return out;
}

std::string hex_encode(const std::vector<uint8_t>& bytes, bool upper) {
  const char* digits = upper ? kHexUpper : kHexLower;
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::optional<std::vector<uint8_t>> hex_decode(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> out(text.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    const int hi = hex_value(text[2 * i]);
    const int lo = hex_value(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return out;
}

// Drops whatever is not a hex digit before decoding, so "AB:CD" gives two bytes. An odd number of
// remaining digits still fails, and text without digits gives an empty vector.
std::optional<std::vector<uint8_t>> decode_hex(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    if (hex_value(c) >= 0) digits += c;
  }
  return hex_decode(digits);
}

std::string base64_encode(const std::vector<uint8_t>& bytes) {
  return base64_with(bytes, kBase64, true);
}

std::string base64url_encode(const std::vector<uint8_t>& bytes) {
  return base64_with(bytes, kBase64Url, false);
}

// Reads both the standard and the URL alphabet, with or without padding, and skips line breaks.
// Other characters, blanks included, refuse the whole text.
std::optional<std::vector<uint8_t>> base64_decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  uint32_t buffer = 0;
  int bits = 0;
  size_t padding = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+' || c == '-')
      v = 62;
    else if (c == '/' || c == '_')
      v = 63;
    else if (c == '=') {
      ++padding;
      continue;
    } else if (c == '\n' || c == '\r')
      continue;
    else
      return std::nullopt;
    if (padding > 0) return std::nullopt;  // Data after padding.
    // `bits` counts the low bits not yet written out. For "TQ==", 19 and then 16 make 1232 with 12
    // bits waiting; shifting right by 4 gives 0x4D, and the 4 bits left over are dropped. Older
    // bits may run off the top, as they have already been written.
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
    }
  }
  if (padding > 2) return std::nullopt;
  return out;
}

// Copies well-formed characters unchanged and puts U+FFFD for each sequence that fails to decode,
// so the result is valid UTF-8 and can be longer than the input.
std::string lossy_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t length = static_cast<int32_t>(bytes.size());
  std::string out;
  out.reserve(bytes.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(bytes.substr(start, i - start));
    }
  }
  return out;
}

std::string cut_echo(std::string_view text, size_t max_bytes) {
  if (text.size() <= max_bytes) return std::string(text);
  // `text[end]` is the first byte to be dropped and exists because the text is longer than the
  // limit. If it continues a character, that character goes entirely. The ellipsis is added on top
  // of `max_bytes`.
  size_t end = max_bytes;
  // Back up over continuation bytes so a character is never split.
  while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "\u2026";
}

std::string join_words(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  std::string out;
  bool gap = false;
  for (int32_t at = 0; at < length;) {
    const int32_t start = at;
    UChar32 c;
    U8_NEXT(s, at, length, c);
    if (c >= 0 && u_isUWhiteSpace(c)) {
      // A gap is only remembered here and written before the next character, so runs shrink to one
      // space and blanks at either end disappear.
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out.append(text.substr(start, at - start));
  }
  return out;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // An empty pattern would match at every position.
  if (from.empty()) return;
  // The search resumes after the inserted text, so a replacement containing `from` is not replaced
  // again: "a" to "aa" ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace tindo
