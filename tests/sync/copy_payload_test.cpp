/*
 * Pins how a typed code becomes a key and how a sealed copy is laid out, refused and opened. The
 * key tests use a fixed salt, so derive_copy_key can be compared with known digests. The payload
 * tests build headers by hand for the length and magic limits, then seal a small image and open it
 * again. Opening takes two steps in order: check_copy_header reads the first kCopyHeaderSize
 * bytes, and open_copy needs its result together with the remaining bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/error.hpp"
#include "base/text.hpp"
#include "sync/copy_payload.hpp"
#include "sync/sync_test_helpers.hpp"

namespace tindo {
namespace {

using testing::error_of;

CopySalt counting_salt() {
  CopySalt salt{};
  for (size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<uint8_t>(i);
  return salt;
}

std::string key_hex(std::string_view code) {
  const Key32 key = derive_copy_key(code, counting_salt());
  return hex_encode(std::vector<uint8_t>(key.begin(), key.end()));
}

// Computed independently: SHA-256(salt || "ABCDEFGHJK"), then 200,000 rounds of
// SHA-256(h || salt), salt = 00 01 … 0f.
constexpr char kAbcKey[] = "04c64c9c19796db113e9ba1659697842a5852f696b27a39c4271254aa284036e";
constexpr char kSaltOnlyKey[] = "b972510ed41ef6e73af48a1a7902b15d39fc779760d2b53c640c48a594f083f7";

TEST(CopyKey, KnownVectorAndTheTypingsThatReachIt) {
  struct Case {
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"ABCDE-FGHJK", kAbcKey},         {"abcde-fghjk", kAbcKey},
      {"ABCDEFGHJK", kAbcKey},          {" aBcDe fGhJk ", kAbcKey},
      {"ABCDE-FGHJ\xc3\x89K", kAbcKey},  // "É" is dropped
      {"-- !", kSaltOnlyKey},           {"", kSaltOnlyKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(key_hex(c.code), c.expected);
  }
}

TEST(CopyKey, NothingMapsBackToTheCodesAlphabet) {
  for (const char* code : {"ABCDE-FGHJ", "0BCDE-FGHJK", "ABCDE-FGHJ\xc3\x89"}) {
    SCOPED_TRACE(code);
    // A "0" stays a zero, and an "É" is not read as an "E".
    EXPECT_NE(key_hex(code), kAbcKey);
  }
}

std::array<uint8_t, kCopyHeaderSize> header_with_length(uint64_t n, const char* magic = "TINDO1") {
  std::array<uint8_t, kCopyHeaderSize> header{};
  std::memcpy(header.data(), magic, 6);
  // The length is written big-endian into bytes 34 to 41. For 314572801, which is 0x12C00001,
  // bytes 38 to 41 become 12 C0 00 01 and the four before them stay zero.
  for (int i = 0; i < 8; ++i) header[34 + i] = static_cast<uint8_t>(n >> (56 - 8 * i));
  return header;
}

TEST(CopyPayload, HeaderLimits) {
  struct Case {
    uint64_t length;
    const char* magic;
    const char* expected;
  };
  // The limit is inclusive: 300 * 1024 * 1024 = 314572800 passes and one byte more is refused.
  const Case cases[] = {
      {314572800, "TINDO1", "(no error)"},
      {314572801, "TINDO1", "The copy is too large"},
      {UINT64_MAX, "TINDO1", "The copy is too large"},
      {10, "TINDO2", "The other device did not send Tindo books. Check the address."},
      {0, "TINDO1", "(no error)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const auto header = header_with_length(c.length, c.magic);
    EXPECT_EQ(error_of([&] { (void)check_copy_header(header); }), c.expected);
  }
  // A length of zero passes the header check, so open_copy itself has to refuse a body that is
  // empty, with the same sentence as for a wrong code.
  const CopyHeader zero = check_copy_header(header_with_length(0));
  EXPECT_EQ(error_of([&] { (void)open_copy("ABCDE-FGHJK", zero, {}); }),
            "The code is not right. Type the code shown on the other device.");
}

TEST(CopyPayload, SealsOpensAndRefusesEveryChange) {
  const std::vector<uint8_t> image = {1, 2, 3, 4, 5};
  const auto payload = seal_copy(image, "ABCDE-FGHJK");
  // 42 header bytes, one sealed byte for each image byte, and 16 more at the end, so an empty
  // image still gives 58.
  ASSERT_EQ(payload.size(), 42u + 5 + 16);
  EXPECT_EQ(std::string(payload.begin(), payload.begin() + 6), "TINDO1");
  EXPECT_NE(payload, seal_copy(image, "ABCDE-FGHJK"));  // fresh salt and nonce
  EXPECT_EQ(seal_copy({}, "ABCDE-FGHJK").size(), 58u);

  auto open = [](std::vector<uint8_t> p, const char* code) {
    const CopyHeader header =
        check_copy_header(std::span<const uint8_t, kCopyHeaderSize>(p.data(), kCopyHeaderSize));
    return open_copy(code, header, std::span(p).subspan(kCopyHeaderSize));
  };
  EXPECT_EQ(open(payload, "abcdefghjk"), image);
  const char* wrong = "The code is not right. Type the code shown on the other device.";
  EXPECT_EQ(error_of([&] { (void)open(payload, "ABCDE-FGHJ2"); }), wrong);
  // The payload is 63 bytes long. Bytes 6 and 22 lie between the magic and the length, 42 and 44
  // in the sealed image, and 62 is the last byte. The magic and length stay intact, so the header
  // check passes and the refusal comes from open_copy.
  for (size_t at : {6u, 22u, 42u, 44u, 62u}) {
    SCOPED_TRACE(at);
    auto changed = payload;
    changed[at] ^= 1;
    EXPECT_EQ(error_of([&] { (void)open(changed, "ABCDE-FGHJK"); }), wrong);
  }
}

}  // namespace
}  // namespace tindo
