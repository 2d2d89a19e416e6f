#include "vault/saving.hpp"

#include <sqlite3.h>

#include <cstring>

#include "base/error.hpp"
#include "vault/data_file.hpp"
#include "vault/escrow.hpp"
#include "vault/lock.hpp"

namespace tindo {
namespace {

// While a step runs, its writes wait on the data folder's lock: plain books are written by the
// commit itself, and protected books must not take a change they may no longer save. Reads go
// on, temporary tables included.
class WritesNeedTheLock {
 public:
  WritesNeedTheLock(const VaultState& state, Db& db) : state_(state), db_(db) {
    if (!state_.books_lock_held) return;
    // Lost before the step: no write may even begin, so none takes the file's write lock
    // while another program may be using the books.
    lost_before_ = !state_.books_lock_held();
    if (lost_before_) sqlite3_set_authorizer(db_.getHandle(), &on_authorize, this);
    sqlite3_commit_hook(db_.getHandle(), &on_commit, this);
  }
  ~WritesNeedTheLock() {
    if (lost_before_) sqlite3_set_authorizer(db_.getHandle(), nullptr, nullptr);
    if (state_.books_lock_held) sqlite3_commit_hook(db_.getHandle(), nullptr, nullptr);
  }
  WritesNeedTheLock(const WritesNeedTheLock&) = delete;
  WritesNeedTheLock& operator=(const WritesNeedTheLock&) = delete;

  bool refused() const { return refused_; }

 private:
  // Every statement that would change the books is refused as it is prepared.
  static int on_authorize(void* self, int action, const char*, const char*, const char* database,
                          const char*) {
    switch (action) {
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
      case SQLITE_DELETE:
      case SQLITE_CREATE_TABLE:
      case SQLITE_CREATE_INDEX:
      case SQLITE_CREATE_TRIGGER:
      case SQLITE_CREATE_VIEW:
      case SQLITE_DROP_TABLE:
      case SQLITE_DROP_INDEX:
      case SQLITE_DROP_TRIGGER:
      case SQLITE_DROP_VIEW:
      case SQLITE_ALTER_TABLE:
      case SQLITE_ANALYZE:
      case SQLITE_REINDEX:
        if (database != nullptr && std::strcmp(database, "temp") == 0) return SQLITE_OK;
        static_cast<WritesNeedTheLock*>(self)->refused_ = true;
        return SQLITE_DENY;
      default:
        return SQLITE_OK;
    }
  }
  // Lost while the step ran: non-zero turns the commit into a rollback.
  static int on_commit(void* self) {
    auto* guard = static_cast<WritesNeedTheLock*>(self);
    if (guard->state_.books_lock_held()) return 0;
    guard->refused_ = true;
    return 1;
  }

  const VaultState& state_;
  Db& db_;
  bool lost_before_ = false;
  bool refused_ = false;
};

// Checked before the books' file is touched at all, and again at the last moment, when the
// new file is whole and about to take the data file's name.
std::function<void()> books_file_check(VaultState& state) {
  ensure_books_lock_held(state);
  return [&state] {
    if (state.vault_tuning.before_books_replaced) state.vault_tuning.before_books_replaced();
    ensure_books_lock_held(state);
  };
}

}  // namespace

void save_books_file(VaultState& state, const Vault& vault, Db& db) {
  save_data_file(vault, db, state.db_path, books_file_check(state));
}

void write_books_file(VaultState& state, std::span<const uint8_t> bytes) {
  write_data_file(state.db_path, bytes, books_file_check(state));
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
    const WritesNeedTheLock writes(state, db);
    try {
      result = step(db);
    } catch (...) {
      failure = std::current_exception();
    }
    // Whatever the step made of the refused commit, the owner learns why.
    if (writes.refused()) failure = std::make_exception_ptr(Error(kBooksTakenText));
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
