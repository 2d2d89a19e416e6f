/*
 * Steps queries that sum money and reads their columns, so that a total past 64 bits surfaces as
 * an Error.
 */
#include "base/money_sums.hpp"

#include <sqlite3.h>

#include "base/error.hpp"
#include "base/money.hpp"

namespace tindo {

bool step_money_sums(SQLite::Statement& q) {
  return reading_sums([&] { return q.executeStep(); });
}

int64_t money_sum(SQLite::Statement& q, int i) {
  const SQLite::Column column = q.getColumn(i);
  if (column.getType() != SQLITE_INTEGER && !column.isNull()) throw Error(kAmountTooLargeText);
  // NULL, as SUM() gives over no rows, reads as 0.
  return column.getInt64();
}

}  // namespace tindo
