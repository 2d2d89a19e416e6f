#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// Calls `use` with an image of the whole books, in memory, while the database mutex is held
// (the bytes are valid only during the call). Plain books in rollback-journal mode are the
// data file itself, mapped; protected books lend their in-memory image. Never a plain copy
// on disk. Throws SQLite's or the system's text, or whatever `use` throws.
void with_books_image(VaultState& vault_state,
                      const std::function<void(std::span<const uint8_t>)>& use);

}  // namespace tindo
