#pragma once

// The patterns of a message's date, for text that is not ASCII (dates.cpp reads ASCII by hand).

#include <string_view>

#include "momo/message/pattern.hpp"

namespace tindo::message {

struct DatePatterns {
  // A date and time may be joined by "T" ("2026-09-04T08:45:12"), "t" in a retyped text.
  Pattern date_iso{R"(\b(20\d{2})[-/](\d{1,2})[-/](\d{1,2})(?:\b|[Tt]\d))"};
  Pattern date_day_month_name{
      R"((?i)\b(\d{1,2})(?:st|nd|rd|th)?[\s\-]([A-Za-z]{3})[A-Za-z]*[\s\-,]+(20\d{2}|\d{2})\b)"};
  // A letter or two may be typed onto the year ("on 23/7/23A at 8:52 PM").
  Pattern date_dmy{R"(\b(\d{1,2})[/.\-](\d{1,2})[/.\-](20\d{2}|\d{2})(?:[A-Za-z]{1,2})?\b)"};
};

}  // namespace tindo::message
