#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "books/books_file.hpp"
#include "vault/data_file.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

constexpr char kNotBackupText[] = "That file is not a Tindo backup";

// The largest copy a restore reads: far above any real backup, below what exhausts memory.
constexpr uint64_t kMaxRestoreBytes = uint64_t{2} << 30;

// The body of `restore`: reads the picked file (a path or file URL) — a plain database
// copy, a locked backup or a copy of a protected file — and swaps it in as the books.
// Throws "This copy is locked with a PIN. Enter the PIN it had.", "This backup is locked.
// Enter its password.", "That PIN does not open this copy", the backup reader's texts,
// "That file is not a Tindo backup" (also for what is no regular file, or is larger than
// kMaxRestoreBytes), or the failing step's text.
void restore_backup(VaultState& vault_state, const std::string& file,
                    const std::optional<std::string>& password);

// An outside database image (a restore, a Drive backup, a Wi-Fi copy) opened in memory by the
// one path every outside copy takes: nothing its schema brings may run, every query is time
// bound, views and triggers are dropped, its integrity and its tables are checked, missing
// tables are made. Throws "That file is not a Tindo backup".
std::unique_ptr<Db> open_outside_copy(std::vector<uint8_t> image,
                                      ImageOrigin origin = ImageOrigin::Outside);
// The same for an image already in SQLite's memory (a picked file or a backup just read).
std::unique_ptr<Db> open_outside_copy(SqliteImage image, ImageOrigin origin);

// Swaps a copy open_outside_copy opened in as the books, after a safety copy of the current
// books beside the data file (under the next free name when one of that second exists).
// Protected books keep their keys and PIN; plain books get their data file replaced atomically
// (on failure the old books are opened again). This device's own settings (sign-ins, keys,
// tokens, Drive backup password) stay; the copy's are not taken.
void replace_books_with_copy(VaultState& vault_state, std::unique_ptr<Db> books);

// Plain books: locked exactly when the new books hold a PIN. Protected books: nothing.
void relock_after_replace(VaultState& vault_state);

// `db_path` with its extension replaced by "before-restore-" + the local second + ".db".
std::filesystem::path safety_copy_path(const std::filesystem::path& db_path);

}  // namespace tindo
