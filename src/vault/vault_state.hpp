#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "base/db.hpp"
#include "base/env.hpp"

namespace tindo {

// One wrapped copy of the data key, opened by the PIN or the recovery code.
struct KeySlot {
  std::array<uint8_t, 16> salt{};
  std::array<uint8_t, 12> nonce{};
  std::array<uint8_t, 48> wrapped_key{};
};

using SupportEscrow = std::array<uint8_t, 156>;

// The open protected data file in memory: held only while the books are unlocked.
struct Vault {
  std::array<uint8_t, 32> data_key{};
  uint32_t memory_cost_kib = 0;
  uint32_t passes = 0;
  KeySlot pin_slot;
  KeySlot recovery_slot;
  std::optional<SupportEscrow> support_escrow;
  // The last save failed: memory holds changes the file lacks, so locking must save first.
  bool save_pending = false;
};

// Costs and clocks of the lock. The program keeps these defaults; tests make them cheap.
// Set before the state is shared; read-only afterwards.
struct VaultTuning {
  // Argon2 costs of every new vault; a file carries its own costs in its header.
  uint32_t memory_cost_kib = 32768;
  uint32_t passes = 3;
  // How long a wrong secret holds up its caller.
  std::chrono::milliseconds wrong_try_delay{700};
  // The limiter's monotonic clock; empty means std::chrono::steady_clock.
  std::function<std::chrono::steady_clock::time_point()> monotonic_now;
  // Called by the unlock commands right after they read the sealed file; empty in the
  // program. Tests hold an unlock there to make two of them overlap.
  std::function<void()> after_file_read;
  // Called by every write of the books' file once the new file is whole and named, just
  // before it replaces the data file; empty in the program. Tests stop a write there, as a
  // kill or a failing disk would, or run another program's write in that moment.
  std::function<void()> before_books_replaced;
};

// The wrong-PIN limiter; in memory only.
struct PinAttempts {
  uint32_t failures = 0;
  std::optional<std::chrono::steady_clock::time_point> wait_until;
};

// The open connection of the books, and their generation: a count that moves with every
// connection put in place (an unlock, a lock, a PIN set or removed, a restore) and with every
// change of the lock that keeps the connection. An unlock that read the data file compares
// it before it installs anything, so books replaced meanwhile are never brought back.
class BooksConnection {
 public:
  BooksConnection& operator=(std::unique_ptr<Db> db) {
    db_ = std::move(db);
    ++generation_;
    return *this;
  }
  Db& operator*() const { return *db_; }
  Db* operator->() const { return db_.get(); }
  Db* get() const { return db_.get(); }

  uint64_t books_generation() const { return generation_; }
  // The lock changed while the connection stays (plain books locked or unlocked).
  void lock_changed() { ++generation_; }

 private:
  std::unique_ptr<Db> db_;
  uint64_t generation_ = 0;
};

// The books and their lock: the open connection, the key while unlocked, and the flags every
// command checks. Lock order: db_mutex, then vault_mutex. pin_attempts_mutex is never held
// with either.
struct VaultState {
  std::filesystem::path db_path;
  // The environment as the program's start read it. Set before the state is shared;
  // read-only afterwards.
  Env env;

  std::mutex db_mutex;
  BooksConnection db;  // Guarded by db_mutex; replaced, never the mutex.

  std::mutex pin_attempts_mutex;
  PinAttempts pin_attempts;  // Guarded by pin_attempts_mutex.

  // Whether this program still holds its data folder's lock: false once the lock file there
  // was removed or replaced, when another program may have opened the books since. Empty
  // where no lock is taken (tests of the core). Set before the state is shared.
  std::function<bool()> books_lock_held;

  std::mutex vault_mutex;
  std::optional<Vault> vault;  // Guarded by vault_mutex; empty while locked.
  VaultTuning vault_tuning;

  std::atomic<bool> locked{false};
  std::atomic<bool> is_protected{false};  // "protected" is a C++ keyword.
};

}  // namespace tindo
