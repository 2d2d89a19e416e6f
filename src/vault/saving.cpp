#include "vault/saving.hpp"

#include <sqlite3.h>

#include "base/error.hpp"
#include "vault/data_file.hpp"
#include "vault/escrow.hpp"
#include "vault/lock.hpp"

namespace tindo {
namespace {

// While a step runs, its commits wait on the data folder's lock: plain books are written by
// the commit itself, and protected books must not take a change they may no longer save.
// Reads go on.
class CommitsNeedTheLock {
 public:
  CommitsNeedTheLock(const VaultState& state, Db& db) : state_(state), db_(db) {
    if (state_.books_lock_held) sqlite3_commit_hook(db_.getHandle(), &on_commit, this);
  }
  ~CommitsNeedTheLock() {
    if (state_.books_lock_held) sqlite3_commit_hook(db_.getHandle(), nullptr, nullptr);
  }
  CommitsNeedTheLock(const CommitsNeedTheLock&) = delete;
  CommitsNeedTheLock& operator=(const CommitsNeedTheLock&) = delete;

  bool refused() const { return refused_; }

 private:
  // Non-zero turns the commit into a rollback.
  static int on_commit(void* self) {
    auto* guard = static_cast<CommitsNeedTheLock*>(self);
    if (guard->state_.books_lock_held()) return 0;
    guard->refused_ = true;
    return 1;
  }

  const VaultState& state_;
  Db& db_;
  bool refused_ = false;
};

}  // namespace

void save_books_file(VaultState& state, const Vault& vault, Db& db) {
  save_data_file(vault, db, state.db_path, [&] { ensure_books_lock_held(state); });
}

void write_books_file(VaultState& state, std::span<const uint8_t> bytes) {
  write_data_file(state.db_path, bytes, [&] { ensure_books_lock_held(state); });
}

void save_open_books(VaultState& state, Vault& vault, Db& db) {
  try {
    seal_support_escrow(vault, escrow_identity_text(db), support_public_key(state.env));
    save_books_file(state, vault, db);
    vault.save_pending = false;
  } catch (...) {
    vault.save_pending = true;
    throw;
  }
}

void save_after_change(VaultState& state, Db& db) {
  if (!state.is_protected.load()) return;
  auto vault_lock = lock_vault(state);
  if (!state.vault) throw Error(kLockedText);
  save_open_books(state, *state.vault, db);
}

Json with_books(VaultState& state, const std::function<Json(Db&)>& step) {
  std::lock_guard lock(state.db_mutex);
  Db& db = *state.db;
  const int64_t before = total_changes(db);
  Json result;
  std::exception_ptr failure;
  {
    const CommitsNeedTheLock commits(state, db);
    try {
      result = step(db);
    } catch (...) {
      failure = std::current_exception();
    }
    // Whatever the step made of the refused commit, the owner learns why.
    if (commits.refused()) failure = std::make_exception_ptr(Error(kBooksTakenText));
  }
  // A step must never leave the connection inside a transaction: later changes would nest
  // in it and be lost with it.
  if (roll_back_open_transaction(db) && !failure) {
    failure = std::make_exception_ptr(Error(kUnfinishedChangeText));
  }
  // Seal what changed even when the step failed part-way: memory and file must agree.
  if (state.is_protected.load() && total_changes(db) != before) save_after_change(state, db);
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace tindo
