#include <gtest/gtest.h>

#include "base/error.hpp"
#include "base/text.hpp"
#include "sync/drive_backup.hpp"
#include "sync/google_http.hpp"
#include "sync/google_sign_in.hpp"
#include "sync/sync_test_helpers.hpp"

namespace tindo {
namespace {

using testing::error_of;

TEST(GoogleHttp, ErrorReplies) {
  struct Case {
    int status;
    const char* body;
    const char* expected;
  };
  const Case cases[] = {
      {400, R"({"error":"invalid_grant","error_description":"Bad Request"})",
       "Google no longer lets Tindo reach your Drive. Connect Google Drive again in Settings."},
      {401, R"({"error":"invalid_grant","error_description":"Bad Request"})",
       "Google said no (401: Bad Request). Try again in a few minutes; if it keeps happening, "
       "connect Google Drive again in Settings."},
      {400, R"({"error_description":"Token has been expired or revoked."})",
       "Google no longer lets Tindo reach your Drive. Connect Google Drive again in Settings."},
      {403, R"({"error":{"message":"The user's Drive storage quota has been exceeded."}})",
       "Your Google Drive is full."},
      {401, R"({"error":"invalid_client","error_description":"client_secret is missing."})",
       "Google Drive sign-in is not switched on in this copy of Tindo yet. Ask Velmora for a "
       "newer copy."},
      {500, "",
       "Google said no (500). Try again in a few minutes; if it keeps happening, connect "
       "Google Drive again in Settings."},
      {502, "<html>bad gateway</html>",
       "Google said no (502). Try again in a few minutes; if it keeps happening, connect Google "
       "Drive again in Settings."},
      {404, R"({"error":"not_found"})",
       "Google said no (404: not_found). Try again in a few minutes; if it keeps happening, "
       "connect Google Drive again in Settings."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(google_error_message(c.status, c.body), c.expected);
  }
}

TEST(GoogleHttp, FormsAndQueries) {
  EXPECT_EQ(form_body({{"client_id", ""}, {"code", "4/x y"}}), "code=4%2Fx%20y");
  EXPECT_EQ(form_body({}), "");
  EXPECT_EQ(percent_encode("~a-Z_9."), "~a-Z_9.");
  const std::pair<const char*, const char*> decoded[] = {
      {"a%2Fb+c", "a/b c"}, {"100%", "100%"}, {"%G1", "%G1"}, {"%c3%a9", "\xc3\xa9"}};
  for (const auto& [raw, expected] : decoded) {
    SCOPED_TRACE(raw);
    EXPECT_EQ(split_query(std::string("x=1&code=") + raw + "&code=second", "code"), expected);
  }
  EXPECT_EQ(split_query("Code=1&codex=2&code", "code"), std::nullopt);
}

TEST(GoogleHttp, RedirectRequests) {
  const char* again = "Google sign-in did not work. Try again.";
  const std::pair<const char*, const char*> cases[] = {
      {"/?error=access_denied&state=S", "Google sign-in was cancelled"},
      {"/?error=access_denied&state=zzz", again},
      {"/?error=access_denied", again},
      {"/?state=S&error=server_error",
       "Google could not finish the sign-in just now. Try again in a few minutes."},
      {"/?state=S&error=admin_policy_enforced",
       "This Google account may not connect Tindo to its Drive. Ask whoever manages the "
       "account, or connect another Google account."},
      {"/?state=S&error=invalid_client",
       "Google Drive sign-in is not switched on in this copy of Tindo yet. Ask Velmora for a "
       "newer copy."},
      {"/?state=S&error=Your+Drive+is+blocked.+Call+0700", again},
      {"/?code=abc", again},
      {"/?state=S1&code=abc", again},
      {"/?state=S&code=", again},
      {"/?state=S&code=4%2Fabc", "(no error)"},
  };
  for (const auto& [target, expected] : cases) {
    SCOPED_TRACE(target);
    EXPECT_EQ(error_of([&] { (void)parse_redirect_request(target, "S"); }), expected);
  }
  EXPECT_EQ(parse_redirect_request("/?state=S&code=4%2Fabc", "S"), "4/abc");
}

// Only the sign-in's own state, byte for byte and whole, lets a redirect through: a forger
// may guess its length, a beginning of it, or all of it but one byte.
TEST(GoogleHttp, RedirectsWithAnyOtherStateAreForged) {
  const std::string state = "q3Vt9_-xLmA0bC1dE2fG3hI4jK5lM6nO7pQ8rS9tU0v";
  ASSERT_EQ(state.size(), 43u);
  std::string last_changed = state;
  last_changed.back() = 'w';
  std::string first_changed = state;
  first_changed.front() = 'Q';
  const std::pair<const char*, std::string> forged[] = {
      {"empty", ""},
      {"one byte", state.substr(0, 1)},
      {"all but the last byte", state.substr(0, 42)},
      {"one byte longer", state + "A"},
      {"twice", state + state},
      {"last byte differs", last_changed},
      {"first byte differs", first_changed},
      {"a NUL after it", state + "%00"},
  };
  for (const auto& [name, forgery] : forged) {
    SCOPED_TRACE(name);
    for (const std::string query : {"code=4%2Fabc", "error=access_denied"}) {
      SCOPED_TRACE(query);
      EXPECT_EQ(error_of([&] {
                  (void)parse_redirect_request("/?state=" + forgery + "&" + query, state);
                }),
                "Google sign-in did not work. Try again.");
    }
  }
  EXPECT_EQ(parse_redirect_request("/?state=" + state + "&code=4%2Fabc", state), "4/abc");
}

TEST(GoogleHttp, UnreachableGoogleSaysSoWithoutRetrying) {
  const int closed = testing::FakeServer::closed_port();
  const std::string text = error_of(
      [&] { (void)post_form("http://127.0.0.1:" + std::to_string(closed) + "/token", "a=b"); });
  EXPECT_TRUE(text.starts_with("Could not reach Google (")) << text;
  EXPECT_TRUE(text.ends_with("). Check the internet and try again.")) << text;
}

TEST(DriveBackupRules, AutomaticBackupIsDueAfterTwentyHours) {
  struct Case {
    const char* last;
    const char* now;
    bool due;
  };
  const Case cases[] = {
      {"2026-12-10 00:00", "2026-12-10 19:59:59", false},
      {"2026-12-10 00:00", "2026-12-10 20:00:00", true},
      {"", "2026-12-10 20:00:00", true},
      {"yesterday", "2026-12-10 20:00:00", true},
      {"2026-12-11 00:00", "2026-12-10 20:00:00", false},
      {"2026-12-09 23:59", "2026-12-10 20:00:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " / " + c.now);
    EXPECT_EQ(backup_due(c.last, c.now), c.due);
  }
}

TEST(DriveBackupRules, ListingKeepsOnlyBackupsAndReadsSizes) {
  const JsonValue files = JsonValue::parse(R"([
    {"id":"a","name":"one.tindo","createdTime":"t1","size":"1024"},
    {"id":"b","name":"two.tindo","size":1024},
    {"id":"c","name":"three.tindo","size":"-5"},
    {"id":"d","name":"four.tindo","size":"1e3"},
    {"id":"e","name":"five.TINDO","size":"1"},
    {"id":"f","name":"notes.txt"},
    {"id":"g"},
    "not an object",
    {"name":"six.tindo"}
  ])");
  const auto backups = read_backup_entries(files);
  ASSERT_EQ(backups.size(), 5u);
  const std::pair<const char*, int64_t> expected[] = {
      {"a", 1024}, {"b", 1024}, {"c", -5}, {"d", 0}, {"", 0}};
  for (size_t i = 0; i < backups.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(backups[i].id, expected[i].first);
    EXPECT_EQ(backups[i].bytes, expected[i].second);
  }
  EXPECT_EQ(backups[0].made, "t1");
}

}  // namespace
}  // namespace tindo
