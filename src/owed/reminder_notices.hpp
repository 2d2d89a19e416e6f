#pragma once

#include <string>

#include "base/clock.hpp"
#include "base/db.hpp"
#include "base/desktop.hpp"
#include "owed/upcoming_reminders.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// Shows the day's notices that are due at `now` (today's date and the local hour, read from one
// moment of the clock by the caller) and not yet produced (the today notice once the hour
// reaches the reminder hour, the end-of-day notice once it reaches the closing hour),
// marking each day in the settings first; answers how many were shown. Answers 0 while the
// books are locked, and shows nothing without a `desktop`. Takes the database mutex itself and
// releases it before showing anything.
// Throws SQLite's message, Error("That amount is too large") or the save-after-change texts.
int reminders_tick(VaultState& vault_state, Desktop* desktop, const LocalNow& now);

// The end-of-day notice for `date` ("YYYY-MM-DD"): the day's money in and out and who still
// owes. Throws Error("That amount is too large") or SQLite's message.
ReminderItem day_close_notice(Db& db, const std::string& date);

}  // namespace tindo
