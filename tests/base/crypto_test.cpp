#include <gtest/gtest.h>

#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

std::string hex(std::span<const uint8_t> bytes) {
  return hex_encode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> unhex(const std::string& text) { return hex_decode(text).value(); }

template <size_t N>
std::array<uint8_t, N> unhex_array(const std::string& text) {
  const auto bytes = unhex(text);
  std::array<uint8_t, N> out{};
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

TEST(Crypto, HashesMatchPublishedValues) {
  EXPECT_EQ(hex(sha256(as_bytes("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  Sha256 pieces;
  pieces.update(as_bytes("a")).update(as_bytes("bc"));
  EXPECT_EQ(hex(pieces.finish()),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A finished hash starts anew.
  EXPECT_EQ(hex(pieces.update(as_bytes("abc")).finish()),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(hex(hmac_sha256(as_bytes("Jefe"), as_bytes("what do ya want for nothing?"))),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, ChaChaPolySealsAndOpensTheRfcExample) {
  Key32 key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(0x80 + i);
  const auto nonce = unhex_array<12>("070000004041424344454647");
  const auto aad = unhex("50515253c0c1c2c3c4c5c6c7");
  const std::string text =
      "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the "
      "future, sunscreen would be it.";
  std::vector<uint8_t> sealed(text.size() + kAeadTagSize);
  ASSERT_TRUE(aead_seal(key, nonce, aad, as_bytes(text), sealed.data()));
  EXPECT_EQ(hex(sealed),
            "d31a8d34648e60db7b86afbc53ef7ec2a4aded51296e08fea9e2b5a736ee62d63dbea45e8ca9671282fa"
            "fb69da92728b1a71de0a9e060b2905d6a5b67ecd3b3692ddbd7f2d778b8c9803aee328091b58fab324e4"
            "fad675945585808b4831d7bc3ff4def08e4b7a9de576d26586cec64b61161ae10b594f09e26a7e902ecb"
            "d0600691");

  std::vector<uint8_t> opened(text.size());
  ASSERT_TRUE(aead_open(key, nonce, aad, sealed, opened.data()));
  EXPECT_EQ(std::string(opened.begin(), opened.end()), text);

  struct Case {
    const char* what;
    size_t flip;  // byte of the sealed text to change
    bool change_aad;
  };
  const Case cases[] = {{"ciphertext byte", 3, false},
                        {"tag byte", text.size() + 5, false},
                        {"associated data", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bad = sealed;
    auto bad_aad = aad;
    if (c.change_aad) {
      bad_aad[0] ^= 1;
    } else {
      bad[c.flip] ^= 1;
    }
    EXPECT_FALSE(aead_open(key, nonce, bad_aad, bad, opened.data()));
  }
  const std::vector<uint8_t> too_short(kAeadTagSize - 1);
  EXPECT_FALSE(aead_open(key, nonce, {}, too_short, opened.data()));
}

TEST(Crypto, X25519MatchesTheRfcExample) {
  const auto alice =
      unhex_array<32>("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
  const auto bob_public =
      unhex_array<32>("de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
  EXPECT_EQ(hex(x25519_public_key(alice)),
            "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
  EXPECT_EQ(hex(x25519_shared(alice, bob_public)),
            "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
  // A peer key of low order gives an all-zero secret, which is refused.
  EXPECT_THROW(x25519_shared(alice, Key32{}), Error);
}

TEST(Crypto, Argon2idMatchesTheReferenceVector) {
  EXPECT_EQ(hex(argon2id(as_bytes("password"), as_bytes("somesalt"), 256, 2)),
            "9dfeb910e80bad0311fee20f9c0e2b12c17987b4cac90c2ef54d5b3021c68bfe");
  try {
    argon2id(as_bytes("password"), as_bytes("somesalt"), 4, 1);
    ADD_FAILURE() << "a memory cost below Argon2's minimum was accepted";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Memory cost is too small");
  }
}

}  // namespace
}  // namespace tindo
