#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "base/json_read.hpp"
#include "sync/google_http.hpp"
#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// One backup file in the Drive folder.
struct DriveBackup {
  std::string id;
  std::string name;
  std::string made;  // createdTime as Google writes it
  int64_t bytes = 0;
};

constexpr char kBackupBoundary[] = "tindo-backup-part";
constexpr size_t kBackupsKept = 10;

// The multipart upload body: the metadata {"name","parents":[folder]} and the locked file.
// Filled in one buffer by `fill_file`, which appends the file's bytes to the string.
std::string multipart_upload_body(const std::string& file_name, const std::string& folder_id,
                                  size_t file_size,
                                  const std::function<void(std::string&)>& fill_file);

// The multipart body of a Drive upload: a locked backup of the books under `password`. The
// key is stretched first, and an image of the books in memory is sealed straight into the
// body while the database mutex is held, so no plain copy of them is ever written.
// Throws the password rule's text, the random source's, SQLite's or "Could not lock the backup".
std::string drive_upload_body(VaultState& vault_state, const std::string& password,
                              const std::string& file_name, const std::string& folder_id);

// The uploaded file's name. Runs one at a time. Throws the locked text, "Connect Google Drive
// first", "Choose a backup password first", SQLite's, Google's or the backup's texts; a
// failure after the books were read is also kept in drive_last_error.
std::string run_drive_backup(VaultState& vault_state, SyncState& sync);

// Whether a backup is due at `now` (local "%Y-%m-%d %H:%M:%S") after `last_backup`
// ("%Y-%m-%d %H:%M"): 72000 s or more since then, or `last_backup` unreadable.
bool backup_due(const std::string& last_backup, const std::string& now);

// The body of `drive_auto_backup`: true when a backup was sent. Never throws.
bool drive_auto_backup(VaultState& vault_state, SyncState& sync);

// A fresh access token for the refresh token. Throws post_form's texts or
// kGoogleUnreadableText.
std::string google_access_token(const Env& env, const std::string& token_url,
                                const std::string& refresh_token);

// GET with the access token; the JSON of a 200 reply. Throws Google's texts, and
// `too_long_text` for a reply over the body limit.
Json google_get(const std::string& url, const std::string& access_token,
                const char* too_long_text = kGoogleUnreadableText);

// The id of the "Tindo backups" folder, made when there is none. Throws Google's texts.
std::string ensure_backup_folder(const GoogleEndpoints& endpoints, const std::string& access_token);

// The ".tindo" files of the folder, newest first (the first page of 100).
std::vector<DriveBackup> list_drive_backups(const GoogleEndpoints& endpoints,
                                            const std::string& access_token,
                                            const std::string& folder_id);

// The backups among a listing's `files`, in their order.
std::vector<DriveBackup> read_backup_entries(const JsonValue& files);

}  // namespace tindo
