#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/db.hpp"
#include "base/json_read.hpp"
#include "books/tx_kind.hpp"

namespace tindo {

// A new or edited transaction as the page or another feature gives it.
struct TxInput {
  std::optional<int64_t> id;
  std::string date;
  std::optional<TxKind> kind;  // nothing when the page sent another text
  int64_t amount = 0;
  int64_t fee = 0;
  int64_t account_id = 0;
  std::optional<int64_t> to_account_id;
  std::optional<int64_t> category_id;
  std::string scope = "personal";
  std::string payee;
  std::string note;
  std::optional<std::string> reference;
};

// Reads the page's `tx` record; nulls only where the field allows them.
TxInput read_tx_input(const JsonValue& value);

// Records `tx` (insert, or update when it has an id) and its payee rule; answers the row id.
// Opens a savepoint, so the row and the rule are written together or not at all, also inside
// a caller's transaction. Throws, in this order: Error("Amount must be more than zero"),
// Error("Unknown type"), Error("Pick a different account to move the money to"),
// Error("Invalid date: …"); then Error("This transaction ID is already saved") for a
// reference already in the books, Error("That transaction no longer exists") for an edit of
// a missing row, or SQLite's message.
int64_t write_transaction(Db& db, const TxInput& tx);

// Every reference an order's posting writes begins with this; a query leaves orders out
// with `ref LIKE ?N || '%'` bound to it.
inline constexpr char kOrderReferencePrefix[] = "order-";

enum class OrderMoney { Sale, Cost };

// The reference of an order's sale or costs: "order-12-sale", "order-12-cost".
std::string order_reference(int64_t order_id, OrderMoney money);

// Rewords a duplicate reference for callers that record orders:
// "This order is already in your books".
[[noreturn]] void rethrow_order_already_posted(const std::exception& e);

}  // namespace tindo
