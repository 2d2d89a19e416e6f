#include <gtest/gtest.h>

#include "base/clock.hpp"
#include "books/books_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "base/error.hpp"
#include "base/files.hpp"
#include "books/schema.hpp"
#include "books/settings.hpp"
#include "vault/backup.hpp"
#include "vault/data_file.hpp"
#include "vault/pin.hpp"
#include "vault/restore.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

using nlohmann::json;

constexpr char kNotBackup[] = "That file is not a Tindo backup";

// The most memory the process has held since it was made or reset, beyond what it held then.
class PeakMemory {
 public:
  PeakMemory() { reset(); }
  void reset() {
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = high_water_mark();
  }
  uint64_t growth() const { return high_water_mark() - start_; }

 private:
  static uint64_t high_water_mark() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmHWM:")) {
        uint64_t kib = 0;
        std::istringstream(line.substr(6)) >> kib;
        return kib << 10;
      }
    }
    ADD_FAILURE() << "no VmHWM in /proc/self/status";
    return 0;
  }
  uint64_t start_ = 0;
};
constexpr uint64_t kMiB = uint64_t{1} << 20;

// The sanitizers pad or shadow every block and hold freed ones back for a while, so under them
// the process's peak says nothing of what a restore itself held: the bounds are the plain build's.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPeakIsTheProgramsOwn = false;
#else
constexpr bool kPeakIsTheProgramsOwn = true;
#endif

class Restore : public testing::VaultTest {
 protected:
  void name_business(const std::string& name) {
    ok("save_business_profile", {{"profile", {{"name", name}}}});
  }
  std::string business_name() { return ok("bootstrap")["business"]["name"].get<std::string>(); }
  std::filesystem::path place(const std::string& name) const { return home_.root() / name; }
  void write(const std::filesystem::path& path, const std::string& bytes) {
    write_file_replacing(path, bytes);
  }
  // Plain books elsewhere, named `name`, with `pin` when given.
  std::filesystem::path other_books(const std::string& file, const std::string& name,
                                    const std::optional<std::string>& pin = std::nullopt) {
    const auto path = place(file);
    auto books = open_books_file(path);
    set_meta(*books, "biz_name", name);
    if (pin) store_pin(*books, std::nullopt, *pin);
    return path;
  }
  std::vector<std::string> safety_copies() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(db_path().parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("tindo.before-restore-")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void expect_only_the_books_beside_the_data_file() {
    for (const auto& entry : std::filesystem::directory_iterator(db_path().parent_path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "tindo.db" || name.starts_with("tindo.before-restore-")) << name;
      struct stat info {};
      ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(cache_folder(app_->env)));
  }
};

TEST_F(Restore, RefusesFilesThatAreNoBooks) {
  const auto empty_table = place("empty.db");
  {
    auto db = open_database_file(empty_table);
    db->exec("CREATE TABLE transactions(id INTEGER PRIMARY KEY)");
  }
  const auto no_table = place("other.db");
  open_database_file(no_table)->exec("CREATE TABLE notes(x)");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""}, {"text file", "date,amount\n2024-01-01,500\n"}, {"five bytes", "SQLit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(place("bad"), c.bytes);
    EXPECT_EQ(error("restore", {{"file", place("bad").string()}}), kNotBackup);
  }
  EXPECT_EQ(error("restore", {{"file", no_table.string()}}), kNotBackup);
  EXPECT_EQ(error("restore", {{"file", place("missing.db").string()}}),
            "That file or folder is not there. Check the name and the folder, then try again.");
  EXPECT_EQ(error("restore", {{"file", "https://example.com/x.db"}}),
            "cannot use a URL to load files on desktop and iOS");
  EXPECT_TRUE(safety_copies().empty());

  // A transactions table that is not the program's own is refused before anything is
  // replaced.
  EXPECT_EQ(error("restore", {{"file", empty_table.string()}}), kNotBackup);
  EXPECT_TRUE(safety_copies().empty());
  // Books without a single transaction are books enough.
  EXPECT_EQ(ok("restore", {{"file", other_books("fresh.db", "Fresh").string()}}), nullptr);
  EXPECT_EQ(safety_copies().size(), 1u);
}

TEST_F(Restore, APlainCopyReplacesPlainBooksAndKeepsASafetyCopy) {
  name_business("Before Backup");
  const std::string copy = ok("backup", {{"dest", place("copy.db").string()}});
  name_business("After Backup");
  {
    testing::ClockAt clock("2024-06-01 10:00:00");
    EXPECT_EQ(ok("restore", {{"file", "file://" + copy}}), nullptr);
  }
  EXPECT_EQ(business_name(), "Before Backup");
  ASSERT_EQ(safety_copies(), std::vector<std::string>{"tindo.before-restore-20240601-100000.db"});
  auto safety = open_database_file(db_path().parent_path() / safety_copies()[0]);
  EXPECT_EQ(get_meta(*safety, "biz_name"), "After Backup");
  expect_only_the_books_beside_the_data_file();
  restart();
  EXPECT_EQ(ok("lock_status")["locked"], false);
  EXPECT_EQ(business_name(), "Before Backup");
}

TEST_F(Restore, TwoRestoresInOneSecondKeepTwoSafetyCopies) {
  for (const bool locked_file : {false, true}) {
    SCOPED_TRACE(locked_file ? "protected books" : "plain books");
    if (locked_file) protect_with_pin("1111");
    const auto copy = other_books(locked_file ? "b.db" : "a.db", "Copy");
    testing::ClockAt clock(locked_file ? "2024-06-02 10:00:00" : "2024-06-01 10:00:00");
    name_business("First");
    EXPECT_EQ(ok("restore", {{"file", copy.string()}}), nullptr);
    name_business("Between");
    // Still the same second, however slow the first restore was.
    Clock::set_local_now(locked_file ? "2024-06-02 10:00:00" : "2024-06-01 10:00:00");
    EXPECT_EQ(ok("restore", {{"file", copy.string()}}), nullptr);
    EXPECT_EQ(business_name(), "Copy");
  }
  EXPECT_EQ(safety_copies(), (std::vector<std::string>{
                                 "tindo.before-restore-20240601-100000-2.db",
                                 "tindo.before-restore-20240601-100000.db",
                                 "tindo.before-restore-20240602-100000-2.db",
                                 "tindo.before-restore-20240602-100000.db",
                             }));
  // Each keeps the books of its own moment. The plain books' copies were sealed under the
  // PIN when the books became protected.
  for (const char* name :
       {"tindo.before-restore-20240601-100000-2.db", "tindo.before-restore-20240602-100000-2.db"}) {
    SCOPED_TRACE(name);
    auto opened = open_data_file(read_whole_file(db_path().parent_path() / name), "1111");
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(get_meta(*open_own_books(std::move(opened->image)), "biz_name"), "Between");
  }
  expect_only_the_books_beside_the_data_file();
}

TEST_F(Restore, ACopyInWriteAheadLogModeIsRead) {
  const auto copy = other_books("wal.db", "Logged");
  open_database_file(copy)->exec("PRAGMA journal_mode=WAL");
  ASSERT_EQ(read_whole_file(copy)[18], 2);
  EXPECT_EQ(ok("restore", {{"file", copy.string()}}), nullptr);
  EXPECT_EQ(business_name(), "Logged");
  restart();
  EXPECT_EQ(business_name(), "Logged");
}

TEST_F(Restore, ForeignTriggersAndViewsAreDropped) {
  const auto copy = other_books("copy.db", "Rigged");
  {
    auto db = open_database_file(copy);
    db->exec("CREATE VIEW peek AS SELECT * FROM meta");
    db->exec(
        "CREATE TRIGGER spy AFTER INSERT ON meta BEGIN UPDATE meta SET value='x' WHERE "
        "key='biz_name'; END");
  }
  ok("restore", {{"file", copy.string()}});
  EXPECT_EQ(
      db().execAndGet("SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('peek', 'spy')").getInt(),
      0);
  name_business("Still Mine");
  EXPECT_EQ(business_name(), "Still Mine");
}

TEST_F(Restore, ALockedBackupAsksForItsPassword) {
  name_business("In The Backup");
  const std::string backup =
      ok("backup", {{"dest", place("b.tindo").string()}, {"password", "open-sesame"}});
  name_business("Later");
  for (const Json& password : {Json(nullptr), Json("")}) {
    EXPECT_EQ(error("restore", {{"file", backup}, {"password", password}}),
              "This backup is locked. Enter its password.");
  }
  EXPECT_EQ(error("restore", {{"file", backup}, {"password", "open-sesam"}}),
            "That password does not open this backup");
  EXPECT_EQ(business_name(), "Later");
  EXPECT_TRUE(safety_copies().empty());
  EXPECT_EQ(ok("restore", {{"file", backup}, {"password", "open-sesame"}}), nullptr);
  EXPECT_EQ(business_name(), "In The Backup");
  expect_only_the_books_beside_the_data_file();
}

// A locked backup is read in pieces straight into the buffer its books then live in: the
// restore holds the books about twice at its peak (SQLite's own working copies included), not
// as the file, the decrypted image and a copy of that besides.
TEST_F(Restore, ALockedBackupIsHeldOnceWhileItIsRestored) {
  constexpr uint64_t kFiller = 48 * kMiB;
  for (const bool locked_file : {false, true}) {
    SCOPED_TRACE(locked_file ? "into protected books" : "into plain books");
    if (locked_file) protect_with_pin("1111");
    const auto backup = place(locked_file ? "b.tindo" : "a.tindo");
    {
      const auto copy = other_books(locked_file ? "b.db" : "a.db", "Large");
      open_database_file(copy)->exec(
          "CREATE TABLE attachments(data BLOB); INSERT INTO "
          "attachments VALUES (randomblob(" +
          std::to_string(kFiller) + "))");
      const auto file = write_locked_backup("open-sesame", read_whole_file(copy));
      write(backup, std::string(file.begin(), file.end()));
    }
    PeakMemory peak;
    EXPECT_EQ(ok("restore", {{"file", backup.string()}, {"password", "open-sesame"}}), nullptr);
    if (kPeakIsTheProgramsOwn) {
      EXPECT_LT(peak.growth(), kFiller * 5 / 2);
    }
    EXPECT_EQ(business_name(), "Large");
    EXPECT_EQ(db().execAndGet("SELECT length(data) FROM attachments").getInt64(),
              static_cast<int64_t>(kFiller));
  }
}

// A sealed copy's books are opened with room behind their image: the pages the restore adds
// at once go there, where books that filled their buffer exactly were moved whole into a
// second one, held twice and copied for seconds when they are large.
TEST_F(Restore, SealedCopiesGrowWhereTheyWereRead) {
  constexpr uint64_t kFiller = 48 * kMiB;
  protect_with_pin("1111");
  db().exec("CREATE TABLE attachments(data BLOB); INSERT INTO attachments VALUES (randomblob(" +
            std::to_string(kFiller) + "))");
  name_business("Large");
  const auto pin_copy = place("copy.tindo-db");
  std::filesystem::copy_file(db_path(), pin_copy);
  const auto backup = place("b.tindo");
  {
    const auto file = write_locked_backup("open-sesame", serialize_books(db()).bytes());
    write(backup, std::string(file.begin(), file.end()));
  }
  name_business("Replaced");
  const struct {
    std::filesystem::path file;
    std::string password;
  } cases[] = {{pin_copy, "1111"}, {backup, "open-sesame"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    PeakMemory peak;
    EXPECT_EQ(ok("restore", {{"file", c.file.string()}, {"password", c.password}}), nullptr);
    if (kPeakIsTheProgramsOwn) {
      EXPECT_LT(peak.growth(), kFiller * 3 / 2);
    }
    EXPECT_EQ(business_name(), "Large");
    EXPECT_EQ(db().execAndGet("SELECT length(data) FROM attachments").getInt64(),
              static_cast<int64_t>(kFiller));
    name_business("Replaced");
  }
}

TEST_F(Restore, AProtectedCopyIntoPlainBooksComesBackLocked) {
  name_business("Protected Copy");
  protect_with_pin("2468");
  std::filesystem::copy_file(db_path(), place("copy.tindo-db"));
  ok("remove_pin", {{"current", "2468"}});
  name_business("Plain Now");
  const std::string copy = place("copy.tindo-db").string();
  for (const Json& password : {Json(nullptr), Json("")}) {
    EXPECT_EQ(error("restore", {{"file", copy}, {"password", password}}),
              "This copy is locked with a PIN. Enter the PIN it had.");
  }
  // Wrong PINs for a copy are not limited: they do not touch the books' own lock.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(error("restore", {{"file", copy}, {"password", "1357"}}),
              "That PIN does not open this copy");
  }
  EXPECT_EQ(ok("restore", {{"file", copy}, {"password", "2468"}}), nullptr);
  EXPECT_EQ(ok("lock_status")["locked"], true);
  EXPECT_EQ(ok("lock_status")["protected"], false);
  EXPECT_EQ(error("bootstrap"), "Tindo is locked. Enter your PIN first.");
  EXPECT_EQ(ok("unlock", {{"pin", "2468"}}), true);
  EXPECT_EQ(business_name(), "Protected Copy");
  expect_only_the_books_beside_the_data_file();
}

TEST_F(Restore, RestoringIntoProtectedBooksKeepsTheirKeys) {
  const std::string code = protect_with_pin("1111");
  name_business("Current");
  const auto copy = other_books("copy.db", "From The Copy", "9999");
  const auto sealed_before = file_bytes();
  EXPECT_EQ(ok("restore", {{"file", copy.string()}}), nullptr);
  EXPECT_EQ(business_name(), "From The Copy");
  EXPECT_EQ(file_head(), "TINDODB1");

  // The safety copy is the old books, sealed under the same keys.
  ASSERT_EQ(safety_copies().size(), 1u);
  const auto safety = read_whole_file(db_path().parent_path() / safety_copies()[0]);
  EXPECT_TRUE(safety == sealed_before);
  auto opened = open_data_file(safety, "1111");
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(get_meta(*open_own_books(std::move(opened->image)), "biz_name"), "Current");
  expect_only_the_books_beside_the_data_file();

  restart();
  EXPECT_EQ(ok("unlock", {{"pin", "9999"}}), false);
  EXPECT_EQ(ok("unlock", {{"pin", "1111"}}), true);
  EXPECT_EQ(business_name(), "From The Copy");
  ok("lock_now");
  EXPECT_EQ(ok("unlock_with_recovery", {{"code", code}, {"newPin", "2222"}}), true);
  EXPECT_EQ(business_name(), "From The Copy");
  EXPECT_NE(file_bytes(), sealed_before);
}

// Reading the books after a restore never writes them: the balances are ready from the
// restore itself.
TEST_F(Restore, TheFirstReadAfterARestoreDoesNotRewriteTheFile) {
  for (const bool locked_file : {false, true}) {
    SCOPED_TRACE(locked_file ? "protected books" : "plain books");
    if (locked_file) protect_with_pin("1111");
    const auto copy = other_books(locked_file ? "b.db" : "a.db", "Copy");
    {
      auto db = open_database_file(copy);
      db->exec(
          "INSERT INTO transactions(date, kind, amount, account_id) VALUES "
          "('2026-01-15', 'income', 5000, 1), ('2026-01-16', 'expense', 1200, 1)");
    }
    EXPECT_EQ(ok("restore", {{"file", copy.string()}}), nullptr);
    const auto after_restore = file_bytes();
    const json boot = ok("bootstrap");
    EXPECT_EQ(boot["accounts"][0]["balance"], 3800);
    ok("summary", {{"month", "2026-01"}});
    EXPECT_TRUE(file_bytes() == after_restore);
  }
}

TEST_F(Restore, TheSafetyCopyOfProtectedBooksCanBeRestored) {
  protect_with_pin("1111");
  name_business("Original");
  ok("restore", {{"file", other_books("copy.db", "Replacement").string()}});
  const auto safety = db_path().parent_path() / safety_copies()[0];
  EXPECT_EQ(ok("restore", {{"file", safety.string()}, {"password", "1111"}}), nullptr);
  EXPECT_EQ(business_name(), "Original");
}

// The safety copy of protected books is the sealed file itself under a second name: when the
// restored books cannot be written, the data file and the safety copy both still hold the old
// books, and a later save leaves the safety copy as it was.
TEST_F(Restore, ProtectedBooksStayOnDiskWhenTheRestoredOnesCannotBeWritten) {
  protect_with_pin("1111");
  name_business("Untouched");
  const auto sealed_before = file_bytes();
  const auto copy = other_books("copy.db", "Never Written");
  fail_books_writes(true);
  EXPECT_EQ(error("restore", {{"file", copy.string()}}),
            "The disk is full. Free some space, then try again.");
  EXPECT_TRUE(file_bytes() == sealed_before);
  ASSERT_EQ(safety_copies().size(), 1u);
  const auto safety = db_path().parent_path() / safety_copies()[0];
  EXPECT_TRUE(read_whole_file(safety) == sealed_before);

  fail_books_writes(false);
  name_business("Saved Later");
  EXPECT_FALSE(file_bytes() == sealed_before);
  EXPECT_TRUE(read_whole_file(safety) == sealed_before);
  restart();
  EXPECT_EQ(ok("unlock", {{"pin", "1111"}}), true);
  EXPECT_EQ(business_name(), "Saved Later");
}

TEST_F(Restore, PlainBooksComeBackWhenTheNewFileCannotBeWritten) {
  name_business("Untouched");
  const auto copy = other_books("copy.db", "Never Arrives");
  fail_books_writes(true);
  EXPECT_EQ(error("restore", {{"file", copy.string()}}),
            "The disk is full. Free some space, then try again.");
  fail_books_writes(false);
  EXPECT_EQ(business_name(), "Untouched");
  name_business("Still Writable");
  restart();
  EXPECT_EQ(business_name(), "Still Writable");
}

// Copies that would hang, exhaust or poison the books: each is refused quickly, and the books
// stay as they were.
class HostileRestore : public Restore {
 protected:
  void SetUp() override {
    Restore::SetUp();
    name_business("Untouched");
  }
  // Refused with `expected` within a few seconds; the books and the folder unchanged.
  void expect_refused(const std::filesystem::path& file, const std::string& expected,
                      const Json& password = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(error("restore", {{"file", file.string()}, {"password", password}}), expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(business_name(), "Untouched");
    EXPECT_TRUE(safety_copies().empty());
    name_business("Untouched");
  }
  // A copy of the protected data file whose header asks for these key costs, so the PIN no
  // longer opens it.
  std::filesystem::path copy_asking_for(const std::string& file, uint32_t memory_kib,
                                        uint32_t passes) {
    const auto copy = place(file);
    std::vector<uint8_t> bytes = read_whole_file(db_path());
    for (int i = 0; i < 4; ++i) {
      bytes[8 + i] = static_cast<uint8_t>(memory_kib >> (24 - 8 * i));
      bytes[12 + i] = static_cast<uint8_t>(passes >> (24 - 8 * i));
    }
    write(copy, std::string(bytes.begin(), bytes.end()));
    return copy;
  }
  // Books elsewhere whose `transactions` table is made by `create` instead of the program.
  std::filesystem::path books_with_transactions(const std::string& file, const char* create) {
    const auto path = other_books(file, "Hostile");
    auto db = open_database_file(path);
    db->exec("PRAGMA foreign_keys = OFF");
    db->exec("DROP TABLE transactions");
    db->exec(create);
    return path;
  }
};

TEST_F(HostileRestore, AnEndlessViewIsDroppedBeforeAnyQuery) {
  const auto copy = books_with_transactions(
      "endless.db",
      "CREATE VIEW transactions AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
      "FROM n) SELECT x AS id FROM n");
  expect_refused(copy, kNotBackup);
}

TEST_F(HostileRestore, OnlyRegularFilesOfASaneSizeAreRead) {
  const auto fifo = place("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  expect_refused(fifo, kNotBackup);
  expect_refused("/dev/zero", kNotBackup);
  // A sparse file larger than any backup is refused by its size, before a byte is read.
  const auto huge = place("huge.db");
  write(huge, "");
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxRestoreBytes + 1)), 0);
  expect_refused(huge, kNotBackup);
}

// The PIN is tried on a protected copy's header before its body is read: a huge file behind a
// wrong PIN takes no memory for its size, whatever key costs it asks for.
TEST_F(HostileRestore, AWrongPinIsFoundBeforeTheCopyTakesMemory) {
  protect_with_pin("2468");
  // 64 MiB and 8 passes: a stretch long enough to read the whole file meanwhile.
  const auto copy = copy_asking_for("huge.tindo-db", 64 * 1024, 8);
  ASSERT_EQ(::truncate(copy.c_str(), static_cast<off_t>(1024 * kMiB)), 0);
  PeakMemory peak;
  expect_refused(copy, "That PIN does not open this copy", "1357");
  // The key stretch itself takes its 64 MiB.
  if (kPeakIsTheProgramsOwn) {
    EXPECT_LT(peak.growth(), 64 * kMiB + 64 * kMiB);
  }
}

TEST_F(HostileRestore, AHostileTableDefinitionIsRefused) {
  const auto copy = books_with_transactions(
      "check.db",
      "CREATE TABLE transactions (id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT NOT NULL, "
      "kind TEXT NOT NULL, amount INTEGER NOT NULL CHECK (amount < 0), fee INTEGER NOT NULL "
      "DEFAULT 0, account_id INTEGER NOT NULL REFERENCES accounts(id), to_account_id INTEGER "
      "REFERENCES accounts(id), category_id INTEGER REFERENCES categories(id), scope TEXT NOT "
      "NULL DEFAULT 'personal', payee TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '', "
      "ref TEXT, created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
  expect_refused(copy, kNotBackup);
}

TEST_F(HostileRestore, ADamagedCopyIsRefused) {
  const auto copy = other_books("flipped.db", "Damaged");
  {
    auto db = open_database_file(copy);
    for (int i = 0; i < 50; ++i) {
      db->exec(
          "INSERT INTO transactions(date, kind, amount, account_id) VALUES "
          "('2026-01-15', 'expense', 100, 1)");
    }
  }
  // One byte of an index entry changed: the index no longer matches its table.
  int64_t root = 0;
  {
    auto db = open_database_file(copy);
    root = db->execAndGet("SELECT rootpage FROM sqlite_schema WHERE name = 'tx_date'").getInt64();
  }
  std::vector<uint8_t> bytes = read_whole_file(copy);
  const size_t page_end = static_cast<size_t>(root) * 4096;
  ASSERT_LE(page_end, bytes.size());
  // Cell content fills a b-tree page from its end; the last cell ends in a date's digits.
  size_t at = page_end - 1;
  while (at > page_end - 4096 && bytes[at] != '5') --at;
  ASSERT_GT(at, page_end - 4096);
  bytes[at] = '6';
  write(copy, std::string(bytes.begin(), bytes.end()));
  expect_refused(copy, kNotBackup);
}

TEST_F(HostileRestore, AForeignIndexIsDroppedSoSavesStillWork) {
  const auto copy = other_books("index.db", "Indexed");
  open_database_file(copy)->exec("CREATE UNIQUE INDEX one_amount ON transactions(amount)");
  EXPECT_EQ(ok("restore", {{"file", copy.string()}}), nullptr);
  const json tx = {{"date", "2026-11-05"}, {"kind", "expense"}, {"amount", 700}, {"account_id", 1}};
  ok("save_transaction", {{"tx", tx}});
  ok("save_transaction", {{"tx", tx}});
  EXPECT_EQ(db().execAndGet("SELECT COUNT(*) FROM transactions WHERE amount = 700").getInt(), 2);
}

// Older books that hold only some of the program's tables gain the rest and the seed; a table
// of the program's that is a view, or lacks its columns, is refused.
TEST_F(HostileRestore, MissingTablesAreMadeAndTablesOfOtherShapesRefused) {
  std::string transactions_sql;
  {
    auto fresh = open_memory_database();
    init_books(*fresh);
    transactions_sql =
        fresh->execAndGet("SELECT sql FROM sqlite_schema WHERE name = 'transactions'").getString();
  }
  const auto only_transactions = place("only-transactions.db");
  {
    auto db = open_database_file(only_transactions);
    db->exec("PRAGMA foreign_keys = OFF");
    db->exec(transactions_sql);
    db->exec(
        "INSERT INTO transactions(date, kind, amount, account_id) VALUES "
        "('2026-01-15', 'expense', 4000, 1)");
  }
  EXPECT_EQ(ok("restore", {{"file", only_transactions.string()}}), nullptr);
  const json boot = ok("bootstrap");
  EXPECT_FALSE(boot["accounts"].empty());
  EXPECT_FALSE(boot["categories"].empty());
  const json tx = {{"date", "2026-11-05"}, {"kind", "expense"}, {"amount", 700}, {"account_id", 1}};
  ok("save_transaction", {{"tx", tx}});
  restart();
  EXPECT_EQ(db().execAndGet("SELECT COUNT(*) FROM transactions").getInt(), 2);
  name_business("Untouched");
  std::filesystem::remove_all(db_path().parent_path() / safety_copies()[0]);

  struct Case {
    const char* what;
    const char* table;
    const char* make;
  };
  const Case cases[] = {
      {"accounts as a view", "accounts",
       "CREATE VIEW accounts AS SELECT 1 AS id, 'Cash' AS name, 'cash' AS kind, 0 AS "
       "opening_balance, 0 AS archived"},
      {"categories as a view", "categories", "CREATE VIEW categories AS SELECT 1 AS id"},
      {"accounts lacking columns", "accounts", "CREATE TABLE accounts(id INTEGER PRIMARY KEY)"},
      {"accounts missing while transactions point at them", "accounts", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto copy = other_books(std::string(c.table) + ".db", "Hostile");
    {
      auto db = open_database_file(copy);
      db->exec("PRAGMA foreign_keys = OFF");
      db->exec(
          "INSERT INTO transactions(date, kind, amount, account_id) VALUES "
          "('2026-01-15', 'expense', 100, 1)");
      db->exec(std::string("DROP TABLE ") + c.table);
      if (*c.make != '\0') db->exec(c.make);
    }
    expect_refused(copy, kNotBackup);
    std::filesystem::remove(copy);
  }
}

TEST_F(HostileRestore, AProtectedCopyMayNotAskForHugeKeyCosts) {
  protect_with_pin("2468");
  // The largest memory cost the file format allows: 1 GiB for every try.
  const auto copy = copy_asking_for("costly.tindo-db", 1024 * 1024, 1);
  expect_refused(copy, kDamagedFileText, "2468");
}

}  // namespace
}  // namespace tindo
