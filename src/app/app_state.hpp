#pragma once

#include <filesystem>
#include <memory>

#include "base/desktop.hpp"
#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The one state object the command frame holds: the books and their lock, what the Drive,
// Wi-Fi and update commands share, and the desktop. Each subsystem receives only its part.
struct AppState : VaultState {
  SyncState sync;
  Desktop* desktop = nullptr;  // Not owned; outlives the state.
};

// Opens the books at `db_path` as the program's start does, in the environment `env` (read
// once, at start): a file that begins with a protected magic starts locked and protected with
// an empty in-memory database; anything else is opened (or created) as plain books. Throws
// with SQLite's message.
std::unique_ptr<AppState> open_app_state(const std::filesystem::path& db_path, Env env);

}  // namespace tindo
