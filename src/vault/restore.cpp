#include "vault/restore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "base/clock.hpp"
#include "base/crypto.hpp"
#include "base/destination.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "books/settings.hpp"
#include "vault/backup.hpp"
#include "vault/data_file.hpp"
#include "vault/lock.hpp"
#include "vault/pin.hpp"
#include "vault/pin_change.hpp"
#include "vault/saving.hpp"
#include "vault/sealed_read.hpp"
#include "vault/unlock.hpp"

namespace tindo {
namespace {

constexpr char kRestoreVacuumInto[] = "VACUUM INTO ?1";
constexpr char kSqliteMagic[] = "SQLite format 3";

// An image of a database in WAL mode cannot be read from memory; its pages are the same
// in rollback mode, so the two header bytes that name the mode are set back.
void use_rollback_journal(std::span<uint8_t> image) {
  if (image.size() >= 100 && std::memcmp(image.data(), kSqliteMagic, 16) == 0 && image[18] == 2 &&
      image[19] == 2) {
    image[18] = 1;
    image[19] = 1;
  }
}

// Books from outside, checked and opened; anything they do wrong is "not a backup".
template <typename Image>
std::unique_ptr<Db> open_outside_books(Image&& image, ImageOrigin origin) {
  try {
    return open_books_from_image(std::forward<Image>(image), origin);
  } catch (const std::exception&) {
    throw Error(kNotBackupText);
  }
}

// The costs a protected copy asks for, held to what this program writes (with room for
// stronger settings later): a hostile header must not cost a minute and a gigabyte a try.
void check_outside_costs(const DataFileHeader& header) {
  if (header.memory_cost_kib > kMaxOutsideMemoryCostKib || header.passes > kMaxOutsidePasses) {
    throw Error(kDamagedFileText);
  }
}

// Settings that belong to this device, not to the books: its sign-ins, keys, tokens and its
// Drive backup password. A copy from elsewhere never brings another device's, nor takes
// this one's away.
constexpr MetaKey kDeviceBoundMeta[] = {
    meta::kDriveRefreshToken, meta::kDriveBackupPassword, meta::kDriveAuto,
    meta::kDriveLastBackup,   meta::kDriveLastError,      meta::kAdvisorBaseUrl,
    meta::kAdvisorModel,      meta::kAdvisorApiKey,       meta::kSunbirdToken,
    meta::kSunbirdBaseUrl,
};

using DeviceSettings = std::vector<std::pair<std::string, std::optional<std::string>>>;

DeviceSettings read_device_settings(Db& db) {
  DeviceSettings out;
  for (const MetaKey key : kDeviceBoundMeta) out.emplace_back(key.name, get_meta(db, key));
  return out;
}

void carry_device_settings(Db& db, const DeviceSettings& settings) {
  Savepoint savepoint(db, "device_settings");
  for (const auto& [key, value] : settings) {
    erase_meta(db, key);
    if (value) set_meta(db, key, *value);
  }
  savepoint.release();
}

// The safety copy of plain books, at `wanted` or the first free name after it. VACUUM INTO
// fills a hidden temporary beside it by name, so a kill leaves no part of a copy under a name
// the owner might restore from; the start of the program clears the temporary.
std::filesystem::path keep_plain_safety_copy(Db& db, const std::filesystem::path& wanted) {
  return write_new_file(wanted, 0600, [&](FileSink& sink) {
    SQLite::Statement q(db, kRestoreVacuumInto);
    q.bind(1, sink.name().string());
    q.exec();
  });
}

// The sealed file on disk already is the books as they are when no save is pending: the
// safety copy is a second name for it. Every save writes a new file and renames it over the
// data file, so the old file and its bytes stay whole under the safety copy's name. Nothing
// where the file system gives no second names.
std::optional<std::filesystem::path> link_sealed_safety_copy(const std::filesystem::path& db_path,
                                                             const std::filesystem::path& wanted) {
  std::filesystem::path snapshot;
  try {
    // A data file reached through a symbolic link is linked where it lies.
    snapshot = link_at_free_name(db_path, wanted);
  } catch (const Error&) {
    return std::nullopt;
  }
  // The new name is made durable before the books are replaced.
  sync_folder(snapshot.parent_path());
  return snapshot;
}

void keep_sealed_safety_copy(VaultState& vault_state, const Vault& vault,
                             const std::filesystem::path& wanted) {
  if (!vault.save_pending && link_sealed_safety_copy(vault_state.db_path, wanted)) return;
  // A file system without links, or books with changes not yet on disk: sealed anew.
  save_new_data_file(vault, *vault_state.db, wanted);
}

void replace_protected_books(VaultState& vault_state, std::unique_ptr<Db> books,
                             const std::filesystem::path& wanted) {
  auto vault_lock = lock_vault(vault_state);
  if (!vault_state.vault) throw Error(kLockedText);
  Vault& vault = *vault_state.vault;
  keep_sealed_safety_copy(vault_state, vault, wanted);
  // The restored books keep the PIN of the books they replace.
  carry_pin_meta(*books, read_pin_meta(*vault_state.db));
  carry_device_settings(*books, read_device_settings(*vault_state.db));
  vault_state.db = std::move(books);
  try {
    save_books_file(vault_state, vault, *vault_state.db);
    vault.save_pending = false;
  } catch (...) {
    vault.save_pending = true;
    throw;
  }
}

void reopen_plain_books(VaultState& vault_state) {
  remove_stale_journals(vault_state.db_path);
  vault_state.db = open_books_file(vault_state.db_path);
}

void replace_plain_books(VaultState& vault_state, std::unique_ptr<Db> books,
                         const std::filesystem::path& wanted) {
  const std::filesystem::path snapshot = keep_plain_safety_copy(*vault_state.db, wanted);
  carry_device_settings(*books, read_device_settings(*vault_state.db));
  // No connection may stay on the file while it is replaced.
  vault_state.db = open_memory_database();
  try {
    // The new books' own buffer is written out, not a copy of it.
    const BooksImage image = serialize_books(*books);
    write_books_file(vault_state, image.bytes());
  } catch (...) {
    try {
      reopen_plain_books(vault_state);
    } catch (const std::exception&) {
    }
    throw;
  }
  books.reset();
  try {
    reopen_plain_books(vault_state);
  } catch (...) {
    // The new file will not open: the safety copy holds the books as they were.
    try {
      write_books_file(vault_state, read_whole_file(snapshot));
      reopen_plain_books(vault_state);
    } catch (const std::exception&) {
    }
    throw;
  }
  try {
    vault_state.locked.exchange(pin_is_set(*vault_state.db));
  } catch (const std::exception&) {
    vault_state.locked.exchange(false);
  }
}

// The file the owner picked, open. Only a regular file of a sane size is read: a FIFO or a
// device never holds the task, and a huge file is refused by its size before a byte is read.
struct PickedFile {
  UniqueFd fd;
  uint64_t size = 0;
  std::string head;  // the first 8 bytes, or fewer in a shorter file
};

PickedFile open_picked_file(const std::filesystem::path& path) {
  PickedFile out;
  out.fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!out.fd.valid()) throw Error(system_message(errno));
  struct stat info {};
  if (::fstat(out.fd.get(), &info) != 0) throw Error(system_message(errno));
  if (!S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > kMaxRestoreBytes) {
    throw Error(kNotBackupText);
  }
  out.size = static_cast<uint64_t>(info.st_size);
  std::array<uint8_t, 8> head{};
  const auto got = static_cast<size_t>(std::min<uint64_t>(out.size, head.size()));
  if (!read_exactly_at(out.fd.get(), std::span(head).first(got), 0)) throw Error(kNotBackupText);
  out.head.assign(reinterpret_cast<const char*>(head.data()), got);
  return out;
}

// A plain copy, read once, straight into the buffer its books will live in.
SqliteImage read_plain_copy(const PickedFile& file) {
  SqliteImage image(static_cast<size_t>(file.size));
  if (!read_exactly_at(file.fd.get(), {image.data(), image.size()}, 0)) {
    throw Error(kNotBackupText);
  }
  return image;
}

// The decrypted image of a copy of a protected data file. Tries are not counted by the
// limiter: this is a copy, not the books.
SqliteImage read_protected_copy(const PickedFile& file,
                                const std::optional<std::string>& password) {
  if (!password) throw Error("This copy is locked with a PIN. Enter the PIN it had.");
  auto opened = read_data_file(file.fd.get(), file.size, *password, check_outside_costs);
  if (!opened) throw Error("That PIN does not open this copy");
  // The copy's keys are dropped.
  secure_erase(opened->vault.data_key.data(), opened->vault.data_key.size());
  return std::move(opened->image);
}

}  // namespace

std::filesystem::path safety_copy_path(const std::filesystem::path& db_path) {
  std::filesystem::path path = db_path;
  path.replace_extension("before-restore-" + local_time_text("%Y%m%d-%H%M%S") + ".db");
  return path;
}

std::unique_ptr<Db> open_outside_copy(std::vector<uint8_t> image, ImageOrigin origin) {
  use_rollback_journal(image);
  // Foreign triggers, views and indexes go, and the file is checked, before the schema is
  // brought up to date and before anything is replaced.
  return open_outside_books(image, origin);
}

std::unique_ptr<Db> open_outside_copy(SqliteImage image, ImageOrigin origin) {
  use_rollback_journal({image.data(), image.size()});
  return open_outside_books(std::move(image), origin);
}

void replace_books_with_copy(VaultState& vault_state, std::unique_ptr<Db> books) {
  std::lock_guard db_lock(vault_state.db_mutex);
  ensure_books_lock_held(vault_state);
  // An unlock that read the data file before this replace must not put its books back.
  vault_state.db.lock_changed();
  // A second restore within the same second takes the next free name.
  const std::filesystem::path wanted = safety_copy_path(vault_state.db_path);
  if (vault_state.is_protected.load()) {
    replace_protected_books(vault_state, std::move(books), wanted);
  } else {
    replace_plain_books(vault_state, std::move(books), wanted);
  }
}

void relock_after_replace(VaultState& vault_state) {
  if (vault_state.is_protected.load()) return;
  std::lock_guard db_lock(vault_state.db_mutex);
  vault_state.db.lock_changed();
  try {
    vault_state.locked.exchange(pin_is_set(*vault_state.db));
  } catch (const std::exception&) {
    vault_state.locked.exchange(false);
  }
}

void restore_backup(VaultState& vault_state, const std::string& file,
                    const std::optional<std::string>& password) {
  const auto given = password && !password->empty() ? password : std::nullopt;
  const PickedFile picked = open_picked_file(user_file_path(file));
  std::unique_ptr<Db> books;
  if (has_protected_magic(picked.head)) {
    // A copy that opened under the owner's PIN was sealed by this program.
    books = open_outside_copy(read_protected_copy(picked, given), ImageOrigin::OutsideSealed);
  } else if (picked.head == kLockedBackupMagic) {
    if (!given) throw Error("This backup is locked. Enter its password.");
    // A backup that opened under its password was sealed by this program.
    books = open_outside_copy(read_locked_backup_file(picked.fd.get(), picked.size, *given),
                              ImageOrigin::OutsideSealed);
  } else {
    books = open_outside_copy(read_plain_copy(picked), ImageOrigin::Outside);
  }
  replace_books_with_copy(vault_state, std::move(books));
  relock_after_replace(vault_state);
}

}  // namespace tindo
