#include "vault/saving.hpp"

#include "base/error.hpp"
#include "vault/data_file.hpp"
#include "vault/escrow.hpp"
#include "vault/lock.hpp"

namespace tindo {

void save_open_books(VaultState& state, Vault& vault, Db& db) {
  try {
    seal_support_escrow(vault, escrow_identity_text(db), support_public_key());
    save_data_file(vault, db, state.db_path);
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

Json with_books(VaultState& app, const std::function<Json(Db&)>& step) {
  std::lock_guard lock(app.db_mutex);
  Db& db = *app.db;
  const int64_t before = total_changes(db);
  Json result;
  std::exception_ptr failure;
  try {
    result = step(db);
  } catch (...) {
    failure = std::current_exception();
  }
  // A step must never leave the connection inside a transaction: later changes would nest
  // in it and be lost with it.
  if (roll_back_open_transaction(db) && !failure) {
    failure = std::make_exception_ptr(Error(kUnfinishedChangeText));
  }
  // Seal what changed even when the step failed part-way: memory and file must agree.
  if (app.is_protected.load() && total_changes(db) != before) save_after_change(app, db);
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace tindo
