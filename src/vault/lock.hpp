#pragma once

#include <mutex>

#include "base/json.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The books' lock: the checks every command makes, the lock status and locking.

constexpr char kLockedText[] = "Tindo is locked. Enter your PIN first.";

// Throws Error(kLockedText) while the books are locked. Reads the flag only.
void ensure_unlocked(const VaultState& state);

constexpr char kBooksTakenText[] =
    "These books may be open in another Tindo: the lock file in their folder was removed or "
    "replaced while this Tindo ran. So that neither undoes the other's changes, this one saves "
    "nothing more. Close it, then start Tindo again.";

// Throws Error(kBooksTakenText) once this program no longer holds its data folder's lock.
// Called before every write of the books.
void ensure_books_lock_held(const VaultState& state);

// The held vault mutex. Callers that also need the database take db_mutex first.
[[nodiscard]] std::unique_lock<std::mutex> lock_vault(VaultState& state);

// Whether a PIN is set in the open books; takes the database mutex, and seals protected
// books if the read changed them. Throws SQLite::Exception or the save's Error.
bool read_pin_state(VaultState& state);

// {has_pin, locked, protected, support}.
Json lock_status(VaultState& state);

// Locks the books; answers whether they are now locked (false: plain books without a PIN).
// Protected books whose last save failed are saved first; if that save fails again the
// books stay open and its Error is thrown.
bool lock_now(VaultState& state);

}  // namespace tindo
