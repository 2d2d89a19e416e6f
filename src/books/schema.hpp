#pragma once

#include <string>

#include "base/db.hpp"

namespace tindo {

// Creates every table, index and history trigger that is missing and seeds new books
// (accounts, categories, `seeded`, `biz_setup`) before the triggers exist, so the seed leaves
// no history. All in one transaction: on failure nothing stays. Throws SQLite::Exception with
// the first failing statement's message.
void init_books(Db& db);

// Makes books that came from outside (a restore, a received copy) safe to open, before
// init_books runs on them: drops foreign triggers and views before any query runs, checks
// the file's integrity and drops indexes the program did not define. A table of the
// program's is compared by what SQLite reads of it, not by its text: one written another way
// (older books) with exactly the program's columns, the same primary key and no constraint the
// program's lacks (no CHECK, no other UNIQUE, REFERENCES or action) is rebuilt in the program's
// shape, its rows copied by column name in one transaction; a table that lacks columns, has
// others or carries a foreign constraint is refused, and so is a view or virtual table in the
// place of one of the program's tables.
// Answers whether the rows' references must be checked once init_books ran: some of the
// program's tables were missing (init_books makes them) or were rebuilt.
// `full_check`: the whole integrity check; otherwise the quick one, for books whose seal was
// just verified under the owner's own PIN or password.
// Throws Error("That file is not a Tindo data file") or SQLite's message.
bool check_outside_books(Db& db, bool full_check);

// After init_books made tables that outside books lacked: refuses books whose rows point at
// rows that do not exist (transactions of accounts that are gone), where every save would
// fail. Throws Error("That file is not a Tindo data file").
void check_outside_references(Db& db);

}  // namespace tindo
