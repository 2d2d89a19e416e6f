#include "books/transactions.hpp"

#include "books/put_back.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "base/money.hpp"

namespace tindo {
namespace {

constexpr char kPaymentsOfTransaction[] =
    "SELECT id, receivable_id, amount FROM receivable_payments WHERE transaction_id=?1 "
    "ORDER BY id";
constexpr char kReceivedOf[] = "SELECT received FROM receivables WHERE id=?1";
constexpr char kSetReceived[] = "UPDATE receivables SET received=?1 WHERE id=?2";
constexpr char kSetReceivableStatus[] =
    "UPDATE receivables SET status = CASE WHEN received >= amount THEN 'paid' ELSE 'open' END\n"
    "  WHERE id=?1 AND status <> 'cancelled'";
constexpr char kDeletePayment[] = "DELETE FROM receivable_payments WHERE id=?1";
constexpr char kSalesOfTransaction[] =
    "SELECT product_id, taken FROM product_sales WHERE transaction_id=?1 ORDER BY id";
constexpr char kStockOf[] = "SELECT stock FROM products WHERE id=?1 AND stock IS NOT NULL";
constexpr char kSetStock[] = "UPDATE products SET stock=?1 WHERE id=?2";
constexpr char kDeleteSales[] = "DELETE FROM product_sales WHERE transaction_id=?1";
constexpr char kDeleteTransaction[] = "DELETE FROM transactions WHERE id=?1";

struct Payment {
  int64_t id = 0;
  int64_t receivable_id = 0;
  int64_t amount = 0;
};

std::vector<Payment> payments_of(Db& db, int64_t transaction_id) {
  std::vector<Payment> payments;
  Query q(db, kPaymentsOfTransaction);
  q.bind(1, transaction_id);
  while (q.executeStep()) {
    payments.push_back(
        {q.getColumn(0).getInt64(), q.getColumn(1).getInt64(), q.getColumn(2).getInt64()});
  }
  return payments;
}

// The received total is worked out here rather than in SQL, where an overflowing
// subtraction would quietly turn into a floating-point value.
void take_back_payment(Db& db, const Payment& payment) {
  std::optional<int64_t> received;
  {
    Query q(db, kReceivedOf);
    q.bind(1, payment.receivable_id);
    if (q.executeStep()) received = q.getColumn(0).getInt64();
  }
  if (received) {
    Query set(db, kSetReceived);
    set.bind(1, std::max<int64_t>(0, checked_sub(*received, payment.amount)));
    set.bind(2, payment.receivable_id);
    set.exec();
    Query status(db, kSetReceivableStatus);
    status.bind(1, payment.receivable_id);
    status.exec();
  }
  Query remove(db, kDeletePayment);
  remove.bind(1, payment.id);
  remove.exec();
}

// Units taken by the transaction's sales, summed per product.
std::map<int64_t, int64_t> units_taken(Db& db, int64_t transaction_id) {
  std::map<int64_t, int64_t> taken;
  Query q(db, kSalesOfTransaction);
  q.bind(1, transaction_id);
  while (q.executeStep()) {
    int64_t& units = taken[q.getColumn(0).getInt64()];
    units = checked_add(units, q.getColumn(1).getInt64());
  }
  return taken;
}

// Products whose stock is not kept (NULL) stay that way.
void give_back_stock(Db& db, int64_t product_id, int64_t units) {
  int64_t stock = 0;
  {
    Query q(db, kStockOf);
    q.bind(1, product_id);
    if (!q.executeStep()) return;
    stock = q.getColumn(0).getInt64();
  }
  Query set(db, kSetStock);
  set.bind(1, checked_add(stock, units));
  set.bind(2, product_id);
  set.exec();
}

}  // namespace

void delete_transaction(Db& db, int64_t id) {
  Savepoint tx(db, "delete_transaction");
  // What this delete undoes must be redone if the transaction is put back.
  keep_links_for_put_back(db, id);
  for (const Payment& payment : payments_of(db, id)) take_back_payment(db, payment);
  for (const auto& [product_id, units] : units_taken(db, id)) {
    give_back_stock(db, product_id, units);
  }
  for (const char* sql : {kDeleteSales, kDeleteTransaction}) {
    Query q(db, sql);
    q.bind(1, id);
    q.exec();
  }
  tx.release();
}

}  // namespace tindo
