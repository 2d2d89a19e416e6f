#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "base/db.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

TEST(QueryDeadline, StopsAQueryThatWouldNeverEnd) {
  auto db = open_memory_database();
  const auto start = std::chrono::steady_clock::now();
  {
    QueryDeadline deadline(*db, std::chrono::milliseconds(50));
    SQLite::Statement endless(
        *db,
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT max(x) FROM n");
    EXPECT_THROW(endless.executeStep(), SQLite::Exception);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Without it the connection runs as before.
  SQLite::Statement count(
      *db,
      "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
      "SELECT count(*) FROM n");
  ASSERT_TRUE(count.executeStep());
  EXPECT_EQ(count.getColumn(0).getInt64(), 100000);
}

// Statements compiled on the connection and not yet finalized.
int compiled_statements(Db& db) {
  int count = 0;
  for (sqlite3_stmt* s = sqlite3_next_stmt(db.getHandle(), nullptr); s != nullptr;
       s = sqlite3_next_stmt(db.getHandle(), s)) {
    ++count;
  }
  return count;
}

std::optional<int64_t> value_of(Db& db, const char* key) {
  Query q(db, "SELECT value FROM t WHERE key IS ?1");
  if (key != nullptr) q.bind(1, key);
  if (!q.executeStep()) return std::nullopt;
  return q.getColumn(0).getInt64();
}

TEST(Query, TheConnectionKeepsEachStatementCompiledForItsNextUse) {
  auto db = open_memory_database();
  db->exec("CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER)");
  db->exec("INSERT INTO t VALUES ('a', 1), ('b', 2)");
  const int before = compiled_statements(*db);
  EXPECT_EQ(value_of(*db, "a"), 1);
  EXPECT_EQ(value_of(*db, "b"), 2);
  EXPECT_EQ(compiled_statements(*db), before + 1);
  // The bindings of one use never reach the next.
  EXPECT_EQ(value_of(*db, nullptr), std::nullopt);
}

TEST(Query, TheSameTextInUseTwiceAtOnceGetsTwoStatements) {
  auto db = open_memory_database();
  db->exec("CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER)");
  db->exec("INSERT INTO t VALUES ('a', 1), ('b', 2)");
  constexpr char kAll[] = "SELECT value FROM t ORDER BY value";
  std::vector<std::pair<int64_t, int64_t>> pairs;
  Query outer(*db, kAll);
  while (outer.executeStep()) {
    Query inner(*db, kAll);
    while (inner.executeStep())
      pairs.emplace_back(outer.getColumn(0).getInt64(), inner.getColumn(0).getInt64());
  }
  const std::vector<std::pair<int64_t, int64_t>> expected = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
  EXPECT_EQ(pairs, expected);
}

TEST(Query, AStatementLeftHalfReadReleasesTheBooks) {
  testing::TempFolder folder;
  const auto path = folder.path() / "books.db";
  auto db = open_database_file(path);
  db->exec("CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER)");
  db->exec("INSERT INTO t VALUES ('a', 1), ('b', 2)");
  {
    Query q(*db, "SELECT value FROM t");
    ASSERT_TRUE(q.executeStep());
  }
  // A second connection can write only when no read of the first is still open.
  auto other = open_database_file(path);
  other->exec("INSERT INTO t VALUES ('c', 3)");
  EXPECT_EQ(value_of(*db, "c"), 3);
  db->exec("DROP TABLE t");
}

TEST(Query, AFailedStepLeavesTheStatementReady) {
  auto db = open_memory_database();
  db->exec("CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER)");
  constexpr char kInsert[] = "INSERT INTO t VALUES (?1, ?2)";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Query q(*db, kInsert);
    q.bind(1, "a");
    q.bind(2, round);
    if (round == 0) {
      q.exec();
    } else {
      EXPECT_THROW(q.exec(), SQLite::Exception);
    }
  }
  Query q(*db, kInsert);
  q.bind(1, "b");
  q.bind(2, 5);
  EXPECT_EQ(q.exec(), 1);
}

int64_t rows_in_t(Db& db) {
  Query q(db, "SELECT count(*) FROM t");
  q.executeStep();
  return q.getColumn(0).getInt64();
}

TEST(Savepoint, NestsAndTheOutermostDecides) {
  auto db = open_memory_database();
  db->exec("CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER)");
  {
    Savepoint outer(*db, "outer");
    db->exec("INSERT INTO t VALUES ('a', 1)");
    {
      Savepoint inner(*db, "inner");
      db->exec("INSERT INTO t VALUES ('b', 2)");
      inner.release();
    }
    {
      Savepoint failed(*db, "inner");  // the same name again nests too
      db->exec("INSERT INTO t VALUES ('c', 3)");
    }  // not released: only its own row goes
    EXPECT_EQ(rows_in_t(*db), 2);
    EXPECT_TRUE(in_transaction(*db));
  }  // the outer one not released: everything goes, and the connection is back in autocommit
  EXPECT_EQ(rows_in_t(*db), 0);
  EXPECT_FALSE(in_transaction(*db));
  {
    Savepoint outer(*db, "outer");
    Savepoint inner(*db, "inner");
    db->exec("INSERT INTO t VALUES ('d', 4)");
    inner.release();
    outer.release();
  }
  EXPECT_EQ(rows_in_t(*db), 1);
  EXPECT_FALSE(in_transaction(*db));
}

TEST(Savepoint, ABeginInsideOneFailsWithSqlitesOwnMessage) {
  auto db = open_memory_database();
  Savepoint outer(*db, "outer");
  try {
    db->exec("BEGIN");
    ADD_FAILURE() << "nested BEGIN accepted";
  } catch (const SQLite::Exception& e) {
    EXPECT_STREQ(e.what(), "cannot start a transaction within a transaction");
  }
}

}  // namespace
}  // namespace tindo
