#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/db.hpp"
#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// Where the desktop leaks in: notifications and links to open. The window and serve mode
// each give their own.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void notify(const std::string& id, const std::string& title, const std::string& body) = 0;
  virtual void open_url(const std::string& url) = 0;
};

// The wrong-PIN limiter; in memory only.
struct PinAttempts {
  uint32_t failures = 0;
  std::optional<std::chrono::steady_clock::time_point> wait_until;
};

// The one state object every command receives.
// Lock order: db_mutex, then vault_mutex. pin_attempts_mutex is never held with either.
struct AppState {
  std::filesystem::path db_path;

  std::mutex db_mutex;
  std::unique_ptr<Db> db;  // Guarded by db_mutex; replaced, never the mutex.

  std::mutex pin_attempts_mutex;
  PinAttempts pin_attempts;  // Guarded by pin_attempts_mutex.

  // Moves each time unlocked books are put in place or the books are locked, so an unlock
  // can tell that the file it read may be older than the books. Guarded by db_mutex.
  uint64_t books_generation = 0;

  std::mutex vault_mutex;
  std::optional<Vault> vault;  // Guarded by vault_mutex; empty while locked.
  VaultTuning vault_tuning;

  bool updater_configured = false;
  std::atomic<bool> locked{false};
  std::atomic<bool> is_protected{false};  // "protected" is a C++ keyword.

  SyncState sync;

  Desktop* desktop = nullptr;  // Not owned; outlives the state.
};

// The protected-file magics; the data file's kind is decided by its first 8 bytes.
constexpr char kProtectedMagicV1[] = "TINDODB1";
constexpr char kProtectedMagicV2[] = "TINDODB2";

// Opens the books at `db_path` as the program's start does: a file that begins with a
// protected magic starts locked and protected with an empty in-memory database; anything
// else is opened (or created) as plain books. Throws with SQLite's message.
std::unique_ptr<AppState> open_app_state(const std::filesystem::path& db_path);

// Opens a plain books file, creating it when missing, and runs init_books on it.
// Throws SQLite::Exception with SQLite's message.
std::unique_ptr<Db> open_books_file(const std::filesystem::path& path);

// Own: the program's own books. Outside: a copy from anywhere else (a plain file, a Wi-Fi
// copy). OutsideSealed: a copy whose seal was just verified under the owner's own PIN or
// password, which needs only the quick integrity check.
enum class ImageOrigin { Own, Outside, OutsideSealed };

// Opens a decrypted database image in memory and runs init_books on it. Outside images
// (restores, received copies) lose every trigger and view first and are checked.
// Throws Error("That file is not a Tindo data file") when SQLite refuses the image or it
// has no transactions table.
std::unique_ptr<Db> open_books_from_image(const std::vector<uint8_t>& image,
                                          ImageOrigin origin = ImageOrigin::Own);

class SqliteImage;
// The same for an image already in SQLite's memory, handed over without a copy.
std::unique_ptr<Db> open_books_from_image(SqliteImage image, ImageOrigin origin);

}  // namespace tindo
