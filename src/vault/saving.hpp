#pragma once

#include "app/app_state.hpp"

namespace tindo {

// Seals the in-memory books of a protected file and writes them over the data file.
// Called with the database mutex held, after a command changed protected books.
// Throws Error with the owner's sentence; the change then stays in memory until the next
// successful save.
void save_after_change(AppState& state, Db& db);

// The save itself, for callers that already hold the vault mutex: reseals the support
// escrow with the current profile and writes the file; marks the vault when it fails.
void save_open_books(AppState& state, Vault& vault, Db& db);

}  // namespace tindo
