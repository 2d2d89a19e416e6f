#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/stat.h>

#include <fstream>

#include "base/db.hpp"
#include "base/files.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::ServeProcess;
using testing::TempFolder;

void write_data_file(const TempFolder& home, const std::string& bytes) {
  const auto folder = home.path() / "data" / "com.velmorasoftware.tindo";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "tindo.db", std::ios::binary) << bytes;
}

TEST(ServeMode, AnswersCommandsWithTheKey) {
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-03-15 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  EXPECT_EQ(tindo.key().size(), 32u);
  const json data = tindo.ok("bootstrap");
  EXPECT_EQ(data["today"], "2026-03-15");
  EXPECT_EQ(data["accounts"].size(), 4u);
  EXPECT_EQ(tindo.error("Bootstrap"), "Command Bootstrap not found");
  EXPECT_EQ(tindo.error("bootstrap "), "Command bootstrap  not found");
  EXPECT_EQ(tindo.error("save_locale", {{"currency", "UGX"}}),
            "invalid args `language` for command `save_locale`: command save_locale missing "
            "required key language");
  EXPECT_TRUE(tindo.ok("data_location")
                  .get<std::string>()
                  .ends_with("/data/com.velmorasoftware.tindo/tindo.db"));

  // The page itself is served with its policy; nothing else answers without the checks.
  httplib::Client client("127.0.0.1", tindo.port());
  const std::string base = "127.0.0.1:" + std::to_string(tindo.port());
  struct Case {
    const char* name;
    httplib::Headers headers;
  };
  const Case refused[] = {
      {"no key", {}},
      {"wrong key", {{"X-Tindo-Key", "00000000000000000000000000000000"}}},
      {"foreign origin", {{"X-Tindo-Key", tindo.key()}, {"Origin", "http://evil.example"}}},
      {"other host", {{"X-Tindo-Key", tindo.key()}, {"Host", "evil.example:80"}}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    auto res = client.Post("/invoke/bootstrap", c.headers, "{}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
  }
  auto allowed = client.Post("/invoke/bootstrap",
                             {{"X-Tindo-Key", tindo.key()},
                              {"Origin", "http://localhost:" + std::to_string(tindo.port())}},
                             "{}", "application/json");
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->status, 200);
}

TEST(ServeMode, BooksSurviveARestart) {
  TempFolder home;
  {
    ServeProcess tindo(home.path());
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    tindo.ok("save_business_profile", {{"profile", {{"name", "Mama Rose Shop"}}}});
    tindo.ok("save_locale", {{"currency", "TZS"}, {"language", "sw"}});
  }
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running());
  const json data = tindo.ok("bootstrap");
  EXPECT_EQ(data["business"]["name"], "Mama Rose Shop");
  EXPECT_EQ(data["locale"]["currency_name"], "Tanzania shillings");
  struct stat info {};
  ASSERT_EQ(::stat((home.path() / "data/com.velmorasoftware.tindo/tindo.db").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ServeMode, AFileThatIsNoDatabaseStopsTheStart) {
  TempFolder home;
  write_data_file(home, std::string(4096, 'x'));
  ServeProcess tindo(home.path());
  EXPECT_FALSE(tindo.running());
  EXPECT_NE(tindo.exit_code(), 0);
  EXPECT_EQ(tindo.error_output(), "Failed to setup app: file is not a database\n");
}

TEST(ServeMode, AnEmptyFileBecomesNewBooks) {
  TempFolder home;
  write_data_file(home, "");
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  EXPECT_EQ(tindo.ok("bootstrap")["categories"].size(), 19u);
}

TEST(ServeMode, AProtectedFileStartsLockedAndUntouched) {
  TempFolder home;
  const std::string bytes = std::string("TINDODB2") + std::string(200, '\x01');
  write_data_file(home, bytes);
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  EXPECT_EQ(tindo.error("bootstrap"), "Tindo is locked. Enter your PIN first.");
  EXPECT_TRUE(tindo.ok("data_location").get<std::string>().ends_with("tindo.db"));
  tindo.stop();
  EXPECT_EQ(read_file(home.path() / "data/com.velmorasoftware.tindo/tindo.db"), bytes);
}

TEST(ServeMode, PlainBooksWithAPinStartLocked) {
  TempFolder home;
  {
    ServeProcess tindo(home.path());
    ASSERT_TRUE(tindo.running());
  }
  {
    auto db = open_database_file(home.path() / "data/com.velmorasoftware.tindo/tindo.db");
    db->exec("INSERT INTO meta(key, value) VALUES ('pin_hash', '')");
  }
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running());
  EXPECT_EQ(tindo.error("support_info"), "Tindo is locked. Enter your PIN first.");
}

}  // namespace
}  // namespace tindo
