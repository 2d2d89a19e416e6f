#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <random>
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

constexpr char kPin[] = "2468";
constexpr char kPassword[] = "crash-pass";
constexpr char kRestored[] = "Restored Books";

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
    const auto file = write_locked_backup(kPassword, other_books());
    write_file_replacing(backup_, {reinterpret_cast<const char*>(file.data()), file.size()});
    password_ = kPassword;
  }

  // The backup is a copy of that device's protected data file, sealed under the same PIN as
  // the books here, so that one PIN opens whichever books a kill leaves.
  void write_pin_copy() {
    Vault vault;
    vault.data_key = random_key();
    vault.memory_cost_kib = 8;
    vault.passes = 1;
    vault.pin_slot = make_key_slot(vault.data_key, kPin, 8, 1);
    vault.recovery_slot = make_key_slot(vault.data_key, "RECOVERY", 8, 1);
    const auto file = build_data_file(vault, other_books());
    write_file_replacing(backup_, {reinterpret_cast<const char*>(file.data()), file.size()});
    password_ = kPin;
  }

  std::filesystem::path data_file() const {
    return home_.path() / "data" / kAppIdentifier / "tindo.db";
  }

  // One run of the program: the books named `before`, then a restore of the backup, killed
  // after `life` (never, when it is empty). Answers whether the restore answered ok.
  bool run_restore(const std::string& before, std::optional<std::chrono::milliseconds> life) {
    ServeProcess tindo(home_.path());
    EXPECT_TRUE(tindo.running()) << tindo.error_output();
    if (!tindo.running()) return false;
    if (tindo.ok("lock_status")["locked"] == true) {
      EXPECT_EQ(tindo.ok("unlock", {{"pin", kPin}}), true);
    }
    tindo.ok("save_business_profile", {{"profile", {{"name", before}}}});
    std::atomic<bool> sent{false};
    std::thread killer;
    if (life) {
      killer = std::thread([&] {
        while (!sent.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(*life);
        tindo.kill_now();
      });
    }
    sent = true;
    const auto answer =
        tindo.invoke("restore", {{"file", backup_.string()}, {"password", password_}});
    if (killer.joinable()) killer.join();
    const bool restored = answer.status == 200 && answer.body.contains("ok");
    if (life) {
      EXPECT_EQ(tindo.stop(), 128 + SIGKILL);
    } else {
      EXPECT_TRUE(restored) << answer.body.dump();
    }
    return restored;
  }

  // The business the books hold at the next start, after their integrity was checked.
  std::string business_after_restart() {
    auto app = open_app_state(data_file());
    if (app->locked.load()) {
      const Reply unlocked = run_command(*find_command("unlock"), *app, {{"pin", kPin}});
      EXPECT_TRUE(unlocked.ok && unlocked.value == true) << unlocked.error;
    }
    SQLite::Statement check(*app->db, "PRAGMA integrity_check");
    EXPECT_TRUE(check.executeStep());
    EXPECT_EQ(check.getColumn(0).getString(), "ok");
    return get_meta(*app->db, "biz_name").value_or("(none)");
  }

  void kill_and_check(int rounds) {
    // How long a whole restore takes here; the kills fall within it.
    const auto start = std::chrono::steady_clock::now();
    run_restore("Whole Run", std::nullopt);
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_EQ(business_after_restart(), kRestored);
    // A fixed seed: the moments vary with the machine's speed, the checks hold at any moment.
    std::mt19937 random(2024);
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const std::string before = "Before Round " + std::to_string(round);
      const auto life = std::chrono::milliseconds(random() % (whole.count() + 1));
      const bool restored = run_restore(before, life);
      const std::string business = business_after_restart();
      if (restored) {
        EXPECT_EQ(business, kRestored);
      } else {
        EXPECT_TRUE(business == before || business == kRestored) << business;
      }
    }
  }

  // Sets a PIN on the books here: the data file is sealed from now on.
  void protect_books() {
    ServeProcess tindo(home_.path());
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    ASSERT_TRUE(tindo.ok("set_pin", {{"current", nullptr}, {"pin", kPin}}).is_string());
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

}  // namespace
}  // namespace tindo
