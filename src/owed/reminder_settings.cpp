/*
 * Moves the settings of the two daily notices between the page's JSON record, the ReminderSettings
 * struct and the meta keys of the database. Reading the record checks only the type of an hour.
 * The allowed ranges are applied when storing, by clamping, and again when loading, by falling
 * back to the default.
 */
#include "owed/reminder_settings.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "books/settings.hpp"

namespace tindo {
namespace {

constexpr uint32_t kFirstHour = 6;
constexpr uint32_t kLastHour = 21;
constexpr uint32_t kFirstCloseHour = 17;
constexpr uint32_t kLastCloseHour = 22;
constexpr uint32_t kDefaultHour = 8;
constexpr uint32_t kDefaultCloseHour = 20;

// Accepts any whole number that fits in 32 unsigned bits: 8 passes, while 8.5, "8" and -1 throw.
// 30 passes too, since the range is left to store_reminder_settings.
uint32_t read_hour(const JsonValue& value) {
  const bool whole = value.is_number_integer() || value.is_number_unsigned();
  if (!whole) throw JsonMismatch("invalid type: " + describe_json(value) + ", expected u32");
  // The JSON value may hold its integer as signed or unsigned, so each case is compared in its own
  // type; the final cast then loses nothing.
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= std::numeric_limits<uint32_t>::max()
                        : value.get<int64_t>() >= 0 &&
                              value.get<int64_t>() <= std::numeric_limits<uint32_t>::max();
  if (!fits) throw JsonMismatch("invalid value: integer `" + value.dump() + "`, expected u32");
  return static_cast<uint32_t>(value.get<uint64_t>());
}

// A stored hour outside [first, last], or not a whole number, reads as `fallback`.
uint32_t stored_hour(Db& db, IntegerKey key, uint32_t first, uint32_t last, uint32_t fallback) {
  const auto hour = get_meta_integer(db, key);
  // Absence must be ruled out first, because hour is dereferenced right after.
  return hour && *hour >= first && *hour <= last ? static_cast<uint32_t>(*hour) : fallback;
}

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
  ReminderSettings settings;
  settings.enabled = get_meta_flag(db, meta::kRemindersOn, true);
  settings.hour = stored_hour(db, meta::kRemindersHour, kFirstHour, kLastHour, kDefaultHour);
  settings.close_enabled = get_meta_flag(db, meta::kDayCloseOn, true);
  settings.close_hour =
      stored_hour(db, meta::kDayCloseHour, kFirstCloseHour, kLastCloseHour, kDefaultCloseHour);
  return settings;
}

void store_reminder_settings(Db& db, const ReminderSettings& settings) {
  set_meta_flag(db, meta::kRemindersOn, settings.enabled);
  // An hour of 3 is stored as 6, the nearest allowed one, whereas a 3 already in the database
  // loads as the default 8.
  set_meta_integer(db, meta::kRemindersHour, std::clamp(settings.hour, kFirstHour, kLastHour));
  set_meta_flag(db, meta::kDayCloseOn, settings.close_enabled);
  set_meta_integer(db, meta::kDayCloseHour,
                   std::clamp(settings.close_hour, kFirstCloseHour, kLastCloseHour));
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
