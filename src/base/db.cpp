#include "base/db.hpp"

#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace tindo {
namespace {

// Settings every connection gets: no writes to the schema behind SQLite's back, and foreign
// keys belong to the connection, not the file.
void configure(Db& db) {
  sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  db.exec("PRAGMA foreign_keys = ON");
}

// Statements between two looks at the clock of a QueryDeadline.
constexpr int kDeadlineStep = 10000;

// Distinct SQL texts a connection keeps compiled; texts built at run time beyond this are
// compiled for each use.
constexpr size_t kKeptStatements = 256;

}  // namespace

Db::~Db() {
  // Every statement must be finalized before the connection closes.
  idle_statements_.clear();
}

std::unique_ptr<SQLite::Statement> Db::take_statement(std::string_view sql) {
  {
    std::lock_guard lock(statements_mutex_);
    auto it = idle_statements_.find(sql);
    if (it != idle_statements_.end() && it->second) return std::move(it->second);
  }
  return std::make_unique<SQLite::Statement>(*this, std::string(sql));
}

void Db::give_back_statement(std::unique_ptr<SQLite::Statement> statement) noexcept {
  // Reset ends the statement's read of the books; a failed step's error is already reported.
  statement->tryReset();
  try {
    statement->clearBindings();
    std::lock_guard lock(statements_mutex_);
    const std::string& sql = statement->getQuery();
    auto it = idle_statements_.find(std::string_view(sql));
    if (it == idle_statements_.end()) {
      if (idle_statements_.size() >= kKeptStatements) return;
      idle_statements_.emplace(sql, std::move(statement));
    } else if (!it->second) {
      it->second = std::move(statement);
    }
  } catch (...) {
    // Not kept: the statement is finalized here and compiled again when next needed.
  }
}

Query::Query(Db& db, std::string_view sql) : db_(db), statement_(db.take_statement(sql)) {}

Query::~Query() { db_.give_back_statement(std::move(statement_)); }

void trust_schema(Db& db, bool trusted) {
  sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, trusted ? 1 : 0, nullptr);
}

QueryDeadline::QueryDeadline(Db& db, std::chrono::milliseconds bound)
    : db_(db), deadline_(std::chrono::steady_clock::now() + bound) {
  sqlite3_progress_handler(db_.getHandle(), kDeadlineStep, &QueryDeadline::check, this);
}

QueryDeadline::~QueryDeadline() { sqlite3_progress_handler(db_.getHandle(), 0, nullptr, nullptr); }

int QueryDeadline::check(void* self) {
  return std::chrono::steady_clock::now() > static_cast<QueryDeadline*>(self)->deadline_ ? 1 : 0;
}

std::unique_ptr<Db> open_database_file(const std::filesystem::path& path) {
  auto db = std::make_unique<Db>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  configure(*db);
  return db;
}

std::unique_ptr<Db> open_memory_database() {
  auto db = std::make_unique<Db>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  configure(*db);
  return db;
}

void load_database_image(Db& db, const std::vector<uint8_t>& image) {
  const auto size = static_cast<sqlite3_int64>(image.size());
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.empty() ? 1 : image.size()));
  if (buffer == nullptr) throw SQLite::Exception("out of memory", SQLITE_NOMEM);
  if (!image.empty()) std::memcpy(buffer, image.data(), image.size());
  const int rc =
      sqlite3_deserialize(db.getHandle(), "main", buffer, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (rc != SQLITE_OK) throw SQLite::Exception(db.getHandle(), rc);
  configure(db);
}

std::vector<uint8_t> serialize_database(Db& db) {
  sqlite3_int64 size = 0;
  unsigned char* data = sqlite3_serialize(db.getHandle(), "main", &size, 0);
  if (data == nullptr) {
    if (size == 0) return {};
    throw SQLite::Exception("out of memory", SQLITE_NOMEM);
  }
  std::vector<uint8_t> image(data, data + size);
  sqlite3_free(data);
  return image;
}

int64_t total_changes(Db& db) { return sqlite3_total_changes64(db.getHandle()); }

void drop_outside_triggers_and_views(Db& db) {
  // Nothing the file brings may run while it is being cleaned; the program's own triggers
  // (made by init_books afterwards) need the schema trusted again.
  trust_schema(db, false);
  std::vector<std::pair<std::string, std::string>> objects;
  {
    Query q(db,
            "SELECT type, name FROM sqlite_schema WHERE type IN ('trigger', 'view') "
            "ORDER BY name");
    while (q.executeStep())
      objects.emplace_back(q.getColumn(0).getString(), q.getColumn(1).getString());
  }
  for (const auto& [type, name] : objects) {
    // Names come from the file, so quote them as identifiers.
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
    db.exec(std::string(type == "view" ? "DROP VIEW IF EXISTS " : "DROP TRIGGER IF EXISTS ") +
            quoted);
  }
  trust_schema(db, true);
}

Savepoint::Savepoint(Db& db, const char* name)
    : db_(db), name_(name), outermost_(!in_transaction(db)) {
  Query(db_, "SAVEPOINT " + name_).exec();
}

Savepoint::~Savepoint() {
  if (done_) return;
  undo();
}

void Savepoint::undo() noexcept {
  done_ = true;
  try {
    Query(db_, "ROLLBACK TO " + name_).exec();
    Query(db_, "RELEASE " + name_).exec();
  } catch (...) {
    // Nothing more can be done here; the caller reports its own failure.
  }
  // The outermost release commits; when that commit failed (a full disk), the transaction
  // must end here, or every later change would nest inside it and never reach the file.
  if (outermost_) roll_back_open_transaction(db_);
}

void Savepoint::release() {
  try {
    Query(db_, "RELEASE " + name_).exec();
  } catch (...) {
    undo();
    throw;
  }
  done_ = true;
}

bool in_transaction(Db& db) { return sqlite3_get_autocommit(db.getHandle()) == 0; }

bool roll_back_open_transaction(Db& db) noexcept {
  if (!in_transaction(db)) return false;
  // A plain ROLLBACK also ends a transaction that SQLite could not commit.
  sqlite3_exec(db.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
  return true;
}

std::optional<int64_t> optional_int(SQLite::Statement& q, int i) {
  auto c = q.getColumn(i);
  if (c.isNull()) return std::nullopt;
  return c.getInt64();
}

std::string_view text_view(SQLite::Statement& q, int i) {
  const SQLite::Column c = q.getColumn(i);
  const void* bytes = c.getBlob();
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes), static_cast<size_t>(c.getBytes())};
}

std::optional<std::string> optional_text(SQLite::Statement& q, int i) {
  auto c = q.getColumn(i);
  if (c.isNull()) return std::nullopt;
  return c.getString();
}

SqliteImage::SqliteImage(size_t size) : size_(size), capacity_(size + size / 16 + (1 << 20)) {
  // The spare room is never touched until the books grow into it: it costs address space only.
  data_ = static_cast<uint8_t*>(sqlite3_malloc64(capacity_));
  if (data_ == nullptr) throw SQLite::Exception("out of memory", SQLITE_NOMEM);
  // Large books fill this buffer in one pass: huge pages spare a fault per 4 KiB page.
  advise(MADV_HUGEPAGE);
}

void SqliteImage::advise(int advice) {
  const uintptr_t page = 4096;
  const uintptr_t start = (reinterpret_cast<uintptr_t>(data_) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data_) + size_) & ~(page - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, advice);
}

void SqliteImage::clear_pages() { advise(MADV_POPULATE_WRITE); }

SqliteImage::SqliteImage(SqliteImage&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

SqliteImage& SqliteImage::operator=(SqliteImage&& other) noexcept {
  if (this != &other) {
    sqlite3_free(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

SqliteImage::~SqliteImage() { sqlite3_free(data_); }

uint8_t* SqliteImage::release() {
  size_ = 0;
  capacity_ = 0;
  return std::exchange(data_, nullptr);
}

}  // namespace tindo
