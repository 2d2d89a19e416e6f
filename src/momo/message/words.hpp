#pragma once

// Word tables kept one per language and read as one, joined when the program is compiled.

#include <array>
#include <cstddef>

namespace tindo::message {

// The rows of every table, in the order given, as one array.
template <typename Row, size_t... N>
consteval std::array<Row, (N + ...)> joined_tables(const Row (&... tables)[N]) {
  std::array<Row, (N + ...)> out{};
  size_t at = 0;
  (
      [&] {
        for (const Row& row : tables) out[at++] = row;
      }(),
      ...);
  return out;
}

}  // namespace tindo::message
