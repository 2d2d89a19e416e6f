/*
 * Checks that a save is undone with a plain error when its commit fails or when it meets a
 * transaction left open, and that later saves still reach the database file. A thin SQLite VFS
 * wraps the default one: each open file has a small header in front of the real file, and calls
 * pass through to the real file unless a main database write is to be refused. The VFS state is
 * global, so a FailingDisk has to exist before the books are opened and outlive their connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

// A VFS over the default one whose writes to main database files fail with SQLITE_FULL
// while `g_disk_full` is set: a commit then fails as it does on a full disk, after every
// statement of the change has run.
std::atomic<bool> g_disk_full{false};
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_full_vfs;

// SQLite allocates one block per file and knows it by its first member, so base has to stay first
// for the cast in full() to hold. The real file's own structure starts right behind this one, at
// this + 1.
struct FullFile {
  sqlite3_file base;  // our methods
  bool main_db;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FullFile* full(sqlite3_file* f) { return reinterpret_cast<FullFile*>(f); }

int full_close(sqlite3_file* f) { return full(f)->real()->pMethods->xClose(full(f)->real()); }
int full_read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return full(f)->real()->pMethods->xRead(full(f)->real(), out, n, at);
}
int full_write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  if (full(f)->main_db && g_disk_full.load()) return SQLITE_FULL;
  return full(f)->real()->pMethods->xWrite(full(f)->real(), in, n, at);
}
int full_truncate(sqlite3_file* f, sqlite3_int64 size) {
  return full(f)->real()->pMethods->xTruncate(full(f)->real(), size);
}
int full_sync(sqlite3_file* f, int flags) {
  return full(f)->real()->pMethods->xSync(full(f)->real(), flags);
}
int full_size(sqlite3_file* f, sqlite3_int64* size) {
  return full(f)->real()->pMethods->xFileSize(full(f)->real(), size);
}
int full_lock(sqlite3_file* f, int level) {
  return full(f)->real()->pMethods->xLock(full(f)->real(), level);
}
int full_unlock(sqlite3_file* f, int level) {
  return full(f)->real()->pMethods->xUnlock(full(f)->real(), level);
}
int full_check_lock(sqlite3_file* f, int* out) {
  return full(f)->real()->pMethods->xCheckReservedLock(full(f)->real(), out);
}
int full_control(sqlite3_file* f, int op, void* arg) {
  return full(f)->real()->pMethods->xFileControl(full(f)->real(), op, arg);
}
int full_sector(sqlite3_file* f) { return full(f)->real()->pMethods->xSectorSize(full(f)->real()); }
int full_device(sqlite3_file* f) {
  return full(f)->real()->pMethods->xDeviceCharacteristics(full(f)->real());
}

// Version 1 tells SQLite to stop at xDeviceCharacteristics, so the null entries are not called.
// Without shared-memory methods WAL is out of reach in normal locking mode, and a commit writes
// the main file, where full_write can refuse it.
const sqlite3_io_methods kFullMethods = {
    1,         full_close,  full_read,       full_write,   full_truncate, full_sync,   full_size,
    full_lock, full_unlock, full_check_lock, full_control, full_sector,   full_device, nullptr,
    nullptr,   nullptr,     nullptr,         nullptr,      nullptr};

int full_open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
  FullFile* file = full(f);
  // If the real open fails, the cleared pMethods tells SQLite that there is nothing to close.
  std::memset(file, 0, sizeof(FullFile));
  const int rc = g_base->xOpen(g_base, name, file->real(), flags, out_flags);
  if (rc != SQLITE_OK) return rc;
  file->main_db = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  file->base.pMethods = &kFullMethods;
  return SQLITE_OK;
}

// Makes the failing VFS the default while it lives, so books opened meanwhile use it.
class FailingDisk {
 public:
  FailingDisk() {
    // Looked up before the wrapper is registered; otherwise g_base would be the wrapper itself and
    // full_open would call itself without end.
    g_base = sqlite3_vfs_find(nullptr);
    g_full_vfs = *g_base;
    g_full_vfs.iVersion = 1;
    g_full_vfs.zName = "tindo-test-full";
    g_full_vfs.szOsFile = static_cast<int>(sizeof(FullFile)) + g_base->szOsFile;
    g_full_vfs.xOpen = full_open;
    sqlite3_vfs_register(&g_full_vfs, 1);
  }
  ~FailingDisk() {
    g_disk_full = false;
    sqlite3_vfs_unregister(&g_full_vfs);
    sqlite3_vfs_register(g_base, 1);
  }
};

class FullDisk : public testing::BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    path_ = app_->db_path;
  }
  void reopen() {
    // The old connection closes first, so what the new one reads has come from the file.
    app_.reset();
    app_ = open_app_state(path_, read_env());
  }
  Reply save(int64_t amount) {
    return call(
        "save_transaction",
        {{"tx",
          {{"date", "2026-11-05"}, {"kind", "expense"}, {"amount", amount}, {"account_id", 1}}}});
  }
  std::filesystem::path path_;
  std::vector<int64_t> amounts() {
    std::vector<int64_t> out;
    SQLite::Statement q(db(), "SELECT amount FROM transactions ORDER BY id");
    while (q.executeStep()) out.push_back(q.getColumn(0).getInt64());
    return out;
  }
};

TEST_F(FullDisk, AFailedCommitIsUndoneAndLaterSavesReachTheFile) {
  {
    FailingDisk disk;
    reopen();
    ASSERT_TRUE(save(100).ok);
    g_disk_full = true;
    const Reply refused = save(200);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "The disk is full. Free some space, then try again.");
    // A transaction still open here would take in the 300 and 400 and lose them at close.
    EXPECT_FALSE(in_transaction(db()));
    g_disk_full = false;
    EXPECT_TRUE(save(300).ok);
    EXPECT_TRUE(save(400).ok);
    // Closes the connection while the VFS it was opened with is still registered.
    app_.reset();
  }
  reopen();
  EXPECT_EQ(amounts(), (std::vector<int64_t>{100, 300, 400}));
}

TEST_F(FullDisk, TheFrameNeverAnswersInsideATransaction) {
  // A connection left inside a transaction (as a failed commit used to leave it): the next
  // body's change would nest in it, so the frame rolls it back and says so.
  db().exec("BEGIN");
  db().exec("INSERT INTO meta(key, value) VALUES ('stray', 'x')");
  // The refused call undoes the stray row along with its own 200, so the next save starts clean
  // and 500 is the one amount in the file.
  const Reply reply = save(200);
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.error,
            "The change could not be finished and was undone. Check that the disk has free "
            "space, then try again.");
  EXPECT_FALSE(in_transaction(db()));
  EXPECT_TRUE(save(500).ok);
  reopen();
  EXPECT_EQ(amounts(), std::vector<int64_t>{500});
}

}  // namespace
}  // namespace tindo
