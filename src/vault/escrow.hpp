#pragma once

#include <optional>
#include <string>

#include "base/crypto.hpp"
#include "base/db.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// Names the escrow and its version; hashed in front of the key material of every seal.
constexpr char kEscrowLabel[] = "TINDO-ESCROW-v01";
constexpr size_t kEscrowIdentitySize = 64;

// The support public key: TINDO_SUPPORT_PUBLIC_KEY in `env` when set, otherwise the build's.
// Nothing when that text does not decode to exactly 32 bytes (support is then off).
std::optional<Key32> support_public_key(const Env& env);

// "business name | business phone", both trimmed; the empty text when the profile
// cannot be read.
std::string escrow_identity_text(Db& db);

// The identity's bytes cut to at most 64 without splitting a character, zero-padded.
std::array<uint8_t, kEscrowIdentitySize> escrow_identity_block(const std::string& identity);

// Seals the data key and identity to the support key and puts the result in the vault.
// Without a key nothing happens and the vault keeps its escrow.
// Throws Error(kCouldNotLockBooksText) or the random source's text.
void seal_support_escrow(Vault& vault, const std::string& identity,
                         const std::optional<Key32>& support_key);

}  // namespace tindo
