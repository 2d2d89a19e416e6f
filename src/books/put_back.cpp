/*
 * Brings a deleted transaction back from its history entry, along with the receivable payments and
 * product sales that went with it. Before a delete, keep_links_for_put_back writes those linked
 * rows as JSON under a meta key made from the transaction's id. Later restore_from_history checks
 * the entry, inserts the row under its old id from the snapshot, and has redo_links replay the
 * kept JSON and erase it. The insert, the replay and the erasing share one savepoint, so a failure
 * in any of them undoes the rest.
 */
#include "books/put_back.hpp"

#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/money.hpp"
#include "books/history.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

constexpr char kHistoryEntry[] = "SELECT action, tbl, row_id, before FROM history WHERE id=?1";
// "ref <> ''" matches the unique index's condition, so the look-up is an index search.
constexpr char kRefInUse[] = "SELECT 1 FROM transactions WHERE ref=?1 AND ref <> ''";
constexpr char kAccountExists[] = "SELECT 1 FROM accounts WHERE id=?1";
constexpr char kPutBack[] =
    "INSERT INTO transactions(id, date, kind, amount, fee, account_id, to_account_id, "
    "category_id, scope, payee, note, ref)\n         VALUES "
    "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12)";

// Ordered by id so that the replay inserts the payments in the order they were first made.
constexpr char kPaymentsOf[] =
    "SELECT receivable_id, amount, date FROM receivable_payments WHERE transaction_id=?1 "
    "ORDER BY id";
constexpr char kSalesOf[] =
    "SELECT product_id, qty, taken, amount, date FROM product_sales WHERE transaction_id=?1 "
    "ORDER BY id";
constexpr char kReceivableReceived[] = "SELECT received FROM receivables WHERE id=?1";
// ?1 is the new total received, not the payment. With 50000 owed, 20000 received and a payment of
// 30000 put back, ?1 is 50000 and the status becomes 'paid'; at 49999 it would be 'open'. A
// cancelled receivable takes the money but stays cancelled.
constexpr char kRepay[] =
    "UPDATE receivables SET received=?1, status = CASE WHEN status='cancelled' THEN status "
    "WHEN ?1 >= amount THEN 'paid' ELSE 'open' END WHERE id=?2";
constexpr char kInsertPayment[] =
    "INSERT INTO receivable_payments(receivable_id, transaction_id, amount, date) "
    "VALUES (?1,?2,?3,?4)";
constexpr char kProductStock[] = "SELECT stock FROM products WHERE id=?1";
constexpr char kTakeStock[] = "UPDATE products SET stock = stock - ?1 WHERE id=?2";
constexpr char kInsertSale[] =
    "INSERT INTO product_sales(product_id, transaction_id, qty, taken, amount, date) "
    "VALUES (?1,?2,?3,?4,?5,?6)";

void bind_integer_or_null(SQLite::Statement& q, int index, const JsonValue& value) {
  if (auto v = snapshot_integer(value)) {
    q.bind(index, *v);
  } else {
    q.bind(index);
  }
}

// A missing or non-integer field reads as 0, so callers can't tell it from a stored 0.
int64_t integer_field(const JsonValue& object, const char* key) {
  return snapshot_integer(snapshot_value(object, key)).value_or(0);
}

void repay_receivables(Db& db, int64_t transaction_id, const JsonValue& payments) {
  for (const JsonValue& p : payments) {
    const int64_t receivable = integer_field(p, "receivable_id");
    const int64_t amount = integer_field(p, "amount");
    // Read afresh for each payment, so two payments on the same receivable add up instead of the
    // second overwriting the first.
    int64_t received = 0;
    {
      Query q(db, kReceivableReceived);
      q.bind(1, receivable);
      if (!q.executeStep()) {
        throw Error("The money owed it paid is gone, so it can't be put back");
      }
      received = q.getColumn(0).getInt64();
    }
    Query repay(db, kRepay);
    repay.bind(1, checked_add(received, amount));
    repay.bind(2, receivable);
    repay.exec();
    Query insert(db, kInsertPayment);
    insert.bind(1, receivable);
    insert.bind(2, transaction_id);
    insert.bind(3, amount);
    insert.bind(4, json_text(snapshot_value(p, "date")));
    insert.exec();
  }
}

void take_stock_again(Db& db, int64_t transaction_id, const JsonValue& sales) {
  for (const JsonValue& s : sales) {
    const int64_t product = integer_field(s, "product_id");
    // Stays empty when the product's stock is NULL. Such a product still gets its sale row back,
    // with taken 0, but its stock is left alone.
    std::optional<int64_t> stock;
    {
      Query q(db, kProductStock);
      q.bind(1, product);
      if (!q.executeStep()) throw Error("A product it sold is gone, so it can't be put back");
      stock = optional_int(q, 0);
    }
    // Units sold since cannot be taken twice: take what is there, and let the sale row say
    // so, so that a later delete gives back exactly that.
    int64_t taken = 0;
    if (stock) {
      // With 5 taken at first and 3 in stock now, 3 are taken and the stock falls to 0. A stock of
      // 0 or below gives 0. The inner max keeps the upper bound from falling below the lower one,
      // which std::clamp requires.
      taken = std::clamp<int64_t>(*stock, 0, std::max<int64_t>(integer_field(s, "taken"), 0));
      Query take(db, kTakeStock);
      take.bind(1, taken);
      take.bind(2, product);
      take.exec();
    }
    Query insert(db, kInsertSale);
    insert.bind(1, product);
    insert.bind(2, transaction_id);
    // The quantity sold goes back as recorded even when less stock was taken, so qty 5 may stand
    // beside taken 3.
    insert.bind(3, integer_field(s, "qty"));
    insert.bind(4, taken);
    insert.bind(5, integer_field(s, "amount"));
    insert.bind(6, json_text(snapshot_value(s, "date")));
    insert.exec();
  }
}

// Does nothing when no links were kept, as for a transaction without payments or sales. The
// transaction's row must be in place first, because the payment and sale rows carry its id.
void redo_links(Db& db, int64_t transaction_id) {
  const std::string key = meta::put_back_links_key(transaction_id);
  const auto stored = get_meta(db, key);
  if (!stored) return;
  const JsonValue links = parse_snapshot(stored);
  const JsonValue& payments = snapshot_value(links, "payments");
  const JsonValue& sales = snapshot_value(links, "sales");
  if (payments.is_array()) repay_receivables(db, transaction_id, payments);
  if (sales.is_array()) take_stock_again(db, transaction_id, sales);
  // Erased once used, so the links can't be replayed twice. The caller's savepoint covers this
  // too: if the put-back fails, they are still there for another try.
  erase_meta(db, key);
}

}  // namespace

bool ref_in_use(Db& db, const std::string& ref) {
  Query q(db, kRefInUse);
  q.bind(1, ref);
  return q.executeStep();
}

bool account_exists(Db& db, const JsonValue& account_id) {
  const auto id = snapshot_integer(account_id);
  // Lets through a transaction that has no destination account, whose to_account_id is null.
  if (!id) return true;
  try {
    Query q(db, kAccountExists);
    q.bind(1, *id);
    return q.executeStep();
  } catch (const SQLite::Exception&) {
    return false;
  }
}

void keep_links_for_put_back(Db& db, int64_t transaction_id) {
  JsonValue payments = JsonValue::array();
  {
    Query q(db, kPaymentsOf);
    q.bind(1, transaction_id);
    while (q.executeStep()) {
      payments.push_back({{"receivable_id", q.getColumn(0).getInt64()},
                          {"amount", q.getColumn(1).getInt64()},
                          {"date", q.getColumn(2).getString()}});
    }
  }
  JsonValue sales = JsonValue::array();
  {
    Query q(db, kSalesOf);
    q.bind(1, transaction_id);
    while (q.executeStep()) {
      sales.push_back({{"product_id", q.getColumn(0).getInt64()},
                       {"qty", q.getColumn(1).getInt64()},
                       {"taken", q.getColumn(2).getInt64()},
                       {"amount", q.getColumn(3).getInt64()},
                       {"date", q.getColumn(4).getString()}});
    }
  }
  const std::string key = meta::put_back_links_key(transaction_id);
  if (payments.empty() && sales.empty()) {
    // Clears links left from an earlier delete of the same id. Otherwise a later put-back would
    // redo payments or sales that this delete did not undo.
    erase_meta(db, key);
    return;
  }
  const JsonValue links = {{"payments", payments}, {"sales", sales}};
  // The replace handler puts a substitute character for invalid UTF-8, where dump would by default
  // throw and so stop the delete.
  set_meta(db, key, links.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
}

int64_t restore_from_history(Db& db, int64_t history_id) {
  std::string action;
  std::string tbl;
  int64_t row_id = 0;
  std::optional<std::string> before_text;
  {
    Query q(db, kHistoryEntry);
    q.bind(1, history_id);
    if (!q.executeStep()) throw Error("That history entry no longer exists");
    action = q.getColumn(0).getString();
    tbl = q.getColumn(1).getString();
    row_id = q.getColumn(2).getInt64();
    before_text = optional_text(q, 3);
  }
  // Checked before the snapshot is used, since the code below reads it as a transaction's columns.
  if (action != "delete" || tbl != "transactions") {
    throw Error("Only a deleted transaction can be put back");
  }
  const JsonValue before = parse_snapshot(before_text);
  {
    Query q(db, kTransactionExists);
    q.bind(1, row_id);
    if (q.executeStep()) throw Error("This transaction is already back");
  }
  const JsonValue& ref = snapshot_value(before, "ref");
  // A null, missing or empty reference counts as none: it skips the duplicate check and is stored
  // as NULL below.
  const bool has_ref = ref.is_string() && !ref.get<std::string>().empty();
  if (has_ref && ref_in_use(db, ref.get<std::string>())) {
    throw Error(
        "A transaction with the same transaction ID was saved again since, so this one is not "
        "needed");
  }
  if (!account_exists(db, snapshot_value(before, "account_id")) ||
      !account_exists(db, snapshot_value(before, "to_account_id"))) {
    throw Error("Its account has been removed, so it can't be put back");
  }

  // The row and what its delete undid come back together or not at all.
  Savepoint tx(db, "restore_from_history");
  {
    Query q(db, kPutBack);
    q.bind(1, row_id);
    q.bind(2, json_text(snapshot_value(before, "date")));
    q.bind(3, json_text(snapshot_value(before, "kind")));
    q.bind(4, integer_field(before, "amount"));
    q.bind(5, integer_field(before, "fee"));
    // The ids keep NULL apart from a number; integer_field would turn an absent account or
    // category into id 0.
    bind_integer_or_null(q, 6, snapshot_value(before, "account_id"));
    bind_integer_or_null(q, 7, snapshot_value(before, "to_account_id"));
    bind_integer_or_null(q, 8, snapshot_value(before, "category_id"));
    q.bind(9, json_text(snapshot_value(before, "scope")));
    q.bind(10, json_text(snapshot_value(before, "payee")));
    q.bind(11, json_text(snapshot_value(before, "note")));
    if (has_ref) {
      q.bind(12, ref.get<std::string>());
    } else {
      q.bind(12);
    }
    q.exec();
  }
  // An Error thrown in here leaves before the release, so the row just inserted is undone as well.
  redo_links(db, row_id);
  tx.release();
  return row_id;
}

}  // namespace tindo
