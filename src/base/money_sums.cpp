#include "base/money_sums.hpp"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <string>

#include "base/error.hpp"
#include "base/money.hpp"

namespace tindo {

bool step_money_sums(SQLite::Statement& q) {
  try {
    return q.executeStep();
  } catch (const SQLite::Exception& e) {
    if (std::string(e.what()).find("integer overflow") != std::string::npos) {
      throw Error(kAmountTooLargeText);
    }
    throw;
  }
}

int64_t money_sum(SQLite::Statement& q, int i) {
  const SQLite::Column column = q.getColumn(i);
  if (column.getType() != SQLITE_INTEGER && !column.isNull()) throw Error(kAmountTooLargeText);
  return column.getInt64();
}

}  // namespace tindo
