#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tindo {

// Bytes taken by a white-space character beyond ASCII at `pos` of UTF-8 text; 0 for any
// other character.
size_t wide_white_space_at(std::string_view text, size_t pos);

// Bytes taken by the Unicode white-space character at `pos` of UTF-8 text; 0 when the
// character there is something else (or `pos` is at the end). Inline, as it runs for every
// byte of a message; only bytes beyond ASCII go to the Unicode table.
inline size_t white_space_at(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  const auto c0 = static_cast<unsigned char>(text[pos]);
  if (c0 >= 0x80) return wide_white_space_at(text, pos);
  return (c0 == ' ' || (c0 >= 0x09 && c0 <= 0x0d)) ? 1 : 0;
}

// The pieces of UTF-8 text between runs of Unicode white space, empty pieces left out.
std::vector<std::string_view> split_at_white_space(std::string_view text);

}  // namespace tindo
