#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/crypto.hpp"
#include "base/db.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// Backups: the locked backup file, the key its password makes, and making a backup.

constexpr char kLockedBackupMagic[] = "TINDOBK1";
constexpr uint32_t kBackupIterations = 300000;
constexpr uint32_t kMaxBackupIterations = 5000000;
constexpr size_t kLockedBackupHeaderSize = 40;

// Throws Error("Use a password of at least 6 letters or numbers") for fewer than six
// characters (code points, not bytes).
void check_backup_password(const std::string& password);

// The iterated, salted SHA-256 that turns a backup password into its key.
Key32 derive_backup_key(std::string_view password, std::span<const uint8_t, 16> salt,
                        uint32_t iterations);

// The locked backup file of `image` under `password`.
// Throws the password rule's text, the random source's, or "Could not lock the backup".
std::vector<uint8_t> write_locked_backup(const std::string& password,
                                         std::span<const uint8_t> image);

// The database image inside a locked backup, decrypted straight into a buffer SQLite can take
// over. Throws Error("That file is not a locked Tindo backup") or Error("That password does not
// open this backup").
SqliteImage read_locked_backup(const std::string& password, std::span<const uint8_t> file);

// read_locked_backup for a file of `file_size` bytes open at `fd`: the header is checked and the
// key stretched before the body is touched; the body is then read in pieces straight into the
// image's buffer and decrypted close behind the reader. Throws the same texts, or the system's
// text when reading fails.
SqliteImage read_locked_backup_file(int fd, uint64_t file_size, const std::string& password);

// The stretched key, salt and nonce of one locked backup; the key is erased with it.
struct LockedBackupKey {
  std::array<uint8_t, 16> salt{};
  Nonce12 nonce{};
  Key32 key{};
  ~LockedBackupKey();
};
// Throws the password rule's text or the random source's.
LockedBackupKey new_locked_backup_key(const std::string& password);
// "TINDOBK1", the iteration count, the salt and the nonce.
std::array<uint8_t, kLockedBackupHeaderSize> locked_backup_header(const LockedBackupKey& key);

// The body of `backup`: a locked backup when `password` is non-empty, a plain database
// copy otherwise; to `dest` (a path or file URL) or to Downloads. Answers where it went.
// A locked backup is sealed from the open books while the database mutex is held, as long
// as a VACUUM INTO of them would hold it.
std::string make_backup(VaultState& vault_state, const std::optional<std::string>& dest,
                        const std::optional<std::string>& password);

}  // namespace tindo
