#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/crypto.hpp"

namespace tindo {

// The Wi-Fi copy payload: "TINDO1", a 16-byte salt, a 12-byte nonce, the sealed length n
// (64-bit big-endian), then the books sealed with ChaCha20-Poly1305 (n = image + 16).
constexpr char kCopyMagic[] = "TINDO1";
constexpr size_t kCopyHeaderSize = 42;
constexpr uint64_t kMaxSealedCopy = 314572800;  // 300 MiB
constexpr uint32_t kCopyKeyRounds = 200000;

constexpr char kNotTindoBooksText[] =
    "The other device did not send Tindo books. Check the address.";
constexpr char kCopyTooLargeText[] = "The copy is too large";
constexpr char kWrongCodeText[] = "The code is not right. Type the code shown on the other device.";

using CopySalt = std::array<uint8_t, 16>;

// The copy key: SHA-256 over the salt and the code's ASCII letters and digits (upper-cased),
// then 200,000 rounds of SHA-256 over the hash and the salt. Pure; never fails.
Key32 derive_copy_key(std::string_view code, std::span<const uint8_t, 16> salt);

// A fresh salt and nonce and the key derived from them, ready to seal one offer's books.
// The key is erased with it.
struct CopySealer {
  CopySalt salt{};
  Nonce12 nonce{};
  Key32 key{};
  ~CopySealer();
};

// Draws the salt, then the nonce, and derives the key of `code`.
// Throws Error with the random source's text.
CopySealer prepare_copy_seal(std::string_view code);

// The whole payload of `image`, built in one buffer of exactly 42 + image + 16 bytes.
// Throws Error("Could not lock the copy").
std::vector<uint8_t> seal_copy_with(const CopySealer& sealer, std::span<const uint8_t> image);

// prepare_copy_seal and seal_copy_with in one.
std::vector<uint8_t> seal_copy(std::span<const uint8_t> image, std::string_view code);

struct CopyHeader {
  CopySalt salt{};
  Nonce12 nonce{};
  uint64_t sealed_size = 0;
};

// Throws Error(kNotTindoBooksText) for a wrong magic, Error(kCopyTooLargeText) when the
// sealed books exceed 300 MiB.
CopyHeader check_copy_header(std::span<const uint8_t, kCopyHeaderSize> header);

// The books image. Throws Error(kWrongCodeText) when the code does not open the sealed bytes.
std::vector<uint8_t> open_copy(std::string_view code, const CopyHeader& header,
                               std::span<const uint8_t> sealed);

}  // namespace tindo
