#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/crypto.hpp"
#include "base/text.hpp"  // decode_hex, for the typed codes that carry keys
#include "vault/vault_state.hpp"

// The key slots: each one secret's way to the data key (the PIN, the recovery code), the
// data key sealed under a key stretched from that secret.
namespace tindo {

constexpr char kCouldNotLockBooksText[] = "Could not lock the books";

Key32 random_key();
Nonce12 random_nonce();

// A new slot wrapping `data_key` under Argon2id of `secret`.
// Throws Error with Argon2's or the random source's text, or kCouldNotLockBooksText.
KeySlot make_key_slot(const Key32& data_key, std::string_view secret, uint32_t memory_cost_kib,
                      uint32_t passes);

// The data key, or nothing when `secret` does not open the slot (an Argon2 failure counts
// as a wrong secret).
std::optional<Key32> unwrap_key_slot(const KeySlot& slot, std::string_view secret,
                                     uint32_t memory_cost_kib, uint32_t passes);

// A new PIN slot under the vault's key and costs; the recovery slot and escrow stay.
void replace_pin_slot(Vault& vault, const std::string& pin);

}  // namespace tindo
