#pragma once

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

}  // namespace tindo
