#pragma once

#include <string>

#include "base/db.hpp"
#include "base/json_read.hpp"

namespace tindo {

// The short summary of the books that goes with every question: this month's figures,
// balances, top spending, bills due within 60 days, goals, money owed, a 60-day forecast and
// this month's orders; totals and short lists only, never a transaction, phone or note.
// Keys of every object come out in ascending byte order. Reads only; call with the database
// mutex held. `today` is "YYYY-MM-DD". Throws Error or SQLite::Exception of the first failing
// read.
JsonValue build_advisor_snapshot(Db& db, const std::string& today);

}  // namespace tindo
