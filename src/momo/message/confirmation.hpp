#pragma once

// The confirmation inside a message: after any greeting, up to the sentences appended after
// it.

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
#include "momo/message/amounts.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/sentences.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

bool sentence_reports_movement(std::string_view norm, std::string_view lower, const Span& s);
size_t greeting_end(std::string_view norm);
// The confirmation within a message: its own sentence, the first that names the money moved,
// and where it ends.
struct Confirmation {
  size_t own = 0;
  size_t end = 0;
};

Confirmation find_confirmation(std::string_view norm, std::string_view lower,
                               const Sentences& sentences, const Amounts& amounts, size_t own,
                               size_t reference_at);
KindGuess confirmation_kind(std::string_view norm, const KeywordText& lower, bool mpesa,
                            const Sentences& sentences, size_t own);

}  // namespace tindo::message
