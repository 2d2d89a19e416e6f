/*
 * Checks how transactions are filtered, ordered, limited, totalled and written out as JSON. The
 * fixture adds nine transactions to the seeded books, and the tests send filters through the
 * list_transactions and transaction_totals commands and compare the outcome with values worked out
 * by hand. Some tests also call query_transactions and transactions_text directly, to compare them
 * with each other or with the command. The expected lists name rows by id, so the order of the
 * rows in SetUp must stay as it is, and further rows belong after them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "books/query.hpp"
#include "books/transaction_writer.hpp"
#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

// Ids of the first-run seed.
constexpr int64_t kCash = 1;
constexpr int64_t kMtn = 2;
constexpr int64_t kAirtel = 3;
constexpr int64_t kRent = 1;
constexpr int64_t kFood = 2;  // "Food & Groceries"
constexpr int64_t kSales = 18;

class ListTransactionsTest : public testing::BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    // Ids 1..9 in this order; dates out of order on purpose.
    add("2026-11-01", "expense", 100, kCash, std::nullopt, kRent, "personal", "Landlord", "");
    add("2026-11-30", "income", 200, kMtn, std::nullopt, kSales, "business", "abc", "");
    add("2026-10-31", "expense", 300, kCash, std::nullopt, kFood, "personal", "", "");
    add("2026-11-15", "transfer", 400, kCash, kMtn, std::nullopt, "personal", "", "top up");
    // The payee a_c is the counterpart of abc above: if the underscore acted as a wildcard, a
    // search for a_c would find both rows.
    add("2026-11-15", "expense", 500, kAirtel, std::nullopt, std::nullopt, "business", "a_c",
        "50% off");
    add("2026-12-01", "expense", 600, kMtn, std::nullopt, kFood, "personal", "Market", "");
    add("2026-11-15", "income", 700, kCash, std::nullopt, std::nullopt, "personal", "ABC Ltd",
        "back\\slash");
    add("2026-11-20", "transfer", 800, kMtn, kAirtel, std::nullopt, "business", "", "");
    // Filed under rent, so a search for food can reach this row only through its note.
    add("2026-11-20", "expense", 900, kCash, std::nullopt, kRent, "business", "", "rent for FOOD");
  }

  // Goes through write_transaction, so rows made here have passed its checks; texts it might not
  // take are put in afterwards with plain SQL. The fee comes last with a default because few rows
  // need one.
  void add(const char* date, const char* kind, int64_t amount, int64_t account,
           std::optional<int64_t> to, std::optional<int64_t> category, const char* scope,
           const char* payee, const char* note, int64_t fee = 0) {
    TxInput tx;
    tx.fee = fee;
    tx.date = date;
    tx.kind = read_tx_kind(kind);
    tx.amount = amount;
    tx.account_id = account;
    tx.to_account_id = to;
    tx.category_id = category;
    tx.scope = scope;
    tx.payee = payee;
    tx.note = note;
    write_transaction(db(), tx);
  }

  // Keeps the order of the reply, so comparing with a list checks the sorting as well as the
  // selection.
  std::vector<int64_t> ids(const json& filter) {
    const Json rows = ok("list_transactions", {{"filter", filter}});
    std::vector<int64_t> out;
    for (const auto& row : rows) out.push_back(row["id"].get<int64_t>());
    return out;
  }
};

using Ids = std::vector<int64_t>;

TEST_F(ListTransactionsTest, EachFilterNarrowsTheList) {
  // The bounds and the other texts treat an empty value differently. An empty scope or kind counts
  // as not given, but an empty bound is still compared: no date sorts at or before an empty text,
  // so an empty "to" lists nothing, while every date sorts after it, so an empty "from" keeps all.
  struct Case {
    const char* label;
    json filter;
    Ids expected;
  };
  // The full order follows from the dates: row 6 is from December, row 2 from 30 November, 9 and 8
  // from the 20th, 7, 5 and 4 from the 15th, row 1 from the 1st and row 3 from October. For the
  // MTN account, row 4 is listed because the transfer goes into it and row 8 because it leaves
  // from it.
  const Case cases[] = {
      {"empty: newest date first, then larger id", json::object(), {6, 2, 9, 8, 7, 5, 4, 1, 3}},
      {"nulls are not given",
       {{"from", nullptr},
        {"to", nullptr},
        {"account_id", nullptr},
        {"category_id", nullptr},
        {"scope", nullptr},
        {"kind", nullptr},
        {"search", nullptr},
        {"limit", nullptr}},
       {6, 2, 9, 8, 7, 5, 4, 1, 3}},
      {"month includes both ends",
       {{"from", "2026-11-01"}, {"to", "2026-11-30"}},
       {2, 9, 8, 7, 5, 4, 1}},
      {"empty to lists nothing", {{"to", ""}}, {}},
      {"empty from restricts nothing", {{"from", ""}}, {6, 2, 9, 8, 7, 5, 4, 1, 3}},
      {"account includes transfers into it", {{"account_id", kMtn}}, {6, 2, 8, 4}},
      {"category never lists transfers", {{"category_id", kRent}}, {9, 1}},
      {"scope", {{"scope", "business"}}, {2, 9, 8, 5}},
      {"empty scope is not given", {{"scope", ""}}, {6, 2, 9, 8, 7, 5, 4, 1, 3}},
      {"kind", {{"kind", "transfer"}}, {8, 4}},
      {"kind is case-sensitive", {{"kind", "Income"}}, {}},
      {"empty kind is not given", {{"kind", ""}}, {6, 2, 9, 8, 7, 5, 4, 1, 3}},
      {"combined",
       {{"from", "2026-11-01"}, {"to", "2026-11-30"}, {"kind", "expense"}, {"scope", "business"}},
       {9, 5}},
      {"limit keeps the newest", {{"limit", 2}}, {6, 2}},
      {"limit 0", {{"limit", 0}}, {}},
      {"negative limit lists all", {{"limit", -1}}, {6, 2, 9, 8, 7, 5, 4, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ids(c.filter), c.expected);
  }
}

TEST_F(ListTransactionsTest, SearchMatchesPayeeNoteOrCategoryLiterally) {
  struct Case {
    const char* search;
    Ids expected;
  };
  // For food, rows 6 and 3 match by the category Food & Groceries and row 9 by its note. The
  // search written as two backslashes is a single one in C++, and row 7 holds it in its note.
  const Case cases[] = {
      {"   ", {6, 2, 9, 8, 7, 5, 4, 1, 3}},  // blanks only: no condition
      {"food", {6, 9, 3}},                   // category name, or a note in capitals
      {" Landlord\t", {1}},                  // trimmed
      {"abc", {2, 7}},                       // ASCII case ignored
      {"a_c", {5}},                          // "_" is no wildcard
      {"%", {5}},                            // nor is "%"
      {"50%", {5}},
      {"\\", {7}},
      {"top up", {4}},
      {"nothing like it", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    EXPECT_EQ(ids({{"search", c.search}}), c.expected);
  }
}

TEST_F(ListTransactionsTest, AVeryLongSearchMatchesLiterallyToo) {
  // Longer than SQLite takes as a LIKE pattern: matched the same way, without LIKE.
  const std::string note = "N%_" + std::string(60000, 'x');
  // The tenth row written, so it gets id 10.
  add("2026-11-02", "expense", 1000, kCash, std::nullopt, kRent, "personal", "", note.c_str());
  std::string upper = note;
  // Changes the case of the first letter only, so the match shows that case is ignored on this
  // path too, and that the percent sign and underscore after it are compared as plain characters.
  upper[0] = 'n';
  EXPECT_EQ(ids({{"search", upper}}), Ids{10});
  // Without its first letter the text starts inside the note, so a match has to be possible at any
  // position.
  EXPECT_EQ(ids({{"search", upper.substr(1)}}), Ids{10});
  // As wildcards, 60000 underscores would fit into the note of 60003 characters; taken literally
  // they occur nowhere.
  EXPECT_EQ(ids({{"search", std::string(60000, '_')}}), Ids{});
}

TEST_F(ListTransactionsTest, RowsCarryNamesAndNulls) {
  ok("archive_account", {{"id", kAirtel}});  // archived names still show
  const Json rows = ok("list_transactions", {{"filter", {{"kind", "transfer"}, {"limit", 1}}}});
  ASSERT_EQ(rows.size(), 1u);
  // Comparing the dumped text fixes the order of the fields as well as their values. Of the
  // transfers 8 and 4, the limit of 1 keeps 8, the newer.
  EXPECT_EQ(rows[0].dump(),
            R"({"id":8,"date":"2026-11-20","kind":"transfer","amount":800,"fee":0,)"
            R"("account_id":2,"account":"MTN MoMo","to_account_id":3,"to_account":"Airtel Money",)"
            R"("category_id":null,"category":null,"color":null,"scope":"business","payee":"",)"
            R"("note":"","reference":null})");

  // Finds only row 5, an expense without a category, so both the category and the target account
  // have to be null.
  const Json uncategorised = ok("list_transactions", {{"filter", {{"search", "a_c"}}}});
  ASSERT_EQ(uncategorised.size(), 1u);
  EXPECT_TRUE(uncategorised[0]["category_id"].is_null());
  EXPECT_TRUE(uncategorised[0]["to_account"].is_null());

  const Json food = ok("list_transactions", {{"filter", {{"search", "Market"}}}});
  ASSERT_EQ(food.size(), 1u);
  EXPECT_EQ(food[0]["category"], "Food & Groceries");
  EXPECT_EQ(food[0]["color"], "#f59e0b");
}

// The list written as text has the bytes the tree of its rows dumps to, tricky texts included.
TEST_F(ListTransactionsTest, ListTextIsWhatTheTreeWrote) {
  // Account 1 is used by several rows, so the quotes, the backslash and the two-byte character
  // turn up in many places of the list.
  db().exec("UPDATE accounts SET name = 'Cash \"box\" \\ \xC5\x8B' WHERE id = 1");
  db().exec("UPDATE categories SET name = 'Tab\there' WHERE id = 2");
  // Written past the transaction writer's checks, as books from elsewhere may hold them.
  db().exec(
      "UPDATE transactions SET payee = '\x01\x1F\x7F</x>', note = 'line\nbreak "
      "\xF0\x9F\x98\x80', ref = 'r\"1' WHERE id = 3");
  // These bytes are not valid UTF-8, so the text writer has to handle input that cannot be copied
  // as it is.
  db().exec("UPDATE transactions SET payee = '\xFF\xFE bad' WHERE id = 4");
  // Covers the full list, a date range, rows with a target account, and an empty result, which
  // must still be written as an empty array.
  const json filters[] = {json::object(),
                          {{"from", "2026-11-01"}, {"to", "2026-11-30"}},
                          {{"kind", "transfer"}},
                          {{"search", "no such payee"}}};
  for (const json& filter : filters) {
    SCOPED_TRACE(filter.dump());
    const TxFilter f = read_tx_filter(filter);
    Json tree = Json::array();
    for (const TxRow& row : query_transactions(db(), f)) tree.push_back(tx_row_json(row));
    // By default dump throws on invalid UTF-8. With replace it writes the replacement character
    // instead, and the text writer has to give the same bytes.
    EXPECT_EQ(transactions_text(db(), f),
              tree.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
}

TEST_F(ListTransactionsTest, DefaultLimitIsAThousand) {
  // One database transaction around the loop saves a commit for each of the 1100 inserts.
  db().exec("BEGIN");
  for (int i = 0; i < 1100; ++i) add("2025-01-01", "expense", 1, kCash, {}, {}, "personal", "", "");
  db().exec("COMMIT");
  // There are 1109 rows by now, so a count of exactly 1000 can come only from the limit.
  EXPECT_EQ(ids(json::object()).size(), 1000u);
  // A default-built TxFilter must carry the same limit as a JSON filter that names none.
  EXPECT_EQ(query_transactions(db(), TxFilter{}).size(), 1000u);
}

// The head line's figures count every matching row, past the list's limit, and count money out
// as the month summary does: expense amounts plus every fee, a withdrawal's and an income's too.
TEST_F(ListTransactionsTest, TotalsCountEveryMatchingRowPastTheLimit) {
  // The two fees, 50 on a transfer and 20 on an income, are the only ones in the data, so they
  // account for every fee figure below.
  add("2026-11-10", "transfer", 1000, kMtn, kCash, std::nullopt, "personal", "", "withdraw", 50);
  add("2026-11-11", "income", 300, kMtn, std::nullopt, kSales, "business", "", "", 20);
  db().exec("BEGIN");
  for (int i = 0; i < 1100; ++i) add("2025-01-01", "expense", 1, kCash, {}, {}, "personal", "", "");
  db().exec("COMMIT");
  struct Case {
    const char* label;
    json filter;
    json expected;
  };
  const json november = {{"from", "2026-11-01"}, {"to", "2026-11-30"}};
  // Everything: 9 + 2 + 1100 rows make 1111, and income is 200 + 700 + 300 = 1200. Expenses are
  // 2400 from the fixture plus 1100 from the loop, and the fees of 70 bring that to 3570. November
  // has 100 + 500 + 900 + 70 = 1570 going out. The search finds rows 2 and 7, with 200 + 700 = 900
  // coming in.
  const Case cases[] = {
      {"everything, past the limit of 1000",
       json::object(),
       {{"count", 1111}, {"income", 1200}, {"expense", 3570}, {"fees", 70}}},
      {"one month", november, {{"count", 9}, {"income", 1200}, {"expense", 1570}, {"fees", 70}}},
      {"transfers of the month: only the withdrawal's fee is money out",
       {{"from", "2026-11-01"}, {"to", "2026-11-30"}, {"kind", "transfer"}},
       {{"count", 3}, {"income", 0}, {"expense", 50}, {"fees", 50}}},
      {"a search",
       {{"search", "abc"}},
       {{"count", 2}, {"income", 900}, {"expense", 0}, {"fees", 0}}},
      {"nothing matches",
       {{"from", "2030-01-01"}},
       {{"count", 0}, {"income", 0}, {"expense", 0}, {"fees", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(json(ok("transaction_totals", {{"filter", c.filter}})), c.expected);
  }
}

// A null field counts as not given, but a value of another type is refused and not converted: the
// text "5" does not become a limit of 5. The whole message is compared, so its wording is part of
// what the command promises.
TEST_F(ListTransactionsTest, FilterMustDecode) {
  struct Case {
    const char* label;
    json args;
    const char* expected;
  };
  const Case cases[] = {
      {"missing", json::object(),
       "invalid args `filter` for command `list_transactions`: command list_transactions "
       "missing required key filter"},
      {"not an object",
       {{"filter", json::array()}},
       "invalid args `filter` for command `list_transactions`: invalid type: sequence, expected "
       "struct TxFilter"},
      {"limit as text",
       {{"filter", {{"limit", "5"}}}},
       "invalid args `filter` for command `list_transactions`: invalid type: string \"5\", "
       "expected i64"},
      {"search as number",
       {{"filter", {{"search", 5}}}},
       "invalid args `filter` for command `list_transactions`: invalid type: integer `5`, "
       "expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(error("list_transactions", c.args), c.expected);
  }
}

}  // namespace
}  // namespace tindo
