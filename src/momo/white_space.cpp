#include "momo/white_space.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tindo {

size_t wide_white_space_at(std::string_view text, size_t pos) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t next = static_cast<int32_t>(pos);
  UChar32 c;
  U8_NEXT(s, next, static_cast<int32_t>(text.size()), c);
  if (c < 0 || !u_isUWhiteSpace(c)) return 0;
  return static_cast<size_t>(next) - pos;
}

std::vector<std::string_view> split_at_white_space(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const size_t blank = white_space_at(text, i);
    if (blank == 0) {
      ++i;
      continue;
    }
    if (i > start) pieces.push_back(text.substr(start, i - start));
    i += blank;
    start = i;
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace tindo
