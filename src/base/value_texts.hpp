#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace tindo {

// One row of a closed set of values that are stored and sent as texts: a value and its text.
template <class Value>
using ValueText = std::pair<Value, const char*>;

// The text of `value` in `table`, or "" for a value the table leaves out. Pure.
template <class Value, size_t N>
const char* text_of(const ValueText<Value> (&table)[N], Value value) {
  for (const auto& [each, text] : table) {
    if (each == value) return text;
  }
  return "";
}

// The value `text` names in `table`, or nothing for any other text. Pure.
template <class Value, size_t N>
std::optional<Value> value_of(const ValueText<Value> (&table)[N], std::string_view text) {
  for (const auto& [value, each] : table) {
    if (text == each) return value;
  }
  return std::nullopt;
}

}  // namespace tindo
