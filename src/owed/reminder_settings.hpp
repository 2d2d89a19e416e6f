#pragma once

#include <cstdint>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"

namespace tindo {

// Whether and from which local hour the two daily notices may be shown.
struct ReminderSettings {
  bool enabled = true;
  uint32_t hour = 8;  // 6 to 21
  bool close_enabled = true;
  uint32_t close_hour = 20;  // 17 to 22
};

// Reads the page's `settings` record: `enabled` and `hour` are required; a missing
// `close_enabled` is true and a missing `close_hour` is 20. Throws JsonMismatch.
ReminderSettings read_reminder_settings(const JsonValue& value);

// The stored settings; missing, unreadable or out-of-range values read as the defaults.
// Throws SQLite's message.
ReminderSettings load_reminder_settings(Db& db);

// Stores the four values, the hours brought into their ranges, one statement each.
// Throws SQLite's message (the values written before the failure stay).
void store_reminder_settings(Db& db, const ReminderSettings& settings);

Json reminder_settings_json(const ReminderSettings& settings);

}  // namespace tindo
