/*
 * Holds the program's one set of search patterns, built on first request, and a helper that passes
 * RE2's matched pieces on as standard string views.
 */
#include "momo/message/patterns.hpp"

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
#include "momo/message/read_message.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

Patterns::Patterns() = default;

// Compiled once for the process, on first use; shared read-only afterwards.
const Patterns& patterns() {
  // The language makes concurrent first callers wait until one has finished the construction, so
  // no lock is needed.
  static const Patterns kPatterns;
  return kPatterns;
}

// Copies no characters: the view is valid only while the text behind the piece lives.
std::string_view view(const re2::StringPiece& piece) { return {piece.data(), piece.size()}; }

}  // namespace tindo::message
