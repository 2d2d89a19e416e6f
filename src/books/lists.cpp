#include "books/lists.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/money.hpp"

namespace tindo {
namespace {

constexpr char kAccountOpenings[] = "SELECT id, opening_balance FROM accounts";
// Summed per account in SQL: one row per account instead of one per transaction.
constexpr char kTransactionFlows[] =
    "SELECT account_id, kind, SUM(amount), SUM(fee), to_account_id FROM transactions "
    "GROUP BY account_id, kind, to_account_id";
constexpr char kListAccounts[] =
    "SELECT id, name, kind, opening_balance FROM accounts WHERE archived=0 ORDER BY id";
constexpr char kListCategories[] =
    "SELECT id, name, kind, color, monthly_budget FROM categories WHERE archived=0 "
    "ORDER BY kind DESC, id";
constexpr char kListGoals[] =
    "SELECT id, name, target, due_date, saved FROM goals WHERE archived=0 ORDER BY id";
constexpr char kListBills[] =
    "SELECT id, name, amount, next_due, repeat_months, category_id, account_id, scope, note "
    "FROM bills WHERE active=1 ORDER BY next_due";

Json optional_json(const std::optional<int64_t>& v) { return v ? Json(*v) : Json(nullptr); }
Json optional_json(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace

std::unordered_map<int64_t, int64_t> account_balances(Db& db) {
  std::unordered_map<int64_t, int64_t> balances;
  {
    SQLite::Statement q(db, kAccountOpenings);
    while (q.executeStep()) balances[q.getColumn(0).getInt64()] = q.getColumn(1).getInt64();
  }
  SQLite::Statement q(db, kTransactionFlows);
  try {
    while (q.executeStep()) {
      const int64_t account = q.getColumn(0).getInt64();
      const std::string kind = q.getColumn(1).getString();
      const int64_t amount = q.getColumn(2).getInt64();
      const int64_t fee = q.getColumn(3).getInt64();
      int64_t& balance = balances[account];
      if (kind == "income") {
        balance = checked_add(balance, checked_sub(amount, fee));
      } else if (kind == "expense" || kind == "transfer") {
        balance = checked_sub(balance, checked_add(amount, fee));
        if (kind == "transfer" && !q.getColumn(4).isNull()) {
          int64_t& target = balances[q.getColumn(4).getInt64()];
          target = checked_add(target, amount);
        }
      }
    }
  } catch (const SQLite::Exception& e) {
    // SQLite's SUM() refuses to wrap past 64 bits; say so in the owner's words.
    if (std::string(e.what()).find("integer overflow") != std::string::npos) {
      throw Error(kAmountTooLargeText);
    }
    throw;
  }
  return balances;
}

std::vector<AccountBalance> list_accounts(Db& db) {
  const auto balances = account_balances(db);
  std::vector<AccountBalance> out;
  SQLite::Statement q(db, kListAccounts);
  while (q.executeStep()) {
    AccountBalance a;
    a.id = q.getColumn(0).getInt64();
    a.name = q.getColumn(1).getString();
    a.kind = q.getColumn(2).getString();
    a.opening_balance = q.getColumn(3).getInt64();
    auto it = balances.find(a.id);
    a.balance = it != balances.end() ? it->second : a.opening_balance;
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<Category> list_categories(Db& db) {
  std::vector<Category> out;
  SQLite::Statement q(db, kListCategories);
  while (q.executeStep()) {
    out.push_back(Category{q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                           q.getColumn(2).getString(), q.getColumn(3).getString(),
                           q.getColumn(4).getInt64()});
  }
  return out;
}

std::vector<Goal> list_goals(Db& db) {
  std::vector<Goal> out;
  SQLite::Statement q(db, kListGoals);
  while (q.executeStep()) {
    out.push_back(Goal{q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                       q.getColumn(2).getInt64(), optional_text(q, 3), q.getColumn(4).getInt64()});
  }
  return out;
}

std::vector<Bill> list_bills(Db& db) {
  std::vector<Bill> out;
  SQLite::Statement q(db, kListBills);
  while (q.executeStep()) {
    out.push_back(Bill{q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                       q.getColumn(2).getInt64(), q.getColumn(3).getString(),
                       q.getColumn(4).getInt64(), optional_int(q, 5), optional_int(q, 6),
                       q.getColumn(7).getString(), q.getColumn(8).getString()});
  }
  return out;
}

Json account_balance_json(const AccountBalance& a) {
  Json out = Json::object();
  out["id"] = a.id;
  out["name"] = a.name;
  out["kind"] = a.kind;
  out["opening_balance"] = a.opening_balance;
  out["balance"] = a.balance;
  return out;
}

Json category_json(const Category& c) {
  Json out = Json::object();
  out["id"] = c.id;
  out["name"] = c.name;
  out["kind"] = c.kind;
  out["color"] = c.color;
  out["monthly_budget"] = c.monthly_budget;
  return out;
}

Json goal_json(const Goal& g) {
  Json out = Json::object();
  out["id"] = g.id;
  out["name"] = g.name;
  out["target"] = g.target;
  out["due_date"] = optional_json(g.due_date);
  out["saved"] = g.saved;
  return out;
}

Json bill_json(const Bill& b) {
  Json out = Json::object();
  out["id"] = b.id;
  out["name"] = b.name;
  out["amount"] = b.amount;
  out["next_due"] = b.next_due;
  out["repeat_months"] = b.repeat_months;
  out["category_id"] = optional_json(b.category_id);
  out["account_id"] = optional_json(b.account_id);
  out["scope"] = b.scope;
  out["note"] = b.note;
  return out;
}

}  // namespace tindo
