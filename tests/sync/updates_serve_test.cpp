#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "base/files.hpp"
#include "base/text.hpp"
#include "support/fake_server.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"
#include "sync/sync_test_helpers.hpp"
#include "sync/updates.hpp"

namespace tindo::testing {
namespace {

namespace fs = std::filesystem;

// The feed's signing key, made fresh for each test.
class SigningKey {
 public:
  SigningKey() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &key_);
    EVP_PKEY_CTX_free(ctx);
  }
  ~SigningKey() { EVP_PKEY_free(key_); }

  std::string public_hex() const {
    std::vector<uint8_t> raw(32);
    size_t size = raw.size();
    EVP_PKEY_get_raw_public_key(key_, raw.data(), &size);
    return hex_encode(raw);
  }

  std::string sign(const std::string& message) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::vector<uint8_t> signature(64);
    size_t size = signature.size();
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(ctx, signature.data(), &size,
                   reinterpret_cast<const unsigned char*>(message.data()), message.size());
    EVP_MD_CTX_free(ctx);
    return base64_encode(signature);
  }

 private:
  EVP_PKEY* key_ = nullptr;
};

// The whole file at once: the program copies are about a hundred megabytes, which a read
// a character at a time takes seconds over.
std::string file_text(const fs::path& path) { return read_file(path).value_or(""); }

// What the new release does when started: writes the arguments it got and how many sockets
// it inherited, and ends.
constexpr char kNewProgram[] =
    "#!/bin/sh\necho \"$@\" > \"$HOME/restarted\"\n"
    "ls -l /proc/$$/fd | grep -c socket: >> \"$HOME/restarted\"\n";

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// Whether the program ends within `bound`. The release it restarts as writes its mark and
// ends, so its end says the mark is whole; the process is left for ServeProcess to collect.
bool ends_within(pid_t pid, std::chrono::milliseconds bound) {
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (process < 0) return false;
  pollfd ended{process, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&ended, 1, static_cast<int>(bound.count()));
  } while (ready < 0 && errno == EINTR);
  ::close(process);
  return ready == 1;
}

class UpdateServeTest : public ::testing::Test {
 protected:
  // A copy of the program that the update may replace.
  fs::path program_copy() {
    const fs::path copy = home_.path() / "bin" / "tindo";
    fs::create_directories(copy.parent_path());
    fs::copy_file(testing::program_path(), copy);
    return copy;
  }

  std::map<std::string, std::string> feed_env() {
    return {{"TINDO_UPDATE_ENDPOINT", feed_.url("/feed.json")},
            {"TINDO_UPDATE_PUBKEY", key_.public_hex()}};
  }

  // Offers kNewProgram as `version`, with the signature of `signed_message`.
  void offer(const std::string& version, const std::string& signed_message) {
    feed_.on("GET", "/feed.json",
             reply(200, nlohmann::json{{"version", version},
                                       {"notes", "Faster reports"},
                                       {"url", feed_.url("/tindo-" + version)},
                                       {"signature", key_.sign(signed_message)}}
                            .dump()));
    feed_.on("GET", "/tindo-" + version, reply(200, kNewProgram, "application/octet-stream"));
  }

  TempFolder home_;
  FakeServer feed_;
  SigningKey key_;
};

TEST_F(UpdateServeTest, UnconfiguredCopyNeverAsks) {
  ServeProcess app(home_.path());
  ASSERT_TRUE(app.running());
  EXPECT_EQ(app.ok("update_configured"), false);
  EXPECT_EQ(
      app.ok("update_check"),
      nlohmann::json::parse(R"({"configured":false,"current":"2.4.6","version":null,"notes":""})"));
  EXPECT_EQ(app.error("update_install"), "This copy of Tindo is updated by the store");
  EXPECT_EQ(feed_.request_count(), 0u);
}

TEST_F(UpdateServeTest, SignedNewerReleaseIsInstalledAndStarted) {
  const fs::path program = program_copy();
  offer("2.5.0", update_manifest("2.5.0", bytes_of(kNewProgram)));
  ServeProcess app(home_.path(), feed_env(), program.string());
  ASSERT_TRUE(app.running());
  EXPECT_EQ(app.ok("update_configured"), true);
  EXPECT_EQ(app.ok("update_check"),
            nlohmann::json::parse(R"({"configured":true,"current":"2.4.6","version":"2.5.0",)"
                                  R"("notes":"Faster reports"})"));
  // Answered first, then restarted.
  EXPECT_EQ(app.ok("update_install"), nullptr);
  // The started release got the same arguments, and no socket of the old program.
  ASSERT_TRUE(ends_within(app.pid(), std::chrono::minutes(1)));
  EXPECT_EQ(file_text(home_.path() / "restarted"), "--serve --port 0\n0\n");
  EXPECT_EQ(file_text(program), kNewProgram);
  EXPECT_TRUE((fs::status(program).permissions() & fs::perms::owner_exec) != fs::perms::none);
}

// Other calls keep being answered while an update installs; none of their replies may start
// the new release: the program starts again only once `update_install` itself has answered.
TEST_F(UpdateServeTest, OnlyTheInstallsOwnReplyStartsTheNewRelease) {
  offer("2.5.0", update_manifest("2.5.0", bytes_of(kNewProgram)));
  const fs::path mark = home_.path() / "restarted";
  // The moment another reply could take the restart is short; several rounds of busy callers
  // each give it many chances.
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(home_.path() / "bin");
    fs::remove(mark);
    const fs::path program = program_copy();
    ServeProcess app(home_.path(), feed_env(), program.string());
    ASSERT_TRUE(app.running()) << app.error_output();
    std::atomic<bool> installed{false};
    std::vector<std::thread> callers;
    for (int i = 0; i < 6; ++i) {
      callers.emplace_back([&] {
        httplib::Client client("127.0.0.1", app.port());
        while (!installed.load()) {
          if (!client.Post("/invoke/lock_status", {{"X-Tindo-Key", app.key()}}, "{}",
                           "application/json")) {
            break;  // the program has gone
          }
        }
      });
    }
    const auto install = app.invoke("update_install");
    installed = true;
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(install.status, 200);
    EXPECT_EQ(install.body, nlohmann::json({{"ok", nullptr}}));
    ASSERT_TRUE(ends_within(app.pid(), std::chrono::minutes(1)));
    EXPECT_EQ(file_text(mark), "--serve --port 0\n0\n");
  }
}

TEST_F(UpdateServeTest, ReleaseWhoseSignatureDoesNotHoldInstallsNothing) {
  const fs::path program = program_copy();
  const std::string before = file_text(program);
  struct Case {
    const char* name;
    std::string signed_message;
  };
  const Case cases[] = {
      {"other bytes", update_manifest("2.5.0", bytes_of("other bytes"))},
      // An older signed release that a feed labels newer.
      {"an older release relabelled", update_manifest("2.4.0", bytes_of(kNewProgram))},
      {"only the bytes signed", kNewProgram},
  };
  // One program serves every row: a refused release leaves it running as it was.
  ServeProcess app(home_.path(), feed_env(), program.string());
  ASSERT_TRUE(app.running()) << app.error_output();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offer("99.0.0", c.signed_message);
    EXPECT_EQ(app.error("update_install"),
              "The update could not be installed. Nothing was changed. (The update's signature "
              "does not match)");
    EXPECT_EQ(file_text(program), before);
    EXPECT_FALSE(fs::exists(home_.path() / "restarted"));
    EXPECT_EQ(app.ok("update_configured"), true);  // still running
  }
}

TEST(UpdateManifest, NamesVersionSizeAndDigest) {
  EXPECT_EQ(update_manifest("2.5.0", bytes_of("abc")),
            "Tindo update\nversion: 2.5.0\nsize: 3\nsha256: "
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
}

TEST_F(UpdateServeTest, OnlyAStrictlyNewerVersionIsOffered) {
  offer("2.4.6", update_manifest("2.4.6", bytes_of(kNewProgram)));
  ServeProcess app(home_.path(), feed_env());
  ASSERT_TRUE(app.running());
  EXPECT_EQ(app.ok("update_check")["version"], nullptr);
  EXPECT_EQ(app.error("update_install"), "Tindo is already up to date");
}

TEST(UpdateVersions, NewerFollowsSemanticVersioning) {
  struct Case {
    const char* candidate;
    bool newer;
  };
  const Case cases[] = {
      {"2.4.7", true},       {"2.5.0", true},  {"3.0.0", true},        {"2.4.6", false},
      {"2.4.5", false},      {"2.4.10", true}, {"2.4.6+build", false}, {"2.4.7-beta.1", true},
      {"2.4.6-rc.1", false}, {"v2.4.7", true}, {"2.4", false},         {"two", false},
      {"02.4.7", false},     {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.candidate);
    EXPECT_EQ(is_newer_version(c.candidate, "2.4.6"), c.newer);
  }
  EXPECT_TRUE(is_newer_version("1.0.0", "1.0.0-rc.1"));
  EXPECT_TRUE(is_newer_version("1.0.0-rc.2", "1.0.0-rc.1"));
  EXPECT_TRUE(is_newer_version("1.0.0-rc.1", "1.0.0-beta"));
  EXPECT_TRUE(is_newer_version("1.0.0-alpha.beta", "1.0.0-alpha.1"));
}

TEST(UpdateFeeds, UnreachableFeedAnswersTheCheckText) {
  TempFolder home;
  ServeProcess app(home.path(), {{"TINDO_UPDATE_ENDPOINT", "http://127.0.0.1:9/feed.json"},
                                 {"TINDO_UPDATE_PUBKEY", std::string(64, 'a')}});
  ASSERT_TRUE(app.running());
  for (const char* command : {"update_check", "update_install"}) {
    SCOPED_TRACE(command);
    const std::string text = app.error(command);
    EXPECT_TRUE(
        text.starts_with("Could not check for updates. Check the internet and try again. ("))
        << text;
  }
}

}  // namespace
}  // namespace tindo::testing
