#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"

namespace tindo {

// Where an order stands: not yet paid, paid, or paid and delivered.
enum class OrderStatus { Pending, Paid, Delivered };

// The text stored in `orders.status` and sent to the page: "pending", "paid", "delivered".
const char* order_status_text(OrderStatus status);

// The status a stored or sent text names, or nothing for any other text. Pure.
std::optional<OrderStatus> read_order_status(std::string_view text);

// One live order as the page and the other order features see it.
struct OrderRow {
  int64_t id = 0;
  std::string date;
  std::string customer;
  std::string product;
  int64_t qty = 0;
  int64_t sale_total = 0;
  int64_t supplier_cost = 0;
  int64_t delivery_cost = 0;
  std::optional<OrderStatus> status;  // nothing for a text the program never stores
  std::string note;
  bool posted = false;  // its money is in the books
  std::optional<int64_t> income_tx_id;
  std::optional<int64_t> expense_tx_id;
};

// An order as the page sends it to be added (no id) or edited.
struct OrderInput {
  std::optional<int64_t> id;
  std::string date;
  std::string customer;
  std::string product;
  int64_t qty = 0;
  int64_t sale_total = 0;
  int64_t supplier_cost = 0;
  int64_t delivery_cost = 0;
  std::optional<OrderStatus> status = OrderStatus::Pending;  // nothing for an unknown text
  std::string note;
};

// Reads the page's `order`: an object, or an array in field order whose last four may be
// left off.
OrderInput read_order_input(const JsonValue& value);

// The page's reply for the live orders of `month` ("YYYY-MM", a one-digit month allowed) as
// JSON text: the orders newest first, the sold ones summed per product (larger profit
// first, then by name) and in all, the pending ones counted and summed, and the recent
// product and customer names. Throws Error("Bad month MONTH"), Error("That amount is too
// large") or SQLite's message.
std::string orders_page_text(Db& db, const std::string& month);

// The live order `id`, or Error("That order was not found").
OrderRow read_order_row(Db& db, int64_t id);

enum class OrderNameColumn { Product, Customer };

// Up to 50 names of live orders, one per group of names equal apart from ASCII case, spelled
// as in the group's newest order; the group with the newest order first; never an empty one.
std::vector<std::string> recent_order_names(Db& db, OrderNameColumn column);

// Adds or edits an order; answers its id. Throws the form's sentences ("Say what was ordered",
// "Quantity must be at least 1", "Enter the sale price", "Costs can't be less than zero",
// "Unknown order status", "Invalid date: …"), "That order was not found", and for an order
// in the books the sentences that keep its amounts and keep it from going back to pending.
int64_t save_order(Db& db, const OrderInput& order);

// `status` is nothing when the page sent an unknown text. Throws Error("Unknown order
// status"), Error("That order was not found") or, for an order in the books going back to
// pending, Error("This order is already in your books, so it can't go back to pending.").
void set_order_status(Db& db, int64_t id, std::optional<OrderStatus> status);

// Marks the order deleted; unknown ids are accepted.
void delete_order(Db& db, int64_t id);

}  // namespace tindo
