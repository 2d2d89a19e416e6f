#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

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

// A savepoint that is rolled back and released unless release() ran, so a failed step never
// leaves the connection inside an open transaction. `name` is a fixed identifier.
class Savepoint {
 public:
  Savepoint(Db& db, const char* name);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void release();

 private:
  Db& db_;
  std::string name_;
  bool done_ = false;
};

// Reads column `i` of the current row: NULL gives nothing.
std::optional<int64_t> optional_int(SQLite::Statement& q, int i);
std::optional<std::string> optional_text(SQLite::Statement& q, int i);

}  // namespace tindo
