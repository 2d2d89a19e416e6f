#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace tindo {

// The crypto wrappers: SHA-256, HMAC, ChaCha20-Poly1305, X25519, Ed25519 (OpenSSL), Argon2id.

using Key32 = std::array<uint8_t, 32>;
using Nonce12 = std::array<uint8_t, 12>;
using Digest = std::array<uint8_t, 32>;

constexpr size_t kAeadTagSize = 16;

// The bytes of a text, for the routines below.
inline std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Overwrites secret bytes so the compiler cannot drop the write.
void secure_erase(void* data, size_t size);

// Erases a key when it leaves scope, on every path.
template <class T>
class EraseOnExit {
 public:
  explicit EraseOnExit(T& secret) : secret_(secret) {}
  ~EraseOnExit() { secure_erase(secret_.data(), secret_.size() * sizeof(secret_[0])); }
  EraseOnExit(const EraseOnExit&) = delete;
  EraseOnExit& operator=(const EraseOnExit&) = delete;

 private:
  T& secret_;
};

// Incremental SHA-256.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  Sha256& update(std::span<const uint8_t> bytes);
  // The digest of everything given since construction or the last finish(); starts anew.
  Digest finish();
  // The digest of `bytes` alone, on the same digest context: for many short messages in a
  // row. Whatever update() gave since the last finish() is dropped.
  Digest digest(std::span<const uint8_t> bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

Digest sha256(std::span<const uint8_t> bytes);

Digest hmac_sha256(std::span<const uint8_t> key, std::span<const uint8_t> message);

// ChaCha20-Poly1305 (RFC 8439). `out` receives the ciphertext followed by the 16-byte tag
// (plaintext.size() + 16 bytes). Answers false when the library fails.
[[nodiscard]] bool aead_seal(const Key32& key, const Nonce12& nonce, std::span<const uint8_t> aad,
                             std::span<const uint8_t> plaintext, uint8_t* out);

// Opens ciphertext-and-tag into `out` (sealed.size() - 16 bytes). Answers false when the
// tag does not match or the input is shorter than a tag; `out` is then erased.
[[nodiscard]] bool aead_open(const Key32& key, const Nonce12& nonce, std::span<const uint8_t> aad,
                             std::span<const uint8_t> sealed, uint8_t* out);

// ChaCha20-Poly1305 sealing in pieces, for images too large to hold twice: the pieces'
// ciphertexts, then tag(), equal aead_seal of the whole. Each call answers false when the
// library fails.
class AeadSealStream {
 public:
  AeadSealStream();
  ~AeadSealStream();
  AeadSealStream(const AeadSealStream&) = delete;
  AeadSealStream& operator=(const AeadSealStream&) = delete;

  [[nodiscard]] bool begin(const Key32& key, const Nonce12& nonce, std::span<const uint8_t> aad);
  // Writes in.size() bytes of ciphertext to `out`.
  [[nodiscard]] bool update(std::span<const uint8_t> in, uint8_t* out);
  [[nodiscard]] bool tag(uint8_t* out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The opening side, for bodies read in pieces: update() may decrypt in place (`out` equal to
// in.data()). Nothing it gives may be used before check() answered true for the whole text;
// the caller erases it otherwise.
class AeadOpenStream {
 public:
  AeadOpenStream();
  ~AeadOpenStream();
  AeadOpenStream(const AeadOpenStream&) = delete;
  AeadOpenStream& operator=(const AeadOpenStream&) = delete;

  [[nodiscard]] bool begin(const Key32& key, const Nonce12& nonce, std::span<const uint8_t> aad);
  [[nodiscard]] bool update(std::span<const uint8_t> in, uint8_t* out);
  // Whether everything given to update() matches `tag`.
  [[nodiscard]] bool check(std::span<const uint8_t, kAeadTagSize> tag);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// X25519 (RFC 7748): the public key of a private key (clamped as the curve requires), and
// the shared value of a private key and a peer's public key. Throw Error on a failure of
// the library or a peer key of low order.
Key32 x25519_public_key(const Key32& private_key);
Key32 x25519_shared(const Key32& private_key, const Key32& peer_public_key);

// Whether `signature` (64 bytes) is the Ed25519 signature (RFC 8032, pure) of exactly
// `message` under the raw 32-byte `public_key`. Any failure of the library answers false.
[[nodiscard]] bool ed25519_verify(std::span<const uint8_t> public_key,
                                  std::span<const uint8_t> signature,
                                  std::span<const uint8_t> message);

// Argon2id, version 0x13, parallelism 1, 32-byte output, no secret and no associated data.
// Throws Error with Argon2's message (for instance a memory cost below its minimum).
Key32 argon2id(std::span<const uint8_t> password, std::span<const uint8_t> salt,
               uint32_t memory_cost_kib, uint32_t passes);

}  // namespace tindo
