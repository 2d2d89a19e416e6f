#pragma once

#include <optional>
#include <string>

#include "vault/vault_state.hpp"

namespace tindo {

// Plain books: stores the PIN and seals the books into the protected file; answers the
// new recovery code. Protected books: a new PIN slot and PIN rows; answers nothing.
// Throws "A PIN is 4 to 6 digits", "The current PIN is not right", the sealing's and the
// save's texts. When plain books cannot be sealed their PIN rows are put back as they were.
std::optional<std::string> set_pin(VaultState& vault_state,
                                   const std::optional<std::string>& current,
                                   const std::string& pin);

// Seals plain books that already have a PIN; answers the new recovery code.
// Throws "The data file is already locked with your PIN" or "That PIN is not right".
std::string protect_file(VaultState& vault_state, const std::string& pin);

// A new recovery slot for the open protected file; answers its code. The old code stops
// working. Throws "Set a PIN first", "That PIN is not right" or the save's text.
std::string new_recovery_code(VaultState& vault_state, const std::string& pin);

// Removes the PIN; protected books are written back as a plain database file.
// Throws "The current PIN is not right" or the write's text.
void remove_pin(VaultState& vault_state, const std::string& current);

// Turns the open plain books into the protected file; the database mutex is held by the
// caller. Nothing changes when it throws. Answers the recovery code.
std::string lock_data_file(VaultState& vault_state, const std::string& pin);

// Removes "-journal", "-wal" and "-shm" files of `data_file`; no connection may be open.
void remove_stale_journals(const std::filesystem::path& data_file);

}  // namespace tindo
