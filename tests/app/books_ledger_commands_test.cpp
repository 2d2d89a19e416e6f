/*
 * Sends one table of sample calls through the ledger commands. Locked books must refuse each call
 * without a write, wrong arguments must be reported ahead of the lock, and open books must answer
 * each call. A last test pins which value counts when a key is repeated.
 */
#include <gtest/gtest.h>

#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

struct CommandCase {
  const char* name;
  json args;
};

// In the open-books test the rows run in this order on the same books, so a row meets what earlier
// ones wrote: account 1 takes an expense before it is archived.
const CommandCase kLedgerCommands[] = {
    {"delete_transaction", {{"id", 1}}},
    {"save_transaction",
     {{"tx", {{"date", "2026-11-05"}, {"kind", "expense"}, {"amount", 1}, {"account_id", 1}}}}},
    {"list_transactions", {{"filter", json::object()}}},
    {"export_csv", {{"dest", nullptr}}},
    {"save_account", {{"id", nullptr}, {"name", "X"}, {"kind", "cash"}, {"openingBalance", 0}}},
    {"archive_account", {{"id", 1}}},
    {"setup_accounts", {{"accounts", json::array({{{"name", "X"}, {"kind", "cash"}}})}}},
    {"save_category",
     {{"category",
       {{"id", 0}, {"name", "X"}, {"kind", "expense"}, {"color", "#000"}, {"monthly_budget", 0}}}}},
    {"archive_category", {{"id", 1}}},
};

using LedgerCommandsTest = testing::BooksTest;

TEST_F(LedgerCommandsTest, LockedBooksRefuseEveryCommandAndChangeNothing) {
  app().locked = true;
  const int64_t before = total_changes(db());
  for (const CommandCase& c : kLedgerCommands) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(error(c.name, c.args), "Tindo is locked. Enter your PIN first.");
  }
  EXPECT_EQ(total_changes(db()), before);
  // The export row writes a file, which the change count would not show. Downloads may be absent
  // or empty, but not hold anything.
  EXPECT_FALSE(std::filesystem::exists(home_.downloads()) &&
               !std::filesystem::is_empty(home_.downloads()));
}

TEST_F(LedgerCommandsTest, ArgumentErrorsComeBeforeTheLock) {
  app().locked = true;
  for (const CommandCase& c : kLedgerCommands) {
    SCOPED_TRACE(c.name);
    if (c.args.contains("dest")) continue;  // its only argument may be absent
    const std::string text = error(c.name, json::object());
    EXPECT_EQ(text.rfind("invalid args `", 0), 0u) << text;
  }
}

TEST_F(LedgerCommandsTest, EveryCommandAnswersOnOpenBooks) {
  for (const CommandCase& c : kLedgerCommands) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(call(c.name, c.args).ok);
  }
}

TEST_F(LedgerCommandsTest, ARepeatedArgumentKeepsItsLastValue) {
  // Raw JSON text is needed to carry the same key twice. Exactly one archived account, number 2,
  // shows that the first value was dropped.
  ok("archive_account", parse_arguments(R"({"id": 1, "id": 2})"));
  SQLite::Statement q(db(), "SELECT id FROM accounts WHERE archived=1 ORDER BY id");
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getInt64(), 2);
  EXPECT_FALSE(q.executeStep());
}

}  // namespace
}  // namespace tindo
