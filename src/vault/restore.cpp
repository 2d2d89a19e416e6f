#include "vault/restore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "app/destination.hpp"
#include "base/clock.hpp"
#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "vault/backup.hpp"
#include "vault/data_file.hpp"
#include "vault/lock.hpp"
#include "vault/pin.hpp"
#include "vault/pin_change.hpp"
#include "vault/unlock.hpp"

namespace tindo {
namespace {

constexpr char kNotBackupText[] = "That file is not a Tindo backup";
constexpr char kCountTransactions[] = "SELECT COUNT(*) FROM transactions";
constexpr char kVacuumInto[] = "VACUUM INTO ?1";
constexpr char kSqliteMagic[] = "SQLite format 3";

// An image of a database in WAL mode cannot be read from memory; its pages are the same
// in rollback mode, so the two header bytes that name the mode are set back.
void use_rollback_journal(std::vector<uint8_t>& image) {
  if (image.size() >= 100 && std::memcmp(image.data(), kSqliteMagic, 16) == 0 && image[18] == 2 &&
      image[19] == 2) {
    image[18] = 1;
    image[19] = 1;
  }
}

void check_tindo_backup(const std::vector<uint8_t>& image) {
  try {
    auto db = open_memory_database();
    load_database_image(*db, image);
    SQLite::Statement q(*db, kCountTransactions);
    if (!q.executeStep()) throw Error(kNotBackupText);
    (void)q.getColumn(0).getInt64();
  } catch (const std::exception&) {
    throw Error(kNotBackupText);
  }
}

// VACUUM INTO keeps the mode of a file that exists and is empty; one that is not empty
// makes it fail with its own message, as a second restore within the second should.
void vacuum_plain_safety_copy(Db& db, const std::filesystem::path& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  const bool created = fd >= 0;
  if (created) ::close(fd);
  try {
    SQLite::Statement q(db, kVacuumInto);
    q.bind(1, target.string());
    q.exec();
  } catch (...) {
    if (created) {
      std::error_code ignored;
      std::filesystem::remove(target, ignored);
    }
    throw;
  }
}

void replace_protected_books(AppState& app, std::unique_ptr<Db> books,
                             const std::filesystem::path& snapshot) {
  auto vault_lock = lock_vault(app);
  if (!app.vault) throw Error(kLockedText);
  Vault& vault = *app.vault;
  save_data_file(vault, *app.db, snapshot);
  // The restored books keep the PIN of the books they replace.
  carry_pin_meta(*books, read_pin_meta(*app.db));
  app.db = std::move(books);
  try {
    save_data_file(vault, *app.db, app.db_path);
    vault.save_pending = false;
  } catch (...) {
    vault.save_pending = true;
    throw;
  }
}

void reopen_plain_books(AppState& app) {
  remove_stale_journals(app.db_path);
  app.db = open_books_file(app.db_path);
}

void replace_plain_books(AppState& app, std::unique_ptr<Db> books,
                         const std::filesystem::path& snapshot) {
  vacuum_plain_safety_copy(*app.db, snapshot);
  std::vector<uint8_t> fresh;
  {
    const BooksImage image = serialize_books(*books);
    fresh.assign(image.bytes().begin(), image.bytes().end());
  }
  books.reset();
  // No connection may stay on the file while it is replaced.
  app.db = open_memory_database();
  try {
    write_data_file(app.db_path, fresh);
  } catch (...) {
    try {
      reopen_plain_books(app);
    } catch (const std::exception&) {
    }
    throw;
  }
  try {
    reopen_plain_books(app);
  } catch (...) {
    // The new file will not open: the safety copy holds the books as they were.
    try {
      write_data_file(app.db_path, read_whole_file(snapshot));
      reopen_plain_books(app);
    } catch (const std::exception&) {
    }
    throw;
  }
  try {
    app.locked.exchange(pin_is_set(*app.db));
  } catch (const std::exception&) {
    app.locked.exchange(false);
  }
}

}  // namespace

std::filesystem::path safety_copy_path(const std::filesystem::path& db_path) {
  std::filesystem::path path = db_path;
  path.replace_extension("before-restore-" + local_time_text("%Y%m%d-%H%M%S") + ".db");
  return path;
}

void replace_books_with_image(AppState& app, std::vector<uint8_t> image) {
  use_rollback_journal(image);
  check_tindo_backup(image);
  // Foreign triggers and views go before the schema is brought up to date.
  auto books = open_books_from_image(image, ImageOrigin::Outside);
  keep_temporary_data_in_memory(*books);
  std::lock_guard db_lock(app.db_mutex);
  const std::filesystem::path snapshot = safety_copy_path(app.db_path);
  if (app.is_protected.load()) {
    replace_protected_books(app, std::move(books), snapshot);
  } else {
    replace_plain_books(app, std::move(books), snapshot);
  }
}

void replace_books(AppState& app, const std::filesystem::path& copy) {
  replace_books_with_image(app, read_whole_file(copy));
}

void relock_after_replace(AppState& app) {
  if (app.is_protected.load()) return;
  std::lock_guard db_lock(app.db_mutex);
  try {
    app.locked.exchange(pin_is_set(*app.db));
  } catch (const std::exception&) {
    app.locked.exchange(false);
  }
}

void restore_backup(AppState& app, const std::string& file,
                    const std::optional<std::string>& password) {
  std::vector<uint8_t> bytes = read_whole_file(user_file_path(file));
  const bool has_password = password && !password->empty();
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                              std::min<size_t>(bytes.size(), 8));
  std::vector<uint8_t> image;
  if (has_protected_magic(head)) {
    if (!has_password) throw Error("This copy is locked with a PIN. Enter the PIN it had.");
    // Not counted by the limiter: this is a copy, not the books.
    auto opened = open_data_file(bytes, *password);
    if (!opened) throw Error("That PIN does not open this copy");
    secure_erase(opened->vault.data_key.data(), opened->vault.data_key.size());
    image.assign(opened->image.bytes().begin(), opened->image.bytes().end());
  } else if (head == kLockedBackupMagic) {
    if (!has_password) throw Error("This backup is locked. Enter its password.");
    image = read_locked_backup(*password, bytes);
  } else {
    image = std::move(bytes);
  }
  replace_books_with_image(app, std::move(image));
  relock_after_replace(app);
}

}  // namespace tindo
