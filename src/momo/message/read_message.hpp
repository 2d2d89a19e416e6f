#pragma once

// Reading one message, stage by stage.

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
#include "momo/white_space.hpp"

namespace tindo::message {

std::string without_charges(std::string_view text, const Amounts& amounts);

}  // namespace tindo::message
