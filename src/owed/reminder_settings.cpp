#include "owed/reminder_settings.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings.hpp"

namespace tindo {
namespace {

constexpr char kRemindersOn[] = "reminders_on";
constexpr char kRemindersHour[] = "reminders_hour";
constexpr char kDayCloseOn[] = "day_close_on";
constexpr char kDayCloseHour[] = "day_close_hour";

constexpr uint32_t kFirstHour = 6;
constexpr uint32_t kLastHour = 21;
constexpr uint32_t kFirstCloseHour = 17;
constexpr uint32_t kLastCloseHour = 22;
constexpr uint32_t kDefaultHour = 8;
constexpr uint32_t kDefaultCloseHour = 20;

uint32_t read_hour(const JsonValue& value) {
  const bool whole = value.is_number_integer() || value.is_number_unsigned();
  if (!whole) throw JsonMismatch("invalid type: " + describe_json(value) + ", expected u32");
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= std::numeric_limits<uint32_t>::max()
                        : value.get<int64_t>() >= 0 &&
                              value.get<int64_t>() <= std::numeric_limits<uint32_t>::max();
  if (!fits) throw JsonMismatch("invalid value: integer `" + value.dump() + "`, expected u32");
  return static_cast<uint32_t>(value.get<uint64_t>());
}

// "+9" and "021" read; blanks, signs alone, "-" and fractions do not.
std::optional<uint32_t> parse_hour(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

uint32_t stored_hour(const std::optional<std::string>& text, uint32_t first, uint32_t last,
                     uint32_t fallback) {
  const auto hour = text ? parse_hour(*text) : std::nullopt;
  return hour && *hour >= first && *hour <= last ? *hour : fallback;
}

bool stored_switch(const std::optional<std::string>& text) { return !text || *text != "0"; }

}  // namespace

ReminderSettings read_reminder_settings(const JsonValue& value) {
  FieldReader r(value, "ReminderSettings");
  ReminderSettings settings;
  settings.enabled = r.boolean("enabled");
  settings.hour = read_hour(r.required("hour"));
  settings.close_enabled = r.boolean_or("close_enabled", true);
  const JsonValue* close_hour = r.member("close_hour");
  settings.close_hour = close_hour ? read_hour(*close_hour) : kDefaultCloseHour;
  return settings;
}

ReminderSettings load_reminder_settings(Db& db) {
  const auto on = get_meta(db, kRemindersOn);
  const auto hour = get_meta(db, kRemindersHour);
  const auto close_on = get_meta(db, kDayCloseOn);
  const auto close_hour = get_meta(db, kDayCloseHour);
  ReminderSettings settings;
  settings.enabled = stored_switch(on);
  settings.hour = stored_hour(hour, kFirstHour, kLastHour, kDefaultHour);
  settings.close_enabled = stored_switch(close_on);
  settings.close_hour = stored_hour(close_hour, kFirstCloseHour, kLastCloseHour, kDefaultCloseHour);
  return settings;
}

void store_reminder_settings(Db& db, const ReminderSettings& settings) {
  set_meta(db, kRemindersOn, settings.enabled ? "1" : "0");
  set_meta(db, kRemindersHour, std::to_string(std::clamp(settings.hour, kFirstHour, kLastHour)));
  set_meta(db, kDayCloseOn, settings.close_enabled ? "1" : "0");
  set_meta(db, kDayCloseHour,
           std::to_string(std::clamp(settings.close_hour, kFirstCloseHour, kLastCloseHour)));
}

Json reminder_settings_json(const ReminderSettings& settings) {
  Json out = Json::object();
  out["enabled"] = settings.enabled;
  out["hour"] = settings.hour;
  out["close_enabled"] = settings.close_enabled;
  out["close_hour"] = settings.close_hour;
  return out;
}

}  // namespace tindo
