#pragma once

#include <cstdint>
#include <vector>

#include "base/db.hpp"
#include "momo/import_records.hpp"

namespace tindo {

// Saving the checked Mobile Money items as transactions, with their balances and matches.

struct ImportResult {
  int64_t saved = 0;    // items whose transaction was written
  int64_t matched = 0;  // matches carried out
};

// Saves the confirmed items as transactions in one database transaction: keeps each
// wallet's newest reported balance, pays matched money owed and posts matched orders.
// Duplicates and items without an account are passed over; an item the transaction writer
// refuses is dropped, and a link that fails is undone alone while its income stays.
// Throws SQLite::Exception when keeping a balance or a link's savepoint fails; nothing is
// saved then.
ImportResult import_parsed(Db& db, const std::vector<ImportItem>& items);

}  // namespace tindo
