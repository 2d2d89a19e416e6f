#include "sync/copy_payload.hpp"

#include <cstring>

#include "base/error.hpp"
#include "base/random.hpp"
#include "vault/backup.hpp"

namespace tindo {
namespace {

constexpr char kCouldNotLockCopyText[] = "Could not lock the copy";

std::string normalise_code(std::string_view code) {
  std::string out;
  for (char c : code) {
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      out += c;
    }
  }
  return out;
}

}  // namespace

Key32 derive_copy_key(std::string_view code, std::span<const uint8_t, 16> salt) {
  // The same iterated hash that stretches a backup password.
  return derive_backup_key(normalise_code(code), salt, kCopyKeyRounds);
}

CopySealer::~CopySealer() { secure_erase(key.data(), key.size()); }

CopySealer prepare_copy_seal(std::string_view code) {
  CopySealer sealer;
  const auto salt = random_bytes(sealer.salt.size());
  std::memcpy(sealer.salt.data(), salt.data(), salt.size());
  const auto nonce = random_bytes(sealer.nonce.size());
  std::memcpy(sealer.nonce.data(), nonce.data(), nonce.size());
  sealer.key = derive_copy_key(code, sealer.salt);
  return sealer;
}

std::vector<uint8_t> seal_copy_with(const CopySealer& sealer, std::span<const uint8_t> image) {
  const uint64_t sealed = uint64_t{image.size()} + kAeadTagSize;
  std::vector<uint8_t> out(kCopyHeaderSize + sealed);
  std::memcpy(out.data(), kCopyMagic, 6);
  std::memcpy(out.data() + 6, sealer.salt.data(), sealer.salt.size());
  std::memcpy(out.data() + 22, sealer.nonce.data(), sealer.nonce.size());
  for (int i = 0; i < 8; ++i) out[34 + i] = static_cast<uint8_t>(sealed >> (56 - 8 * i));
  if (!aead_seal(sealer.key, sealer.nonce, {}, image, out.data() + kCopyHeaderSize)) {
    throw Error(kCouldNotLockCopyText);
  }
  return out;
}

std::vector<uint8_t> seal_copy(std::span<const uint8_t> image, std::string_view code) {
  const CopySealer sealer = prepare_copy_seal(code);
  return seal_copy_with(sealer, image);
}

CopyHeader check_copy_header(std::span<const uint8_t, kCopyHeaderSize> header) {
  if (std::memcmp(header.data(), kCopyMagic, 6) != 0) throw Error(kNotTindoBooksText);
  CopyHeader out;
  for (int i = 0; i < 8; ++i) out.sealed_size = (out.sealed_size << 8) | header[34 + i];
  if (out.sealed_size > kMaxSealedCopy) throw Error(kCopyTooLargeText);
  std::memcpy(out.salt.data(), header.data() + 6, out.salt.size());
  std::memcpy(out.nonce.data(), header.data() + 22, out.nonce.size());
  return out;
}

std::vector<uint8_t> open_copy(std::string_view code, const CopyHeader& header,
                               std::span<const uint8_t> sealed) {
  if (sealed.size() < kAeadTagSize) throw Error(kWrongCodeText);
  Key32 key = derive_copy_key(code, header.salt);
  EraseOnExit erase(key);
  std::vector<uint8_t> image(sealed.size() - kAeadTagSize);
  if (!aead_open(key, header.nonce, {}, sealed, image.data())) throw Error(kWrongCodeText);
  return image;
}

}  // namespace tindo
