#include <gtest/gtest.h>

#include "books/settings.hpp"
#include "support/books.hpp"

namespace tindo::testing {
namespace {

class DriveStatusTest : public BooksTest {};

TEST_F(DriveStatusTest, NewBooksAnswerTheDefaults) {
  app().env.google_client_id = "stand-in.apps.googleusercontent.com";
  EXPECT_EQ(ok("drive_status").dump(),
            R"({"available":true,"connected":false,"has_password":false,"auto":true,)"
            R"("last_backup":"","last_error":""})");
}

// A build without Google's client id cannot sign in, so the page offers no Drive.
TEST_F(DriveStatusTest, AvailableOnlyWithAGoogleClientId) {
  const std::pair<const char*, bool> table[] = {{"stand-in.apps.googleusercontent.com", true},
                                                {"", false}};
  for (const auto& [client_id, available] : table) {
    SCOPED_TRACE(client_id);
    app().env.google_client_id = client_id;
    EXPECT_EQ(ok("drive_status")["available"], available);
  }
}

TEST_F(DriveStatusTest, OnlyZeroSwitchesTheAutomaticBackupOff) {
  const std::pair<const char*, bool> table[] = {
      {"1", true}, {"no", true}, {"00", true}, {"", true}, {"0", false}};
  for (const auto& [stored, on] : table) {
    SCOPED_TRACE(stored);
    set_meta(db(), "drive_auto", stored);
    EXPECT_EQ(ok("drive_status")["auto"], on);
  }
  EXPECT_EQ(ok("drive_set_auto", {{"on", false}})["auto"], false);
  EXPECT_EQ(get_meta(db(), "drive_auto"), "0");
  EXPECT_EQ(ok("drive_set_auto", {{"on", true}})["auto"], true);
  EXPECT_EQ(get_meta(db(), "drive_auto"), "1");
}

TEST_F(DriveStatusTest, PasswordRuleCountsCharacters) {
  ok("drive_set_password", {{"password", "first1"}});
  const char* refused = "Use a password of at least 6 letters or numbers";
  EXPECT_EQ(error("drive_set_password", {{"password", "abcde"}}), refused);
  EXPECT_EQ(get_meta(db(), "drive_backup_password"), "first1");
  // Six characters of two bytes each, and six blanks, are both enough.
  EXPECT_EQ(ok("drive_set_password",
               {{"password", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}})["has_password"],
            true);
  EXPECT_EQ(ok("drive_set_password", {{"password", "      "}})["has_password"], true);
  EXPECT_EQ(error("drive_set_auto", {}),
            "invalid args `on` for command `drive_set_auto`: command drive_set_auto missing "
            "required key on");
}

TEST_F(DriveStatusTest, StatusReadsTheStoredKeys) {
  set_meta(db(), "drive_refresh_token", "1//tok");
  set_meta(db(), "drive_last_backup", "2026-12-11 20:14");
  set_meta(db(), "drive_last_error", "Your Google Drive is full.");
  const Json status = ok("drive_status");
  EXPECT_EQ(status["connected"], true);
  EXPECT_EQ(status["has_password"], false);
  EXPECT_EQ(status["last_backup"], "2026-12-11 20:14");
  EXPECT_EQ(status["last_error"], "Your Google Drive is full.");
}

}  // namespace
}  // namespace tindo::testing
