#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "base/files.hpp"
#include "books/books_file.hpp"
#include "books/schema.hpp"
#include "books/settings.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"
#include "vault/backup.hpp"
#include "vault/data_file.hpp"
#include "vault/key_slots.hpp"

namespace tindo {
namespace {

using testing::ServeProcess;

constexpr char kRestorePin[] = "2468";
constexpr char kCrashPassword[] = "crash-pass";
constexpr char kRestored[] = "Restored Books";
constexpr char kSafetyCopyPrefix[] = "tindo.before-restore-";

// The real program restores a locked backup and is killed with SIGKILL at a random moment of
// it. After a restart the books are whole and are either the books as they were or the
// restored ones, never anything between; a restore the program answered is never lost.
class CrashDuringRestore : public ::testing::Test {
 protected:
  // Books of another device with enough in them that a restore takes a while.
  static std::vector<uint8_t> other_books() {
    auto books = open_memory_database();
    init_books(*books);
    set_meta(*books, "biz_name", kRestored);
    books->exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO transactions(date, kind, amount, account_id, note) SELECT '2026-01-01', "
        "'expense', i, 1, hex(randomblob(200)) FROM n");
    return serialize_database(*books);
  }

  // The backup is those books locked with a password; `password_` opens it.
  void write_password_backup() {
    const auto file = write_locked_backup(kCrashPassword, other_books());
    write_file_replacing(backup_, {reinterpret_cast<const char*>(file.data()), file.size()});
    password_ = kCrashPassword;
  }

  // The backup is a copy of that device's protected data file, sealed under the same PIN as
  // the books here, so that one PIN opens whichever books a kill leaves.
  void write_pin_copy() {
    Vault vault;
    vault.data_key = random_key();
    vault.memory_cost_kib = 8;
    vault.passes = 1;
    vault.pin_slot = make_key_slot(vault.data_key, kRestorePin, 8, 1);
    vault.recovery_slot = make_key_slot(vault.data_key, "RECOVERY", 8, 1);
    const auto file = build_data_file(vault, other_books());
    write_file_replacing(backup_, {reinterpret_cast<const char*>(file.data()), file.size()});
    password_ = kRestorePin;
  }

  std::filesystem::path data_file() const {
    return home_.path() / "data" / kAppIdentifier / "tindo.db";
  }

  // When a kill comes: `moment` returns once it is time, or once the restore has answered.
  using KillMoment = std::function<void(const std::atomic<bool>& answered)>;

  static KillMoment after(std::chrono::milliseconds life) {
    return [life](const std::atomic<bool>&) { std::this_thread::sleep_for(life); };
  }

  // The moment a safety copy begins to take shape beside the data file: a name it has not
  // seen, whole or hidden.
  KillMoment at_the_safety_copy() const {
    return [this, seen = safety_copies()](const std::atomic<bool>& answered) {
      while (!answered.load()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data_folder(), ec)) {
          const std::string name = entry.path().filename().string();
          if (name.starts_with(".tindo-") ||
              (name.starts_with(kSafetyCopyPrefix) && !seen.contains(name))) {
            return;
          }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    };
  }

  // One run of the program: the books named `before`, then a restore of the backup, killed
  // at `moment` (never, when it is empty). Answers whether the restore answered ok.
  bool run_restore(const std::string& before, const KillMoment& moment) {
    ServeProcess tindo(home_.path());
    EXPECT_TRUE(tindo.running()) << tindo.error_output();
    if (!tindo.running()) return false;
    if (tindo.ok("lock_status")["locked"] == true) {
      EXPECT_EQ(tindo.ok("unlock", {{"pin", kRestorePin}}), true);
    }
    tindo.ok("save_business_profile", {{"profile", {{"name", before}}}});
    std::atomic<bool> sent{false};
    std::atomic<bool> answered{false};
    std::thread killer;
    if (moment) {
      killer = std::thread([&] {
        while (!sent.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        moment(answered);
        tindo.kill_now();
      });
    }
    sent = true;
    const auto answer =
        tindo.invoke("restore", {{"file", backup_.string()}, {"password", password_}});
    answered = true;
    if (killer.joinable()) killer.join();
    const bool restored = answer.status == 200 && answer.body.contains("ok");
    if (moment) {
      EXPECT_EQ(tindo.stop(), 128 + SIGKILL);
    } else {
      EXPECT_TRUE(restored) << answer.body.dump();
    }
    return restored;
  }

  // The business the books hold at the next start, after their integrity was checked.
  std::string business_after_restart() {
    auto app = open_app_state(data_file(), read_env());
    if (app->locked.load()) {
      const Reply unlocked = run_command(*find_command("unlock"), *app, {{"pin", kRestorePin}});
      EXPECT_TRUE(unlocked.ok && unlocked.value == true) << unlocked.error;
    }
    SQLite::Statement check(*app->db, "PRAGMA integrity_check");
    EXPECT_TRUE(check.executeStep());
    EXPECT_EQ(check.getColumn(0).getString(), "ok");
    return get_meta(*app->db, "biz_name").value_or("(none)");
  }

  std::filesystem::path data_folder() const { return data_file().parent_path(); }

  std::set<std::string> safety_copies() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data_folder(), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(kSafetyCopyPrefix)) names.insert(name);
    }
    return names;
  }

  // After a start: every safety copy beside the data file is whole (a sealed one opens under
  // the PIN, a plain one passes SQLite's check and holds books), and nothing that a killed
  // write began is left there.
  void expect_only_whole_safety_copies() const {
    for (const auto& entry : std::filesystem::directory_iterator(data_folder())) {
      const std::string name = entry.path().filename().string();
      SCOPED_TRACE(name);
      EXPECT_FALSE(name.starts_with(".tindo-")) << "a temporary a kill left, after a start";
      if (!name.starts_with(kSafetyCopyPrefix)) continue;
      try {
        const std::vector<uint8_t> bytes = read_whole_file(entry.path());
        std::unique_ptr<Db> books;
        if (has_protected_magic(
                {reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 8)})) {
          auto opened = open_data_file(bytes, kRestorePin);
          ASSERT_TRUE(opened.has_value()) << "a sealed safety copy the PIN does not open";
          books = open_own_books(std::move(opened->image));
        } else {
          books = std::make_unique<Db>(entry.path().string(), SQLite::OPEN_READONLY);
        }
        SQLite::Statement check(*books, "PRAGMA integrity_check");
        ASSERT_TRUE(check.executeStep());
        EXPECT_EQ(check.getColumn(0).getString(), "ok");
        SQLite::Statement count(*books, "SELECT COUNT(*) FROM transactions");
        ASSERT_TRUE(count.executeStep());
      } catch (const std::exception& e) {
        ADD_FAILURE() << "a safety copy that is not whole books: " << e.what();
      }
    }
  }

  // Checks the books after a run that `restored` or was killed before it answered.
  void expect_books_after(const std::string& before, bool restored) {
    const std::string business = business_after_restart();
    if (restored) {
      EXPECT_EQ(business, kRestored);
    } else {
      EXPECT_TRUE(business == before || business == kRestored) << business;
    }
    expect_only_whole_safety_copies();
  }

  void kill_and_check(int rounds) {
    // How long a whole restore takes here; the kills fall within it.
    const auto start = std::chrono::steady_clock::now();
    run_restore("Whole Run", nullptr);
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_EQ(business_after_restart(), kRestored);
    // A fixed seed: the moments vary with the machine's speed, the checks hold at any moment.
    std::mt19937 random(2024);
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const std::string before = "Before Round " + std::to_string(round);
      const auto life = std::chrono::milliseconds(random() % (whole.count() + 1));
      expect_books_after(before, run_restore(before, after(life)));
    }
  }

  // Kills each restore the moment its safety copy begins. The watcher looks for the copy
  // between short sleeps, and on a busy machine it may not run again before the restore
  // answers; such a try kills nothing in time, so its books are checked as after a restore and
  // the round tries again. A round in which no try was killed in time fails.
  void kill_at_the_safety_copy(int rounds) {
    constexpr int kTries = 6;
    run_restore("Whole Run", nullptr);
    EXPECT_EQ(business_after_restart(), kRestored);
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      bool killed = false;
      for (int attempt = 0; attempt < kTries && !killed; ++attempt) {
        const std::string before =
            "Before Round " + std::to_string(round) + " Try " + std::to_string(attempt);
        const bool restored = run_restore(before, at_the_safety_copy());
        killed = !restored;
        expect_books_after(before, restored);
      }
      EXPECT_TRUE(killed) << "every restore answered before its safety copy was seen";
    }
  }

  // Sets a PIN on the books here: the data file is sealed from now on.
  void protect_books() {
    ServeProcess tindo(home_.path());
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    ASSERT_TRUE(tindo.ok("set_pin", {{"current", nullptr}, {"pin", kRestorePin}}).is_string());
  }

  testing::TempFolder home_;
  const std::filesystem::path backup_ = home_.path() / "backup.tindo";
  std::string password_;
};

TEST_F(CrashDuringRestore, PlainBooksAreWholeBeforeOrAfterALockedBackupRestore) {
  write_password_backup();
  kill_and_check(6);
}

TEST_F(CrashDuringRestore, ProtectedBooksAreWholeBeforeOrAfterALockedBackupRestore) {
  write_password_backup();
  protect_books();
  kill_and_check(4);
}

// A copy of a protected file is read and opened under its PIN before it is swapped in; plain
// books come back from it locked with that PIN.
TEST_F(CrashDuringRestore, PlainBooksAreWholeBeforeOrAfterAPinCopyRestore) {
  write_pin_copy();
  kill_and_check(4);
}

TEST_F(CrashDuringRestore, ProtectedBooksAreWholeBeforeOrAfterAPinCopyRestore) {
  write_pin_copy();
  protect_books();
  kill_and_check(4);
}

// A kill while the safety copy is written leaves no part of it under a safety copy's name,
// where the owner might later restore from it; the next start clears what it had begun.
TEST_F(CrashDuringRestore, AKillDuringThePlainSafetyCopyLeavesNoPartOfIt) {
  write_password_backup();
  kill_at_the_safety_copy(4);
}

TEST_F(CrashDuringRestore, AKillDuringTheSealedSafetyCopyLeavesNoPartOfIt) {
  write_password_backup();
  protect_books();
  kill_at_the_safety_copy(2);
}

}  // namespace
}  // namespace tindo
