#include "sync/drive_restore.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "books/settings.hpp"
#include "sync/google_http.hpp"
#include "vault/backup.hpp"
#include "vault/lock.hpp"
#include "vault/restore.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

constexpr char kNotFoundText[] = "That backup was not found";
constexpr char kHalfWayText[] = "The backup stopped half way. Try again.";
constexpr size_t kMaxBackupDownload = 419430400;  // 400 MiB

bool is_drive_id(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string download(const GoogleEndpoints& endpoints, const std::string& access_token,
                     const std::string& id) {
  HttpRequest request;
  request.url = endpoints.api + "/files/" + id + "?alt=media";
  request.headers = {{"Authorization", "Bearer " + access_token}};
  HttpResponse response = google_send(google_agent(kMaxBackupDownload), request, kHalfWayText);
  if (response.status != 200) throw Error(google_error_message(response.status, response.body));
  return std::move(response.body);
}

// The downloaded backup opened by the one path of copies from outside. The download is held
// once and decrypted once, straight into the buffer the books then live in; it is gone before
// the books are checked.
std::unique_ptr<Db> open_downloaded_backup(std::string file, const std::string& password) {
  SqliteImage image = read_locked_backup(password, as_bytes(file));
  std::string().swap(file);
  // A backup that opened under its password was sealed by this program.
  return open_outside_copy(std::move(image), ImageOrigin::OutsideSealed);
}

void keep_drive_keys(VaultState& vault_state, const std::string& refresh_token,
                     const std::string& password) {
  with_books(vault_state, [&](Db& db) {
    store_refresh_token(db, refresh_token);
    (void)set_backup_password(db, vault_state.env, password);
    return Json();
  });
}

}  // namespace

std::string read_refresh_token(VaultState& vault_state) {
  ensure_unlocked(vault_state);
  std::string token;
  with_books(vault_state, [&](Db& db) {
    token = get_meta(db, meta::kDriveRefreshToken).value_or("");
    return Json();
  });
  if (token.empty()) throw Error("Connect Google Drive first");
  return token;
}

std::vector<DriveBackup> drive_list(VaultState& vault_state) {
  const std::string refresh_token = read_refresh_token(vault_state);
  const GoogleEndpoints endpoints = google_endpoints(vault_state.env);
  const std::string access_token =
      google_access_token(vault_state.env, endpoints.token, refresh_token);
  const std::string folder_id = ensure_backup_folder(endpoints, access_token);
  return list_drive_backups(endpoints, access_token, folder_id);
}

Json drive_backups_json(const std::vector<DriveBackup>& backups) {
  Json out = Json::array();
  for (const DriveBackup& b : backups) {
    Json item = Json::object();
    item["id"] = b.id;
    item["name"] = b.name;
    item["made"] = b.made;
    item["bytes"] = b.bytes;
    out.push_back(std::move(item));
  }
  return out;
}

void restore_from_drive(VaultState& vault_state, SyncState& sync, const std::string& id,
                        const std::string& password) {
  const std::string refresh_token = read_refresh_token(vault_state);
  const GoogleEndpoints endpoints = google_endpoints(vault_state.env);
  if (!is_drive_id(id)) throw Error(kNotFoundText);
  std::lock_guard one_at_a_time(sync.drive_restore_mutex);
  const std::string access_token =
      google_access_token(vault_state.env, endpoints.token, refresh_token);
  // Opened in memory and swapped in from there: the decrypted books are never written
  // anywhere but into the books themselves.
  replace_books_with_copy(vault_state,
                          open_downloaded_backup(download(endpoints, access_token, id), password));
  std::exception_ptr failure;
  try {
    keep_drive_keys(vault_state, refresh_token, password);
  } catch (...) {
    failure = std::current_exception();
  }
  // Restored books that carry a PIN come back locked, whatever happened to the keys.
  relock_after_replace(vault_state);
  if (failure) std::rethrow_exception(failure);
}

DriveStatus drive_disconnect(VaultState& vault_state) {
  std::string token;
  try {
    token = read_refresh_token(vault_state);
  } catch (const std::exception&) {
    token.clear();
  }
  if (!token.empty()) {
    if (token.size() >= 8 && token.starts_with("android:")) token.erase(0, 8);
    HttpRequest request;
    request.method = "POST";
    request.url = google_revoke_url(google_endpoints(vault_state.env));
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = form_body({{"token", token}});
    try {
      (void)google_agent().send(request);
    } catch (const std::exception&) {
      // A grant Google could not be told about lapses on its own; the keys go anyway.
    }
  }
  ensure_unlocked(vault_state);
  DriveStatus status;
  with_books(vault_state, [&](Db& db) {
    for (const MetaKey key : {meta::kDriveRefreshToken, meta::kDriveBackupPassword,
                              meta::kDriveLastBackup, meta::kDriveLastError}) {
      set_meta(db, key, "");
    }
    status = read_drive_status(db, vault_state.env);
    return Json();
  });
  return status;
}

}  // namespace tindo
