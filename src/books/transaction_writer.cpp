#include "books/transaction_writer.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/optional_values.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

constexpr char kUpdateTransaction[] =
    "UPDATE transactions SET date=?1, kind=?2, amount=?3, fee=?4, account_id=?5, "
    "to_account_id=?6,\n    category_id=?7, scope=?8, payee=?9, note=?10, ref=?11 WHERE id=?12";
constexpr char kInsertTransaction[] =
    "INSERT INTO transactions(date, kind, amount, fee, account_id, to_account_id, category_id, "
    "scope, payee, note, ref)\n    VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)";
constexpr char kUpsertPayeeRule[] =
    "INSERT INTO payee_rules(pattern, category_id, scope) VALUES (?1,?2,?3)\n    ON "
    "CONFLICT(pattern) DO UPDATE SET category_id=excluded.category_id, scope=excluded.scope";

}  // namespace

TxInput read_tx_input(const JsonValue& value) {
  FieldReader r(value, "TxInput");
  TxInput tx;
  tx.id = r.optional_integer("id");
  tx.date = r.text("date");
  tx.kind = read_tx_kind(r.text("kind"));
  tx.amount = r.integer("amount");
  tx.fee = r.integer_or("fee", 0);
  tx.account_id = r.integer("account_id");
  tx.to_account_id = r.optional_integer("to_account_id");
  tx.category_id = r.optional_integer("category_id");
  tx.scope = r.text_or("scope", "personal");
  tx.payee = r.text_or("payee", "");
  tx.note = r.text_or("note", "");
  tx.reference = r.optional_text("reference");
  return tx;
}

int64_t write_transaction(Db& db, const TxInput& tx) {
  if (tx.amount < 1) throw Error("Amount must be more than zero");
  if (!tx.kind) throw Error("Unknown type");
  const bool transfer = tx.kind == TxKind::Transfer;
  if (transfer && (!tx.to_account_id || *tx.to_account_id == tx.account_id)) {
    throw Error("Pick a different account to move the money to");
  }
  const std::string date = check_date(tx.date);
  const std::string scope = tx.scope == "business" ? "business" : "personal";
  const int64_t fee = tx.fee > 0 ? tx.fee : 0;
  const std::string payee = trim(tx.payee);
  const std::string note = trim(tx.note);
  std::optional<std::string> ref;
  if (tx.reference) {
    std::string trimmed = trim(*tx.reference);
    if (!trimmed.empty()) ref = std::move(trimmed);
  }
  // A transfer has a receiving account and no category; income and expense the reverse.
  const int64_t to_account = transfer ? *tx.to_account_id : 0;
  const int64_t category = transfer || !tx.category_id ? 0 : *tx.category_id;
  const bool has_category = !transfer && tx.category_id.has_value();

  // The row and its payee rule land together or not at all.
  Savepoint savepoint(db, "write_transaction");
  Query q(db, tx.id ? kUpdateTransaction : kInsertTransaction);
  q.bind(1, date);
  q.bind(2, tx_kind_text(*tx.kind));
  q.bind(3, tx.amount);
  q.bind(4, fee);
  q.bind(5, tx.account_id);
  bind_optional(q, 6, transfer ? std::optional<int64_t>(to_account) : std::nullopt);
  bind_optional(q, 7, has_category ? std::optional<int64_t>(category) : std::nullopt);
  q.bind(8, scope);
  q.bind(9, payee);
  q.bind(10, note);
  if (ref) {
    q.bind(11, *ref);
  } else {
    q.bind(11);
  }
  int64_t id = 0;
  if (tx.id) {
    q.bind(12, *tx.id);
    if (q.exec() == 0) throw Error("That transaction no longer exists");
    id = *tx.id;
  } else {
    try {
      q.exec();
    } catch (const SQLite::Exception& e) {
      if (std::string(e.what()).find("UNIQUE") != std::string::npos) {
        throw Error("This transaction ID is already saved");
      }
      throw;
    }
    id = db.getLastInsertRowid();
  }
  if (!payee.empty() && has_category) {
    Query rule(db, kUpsertPayeeRule);
    rule.bind(1, to_lower(payee));
    rule.bind(2, category);
    rule.bind(3, scope);
    rule.exec();
  }
  savepoint.release();
  return id;
}

std::string order_reference(int64_t order_id, OrderMoney money) {
  return kOrderReferencePrefix + std::to_string(order_id) +
         (money == OrderMoney::Sale ? "-sale" : "-cost");
}

void rethrow_order_already_posted(const std::exception& e) {
  if (std::string(e.what()).find("already saved") != std::string::npos) {
    throw Error("This order is already in your books");
  }
  throw Error(e.what());
}

}  // namespace tindo
