#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "base/files.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::ServeProcess;

constexpr char kPin[] = "2468";

// The real program saves transactions until it is killed with SIGKILL at a random moment;
// every save it had answered ok for must be in the books after a restart, and the file whole.
class CrashDuringSaves : public ::testing::Test {
 protected:
  std::filesystem::path data_file() const {
    return home_.path() / "data" / kAppIdentifier / "tindo.db";
  }

  // One run of the program: unlock when locked, save from `first` upwards, killed after
  // `life`. With `pin_changes`, each save is followed by setting the PIN on plain books or
  // removing it from protected ones, so the kill also falls inside those rewrites of the
  // file. Answers the amounts it acknowledged.
  std::set<int64_t> run_and_kill(int64_t first, std::chrono::milliseconds life,
                                 bool pin_changes = false) {
    ServeProcess tindo(home_.path());
    EXPECT_TRUE(tindo.running()) << tindo.error_output();
    if (!tindo.running()) return {};
    const json status = tindo.ok("lock_status");
    if (status["locked"] == true) {
      EXPECT_EQ(tindo.ok("unlock", {{"pin", kPin}}), true);
    }
    bool is_protected = status["protected"] == true;
    // The moment is counted from the first acknowledged save, so every round has some.
    std::atomic<bool> first_saved{false};
    std::thread killer([&] {
      while (!first_saved.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(life);
      tindo.kill_now();
    });
    std::set<int64_t> acknowledged;
    for (int64_t amount = first;; ++amount) {
      const auto answer = tindo.invoke(
          "save_transaction",
          {{"tx",
            {{"date", "2026-11-05"}, {"kind", "expense"}, {"amount", amount}, {"account_id", 1}}}});
      if (answer.status != 200 || !answer.body.contains("ok")) break;
      acknowledged.insert(amount);
      first_saved = true;
      if (pin_changes) {
        const auto changed = is_protected
                                 ? tindo.invoke("remove_pin", {{"current", kPin}})
                                 : tindo.invoke("set_pin", {{"current", nullptr}, {"pin", kPin}});
        if (changed.status != 200 || !changed.body.contains("ok")) break;
        is_protected = !is_protected;
      }
    }
    first_saved = true;
    killer.join();
    EXPECT_EQ(tindo.stop(), 128 + SIGKILL);
    return acknowledged;
  }

  // The books as the next start opens them: integrity checked, amounts read.
  std::set<int64_t> amounts_after_restart() {
    auto app = open_app_state(data_file(), read_env());
    if (app->locked.load()) {
      const Reply unlocked = run_command(*find_command("unlock"), *app, {{"pin", kPin}});
      EXPECT_TRUE(unlocked.ok && unlocked.value == true) << unlocked.error;
    }
    SQLite::Statement check(*app->db, "PRAGMA integrity_check");
    EXPECT_TRUE(check.executeStep());
    EXPECT_EQ(check.getColumn(0).getString(), "ok");
    std::set<int64_t> out;
    SQLite::Statement q(*app->db, "SELECT amount FROM transactions");
    while (q.executeStep()) out.insert(q.getColumn(0).getInt64());
    return out;
  }

  void kill_and_check(int rounds, bool pin_changes = false) {
    // A fixed seed: the moments vary with the machine's speed, the checks hold at any moment.
    std::mt19937 random(12345);
    std::set<int64_t> acknowledged;
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const auto life = std::chrono::milliseconds(random() % 200);
      const auto more = run_and_kill(1000000 * (round + 1), life, pin_changes);
      EXPECT_FALSE(more.empty());
      acknowledged.insert(more.begin(), more.end());
      const auto stored = amounts_after_restart();
      for (int64_t amount : acknowledged) {
        ASSERT_TRUE(stored.contains(amount)) << "acknowledged save " << amount << " was lost";
      }
    }
  }

  testing::TempFolder home_;
};

TEST_F(CrashDuringSaves, PlainBooksKeepEveryAcknowledgedSave) { kill_and_check(3); }

TEST_F(CrashDuringSaves, ProtectedBooksKeepEveryAcknowledgedSave) {
  {
    ServeProcess tindo(home_.path());
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    ASSERT_TRUE(tindo.ok("set_pin", {{"current", nullptr}, {"pin", kPin}}).is_string());
  }
  kill_and_check(2);
}

// Sealing the books and writing them back plain replace the whole file: a kill at any moment
// of either leaves books that open (with the PIN when they have one) and hold every save.
TEST_F(CrashDuringSaves, SettingAndRemovingThePinKeepEveryAcknowledgedSave) {
  kill_and_check(4, true);
}

// The real program writes CSV exports and plain backups, to places the owner chose and to
// Downloads, again and again, and is killed with SIGKILL at a random moment of them: each file
// then in those folders is whole, as one finished write made it, and nothing else is there but
// a temporary the kill ended (with its journal), which the next write in that folder clears.
class CrashDuringChosenPlaceWrites : public ::testing::Test {
 protected:
  static constexpr int kRows = 20000;

  void SetUp() override {
    std::filesystem::create_directories(chosen_);
    {
      ServeProcess tindo(home_.path());
      ASSERT_TRUE(tindo.running()) << tindo.error_output();
    }
    // Books large enough that each write takes a while.
    auto app = open_app_state(home_.path() / "data" / kAppIdentifier / "tindo.db", read_env());
    app->db->exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO transactions(date, kind, amount, account_id, note) SELECT '2026-01-01', "
        "'expense', i, 1, hex(randomblob(100)) FROM n");
  }

  // Each write once; fails the test unless each answers.
  void write_each(ServeProcess& tindo) {
    for (const auto& [command, args] : writes_) tindo.ok(command, args);
  }

  // Every file in `folder` is a whole export or backup or, where `leftovers` allows, a
  // finished temporary.
  void expect_only_whole_files(const std::filesystem::path& folder, bool leftovers) const {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename();
      SCOPED_TRACE(name);
      // A finished temporary, or the journal SQLite kept while it filled one by name.
      if (name.starts_with(".tindo-") &&
          (name.ends_with(".whole") || name.ends_with(".whole-journal"))) {
        EXPECT_TRUE(leftovers) << "a temporary the last write left";
      } else if (name.ends_with(".csv")) {
        EXPECT_EQ(read_file(entry.path()), export_text_) << "a mixed or partial export";
      } else if (name.ends_with(".db")) {
        expect_whole_backup(entry.path());
      } else {
        ADD_FAILURE() << "a file no write makes";
      }
    }
  }

  // The backup opens whole and holds every row.
  static void expect_whole_backup(const std::filesystem::path& file) {
    SQLite::Database copy(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement check(copy, "PRAGMA integrity_check");
    ASSERT_TRUE(check.executeStep());
    EXPECT_EQ(check.getColumn(0).getString(), "ok");
    SQLite::Statement count(copy, "SELECT COUNT(*) FROM transactions");
    ASSERT_TRUE(count.executeStep());
    EXPECT_EQ(count.getColumn(0).getInt64(), kRows);
  }

  testing::TempFolder home_;
  const std::filesystem::path chosen_ = home_.path() / "chosen";
  const std::filesystem::path downloads_ = home_.path() / "Downloads";
  const std::filesystem::path csv_ = chosen_ / "books.csv";
  const std::filesystem::path backup_ = chosen_ / "books.db";
  const std::vector<std::pair<std::string, json>> writes_ = {
      {"export_csv", {{"dest", csv_.string()}}},
      {"backup", {{"dest", backup_.string()}, {"password", nullptr}}},
      {"export_csv", json::object()},
      {"backup", {{"password", nullptr}}},
  };
  std::string export_text_;
};

TEST_F(CrashDuringChosenPlaceWrites, AKillLeavesEachFileWholeAndTheNextWriteClearsTheRest) {
  {
    ServeProcess tindo(home_.path());
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    write_each(tindo);
    export_text_ = read_file(csv_).value_or("");
  }
  ASSERT_GT(export_text_.size(), size_t{kRows});
  // A fixed seed: the moments vary with the machine's speed, the checks hold at any moment.
  std::mt19937 random(777);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    {
      ServeProcess tindo(home_.path());
      ASSERT_TRUE(tindo.running()) << tindo.error_output();
      std::atomic<bool> first_written{false};
      const auto life = std::chrono::milliseconds(random() % 400);
      std::thread killer([&] {
        while (!first_written.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(life);
        tindo.kill_now();
      });
      for (size_t n = static_cast<size_t>(round);; ++n) {
        const auto& [command, args] = writes_[n % writes_.size()];
        const auto answer = tindo.invoke(command, args);
        if (answer.status != 200 || !answer.body.contains("ok")) break;
        first_written = true;
      }
      first_written = true;
      killer.join();
      EXPECT_EQ(tindo.stop(), 128 + SIGKILL);
    }
    expect_only_whole_files(chosen_, true);
    expect_only_whole_files(downloads_, true);
  }
  ServeProcess tindo(home_.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  write_each(tindo);
  expect_only_whole_files(chosen_, false);
  expect_only_whole_files(downloads_, false);
}

}  // namespace
}  // namespace tindo
