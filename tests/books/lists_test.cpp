/*
 * Checks the balance rule and the lists of accounts, categories, goals and bills with small tables
 * written by hand. Balances are tried as a plain sum, at the overflow limit, after direct SQL
 * changes, after a rollback and after a write from another connection. A second fixture takes one
 * series of steps and compares the running sums of the writing connection with a full count on a
 * new one. Lists are compared as exact JSON text, which fixes the order of rows and of members.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "books/bills.hpp"
#include "books/goals.hpp"
#include "books/lists.hpp"
#include "books/money_fixture.hpp"
#include "books/transactions.hpp"
#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

class ListsTest : public testing::BooksTest {
 protected:
  void SetUp() override {
    // The base must run first, because it prepares the database that the statement below empties.
    BooksTest::SetUp();
    // Start from empty tables; the seed's rows would only get in the way here.
    db().exec(
        "DELETE FROM accounts; DELETE FROM categories; DELETE FROM goals; DELETE FROM bills; "
        "DELETE FROM history");
  }

  // Ids are given by the caller, so the transactions and the expected balances can name accounts
  // by fixed numbers.
  void account(int64_t id, const char* name, int64_t opening, int archived = 0) {
    SQLite::Statement q(db(),
                        "INSERT INTO accounts(id, name, kind, opening_balance, archived) "
                        "VALUES (?1, ?2, 'cash', ?3, ?4)");
    q.bind(1, id);
    q.bind(2, name);
    q.bind(3, opening);
    q.bind(4, archived);
    q.exec();
  }
  // Rows written directly, so kinds and NULL targets the writer refuses can be tried.
  void tx(const char* kind, int64_t amount, int64_t fee, int64_t from, std::optional<int64_t> to) {
    SQLite::Statement q(db(),
                        "INSERT INTO transactions(date, kind, amount, fee, account_id, "
                        "to_account_id) VALUES ('2026-11-05', ?1, ?2, ?3, ?4, ?5)");
    q.bind(1, kind);
    q.bind(2, amount);
    q.bind(3, fee);
    q.bind(4, from);
    // Without a target the column is bound as NULL, the form of a transfer that has no receiving
    // account.
    if (to) {
      q.bind(5, *to);
    } else {
      q.bind(5);
    }
    q.exec();
  }
};

TEST_F(ListsTest, BalancesFollowTheRule) {
  account(1, "Main", 10000);
  account(2, "Other", 0);
  account(3, "Hidden", 0, 1);
  account(4, "Quiet", 777);
  tx("income", 5000, 0, 1, std::nullopt);
  tx("expense", 2000, 100, 1, std::nullopt);
  tx("transfer", 3000, 50, 1, 2);
  tx("transfer", 1000, 0, 2, 1);
  tx("income", 5000, 200, 2, std::nullopt);  // a fee lowers the gain
  tx("transfer", 400, 10, 2, std::nullopt);  // no target: only the sender changes
  tx("transfer", 600, 0, 1, 3);              // into a hidden account
  tx("refund", 9999, 0, 1, std::nullopt);    // an unknown kind changes nothing

  const auto balances = account_balances(db());
  // Account 1 is 10000 + 5000 - 2100 - 3050 + 1000 = 10850, less the 600 sent to the hidden
  // account. Account 2 gains 3000, loses 1000, gains 5000 less a fee of 200, and loses 400 plus a
  // fee of 10, which gives 6390. The sender pays the fee of a transfer; the receiver gets the full
  // amount.
  const std::pair<int64_t, int64_t> expected[] = {
      {1, 10850 - 600}, {2, 3000 - 1000 + 4800 - 410}, {3, 600}, {4, 777}};
  EXPECT_EQ(balances.size(), std::size(expected));
  for (const auto& [id, balance] : expected) {
    SCOPED_TRACE(id);
    EXPECT_EQ(balances.at(id), balance);
  }
  // The hidden account has a balance in the map above but is left out of this list, so the money
  // sent to it is not lost from the sums.
  const Json accounts = json_list(list_accounts(db()), account_balance_json);
  EXPECT_EQ(accounts.dump(),
            R"([{"id":1,"name":"Main","kind":"cash","opening_balance":10000,"balance":10250},)"
            R"({"id":2,"name":"Other","kind":"cash","opening_balance":0,"balance":6390},)"
            R"({"id":4,"name":"Quiet","kind":"cash","opening_balance":777,"balance":777}])");
}

TEST_F(ListsTest, BalanceThatWouldOverflowIsRefused) {
  // The opening balance is 10 below the limit and the income is 11, so the sum passes the limit by
  // exactly one.
  account(1, "Main", std::numeric_limits<int64_t>::max() - 10);
  tx("income", 11, 0, 1, std::nullopt);
  try {
    account_balances(db());
    // Reached only if no exception was thrown; without it a silent wrap-round would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "That amount is too large");
  }
}

TEST_F(ListsTest, BalancesFollowEveryChangeWithoutAFullPass) {
  account(1, "Main", 1000);
  account(2, "Other", 0);
  tx("income", 500, 0, 1, std::nullopt);
  tx("transfer", 300, 20, 1, 2);
  auto balance = [&](int64_t id) { return account_balances(db()).at(id); };
  // 1000 + 500 - 300 - 20 = 1180.
  EXPECT_EQ(balance(1), 1180);

  // Changes amount and target in one update: the sender now loses 420, and the old receiver must
  // give back its 300.
  db().exec("UPDATE transactions SET amount = 400, to_account_id = NULL WHERE kind = 'transfer'");
  EXPECT_EQ(balance(1), 1080);
  EXPECT_EQ(balance(2), 0);
  // Turning the income into an expense moves the balance by twice its amount: 1080 - 1000 = 80.
  db().exec("UPDATE transactions SET kind = 'expense' WHERE kind = 'income'");
  EXPECT_EQ(balance(1), 80);
  {
    // Leaving the block without a commit rolls the delete back, so the running sums must go back
    // with it. Sums kept outside the database's transaction would stay at 1000.
    SQLite::Transaction undone(db());
    db().exec("DELETE FROM transactions");
    EXPECT_EQ(balance(1), 1000);
  }  // rolled back
  EXPECT_EQ(balance(1), 80);

  // A write by another connection to the same file is seen too.
  {
    // This connection has its own change tracking, so the first one has to notice from the file
    // that its sums are out of date. The result is 80 + 20 = 100.
    auto other = open_database_file(app().db_path);
    other->exec(
        "INSERT INTO transactions(date, kind, amount, account_id) VALUES "
        "('2026-11-06', 'income', 20, 1)");
  }
  EXPECT_EQ(balance(1), 100);

  // Reading balances is no change of the books: protected books are not sealed again.
  const int64_t before = total_changes(db());
  account_balances(db());
  ok("bootstrap");
  // Equal counters show that neither reading balances nor bootstrap wrote a row on this
  // connection.
  EXPECT_EQ(total_changes(db()), before);
}

// Balances are counted two ways: running sums kept by triggers on the connection that wrote,
// and a full pass over the transactions on a connection that first reads (after a restart, or
// when another program wrote). Both must give the same literal balances after every step.
class BalancesTwoWaysTest : public testing::MoneyTest {
 protected:
  // Gives the four accounts in a fixed order so a step can be compared with one list. An account
  // missing from the result counts as 0.
  std::vector<int64_t> balances_on(Db& connection) {
    const auto all = account_balances(connection);
    std::vector<int64_t> out;
    for (int64_t id : {testing::kCash, testing::kMtn, testing::kAirtel, testing::kBank}) {
      out.push_back(all.count(id) != 0 ? all.at(id) : 0);
    }
    return out;
  }
};

TEST_F(BalancesTwoWaysTest, RunningSumsAndAFullPassAgreeWithTheRule) {
  using testing::kAirtel;
  using testing::kBank;
  using testing::kCash;
  using testing::kFood;
  using testing::kMtn;
  using testing::kSales;
  using testing::Tx;
  db().exec("UPDATE accounts SET opening_balance = 100000 WHERE id = 1");
  // Both ids are filled in by earlier steps and used by later ones through captured references, so
  // the steps must run in the order listed.
  int64_t transfer_id = 0;
  int64_t expense_id = 0;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<int64_t> expected;  // Cash, MTN, Airtel, Bank
  };
  // Each list of balances continues from the one before. Changing the receiver takes the full
  // 40000 from MTN, 34900 - 40000 = -5100, and gives it to Airtel. Turning the transfer round
  // undoes the old 40300 on Cash before adding 1000: 101000 + 40300 + 1000 = 142300. Deleting the
  // expense returns the amount and its fee, 8200 together.
  const Step steps[] = {
      {"income with a fee",
       [&] { record(Tx("2025-03-01", "income", 50000, kCash).category(kSales).fee(500)); },
       {149500, 0, 0, 0}},
      {"expense with a fee",
       [&] {
         expense_id = record(Tx("2025-03-02", "expense", 8000, kCash).category(kFood).fee(200));
       },
       {141300, 0, 0, 0}},
      {"transfer with a receiving account and a fee",
       [&] { transfer_id = record(Tx("2025-03-03", "transfer", 30000, kCash).to(kMtn).fee(300)); },
       {111000, 30000, 0, 0}},
      {"transfer of an older book without a receiving account",
       [&] {
         db().exec(
             "INSERT INTO transactions(date, kind, amount, fee, account_id) "
             "VALUES ('2025-03-04', 'transfer', 5000, 100, 2)");
       },
       {111000, 24900, 0, 0}},
      {"edit of the transfer that keeps its receiving account",
       [&] {
         record(Tx("2025-03-03", "transfer", 40000, kCash).to(kMtn).fee(300).id(transfer_id));
       },
       {101000, 34900, 0, 0}},
      {"edit of the transfer that changes its receiving account",
       [&] {
         record(Tx("2025-03-03", "transfer", 40000, kCash).to(kAirtel).fee(300).id(transfer_id));
       },
       {101000, -5100, 40000, 0}},
      {"edit that turns the transfer round",
       [&] { record(Tx("2025-03-03", "transfer", 1000, kBank).to(kCash).id(transfer_id)); },
       {142300, -5100, 0, -1000}},
      {"delete of the expense",
       [&] { delete_transaction(db(), expense_id); },
       {150500, -5100, 0, -1000}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(balances_on(db()), step.expected) << "running sums";
    // Opened anew after each step, so it holds no running sums and has to count from the stored
    // transactions.
    auto fresh = open_database_file(app().db_path);
    EXPECT_EQ(balances_on(*fresh), step.expected) << "full pass on a new connection";
  }
}

TEST_F(ListsTest, ActiveRecordsInTheirOrderWithNulls) {
  // Each table has one archived or inactive row that must be left out, and the optional columns
  // hold NULL in some rows to show how they are written.
  db().exec(
      "INSERT INTO categories(id, name, kind, color, monthly_budget, archived) VALUES "
      "(2, 'Food', 'expense', '#f00', 5000, 0), (9, 'Sales', 'income', '#0f0', 0, 0), "
      "(3, 'Old', 'expense', '#00f', 0, 1), (4, 'Tips', 'income', '#ff0', 0, 0);"
      "INSERT INTO goals(id, name, target, due_date, saved, archived) VALUES "
      "(1, 'Fridge', 900000, NULL, 100, 0), (2, 'Gone', 5, '2027-01-01', 0, 1);"
      "INSERT INTO bills(id, name, amount, next_due, repeat_months, category_id, account_id, "
      "scope, note, active) VALUES "
      "(1, 'Water', 45000, '2026-12-20', 1, NULL, NULL, 'personal', '', 1), "
      "(2, 'Rent', 600000, '2026-12-01', 1, 2, NULL, 'business', 'gate', 1), "
      "(3, 'Stopped', 1, '2026-01-01', 1, NULL, NULL, 'personal', '', 0)");
  // Income comes before expense. Within income, Tips with id 4 precedes Sales with id 9, so the
  // order is neither by name nor by order of insertion.
  EXPECT_EQ(json_list(list_categories(db()), category_json).dump(),
            R"([{"id":4,"name":"Tips","kind":"income","color":"#ff0","monthly_budget":0},)"
            R"({"id":9,"name":"Sales","kind":"income","color":"#0f0","monthly_budget":0},)"
            R"({"id":2,"name":"Food","kind":"expense","color":"#f00","monthly_budget":5000}])");
  EXPECT_EQ(json_list(list_goals(db()), goal_json).dump(),
            R"([{"id":1,"name":"Fridge","target":900000,"due_date":null,"saved":100}])");
  // Bills are ordered by the next due date, so Rent comes before Water although its id is higher.
  // Missing category and account ids become null and not 0.
  EXPECT_EQ(json_list(list_bills(db()), bill_json).dump(),
            R"([{"id":2,"name":"Rent","amount":600000,"next_due":"2026-12-01","repeat_months":1,)"
            R"("category_id":2,"account_id":null,"scope":"business","note":"gate"},)"
            R"({"id":1,"name":"Water","amount":45000,"next_due":"2026-12-20","repeat_months":1,)"
            R"("category_id":null,"account_id":null,"scope":"personal","note":""}])");
}

TEST_F(ListsTest, EmptyTablesGiveEmptyLists) {
  // An empty table is a normal state: the readers return an empty result and do not throw.
  EXPECT_TRUE(account_balances(db()).empty());
  EXPECT_TRUE(list_accounts(db()).empty());
  EXPECT_TRUE(list_categories(db()).empty());
  EXPECT_TRUE(list_goals(db()).empty());
  EXPECT_TRUE(list_bills(db()).empty());
}

}  // namespace
}  // namespace tindo
