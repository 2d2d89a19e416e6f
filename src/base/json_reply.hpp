#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/json.hpp"
#include "base/sentence.hpp"

namespace tindo {

// An empty reply object with room for `members` members. An ordered object that has to grow
// copies every member it already holds (its keys are const, so they cannot move), whole lists
// included; replies with long lists are written into objects made here.
inline Json json_object_with_room(size_t members) {
  Json out = Json::object();
  out.get_ref<Json::object_t&>().reserve(members);
  return out;
}

// Appends a member whose key the object does not hold yet. Indexing by key would first
// compare the key with every member already there, for each member of thousands of rows.
template <class T>
void add_new_member(Json& object, const char* key, T&& value) {
  object.get_ref<Json::object_t&>().emplace_back(key, std::forward<T>(value));
}

// A reply's JSON text written straight from the rows into one string, for replies with
// thousands of rows: a tree of small JSON values costs more in allocation than the rows do
// to read. Every value comes out byte for byte as the bridge's dump of the same tree writes
// it; keys and punctuation are given as literal text.
class JsonText {
 public:
  explicit JsonText(size_t room) { out_.reserve(room); }

  JsonText& raw(std::string_view text) {
    out_.append(text);
    return *this;
  }
  JsonText& integer(int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
    return *this;
  }
  JsonText& optional_integer(const std::optional<int64_t>& value) {
    return value ? integer(*value) : raw("null");
  }
  JsonText& optional_text(const std::optional<std::string>& value) {
    return value ? text(*value) : raw("null");
  }
  JsonText& boolean(bool value) { return raw(value ? "true" : "false"); }
  JsonText& text(std::string_view value) {
    if (needs_escapes(value)) {
      // Escapes, and bytes that are no UTF-8 replaced, exactly as the dump writes them.
      out_ += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
      return *this;
    }
    out_ += '"';
    out_.append(value);
    out_ += '"';
    return *this;
  }
  // The sentence as the bridge's dump of `sentence_json` writes it.
  JsonText& sentence(const Sentence& s);
  // Closes a list or object whose members were each written with a `,` after them.
  JsonText& close(char bracket) {
    if (!out_.empty() && out_.back() == ',') out_.pop_back();
    out_ += bracket;
    return *this;
  }

  size_t size() const { return out_.size(); }
  std::string take() { return std::move(out_); }

 private:
  // Printable ASCII other than the quote and the backslash goes out as it is.
  static bool needs_escapes(std::string_view value) {
    for (const char c : value) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return true;
    }
    return false;
  }

  std::string out_;
};

}  // namespace tindo
