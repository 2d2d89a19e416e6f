#pragma once

// The patterns every stage searches with, compiled once for the whole program.

#include <re2/re2.h>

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

#include "base/dates.hpp"
#include "base/text.hpp"
#include "momo/import_records.hpp"
#include "momo/keywords.hpp"
#include "momo/message/hand_reader.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/patterns_amounts.hpp"
#include "momo/message/patterns_codes.hpp"
#include "momo/message/patterns_dates.hpp"
#include "momo/message/patterns_payee.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

// Every pattern of the stages, each stage's named in its own part.
struct Patterns : AmountPatterns, PayeePatterns, CodePatterns, DatePatterns {
  // Out of line: made once, it stays out of patterns(), whose every other call only finds it
  // made and so needs no registers saved.
  [[gnu::noinline]] Patterns();
};

const Patterns& patterns();
std::string_view view(const re2::StringPiece& piece);

}  // namespace tindo::message
