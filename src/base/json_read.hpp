#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tindo {

// The JSON value a command's arguments and records are read from.
using JsonValue = nlohmann::json;

// A JSON value that is not of the kind asked for. Its text describes the mismatch
// ("invalid type: string \"5\", expected i64"); the command frame wraps it in the
// argument-error sentence.
class JsonMismatch : public std::exception {
 public:
  explicit JsonMismatch(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// Readers of single values. Each throws JsonMismatch.
int64_t read_integer(const JsonValue& value);
std::string read_text(const JsonValue& value);
bool read_bool(const JsonValue& value);
std::vector<uint8_t> read_bytes(const JsonValue& value);

// Reads the fields of one record object, in the order its reader asks for them; the first
// field that fails decides the message. `optional_…` read a missing field or null as
// nothing; `…_or` give the fallback for a missing field only (null is a mismatch).
class FieldReader {
 public:
  // Throws JsonMismatch when `value` is not an object.
  FieldReader(const JsonValue& value, const char* record_name);

  int64_t integer(const char* key) const;
  std::optional<int64_t> optional_integer(const char* key) const;
  int64_t integer_or(const char* key, int64_t fallback) const;
  std::string text(const char* key) const;
  std::optional<std::string> optional_text(const char* key) const;
  std::string text_or(const char* key, const std::string& fallback) const;
  bool boolean(const char* key) const;
  bool boolean_or(const char* key, bool fallback) const;
  // The raw member, or nullptr when missing.
  const JsonValue* member(const char* key) const;
  // The member, or JsonMismatch("missing field `key`").
  const JsonValue& required(const char* key) const;

 private:
  const JsonValue& value_;
};

// A record sent as an array of its values in field order, as the object its FieldReader
// reads; the first `required` values must be there, later ones may be left off. Anything but
// an array is answered unchanged. Throws JsonMismatch("invalid length N, expected struct
// NAME with M elements").
JsonValue record_from_sequence(const JsonValue& value, const std::vector<const char*>& fields,
                               size_t required, const char* record_name);

// Parses a command's arguments object from the page; nothing (a discarded value) when the
// text is not JSON. A nested object that names a key twice keeps a mark of it, so the record
// read from it fails with "duplicate field `key`" instead of keeping one value silently.
JsonValue parse_arguments(const std::string& text);

// "string \"5\"", "integer `5`", "floating point `1.5`", "null", "sequence", "map".
std::string describe_json(const JsonValue& value);

}  // namespace tindo
