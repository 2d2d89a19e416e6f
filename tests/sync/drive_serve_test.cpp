/*
 * Runs the program through ServeProcess against a fake Google and checks what the owner is told
 * and which requests reach Google. The fixture gives each test its own home folder and fake
 * server, and passes the server's addresses to the program in its environment. A sign-in needs two
 * sides at once: drive_connect waits on another thread while the test reads the opened link from
 * the error output and plays the browser. Backups need a connection first and then a password,
 * which connect_with_password sets up in that order. Tests change Google's behaviour by replacing
 * a standing reply with on() or slipping in a single one with once().
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

#include "app/app_state.hpp"
#include "base/crypto.hpp"
#include "base/text.hpp"
#include "books/profile.hpp"
#include "books/schema.hpp"
#include "support/fake_server.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"
#include "sync/google_sign_in.hpp"
#include "sync/sync_test_helpers.hpp"
#include "vault/backup.hpp"
#include "vault/data_file.hpp"
#include "vault/pin.hpp"

namespace tindo::testing {
namespace {

// The slashes in kRefresh make form encoding visible: the token has to arrive at /revoke as
// 1%2F%2Frefresh-token.
constexpr char kClientId[] = "test-client.apps.googleusercontent.com";
constexpr char kClientSecret[] = "GOCSPX-test_secret_for_the_fake_google";
constexpr char kRefresh[] = "1//refresh-token";
constexpr char kAccess[] = "ya29.access";
constexpr char kDrivePassword[] = "drive-pass";

// Everything that precedes the file's bytes in an upload, compared byte for byte. An empty line
// ends the headers of each part, so the CRLF pairs matter. The name and folder go into the JSON
// unescaped, so pass only values without quotes or backslashes.
std::string multipart_head(const std::string& name, const std::string& folder) {
  return "--tindo-backup-part\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n"
         "{\"name\":\"" +
         name + "\",\"parents\":[\"" + folder +
         "\"]}\r\n--tindo-backup-part\r\nContent-Type: application/octet-stream\r\n\r\n";
}
// The two dashes after the boundary mark the end of the whole multipart body; the leading CRLF
// belongs to the boundary and not to the file.
constexpr char kMultipartTail[] = "\r\n--tindo-backup-part--\r\n";

// A Drive folder listing: the folder first (no name, so never a backup), then `n` backups,
// newest first, and one file that is not a backup.
std::string listing(int n) {
  nlohmann::json files = nlohmann::json::array({{{"id", "folder-1"}}});
  for (int i = 1; i <= n; ++i) {
    // The size is a string here, and drive_list has to turn it into a number: b1 carries "1001"
    // and is listed with 1001 bytes. The expression i % 9 + 1 keeps the day to one digit, so the
    // date stays valid for b10 and above.
    files.push_back({{"id", "b" + std::to_string(i)},
                     {"name", "Tindo-backup-" + std::to_string(i) + ".tindo"},
                     {"createdTime", "2026-12-0" + std::to_string(i % 9 + 1) + "T10:00:00.000Z"},
                     {"size", std::to_string(1000 + i)}});
  }
  files.push_back({{"id", "notes"}, {"name", "notes.txt"}});
  return nlohmann::json{{"files", files}}.dump();
}

class DriveServeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replies for a Google where everything works, registered before the program starts. The
    // listing holds the folder and no backups, so an upload finds folder-1 and has nothing to
    // delete.
    google_.on(
        "POST", "/token",
        reply(200, nlohmann::json{{"access_token", kAccess}, {"refresh_token", kRefresh}}.dump()));
    google_.on("GET", "/drive/v3/files", reply(200, listing(0)));
    google_.on("POST", "/upload/drive/v3/files", reply(200, R"({"id":"new-file"})"));
    google_.on("POST", "/revoke", reply(200, "{}"));
    start();
  }

  // `extra` adds to the program's environment.
  void start(const std::map<std::string, std::string>& extra = {}) {
    // Lets go of an earlier process before the next one is started on the same home folder. SetUp
    // has already started one when a test calls start() again.
    serve_.reset();
    std::map<std::string, std::string> env{
        {"TINDO_NOW", "2026-12-11 20:14:00"},
        {"TINDO_GOOGLE_CLIENT_ID", kClientId},
        {"TINDO_GOOGLE_CLIENT_SECRET", kClientSecret},
        {"TINDO_GOOGLE_AUTH_URL", google_.url("/auth")},
        {"TINDO_GOOGLE_TOKEN_URL", google_.url("/token")},
        {"TINDO_GOOGLE_API_URL", google_.url("/drive/v3")},
        {"TINDO_GOOGLE_UPLOAD_URL", google_.url("/upload/drive/v3")},
    };
    // insert() leaves existing keys alone, so `extra` can add variables but cannot replace one
    // listed above, such as TINDO_NOW.
    env.insert(extra.begin(), extra.end());
    serve_ = std::make_unique<ServeProcess>(home_.path(), env);
    // An ASSERT returns only from this helper, not from the test that called it.
    ASSERT_TRUE(serve_->running()) << serve_->error_output();
  }

  ServeProcess& app() { return *serve_; }

  // The address the program asked to open, once it has been written.
  std::string opened_url(size_t nth) {
    for (int i = 0; i < 4800; ++i) {  // two minutes: a hang guard, not a time limit
      const std::string out = serve_->error_output();
      // Each pass scans the whole output from its beginning, so `nth` counts the links since this
      // process started: 0 is the first sign-in and 1 the second. Parsing the line as JSON also
      // undoes any escapes in the address.
      size_t at = 0;
      std::vector<std::string> urls;
      while ((at = out.find("{\"open\":", at)) != std::string::npos) {
        const size_t end = out.find('\n', at);
        urls.push_back(nlohmann::json::parse(out.substr(at, end - at))["open"]);
        at = end;
      }
      if (urls.size() > nth) return urls[nth];
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // ADD_FAILURE is used because an ASSERT cannot return from a function with a result. The
    // caller goes on with an empty address.
    ADD_FAILURE() << "no link was opened";
    return "";
  }

  // Connects through the opener: the browser asks for an icon first, then comes back.
  nlohmann::json connect(size_t nth = 0) {
    // drive_connect does not answer until the browser has come back, so it has to run on another
    // thread while this one follows the link.
    auto answer =
        std::async(std::launch::async, [this] { return serve_->invoke("drive_connect"); });
    const std::string url = opened_url(nth);
    const std::string query = url.substr(url.find('?') + 1);
    const std::string redirect = *split_query(query, "redirect_uri");
    const std::string state = *split_query(query, "state");
    httplib::Client browser(redirect);
    // The icon request carries no state. It must get a 404 and leave the listener waiting for the
    // real redirect that follows.
    EXPECT_EQ(browser.Get("/favicon.ico")->status, 404);
    // The state is sent back as it was read from the link. The code decodes to 4/code-1, which the
    // exchange must encode again when it goes to /token.
    const auto page = browser.Get("/?state=" + percent_encode(state) + "&code=4%2Fcode-1&scope=x");
    EXPECT_NE(page->body.find("<h2>Almost done</h2>"), std::string::npos);
    // get() waits for drive_connect to finish, so the token exchange is over when the tests look
    // at the recorded requests.
    return answer.get().body;
  }

  void connect_with_password() {
    ASSERT_TRUE(connect().contains("ok"));
    app().ok("drive_set_password", {{"password", kDrivePassword}});
  }

  // Matches the path by prefix. With the slash at the end, "/drive/v3/files/" picks out requests
  // for single files and skips the listing itself; uploads do not match either, since their path
  // begins with /upload.
  std::vector<FakeServer::Request> requests_to(const std::string& method, const std::string& path) {
    std::vector<FakeServer::Request> out;
    for (auto& r : google_.requests()) {
      if (r.method == method && r.path.starts_with(path)) out.push_back(r);
    }
    return out;
  }

  // The books inside one uploaded body, opened with the password.
  std::vector<uint8_t> uploaded_books(const std::string& body, const std::string& name) {
    const std::string head = multipart_head(name, "folder-1");
    EXPECT_TRUE(body.starts_with(head));
    EXPECT_TRUE(body.ends_with(kMultipartTail));
    // The EXPECTs above do not stop the function. Without this check a short body would make the
    // unsigned subtraction below wrap round to a huge length.
    if (body.size() < head.size() + std::strlen(kMultipartTail)) return {};
    const std::string file =
        body.substr(head.size(), body.size() - head.size() - std::strlen(kMultipartTail));
    EXPECT_TRUE(file.starts_with("TINDOBK1"));
    // Reading the backup with the password proves more than its first bytes do: a cut or mixed
    // upload would not open as whole books.
    const SqliteImage image = read_locked_backup(kDrivePassword, as_bytes(file));
    return {image.bytes().begin(), image.bytes().end()};
  }

  // Members are destroyed in reverse order, so the ServeProcess goes first, while the fake server
  // and the home folder it was given still exist.
  TempFolder home_;
  FakeServer google_;
  std::unique_ptr<ServeProcess> serve_;
};

TEST_F(DriveServeTest, SignInThroughTheBrowserWithPkce) {
  EXPECT_EQ(app().ok("drive_status")["connected"], false);
  const nlohmann::json reply = connect();
  ASSERT_TRUE(reply.contains("ok")) << reply.dump();
  // Connecting alone does not make backups possible: automatic backup is already on, but
  // has_password stays false until drive_set_password.
  EXPECT_EQ(reply["ok"],
            nlohmann::json::parse(R"({"available":true,"connected":true,"has_password":false,)"
                                  R"("auto":true,"last_backup":"","last_error":""})"));

  const std::string url = opened_url(0);
  const std::string query = url.substr(url.find('?') + 1);
  const std::string redirect = *split_query(query, "redirect_uri");
  const std::string state = *split_query(query, "state");
  const std::string challenge = *split_query(query, "code_challenge");
  // The whole link is compared, including the order of its parameters. State and challenge are
  // inserted without encoding, so they must consist of characters that need none.
  EXPECT_EQ(url, google_.url("/auth") + "?client_id=" + percent_encode(kClientId) +
                     "&redirect_uri=" + percent_encode(redirect) +
                     "&response_type=code&scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fdrive."
                     "file&state=" +
                     state + "&code_challenge=" + challenge +
                     "&code_challenge_method=S256&access_type=offline&prompt=consent");
  EXPECT_TRUE(redirect.starts_with("http://127.0.0.1:"));
  // 43 characters is the length of 32 bytes in base64url without padding: 256 bits at 6 bits a
  // character, rounded up.
  EXPECT_EQ(state.size(), 43u);

  const auto exchange = requests_to("POST", "/token");
  ASSERT_EQ(exchange.size(), 1u);
  // The fake server answers any exchange, so the test does the PKCE check that Google would do:
  // the SHA-256 of the verifier sent to /token, in base64url, must equal the challenge in the
  // link.
  const std::string verifier = *split_query(exchange[0].body, "code_verifier");
  const Digest hash = sha256(as_bytes(verifier));
  EXPECT_EQ(base64url_encode(std::vector<uint8_t>(hash.begin(), hash.end())), challenge);
  EXPECT_EQ(exchange[0].body,
            "client_id=" + percent_encode(kClientId) + "&client_secret=" +
                percent_encode(kClientSecret) + "&code=4%2Fcode-1&code_verifier=" + verifier +
                "&grant_type=authorization_code&redirect_uri=" + percent_encode(redirect));
  // Nothing secret reaches the program's own output.
  EXPECT_EQ(app().error_output().find(kRefresh), std::string::npos);
}

TEST_F(DriveServeTest, CancelledSignInChangesNothing) {
  // connect() cannot be used here because it expects the "Almost done" page. The refusal carries
  // the right state, so it ends the sign-in, and with no code there is nothing to exchange at
  // /token.
  auto answer = std::async(std::launch::async, [this] { return app().invoke("drive_connect"); });
  const std::string url = opened_url(0);
  const std::string query = url.substr(url.find('?') + 1);
  httplib::Client browser(*split_query(query, "redirect_uri"));
  const auto page =
      browser.Get("/?error=access_denied&state=" + percent_encode(*split_query(query, "state")));
  EXPECT_NE(page->body.find("<h2>Tindo was not connected</h2>"), std::string::npos);
  EXPECT_EQ(answer.get().body, nlohmann::json({{"error", "Google sign-in was cancelled"}}));
  EXPECT_EQ(app().ok("drive_status")["connected"], false);
  EXPECT_TRUE(requests_to("POST", "/token").empty());
}

// Any program on this computer can reach the sign-in's listener; only a request with the
// sign-in's own state ends it, and Google's error codes become fixed sentences.
TEST_F(DriveServeTest, ForgedRedirectsAreIgnored) {
  auto answer = std::async(std::launch::async, [this] { return app().invoke("drive_connect"); });
  const std::string url = opened_url(0);
  const std::string query = url.substr(url.find('?') + 1);
  const std::string state = *split_query(query, "state");
  httplib::Client browser(*split_query(query, "redirect_uri"));
  // Differs from the real state in the last character only, whatever that is: an 'A' becomes 'B'
  // and anything else becomes 'A'. It is refused only if the comparison reaches the end.
  std::string last_changed = state;
  last_changed.back() = last_changed.back() == 'A' ? 'B' : 'A';
  // Covers a missing state, an empty one, a wrong one, prefixes of the real one and the real one
  // with a character added. A comparison limited to the shorter length would let the prefixes
  // through, and the empty state too.
  const std::string forged[] = {
      "/?error=Your+Drive+is+blocked.+Call+0700000000",
      "/?error=access_denied&state=wrong",
      "/?code=4%2Fforged",
      "/?code=4%2Fforged&state=wrong",
      "/?code=4%2Fforged&state=",
      "/?error=access_denied&state=",
      "/?code=4%2Fforged&state=" + state.substr(0, 1),
      "/?code=4%2Fforged&state=" + state.substr(0, state.size() - 1),
      "/?error=access_denied&state=" + state.substr(0, state.size() - 1),
      "/?code=4%2Fforged&state=" + state + "A",
      "/?code=4%2Fforged&state=" + last_changed,
  };
  for (const std::string& target : forged) {
    SCOPED_TRACE(target);
    const auto refused = browser.Get(target);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404);
  }
  // A wait of zero seconds only asks whether drive_connect has answered. Timeout means that it is
  // still waiting after all the forged requests.
  EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  const auto page = browser.Get("/?state=" + percent_encode(state) + "&code=4%2Fcode-1");
  EXPECT_NE(page->body.find("<h2>Almost done</h2>"), std::string::npos);
  EXPECT_TRUE(answer.get().body.contains("ok"));
  const auto exchange = requests_to("POST", "/token");
  // One exchange, with the code of the genuine redirect: no forged code was passed on to Google.
  ASSERT_EQ(exchange.size(), 1u);
  EXPECT_EQ(*split_query(exchange[0].body, "code"), "4/code-1");
  EXPECT_EQ(app().ok("drive_status")["connected"], true);
}

// Connections to the sign-in's port from other programs that send their heads a byte at a
// time, or nothing, never keep Google's redirect waiting. Their head deadline is set longer
// than the test runs, and a trickle outlasts any wait for each single byte: a listener whose
// threads they could hold would not answer the redirect at all.
TEST_F(DriveServeTest, SlowConnectionsNeverHoldBackTheRedirect) {
  // Replaces the process that SetUp started. The deadline of 3600000 ms is one hour, so the
  // program cannot pass this test by dropping the slow connections in time.
  start({{"TINDO_HEAD_DEADLINE_MS", "3600000"}});
  auto answer = std::async(std::launch::async, [this] { return app().invoke("drive_connect"); });
  const std::string url = opened_url(0);
  const std::string query = url.substr(url.find('?') + 1);
  const std::string redirect = *split_query(query, "redirect_uri");
  // The address has a colon after "http" as well, so the port is what follows the last one. stoi
  // stops at the first character that is not a digit.
  const int port = std::stoi(redirect.substr(redirect.rfind(':') + 1));
  std::vector<int> slow;
  for (int i = 0; i < 40; ++i) {
    // SOCK_CLOEXEC keeps these sockets out of any process the test starts later, where a copy
    // would hold the connection open after the close below.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    slow.push_back(fd);
  }
  // Half of them trickle a head, a byte every half second, until the redirect was answered.
  std::atomic<bool> answered{false};
  std::thread trickle([&] {
    while (!answered.load()) {
      // Stepping by two trickles on 20 of the 40 connections and leaves the other 20 silent.
      // MSG_NOSIGNAL matters if the program closes one: without it, sending there would raise
      // SIGPIPE and end the test process.
      for (size_t i = 0; i < slow.size(); i += 2) (void)::send(slow[i], "G", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the trickle's own pace
    }
  });
  httplib::Client browser(redirect);
  browser.set_read_timeout(120, 0);  // a hang guard, not a time limit
  const auto page =
      browser.Get("/?state=" + percent_encode(*split_query(query, "state")) + "&code=4%2Fcode-1");
  // The order matters. The thread must have stopped before the sockets it writes to are closed,
  // and the ASSERT on the page must come after the join, because returning with a running
  // std::thread would terminate the whole test program.
  answered = true;
  trickle.join();
  for (int fd : slow) ::close(fd);
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("<h2>Almost done</h2>"), std::string::npos);
  EXPECT_TRUE(answer.get().body.contains("ok"));
}

// The owner ends a sign-in still waiting for the browser: the listener closes at once.
TEST_F(DriveServeTest, AWaitingSignInCanBeCancelled) {
  auto answer = std::async(std::launch::async, [this] { return app().invoke("drive_connect"); });
  const std::string url = opened_url(0);
  const std::string redirect = *split_query(url.substr(url.find('?') + 1), "redirect_uri");
  // The cancel is a second call made while drive_connect is still unanswered, so the program has
  // to serve both at once. It answers null itself, and the waiting call gets the error.
  EXPECT_EQ(app().ok("drive_connect_cancel"), nullptr);
  EXPECT_EQ(answer.get().body, nlohmann::json({{"error", "Google sign-in was cancelled"}}));
  httplib::Client browser(redirect);
  EXPECT_FALSE(browser.Get("/?state=x&code=y")) << "nothing listens any more";
  EXPECT_EQ(app().ok("drive_status")["connected"], false);
  // A new sign-in waits again: the cancel ended only the one before.
  auto again = std::async(std::launch::async, [this] { return app().invoke("drive_connect"); });
  // Index 1, because the link of the cancelled sign-in is still in the same process's output.
  const std::string second = opened_url(1);
  httplib::Client back(*split_query(second.substr(second.find('?') + 1), "redirect_uri"));
  const auto state = *split_query(second.substr(second.find('?') + 1), "state");
  EXPECT_NE(
      back.Get("/?state=" + percent_encode(state) + "&code=4%2Fcode-1")->body.find("Almost done"),
      std::string::npos);
  EXPECT_TRUE(again.get().body.contains("ok"));
}

TEST_F(DriveServeTest, BackupUploadsTheExactBodyAndKeepsTheNewestTen) {
  connect_with_password();
  // Twelve backups, b1 to b12, in place of the empty default. The first ten in the list stay and
  // b11 and b12 are deleted; the folder and notes.txt are listed too but must not be touched or
  // counted.
  google_.on("GET", "/drive/v3/files", reply(200, listing(12)));
  // The name comes from TINDO_NOW: 2026-12-11 20:14:00 gives 20261211-2014.
  EXPECT_EQ(app().ok("drive_backup_now"), "Tindo-backup-20261211-2014.tindo");

  const auto uploads = requests_to("POST", "/upload/drive/v3/files");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].query, "uploadType=multipart&fields=id");
  EXPECT_EQ(uploads[0].header("Content-Type"), "multipart/related; boundary=tindo-backup-part");
  EXPECT_EQ(uploads[0].header("Authorization"), std::string("Bearer ") + kAccess);
  const auto books = uploaded_books(uploads[0].body, "Tindo-backup-20261211-2014.tindo");
  EXPECT_TRUE(std::string(books.begin(), books.end()).starts_with("SQLite format 3"));

  const auto deletes = requests_to("DELETE", "/drive/v3/files/");
  ASSERT_EQ(deletes.size(), 2u);
  EXPECT_EQ(deletes[0].path, "/drive/v3/files/b11");
  EXPECT_EQ(deletes[1].path, "/drive/v3/files/b12");

  const auto status = app().ok("drive_status");
  EXPECT_EQ(status["last_backup"], "2026-12-11 20:14");
  EXPECT_EQ(status["last_error"], "");
  // Just backed up: the automatic backup is not due for 20 hours.
  EXPECT_EQ(app().ok("drive_auto_backup"), false);
  // Still one upload, so the refused automatic backup sent nothing.
  EXPECT_EQ(requests_to("POST", "/upload/drive/v3/files").size(), 1u);
}

TEST_F(DriveServeTest, AutomaticBackupNeedsAllThreeAndSendsWhenNeverSent) {
  EXPECT_EQ(app().ok("drive_auto_backup"), false);  // not connected
  ASSERT_TRUE(connect().contains("ok"));
  EXPECT_EQ(app().ok("drive_auto_backup"), false);  // no password
  app().ok("drive_set_password", {{"password", kDrivePassword}});
  app().ok("drive_set_auto", {{"on", false}});
  EXPECT_EQ(app().ok("drive_auto_backup"), false);  // switched off
  EXPECT_TRUE(requests_to("POST", "/upload/drive/v3/files").empty());
  app().ok("drive_set_auto", {{"on", true}});
  // The first automatic backup is due because none was ever sent. The second is not: the program's
  // clock is set by TINDO_NOW, and the 20 hours since the first have not passed.
  EXPECT_EQ(app().ok("drive_auto_backup"), true);
  EXPECT_EQ(app().ok("drive_auto_backup"), false);
  EXPECT_EQ(requests_to("POST", "/upload/drive/v3/files").size(), 1u);
}

TEST_F(DriveServeTest, FailuresAreMappedAndKeptAsTheLastError) {
  // The connection is checked before the password. Both refusals tell the owner what to set up and
  // are not failures of a backup, so last_error stays empty.
  EXPECT_EQ(app().error("drive_backup_now"), "Connect Google Drive first");
  ASSERT_TRUE(connect().contains("ok"));
  EXPECT_EQ(app().error("drive_backup_now"), "Choose a backup password first");
  EXPECT_EQ(app().ok("drive_status")["last_error"], "");  // not recorded
  app().ok("drive_set_password", {{"password", kDrivePassword}});

  struct Case {
    const char* path;
    int status;
    const char* body;
    const char* expected;
  };
  // Each case breaks one step of a backup: the upload, the request for an access token, the
  // reading of the upload's answer, and the folder listing. A known cause gets its own sentence;
  // the 500 gets the general one with its status.
  const Case cases[] = {
      {"/upload/drive/v3/files", 403,
       R"({"error":{"message":"The user's Drive storage quota has been exceeded."}})",
       "Your Google Drive is full."},
      {"/token", 400, R"({"error":"invalid_grant","error_description":"Bad Request"})",
       "Google no longer lets Tindo reach your Drive. Connect Google Drive again in Settings."},
      {"/upload/drive/v3/files", 200, "not json", "Google sent an answer Tindo could not read"},
      {"/drive/v3/files", 500, "",
       "Google said no (500). Try again in a few minutes; if it keeps happening, connect Google "
       "Drive again in Settings."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // once() spoils a single request and the standing reply then applies again, so each case
    // starts from a working Google. Only the listing is fetched with GET. The std::string makes
    // this a comparison of text and not of pointers.
    google_.once(c.path == std::string("/drive/v3/files") ? "GET" : "POST", c.path,
                 reply(c.status, c.body));
    EXPECT_EQ(app().error("drive_backup_now"), c.expected);
    EXPECT_EQ(app().ok("drive_status")["last_error"], c.expected);
  }
  // A backup that succeeds clears the error left by the last case.
  EXPECT_EQ(app().ok("drive_backup_now"), "Tindo-backup-20261211-2014.tindo");
  EXPECT_EQ(app().ok("drive_status")["last_error"], "");
}

TEST_F(DriveServeTest, TwoBackupsStartedTogetherBothUploadWholeFiles) {
  connect_with_password();
  // Both backups run in the same minute of the fixed clock and so carry the same name. Neither may
  // be refused, and each upload has to open as complete books on its own.
  auto first = std::async(std::launch::async, [this] { return app().invoke("drive_backup_now"); });
  auto second = std::async(std::launch::async, [this] { return app().invoke("drive_backup_now"); });
  EXPECT_TRUE(first.get().body.contains("ok"));
  EXPECT_TRUE(second.get().body.contains("ok"));
  const auto uploads = requests_to("POST", "/upload/drive/v3/files");
  ASSERT_EQ(uploads.size(), 2u);
  for (const auto& upload : uploads) {
    const auto books = uploaded_books(upload.body, "Tindo-backup-20261211-2014.tindo");
    EXPECT_TRUE(std::string(books.begin(), books.end()).starts_with("SQLite format 3"));
  }
}

TEST_F(DriveServeTest, DisconnectRevokesAndBlanksTheKeys) {
  connect_with_password();
  // Switched off beforehand to show what disconnecting keeps: the auto choice survives, while the
  // connection and the password are gone.
  app().ok("drive_set_auto", {{"on", false}});
  EXPECT_EQ(app().ok("drive_disconnect"),
            nlohmann::json::parse(R"({"available":true,"connected":false,"has_password":false,)"
                                  R"("auto":false,"last_backup":"","last_error":""})"));
  const auto revokes = requests_to("POST", "/revoke");
  ASSERT_EQ(revokes.size(), 1u);
  // It is the refresh token that gets revoked, not the access token.
  EXPECT_EQ(revokes[0].body, "token=1%2F%2Frefresh-token");
  // Without a token nothing goes to Google.
  app().ok("drive_disconnect");
  EXPECT_EQ(requests_to("POST", "/revoke").size(), 1u);
}

// Books of another device, with a PIN or not, locked with the backup password.
std::string locked_backup_of(const std::string& business, bool with_pin) {
  auto books = open_memory_database();
  init_books(*books);
  Profile profile;
  profile.name = business;
  save_business_profile(*books, profile);
  // The presence of a pin_hash row is enough to make restored books come back locked. Its value
  // does not matter here, since no test enters the PIN.
  if (with_pin) books->exec("INSERT INTO meta(key, value) VALUES ('pin_hash', 'x')");
  const auto image = serialize_database(*books);
  const auto file = write_locked_backup(kDrivePassword, image);
  return std::string(file.begin(), file.end());
}

TEST_F(DriveServeTest, ListAndRestore) {
  EXPECT_EQ(app().error("drive_list"), "Connect Google Drive first");
  EXPECT_EQ(app().error("drive_restore", {{"id", "b1"}, {"password", kDrivePassword}}),
            "Connect Google Drive first");
  connect_with_password();
  google_.on("GET", "/drive/v3/files", reply(200, listing(2)));
  const auto list = app().ok("drive_list");
  // Two entries from a listing of four: the folder and notes.txt are left out. The day in b1's
  // date is 1 % 9 + 1 = 2.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], nlohmann::json::parse(R"({"id":"b1","name":"Tindo-backup-1.tindo",)"
                                           R"("made":"2026-12-02T10:00:00.000Z","bytes":1001})"));

  // These ids would change the address they are put into: an empty one or a slash alters the path,
  // and a question mark starts a query. They are refused before any request is made, which the
  // empty list below confirms.
  for (const char* id : {"", "a/b", "b1?x"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(app().error("drive_restore", {{"id", id}, {"password", kDrivePassword}}),
              "That backup was not found");
  }
  EXPECT_TRUE(requests_to("GET", "/drive/v3/files/").empty());

  google_.on("GET", "/drive/v3/files/b1",
             reply(200, locked_backup_of("Restored Shop", false), "application/octet-stream"));
  // A wrong password must leave the current books as they were, so the shop's name may not appear
  // in bootstrap until the restore with the right one.
  EXPECT_EQ(app().error("drive_restore", {{"id", "b1"}, {"password", "wrong-pass"}}),
            "That password does not open this backup");
  EXPECT_EQ(app().ok("bootstrap").dump().find("Restored Shop"), std::string::npos);
  EXPECT_EQ(app().ok("drive_restore", {{"id", "b1"}, {"password", kDrivePassword}}), nullptr);
  EXPECT_NE(app().ok("bootstrap").dump().find("Restored Shop"), std::string::npos);
  // The restored books were made without any Drive settings, so the connection and password seen
  // here were carried over from the books they replaced.
  const auto status = app().ok("drive_status");
  EXPECT_EQ(status["connected"], true);
  EXPECT_EQ(status["has_password"], true);
  EXPECT_EQ(app().ok("lock_status")["locked"], false);

  // This id is well formed and does go to Google, whose 404 and message end up inside the general
  // sentence.
  google_.once("GET", "/drive/v3/files/gone",
               reply(404, R"({"error":{"message":"File not found"}})"));
  EXPECT_EQ(app().error("drive_restore", {{"id", "gone"}, {"password", kDrivePassword}}),
            "Google said no (404: File not found). Try again in a few minutes; if it keeps "
            "happening, connect Google Drive again in Settings.");
}

TEST_F(DriveServeTest, AListTooLongToTakeSaysWhatToDo) {
  connect_with_password();
  // drive_list sends two listing requests: the first finds the folder and the second lists its
  // backups. once() answers the first, so only the second gets 11 << 20 = 11534336 spaces. The
  // expected sentence is about length, not about an unreadable answer, so the size has to be
  // noticed before the text is parsed.
  google_.on("GET", "/drive/v3/files", reply(200, std::string(11 << 20, ' ')));
  google_.once("GET", "/drive/v3/files", reply(200, listing(0)));  // the folder is found
  EXPECT_EQ(app().error("drive_list"),
            "Google sent a longer list of backups than Tindo can take. Remove files you do not "
            "need from the \"Tindo backups\" folder in your Google Drive, then try again.");
}

TEST_F(DriveServeTest, RestoredBooksThatCarryAPinComeBackLocked) {
  connect_with_password();
  google_.on("GET", "/drive/v3/files/b2",
             reply(200, locked_backup_of("Pinned Shop", true), "application/octet-stream"));
  EXPECT_EQ(app().ok("drive_restore", {{"id", "b2"}, {"password", kDrivePassword}}), nullptr);
  // lock_status still answers while the books are locked, but drive_status is refused until the
  // PIN is entered.
  EXPECT_EQ(app().ok("lock_status")["locked"], true);
  EXPECT_EQ(app().error("drive_status"), "Tindo is locked. Enter your PIN first.");
}

// Advisor questions to a service that never answers hold only the advisor's own threads: a
// Wi-Fi fetch and a Drive backup started meanwhile still finish.
TEST_F(DriveServeTest, SilentAdvisorStarvesNeitherWifiNorDrive) {
  connect_with_password();
  FakeServer advisor;
  FakeServer::Reply silent = reply(200, R"({"choices":[{"message":{"content":"Fine."}}]})");
  // Held replies are sent only after release(), so every question that reaches the advisor
  // occupies its caller until then.
  silent.hold = true;
  advisor.on("POST", "/v1/chat/completions", silent);
  app().ok("save_advisor_settings", {{"baseUrl", advisor.url("/v1")}, {"model", "m"}});
  const nlohmann::json question = {
      {"messages", {{{"role", "user"}, {"content", "How am I doing?"}}}}};
  std::vector<std::future<ServeProcess::Answer>> questions;
  for (int i = 0; i < 8; ++i) {
    // The question is captured by reference. It is declared before the futures, whose destructors
    // wait for their threads, so it outlives every use.
    questions.push_back(
        std::async(std::launch::async, [&] { return app().invoke("ask_advisor", question); }));
  }
  // Goes on once four questions have reached the service. The test does not require all eight to
  // arrive, since some may wait their turn inside the program.
  ASSERT_TRUE(advisor.wait_for(4));

  TempFolder giver_home;
  ServeProcess giver(giver_home.path(), {{"TINDO_WIFI_ADDRESS", "127.0.0.1"}});
  ASSERT_TRUE(giver.running()) << giver.error_output();
  const auto offer = giver.ok("wifi_offer_start");
  auto fetch = std::async(std::launch::async, [&] {
    return app().invoke("wifi_fetch", {{"address", offer["address"]}, {"code", offer["code"]}});
  });
  auto backup = std::async(std::launch::async, [&] { return app().invoke("drive_backup_now"); });
  // Only a hang guard: a starved call would wait for the silent service to be released.
  const auto guard = std::chrono::minutes(2);
  // The results are only noted here, and the advisor is released before they are asserted. A
  // failing ASSERT would otherwise leave the test while the futures' destructors still wait for
  // questions that nobody answers.
  const bool fetched = fetch.wait_for(guard) == std::future_status::ready;
  const bool backed_up = backup.wait_for(guard) == std::future_status::ready;
  advisor.release();
  ASSERT_TRUE(fetched);
  ASSERT_TRUE(backed_up);
  EXPECT_TRUE(fetch.get().body.contains("ok")) << "the Wi-Fi fetch";
  EXPECT_EQ(backup.get().body, nlohmann::json({{"ok", "Tindo-backup-20261211-2014.tindo"}}));
  // All eight questions get their answer after the release, including any that had to wait for a
  // thread.
  for (auto& q : questions) EXPECT_EQ(q.get().body, nlohmann::json({{"ok", "Fine."}}));
}

}  // namespace
}  // namespace tindo::testing
