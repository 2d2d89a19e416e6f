#pragma once

#include <SQLiteCpp/Statement.h>

#include <cstdint>

namespace tindo {

// Steps a query whose columns sum money; false when it gives no row. SQLite's SUM() fails
// rather than wrap past 64 bits: that failure becomes Error("That amount is too large").
// Other failures keep SQLite's message.
bool step_money_sums(SQLite::Statement& q);

// Column `i` of the current row as a money sum. SQLite turns an `a + b` inside a sum that
// leaves 64 bits into a REAL; that answers Error("That amount is too large").
int64_t money_sum(SQLite::Statement& q, int i);

}  // namespace tindo
