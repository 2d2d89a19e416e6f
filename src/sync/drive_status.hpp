#pragma once

#include <string>

#include "base/db.hpp"
#include "base/env.hpp"
#include "base/json.hpp"

namespace tindo {

// The Drive card's state, built from the five drive_* settings.
struct DriveStatus {
  bool available = true;
  bool connected = false;     // drive_refresh_token is not empty
  bool has_password = false;  // drive_backup_password is not empty (blanks count)
  bool auto_backup = true;    // off only when drive_auto is exactly "0"
  std::string last_backup;
  std::string last_error;
};

// Drive is available when `env` gives a desktop client. Throws SQLite::Exception.
DriveStatus read_drive_status(Db& db, const Env& env);

// Checks and stores the Drive backup password; answers the new status.
// Throws Error("Use a password of at least 6 letters or numbers") (nothing stored) or SQLite's.
DriveStatus set_backup_password(Db& db, const Env& env, const std::string& password);

// drive_refresh_token := token, then drive_last_error := "". Throws SQLite::Exception.
void store_refresh_token(Db& db, const std::string& token);

// {available, connected, has_password, auto, last_backup, last_error}.
Json drive_status_json(const DriveStatus& status);

}  // namespace tindo
