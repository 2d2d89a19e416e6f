#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/crypto.hpp"
#include "base/db.hpp"

// Sealed database images read from a file the owner picked (a copy of a protected data file,
// a locked backup): the key is known before the body is touched, then the body is read in
// pieces straight into the buffer its books will live in and opened close behind the reader.
namespace tindo {

// Reads exactly `out.size()` bytes at `offset`; false when the file ended first.
// Throws Error with the system's text when reading fails.
[[nodiscard]] bool read_exactly_at(int fd, std::span<uint8_t> out, uint64_t offset);

// The ciphertext of `size` bytes at `offset` in `fd`, followed by its 16-byte tag, opened
// under `key` and `nonce` with `aad` as associated data. A second thread decrypts each piece
// where it lies right after the reader put it there. Nothing when the tag does not match or
// the file ends early; the buffer is then erased. Throws SQLite's out-of-memory or the
// system's text.
std::optional<SqliteImage> read_sealed_image(int fd, uint64_t offset, size_t size, const Key32& key,
                                             const Nonce12& nonce, std::span<const uint8_t> aad);

}  // namespace tindo
