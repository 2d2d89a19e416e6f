/*
 * Converts a Mapping to and from JSON by walking kRoles, whose pairs of key and member pointer
 * drive both directions.
 */
#include <string>

#include "base/json_read.hpp"
#include "momo/statement/header.hpp"
#include "momo/statement/statement_reader.hpp"

// The owner's own mapping of the columns to their roles, read from and written to JSON.
namespace tindo {
namespace statement {
namespace {

// Null means no column, while 0 is a valid one; a negative integer throws.
std::optional<int64_t> read_column(const JsonValue& value) {
  if (value.is_null()) return std::nullopt;
  const int64_t column = read_integer(value);
  if (column < 0)
    throw JsonMismatch("invalid value: integer `" + value.dump() + "`, expected usize");
  return column;
}

}  // namespace
}  // namespace statement

Mapping read_mapping(const JsonValue& value) {
  using statement::kRoles;
  Mapping m;
  if (value.is_array()) {
    // An array carries no keys: element i belongs to the i-th role of kRoles, so its length must
    // match exactly.
    if (value.size() != kRoles.size()) {
      throw JsonMismatch("invalid length " + std::to_string(value.size()) +
                         ", expected struct Mapping with 8 elements");
    }
    for (size_t i = 0; i < kRoles.size(); ++i)
      m.*kRoles[i].second = statement::read_column(value[i]);
    return m;
  }
  FieldReader r(value, "Mapping");
  for (const auto& [key, field] : kRoles) {
    // An absent key leaves the field as Mapping's default made it.
    if (const JsonValue* v = r.member(key)) m.*field = statement::read_column(*v);
  }
  return m;
}

Json mapping_json(const Mapping& mapping) {
  Json out = Json::object();
  for (const auto& [key, field] : statement::kRoles) {
    const auto& column = mapping.*field;
    // Tests presence, not value: column 0 is written as 0, and a role without a column as null.
    out[key] = column ? Json(*column) : Json(nullptr);
  }
  return out;
}

}  // namespace tindo
