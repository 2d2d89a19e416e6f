/*
 * Turns the Drive settings kept in the database into one status value and writes some of them
 * back. Storing a password ends with a fresh read, so the caller gets the state as the database
 * now holds it. The status says whether a token and a password exist but never carries their text,
 * so the JSON built from it holds neither.
 */
#include "sync/drive_status.hpp"

#include <nlohmann/json.hpp>

#include "books/settings.hpp"
#include "sync/google_http.hpp"
#include "vault/backup.hpp"

namespace tindo {

DriveStatus read_drive_status(Db& db, const Env& env) {
  const auto token = get_meta(db, meta::kDriveRefreshToken);
  const auto password = get_meta(db, meta::kDriveBackupPassword);
  const auto last_backup = get_meta(db, meta::kDriveLastBackup);
  const auto last_error = get_meta(db, meta::kDriveLastError);
  DriveStatus status;
  // A build without Google's client id cannot sign in.
  status.available = !google_client_id(env).empty();
  // Disconnecting blanks the key, so an empty token must count the same as a missing one.
  status.connected = token && !token->empty();
  status.has_password = password && !password->empty();
  status.auto_backup = get_meta_flag(db, meta::kDriveAuto, true);
  status.last_backup = last_backup.value_or("");
  status.last_error = last_error.value_or("");
  return status;
}

DriveStatus set_backup_password(Db& db, const Env& env, const std::string& password) {
  // Throws before the write, so a refused password leaves the earlier one in place.
  check_backup_password(password);
  set_meta(db, meta::kDriveBackupPassword, password);
  return read_drive_status(db, env);
}

void store_refresh_token(Db& db, const std::string& token) {
  set_meta(db, meta::kDriveRefreshToken, token);
  // An error from before this sign-in no longer applies.
  set_meta(db, meta::kDriveLastError, "");
}

Json drive_status_json(const DriveStatus& status) {
  Json out = Json::object();
  out["available"] = status.available;
  out["connected"] = status.connected;
  out["has_password"] = status.has_password;
  out["auto"] = status.auto_backup;
  out["last_backup"] = status.last_backup;
  out["last_error"] = status.last_error;
  return out;
}

}  // namespace tindo
