/*
 * Wraps the data key under a key that Argon2id stretches from a secret, and unwraps it again. Both
 * directions must use the same costs and the slot's own salt and nonce, or the tag does not match.
 */
#include "vault/key_slots.hpp"

#include <cstring>

#include "base/error.hpp"
#include "base/random.hpp"

namespace tindo {

Key32 random_key() {
  const auto bytes = random_bytes(32);
  Key32 key{};
  std::memcpy(key.data(), bytes.data(), key.size());
  return key;
}

Nonce12 random_nonce() {
  const auto bytes = random_bytes(12);
  Nonce12 nonce{};
  std::memcpy(nonce.data(), bytes.data(), nonce.size());
  return nonce;
}

KeySlot make_key_slot(const Key32& data_key, std::string_view secret, uint32_t memory_cost_kib,
                      uint32_t passes) {
  KeySlot slot;
  const auto salt = random_bytes(slot.salt.size());
  std::memcpy(slot.salt.data(), salt.data(), slot.salt.size());
  slot.nonce = random_nonce();
  Key32 slot_key = argon2id(as_bytes(secret), slot.salt, memory_cost_kib, passes);
  EraseOnExit erase(slot_key);
  // Writes 48 bytes: the 32 sealed key bytes, then the 16-byte tag.
  if (!aead_seal(slot_key, slot.nonce, {}, data_key, slot.wrapped_key.data())) {
    throw Error(kCouldNotLockBooksText);
  }
  return slot;
}

std::optional<Key32> unwrap_key_slot(const KeySlot& slot, std::string_view secret,
                                     uint32_t memory_cost_kib, uint32_t passes) {
  Key32 slot_key{};
  EraseOnExit erase(slot_key);
  try {
    slot_key = argon2id(as_bytes(secret), slot.salt, memory_cost_kib, passes);
  } catch (const Error&) {
    return std::nullopt;
  }
  Key32 data_key{};
  // The tag is the test of the secret; the slot holds no separate hash to compare.
  if (!aead_open(slot_key, slot.nonce, {}, slot.wrapped_key, data_key.data())) {
    return std::nullopt;
  }
  return data_key;
}

// Uses the vault's costs because the file header has one pair for both slots. If wrapping throws,
// the old slot stays.
void replace_pin_slot(Vault& vault, const std::string& pin) {
  vault.pin_slot = make_key_slot(vault.data_key, pin, vault.memory_cost_kib, vault.passes);
}

}  // namespace tindo
