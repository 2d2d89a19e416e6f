#include "books/reconcile.hpp"

#include <nlohmann/json.hpp>

#include "base/money.hpp"
#include "books/lists.hpp"
#include "books/transaction_writer.hpp"

namespace tindo {
namespace {

// Matched by their exact names, hidden ones too: the balance check has its own two homes.
constexpr char kUntrackedCategory[] = "SELECT id FROM categories WHERE name='Untracked / Unknown'";
constexpr char kOtherIncomeCategory[] = "SELECT id FROM categories WHERE name='Other Income'";

std::optional<int64_t> first_id(Db& db, const char* sql) {
  Query q(db, sql);
  if (!q.executeStep()) return std::nullopt;
  return q.getColumn(0).getInt64();
}

}  // namespace

ReconcileResult reconcile(Db& db, int64_t account_id, int64_t actual, bool post,
                          const std::string& today) {
  const auto balances = account_balances(db);
  const auto found = balances.find(account_id);
  ReconcileResult r;
  r.expected = found != balances.end() ? found->second : 0;
  r.actual = actual;
  r.gap = checked_sub(r.expected, actual);
  if (!post || r.gap == 0) return r;

  const auto untracked = first_id(db, kUntrackedCategory);
  const auto other_income = first_id(db, kOtherIncomeCategory);
  const bool missing = r.gap > 0;
  TxInput tx;
  tx.date = today;
  tx.kind = missing ? TxKind::Expense : TxKind::Income;
  tx.amount = missing ? r.gap : checked_sub(0, r.gap);
  tx.account_id = account_id;
  tx.category_id = missing ? untracked : other_income;
  tx.scope = "personal";
  tx.payee = "Balance check";
  tx.note = "Difference found when checking the real balance";
  Savepoint transaction(db, "reconcile");
  write_transaction(db, tx);
  transaction.release();
  r.posted = true;
  return r;
}

Json reconcile_result_json(const ReconcileResult& r) {
  Json out = Json::object();
  out["expected"] = r.expected;
  out["actual"] = r.actual;
  out["gap"] = r.gap;
  out["posted"] = r.posted;
  return out;
}

}  // namespace tindo
