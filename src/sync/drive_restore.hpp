#pragma once

#include <string>
#include <vector>

#include "sync/drive_backup.hpp"
#include "sync/drive_status.hpp"
#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The stored refresh token. Throws the locked text, "Connect Google Drive first" or SQLite's.
std::string read_refresh_token(VaultState& vault_state);

// The body of `drive_list`: the backups in the Drive folder, newest first.
std::vector<DriveBackup> drive_list(VaultState& vault_state);

Json drive_backups_json(const std::vector<DriveBackup>& backups);

// The body of `drive_restore`: downloads the backup `id`, opens it with `password` in memory
// and swaps it in as the books, keeping this device's Drive sign-in and the password. The
// lock always follows the new books afterwards. Runs one at a time. Throws "That backup was
// not found", Google's texts, "The backup stopped half way. Try again.", the backup reader's
// and the swap's texts.
void restore_from_drive(VaultState& vault_state, SyncState& sync, const std::string& id,
                        const std::string& password);

// The body of `drive_disconnect`: asks Google to revoke the grant (the outcome is not
// read), then blanks the Drive keys.
DriveStatus drive_disconnect(VaultState& vault_state);

}  // namespace tindo
