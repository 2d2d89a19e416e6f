#pragma once

#include <cstdint>
#include <optional>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// Binds the value, or NULL when there is none.
inline void bind_optional(SQLite::Statement& q, int index, const std::optional<int64_t>& value) {
  if (value) {
    q.bind(index, *value);
  } else {
    q.bind(index);
  }
}

// The value, or JSON null when there is none.
template <class T>
Json optional_json(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace tindo
