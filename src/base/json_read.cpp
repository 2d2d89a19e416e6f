/*
 * Reads typed values out of parsed JSON and throws JsonMismatch, saying what was found and what
 * was expected. parse_arguments builds the tree and marks nested objects that repeat a key; the
 * FieldReader constructor looks for that mark and turns it into an error, so both depend on
 * kDuplicateFieldMark. The FieldReader methods look up a member and pass it to the read functions,
 * differing in how they treat one that is absent or null. record_from_sequence turns an array into
 * an object that can be read by field name.
 */
#include "base/json_read.hpp"

#include <nlohmann/json.hpp>

#include <limits>

#include <unordered_set>
#include "base/text.hpp"

namespace tindo {
namespace {

// The member parse_arguments adds to an object that names a key twice; its value is that key.
constexpr char kDuplicateFieldMark[] = "\x01duplicate field";

// Reading the number 5 as text, for example, gives "invalid type: integer `5`, expected a string".
[[noreturn]] void mismatch(const JsonValue& value, const char* expected) {
  throw JsonMismatch("invalid type: " + describe_json(value) + ", expected " + expected);
}

}  // namespace

std::string describe_json(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::null:
      return "null";
    case JsonValue::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case JsonValue::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    // Dumping the shortened text as JSON adds the quotes and escapes, so a line break in it cannot
    // break up the message.
    case JsonValue::value_t::string:
      // A huge argument must not make a huge error text.
      return "string " + JsonValue(cut_echo(value.get_ref<const std::string&>())).dump();
    case JsonValue::value_t::array:
      return "sequence";
    case JsonValue::value_t::object:
      return "map";
    default:
      return "value";
  }
}

int64_t read_integer(const JsonValue& value) {
  // Has to come first, because is_number_integer is true for unsigned values as well, and
  // 9223372036854775808 would then turn negative instead of being refused.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      throw JsonMismatch("invalid value: integer `" + value.dump() + "`, expected i64");
    }
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  mismatch(value, "i64");
}

std::string read_text(const JsonValue& value) {
  if (!value.is_string()) mismatch(value, "a string");
  return value.get<std::string>();
}

bool read_bool(const JsonValue& value) {
  if (!value.is_boolean()) mismatch(value, "a boolean");
  return value.get<bool>();
}

std::vector<uint8_t> read_bytes(const JsonValue& value) {
  if (!value.is_array()) mismatch(value, "a sequence");
  std::vector<uint8_t> bytes;
  bytes.reserve(value.size());
  for (const auto& item : value) {
    // An unsigned item above the int64 range turns negative in get<int64_t>, so the lower bound
    // catches it. 256 is reported as an invalid value, "a" as an invalid type.
    if (!item.is_number_integer() || item.get<int64_t>() < 0 || item.get<int64_t>() > 255) {
      if (item.is_number_integer()) {
        throw JsonMismatch("invalid value: integer `" + item.dump() + "`, expected u8");
      }
      mismatch(item, "u8");
    }
    bytes.push_back(static_cast<uint8_t>(item.get<int64_t>()));
  }
  return bytes;
}

JsonValue parse_arguments(const std::string& text) {
  struct ObjectKeys {
    std::unordered_set<std::string> seen;
    std::optional<std::string> duplicate;
  };
  // One entry for each object still open, innermost last; arrays add none. The start and end
  // events must stay paired, as the key event relies on back().
  std::vector<ObjectKeys> open;
  auto mark_duplicates = [&](int depth, JsonValue::parse_event_t event, JsonValue& parsed) {
    switch (event) {
      case JsonValue::parse_event_t::object_start:
        open.emplace_back();
        break;
      case JsonValue::parse_event_t::key: {
        ObjectKeys& keys = open.back();
        const auto& key = parsed.get_ref<const std::string&>();
        // Only the first repeated key is remembered. For {"x":{"a":1,"a":2}} the object x gets a
        // mark with the value "a", and reading x through a FieldReader throws "duplicate field
        // `a`".
        if (!keys.seen.insert(key).second && !keys.duplicate) keys.duplicate = key;
        break;
      }
      case JsonValue::parse_event_t::object_end:
        // The arguments object itself keeps the last value of a repeated key.
        if (depth > 0 && open.back().duplicate)
          parsed[kDuplicateFieldMark] = *open.back().duplicate;
        open.pop_back();
        break;
      default:
        break;
    }
    // Returning false would drop the value from the result.
    return true;
  };
  // The last argument turns exceptions off: malformed text gives a discarded value, which is no
  // object and so fails in FieldReader.
  return JsonValue::parse(text, mark_duplicates, false);
}

FieldReader::FieldReader(const JsonValue& value, const char* record_name) : value_(value) {
  if (!value.is_object()) mismatch(value, (std::string("struct ") + record_name).c_str());
  if (const JsonValue* twice = member(kDuplicateFieldMark)) {
    throw JsonMismatch("duplicate field `" + twice->get<std::string>() + "`");
  }
}

// Null means the key is absent; a member that is JSON null still gives a pointer. The methods
// below depend on that difference.
const JsonValue* FieldReader::member(const char* key) const {
  auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

// Only absence is caught here. A JSON null passes through and is refused by the read function as
// an invalid type.
const JsonValue& FieldReader::required(const char* key) const {
  const JsonValue* v = member(key);
  if (v == nullptr) throw JsonMismatch(std::string("missing field `") + key + "`");
  return *v;
}

int64_t FieldReader::integer(const char* key) const { return read_integer(required(key)); }

std::optional<int64_t> FieldReader::optional_integer(const char* key) const {
  const JsonValue* v = member(key);
  if (v == nullptr || v->is_null()) return std::nullopt;
  return read_integer(*v);
}

// The fallback stands in for an absent member only; unlike in optional_integer, an explicit null
// throws. text_or and boolean_or follow the same rule.
int64_t FieldReader::integer_or(const char* key, int64_t fallback) const {
  const JsonValue* v = member(key);
  return v == nullptr ? fallback : read_integer(*v);
}

std::string FieldReader::text(const char* key) const { return read_text(required(key)); }

std::optional<std::string> FieldReader::optional_text(const char* key) const {
  const JsonValue* v = member(key);
  if (v == nullptr || v->is_null()) return std::nullopt;
  return read_text(*v);
}

std::string FieldReader::text_or(const char* key, const std::string& fallback) const {
  const JsonValue* v = member(key);
  return v == nullptr ? fallback : read_text(*v);
}

bool FieldReader::boolean(const char* key) const { return read_bool(required(key)); }

bool FieldReader::boolean_or(const char* key, bool fallback) const {
  const JsonValue* v = member(key);
  return v == nullptr ? fallback : read_bool(*v);
}

// Pairs values with field names by position; anything but an array is returned as it is.
// `required` counts the leading fields that must be there, and later ones may be left out and stay
// absent. With the fields id, name, note and 2 required, [7,"x"] becomes {"id":7,"name":"x"},
// while [7] throws "invalid length 1".
JsonValue record_from_sequence(const JsonValue& value, const std::vector<const char*>& fields,
                               size_t required, const char* record_name) {
  if (!value.is_array()) return value;
  if (value.size() < required || value.size() > fields.size()) {
    throw JsonMismatch("invalid length " + std::to_string(value.size()) + ", expected struct " +
                       record_name + " with " + std::to_string(fields.size()) + " elements");
  }
  JsonValue object = JsonValue::object();
  for (size_t i = 0; i < value.size(); ++i) object[fields[i]] = value[i];
  return object;
}

}  // namespace tindo
