#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tindo {

// Removes Unicode white space (the White_Space property) at both ends of UTF-8 text.
std::string trim(std::string_view text);

// Full Unicode lower-casing, independent of any locale.
std::string to_lower(std::string_view text);

// Whether every byte is ASCII; read eight bytes at a time, as the readers ask it of whole
// messages.
bool is_ascii(std::string_view text);

// ASCII letters lower-cased, every other byte kept: SQLite's lower(), and the case rule of
// protocol words (URL schemes, header names, "Bearer").
constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string ascii_lower(std::string_view text);

// ASCII digits and letters only, whatever the locale (the C library's tests depend on it).
constexpr bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether `a` and `b` are equal but for the case of ASCII letters.
bool ascii_iequals(std::string_view a, std::string_view b);

// The words of UTF-8 text: the runs between Unicode white space, none empty.
std::vector<std::string> split_words(std::string_view text);

// The first run of characters that are not Unicode white space; `text` unchanged when it
// has none.
std::string first_word(std::string_view text);

// Number of Unicode characters (code points) in UTF-8 text.
size_t char_count(std::string_view text);

// The first `n` characters of UTF-8 text.
std::string first_chars(std::string_view text, size_t n);

// A whole decimal number with an optional "+" or "-" and nothing else, inside 64 bits.
std::optional<int64_t> read_whole_number(std::string_view text);

// Every byte but ASCII letters, digits and "-._~" becomes "%XX" (upper-case hex).
std::string percent_encode(std::string_view text);

std::string hex_encode(const std::vector<uint8_t>& bytes, bool upper = false);
// Nothing when the text is not an even number of hex digits.
std::optional<std::vector<uint8_t>> hex_decode(std::string_view text);
// hex_decode of the hex digits in `text` alone, for a code the owner types or pastes: blanks,
// dashes and every other character are skipped. Nothing when an odd number of digits remains.
std::optional<std::vector<uint8_t>> decode_hex(std::string_view text);

std::string base64_encode(const std::vector<uint8_t>& bytes);
std::string base64url_encode(const std::vector<uint8_t>& bytes);  // no padding
std::optional<std::vector<uint8_t>> base64_decode(std::string_view text);

// Replaces bytes that are not valid UTF-8 with U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// The most of a value an error text echoes.
constexpr size_t kMaxEchoBytes = 200;

// `text` as an error text may echo it: cut after kMaxEchoBytes bytes (never inside a
// character) and ended with "…" when it was longer.
std::string cut_echo(std::string_view text, size_t max_bytes = kMaxEchoBytes);

// The words of UTF-8 text (split at runs of Unicode white space) joined by one blank.
std::string join_words(std::string_view text);

// Replaces every occurrence of a non-empty `from` in `text`, left to right; a replacement is
// never searched again.
void replace_all(std::string& text, std::string_view from, std::string_view to);

}  // namespace tindo
