#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tindo {

// Bytes taken by the Unicode white-space character at `pos` of UTF-8 text; 0 when the
// character there is something else (or `pos` is at the end).
size_t white_space_at(std::string_view text, size_t pos);

// The pieces of UTF-8 text between runs of Unicode white space, empty pieces left out.
std::vector<std::string_view> split_at_white_space(std::string_view text);

}  // namespace tindo
