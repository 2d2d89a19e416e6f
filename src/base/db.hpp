#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tindo {

// One open SQLite connection on books.
using Db = SQLite::Database;

// Opens (creating when missing) a database file read-write with the program's connection
// settings. Throws SQLite::Exception with SQLite's message.
std::unique_ptr<Db> open_database_file(const std::filesystem::path& path);

// Opens a database file that came from outside, read-only, with its schema untrusted (no
// function of the file's views or triggers may run). Throws SQLite::Exception.
std::unique_ptr<Db> open_outside_database_file(const std::filesystem::path& path);

// A new, empty in-memory database.
std::unique_ptr<Db> open_memory_database();

// Attaches a whole database image as "main" of an in-memory connection (SQLite owns the copy).
// Throws SQLite::Exception when SQLite refuses it.
void load_database_image(Db& db, const std::vector<uint8_t>& image);

// The whole database as one image (sqlite3_serialize).
std::vector<uint8_t> serialize_database(Db& db);

// Rows inserted, updated or deleted since the connection was opened.
int64_t total_changes(Db& db);

// Drops every trigger and view of books that came from outside: only the program's own
// may run, and init_books makes those again.
void drop_outside_triggers_and_views(Db& db);

// Whether SQL the file's schema carries may call functions that are not innocuous.
void trust_schema(Db& db, bool trusted);

// While it lives, every statement on the connection is stopped ("interrupted") once the
// time from its creation passes `bound`: queries on books from outside cannot run forever.
class QueryDeadline {
 public:
  QueryDeadline(Db& db, std::chrono::milliseconds bound);
  ~QueryDeadline();
  QueryDeadline(const QueryDeadline&) = delete;
  QueryDeadline& operator=(const QueryDeadline&) = delete;

 private:
  static int check(void* self);
  Db& db_;
  std::chrono::steady_clock::time_point deadline_;
};

// Whether the connection is inside a transaction (not in autocommit mode).
bool in_transaction(Db& db);

// Ends an open transaction with a ROLLBACK; answers whether one was open.
bool roll_back_open_transaction(Db& db) noexcept;

// A savepoint that is rolled back and released unless release() ran, so a failed step never
// leaves the connection inside an open transaction. `name` is a fixed identifier.
// release() that fails (the outermost one commits, and a commit can fail on a full disk)
// rolls everything back before it rethrows.
class Savepoint {
 public:
  Savepoint(Db& db, const char* name);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void release();

 private:
  void undo() noexcept;
  Db& db_;
  std::string name_;
  bool outermost_;
  bool done_ = false;
};

// Reads column `i` of the current row: NULL gives nothing.
std::optional<int64_t> optional_int(SQLite::Statement& q, int i);
std::optional<std::string> optional_text(SQLite::Statement& q, int i);

}  // namespace tindo
