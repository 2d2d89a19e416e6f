#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "momo/import_records.hpp"

namespace tindo {

// Saving the checked Mobile Money items as transactions, with their balances and matches.

struct ImportResult {
  int64_t saved = 0;    // items whose transaction was written
  int64_t matched = 0;  // matches carried out
};

// Posts order `order_id` with the income `income_tx_id`, just saved, as its sale, dated
// `date`, all or nothing; throws to leave the order unposted. Posting is the shop's: the
// command hands its `post_order_with_sale` in.
using PostOrderWithSale = void (*)(Db& db, int64_t order_id, int64_t income_tx_id,
                                   const std::string& date);

// Saves the confirmed items as transactions in one database transaction: keeps each
// wallet's newest reported balance, pays matched money owed and posts matched orders with
// `post_order_with_sale`. Duplicates and items without an account are passed over; an item
// the transaction writer refuses is dropped, and a link that fails is undone alone while its
// income stays.
// Throws SQLite::Exception when keeping a balance or a link's savepoint fails; nothing is
// saved then.
ImportResult import_parsed(Db& db, const std::vector<ImportItem>& items,
                           PostOrderWithSale post_order_with_sale);

}  // namespace tindo
