#include "momo/importer.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "books/categories.hpp"
#include "books/settings.hpp"
#include "books/transaction_writer.hpp"
#include "books/wallets.hpp"
#include "owed/receivables.hpp"

namespace tindo {
namespace {

constexpr char kSmsNote[] = "Imported from SMS";
constexpr char kOrderPosted[] = "This order is already in your books";

constexpr char kOrderToPost[] =
    "SELECT qty, product, supplier_cost, delivery_cost, posted_at FROM orders "
    "WHERE id=?1 AND deleted=0";
constexpr char kMarkOrderPosted[] =
    "UPDATE orders SET posted_at=CURRENT_TIMESTAMP, status=CASE WHEN status='pending' THEN "
    "'paid' ELSE status END WHERE id=?1 AND posted_at IS NULL AND deleted=0";
constexpr char kIncomeIsSale[] =
    "UPDATE transactions SET category_id=?1, scope='business', note=?2 WHERE id=?3";
constexpr char kIncomeAccount[] = "SELECT account_id FROM transactions WHERE id=?1";
constexpr char kOrderTransactions[] =
    "UPDATE orders SET income_tx_id=?1, expense_tx_id=?2 WHERE id=?3";

struct OrderToPost {
  int64_t qty = 0;
  std::string product;
  int64_t supplier_cost = 0;
  int64_t delivery_cost = 0;
};

OrderToPost read_order_to_post(Db& db, int64_t id) {
  SQLite::Statement q(db, kOrderToPost);
  q.bind(1, id);
  if (!q.executeStep()) throw Error("That order was not found");
  if (!q.getColumn(4).isNull()) throw Error(kOrderPosted);
  return {q.getColumn(0).getInt64(), q.getColumn(1).getString(), q.getColumn(2).getInt64(),
          q.getColumn(3).getInt64()};
}

// Posts the order with the imported income as its sale, and its costs as an expense.
void post_order_with_income(Db& db, int64_t order_id, int64_t income_id,
                            const std::string& item_date) {
  const std::string date = check_date(item_date);
  const OrderToPost order = read_order_to_post(db, order_id);
  {
    SQLite::Statement q(db, kMarkOrderPosted);
    q.bind(1, order_id);
    if (q.exec() != 1) throw Error(kOrderPosted);
  }
  const std::string what = std::to_string(order.qty) + " x " + order.product;
  {
    SQLite::Statement q(db, kIncomeIsSale);
    if (const auto sales = category_id_by_name(db, "Sales")) {
      q.bind(1, *sales);
    } else {
      q.bind(1);
    }
    q.bind(2, "Order #" + std::to_string(order_id) + ": " + what);
    q.bind(3, income_id);
    q.exec();
  }
  int64_t account = 0;
  {
    SQLite::Statement q(db, kIncomeAccount);
    q.bind(1, income_id);
    if (!q.executeStep()) throw Error("That transaction no longer exists");
    account = q.getColumn(0).getInt64();
  }
  std::optional<int64_t> expense_id;
  const int64_t cost = checked_add(order.supplier_cost, order.delivery_cost);
  if (cost >= 1) {
    TxInput expense;
    expense.date = date;
    expense.kind = TxKind::Expense;
    expense.amount = cost;
    expense.account_id = account;
    expense.category_id = category_id_by_name(db, "Stock & Supplies");
    expense.scope = "business";
    expense.note = "Stock and delivery for order #" + std::to_string(order_id) + ": " + what;
    expense.reference = "order-" + std::to_string(order_id) + "-cost";
    try {
      expense_id = write_transaction(db, expense);
    } catch (const std::exception& e) {
      rethrow_order_already_posted(e);
    }
  }
  SQLite::Statement q(db, kOrderTransactions);
  q.bind(1, income_id);
  if (expense_id) {
    q.bind(2, *expense_id);
  } else {
    q.bind(2);
  }
  q.bind(3, order_id);
  q.exec();
}

void link_income(Db& db, const Match& match, int64_t income_id, const ImportItem& item) {
  if (match.kind == "owed") {
    apply_receivable_payment(db, match.id, income_id, item.amount, check_date(item.date));
    return;
  }
  if (match.kind == "order") {
    post_order_with_income(db, match.id, income_id, item.date);
    return;
  }
  throw Error("Unknown match");
}

// Keeps the newest balance a message reported for the wallet; an equal date replaces it.
void keep_wallet_balance(Db& db, int64_t account_id, int64_t balance, const std::string& date) {
  const auto stored = sms_balance(db, account_id);
  if (stored && stored->second > date) return;
  set_meta(db, meta::sms_balance_key(account_id), std::to_string(balance) + "|" + date);
}

TxInput transaction_of(Db& db, const ImportItem& item, bool linked) {
  TxInput tx;
  tx.date = item.date;
  tx.kind = item.kind == "transfer_in" || item.kind == "transfer_out" ? TxKind::Transfer
                                                                      : read_tx_kind(item.kind);
  tx.amount = item.amount;
  tx.fee = item.fee;
  tx.account_id = *item.account_id;
  tx.to_account_id = item.to_account_id;
  tx.category_id = item.category_id;
  tx.scope = item.scope;
  tx.payee = item.payee;
  tx.note = item.source.empty() ? kSmsNote : item.source;
  tx.reference = item.reference;
  if (linked) {
    tx.scope = "business";
    if (item.matched->kind == "owed") {
      if (const auto client_payments = category_id_by_name(db, "Client Payments")) {
        tx.category_id = client_payments;
      }
    }
  }
  return tx;
}

}  // namespace

ImportResult import_parsed(Db& db, const std::vector<ImportItem>& items) {
  ImportResult result;
  // One transaction for the whole list, so an answer with an error has saved nothing and a
  // retry cannot save an item twice.
  Savepoint transaction(db, "import_parsed");
  for (const ImportItem& item : items) {
    if (item.duplicate || !item.account_id) continue;
    const bool linked = item.kind == "income" && item.matched.has_value();
    int64_t tx_id = 0;
    try {
      tx_id = write_transaction(db, transaction_of(db, item, linked));
    } catch (const std::exception&) {
      continue;  // refused by the writer: dropped without a word, as the owner expects
    }
    if (item.balance) {
      const bool into_wallet = item.kind == "transfer_in";
      const std::optional<int64_t> wallet = into_wallet ? item.to_account_id : item.account_id;
      if (wallet) keep_wallet_balance(db, *wallet, *item.balance, check_date(item.date));
    }
    if (linked) {
      db.exec("SAVEPOINT link");
      bool done = false;
      try {
        link_income(db, *item.matched, tx_id, item);
        done = true;
      } catch (const std::exception&) {
        // The income stays, unlinked.
      }
      if (done) {
        db.exec("RELEASE link");
        ++result.matched;
      } else {
        db.exec("ROLLBACK TO link; RELEASE link");
      }
    }
    ++result.saved;
  }
  transaction.release();
  return result;
}

}  // namespace tindo
