#pragma once

#include <string>
#include <string_view>

#include "base/dates.hpp"

namespace tindo {

// Date texts for sentences and documents, always with the English month names, whatever the
// process locale says.

// "5 Mar": the day without a leading zero and the three-letter month.
std::string short_date_label(const Date& date);
// short_date_label of a "YYYY-MM-DD" text; any other text comes back unchanged.
std::string short_date_label_from_text(std::string_view text);

// "Jun 2026" for "2026-06"; any text that is no month comes back unchanged.
std::string month_label(std::string_view month);

// "31 December 2026" for "2026-12-31"; any text that is no date comes back unchanged.
std::string long_date_label(std::string_view text);

}  // namespace tindo
