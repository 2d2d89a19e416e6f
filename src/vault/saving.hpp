#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "base/json.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// Seals the in-memory books of a protected file and writes them over the data file.
// Called with the database mutex held, after a command changed protected books.
// Throws Error with the owner's sentence; the change then stays in memory until the next
// successful save.
void save_after_change(VaultState& state, Db& db);

// The save itself, for callers that already hold the vault mutex: reseals the support
// escrow with the current profile and writes the file; marks the vault when it fails.
void save_open_books(VaultState& state, Vault& vault, Db& db);

// save_data_file and write_data_file for the books' own file: the data folder's lock is
// checked (ensure_books_lock_held) before anything is written, and again just before the
// written file replaces the data file.
void save_books_file(VaultState& state, const Vault& vault, Db& db);
void write_books_file(VaultState& state, std::span<const uint8_t> bytes);

// What the owner reads when a step left the connection inside a transaction.
constexpr char kUnfinishedChangeText[] =
    "The change could not be finished and was undone. Check that the disk has free space, "
    "then try again.";

// The frame of one database step: takes the database mutex, runs `step`, and seals protected
// books when the step changed them (also when it failed). Used by the command frame and by
// every body that runs several database steps itself. Rethrows the step's error; once the
// data folder's lock is lost, the step's changes are refused with kBooksTakenText (a step
// that begins after the loss may not even start a write; its reads still run).
Json with_books(VaultState& state, const std::function<Json(Db&)>& step);

}  // namespace tindo
