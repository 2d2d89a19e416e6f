/*
 * Seals the vault's data key and a short identity text to the support public key, for the holder
 * of the matching secret key to open. Each seal makes a new X25519 pair; the shared secret and
 * both public keys are hashed into the sealing key, and the result lands in the vault's escrow
 * field.
 */
#include "vault/escrow.hpp"

#include <cstring>

#include "base/build_settings.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "books/profile.hpp"
#include "vault/key_slots.hpp"

namespace tindo {
namespace {

// 32 key bytes and 64 identity bytes make 96; with public key 32, nonce 12 and tag 16 the escrow
// takes 156.
constexpr size_t kPlaintextSize = 32 + kEscrowIdentitySize;

// Where a cut may fall: not before a UTF-8 continuation byte.
bool is_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::optional<Key32> support_public_key(const Env& env) {
  const auto bytes = decode_hex(support_public_key_setting(env));
  if (!bytes || bytes->size() != 32) return std::nullopt;
  Key32 key{};
  std::memcpy(key.data(), bytes->data(), key.size());
  return key;
}

std::string escrow_identity_text(Db& db) {
  try {
    const Profile profile = load_profile(db);
    return trim(profile.name) + " | " + trim(profile.phone);
  } catch (const std::exception&) {
    return "";
  }
}

std::array<uint8_t, kEscrowIdentitySize> escrow_identity_block(const std::string& identity) {
  std::array<uint8_t, kEscrowIdentitySize> block{};
  size_t size = std::min(identity.size(), block.size());
  // identity[size] is the first byte dropped. With a three-byte character at bytes 62 to 64, the
  // cut steps back from 64 to 62 and the last two block bytes stay zero.
  if (size < identity.size()) {
    while (size > 0 && is_continuation(static_cast<uint8_t>(identity[size]))) --size;
  }
  std::memcpy(block.data(), identity.data(), size);
  return block;
}

void seal_support_escrow(Vault& vault, const std::string& identity,
                         const std::optional<Key32>& support_key) {
  if (!support_key) return;
  Key32 ephemeral_secret = random_key();
  EraseOnExit erase_secret(ephemeral_secret);
  // RFC 7748 clamping; OpenSSL clamps too, but the stored secret should be the real one.
  ephemeral_secret[0] &= 248;
  ephemeral_secret[31] &= 127;
  ephemeral_secret[31] |= 64;
  const Key32 ephemeral_public = x25519_public_key(ephemeral_secret);
  Key32 shared = x25519_shared(ephemeral_secret, *support_key);
  EraseOnExit erase_shared(shared);
  const Nonce12 nonce = random_nonce();

  std::array<uint8_t, kPlaintextSize> plaintext{};
  EraseOnExit erase_plaintext(plaintext);
  std::memcpy(plaintext.data(), vault.data_key.data(), 32);
  const auto block = escrow_identity_block(identity);
  std::memcpy(plaintext.data() + 32, block.data(), block.size());

  // Opening needs the same four parts in this order; the label goes in as 16 bytes, without its
  // terminating zero.
  Sha256 hash;
  hash.update(as_bytes(std::string_view(kEscrowLabel, 16)))
      .update(shared)
      .update(ephemeral_public)
      .update(*support_key);
  Key32 seal_key = hash.finish();
  EraseOnExit erase_key(seal_key);

  // Filled locally, so a failed seal leaves the vault's earlier escrow in place.
  SupportEscrow escrow{};
  std::memcpy(escrow.data(), ephemeral_public.data(), 32);
  std::memcpy(escrow.data() + 32, nonce.data(), 12);
  if (!aead_seal(seal_key, nonce, {}, plaintext, escrow.data() + 44)) {
    throw Error(kCouldNotLockBooksText);
  }
  vault.support_escrow = escrow;
}

}  // namespace tindo
