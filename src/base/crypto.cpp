/*
 * Wraps OpenSSL and Argon2 for hashing, message authentication, sealing, key agreement, signature
 * checks and password stretching. Sealing and opening share start_cipher, add_aad and
 * cipher_update, and the order is fixed: key and nonce, then the associated data, then the text,
 * then the tag. The cipher functions and the signature check report failure as false, while
 * hashing, key agreement and Argon2 throw Error. Opened text is written out before its tag has
 * been checked, so it counts for nothing until the check has passed.
 */
#include "base/crypto.hpp"

#include <argon2.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/mman.h>

#include <climits>
#include <string>
#include <utility>

#include "base/error.hpp"

namespace tindo {

// Outside the unnamed namespace: the streams' own state holds one.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

namespace {

// Fetched once: the implicit fetch of EVP_sha256() costs more than hashing 48 bytes,
// and the backup key stretching hashes 300,000 times.
const EVP_MD* sha256_md() {
  // Never freed: it serves every hash until the program ends. Initialising a function's static is
  // thread-safe in C++, so two first callers do not race.
  static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return md;
}

// Null if OpenSSL offers no such cipher, and it stays null for the whole run; callers test for it
// before starting.
const EVP_CIPHER* chacha_cipher() {
  static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "ChaCha20-Poly1305", nullptr);
  return cipher;
}

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

struct PkeyContextFree {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree>;

// EVP takes int lengths; large images go through in pieces.
constexpr size_t kChunk = size_t{1} << 30;

// Works through the input in pieces of at most 1 GiB: 2.5 GiB goes as 1, 1 and 0.5. ChaCha20 is a
// stream cipher, so every piece yields as many bytes as it takes, and a different count is treated
// as failure. Empty input succeeds without a call.
bool cipher_update(EVP_CIPHER_CTX* ctx, bool encrypt, const uint8_t* in, size_t size,
                   uint8_t* out) {
  size_t done = 0;
  while (done < size) {
    const size_t piece = std::min(kChunk, size - done);
    int written = 0;
    const int ok =
        encrypt ? EVP_EncryptUpdate(ctx, out + done, &written, in + done, static_cast<int>(piece))
                : EVP_DecryptUpdate(ctx, out + done, &written, in + done, static_cast<int>(piece));
    if (ok != 1 || static_cast<size_t>(written) != piece) return false;
    done += piece;
  }
  return true;
}

// A null output pointer tells EVP that the bytes are associated data: covered by the tag, but not
// encrypted. It has to come before the first byte of text. The data goes in as one call, hence the
// limit of INT_MAX.
bool add_aad(EVP_CIPHER_CTX* ctx, bool encrypt, std::span<const uint8_t> aad) {
  if (aad.empty()) return true;
  if (aad.size() > INT_MAX) return false;
  int written = 0;
  return (encrypt
              ? EVP_EncryptUpdate(ctx, nullptr, &written, aad.data(), static_cast<int>(aad.size()))
              : EVP_DecryptUpdate(ctx, nullptr, &written, aad.data(),
                                  static_cast<int>(aad.size()))) == 1;
}

// Argon2's memory comes from its own mapping with huge pages where the system has them:
// filling 32 MiB a 4 KiB page at a time costs more than the hashing itself.
int allocate_argon2_memory(uint8_t** memory, size_t size) {
  // The huge page advice that follows is only a hint. Its result is ignored because the mapping
  // works with ordinary pages too, just more slowly.
  void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return ARGON2_MEMORY_ALLOCATION_ERROR;
  ::madvise(mapped, size, MADV_HUGEPAGE);
  *memory = static_cast<uint8_t*>(mapped);
  return ARGON2_OK;
}

// Must stay the counterpart of allocate_argon2_memory: mapped memory goes back with munmap, not
// free().
void free_argon2_memory(uint8_t* memory, size_t size) { ::munmap(memory, size); }

// Replaces any context from an earlier message, so a stream can begin again. When sealing, a nonce
// must not be used twice with the same key: ChaCha20 would repeat its keystream and the two texts
// would give each other away.
bool start_cipher(CipherContext& ctx, bool encrypt, const Key32& key, const Nonce12& nonce,
                  std::span<const uint8_t> aad) {
  ctx.reset(EVP_CIPHER_CTX_new());
  if (!ctx || chacha_cipher() == nullptr) return false;
  const int started =
      encrypt ? EVP_EncryptInit_ex2(ctx.get(), chacha_cipher(), key.data(), nonce.data(), nullptr)
              : EVP_DecryptInit_ex2(ctx.get(), chacha_cipher(), key.data(), nonce.data(), nullptr);
  return started == 1 && add_aad(ctx.get(), encrypt, aad);
}

}  // namespace

// OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is not read
// again.
void secure_erase(void* data, size_t size) { OPENSSL_cleanse(data, size); }

struct Sha256::Impl {
  EVP_MD_CTX* ctx = nullptr;
  // True from the first update() until finish() or digest(); while false, the next update() starts
  // a new hash.
  bool started = false;
  // A context freshly started, copied for each digest(): cheaper than starting anew.
  EVP_MD_CTX* fresh = nullptr;
};

Sha256::Sha256() : impl_(std::make_unique<Impl>()) {
  impl_->ctx = EVP_MD_CTX_new();
  if (impl_->ctx == nullptr) throw Error("Tindo ran out of memory.");
}

Sha256::~Sha256() {
  EVP_MD_CTX_free(impl_->ctx);
  // `fresh` is still null if digest() was never called, which EVP_MD_CTX_free accepts.
  EVP_MD_CTX_free(impl_->fresh);
}

Sha256& Sha256::update(std::span<const uint8_t> bytes) {
  if (!impl_->started) {
    if (EVP_DigestInit_ex2(impl_->ctx, sha256_md(), nullptr) != 1) {
      throw Error("Tindo could not compute a checksum.");
    }
    impl_->started = true;
  }
  if (EVP_DigestUpdate(impl_->ctx, bytes.data(), bytes.size()) != 1) {
    throw Error("Tindo could not compute a checksum.");
  }
  return *this;
}

Digest Sha256::finish() {
  // Without any update() the context was never started. The empty update starts it, so the result
  // is the hash of an empty message.
  if (!impl_->started) update({});
  Digest digest{};
  unsigned int size = 0;
  // Cleared before the final step, so the object can be used for another message even if that step
  // fails.
  impl_->started = false;
  if (EVP_DigestFinal_ex(impl_->ctx, digest.data(), &size) != 1 || size != digest.size()) {
    throw Error("Tindo could not compute a checksum.");
  }
  return digest;
}

// Hashes one whole message and drops whatever earlier update() calls had gathered, since it works
// in the same context. Meant for many short messages in a row: only the first call pays for a
// start.
Digest Sha256::digest(std::span<const uint8_t> bytes) {
  impl_->started = false;
  if (impl_->fresh == nullptr) {
    impl_->fresh = EVP_MD_CTX_new();
    if (impl_->fresh == nullptr) throw Error("Tindo ran out of memory.");
    if (EVP_DigestInit_ex2(impl_->fresh, sha256_md(), nullptr) != 1) {
      // The pointer is cleared as it is freed. Otherwise the next call would copy from a freed
      // context, and the destructor would free it again.
      EVP_MD_CTX_free(std::exchange(impl_->fresh, nullptr));
      throw Error("Tindo could not compute a checksum.");
    }
  }
  Digest out{};
  unsigned int size = 0;
  // The copy overwrites all of ctx, so nothing of the previous message is left in it, while
  // `fresh` itself is never updated.
  if (EVP_MD_CTX_copy_ex(impl_->ctx, impl_->fresh) != 1 ||
      EVP_DigestUpdate(impl_->ctx, bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(impl_->ctx, out.data(), &size) != 1 || size != out.size()) {
    throw Error("Tindo could not compute a checksum.");
  }
  return out;
}

Digest sha256(std::span<const uint8_t> bytes) { return Sha256().update(bytes).finish(); }

Digest hmac_sha256(std::span<const uint8_t> key, std::span<const uint8_t> message) {
  Digest digest{};
  unsigned int size = 0;
  if (HMAC(sha256_md(), key.data(), static_cast<int>(key.size()), message.data(), message.size(),
           digest.data(), &size) == nullptr ||
      size != digest.size()) {
    throw Error("Tindo could not compute a checksum.");
  }
  return digest;
}

// `out` must have room for the text plus kAeadTagSize: for 100 bytes of text, the ciphertext fills
// bytes 0 to 99 and the tag follows from byte 100. After a false return, `out` may be partly
// written and is of no use.
bool aead_seal(const Key32& key, const Nonce12& nonce, std::span<const uint8_t> aad,
               std::span<const uint8_t> plaintext, uint8_t* out) {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx || chacha_cipher() == nullptr) return false;
  if (EVP_EncryptInit_ex2(ctx.get(), chacha_cipher(), key.data(), nonce.data(), nullptr) != 1) {
    return false;
  }
  if (!add_aad(ctx.get(), true, aad)) return false;
  if (!cipher_update(ctx.get(), true, plaintext.data(), plaintext.size(), out)) return false;
  int written = 0;
  // A stream cipher holds nothing back, so the final step must write no bytes; it completes the
  // tag that is read next.
  if (EVP_EncryptFinal_ex(ctx.get(), out + plaintext.size(), &written) != 1 || written != 0) {
    return false;
  }
  return EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, static_cast<int>(kAeadTagSize),
                             out + plaintext.size()) == 1;
}

bool aead_open(const Key32& key, const Nonce12& nonce, std::span<const uint8_t> aad,
               std::span<const uint8_t> sealed, uint8_t* out) {
  // Also keeps the subtraction below from wrapping round to a huge size.
  if (sealed.size() < kAeadTagSize) return false;
  // The tag sits at the end: 116 sealed bytes with a 16-byte tag leave 100 bytes of text, which is
  // what `out` must hold.
  const size_t size = sealed.size() - kAeadTagSize;
  AeadOpenStream open;
  const bool ok = open.begin(key, nonce, aad) && open.update({sealed.data(), size}, out) &&
                  open.check(sealed.subspan(size).first<kAeadTagSize>());
  // Text that failed its tag must not be used by mistake.
  if (!ok) secure_erase(out, size);
  return ok;
}

struct AeadSealStream::Impl {
  CipherContext ctx;
};

AeadSealStream::AeadSealStream() : impl_(std::make_unique<Impl>()) {}

AeadSealStream::~AeadSealStream() = default;

bool AeadSealStream::begin(const Key32& key, const Nonce12& nonce, std::span<const uint8_t> aad) {
  return start_cipher(impl_->ctx, true, key, nonce, aad);
}

bool AeadSealStream::update(std::span<const uint8_t> in, uint8_t* out) {
  return impl_->ctx && cipher_update(impl_->ctx.get(), true, in.data(), in.size(), out);
}

// Call it once, after the last update(): the final step closes the message, and the tag covers
// everything passed in until then. `out` receives kAeadTagSize bytes.
bool AeadSealStream::tag(uint8_t* out) {
  if (!impl_->ctx) return false;
  int written = 0;
  // The final call wants somewhere to write, though nothing is written for this cipher.
  uint8_t none[1];
  return EVP_EncryptFinal_ex(impl_->ctx.get(), none, &written) == 1 && written == 0 &&
         EVP_CIPHER_CTX_ctrl(impl_->ctx.get(), EVP_CTRL_AEAD_GET_TAG,
                             static_cast<int>(kAeadTagSize), out) == 1;
}

struct AeadOpenStream::Impl {
  CipherContext ctx;
};

AeadOpenStream::AeadOpenStream() : impl_(std::make_unique<Impl>()) {}

AeadOpenStream::~AeadOpenStream() = default;

bool AeadOpenStream::begin(const Key32& key, const Nonce12& nonce, std::span<const uint8_t> aad) {
  return start_cipher(impl_->ctx, false, key, nonce, aad);
}

// Gives out text that has not been verified yet. The caller must hold it back until check()
// returns true, and discard it otherwise, as aead_open does.
bool AeadOpenStream::update(std::span<const uint8_t> in, uint8_t* out) {
  return impl_->ctx && cipher_update(impl_->ctx.get(), false, in.data(), in.size(), out);
}

// Comes after the last update(). The expected tag is set first, and the final step then compares
// it with the computed one and fails on a difference.
bool AeadOpenStream::check(std::span<const uint8_t, kAeadTagSize> tag) {
  if (!impl_->ctx) return false;
  uint8_t expected[kAeadTagSize];
  // EVP_CIPHER_CTX_ctrl takes a pointer to non-const, so it gets a copy instead of the caller's
  // tag.
  std::copy(tag.begin(), tag.end(), expected);
  int written = 0;
  uint8_t none[1];
  return EVP_CIPHER_CTX_ctrl(impl_->ctx.get(), EVP_CTRL_AEAD_SET_TAG,
                             static_cast<int>(kAeadTagSize), expected) == 1 &&
         EVP_DecryptFinal_ex(impl_->ctx.get(), none, &written) == 1 && written == 0;
}

Key32 x25519_public_key(const Key32& private_key) {
  Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, private_key.data(),
                                        private_key.size()));
  Key32 out{};
  // Goes in as the room available and comes back as the bytes written, hence the comparison
  // afterwards.
  size_t size = out.size();
  if (!key || EVP_PKEY_get_raw_public_key(key.get(), out.data(), &size) != 1 ||
      size != out.size()) {
    throw Error("Could not lock the books");
  }
  return out;
}

// Both sides reach the same 32 bytes, each from its own private key and the other's public key.
Key32 x25519_shared(const Key32& private_key, const Key32& peer_public_key) {
  Pkey mine(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, private_key.data(),
                                         private_key.size()));
  Pkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peer_public_key.data(),
                                        peer_public_key.size()));
  if (!mine || !peer) throw Error("Could not lock the books");
  PkeyContext ctx(EVP_PKEY_CTX_new(mine.get(), nullptr));
  Key32 out{};
  size_t size = out.size();
  // OpenSSL refuses an all-zero result, which a peer key of low order would give.
  if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 ||
      EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) != 1 ||
      EVP_PKEY_derive(ctx.get(), out.data(), &size) != 1 || size != out.size()) {
    throw Error("Could not lock the books");
  }
  return out;
}

bool ed25519_verify(std::span<const uint8_t> public_key, std::span<const uint8_t> signature,
                    std::span<const uint8_t> message) {
  // A key or signature of the wrong length counts as not verified and does not throw, so callers
  // have a single failure to handle.
  if (public_key.size() != 32 || signature.size() != 64) return false;
  Pkey key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, public_key.data(), public_key.size()));
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Pure Ed25519 signs the message itself, so there is no digest to name.
  return key && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(),
                          message.size()) == 1;
}

// The same password, salt, memory cost and passes always give the same key, so whoever needs the
// key again must know the values it was made with. The memory cost is in KiB: 32768 means 32 MiB.
Key32 argon2id(std::span<const uint8_t> password, std::span<const uint8_t> salt,
               uint32_t memory_cost_kib, uint32_t passes) {
  Key32 out{};
  // Zeroed first, which leaves Argon2's optional secret and associated data empty.
  argon2_context ctx{};
  ctx.out = out.data();
  ctx.outlen = static_cast<uint32_t>(out.size());
  // Argon2 reads its inputs only; the context's fields are not const.
  ctx.pwd = const_cast<uint8_t*>(password.data());
  ctx.pwdlen = static_cast<uint32_t>(password.size());
  ctx.salt = const_cast<uint8_t*>(salt.data());
  ctx.saltlen = static_cast<uint32_t>(salt.size());
  ctx.t_cost = passes;
  ctx.m_cost = memory_cost_kib;
  // The number of lanes and the version below go into the hash, so changing either would change
  // every key derived from a password. The number of threads affects speed only.
  ctx.lanes = 1;
  ctx.threads = 1;
  ctx.version = ARGON2_VERSION_13;
  ctx.allocate_cbk = allocate_argon2_memory;
  ctx.free_cbk = free_argon2_memory;
  ctx.flags = ARGON2_DEFAULT_FLAGS;
  const int rc = argon2id_ctx(&ctx);
  // Argon2 checks the limits on its inputs itself, such as a salt that is too short, and its own
  // message is passed on.
  if (rc != ARGON2_OK) throw Error(argon2_error_message(rc));
  return out;
}

}  // namespace tindo
