#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "base/files.hpp"
#include "books/books_file.hpp"
#include "books/schema.hpp"
#include "books/settings.hpp"
#include "support/fake_server.hpp"
#include "sync/sync_test_helpers.hpp"
#include "sync/wifi_offer.hpp"
#include "vault/backup.hpp"
#include "vault/data_file.hpp"
#include "vault/vault_fixture.hpp"

// Books from elsewhere come in by four roads: a plain file or a locked backup restored, a
// backup from Google Drive, a copy over Wi-Fi. All of them take the one path of copies from
// outside, and each is driven here the way the owner drives it.
namespace tindo::testing {
namespace {

constexpr char kPin[] = "1357";
constexpr char kOutsidePassword[] = "backup-pass";

enum class Road { PlainFile, LockedBackup, Drive, WifiCopy };

struct RoadName {
  Road road;
  const char* name;
};
constexpr RoadName kRoads[] = {{Road::PlainFile, "a plain file restored"},
                               {Road::LockedBackup, "a locked backup restored"},
                               {Road::Drive, "a Drive backup restored"},
                               {Road::WifiCopy, "a Wi-Fi copy used"}};

// Every setting that belongs to the device rather than to the books, with a value this device
// has and another the incoming copy has. Written out here, not taken from the program: a
// setting the program stops keeping fails this list.
struct DeviceSetting {
  const char* key;
  const char* mine;
  const char* theirs;
};
constexpr DeviceSetting kDeviceSettings[] = {
    {"drive_refresh_token", "1//my-refresh", "1//their-refresh"},
    // A Drive restore keeps the password that opened the backup; here it is also this device's.
    {"drive_backup_password", kOutsidePassword, "their-backup-pass"},
    {"drive_auto", "0", "1"},
    {"drive_last_backup", "2026-12-01 09:30", "2025-02-03 10:00"},
    // A Drive restore leaves the last error empty in any case; this device's is empty too.
    {"drive_last_error", "", "Your Google Drive is full."},
    {"advisor_base_url", "https://mine.example/v1", "https://theirs.example/v1"},
    {"advisor_model", "my-model", "their-model"},
    {"advisor_api_key", "sk-mine", "sk-theirs"},
    {"sunbird_token", "my-voice-token", "their-voice-token"},
    {"sunbird_base_url", "https://voice.mine.example", "https://voice.theirs.example"},
};

class CopiesFromOutside : public VaultTest {
 protected:
  void SetUp() override {
    setenv("TINDO_WIFI_ADDRESS", "127.0.0.1", 1);
    setenv("TINDO_GOOGLE_CLIENT_ID", "test-client.apps.googleusercontent.com", 1);
    setenv("TINDO_GOOGLE_CLIENT_SECRET", "test-secret", 1);
    setenv("TINDO_GOOGLE_TOKEN_URL", google_.url("/token").c_str(), 1);
    setenv("TINDO_GOOGLE_API_URL", google_.url("/drive/v3").c_str(), 1);
    google_.on("POST", "/token", reply(200, R"({"access_token":"ya29.access"})"));
    VaultTest::SetUp();
  }
  void TearDown() override {
    for (const char* name :
         {"TINDO_WIFI_ADDRESS", "TINDO_GOOGLE_CLIENT_ID", "TINDO_GOOGLE_CLIENT_SECRET",
          "TINDO_GOOGLE_TOKEN_URL", "TINDO_GOOGLE_API_URL"}) {
      unsetenv(name);
    }
    VaultTest::TearDown();
  }

  // Books of another device in a file of their own, named `business`; `change` shapes them.
  std::filesystem::path other_books(const std::string& business,
                                    const std::function<void(Db&)>& change = nullptr) {
    const auto path = home_.root() / ("other-" + std::to_string(++copies_) + ".db");
    auto db = open_books_file(path);
    set_meta(*db, "biz_name", business);
    if (change) change(*db);
    return path;
  }

  // This device's books replaced by the books in `copy` by `road`, as the owner does it.
  Reply replace_by(Road road, const std::filesystem::path& copy) {
    switch (road) {
      case Road::PlainFile:
        return call("restore", {{"file", copy.string()}});
      case Road::LockedBackup: {
        const auto backup = home_.root() / "backup.tindo";
        const auto file = write_locked_backup(kOutsidePassword, read_whole_file(copy));
        write_file_replacing(backup, {reinterpret_cast<const char*>(file.data()), file.size()});
        return call("restore", {{"file", backup.string()}, {"password", kOutsidePassword}});
      }
      case Road::Drive: {
        const auto file = write_locked_backup(kOutsidePassword, read_whole_file(copy));
        google_.on("GET", "/drive/v3/files/b1",
                   reply(200, std::string(file.begin(), file.end()), "application/octet-stream"));
        return call("drive_restore", {{"id", "b1"}, {"password", kOutsidePassword}});
      }
      case Road::WifiCopy: {
        // The other device is a second program on its own books, offering them.
        auto giver = open_app_state(copy, app_->env);
        const Reply offer = run_command(*find_command("wifi_offer_start"), *giver, Json::object());
        EXPECT_TRUE(offer.ok) << offer.error;
        if (!offer.ok) return offer;
        const Json offered = offer.text.empty() ? offer.value : Json::parse(offer.text);
        const Reply fetched =
            call("wifi_fetch", {{"address", offered["address"]}, {"code", offered["code"]}});
        stop_offer(giver->sync);
        if (!fetched.ok) return fetched;
        return call("wifi_use_copy");
      }
    }
    return Reply{false, nullptr, "no such road"};
  }

  std::optional<std::string> setting(const std::string& key) {
    std::lock_guard lock(app_->db_mutex);
    return get_meta(*app_->db, key);
  }

  FakeServer google_;
  int copies_ = 0;
};

// This device keeps every one of its own settings through every road, whether its books are
// plain or protected, while everything else comes from the copy.
TEST_F(CopiesFromOutside, EveryDeviceSettingStaysThroughEveryReplace) {
  for (const bool is_protected : {false, true}) {
    if (is_protected) protect_with_pin(kPin);
    for (const RoadName& road : kRoads) {
      SCOPED_TRACE(std::string(road.name) + (is_protected ? ", protected books" : ", plain books"));
      {
        std::lock_guard lock(app_->db_mutex);
        for (const DeviceSetting& s : kDeviceSettings) set_meta(*app_->db, s.key, s.mine);
        set_meta(*app_->db, "biz_name", "My Shop");
      }
      const auto copy = other_books("Their Shop", [](Db& db) {
        for (const DeviceSetting& s : kDeviceSettings) set_meta(db, s.key, s.theirs);
      });
      const Reply replaced = replace_by(road.road, copy);
      ASSERT_TRUE(replaced.ok) << replaced.error;
      restart();
      if (is_protected) {
        ASSERT_EQ(ok("unlock", {{"pin", kPin}}), true);
      }
      EXPECT_EQ(setting("biz_name"), "Their Shop");
      for (const DeviceSetting& s : kDeviceSettings) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(setting(s.key), s.mine);
      }
    }
  }
}

// Books of an older build, whose transactions table is written on one line without
// AUTOINCREMENT or REFERENCES, come in by every road and take this build's shape; a table
// with a CHECK of its own is refused by every road.
TEST_F(CopiesFromOutside, OlderTablesComeInByEveryRoadAndForeignOnesByNone) {
  std::string own_transactions;
  {
    auto fresh = open_memory_database();
    init_books(*fresh);
    own_transactions =
        fresh->execAndGet("SELECT sql FROM sqlite_schema WHERE name = 'transactions'").getString();
  }
  const auto with_transactions = [](const std::string& create) {
    return [create](Db& db) {
      db.exec("PRAGMA foreign_keys = OFF");
      db.exec("DROP TABLE transactions");
      db.exec(create);
      db.exec(
          "INSERT INTO transactions(id, date, kind, amount, account_id) VALUES (41, '2025-05-01', "
          "'income', 7000, 1), (42, '2025-05-02', 'expense', 2500, 1)");
    };
  };
  const std::string older =
      "CREATE TABLE transactions(id INTEGER PRIMARY KEY, date TEXT NOT NULL, kind TEXT NOT NULL, "
      "amount INTEGER NOT NULL, fee INTEGER NOT NULL DEFAULT 0, account_id INTEGER NOT NULL, "
      "to_account_id INTEGER, category_id INTEGER, scope TEXT NOT NULL DEFAULT 'personal', payee "
      "TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '', ref TEXT, created_at TEXT NOT "
      "NULL DEFAULT CURRENT_TIMESTAMP)";
  std::string foreign = older;
  foreign.insert(foreign.size() - 1, ", CHECK (amount > 0 OR note = 'x')");

  for (const RoadName& road : kRoads) {
    SCOPED_TRACE(road.name);
    {
      std::lock_guard lock(app_->db_mutex);
      set_meta(*app_->db, "drive_refresh_token", "1//my-refresh");
      set_meta(*app_->db, "biz_name", "My Shop");
    }
    const Reply refused = replace_by(road.road, other_books("Foreign", with_transactions(foreign)));
    EXPECT_EQ(refused.error, road.road == Road::WifiCopy ? "That is not a copy of Tindo books"
                                                         : "That file is not a Tindo backup");
    EXPECT_EQ(setting("biz_name"), "My Shop");

    const Reply replaced = replace_by(road.road, other_books("Older", with_transactions(older)));
    ASSERT_TRUE(replaced.ok) << replaced.error;
    EXPECT_EQ(setting("biz_name"), "Older");
    {
      std::lock_guard lock(app_->db_mutex);
      EXPECT_EQ(app_->db->execAndGet("SELECT sql FROM sqlite_schema WHERE name = 'transactions'")
                    .getString(),
                own_transactions);
      EXPECT_EQ(app_->db->execAndGet("SELECT SUM(amount) FROM transactions").getInt64(), 9500);
    }
    // The next transaction takes an id no deleted one ever had.
    ok("delete_transaction", {{"id", 42}});
    const Json saved =
        ok("save_transaction",
           {{"tx",
             {{"date", "2025-05-03"}, {"kind", "expense"}, {"amount", 300}, {"account_id", 1}}}});
    EXPECT_EQ(saved, 43);
  }
}

}  // namespace
}  // namespace tindo::testing
