/*
 * Scans the text of one JSON object and hands out its members as views, building no tree.
 * scan_object_members drives a Walker, whose position only moves forward while it checks strings,
 * escapes, numbers and nesting; the first step that answers false ends the scan. Members are
 * handed out as they are read, so an error further on can follow calls already made. member_value
 * later turns one value text into a JsonValue, directly for simple scalars and through the full
 * parser for the rest.
 */
#include "base/json_members.hpp"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/text.hpp"

namespace tindo {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool in(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// One pass over the text that accepts exactly what the JSON parser accepts, minus the cases
// it leaves to that parser.
class Walker {
 public:
  explicit Walker(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  const char* at() const { return p_; }
  void skip_spaces() { spaces(); }
  bool at_end() {
    spaces();
    return p_ == end_;
  }
  bool take(char c) {
    spaces();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool next_is(char c) {
    spaces();
    return p_ != end_ && *p_ == c;
  }

  // A string from its opening quote; `escaped` tells whether it holds any escape.
  bool string(bool& escaped) {
    spaces();
    if (p_ == end_ || *p_ != '"') return false;
    ++p_;
    escaped = false;
    // Raw control characters are refused, as JSON wants them escaped. Running off the end means
    // the closing quote is missing.
    while (p_ != end_) {
      const auto byte = static_cast<unsigned char>(*p_);
      if (byte == '"') {
        ++p_;
        return true;
      }
      if (byte == '\\') {
        escaped = true;
        if (!escape()) return false;
      } else if (byte < 0x20) {
        return false;
      } else if (byte < 0x80) {
        ++p_;
      } else if (!utf8()) {
        return false;
      }
    }
    return false;
  }

  // Any value, nested ones walked with a stack of the brackets still open.
  bool value() {
    // Holds the closing bracket expected at each level, so deep nesting uses heap memory and not
    // the call stack. For {"a":[1,2]} it grows to "}" and "]"; after the 1 the comma is eaten and
    // the loop goes on, after the 2 both brackets close and the walk ends.
    std::vector<char> open;
    for (;;) {
      spaces();
      if (p_ == end_) return false;
      const char c = *p_;
      if (c == '{' || c == '[') {
        ++p_;
        const char close = c == '{' ? '}' : ']';
        // An empty object or array is complete at once and is never pushed.
        if (take(close)) {
          if (!after_value(open)) return false;
        } else {
          open.push_back(close);
          // The first key is eaten here and later ones in after_value, so each round of the loop
          // starts at a value.
          if (close == '}' && !key()) return false;
          continue;
        }
      } else if (!scalar()) {
        return false;
      } else if (!after_value(open)) {
        return false;
      }
      if (open.empty()) return true;
    }
  }

 private:
  void spaces() {
    while (p_ != end_ && is_space(*p_)) ++p_;
  }

  bool key() {
    bool escaped = false;
    return string(escaped) && take(':');
  }

  // Past the value's end: closes the brackets it ends and stops before the next value.
  bool after_value(std::vector<char>& open) {
    while (!open.empty()) {
      spaces();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        // A trailing comma fails: in an object the next key is missing, and in an array value()
        // meets the ']' where a value should start.
        return open.back() == ']' || key();
      }
      if (*p_ != open.back()) return false;
      ++p_;
      open.pop_back();
    }
    return true;
  }

  bool scalar() {
    const char c = *p_;
    if (c == '"') {
      bool escaped = false;
      return string(escaped);
    }
    if (c == 't') return word("true");
    if (c == 'f') return word("false");
    if (c == 'n') return word("null");
    return integer();
  }

  bool word(std::string_view w) {
    // What follows the word is not looked at here; in "truex" the x is refused by the caller,
    // which expects a comma or a bracket.
    if (static_cast<size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) {
      return false;
    }
    p_ += w.size();
    return true;
  }

  // An integer the parser keeps as one: a fraction, an exponent or a value past 64 bits is
  // left to it (it reads them as floating point, and refuses what overflows).
  bool integer() {
    const char* start = p_;
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_ || !ascii_digit(*p_)) return false;
    // A leading zero stands alone: of "01" only the 0 is taken, and the 1 left over fails in the
    // caller.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && ascii_digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    if (*start == '-') {
      int64_t value;
      return std::from_chars(start, p_, value).ec == std::errc();
    }
    // Non-negative numbers get the full unsigned range: 18446744073709551615 passes, one more is
    // out of range and answers false.
    uint64_t value;
    return std::from_chars(start, p_, value).ec == std::errc();
  }

  bool hex4(unsigned& code) {
    if (end_ - p_ < 4) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = *p_++;
      code <<= 4;
      if (ascii_digit(h)) {
        code |= static_cast<unsigned>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        code |= static_cast<unsigned>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        code |= static_cast<unsigned>(h - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }

  // From the backslash; a \u escape of a high surrogate must be followed by its low half.
  bool escape() {
    ++p_;
    if (p_ == end_) return false;
    const char c = *p_++;
    if (c != 'u') {
      return c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' ||
             c == 't';
    }
    unsigned code = 0;
    if (!hex4(code)) return false;
    // A low surrogate may not come first. D83D followed by DE00 is accepted as a pair, while
    // either of them alone is refused.
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code < 0xD800 || code > 0xDBFF) return true;
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
    p_ += 2;
    unsigned low = 0;
    return hex4(low) && low >= 0xDC00 && low <= 0xDFFF;
  }

  // One well-formed UTF-8 sequence of two to four bytes.
  bool utf8() {
    const auto b = [&](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const unsigned char first = b(0);
    const ptrdiff_t left = end_ - p_;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (in(first, 0xC2, 0xDF)) {
      length = 2;
    } else if (in(first, 0xE0, 0xEF)) {
      length = 3;
      // The narrowed ranges keep out overlong forms (after E0 and F0), surrogates (after ED) and
      // code points above U+10FFFF (after F4). The lead bytes C0, C1 and F5 upwards match no
      // branch at all.
      if (first == 0xE0) low = 0xA0;
      if (first == 0xED) high = 0x9F;
    } else if (in(first, 0xF0, 0xF4)) {
      length = 4;
      if (first == 0xF0) low = 0x90;
      if (first == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length is compared first, so that the later bytes are read only when they are there.
    if (left < length || !in(b(1), low, high)) return false;
    for (int i = 2; i < length; ++i) {
      if (!in(b(i), 0x80, 0xBF)) return false;
    }
    p_ += length;
    return true;
  }

  const char* p_;
  const char* end_;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool scan_object_members(std::string_view text,
                         const std::function<void(std::string_view, std::string_view)>& member) {
  if (text.starts_with(kByteOrderMark)) return false;
  Walker w(text);
  if (!w.take('{')) return false;
  if (!w.take('}')) {
    do {
      bool escaped = false;
      if (!w.next_is('"')) return false;
      // next_is has skipped the spaces, so at() is the opening quote and the key starts one byte
      // later.
      const char* key_start = w.at() + 1;
      // The key is handed out as raw text, which equals the real key only when it holds no escape.
      if (!w.string(escaped) || escaped) return false;
      const std::string_view key(key_start, static_cast<size_t>(w.at() - 1 - key_start));
      if (!w.take(':')) return false;
      w.skip_spaces();  // the value's text starts at its first byte
      const char* value_start = w.at();
      if (!w.value()) return false;
      // value() stops right after the value's last byte, so the view has no trailing spaces: from
      // {"a" : [1, 2] } the callback gets a and [1, 2].
      member(key, std::string_view(value_start, static_cast<size_t>(w.at() - value_start)));
    } while (w.take(','));
    if (!w.take('}')) return false;
  }
  return w.at_end();
}

JsonValue member_value(std::string_view value) {
  // The first byte decides the type, so the text must not be empty or start with a space; the scan
  // guarantees both.
  switch (value.front()) {
    case 'n':
      return nullptr;
    case 't':
      return true;
    case 'f':
      return false;
    case '"':
      if (value.find('\\') == std::string_view::npos) {
        return std::string(value.substr(1, value.size() - 2));
      }
      break;
    case '-': {
      int64_t v = 0;
      // from_chars stops at the first non-digit without an error, so this relies on the scan
      // having refused fractions and exponents: "-1.5" would come out as -1.
      if (std::from_chars(value.data(), value.data() + value.size(), v).ec == std::errc()) {
        return v;
      }
      break;
    }
    default:
      if (ascii_digit(value.front())) {
        uint64_t v = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), v).ec == std::errc()) {
          return v;
        }
      }
      break;
  }
  return JsonValue::parse(value);
}

}  // namespace tindo
