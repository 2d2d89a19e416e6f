#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.hpp"
#include "base/crypto.hpp"

namespace tindo {

constexpr char kLockedBackupMagic[] = "TINDOBK1";
constexpr uint32_t kBackupIterations = 300000;
constexpr uint32_t kMaxBackupIterations = 5000000;
constexpr size_t kLockedBackupHeaderSize = 40;

// Throws Error("Use a password of at least 6 letters or numbers") for fewer than six
// characters (code points, not bytes).
void check_backup_password(const std::string& password);

// The path of `name` in the cache folder (created 0700); a stale file of that name is
// deleted first. Throws Error with the system's text.
std::filesystem::path app_data_path(const std::string& name);

// The iterated, salted SHA-256 that turns a backup password into its key.
Key32 derive_backup_key(std::string_view password, std::span<const uint8_t, 16> salt,
                        uint32_t iterations);

// The locked backup file of `image` under `password`.
// Throws the password rule's text, the random source's, or "Could not lock the backup".
std::vector<uint8_t> write_locked_backup(const std::string& password,
                                         std::span<const uint8_t> image);

// The database image inside a locked backup. Throws Error("That file is not a locked Tindo
// backup") or Error("That password does not open this backup").
std::vector<uint8_t> read_locked_backup(const std::string& password, std::span<const uint8_t> file);

// A compact, consistent copy of the open books, made in memory (decrypted books never
// touch the disk). Takes the database mutex for the moment of the copy.
std::vector<uint8_t> books_image(AppState& app);

// The body of `backup`: a locked backup when `password` is non-empty, a plain database
// copy otherwise; to `dest` (a path or file URL) or to Downloads. Answers where it went.
std::string make_backup(AppState& app, const std::optional<std::string>& dest,
                        const std::optional<std::string>& password);

}  // namespace tindo
