#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tindo {

// One open SQLite connection on books. It keeps the statements its commands compile, so a
// command that runs again reuses them; they are finalized with the connection, before it closes.
class Db : public SQLite::Database {
 public:
  using SQLite::Database::Database;
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

 private:
  friend class Query;
  std::unique_ptr<SQLite::Statement> take_statement(std::string_view sql);
  void give_back_statement(std::unique_ptr<SQLite::Statement> statement) noexcept;

  // Transparent lookup by the SQL text, without making a string of it.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::mutex statements_mutex_;
  // An idle compiled statement per SQL text; an empty slot while one is in use.
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>, TextHash, std::equal_to<>>
      idle_statements_;
};

// A compiled statement borrowed from its connection for one use: it is compiled on the first
// use of its SQL text and reset, with its bindings cleared, when the Query ends. Reads like
// SQLite::Statement and passes as one.
class Query {
 public:
  Query(Db& db, std::string_view sql);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  SQLite::Statement& statement() { return *statement_; }
  operator SQLite::Statement&() { return *statement_; }

  template <typename... Args>
  void bind(Args&&... args) {
    statement_->bind(std::forward<Args>(args)...);
  }
  template <typename... Args>
  void bindNoCopy(Args&&... args) {
    statement_->bindNoCopy(std::forward<Args>(args)...);
  }
  bool executeStep() { return statement_->executeStep(); }
  int exec() { return statement_->exec(); }
  void reset() { statement_->reset(); }
  void clearBindings() { statement_->clearBindings(); }
  template <typename Index>
  SQLite::Column getColumn(Index index) const {
    return statement_->getColumn(index);
  }
  template <typename Index>
  bool isColumnNull(Index index) const {
    return statement_->isColumnNull(index);
  }
  int getColumnCount() const { return statement_->getColumnCount(); }
  bool hasRow() const { return statement_->hasRow(); }
  int getChanges() const noexcept { return statement_->getChanges(); }

 private:
  Db& db_;
  std::unique_ptr<SQLite::Statement> statement_;
};

// Opens (creating when missing) a database file read-write with the program's connection
// settings. Throws SQLite::Exception with SQLite's message.
std::unique_ptr<Db> open_database_file(const std::filesystem::path& path);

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
// Column `i` of the current row as text read in place (NULL reads as empty), valid until the
// statement moves on: the same bytes getString() copies out.
std::string_view text_view(SQLite::Statement& q, int i);

// A database image in memory that SQLite allocated, so a connection can take it over
// without a copy (the books of a large file are held once, not twice).
class SqliteImage {
 public:
  SqliteImage() = default;
  // Uninitialised room for `size` bytes, with spare room behind them (capacity()) that the
  // books opened from it first grow into. Throws SQLite::Exception when memory runs out.
  explicit SqliteImage(size_t size);
  SqliteImage(SqliteImage&& other) noexcept;
  SqliteImage& operator=(SqliteImage&& other) noexcept;
  ~SqliteImage();

  uint8_t* data() { return data_; }
  size_t size() const { return size_; }
  // The whole buffer: SQLite grows the database into the spare room in place. A database that
  // fills its buffer exactly moves to a new one, the whole image copied, on its first new page.
  size_t capacity() const { return capacity_; }
  std::span<const uint8_t> bytes() const { return {data_, size_}; }
  // Hands the buffer to SQLite, which frees it.
  uint8_t* release();
  // Has the system supply (and clear) every page of the buffer now, rather than on first use.
  // Touches no byte: another thread may fill the buffer meanwhile.
  void clear_pages();

 private:
  void advise(int advice);

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace tindo
