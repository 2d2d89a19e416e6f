#pragma once

#include <string>
#include <string_view>

namespace tindo {

// The message form `text` with its first `key` replaced by `value`.
inline std::string put(std::string text, std::string_view key, std::string_view value) {
  return text.replace(text.find(key), key.size(), value);
}

}  // namespace tindo
