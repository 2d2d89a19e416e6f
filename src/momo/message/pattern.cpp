#include "momo/message/pattern.hpp"

#include <re2/re2.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/keywords.hpp"
#include "momo/message/hand_reader.hpp"
#include "momo/message/read_message.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// Appends a pattern text with \d given its Unicode meaning, which RE2 gives only to \p
// classes. Every text the patterns read has had its Unicode white space made single blanks
// (normalise), so \s needs only the ASCII white space, which keeps the automata small.
void append_unicode_pattern(std::string& out, std::string_view perl) {
  constexpr std::string_view kSpaceItems = R"(\t-\r )";
  bool in_class = false;
  for (size_t i = 0; i < perl.size(); ++i) {
    const char c = perl[i];
    if (c == '\\' && i + 1 < perl.size()) {
      const char e = perl[++i];
      if (e == 'd') {
        out += R"(\p{Nd})";
      } else if (e == 's') {
        if (!in_class) out += '[';
        out += kSpaceItems;
        if (!in_class) out += ']';
      } else {
        out += c;
        out += e;
      }
      continue;
    }
    if (c == '[') in_class = true;
    if (c == ']') in_class = false;
    out += c;
  }
}

// A pattern written as a fixed prefix directly in front of a shared piece, or alone.
std::string unicode_pattern(std::string_view prefix, std::string_view piece) {
  std::string out;
  append_unicode_pattern(out, prefix);
  append_unicode_pattern(out, piece);
  return out;
}

PartReader part_reader(std::string_view text) {
  for (const HandPart& part : kHandParts) {
    if (part.text == text) return part.reader;
  }
  return nullptr;
}

}  // namespace tindo::message
