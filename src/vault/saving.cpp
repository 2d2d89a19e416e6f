#include "vault/saving.hpp"

#include "base/error.hpp"
#include "vault/data_file.hpp"
#include "vault/escrow.hpp"
#include "vault/lock.hpp"

namespace tindo {

void save_open_books(AppState& state, Vault& vault, Db& db) {
  try {
    seal_support_escrow(vault, escrow_identity_text(db), support_public_key());
    save_data_file(vault, db, state.db_path);
    vault.save_pending = false;
  } catch (...) {
    vault.save_pending = true;
    throw;
  }
}

void save_after_change(AppState& state, Db& db) {
  if (!state.is_protected.load()) return;
  auto vault_lock = lock_vault(state);
  if (!state.vault) throw Error(kLockedText);
  save_open_books(state, *state.vault, db);
}

}  // namespace tindo
