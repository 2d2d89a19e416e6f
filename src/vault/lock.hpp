#pragma once

#include <mutex>

#include "app/app_state.hpp"
#include "base/json.hpp"

namespace tindo {

constexpr char kLockedText[] = "Tindo is locked. Enter your PIN first.";

// Throws Error(kLockedText) while the books are locked. Reads the flag only.
void ensure_unlocked(const AppState& state);

// The held vault mutex. Callers that also need the database take db_mutex first.
[[nodiscard]] std::unique_lock<std::mutex> lock_vault(AppState& state);

// Whether a PIN is set in the open books; takes the database mutex, and seals protected
// books if the read changed them. Throws SQLite::Exception or the save's Error.
bool read_pin_state(AppState& state);

// {has_pin, locked, protected, support}.
Json lock_status(AppState& state);

// Locks the books; answers whether they are now locked (false: plain books without a PIN).
// Protected books whose last save failed are saved first; if that save fails again the
// books stay open and its Error is thrown.
bool lock_now(AppState& state);

}  // namespace tindo
