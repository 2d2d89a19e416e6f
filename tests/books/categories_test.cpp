/*
 * Checks the category commands and the lookup of a category by its English name. Saving creates a
 * row or rewrites one by id, archiving hides it, and transactions go on showing a hidden category.
 * The lookup tries the current name first and then older names for the same category, preferring
 * visible rows and then the oldest. Ids in the expectations build on the 19 seeded categories, so
 * the first new one is 20.
 */
#include <gtest/gtest.h>

#include "books/categories.hpp"
#include "books/transaction_writer.hpp"
#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

// Seeded: Rent 1, Repairs & Maintenance 8, Stock & Supplies 13, Sales 18; 19 in all.
constexpr int64_t kRent = 1;
constexpr int64_t kRepairs = 8;
constexpr int64_t kStock = 13;
constexpr int64_t kSales = 18;

// Builds the full record that save_category takes. All five fields are required, so the refusal
// tests start from this record and spoil one field.
json category(int64_t id, const char* name, int64_t budget = 0, const char* kind = "expense",
              const char* color = "#cbd5e1") {
  return {{"id", id}, {"name", name}, {"kind", kind}, {"color", color}, {"monthly_budget", budget}};
}

class CategoriesTest : public testing::BooksTest {
 protected:
  // [name, kind, color, monthly_budget, archived] of one row, or null.
  json row(int64_t id) {
    SQLite::Statement q(
        db(), "SELECT name, kind, color, monthly_budget, archived FROM categories WHERE id=?1");
    q.bind(1, id);
    if (!q.executeStep()) return nullptr;
    return {q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString(),
            q.getColumn(3).getInt64(), q.getColumn(4).getInt64()};
  }
  // Calls the functions directly, not the commands. Id 0 creates a row even when the name is
  // taken, which lets the lookup tests set up several categories with one name.
  int64_t add(const char* name, bool hidden = false) {
    const int64_t id = save_category(db(), Category{0, name, "expense", "#000", 0});
    if (hidden) archive_category(db(), id);
    return id;
  }
  // Changes the name alone by SQL; save_category would rewrite the kind, colour and budget as
  // well.
  void rename(int64_t id, const char* name) {
    SQLite::Statement q(db(), "UPDATE categories SET name=?1 WHERE id=?2");
    q.bind(1, name);
    q.bind(2, id);
    q.exec();
  }
};

TEST_F(CategoriesTest, SaveCreatesThenRewrites) {
  const Json id = ok("save_category", {{"category", category(0, "  Rent  ", 50000)}});
  // Rent is already a seeded name, yet the save makes a new row: names are not unique, and the id
  // alone decides between creating and rewriting.
  EXPECT_EQ(id, 20);
  EXPECT_EQ(row(20), json::parse(R"(["Rent", "expense", "#cbd5e1", 50000, 0])"));
  EXPECT_EQ(ok("save_category", {{"category", category(20, "House rent", 60000)}}), 20);
  EXPECT_EQ(row(20), json::parse(R"(["House rent", "expense", "#cbd5e1", 60000, 0])"));
  // Any id below 1 is new; a second category of a name already used is a second row.
  EXPECT_EQ(ok("save_category", {{"category", category(-3, "House rent")}}), 21);
}

TEST_F(CategoriesTest, BudgetsKindsAndColoursAsGiven) {
  struct Case {
    json category;
    json stored;
  };
  // Only the budget is corrected, from -100 to 0. The kind and the colour are stored without a
  // check, so "transfer" and "red" go in as they are.
  const Case cases[] = {
      {category(0, "A", -100), json::parse(R"(["A", "expense", "#cbd5e1", 0, 0])")},
      {category(0, "B", 0), json::parse(R"(["B", "expense", "#cbd5e1", 0, 0])")},
      {category(0, "C", 75000, "transfer", "red"),
       json::parse(R"(["C", "transfer", "red", 75000, 0])")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category.dump());
    const int64_t id = ok("save_category", {{"category", c.category}}).get<int64_t>();
    EXPECT_EQ(row(id), c.stored);
  }
  // Budgets reach the start data's list.
  const Json start = ok("bootstrap");
  // Without this flag, a list that lacked C would pass, as the loop would compare nothing.
  bool found = false;
  for (const auto& c : start["categories"]) {
    if (c["name"] == "C") {
      EXPECT_EQ(c["monthly_budget"], 75000);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(CategoriesTest, SaveRefusals) {
  // Taken once for the whole test, so it covers each refusal below and also the save to id 500,
  // whose update matches no row.
  const int64_t before = total_changes(db());
  EXPECT_EQ(error("save_category", {{"category", category(0, " \t ")}}),
            "Give the category a name");
  struct Case {
    const char* label;
    json record;
    const char* expected;
  };
  json no_budget = category(0, "X");
  no_budget.erase("monthly_budget");
  json null_id = category(0, "X");
  null_id["id"] = nullptr;
  json number_colour = category(0, "X");
  number_colour["color"] = 5;
  const Case cases[] = {
      {"missing field", no_budget,
       "invalid args `category` for command `save_category`: missing field `monthly_budget`"},
      {"null id", null_id,
       "invalid args `category` for command `save_category`: invalid type: null, expected i64"},
      {"number as colour", number_colour,
       "invalid args `category` for command `save_category`: invalid type: integer `5`, "
       "expected a string"},
      {"not a record", json::array(),
       "invalid args `category` for command `save_category`: invalid type: sequence, expected "
       "struct Category"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(error("save_category", {{"category", c.record}}), c.expected);
  }
  // The second name comes after another field, so a repeat is caught even when the two do not
  // stand side by side.
  EXPECT_EQ(error("save_category",
                  parse_arguments(R"({"category": {"id": 0, "name": "A", "kind": "expense",
                                  "color": "#000", "name": "B", "monthly_budget": 0}})")),
            "invalid args `category` for command `save_category`: duplicate field `name`");
  // An id that matches no category answers that id and changes nothing.
  EXPECT_EQ(ok("save_category", {{"category", category(500, "Ghost")}}), 500);
  EXPECT_EQ(total_changes(db()), before);
}

TEST_F(CategoriesTest, ArchiveHidesButTransactionsKeepTheirCategory) {
  TxInput tx;
  tx.date = "2026-11-05";
  tx.kind = TxKind::Expense;
  tx.amount = 100;
  tx.account_id = 1;
  tx.category_id = kRent;
  write_transaction(db(), tx);

  EXPECT_TRUE(ok("archive_category", {{"id", kRent}}).is_null());
  EXPECT_TRUE(ok("archive_category", {{"id", 999}}).is_null());
  const Json start = ok("bootstrap");
  // One less than the 19 seeded: hiding Rent takes one away, and the unknown id 999 changes
  // nothing.
  EXPECT_EQ(start["categories"].size(), 18u);
  for (const auto& c : start["categories"]) EXPECT_NE(c["id"], kRent);
  const Json rows = ok("list_transactions", {{"filter", json::object()}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["category_id"], kRent);
  EXPECT_EQ(rows[0]["category"], "Rent");
}

TEST_F(CategoriesTest, LookupFindsSeededCategories) {
  struct Case {
    const char* name;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {"Sales", kSales},        {"Stock & Supplies", kStock},
      {"Rent", kRent},          {"sales", std::nullopt},  // case counts
      {"Sales ", std::nullopt},                           // no trimming, and no older name
      {"", std::nullopt},       {"Marlowfen Sales", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(category_id_by_name(db(), c.name), c.expected);
  }
}

// After the renames no row is called "Sales", so the lookup goes on to the older name and still
// finds 18. The older name also works when asked for directly, as it is then simply the row's
// current name.
TEST_F(CategoriesTest, LookupFallsBackToOlderNames) {
  rename(kSales, "Marlowfen Sales");
  rename(kRepairs, "Bike & Repairs");
  EXPECT_EQ(category_id_by_name(db(), "Sales"), kSales);
  EXPECT_EQ(category_id_by_name(db(), "Repairs & Maintenance"), kRepairs);
  EXPECT_EQ(category_id_by_name(db(), "Marlowfen Sales"), kSales);
  // Once the current name exists again it wins.
  const int64_t sales = add("Sales");
  // The new row has a higher id than 18 and still wins, because a match on the current name comes
  // before the older names are tried.
  EXPECT_EQ(category_id_by_name(db(), "Sales"), sales);
}

TEST_F(CategoriesTest, LookupPrefersVisibleThenOldest) {
  // A hidden current name still beats a visible older name.
  archive_category(db(), kStock);
  const int64_t older = add("Business Stock (Marlowfen)");
  // Visibility only decides between rows with the same name. The hidden row 13 bears the current
  // name and so beats the visible row with the older one.
  EXPECT_EQ(category_id_by_name(db(), "Stock & Supplies"), kStock);
  EXPECT_EQ(category_id_by_name(db(), "Business Stock (Marlowfen)"), older);

  const int64_t hidden = add("Tips", true);
  // A hidden row is still an answer when no visible one has the name. Once two visible rows exist,
  // the first of them wins over the hidden row, though that is older, and over the one added last.
  EXPECT_EQ(category_id_by_name(db(), "Tips"), hidden);
  const int64_t visible = add("Tips");
  add("Tips");
  EXPECT_EQ(category_id_by_name(db(), "Tips"), visible);
}

// The query fails here because its table does not exist. The lookup answers nullopt instead of
// throwing, so a caller cannot tell a failed query from an unknown name.
TEST(CategoryLookup, FailingDatabaseFindsNothing) {
  auto db = open_memory_database();  // no categories table at all
  EXPECT_EQ(category_id_by_name(*db, "Sales"), std::nullopt);
}

}  // namespace
}  // namespace tindo
