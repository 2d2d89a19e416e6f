#pragma once

// What surrounds a message as it is pasted: quote marks, stamps, sender tags, forward marks,
// appended adverts and dial lines.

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
#include "momo/white_space.hpp"

namespace tindo::message {

std::string_view without_quote_marks(std::string_view text);
// What a word of a date and time stamp may be: no part of one, a part that names no day by
// itself (a weekday, a bare number, "at", "PM"), or a part that does (a date or a time in
// figures, a month's name, "today", "yesterday").
enum class StampWord { kNone, kPart, kDay };

StampWord stamp_word(std::string_view word);
bool is_clock_word(std::string_view word);
std::optional<std::string> stamp_day_words(std::string_view line);
std::optional<Date> stamp_date(std::string_view line, const Date& today);
std::string_view without_forward_mark(std::string_view text);
// A message with a phone's or an export's date and time stamp set aside from its first or last
// line ("12/11/2026 10:45", "Yesterday 14:02", "Dec 12, 2026, 3:45 PM").
struct Stamped {
  std::string_view message;
  std::string_view stamp;
};

Stamped without_stamp(std::string_view text);
std::optional<std::string> with_glued_currencies_apart(std::string_view text);
std::optional<std::string> with_airtime_called_salio(std::string_view text);
std::string with_blanks_after_glued_stops(std::string text);
std::string with_stops_before_adverts(std::string text);
std::string_view without_phone_link(std::string_view text);
std::string_view up_to_closing_mark(std::string_view text);
// A message copied with the name it was sent under before it, on its own line or before a colon
// ("MPESA\n…", "M-PESA: BH4M20D75X Imethibitishwa…", "From: Airtel Money\n…", "[MTN MoMo] …"):
// the message after it, and the service the name is, when the books know it.
struct SenderTagged {
  std::string_view message;
  std::optional<std::string_view> provider;  // none when no sender's name stood there
  // A stamp on the sender's line after its name ("M-PESA, 24/7/23 10:37").
  std::string_view stamp;
};

SenderTagged without_sender_tag(std::string_view text);

}  // namespace tindo::message
