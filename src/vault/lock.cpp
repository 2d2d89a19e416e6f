/*
 * Guards access to the books through shared flags and mutexes, and closes them on request. Locking
 * plain books sets a flag, while protected books are also swapped for an empty database and their
 * data key is wiped.
 */
#include "vault/lock.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "vault/escrow.hpp"
#include "vault/pin.hpp"
#include "vault/saving.hpp"

namespace tindo {

void ensure_unlocked(const VaultState& state) {
  if (state.locked.load()) throw Error(kLockedText);
}

void ensure_books_lock_held(const VaultState& state) {
  if (state.books_lock_held && !state.books_lock_held()) throw Error(kBooksTakenText);
}

std::unique_lock<std::mutex> lock_vault(VaultState& state) {
  return std::unique_lock<std::mutex>(state.vault_mutex);
}

bool read_pin_state(VaultState& state) {
  return with_books(state, [](Db& db) -> Json { return pin_is_set(db); }).get<bool>();
}

Json lock_status(VaultState& state) {
  Json out = Json::object();
  const bool is_protected = state.is_protected.load();
  // Protected books answer without a query: once locked, the open database is the empty one, which
  // would show no PIN.
  out["has_pin"] = is_protected ? true : read_pin_state(state);
  out["locked"] = state.locked.load();
  out["protected"] = is_protected;
  out["support"] = support_public_key(state.env).has_value();
  return out;
}

bool lock_now(VaultState& state) {
  std::lock_guard db_lock(state.db_mutex);
  if (!state.is_protected.load()) {
    // Plain books keep their connection; the flag alone keeps data commands out.
    const bool has_pin = pin_is_set(*state.db);
    if (has_pin) {
      state.db.lock_changed();
      state.locked.exchange(true);
    }
    return has_pin;
  }
  // Opened before anything changes, so a failure here leaves the books as they were.
  auto empty = open_memory_database();
  auto vault_lock = lock_vault(state);
  // Dropping the books must not drop a change that a failed save left only in memory.
  if (state.vault && state.vault->save_pending) save_open_books(state, *state.vault, *state.db);
  state.db = std::move(empty);
  // Wiped while the vault still exists; after the reset the key could no longer be reached.
  if (state.vault) secure_erase(state.vault->data_key.data(), state.vault->data_key.size());
  state.vault.reset();
  state.locked.exchange(true);
  return true;
}

}  // namespace tindo
