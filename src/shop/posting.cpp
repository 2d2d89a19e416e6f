#include "shop/posting.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/optional_values.hpp"
#include "books/transaction_writer.hpp"
#include "shop/business_transaction.hpp"
#include "shop/orders.hpp"

namespace tindo {
namespace {

constexpr char kClaimOrder[] =
    "UPDATE orders SET posted_at=CURRENT_TIMESTAMP WHERE id=?1 AND posted_at IS NULL AND "
    "deleted=0";
constexpr char kKeepTransactions[] =
    "UPDATE orders SET income_tx_id=?1, expense_tx_id=?2 WHERE id=?3";

constexpr char kAlreadyPosted[] = "This order is already in your books";

// Writes one of the order's transactions; a reference already taken means the order is in
// the books already.
int64_t write_order_money(Db& db, const TxInput& tx) {
  try {
    return write_transaction(db, tx);
  } catch (const Error& e) {
    rethrow_order_already_posted(e);
  }
}

}  // namespace

PostedOrder post_order(Db& db, int64_t id, int64_t account_id, const std::string& date) {
  const std::string posting_date = check_date(date);
  const OrderRow order = read_order_row(db, id);
  if (order.posted) throw Error(kAlreadyPosted);
  if (order.status == OrderStatus::Pending) throw Error("Mark the order as paid before posting it");
  const int64_t cost = checked_add(order.supplier_cost, order.delivery_cost);
  const std::string number = std::to_string(order.id);
  const std::string summary = std::to_string(order.qty) + " x " + order.product;

  Savepoint transaction(db, "post_order");
  {
    Query claim(db, kClaimOrder);
    claim.bind(1, order.id);
    if (claim.exec() != 1) throw Error(kAlreadyPosted);
  }
  PostedOrder posted;
  TxInput sale =
      business_transaction(db, posting_date, TxKind::Income, order.sale_total, account_id, "Sales");
  sale.payee = order.customer;
  sale.note = "Order #" + number + ": " + summary;
  sale.reference = "order-" + number + "-sale";
  posted.income_tx_id = write_order_money(db, sale);
  if (cost > 0) {
    TxInput costs = business_transaction(db, posting_date, TxKind::Expense, cost, account_id,
                                         "Stock & Supplies");
    costs.note = "Stock and delivery for order #" + number + ": " + summary;
    costs.reference = "order-" + number + "-cost";
    posted.expense_tx_id = write_order_money(db, costs);
  }
  {
    Query keep(db, kKeepTransactions);
    keep.bind(1, posted.income_tx_id);
    bind_optional(keep, 2, posted.expense_tx_id);
    keep.bind(3, order.id);
    keep.exec();
  }
  transaction.release();
  return posted;
}

Json posted_order_json(const PostedOrder& posted) {
  Json out = Json::object();
  out["income_tx_id"] = posted.income_tx_id;
  out["expense_tx_id"] = optional_json(posted.expense_tx_id);
  return out;
}

}  // namespace tindo
