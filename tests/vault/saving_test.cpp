/*
 * Checks how changes to PIN-protected books reach the data file: a change is sealed and written
 * before its command answers, a failed write keeps the change in memory for a later save, and a
 * damaged file is reported but left as it is. Most tests compare raw file bytes around a command,
 * or restart and unlock so that only what is on disk counts. The escrow test opens what a save
 * sealed into the header with the private support key. The last two tests need no vault: they
 * check the identity block and the parsing of the support key directly.
 */
#include <gtest/gtest.h>

#include "books/settings.hpp"
#include "vault/data_file.hpp"
#include "vault/escrow.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

constexpr char kDamaged[] = "The data file is damaged. Restore your latest backup.";

class Saving : public testing::VaultTest {
 protected:
  Json save_name(const std::string& name) {
    return call("save_business_profile", {{"profile", {{"name", name}}}}).value;
  }
  std::string business_name() { return ok("bootstrap")["business"]["name"].get<std::string>(); }
};

TEST_F(Saving, EveryChangeIsSealedBeforeTheCommandAnswers) {
  protect_with_pin("1234");
  const auto before = file_bytes();
  ok("bootstrap");  // reads only
  EXPECT_EQ(file_bytes(), before);
  ok("save_business_profile", {{"profile", {{"name", "First"}}}});
  const auto first = file_bytes();
  EXPECT_NE(first, before);
  ok("save_business_profile", {{"profile", {{"name", "First"}}}});
  EXPECT_NE(file_bytes(), first);  // a new nonce even for the same books
  EXPECT_TRUE(names_beside_books().empty());
  // The restart drops what was in memory, so the name read below comes from the file.
  restart();
  ok("unlock", {{"pin", "1234"}});
  EXPECT_EQ(business_name(), "First");
}

TEST_F(Saving, AFailedSaveKeepsTheChangeForTheNextOne) {
  protect_with_pin("1234");
  const auto sealed = file_bytes();
  fail_books_writes(true);
  EXPECT_EQ(error("save_business_profile", {{"profile", {{"name", "Only In Memory"}}}}),
            "The disk is full. Free some space, then try again.");
  // The command answered an error, yet its change holds in memory: the file is byte for byte the
  // old one while the program already shows the new name.
  EXPECT_EQ(file_bytes(), sealed);
  EXPECT_EQ(business_name(), "Only In Memory");

  // Locking would drop the change: it saves first, and refuses while it cannot.
  EXPECT_EQ(error("lock_now"), "The disk is full. Free some space, then try again.");
  EXPECT_EQ(ok("lock_status")["locked"], false);
  EXPECT_EQ(business_name(), "Only In Memory");

  EXPECT_TRUE(names_beside_books().empty());
  fail_books_writes(false);
  // This changes only the locale, but its save must also carry the name left in memory. Both are
  // looked up after the restart.
  ok("save_locale", {{"currency", "KES"}, {"language", "en"}});
  restart();
  ok("unlock", {{"pin", "1234"}});
  EXPECT_EQ(business_name(), "Only In Memory");
  EXPECT_EQ(ok("bootstrap")["locale"]["currency"], "KES");
}

TEST_F(Saving, LockingSavesWhatAFailedSaveLeftBehind) {
  protect_with_pin("1234");
  fail_books_writes(true);
  error("save_business_profile", {{"profile", {{"name", "Saved By Locking"}}}});
  fail_books_writes(false);
  // No other changing command runs once writing works again, so lock_now itself must have saved
  // the name.
  EXPECT_EQ(ok("lock_now"), true);
  restart();
  ok("unlock", {{"pin", "1234"}});
  EXPECT_EQ(business_name(), "Saved By Locking");
}

TEST_F(Saving, ADamagedFileIsReportedAndNeverTouched) {
  const std::string code = protect_with_pin("1234");
  ok("lock_now");
  auto bytes = file_bytes();
  // One flipped bit 40 bytes before the end leaves the header readable: the PIN can still be
  // checked, so a wrong one is told apart from damage, but the books no longer open.
  bytes[bytes.size() - 40] ^= 1;
  write_data_file(db_path(), bytes);
  // Taken after the damage, so the later comparison shows that neither the failed unlocks nor the
  // restart rewrote the file.
  const auto damaged = file_bytes();

  EXPECT_EQ(error("unlock", {{"pin", "1234"}}), kDamaged);
  EXPECT_EQ(error("unlock_with_recovery", {{"code", code}, {"newPin", "5678"}}), kDamaged);
  EXPECT_EQ(ok("unlock", {{"pin", "9999"}}), false);  // a wrong PIN stays a wrong PIN
  restart();
  EXPECT_EQ(ok("lock_status")["locked"], true);
  EXPECT_EQ(error("unlock", {{"pin", "1234"}}), kDamaged);
  EXPECT_EQ(error("bootstrap"), "Tindo is locked. Enter your PIN first.");
  EXPECT_EQ(file_bytes(), damaged);

  // A cut header is damage too, whatever the secret.
  write_data_file(db_path(), std::vector<uint8_t>(damaged.begin(), damaged.begin() + 100));
  EXPECT_EQ(error("unlock", {{"pin", "1234"}}), kDamaged);
  EXPECT_EQ(error("unlock_with_recovery", {{"code", code}, {"newPin", "5678"}}), kDamaged);
}

TEST_F(Saving, EachSaveSealsTheBusinessIntoAFreshEscrow) {
  use_support_key();
  protect_with_pin("1234");
  ok("save_business_profile",
     {{"profile", {{"name", "  Mukasa General Store  "}, {"phone", " 0701 000111 "}}}});
  const auto first_file = file_bytes();
  const auto first = *parse_data_file_header(first_file).support_escrow;
  const auto opened = testing::open_escrow(support_private_, first);
  // The blanks around name and phone are trimmed first. 20 bytes of name, 3 of separator and 11 of
  // phone make 34, and zero bytes fill the other 30, so the text ends at the first zero.
  EXPECT_EQ(opened.identity.substr(0, opened.identity.find('\0')),
            "Mukasa General Store | 0701 000111");
  EXPECT_EQ(opened.identity.size(), 64u);

  ok("save_business_profile", {{"profile", {{"name", "Mukasa General Store"}}}});
  const auto second_file = file_bytes();
  const auto second = *parse_data_file_header(second_file).support_escrow;
  EXPECT_NE(std::vector<uint8_t>(first.begin(), first.end()),
            std::vector<uint8_t>(second.begin(), second.end()));
  // The escrow bytes differ between the two saves but the data key inside is the same: a save
  // seals the key anew without replacing it.
  EXPECT_EQ(testing::open_escrow(support_private_, second).data_key, opened.data_key);
}

TEST(EscrowIdentity, IsCutWithoutSplittingACharacter) {
  struct Case {
    const char* what;
    std::string identity;
    std::string kept;
  };
  const std::string seventy(70, 'a');
  // "é" is two bytes: placed at bytes 63-64 it no longer fits whole.
  const std::string split = std::string(63, 'b') + "\xC3\xA9" + "zz";
  // Here the character takes bytes 62 and 63, counted from 0, the last two of the 64, so it stays
  // whole.
  const std::string fits = std::string(62, 'c') + "\xC3\xA9" + "zz";
  const Case cases[] = {
      {"empty profile", " | ", " | "},
      {"70 ASCII bytes", seventy, std::string(64, 'a')},
      {"a character across the cut", split, std::string(63, 'b')},
      {"a character just inside", fits, std::string(62, 'c') + "\xC3\xA9"},
      {"a four-byte character", std::string(61, 'd') + "\xF0\x9F\x98\x80", std::string(61, 'd')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto block = escrow_identity_block(c.identity);
    std::string expected = c.kept;
    // Zero bytes fill what the cut leaves. The four-byte character after 61 letters would need 65
    // bytes, so the letters stay and three zeros follow.
    expected.resize(64, '\0');
    EXPECT_EQ(std::string(block.begin(), block.end()), expected);
  }
}

TEST(SupportKey, ComesFromTheEnvironmentWhenSet) {
  // A key is 32 bytes, so 64 hex digits; capitals and blanks between groups are accepted. 62
  // digits are one byte short, and 65 leave half a byte over.
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", true},
      {"00112233 44556677 8899AABB CCDDEEFF 00112233 44556677 8899AABB CCDDEEFF", true},
      {"00112233445566778899aabbccddeeff00112233445566778899aabbccddee", false},
      {"00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff0", false},
  };
  for (const auto& [text, valid] : cases) {
    SCOPED_TRACE(text);
    Env env;
    env.support_public_key = text;
    EXPECT_EQ(support_public_key(env).has_value(), valid);
  }
  EXPECT_FALSE(support_public_key(Env{}).has_value());  // this build carries no key
}

}  // namespace
}  // namespace tindo
