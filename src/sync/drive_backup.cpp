#include "sync/drive_backup.hpp"

#include <charconv>
#include <cstring>

#include <nlohmann/json.hpp>

#include "base/clock.hpp"
#include "base/dates.hpp"
#include "base/destination.hpp"
#include "base/error.hpp"
#include "base/json_read.hpp"
#include "base/text.hpp"
#include "books/settings.hpp"
#include "sync/books_image.hpp"
#include "sync/drive_status.hpp"
#include "vault/backup.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

constexpr char kFolderName[] = "Tindo backups";
constexpr char kListTooLongText[] =
    "Google sent a longer list of backups than Tindo can take. Remove files you do not need "
    "from the \"Tindo backups\" folder in your Google Drive, then try again.";
constexpr char kFolderMime[] = "application/vnd.google-apps.folder";
constexpr char kConnectFirstText[] = "Connect Google Drive first";
constexpr char kChoosePasswordText[] = "Choose a backup password first";
constexpr char kCouldNotLockBackupText[] = "Could not lock the backup";
constexpr int64_t kAutoBackupSeconds = 72000;

std::string bearer(const std::string& access_token) { return "Bearer " + access_token; }

// What the first database step of a backup reads.
struct BackupKeys {
  std::string refresh_token;
  std::string password;
};

BackupKeys read_backup_keys(VaultState& vault_state) {
  ensure_unlocked(vault_state);
  BackupKeys keys;
  with_books(vault_state, [&](Db& db) {
    keys.refresh_token = get_meta(db, meta::kDriveRefreshToken).value_or("");
    if (keys.refresh_token.empty()) throw Error(kConnectFirstText);
    keys.password = get_meta(db, meta::kDriveBackupPassword).value_or("");
    if (keys.password.empty()) throw Error(kChoosePasswordText);
    return Json();
  });
  return keys;
}

void record_failure(VaultState& vault_state, const std::string& text) {
  try {
    ensure_unlocked(vault_state);
    with_books(vault_state, [&](Db& db) {
      set_meta(db, meta::kDriveLastError, text);
      return Json();
    });
  } catch (const std::exception&) {
    // The run's own failure is what the owner hears about.
  }
}

std::string upload(const GoogleEndpoints& endpoints, const std::string& access_token,
                   std::string body) {
  HttpRequest request;
  request.method = "POST";
  request.url = endpoints.upload + "/files?uploadType=multipart&fields=id";
  request.headers = {
      {"Authorization", bearer(access_token)},
      {"Content-Type", std::string("multipart/related; boundary=") + kBackupBoundary}};
  request.body = std::move(body);
  const Json reply = google_json_reply(google_send(google_agent(), request));
  if (!reply.is_object() || !reply.contains("id") || !reply["id"].is_string()) {
    throw Error(kGoogleUnreadableText);
  }
  return reply["id"].get<std::string>();
}

void keep_newest(const GoogleEndpoints& endpoints, const std::string& access_token,
                 const std::string& folder_id) {
  std::vector<DriveBackup> backups;
  try {
    backups = list_drive_backups(endpoints, access_token, folder_id);
  } catch (const std::exception&) {
    return;
  }
  for (size_t i = kBackupsKept; i < backups.size(); ++i) {
    HttpRequest request;
    request.method = "DELETE";
    request.url = endpoints.api + "/files/" + backups[i].id;
    request.headers = {{"Authorization", bearer(access_token)}};
    try {
      (void)google_send(google_agent(), request);
    } catch (const std::exception&) {
      // An old backup left over is tried again after the next backup.
    }
  }
}

void record_success(VaultState& vault_state) {
  ensure_unlocked(vault_state);
  with_books(vault_state, [&](Db& db) {
    set_meta(db, meta::kDriveLastBackup, local_time_text("%Y-%m-%d %H:%M"));
    set_meta(db, meta::kDriveLastError, "");
    return Json();
  });
}

std::optional<int64_t> wall_seconds(std::string_view text, bool with_seconds) {
  // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS", read as a wall-clock time.
  const size_t size = with_seconds ? 19 : 16;
  if (text.size() != size || text[10] != ' ' || text[13] != ':') return std::nullopt;
  if (with_seconds && text[16] != ':') return std::nullopt;
  const auto date = parse_date(text.substr(0, 10));
  if (!date || text.substr(0, 10) != date_text(*date)) return std::nullopt;
  auto number = [&](size_t at, int max) -> std::optional<int> {
    int value = 0;
    const char* begin = text.data() + at;
    const auto [end, ec] = std::from_chars(begin, begin + 2, value);
    if (ec != std::errc() || end != begin + 2 || value > max) return std::nullopt;
    return value;
  };
  const auto hour = number(11, 23);
  const auto minute = number(14, 59);
  const auto second = with_seconds ? number(17, 59) : std::optional<int>(0);
  if (!hour || !minute || !second) return std::nullopt;
  return day_number(*date) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

std::optional<int64_t> size_of(const JsonValue& size) {
  if (size.is_string()) {
    std::string_view text = size.get_ref<const std::string&>();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
  if (size.is_number_integer()) {
    if (size.is_number_unsigned() && size.get<uint64_t>() > uint64_t{INT64_MAX}) {
      return std::nullopt;
    }
    return size.get<int64_t>();
  }
  return std::nullopt;
}

std::string text_member(const JsonValue& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

std::string multipart_upload_body(const std::string& file_name, const std::string& folder_id,
                                  size_t file_size,
                                  const std::function<void(std::string&)>& fill_file) {
  const JsonValue metadata = {{"name", file_name}, {"parents", JsonValue::array({folder_id})}};
  std::string body;
  body.reserve(file_size + 400);
  body += std::string("--") + kBackupBoundary +
          "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n";
  body += metadata.dump();
  body += std::string("\r\n--") + kBackupBoundary +
          "\r\nContent-Type: application/octet-stream\r\n\r\n";
  fill_file(body);
  body += std::string("\r\n--") + kBackupBoundary + "--\r\n";
  return body;
}

std::string drive_upload_body(VaultState& vault_state, const std::string& password,
                              const std::string& file_name, const std::string& folder_id) {
  const LockedBackupKey key = new_locked_backup_key(password);
  const auto header = locked_backup_header(key);
  std::string body;
  with_books_image(vault_state, [&](std::span<const uint8_t> image) {
    const size_t size = header.size() + image.size() + kAeadTagSize;
    body = multipart_upload_body(file_name, folder_id, size, [&](std::string& out) {
      out.append(reinterpret_cast<const char*>(header.data()), header.size());
      const size_t at = out.size();
      out.resize(at + image.size() + kAeadTagSize);
      if (!aead_seal(key.key, key.nonce, {}, image, reinterpret_cast<uint8_t*>(out.data() + at))) {
        throw Error(kCouldNotLockBackupText);
      }
    });
  });
  return body;
}

std::string google_access_token(const Env& env, const std::string& token_url,
                                const std::string& refresh_token) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (refresh_token.size() > 7 && refresh_token.starts_with("android:")) {
    pairs = {{"client_id", kGoogleAppClientId},
             {"refresh_token", refresh_token.substr(8)},
             {"grant_type", "refresh_token"}};
  } else {
    pairs = {{"client_id", google_client_id(env)},
             {"client_secret", google_client_secret(env)},
             {"refresh_token", refresh_token},
             {"grant_type", "refresh_token"}};
  }
  const Json reply = post_form(token_url, form_body(pairs));
  if (!reply.is_object() || !reply.contains("access_token") || !reply["access_token"].is_string()) {
    throw Error(kGoogleUnreadableText);
  }
  return reply["access_token"].get<std::string>();
}

Json google_get(const std::string& url, const std::string& access_token,
                const char* too_long_text) {
  HttpRequest request;
  request.url = url;
  request.headers = {{"Authorization", bearer(access_token)}};
  return google_json_reply(google_send(google_agent(), request, too_long_text));
}

std::string ensure_backup_folder(const GoogleEndpoints& endpoints,
                                 const std::string& access_token) {
  const std::string query = std::string("name = '") + kFolderName + "' and mimeType = '" +
                            kFolderMime + "' and trashed = false";
  const Json found = google_get(endpoints.api + "/files?q=" + percent_encode(query) +
                                    "&fields=" + percent_encode("files(id)"),
                                access_token);
  if (found.is_object() && found.contains("files") && found["files"].is_array() &&
      !found["files"].empty() && found["files"][0].is_object() &&
      found["files"][0].contains("id") && found["files"][0]["id"].is_string()) {
    return found["files"][0]["id"].get<std::string>();
  }
  HttpRequest request;
  request.method = "POST";
  request.url = endpoints.api + "/files?fields=id";
  request.headers = {{"Authorization", bearer(access_token)}, {"Content-Type", "application/json"}};
  request.body = JsonValue{{"mimeType", kFolderMime}, {"name", kFolderName}}.dump();
  const Json made = google_json_reply(google_send(google_agent(), request));
  if (!made.is_object() || !made.contains("id") || !made["id"].is_string()) {
    throw Error(kGoogleUnreadableText);
  }
  return made["id"].get<std::string>();
}

std::vector<DriveBackup> read_backup_entries(const JsonValue& files) {
  std::vector<DriveBackup> out;
  for (const JsonValue& file : files) {
    if (!file.is_object()) continue;
    const std::string name = text_member(file, "name");
    if (!file.contains("name") || !file["name"].is_string() || !name.ends_with(".tindo")) continue;
    DriveBackup backup;
    backup.id = text_member(file, "id");
    backup.name = name;
    backup.made = text_member(file, "createdTime");
    if (file.contains("size")) backup.bytes = size_of(file["size"]).value_or(0);
    out.push_back(std::move(backup));
  }
  return out;
}

std::vector<DriveBackup> list_drive_backups(const GoogleEndpoints& endpoints,
                                            const std::string& access_token,
                                            const std::string& folder_id) {
  const std::string query = "'" + folder_id + "' in parents and trashed = false";
  const Json listing =
      google_get(endpoints.api + "/files?q=" + percent_encode(query) +
                     "&orderBy=" + percent_encode("createdTime desc") +
                     "&pageSize=100&fields=" + percent_encode("files(id,name,createdTime,size)"),
                 access_token, kListTooLongText);
  if (!listing.is_object() || !listing.contains("files") || !listing["files"].is_array()) {
    return {};
  }
  return read_backup_entries(JsonValue(listing["files"]));
}

std::string run_drive_backup(VaultState& vault_state, SyncState& sync) {
  // One run at a time: the owner's button and the page's timer may meet.
  std::lock_guard one_at_a_time(sync.drive_backup_mutex);
  const BackupKeys keys = read_backup_keys(vault_state);
  const std::string file_name = "Tindo-backup-" + file_stamp() + ".tindo";
  try {
    const GoogleEndpoints endpoints = google_endpoints(vault_state.env);
    // Checked before anything leaves: the password rule holds for a stored password too.
    check_backup_password(keys.password);
    const std::string access_token =
        google_access_token(vault_state.env, endpoints.token, keys.refresh_token);
    const std::string folder_id = ensure_backup_folder(endpoints, access_token);
    std::string body = drive_upload_body(vault_state, keys.password, file_name, folder_id);
    (void)upload(endpoints, access_token, std::move(body));
    keep_newest(endpoints, access_token, folder_id);
  } catch (const std::exception& e) {
    record_failure(vault_state, e.what());
    throw;
  }
  record_success(vault_state);
  return file_name;
}

bool backup_due(const std::string& last_backup, const std::string& now) {
  const auto last = wall_seconds(last_backup, false);
  if (!last) return true;
  const auto current = wall_seconds(now, true);
  if (!current) return false;
  return *current - *last >= kAutoBackupSeconds;
}

bool drive_auto_backup(VaultState& vault_state, SyncState& sync) {
  try {
    ensure_unlocked(vault_state);
    bool due = false;
    with_books(vault_state, [&](Db& db) {
      const std::string now = local_time_text("%Y-%m-%d %H:%M:%S");
      const DriveStatus status = read_drive_status(db, vault_state.env);
      due = status.connected && status.has_password && status.auto_backup &&
            backup_due(status.last_backup, now);
      return Json();
    });
    if (!due) return false;
    (void)run_drive_backup(vault_state, sync);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tindo
