#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/dates.hpp"

namespace tindo {

// The amount of a statement or receipt cell in whole units, rounded half away from zero:
// "UGX 1,500.50" is 1501, "(2,000)", "5,000 DR" and "5,000-" are negative. Every digit and full
// stop of the text joins one number; nothing when there is no digit or more than one full stop. A
// value beyond 64 bits gives the largest one. Reads no locale.
std::optional<int64_t> parse_amount_text(std::string_view text);

// The date of a statement or receipt cell in one of the day-first or year-first forms
// statements use ("2024-03-05", "05/03/2024", "5 Mar 2024", "Mar 5, 2024", "05-03-24", …),
// a time after it allowed; nothing when no form gives a real date. Reads no locale.
std::optional<Date> parse_date_text(std::string_view text);

// The same, where the statement writes its dates month first ("12/31/2025", as one Kenyan bank
// does): a date of digits alone reads month first, a date that names its month as it says.
std::optional<Date> parse_date_text(std::string_view text, bool month_first);

}  // namespace tindo
