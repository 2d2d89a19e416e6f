/*
 * Checks the account commands against a seeded database: first-run setup, saving, hiding and the
 * in-use test. Most tests send a command through ok() or error() and then read the accounts table
 * directly, so that hidden rows are seen too. Setup takes a list of picked places, reuses or
 * creates accounts by name, and hides the unpicked ones that hold no starting money and have no
 * transactions. The expected rows depend on the four seeded accounts having ids 1 to 4, so new
 * ones start at 5.
 */
#include <gtest/gtest.h>

#include "books/accounts.hpp"
#include "books/transaction_writer.hpp"
#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

class AccountsTest : public testing::BooksTest {
 protected:
  // Every account row, by id: [id, name, kind, opening_balance, archived].
  json accounts() {
    json out = json::array();
    SQLite::Statement q(
        db(), "SELECT id, name, kind, opening_balance, archived FROM accounts ORDER BY id");
    while (q.executeStep()) {
      out.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                     q.getColumn(2).getString(), q.getColumn(3).getInt64(),
                     q.getColumn(4).getInt64()});
    }
    return out;
  }

  // Goes straight to the writer, not through a command. The transfer puts both accounts in use
  // without touching their opening balances, which lets the tests tell the two reasons for keeping
  // an account apart.
  void transfer(int64_t from, int64_t to) {
    TxInput tx;
    tx.date = "2026-11-05";
    tx.kind = TxKind::Transfer;
    tx.amount = 100;
    tx.account_id = from;
    tx.to_account_id = to;
    write_transaction(db(), tx);
  }
};

// Names are trimmed before they are matched, so " Cash " takes over seeded account 1. The blank
// item is dropped, balance and all, and does not fail the setup. The two accounts not picked stay
// in the table as hidden rows.
TEST_F(AccountsTest, FirstRunSetupKeepsThePickedPlaces) {
  EXPECT_TRUE(ok("setup_accounts",
                 {{"accounts",
                   {{{"name", " Cash "}, {"kind", "cash"}, {"opening_balance", 20000}},
                    {{"name", "MTN MoMo"}, {"kind", "mobile_money"}, {"opening_balance", 15000}},
                    {{"name", "   "}, {"kind", "bank"}, {"opening_balance", 5}}}}})
                  .is_null());
  EXPECT_EQ(accounts(), json::parse(R"([
    [1, "Cash", "cash", 20000, 0],
    [2, "MTN MoMo", "mobile_money", 15000, 0],
    [3, "Airtel Money", "mobile_money", 0, 1],
    [4, "Bank", "bank", 0, 1]])"));
  // The start data lists only the picked ones, with their balances.
  const Json start = ok("bootstrap");
  ASSERT_EQ(start["accounts"].size(), 2u);
  EXPECT_EQ(start["accounts"][0]["balance"], 20000);
}

TEST_F(AccountsTest, SetupKindsAndBalances) {
  struct Case {
    json item;
    const char* kind;
    int64_t opening_balance;
  };
  // Kinds are compared exactly, so "Cash" and " bank" count as unknown and become mobile_money,
  // just like "wallet". A negative balance is raised to 0, a missing one is 0, and an unknown
  // field is ignored.
  const Case cases[] = {
      {{{"name", "A"}, {"kind", "wallet"}, {"opening_balance", 10}}, "mobile_money", 10},
      {{{"name", "B"}, {"kind", "Cash"}, {"opening_balance", 10}}, "mobile_money", 10},
      {{{"name", "C"}, {"kind", " bank"}, {"opening_balance", 10}}, "mobile_money", 10},
      {{{"name", "D"}, {"kind", "savings"}, {"opening_balance", -500}}, "savings", 0},
      {{{"name", "E"}, {"kind", "bank"}}, "bank", 0},
      {{{"name", "F"}, {"kind", "cash"}, {"opening_balance", 7}, {"extra", true}}, "cash", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.dump());
    // The explicit json::array keeps the item inside a list; with bare braces around a single json
    // value, some compilers copy the value instead. Each round adds a new name, so the query by
    // name finds just this round's row.
    ok("setup_accounts", {{"accounts", json::array({c.item})}});
    SQLite::Statement q(db(), "SELECT kind, opening_balance, archived FROM accounts WHERE name=?1");
    q.bind(1, c.item["name"].get<std::string>());
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), c.kind);
    EXPECT_EQ(q.getColumn(1).getInt64(), c.opening_balance);
    EXPECT_EQ(q.getColumn(2).getInt64(), 0);
  }
}

TEST_F(AccountsTest, SetupMatchesNamesExactlyAndBringsHiddenOnesBack) {
  ok("archive_account", {{"id", 4}});  // Bank, hidden
  // A hidden and an active "Till": the active one is reused.
  const int64_t hidden_till =
      ok("save_account",
         {{"id", nullptr}, {"name", "Till"}, {"kind", "cash"}, {"openingBalance", 0}})
          .get<int64_t>();
  ok("archive_account", {{"id", hidden_till}});
  const int64_t till =
      ok("save_account",
         {{"id", nullptr}, {"name", "Till"}, {"kind", "cash"}, {"openingBalance", 1}})
          .get<int64_t>();
  // Case counts when names are matched: "cash" does not find "Cash", so account 7 is created and
  // Cash is hidden. Bank comes back with 900, and the visible Till (6) gets 50 while the hidden
  // one (5) is left alone. " Box" trims to the name of the item before it, so both land on account
  // 8 and the later kind and balance win.
  ok("setup_accounts", {{"accounts",
                         {{{"name", "cash"}, {"kind", "cash"}},
                          {{"name", "Bank"}, {"kind", "bank"}, {"opening_balance", 900}},
                          {{"name", "Till"}, {"kind", "cash"}, {"opening_balance", 50}},
                          {{"name", "Box"}, {"kind", "cash"}, {"opening_balance", 1}},
                          {{"name", " Box"}, {"kind", "savings"}, {"opening_balance", 2}}}}});
  EXPECT_EQ(accounts(), json::parse(R"([
    [1, "Cash", "cash", 0, 1],
    [2, "MTN MoMo", "mobile_money", 0, 1],
    [3, "Airtel Money", "mobile_money", 0, 1],
    [4, "Bank", "bank", 900, 0],
    [5, "Till", "cash", 0, 1],
    [6, "Till", "cash", 50, 0],
    [7, "cash", "cash", 0, 0],
    [8, "Box", "savings", 2, 0]])"));
  EXPECT_EQ(till, 6);
}

TEST_F(AccountsTest, SetupHidesOnlyEmptyUnusedAccounts) {
  ok("save_account", {{"id", 3},
                      {"name", "Airtel Money"},
                      {"kind", "mobile_money"},
                      {"openingBalance", -10}});  // starting money (even negative) keeps it
  transfer(1, 4);                                 // Bank is only ever a transfer's target
  // Just Cash is picked. MTN MoMo has neither money nor transactions and is hidden, Airtel Money
  // stays for its -10, and Bank stays because the transfer went into it.
  ok("setup_accounts", {{"accounts", {{{"name", "Cash"}, {"kind", "cash"}}}}});
  json archived = json::array();
  for (const auto& row : accounts()) archived.push_back(row[4]);
  EXPECT_EQ(archived, json::parse("[0, 1, 0, 0]"));
}

TEST_F(AccountsTest, SetupNeedsAPlace) {
  const json lists[] = {json::array(),
                        {{{"name", ""}, {"kind", "cash"}}},
                        {{{"name", " \t\u3000"}, {"kind", "cash"}}}};
  for (const json& list : lists) {
    SCOPED_TRACE(list.dump());
    // The connection's change counter also shows writes that put back the same values, which a
    // comparison of rows would miss. A refused setup must not even begin to hide accounts.
    const int64_t before = total_changes(db());
    EXPECT_EQ(error("setup_accounts", {{"accounts", list}}),
              "Choose at least one place where you keep money.");
    EXPECT_EQ(total_changes(db()), before);
  }
}

TEST_F(AccountsTest, SetupIsAllOrNothing) {
  // ABORT undoes just the statement that failed. The change of Cash to 999, which comes first in
  // the list, is therefore undone only if the whole setup runs in one transaction.
  db().exec(
      "CREATE TEMP TRIGGER refuse BEFORE INSERT ON accounts WHEN NEW.name = 'Boom' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const json before = accounts();
  EXPECT_EQ(
      error("setup_accounts", {{"accounts",
                                {{{"name", "Cash"}, {"kind", "cash"}, {"opening_balance", 999}},
                                 {{"name", "Boom"}, {"kind", "cash"}}}}}),
      "refused");
  EXPECT_EQ(accounts(), before);
}

TEST_F(AccountsTest, SetupItemsMustDecode) {
  struct Case {
    json item;
    const char* expected;
  };
  // An opening_balance may be left out, as the earlier setups do, but a null or a fraction is
  // refused rather than read as 0.
  const Case cases[] = {
      {{{"kind", "cash"}},
       "invalid args `accounts` for command `setup_accounts`: missing field `name`"},
      {{{"name", "Cash"}, {"kind", nullptr}},
       "invalid args `accounts` for command `setup_accounts`: invalid type: null, expected a "
       "string"},
      {{{"name", "Cash"}, {"kind", "cash"}, {"opening_balance", nullptr}},
       "invalid args `accounts` for command `setup_accounts`: invalid type: null, expected i64"},
      {{{"name", "Cash"}, {"kind", "cash"}, {"opening_balance", 1.5}},
       "invalid args `accounts` for command `setup_accounts`: invalid type: floating point "
       "`1.5`, expected i64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.dump());
    EXPECT_EQ(error("setup_accounts", {{"accounts", json::array({c.item})}}), c.expected);
  }
  // The arguments are parsed from raw text because a json object holds one value per key, so a
  // repeated kind could not be built in code. The first item is sound: one bad item refuses the
  // whole list.
  EXPECT_EQ(error("setup_accounts", parse_arguments(R"({"accounts": [{"name": "Cash",
            "kind": "cash"}, {"name": "Box", "kind": "cash", "kind": "bank"}]})")),
            "invalid args `accounts` for command `setup_accounts`: duplicate field `kind`");
  // The inner braces make an object, not a list, so this sends a single account where a sequence
  // is due.
  EXPECT_EQ(error("setup_accounts", {{"accounts", {{"name", "Cash"}}}}),
            "invalid args `accounts` for command `setup_accounts`: invalid type: map, expected "
            "a sequence");
}

// Unlike setup, this command stores the kind and the balance as given: "pocket" is not mapped to a
// known kind and -2000 is not raised to 0. The name is still trimmed.
TEST_F(AccountsTest, SaveAccountStoresWhatItIsGiven) {
  const int64_t id =
      ok("save_account",
         {{"id", nullptr}, {"name", "  Stanbic  "}, {"kind", "pocket"}, {"openingBalance", -2000}})
          .get<int64_t>();
  EXPECT_EQ(id, 5);
  EXPECT_EQ(accounts()[4], json::parse(R"([5, "Stanbic", "pocket", -2000, 0])"));

  // An absent id is a new account too.
  EXPECT_EQ(ok("save_account", {{"name", "Till"}, {"kind", "cash"}, {"openingBalance", 0}}), 6);

  // Editing a hidden account keeps it hidden.
  ok("archive_account", {{"id", id}});
  EXPECT_EQ(ok("save_account",
               {{"id", id}, {"name", "Stanbic Bank"}, {"kind", "bank"}, {"openingBalance", 300}}),
            id);
  EXPECT_EQ(accounts()[4], json::parse(R"([5, "Stanbic Bank", "bank", 300, 1])"));
}

TEST_F(AccountsTest, SaveAccountRefusals) {
  const json before = accounts();
  EXPECT_EQ(error("save_account",
                  {{"id", nullptr}, {"name", " \n "}, {"kind", "cash"}, {"openingBalance", 0}}),
            "Give the account a name");
  // A missing id means a new account, but a missing openingBalance has no default and is refused.
  EXPECT_EQ(error("save_account", {{"id", nullptr}, {"name", "X"}, {"kind", "cash"}}),
            "invalid args `openingBalance` for command `save_account`: command save_account "
            "missing required key openingBalance");
  EXPECT_EQ(
      error("save_account", {{"id", "1"}, {"name", "X"}, {"kind", "cash"}, {"openingBalance", 0}}),
      "invalid args `id` for command `save_account`: invalid type: string \"1\", expected "
      "i64");
  // An id that matches no account answers that id and changes nothing.
  EXPECT_EQ(
      ok("save_account", {{"id", 99}, {"name", "Ghost"}, {"kind", "cash"}, {"openingBalance", 5}}),
      99);
  EXPECT_EQ(accounts(), before);
}

TEST_F(AccountsTest, ArchiveHidesButKeepsTransactions) {
  transfer(1, 2);
  // The command answers null whether or not the id exists, so the answer alone does not show that
  // an account was hidden.
  EXPECT_TRUE(ok("archive_account", {{"id", 2}}).is_null());
  EXPECT_TRUE(ok("archive_account", {{"id", 99}}).is_null());
  EXPECT_EQ(accounts()[1][4], 1);
  const Json start = ok("bootstrap");
  EXPECT_EQ(start["accounts"].size(), 3u);
  const Json rows = ok("list_transactions", {{"filter", json::object()}});
  ASSERT_EQ(rows.size(), 1u);
  // The transfer still names its target although account 2 is gone from the start data's list, so
  // lists of transactions must look up names among hidden accounts too.
  EXPECT_EQ(rows[0]["to_account"], "MTN MoMo");
}

// Account 1 is only the source and account 2 only the target, so a check of just one of the two
// columns would fail here.
TEST_F(AccountsTest, AccountInUseSeesBothEnds) {
  transfer(1, 2);
  EXPECT_TRUE(account_in_use(db(), 1));
  EXPECT_TRUE(account_in_use(db(), 2));
  EXPECT_FALSE(account_in_use(db(), 3));
}

}  // namespace
}  // namespace tindo
