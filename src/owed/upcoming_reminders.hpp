#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// One reminder, as the reminders card lists it and a notice shows it.
struct ReminderItem {
  int32_t id = 0;
  std::string date;  // "YYYY-MM-DD"
  std::string title;
  std::string body;
};

// The stable id of a key text: the low 30 bits of its FNV-1a hash, plus 1000.
int32_t reminder_id(std::string_view key);

// Bills to pay and money owed that fall due from `today` ("YYYY-MM-DD") to 30 days ahead,
// with the eve of each large bill, by date. Throws SQLite's message.
std::vector<ReminderItem> upcoming_reminder_items(Db& db, const std::string& today);

Json reminder_item_json(const ReminderItem& item);

}  // namespace tindo
