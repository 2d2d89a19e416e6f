/*
 * Turns an order into book entries: one income for the sale and, when the order had costs, one
 * expense, with both ids kept on the order. Posting can write a fresh income or adopt one that is
 * already recorded. Either way the order is read and checked first, then claimed inside a
 * savepoint before any money is written. The claim sets `posted_at`, which decides whether an
 * order is in the books, and releasing the savepoint is the last step, so an error on the way
 * leaves the order unposted.
 */
#include "shop/posting.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/optional_values.hpp"
#include "books/categories.hpp"
#include "books/transaction_writer.hpp"
#include "shop/business_transaction.hpp"
#include "shop/note_words.hpp"
#include "shop/orders.hpp"

namespace tindo {
namespace {

// The `posted_at IS NULL` test lets this change a row only once per order, and claim_order tells
// success from the number of rows changed.
constexpr char kClaimOrder[] =
    "UPDATE orders SET posted_at=CURRENT_TIMESTAMP WHERE id=?1 AND posted_at IS NULL AND "
    "deleted=0";
// Here a pending order is accepted and becomes paid in the same update; a delivered one stays
// delivered.
constexpr char kClaimPaidOrder[] =
    "UPDATE orders SET posted_at=CURRENT_TIMESTAMP, status=CASE WHEN status='pending' THEN "
    "'paid' ELSE status END WHERE id=?1 AND posted_at IS NULL AND deleted=0";
// Amount, date, account and payee of the recorded income stay as they were.
constexpr char kIncomeIsSale[] =
    "UPDATE transactions SET category_id=?1, scope='business', note=?2 WHERE id=?3";
constexpr char kIncomeAccount[] = "SELECT account_id FROM transactions WHERE id=?1";
constexpr char kKeepTransactions[] =
    "UPDATE orders SET income_tx_id=?1, expense_tx_id=?2 WHERE id=?3";

constexpr char kAlreadyPosted[] = "This order is already in your books";

// "3 x Cake", as both of the order's transactions describe it.
std::string order_summary(const OrderRow& order) {
  return std::to_string(order.qty) + " x " + order.product;
}

// The word from note_words is joined straight to the id, so any space between them has to be part
// of that word.
std::string sale_note(Db& db, const OrderRow& order) {
  return note_words(db).order + std::to_string(order.id) + ": " + order_summary(order);
}

// Marks the order posted with `claim`; a second posting finds it claimed already.
void claim_order(Db& db, const char* claim, int64_t id) {
  Query q(db, claim);
  q.bind(1, id);
  if (q.exec() != 1) throw Error(kAlreadyPosted);
}

// Writes one of the order's transactions; a reference already taken means the order is in
// the books already.
int64_t write_order_money(Db& db, const TxInput& tx) {
  try {
    return write_transaction(db, tx);
  } catch (const Error& e) {
    rethrow_order_already_posted(e);
  }
}

// Writes the order's costs `cost`, when above 0, as a business expense on `account_id`.
std::optional<int64_t> write_order_costs(Db& db, const OrderRow& order, int64_t cost,
                                         const std::string& date, int64_t account_id) {
  // No costs means no expense, and the empty result is what later goes into `expense_tx_id`.
  if (cost <= 0) return std::nullopt;
  TxInput costs =
      business_transaction(db, date, TxKind::Expense, cost, account_id, "Stock & Supplies");
  costs.note = note_words(db).costs + std::to_string(order.id) + ": " + order_summary(order);
  costs.reference = order_reference(order.id, OrderMoney::Cost);
  return write_order_money(db, costs);
}

void keep_transactions(Db& db, int64_t id, const PostedOrder& posted) {
  Query keep(db, kKeepTransactions);
  keep.bind(1, posted.income_tx_id);
  bind_optional(keep, 2, posted.expense_tx_id);
  keep.bind(3, id);
  keep.exec();
}

int64_t income_account(Db& db, int64_t income_tx_id) {
  Query q(db, kIncomeAccount);
  q.bind(1, income_tx_id);
  if (!q.executeStep()) throw Error("That transaction no longer exists");
  return q.getColumn(0).getInt64();
}

}  // namespace

// The checks and the sum of costs run before the savepoint opens. Supplier cost 300 and delivery
// 50 become a single expense of 350, beside an income for the full `sale_total`, not for the
// difference.
PostedOrder post_order(Db& db, int64_t id, int64_t account_id, const std::string& date) {
  const std::string posting_date = check_date(date);
  const OrderRow order = read_order_row(db, id);
  if (order.posted) throw Error(kAlreadyPosted);
  if (order.status == OrderStatus::Pending) throw Error("Mark the order as paid before posting it");
  const int64_t cost = checked_add(order.supplier_cost, order.delivery_cost);

  Savepoint transaction(db, "post_order");
  // `order` was read before this point, so the claim tests `posted_at` again in the database
  // itself.
  claim_order(db, kClaimOrder, order.id);
  PostedOrder posted;
  TxInput sale =
      business_transaction(db, posting_date, TxKind::Income, order.sale_total, account_id, "Sales");
  sale.payee = order.customer;
  sale.note = sale_note(db, order);
  sale.reference = order_reference(order.id, OrderMoney::Sale);
  posted.income_tx_id = write_order_money(db, sale);
  posted.expense_tx_id = write_order_costs(db, order, cost, posting_date, account_id);
  keep_transactions(db, order.id, posted);
  transaction.release();
  return posted;
}

// Unlike post_order, this takes no account and does not refuse a pending order.
void post_order_with_sale(Db& db, int64_t id, int64_t income_tx_id, const std::string& date) {
  const std::string posting_date = check_date(date);
  const OrderRow order = read_order_row(db, id);
  if (order.posted) throw Error(kAlreadyPosted);

  Savepoint transaction(db, "post_order_with_sale");
  claim_order(db, kClaimPaidOrder, order.id);
  {
    Query q(db, kIncomeIsSale);
    // When no category has that name, the income is left without one.
    bind_optional(q, 1, category_id_by_name(db, "Sales"));
    q.bind(2, sale_note(db, order));
    q.bind(3, income_tx_id);
    q.exec();
  }
  // The update above passes without an error when no income has this id. This look-up is what then
  // throws, and the claim is undone with it.
  const int64_t account = income_account(db, income_tx_id);
  const int64_t cost = checked_add(order.supplier_cost, order.delivery_cost);
  const PostedOrder posted{income_tx_id, write_order_costs(db, order, cost, posting_date, account)};
  keep_transactions(db, order.id, posted);
  transaction.release();
}

Json posted_order_json(const PostedOrder& posted) {
  Json out = Json::object();
  out["income_tx_id"] = posted.income_tx_id;
  out["expense_tx_id"] = optional_json(posted.expense_tx_id);
  return out;
}

}  // namespace tindo
