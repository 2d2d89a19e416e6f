/*
 * Declares helpers that take a message's text, or a name, and hand back strings of their own, so a
 * result stays valid after the text it was read from is gone.
 */
#pragma once

// The other side of a movement: the payer or payee, agent or merchant.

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
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

std::string payee_of_text(const SearchText& norm, const KeywordText& lower, bool mpesa);
// The optional lets a caller tell a message with no narration from one whose narration is empty.
std::optional<std::string> narration_after_balance(std::string_view norm, std::string_view lower);
std::string clean_ascii_name(std::string_view name);
size_t closing_lines_at(const KeywordText& lower, size_t from);

}  // namespace tindo::message
