#pragma once

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>

#include "base/known_failures.hpp"

namespace tindo {

// Runs `read`, a read of money sums. SQLite's SUM() fails rather than wrap past 64 bits:
// that failure, like every known library failure, leaves as Error(its sentence), here
// Error("That amount is too large"). Other failures keep SQLite's message.
template <class Read>
auto reading_sums(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const SQLite::Exception& e) {
    rethrow_known_failure(e);
  }
}

// Steps a query whose columns sum money, as reading_sums; false when it gives no row.
bool step_money_sums(SQLite::Statement& q);

// Column `i` of the current row as a money sum. SQLite turns an `a + b` inside a sum that
// leaves 64 bits into a REAL; that answers Error("That amount is too large").
int64_t money_sum(SQLite::Statement& q, int i);

}  // namespace tindo
