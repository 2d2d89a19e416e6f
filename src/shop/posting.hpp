#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// Posting a paid order to the books: its sale as business income, its costs as an expense.

struct PostedOrder {
  int64_t income_tx_id = 0;
  std::optional<int64_t> expense_tx_id;  // none when the order had no costs
};

// Puts a paid or delivered order into the books on `date`: its sale as a business income and
// its costs (when above 0) as a business expense on `account_id`, and marks it posted, all in
// one transaction. Throws Error("Invalid date: …"), Error("That order was not found"),
// Error("This order is already in your books"), Error("Mark the order as paid before posting
// it") or the writer's or SQLite's message; nothing is kept then.
PostedOrder post_order(Db& db, int64_t id, int64_t account_id, const std::string& date);

// Puts order `id` into the books with `income_tx_id`, an income already recorded, as its sale:
// the income becomes the order's business sale, the order's costs (when above 0) a business
// expense on the income's account on `date`, and a pending order is marked paid, all in one
// transaction. Throws Error("Invalid date: …"), Error("That order was not found"),
// Error("This order is already in your books"), Error("That transaction no longer exists")
// or the writer's or SQLite's message; nothing is kept then.
void post_order_with_sale(Db& db, int64_t id, int64_t income_tx_id, const std::string& date);
Json posted_order_json(const PostedOrder& posted);

}  // namespace tindo
