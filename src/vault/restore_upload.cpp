#include "vault/restore_upload.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string_view>

#include "base/error.hpp"
#include "base/files.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "vault/lock.hpp"
#include "vault/restore.hpp"

namespace tindo {
namespace {

constexpr char kStoppedText[] = "The file did not arrive whole. Choose it again.";
constexpr char kUploadPrefix[] = "restore-";
constexpr char kUploadSuffix[] = ".part";

struct Upload {
  std::string id;
  std::filesystem::path file;
  uint64_t size = 0;
  uint64_t received = 0;
};

std::mutex upload_mutex;
std::optional<Upload> upload;  // Guarded by upload_mutex.

void drop_locked() {
  if (!upload) return;
  std::error_code ec;
  std::filesystem::remove(upload->file, ec);
  upload.reset();
}

// Whether a restore's answer asks the owner for the copy's password or PIN: the upload is
// kept for the call that brings it. The books' own lock asks for nothing of the copy.
bool asks_for_password(std::string_view text) {
  return text.find(" is locked") != std::string_view::npos && text != kLockedText;
}

}  // namespace

void remove_left_restore_uploads(const Env& env) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(cache_folder(env), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kUploadPrefix) && name.ends_with(kUploadSuffix)) {
      std::error_code ignored;
      std::filesystem::remove(entry.path(), ignored);
    }
  }
}

namespace {

// A private file of a name no one could guess, created here and nowhere else.
std::filesystem::path fresh_upload_file(const Env& env, const std::string& id) {
  const std::filesystem::path path = cache_folder(env) / (kUploadPrefix + id + kUploadSuffix);
  const UniqueFd file(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.valid()) throw Error(system_message(errno));
  return path;
}

void append(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  UniqueFd file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW));
  if (!file.valid()) throw Error(system_message(errno));
  write_all(file.get(), bytes);
  if (const int e = file.close(); e != 0) throw Error(system_message(e));
}

Upload& open_upload(const std::string& id) {
  if (!upload || upload->id != id) throw Error(kStoppedText);
  return *upload;
}

}  // namespace

std::string restore_upload_start(const Env& env, int64_t size) {
  if (size <= 0 || static_cast<uint64_t>(size) > kMaxRestoreBytes) throw Error(kNotBackupText);
  std::lock_guard lock(upload_mutex);
  drop_locked();
  remove_left_restore_uploads(env);
  Upload fresh;
  fresh.id = hex_encode(random_bytes(16));
  fresh.file = fresh_upload_file(env, fresh.id);
  fresh.size = size;
  upload = std::move(fresh);
  return upload->id;
}

void restore_upload_piece(const std::string& id, int64_t offset, const std::string& data) {
  // A piece that cannot be read stops its upload, as one that does not fit does.
  const auto bytes = base64_decode(data);
  if (!bytes || offset < 0) {
    restore_upload_cancel(id);
    throw Error(kStoppedText);
  }
  const auto at = static_cast<uint64_t>(offset);
  std::lock_guard lock(upload_mutex);
  Upload& open = open_upload(id);
  if (at != open.received || bytes->size() > kMaxRestorePieceBytes ||
      bytes->size() > open.size - open.received) {
    drop_locked();
    throw Error(kStoppedText);
  }
  try {
    append(open.file, *bytes);
  } catch (...) {
    drop_locked();
    throw;
  }
  open.received += bytes->size();
}

void restore_upload_finish(VaultState& vault_state, const std::string& id,
                           const std::optional<std::string>& password) {
  std::filesystem::path file;
  {
    std::lock_guard lock(upload_mutex);
    Upload& open = open_upload(id);
    if (open.received != open.size) {
      drop_locked();
      throw Error(kStoppedText);
    }
    file = open.file;
  }
  try {
    restore_backup(vault_state, file.string(), password);
  } catch (const std::exception& e) {
    // A refused copy goes at once (for a plain backup it is the books in the clear); only
    // one waiting for its password stays.
    if (!asks_for_password(e.what())) restore_upload_cancel(id);
    throw;
  }
  restore_upload_cancel(id);
}

void restore_upload_cancel(const std::string& id) {
  std::lock_guard lock(upload_mutex);
  if (upload && upload->id == id) drop_locked();
}

}  // namespace tindo
