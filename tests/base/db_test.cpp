#include <gtest/gtest.h>

#include <chrono>

#include "base/db.hpp"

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

}  // namespace
}  // namespace tindo
