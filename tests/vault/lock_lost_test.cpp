#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "base/text.hpp"
#include "books/settings.hpp"
#include "shell/books_lock.hpp"
#include "support/fake_server.hpp"
#include "sync/drive_status.hpp"
#include "sync/sync_test_helpers.hpp"
#include "vault/backup.hpp"
#include "vault/lock.hpp"
#include "vault/pin.hpp"
#include "vault/restore.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kOwnersPin[] = "2468";
constexpr char kDriveBackupPass[] = "drive-pass";

// Runs `action` once, the first time the connection writes a row of the books (not of its
// temporary tables): the moment it holds the books' write lock.
class OnFirstRowWritten {
 public:
  OnFirstRowWritten(Db& db, std::function<void()> action) : db_(db), action_(std::move(action)) {
    sqlite3_update_hook(db_.getHandle(), &fire, this);
  }
  ~OnFirstRowWritten() { sqlite3_update_hook(db_.getHandle(), nullptr, nullptr); }
  OnFirstRowWritten(const OnFirstRowWritten&) = delete;
  OnFirstRowWritten& operator=(const OnFirstRowWritten&) = delete;

 private:
  static void fire(void* self, int, const char* database, const char*, sqlite3_int64) {
    auto* hook = static_cast<OnFirstRowWritten*>(self);
    if (hook->fired_ || std::strcmp(database, "main") != 0) return;
    hook->fired_ = true;
    hook->action_();
  }
  Db& db_;
  std::function<void()> action_;
  bool fired_ = false;
};

// Books whose program holds its data folder's lock, as the program's start takes it; the
// lock file can then be removed while it runs, which lets a second program in.
class LockLost : public testing::VaultTest {
 protected:
  void SetUp() override {
    VaultTest::SetUp();
    hold_lock(app(), lock_);
  }

  fs::path folder() const { return db_path().parent_path(); }

  // `program` takes the folder's lock into `slot` and checks it before its writes.
  void hold_lock(AppState& program, std::optional<BooksLock>& slot) {
    slot = BooksLock::take(folder());
    ASSERT_TRUE(slot.has_value());
    program.books_lock_held = [&slot] { return slot->held(); };
  }
  void remove_lock_file() { fs::remove(folder() / "tindo.lock"); }

  // Closes the program and opens fresh books in an empty folder, under a new lock.
  void fresh_books() {
    const fs::path path = db_path();
    Env env = app_->env;
    app_.reset();
    lock_.reset();
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
      fs::remove_all(entry.path());
    }
    app_ = open_app_state(path, std::move(env));
    testing::make_vault_cheap(*app_, clock_);
    hold_lock(app(), lock_);
  }

  Reply call_in(AppState& program, const std::string& name, const json& args) {
    Reply reply = run_command(*find_command(name), program, args);
    if (!reply.text.empty()) reply.value = Json::parse(reply.text);
    return reply;
  }

  Reply save_in(AppState& program, int64_t amount) {
    return call_in(
        program, "save_transaction",
        {{"tx",
          {{"date", "2026-06-01"}, {"kind", "expense"}, {"amount", amount}, {"account_id", 1}}}});
  }

  std::string business_name() { return ok("bootstrap")["business"]["name"].get<std::string>(); }

  // A plain copy of other books, to restore.
  fs::path plain_copy(const std::string& name) {
    const fs::path path = home_.root() / "copy.db";
    fs::remove(path);
    auto books = open_books_file(path);
    set_meta(*books, meta::kBizName, name);
    return path;
  }

  std::optional<BooksLock> lock_;
};

// Once the lock file went, another program may have the books: no path that writes them may
// write anything more, in the data file or beside it, and each says why.
TEST_F(LockLost, EveryPathThatWritesTheBooksRefusesAndWritesNothing) {
  enum class Books { Plain, PlainWithPin, Protected };
  using Run = std::function<Reply()>;
  struct Path {
    const char* what;
    Books books;
    Run run;                                 // once the lock is lost
    std::function<void()> before = nullptr;  // while the lock is still held
  };
  const auto command = [this](const char* name, json args = json::object()) -> Run {
    return [this, name, args] { return call(name, args); };
  };
  const json item = {{"raw", "r"},           {"provider", ""},    {"kind", "expense"},
                     {"amount", 7000},       {"fee", 0},          {"payee", "Kiosk"},
                     {"date", "2026-06-02"}, {"confident", true}, {"scope", "personal"},
                     {"duplicate", false},   {"account_id", 1},   {"category_id", 1}};
  const json restore_copy = {{"file", (home_.root() / "copy.db").string()}};
  const json profile = {{"profile", {{"name", "X"}}}};
  const json import = {{"items", json::array({item})}};
  const json drive_backup = {{"id", "b1"}, {"password", kDriveBackupPass}};
  std::string recovery_code;
  const auto copy_to_restore = [this] { plain_copy("Restored"); };
  std::string upload;
  const auto send_copy = [&] {
    const auto bytes = read_whole_file(plain_copy("Sent"));
    upload = ok("restore_upload_start", {{"size", bytes.size()}}).get<std::string>();
    ok("restore_upload_piece", {{"id", upload}, {"offset", 0}, {"data", base64_encode(bytes)}});
  };
  const auto receive_copy = [this] {
    const auto copy = read_whole_file(plain_copy("Received"));
    std::lock_guard slot(app().sync.incoming_mutex);
    app().sync.incoming = open_outside_copy(copy);
  };
  testing::FakeServer google;
  const auto connect_drive = [&] {
    const auto books = open_books_file(home_.root() / "drive.db");
    set_meta(*books, meta::kBizName, "From Drive");
    const auto file = write_locked_backup(kDriveBackupPass, serialize_database(*books));
    google.on("POST", "/token", testing::reply(200, json{{"access_token", "ya29.x"}}.dump()));
    google.on(
        "GET", "/drive/v3/files/b1",
        testing::reply(200, std::string(file.begin(), file.end()), "application/octet-stream"));
    app().env.google_client_id = "test-client";
    app().env.google_client_secret = "test-secret";
    app().env.google_token_url = google.url("/token");
    app().env.google_api_url = google.url("/drive/v3");
    std::lock_guard db_lock(app().db_mutex);
    store_refresh_token(db(), "1//refresh");
  };
  const Path paths[] = {
      {"a save, plain", Books::Plain, command("save_business_profile", profile)},
      {"a save, protected", Books::Protected, command("save_business_profile", profile)},
      {"restore, plain", Books::Plain, command("restore", restore_copy), copy_to_restore},
      {"restore, protected", Books::Protected, command("restore", restore_copy), copy_to_restore},
      {"restore sent in pieces, plain", Books::Plain,
       [&] {
         return call("restore_upload_finish", {{"id", upload}});
       },
       send_copy},
      {"restore sent in pieces, protected", Books::Protected,
       [&] {
         return call("restore_upload_finish", {{"id", upload}});
       },
       send_copy},
      {"first PIN", Books::Plain, command("set_pin", {{"current", nullptr}, {"pin", "1357"}})},
      {"PIN on books with a screen PIN", Books::PlainWithPin,
       command("set_pin", {{"current", kOwnersPin}, {"pin", "1357"}})},
      {"PIN change", Books::Protected,
       command("set_pin", {{"current", kOwnersPin}, {"pin", "1357"}})},
      {"protect", Books::PlainWithPin, command("protect_file", {{"pin", kOwnersPin}})},
      {"unprotect (PIN removed)", Books::Protected,
       command("remove_pin", {{"current", kOwnersPin}})},
      {"screen PIN removed", Books::PlainWithPin, command("remove_pin", {{"current", kOwnersPin}})},
      {"new recovery code", Books::Protected, command("new_recovery_code", {{"pin", kOwnersPin}})},
      {"recovery code on open books", Books::Protected,
       [&] {
         return call("unlock_with_recovery", {{"code", recovery_code}, {"newPin", "1357"}});
       }},
      {"import, plain", Books::Plain, command("import_parsed", import)},
      {"import, protected", Books::Protected, command("import_parsed", import)},
      {"Wi-Fi copy, plain", Books::Plain, command("wifi_use_copy"), receive_copy},
      {"Wi-Fi copy, protected", Books::Protected, command("wifi_use_copy"), receive_copy},
      {"Drive restore, plain", Books::Plain, command("drive_restore", drive_backup), connect_drive},
      {"Drive restore, protected", Books::Protected, command("drive_restore", drive_backup),
       connect_drive},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.what);
    fresh_books();
    ok("save_business_profile", {{"profile", {{"name", "Before"}}}});
    if (path.books == Books::PlainWithPin) store_pin(db(), std::nullopt, kOwnersPin);
    if (path.books == Books::Protected) recovery_code = protect_with_pin(kOwnersPin);
    if (path.before) path.before();
    remove_lock_file();
    const auto bytes = file_bytes();
    const auto names = names_beside_books();

    // Not even a temporary of the books' file is filled.
    bool wrote = false;
    app().vault_tuning.before_books_replaced = [&] { wrote = true; };
    const Reply reply = path.run();
    app().vault_tuning.before_books_replaced = nullptr;
    EXPECT_FALSE(wrote);
    EXPECT_EQ(reply.error, kBooksTakenText);
    EXPECT_TRUE(file_bytes() == bytes);
    EXPECT_EQ(names_beside_books(), names);
    // Reads go on, and show the books as they were.
    EXPECT_EQ(ok("lock_status")["protected"], path.books == Books::Protected);
    EXPECT_EQ(business_name(), "Before");
  }
}

// Two programs on one data folder after its lock file went: the first takes no change and
// writes nothing, not even while the second is in the middle of a write of its own; the
// second saves as the one program. After a restart every save either of them acknowledged is
// there. Each row meets the two programs in the middle of one write.
TEST_F(LockLost, TwoProgramsAfterTheLockFileWentKeepEveryAcknowledgedSave) {
  enum class Moment {
    FirstsRowWritten,   // the first's refused save holds the books' write lock (if it can)
    SecondsRowWritten,  // the second's save holds the books' write lock
    SecondsFileWhole,   // the second's new data file is whole, about to replace the old
  };
  struct Row {
    const char* what;
    bool is_protected;
    Moment moment;
  };
  const Row rows[] = {
      {"plain: the second starts and saves inside the first's refused save", false,
       Moment::FirstsRowWritten},
      {"plain: the first saves inside the second's save", false, Moment::SecondsRowWritten},
      {"protected: the second starts and saves inside the first's refused save", true,
       Moment::FirstsRowWritten},
      {"protected: the first saves while the second's file is about to replace the old", true,
       Moment::SecondsFileWhole},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fresh_books();
    if (row.is_protected) protect_with_pin(kOwnersPin);
    std::set<int64_t> acknowledged;
    ASSERT_TRUE(save_in(app(), 1).ok);
    acknowledged.insert(1);
    remove_lock_file();

    std::unique_ptr<AppState> second;
    std::optional<BooksLock> second_lock;
    const auto start_second = [&] {
      if (second) return;
      Env env = app().env;
      second = open_app_state(db_path(), std::move(env));
      testing::make_vault_cheap(*second, clock_);
      hold_lock(*second, second_lock);
      if (row.is_protected) {
        const Reply unlocked = call_in(*second, "unlock", {{"pin", kOwnersPin}});
        EXPECT_TRUE(unlocked.ok && unlocked.value == true) << unlocked.error;
      }
    };
    for (int64_t round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      Reply first_answer;
      Reply second_answer;
      const auto first_saves = [&] { first_answer = save_in(app(), 100 + round); };
      const auto second_saves = [&] {
        start_second();
        second_answer = save_in(*second, 200 + round);
      };
      if (row.moment == Moment::FirstsRowWritten) {
        {
          const OnFirstRowWritten meanwhile(db(), second_saves);
          first_saves();
        }
        if (!second_answer.ok && second_answer.error.empty()) second_saves();
      } else {
        start_second();
        if (row.moment == Moment::SecondsRowWritten) {
          const OnFirstRowWritten meanwhile(*second->db, first_saves);
          second_saves();
        } else {
          second->vault_tuning.before_books_replaced = first_saves;
          second_saves();
          second->vault_tuning.before_books_replaced = nullptr;
        }
      }
      EXPECT_EQ(first_answer.error, kBooksTakenText);
      EXPECT_TRUE(second_answer.ok) << second_answer.error;
      if (second_answer.ok) acknowledged.insert(200 + round);
    }
    // Both end as a kill would end them; the next start finds every acknowledged save.
    second.reset();
    second_lock.reset();
    const fs::path path = db_path();
    Env env = app().env;
    app_.reset();
    lock_.reset();
    app_ = open_app_state(path, std::move(env));
    testing::make_vault_cheap(*app_, clock_);
    if (row.is_protected) {
      EXPECT_EQ(ok("unlock", {{"pin", kOwnersPin}}), true);
    }
    std::set<int64_t> stored;
    for (const auto& tx : ok("list_transactions", {{"filter", json::object()}})) {
      stored.insert(tx["amount"].get<int64_t>());
    }
    EXPECT_EQ(stored, acknowledged);
    EXPECT_EQ(acknowledged.size(), 4u);
    EXPECT_EQ(names_beside_books(), std::vector<std::string>{"tindo.lock"});
  }
}

}  // namespace
}  // namespace tindo
