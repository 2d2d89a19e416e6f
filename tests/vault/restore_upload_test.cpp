/*
 * Tests the commands that take a backup from the page in pieces and restore it: a start announces
 * the size and answers an id, pieces follow at their offsets, and a finish restores what arrived.
 * The fixture takes a real backup, and where a restore should succeed the business is renamed in
 * between, so the name read at the end tells which books are open. The cache folder is listed
 * along the way, because the partial file there must go after a success, a refusal or a piece that
 * does not fit. The last test kills a real program process and checks that the next start clears
 * its leftovers.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/files.hpp"
#include "base/text.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"
#include "vault/restore.hpp"
#include "vault/restore_upload.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

// Expected both when a piece does not fit and when an id has no complete upload behind it: already
// finished, refused, replaced by a newer one, or not yet filled.
constexpr char kStopped[] = "The file did not arrive whole. Choose it again.";

// A backup sent in pieces from the page, as serve mode restores.
class RestoreUpload : public testing::VaultTest {
 protected:
  void name_business(const std::string& name) {
    ok("save_business_profile", {{"profile", {{"name", name}}}});
  }
  std::string business_name() { return ok("bootstrap")["business"]["name"].get<std::string>(); }
  // Leaving out the password gives a plain backup. The bytes are read from the path the command
  // answers, and a second call in one test asks for the same destination.
  std::vector<uint8_t> backup_bytes(const std::optional<std::string>& password) {
    nlohmann::json args = {{"dest", (home_.root() / "b.backup").string()}};
    if (password) args["password"] = *password;
    const std::string path = ok("backup", args).get<std::string>();
    return *read_regular_file(path, kMaxRestoreBytes);
  }
  // Starts an upload and sends `bytes` in pieces of `piece`; answers its id.
  std::string send(const std::vector<uint8_t>& bytes, size_t piece) {
    const std::string id = ok("restore_upload_start", {{"size", bytes.size()}}).get<std::string>();
    // The last piece is cut to what remains: 2500 bytes in pieces of 1000 go out at offsets 0,
    // 1000 and 2000, the last with 500 bytes. `piece` must be above 0, or the loop would not move
    // on.
    for (size_t at = 0; at < bytes.size(); at += piece) {
      const std::vector<uint8_t> part(bytes.begin() + at,
                                      bytes.begin() + std::min(bytes.size(), at + piece));
      EXPECT_EQ(
          ok("restore_upload_piece", {{"id", id}, {"offset", at}, {"data", base64_encode(part)}}),
          nullptr);
    }
    return id;
  }
  // Lists whatever is in the cache folder, not only uploads, so a test that puts another file
  // there must remove it before counting.
  std::vector<std::string> uploads() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(cache_folder(app_->env))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(RestoreUpload, APlainBackupSentInPiecesIsRestoredAndItsFileGoes) {
  name_business("In The Backup");
  const auto bytes = backup_bytes(std::nullopt);
  // Renamed after the backup was taken, so finding the first name at the end proves that the
  // restore replaced the books.
  name_business("Later");
  const std::string id = send(bytes, 1000);
  ASSERT_EQ(uploads().size(), 1u);
  const auto file = cache_folder(app_->env) / uploads()[0];
  EXPECT_EQ(file.filename().string(), "restore-" + id + ".part");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type and keeps the permission bits. 0600 lets only the owner read or
  // write this file, which holds books without a password.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(*read_regular_file(file, kMaxRestoreBytes), bytes);

  EXPECT_EQ(ok("restore_upload_finish", {{"id", id}}), nullptr);
  EXPECT_EQ(business_name(), "In The Backup");
  EXPECT_TRUE(uploads().empty());
  EXPECT_EQ(error("restore_upload_finish", {{"id", id}}), kStopped);
}

TEST_F(RestoreUpload, ALockedBackupKeepsItsUploadUntilThePasswordOpensIt) {
  name_business("In The Backup");
  const auto bytes = backup_bytes("open-sesame");
  name_business("Later");
  const std::string id = send(bytes, 4096);
  EXPECT_EQ(error("restore_upload_finish", {{"id", id}}),
            "This backup is locked. Enter its password.");
  // Asking for the password keeps both file and id, so the next finish needs no second upload. A
  // wrong password ends the upload instead, as the next test shows.
  EXPECT_EQ(uploads().size(), 1u);
  EXPECT_EQ(ok("restore_upload_finish", {{"id", id}, {"password", "open-sesame"}}), nullptr);
  EXPECT_EQ(business_name(), "In The Backup");
  EXPECT_TRUE(uploads().empty());
}

// A copy the restore refuses leaves nothing in the cache folder: for a plain backup that file
// would be the books in the clear.
TEST_F(RestoreUpload, ARefusedUploadGoesAtOnce) {
  name_business("In The Backup");
  const auto locked = backup_bytes("open-sesame");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::optional<std::string> password;
    const char* refusal;
  };
  const Case cases[] = {
      {"no backup", {'n', 'o', 't', 'e', 's'}, std::nullopt, "That file is not a Tindo backup"},
      {"a wrong password", locked, "open-sesam", "That password does not open this backup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = send(c.bytes, 4096);
    nlohmann::json args = {{"id", id}};
    if (c.password) args["password"] = *c.password;
    EXPECT_EQ(error("restore_upload_finish", args), c.refusal);
    EXPECT_TRUE(uploads().empty());
    // The password that fits the locked copy no longer helps, because the refused finish has
    // already ended this id.
    EXPECT_EQ(error("restore_upload_finish", {{"id", id}, {"password", "open-sesame"}}), kStopped);
  }
  EXPECT_EQ(business_name(), "In The Backup");
}

TEST_F(RestoreUpload, WhatIsNoBackupIsRefusedLikeAPickedFile) {
  // The five bytes arrive as 2, 2 and 1, and each piece is accepted: the content is judged at the
  // finish.
  const std::string id = send({'n', 'o', 't', 'e', 's'}, 2);
  EXPECT_EQ(error("restore_upload_finish", {{"id", id}}), "That file is not a Tindo backup");
  EXPECT_EQ(ok("restore_upload_cancel", {{"id", id}}), nullptr);  // the page lets go after it
  EXPECT_TRUE(uploads().empty());
}

TEST_F(RestoreUpload, PiecesThatDoNotFitStopTheUpload) {
  const std::string big(kMaxRestorePieceBytes + 1, 'x');
  struct Case {
    const char* name;
    int64_t offset;
    std::string data;  // base64
  };
  const std::vector<Case> cases = {
      {"a piece out of order", 3, base64_encode({'a', 'b'})},
      {"a piece past the size announced", 0, base64_encode({'a', 'b', 'c', 'd', 'e', 'f'})},
      {"a piece larger than a piece may be", 0,
       base64_encode(std::vector<uint8_t>(big.begin(), big.end()))},
      {"a piece that is no base64", 0, "@@@"},
      {"a negative offset", -1, base64_encode({'a'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Five bytes are announced. The first case starts at 3 where 0 is due; the second brings six
    // bytes, one too many.
    const std::string id = ok("restore_upload_start", {{"size", 5}}).get<std::string>();
    EXPECT_EQ(error("restore_upload_piece", {{"id", id}, {"offset", c.offset}, {"data", c.data}}),
              kStopped);
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(error("restore_upload_finish", {{"id", id}}), kStopped);
  }
}

TEST_F(RestoreUpload, SizesAndIdsAreChecked) {
  // The limit is cast before 1 is added, so the sum is made in a signed 64-bit number like the
  // other sizes.
  for (const int64_t size : {int64_t{0}, int64_t{-5}, static_cast<int64_t>(kMaxRestoreBytes) + 1}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(error("restore_upload_start", {{"size", size}}), "That file is not a Tindo backup");
  }
  write_file_replacing(cache_folder(app_->env) / "restore-left-by-a-crash.part", "old");
  write_file_replacing(cache_folder(app_->env) / "other.txt", "kept");
  // Starting an upload sweeps out files named like one, but must leave other.txt, which is not.
  const std::string first = ok("restore_upload_start", {{"size", 5}}).get<std::string>();
  EXPECT_FALSE(std::filesystem::exists(cache_folder(app_->env) / "restore-left-by-a-crash.part"));
  EXPECT_TRUE(std::filesystem::exists(cache_folder(app_->env) / "other.txt"));
  std::filesystem::remove(cache_folder(app_->env) / "other.txt");
  EXPECT_EQ(error("restore_upload_finish", {{"id", first}}), kStopped) << "nothing arrived yet";
  const std::string second = send({'1', '2', '3'}, 3);
  EXPECT_NE(first, second);
  EXPECT_EQ(uploads().size(), 1u) << "a new upload drops the one before";
  // A replaced id must not be able to write into the newer upload's file.
  EXPECT_EQ(
      error("restore_upload_piece", {{"id", first}, {"offset", 0}, {"data", base64_encode({'a'})}}),
      kStopped);
}

// An upload the program could not finish (killed while the page sent it) is not left in the
// cache folder past the next start.
TEST(RestoreUploadAcrossRuns, AnUploadLeftByAKilledProgramIsGoneAtTheNextStart) {
  testing::TempFolder home;
  const auto cache = home.path() / "cache" / kAppIdentifier;
  // Looks only at names that begin like an upload, so other files the running program may put
  // there do not disturb the count.
  const auto left = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(cache)) {
      if (entry.path().filename().string().starts_with("restore-")) {
        names.push_back(entry.path().filename().string());
      }
    }
    return names;
  };
  {
    testing::ServeProcess tindo(home.path());
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    // Ten bytes are announced and three sent, so the upload is still open when the process dies.
    const std::string id = tindo.ok("restore_upload_start", {{"size", 10}}).get<std::string>();
    EXPECT_EQ(tindo.ok("restore_upload_piece",
                       {{"id", id}, {"offset", 0}, {"data", base64_encode({'S', 'Q', 'L'})}}),
              nullptr);
    EXPECT_EQ(left().size(), 1u);
    tindo.kill_now();
  }
  // The file outlives the kill. Without this check, the empty list below could not be credited to
  // the next start.
  EXPECT_EQ(left().size(), 1u);
  testing::ServeProcess again(home.path());
  ASSERT_TRUE(again.running()) << again.error_output();
  EXPECT_TRUE(left().empty());
}

}  // namespace
}  // namespace tindo
