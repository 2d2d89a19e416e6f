/*
 * Reads the account and category lists and works out account balances. A balance is the opening
 * balance plus the account's flow, the net effect of its transactions, which is kept in temp
 * tables that triggers update as this connection writes. refresh_flows runs before the flows are
 * read and rebuilds them from the whole transactions table when they are absent or another
 * connection has written. account_balances then adds the two parts, and list_accounts attaches the
 * results to the accounts that are not archived.
 */
#include "books/lists.hpp"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "base/optional_values.hpp"
#include "books/tx_kind.hpp"

namespace tindo {
namespace {

// Archived accounts are included, so account_balances covers them too; list_accounts does the
// filtering.
constexpr char kAccountOpenings[] = "SELECT id, opening_balance FROM accounts";

// Running sums of what the transactions did to each account, kept by this connection only:
// temp objects never reach the books file, and SQLite rolls them back with the transaction
// that wrote the rows. A full pass over the transactions is then needed once per connection,
// not once per read.
// One statement each, so that the connection keeps them compiled.
constexpr const char* kFlowsSetup[] = {R"sql(
CREATE TEMP TABLE IF NOT EXISTS account_flows (
  account_id INTEGER PRIMARY KEY,
  delta INTEGER NOT NULL
))sql",
                                       R"sql(
CREATE TEMP TABLE IF NOT EXISTS account_flows_state (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  data_version INTEGER NOT NULL
))sql",
                                       R"sql(
CREATE TEMP TRIGGER IF NOT EXISTS account_flows_add AFTER INSERT ON main.transactions BEGIN
  INSERT INTO account_flows(account_id, delta) VALUES (NEW.account_id,
    CASE NEW.kind WHEN 'income' THEN NEW.amount - NEW.fee
                  WHEN 'expense' THEN -(NEW.amount + NEW.fee)
                  WHEN 'transfer' THEN -(NEW.amount + NEW.fee) ELSE 0 END)
    ON CONFLICT(account_id) DO UPDATE SET delta = delta + excluded.delta;
  INSERT INTO account_flows(account_id, delta) SELECT NEW.to_account_id, NEW.amount
    WHERE NEW.kind = 'transfer' AND NEW.to_account_id IS NOT NULL
    ON CONFLICT(account_id) DO UPDATE SET delta = delta + excluded.delta;
END)sql",
                                       R"sql(
CREATE TEMP TRIGGER IF NOT EXISTS account_flows_remove AFTER DELETE ON main.transactions BEGIN
  INSERT INTO account_flows(account_id, delta) VALUES (OLD.account_id,
    -CASE OLD.kind WHEN 'income' THEN OLD.amount - OLD.fee
                   WHEN 'expense' THEN -(OLD.amount + OLD.fee)
                   WHEN 'transfer' THEN -(OLD.amount + OLD.fee) ELSE 0 END)
    ON CONFLICT(account_id) DO UPDATE SET delta = delta + excluded.delta;
  INSERT INTO account_flows(account_id, delta) SELECT OLD.to_account_id, -OLD.amount
    WHERE OLD.kind = 'transfer' AND OLD.to_account_id IS NOT NULL
    ON CONFLICT(account_id) DO UPDATE SET delta = delta + excluded.delta;
END)sql",
                                       R"sql(
CREATE TEMP TRIGGER IF NOT EXISTS account_flows_change AFTER UPDATE ON main.transactions BEGIN
  INSERT INTO account_flows(account_id, delta) VALUES (OLD.account_id,
    -CASE OLD.kind WHEN 'income' THEN OLD.amount - OLD.fee
                   WHEN 'expense' THEN -(OLD.amount + OLD.fee)
                   WHEN 'transfer' THEN -(OLD.amount + OLD.fee) ELSE 0 END)
    ON CONFLICT(account_id) DO UPDATE SET delta = delta + excluded.delta;
  INSERT INTO account_flows(account_id, delta) SELECT OLD.to_account_id, -OLD.amount
    WHERE OLD.kind = 'transfer' AND OLD.to_account_id IS NOT NULL
    ON CONFLICT(account_id) DO UPDATE SET delta = delta + excluded.delta;
  INSERT INTO account_flows(account_id, delta) VALUES (NEW.account_id,
    CASE NEW.kind WHEN 'income' THEN NEW.amount - NEW.fee
                  WHEN 'expense' THEN -(NEW.amount + NEW.fee)
                  WHEN 'transfer' THEN -(NEW.amount + NEW.fee) ELSE 0 END)
    ON CONFLICT(account_id) DO UPDATE SET delta = delta + excluded.delta;
  INSERT INTO account_flows(account_id, delta) SELECT NEW.to_account_id, NEW.amount
    WHERE NEW.kind = 'transfer' AND NEW.to_account_id IS NOT NULL
    ON CONFLICT(account_id) DO UPDATE SET delta = delta + excluded.delta;
END)sql"};

// Summed per account in SQL: one row per account and kind instead of one per transaction.
constexpr char kTransactionFlows[] =
    "SELECT account_id, kind, SUM(amount), SUM(fee), to_account_id FROM transactions "
    "GROUP BY account_id, kind, to_account_id";
constexpr char kReadFlows[] =
    "SELECT account_id, delta FROM temp.account_flows ORDER BY account_id";
// Gives no row until the first build has finished, which refresh_flows treats as out of date.
constexpr char kFlowsVersion[] = "SELECT data_version FROM temp.account_flows_state WHERE id = 1";
constexpr char kSetFlowsVersion[] =
    "INSERT INTO temp.account_flows_state(id, data_version) VALUES (1, ?1) "
    "ON CONFLICT(id) DO UPDATE SET data_version = excluded.data_version";
// A plain insert with no conflict clause: account_id is the primary key, so the table has to be
// emptied before it is refilled.
constexpr char kPutFlow[] = "INSERT INTO temp.account_flows(account_id, delta) VALUES (?1, ?2)";

constexpr char kListAccounts[] =
    "SELECT id, name, kind, opening_balance FROM accounts WHERE archived=0 ORDER BY id";
// Kinds come in reverse text order, which puts "income" before "expense"; within a kind the order
// is by id.
constexpr char kListCategories[] =
    "SELECT id, name, kind, color, monthly_budget FROM categories WHERE archived=0 "
    "ORDER BY kind DESC, id";

}  // namespace

namespace {

// Every account's flow from the whole transactions table, as checked sums.
std::unordered_map<int64_t, int64_t> summed_flows(Db& db) {
  // This arithmetic has to match the triggers, or a balance would change with each rebuild. For
  // amount 1000 and fee 20, income adds 980, an expense takes 1020, and a transfer takes 1020 from
  // its source and adds 1000 to its target.
  std::unordered_map<int64_t, int64_t> flows;
  Query q(db, kTransactionFlows);
  while (step_money_sums(q)) {
    const int64_t account = q.getColumn(0).getInt64();
    const std::optional<TxKind> kind = read_tx_kind(q.getColumn(1).getText());
    const int64_t amount = q.getColumn(2).getInt64();
    const int64_t fee = q.getColumn(3).getInt64();
    // Creates the account's entry at 0 on first sight, so an account whose rows have only an
    // unknown kind still gets a flow of 0.
    int64_t& flow = flows[account];
    if (kind == TxKind::Income) {
      flow = checked_add(flow, checked_sub(amount, fee));
    } else if (kind == TxKind::Expense || kind == TxKind::Transfer) {
      flow = checked_sub(flow, checked_add(amount, fee));
      // The fee stays with the source account; the target receives the bare amount. A transfer
      // without a target only takes money off the source.
      if (kind == TxKind::Transfer && !q.getColumn(4).isNull()) {
        int64_t& target = flows[q.getColumn(4).getInt64()];
        target = checked_add(target, amount);
      }
    }
  }
  return flows;
}

// SQLite changes this number when another connection commits to the file, but not for this
// connection's own writes, which the triggers already count.
int64_t data_version(Db& db) {
  Query q(db, "PRAGMA data_version");
  q.executeStep();
  return q.getColumn(0).getInt64();
}

// Makes the connection's running flows current: built on first use, and again when another
// connection wrote the file (the data version moved), since temp triggers see only this one.
void refresh_flows(Db& db) {
  // Run on each refresh: IF NOT EXISTS makes it harmless when the objects are there, and it brings
  // them back if a rollback removed them.
  for (const char* sql : kFlowsSetup) Query(db, sql).exec();
  // Read before the sums on purpose. If another connection commits in between, the stored version
  // is already old and the next call rebuilds, instead of taking outdated sums for current.
  const int64_t version = data_version(db);
  {
    Query q(db, kFlowsVersion);
    // An unchanged version means that only this connection can have written since the build, so
    // the running sums still hold and the full pass is skipped.
    if (q.executeStep() && q.getColumn(0).getInt64() == version) return;
  }
  // Summed before anything is cleared, so an overflow thrown here leaves the earlier flows as they
  // were.
  const auto flows = summed_flows(db);
  // Clearing, filling and marking the version belong together: a version stored beside a
  // half-filled table would make later reads accept wrong sums. A savepoint, unlike BEGIN, also
  // works inside a transaction that is already open.
  Savepoint savepoint(db, "account_flows");
  Query(db, "DELETE FROM temp.account_flows").exec();
  Query put(db, kPutFlow);
  for (const auto& [account, delta] : flows) {
    put.bind(1, account);
    put.bind(2, delta);
    put.exec();
    put.reset();
  }
  Query set(db, kSetFlowsVersion);
  set.bind(1, version);
  set.exec();
  savepoint.release();
}

}  // namespace

// Lets a caller pay for the full pass ahead of time; a later balance read then finds the flows
// current unless another connection has written.
void prepare_account_flows(Db& db) { refresh_flows(db); }

// Throws when a balance leaves 64 bits, instead of returning a rounded or wrapped amount.
std::unordered_map<int64_t, int64_t> account_balances(Db& db) {
  std::unordered_map<int64_t, int64_t> balances;
  {
    Query q(db, kAccountOpenings);
    while (q.executeStep()) balances[q.getColumn(0).getInt64()] = q.getColumn(1).getInt64();
  }
  refresh_flows(db);
  Query q(db, kReadFlows);
  while (q.executeStep()) {
    // The triggers add in SQL, which turns a sum past 64 bits into a REAL.
    if (q.getColumn(1).getType() != SQLITE_INTEGER) throw Error(kAmountTooLargeText);
    // A flow whose account has no row in accounts starts from 0, so the map can hold ids that the
    // accounts table lacks.
    int64_t& balance = balances[q.getColumn(0).getInt64()];
    balance = checked_add(balance, q.getColumn(1).getInt64());
  }
  return balances;
}

std::vector<AccountBalance> list_accounts(Db& db) {
  const auto balances = account_balances(db);
  std::vector<AccountBalance> out;
  Query q(db, kListAccounts);
  while (q.executeStep()) {
    AccountBalance a;
    a.id = q.getColumn(0).getInt64();
    a.name = q.getColumn(1).getString();
    a.kind = q.getColumn(2).getString();
    a.opening_balance = q.getColumn(3).getInt64();
    auto it = balances.find(a.id);
    // Accounts are read by a second query after the balances, so one that was not there for the
    // first falls back to its opening balance.
    a.balance = it != balances.end() ? it->second : a.opening_balance;
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<Category> list_categories(Db& db) {
  std::vector<Category> out;
  Query q(db, kListCategories);
  while (q.executeStep()) {
    // Filled by position, so the SELECT list and the members of Category have to keep the same
    // order.
    out.push_back(Category{q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                           q.getColumn(2).getString(), q.getColumn(3).getString(),
                           q.getColumn(4).getInt64()});
  }
  return out;
}

Json account_balance_json(const AccountBalance& a) {
  // The 5 is the number of members set below; change both together.
  Json out = json_object_with_room(5);
  out["id"] = a.id;
  out["name"] = a.name;
  out["kind"] = a.kind;
  out["opening_balance"] = a.opening_balance;
  out["balance"] = a.balance;
  return out;
}

Json category_json(const Category& c) {
  Json out = json_object_with_room(5);
  out["id"] = c.id;
  out["name"] = c.name;
  out["kind"] = c.kind;
  out["color"] = c.color;
  out["monthly_budget"] = c.monthly_budget;
  return out;
}

}  // namespace tindo
