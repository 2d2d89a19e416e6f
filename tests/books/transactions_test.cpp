/*
 * Runs the save_transaction and delete_transaction commands with JSON arguments through ok() and
 * error(), then checks the tables with plain SQL. The save tests cover decoding of the record, the
 * order of the checks, normalising per kind, edits, duplicate references and payee rules. The
 * delete tests reuse that fixture and add two saved transactions, then insert receivables,
 * payments, products and sales by hand to see what a delete gives back. Refusals are followed by
 * row counts, because a failed command must leave no partial change.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/db.hpp"
#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

// Ids of the first-run seed.
constexpr int64_t kCash = 1;
// These ids depend on the order in which the seed inserts its accounts and categories; a reordered
// seed makes the tests below point at other rows.
constexpr int64_t kMtn = 2;
constexpr int64_t kRent = 1;
constexpr int64_t kSales = 18;

// A complete, valid record with its optional fields spelled out as null. A null id asks for a new
// row. Tests overwrite single keys, so whatever a case does not mention stays valid. The key is
// "reference" here, while the column read by stored() is "ref".
json expense(const std::string& date, int64_t amount) {
  return {{"id", nullptr},
          {"date", date},
          {"kind", "expense"},
          {"amount", amount},
          {"fee", 0},
          {"account_id", kCash},
          {"to_account_id", nullptr},
          {"category_id", kRent},
          {"scope", "personal"},
          {"payee", ""},
          {"note", ""},
          {"reference", nullptr}};
}

class SaveTransactionTest : public testing::BooksTest {
 protected:
  // The stored row as the database has it, columns named.
  json stored(int64_t id) {
    // The indexes used below follow this column list from 0, so a column added in the middle
    // shifts every later one.
    SQLite::Statement q(db(),
                        "SELECT date, kind, amount, fee, account_id, to_account_id, category_id, "
                        "scope, payee, note, ref, created_at FROM transactions WHERE id=?1");
    q.bind(1, id);
    // A missing row comes back as JSON null instead of failing here.
    if (!q.executeStep()) return nullptr;
    // SQL NULL becomes JSON null, which lets a test tell "no value" from 0 or an empty text.
    auto opt_int = [&](int i) {
      return q.getColumn(i).isNull() ? json() : json(q.getColumn(i).getInt64());
    };
    auto opt_text = [&](int i) {
      return q.getColumn(i).isNull() ? json() : json(q.getColumn(i).getString());
    };
    return {{"date", q.getColumn(0).getString()},
            {"kind", q.getColumn(1).getString()},
            {"amount", q.getColumn(2).getInt64()},
            {"fee", q.getColumn(3).getInt64()},
            {"account_id", q.getColumn(4).getInt64()},
            {"to_account_id", opt_int(5)},
            {"category_id", opt_int(6)},
            {"scope", q.getColumn(7).getString()},
            {"payee", q.getColumn(8).getString()},
            {"note", q.getColumn(9).getString()},
            {"ref", opt_text(10)},
            {"created_at", q.getColumn(11).getString()}};
  }

  // The query must yield one row with an integer in its first column, as SELECT COUNT(*) does.
  int64_t count(const char* sql) {
    SQLite::Statement q(db(), sql);
    q.executeStep();
    return q.getColumn(0).getInt64();
  }
};

TEST_F(SaveTransactionTest, FillsLeftOutFieldsAndIgnoresUnknownKeys) {
  // There is no id key at all, which must mean the same as a null id: a new row. Fee, scope, payee
  // and note get defaults, while category and reference stay NULL.
  const json tx = {{"date", "2026-11-05"},
                   {"kind", "expense"},
                   {"amount", 3000},
                   {"account_id", kCash},
                   {"colour", "blue"}};
  const Json id = ok("save_transaction", {{"tx", tx}});
  ASSERT_TRUE(id.is_number_integer());
  const json row = stored(id.get<int64_t>());
  EXPECT_EQ(row["fee"], 0);
  EXPECT_EQ(row["scope"], "personal");
  EXPECT_EQ(row["payee"], "");
  EXPECT_EQ(row["note"], "");
  EXPECT_TRUE(row["category_id"].is_null());
  EXPECT_TRUE(row["ref"].is_null());
}

TEST_F(SaveTransactionTest, RefusesUndecodableRecordsWithTheArgumentError) {
  struct Case {
    const char* label;
    json args;
    const char* expected;
  };
  // Leaving a field out and sending null are different things. A missing scope or fee takes its
  // default, as the test above shows, but an explicit null is refused as a wrong type.
  json null_scope = expense("2026-11-05", 100);
  null_scope["scope"] = nullptr;
  json null_fee = expense("2026-11-05", 100);
  null_fee["fee"] = nullptr;
  json text_amount = expense("2026-11-05", 100);
  text_amount["amount"] = "100";
  // The date has no default, so its absence is an error of its own.
  json no_date = expense("2026-11-05", 100);
  no_date.erase("date");
  // These are failures to decode, reported before any check of the values. The text names the
  // argument `tx` and not the field inside it; a missing field is named at the end. When `tx`
  // itself is absent the message speaks of a required key instead.
  const Case cases[] = {
      {"null scope",
       {{"tx", null_scope}},
       "invalid args `tx` for command `save_transaction`: invalid type: null, expected a string"},
      {"null fee",
       {{"tx", null_fee}},
       "invalid args `tx` for command `save_transaction`: invalid type: null, expected i64"},
      {"amount as text",
       {{"tx", text_amount}},
       "invalid args `tx` for command `save_transaction`: invalid type: string \"100\", "
       "expected i64"},
      {"no date",
       {{"tx", no_date}},
       "invalid args `tx` for command `save_transaction`: missing field `date`"},
      {"no tx", json::object(),
       "invalid args `tx` for command `save_transaction`: command save_transaction missing "
       "required key tx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(error("save_transaction", c.args), c.expected);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 0);
}

TEST_F(SaveTransactionTest, ChecksInTheirOrderAndWritesNothingOnRefusal) {
  struct Case {
    const char* label;
    // Keys laid over a valid expense, so just the fields named here can cause the refusal.
    json changes;
    const char* expected;
  };
  // Where a case breaks several fields, the message expected is that of the earliest check:
  // amount, then kind, then transfer target, then date. "2026-02-30" has the right shape but is no
  // calendar day. Unknown accounts and categories are caught by the database's foreign keys, which
  // is why their text is SQLite's own.
  const Case cases[] = {
      {"amount before everything",
       {{"amount", 0}, {"kind", "gift"}, {"date", "soon"}},
       "Amount must be more than zero"},
      {"negative amount", {{"amount", -5}}, "Amount must be more than zero"},
      {"kind before the date", {{"kind", "Income"}, {"date", "soon"}}, "Unknown type"},
      {"transfer without target before the date",
       {{"kind", "transfer"}, {"date", "soon"}},
       "Pick a different account to move the money to"},
      {"transfer to itself",
       {{"kind", "transfer"}, {"to_account_id", kCash}},
       "Pick a different account to move the money to"},
      {"date", {{"date", "2026-02-30"}}, "Invalid date: 2026-02-30"},
      {"missing account", {{"account_id", 999}}, "FOREIGN KEY constraint failed"},
      {"missing category", {{"category_id", 999}}, "FOREIGN KEY constraint failed"},
      {"edit of a missing row", {{"id", 999}}, "That transaction no longer exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    json tx = expense("2026-11-05", 100);
    // update() replaces top-level keys and keeps the rest, so an amount of 100 and the seeded
    // account remain unless the case changes them.
    tx.update(c.changes);
    EXPECT_EQ(error("save_transaction", {{"tx", tx}}), c.expected);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 0);
  // The history must be empty too: a refused save may not leave a record of a change that never
  // took place.
  EXPECT_EQ(count("SELECT COUNT(*) FROM history"), 0);
}

TEST_F(SaveTransactionTest, NormalisesEachKind) {
  struct Case {
    const char* label;
    json changes;
    json expected;  // stored columns that the case is about
  };
  // The kind decides which links survive. Expense and income drop the receiving account even when
  // one is sent; a transfer keeps it and drops the category. A fee of -20 is stored as 0,
  // "Business" is not the exact word and becomes "personal", and a reference of blanks becomes
  // NULL.
  const Case cases[] = {
      {"expense",
       {{"fee", 500},
        {"scope", "business"},
        {"payee", "  Boda Guy "},
        {"note", "\tfuel\n"},
        {"to_account_id", kMtn},
        {"reference", " TX1 "},
        {"date", "2026-3-7"}},
       {{"kind", "expense"},
        {"fee", 500},
        {"scope", "business"},
        {"payee", "Boda Guy"},
        {"note", "fuel"},
        {"to_account_id", nullptr},
        {"category_id", kRent},
        {"ref", "TX1"},
        {"date", "2026-03-07"}}},
      {"income",
       {{"kind", "income"},
        {"category_id", kSales},
        {"fee", -20},
        {"scope", "Business"},
        {"to_account_id", kMtn},
        {"reference", "   "}},
       {{"kind", "income"},
        {"fee", 0},
        {"scope", "personal"},
        {"to_account_id", nullptr},
        {"category_id", kSales},
        {"ref", nullptr}}},
      {"transfer",
       {{"kind", "transfer"}, {"to_account_id", kMtn}, {"category_id", kRent}, {"fee", 300}},
       {{"kind", "transfer"},
        {"fee", 300},
        {"account_id", kCash},
        {"to_account_id", kMtn},
        {"category_id", nullptr}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    json tx = expense("2026-11-05", 25000);
    tx.update(c.changes);
    const int64_t id = ok("save_transaction", {{"tx", tx}}).get<int64_t>();
    const json row = stored(id);
    // Compares just the columns a case lists. The key is printed on failure because the trace
    // names the case but not the column.
    for (const auto& [key, value] : c.expected.items()) {
      EXPECT_EQ(row[key], value) << key;
    }
    EXPECT_EQ(row["amount"], 25000);
  }
}

TEST_F(SaveTransactionTest, EditKeepsIdAndCreationTime) {
  const int64_t id = ok("save_transaction", {{"tx", expense("2026-11-05", 100)}}).get<int64_t>();
  // Sets a creation time that the edit could not produce by itself. Without it, a save and an edit
  // within the same second would look alike even if the edit reset the time.
  db().exec("UPDATE transactions SET created_at='2026-11-05 08:00:00'");
  json edit = expense("2026-11-06", 900);
  edit["id"] = id;
  edit["payee"] = "Landlord";
  EXPECT_EQ(ok("save_transaction", {{"tx", edit}}), id);
  const json row = stored(id);
  EXPECT_EQ(row["amount"], 900);
  EXPECT_EQ(row["date"], "2026-11-06");
  EXPECT_EQ(row["payee"], "Landlord");
  EXPECT_EQ(row["created_at"], "2026-11-05 08:00:00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 1);
}

TEST_F(SaveTransactionTest, DuplicateReferenceIsRefused) {
  json first = expense("2026-11-05", 100);
  first["reference"] = "MP123";
  ok("save_transaction", {{"tx", first}});
  json second = expense("2026-11-06", 200);
  // The blanks are trimmed before the comparison, so this equals the stored MP123.
  second["reference"] = " MP123 ";
  EXPECT_EQ(error("save_transaction", {{"tx", second}}), "This transaction ID is already saved");
  // Blank references are no references, so they never collide.
  for (int i = 0; i < 2; ++i) {
    json blank = expense("2026-11-06", 200);
    blank["reference"] = "  ";
    ok("save_transaction", {{"tx", blank}});
  }
  // The first row plus the two with blank references; the refused one adds nothing.
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 3);
}

TEST_F(SaveTransactionTest, PayeeRuleFollowsTheLastCategorisedPayment) {
  json first = expense("2026-11-05", 100);
  first["payee"] = "Boda Guy";
  ok("save_transaction", {{"tx", first}});
  // Same payee once trimmed and lower-cased, so the rule made with kRent and "personal" is
  // overwritten with category 3 and "business".
  json second = expense("2026-11-06", 100);
  second["payee"] = "boda guy ";
  second["category_id"] = 3;
  second["scope"] = "business";
  ok("save_transaction", {{"tx", second}});
  SQLite::Statement q(db(), "SELECT pattern, category_id, scope FROM payee_rules ORDER BY pattern");
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getString(), "boda guy");
  EXPECT_EQ(q.getColumn(1).getInt64(), 3);
  EXPECT_EQ(q.getColumn(2).getString(), "business");
  // No second row: the two spellings share one rule.
  EXPECT_FALSE(q.executeStep());
}

TEST_F(SaveTransactionTest, IdsAreNeverReused) {
  ok("save_transaction", {{"tx", expense("2026-11-05", 100)}});
  const int64_t second =
      ok("save_transaction", {{"tx", expense("2026-11-05", 200)}}).get<int64_t>();
  // Deletes the highest id on purpose. SQLite's default is to hand out the largest existing id
  // plus one, which would give this id again; the test demands the next one. With ids 1 and 2,
  // deleting 2 must lead to 3. Reuse would let old references to an id point at an unrelated
  // transaction.
  ok("delete_transaction", {{"id", second}});
  EXPECT_EQ(ok("save_transaction", {{"tx", expense("2026-11-05", 300)}}), second + 1);
}

// Rows of money owed and of the shop, written as those features would leave them.
class DeleteTransactionTest : public SaveTransactionTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, because the saves below go into the books it prepares.
    SaveTransactionTest::SetUp();
    // In the fresh database these two saves get ids 1 and 2, and some queries below write those
    // numbers out, so their order matters.
    sale_ = ok("save_transaction", {{"tx", expense("2026-11-05", 5000)}}).get<int64_t>();
    other_ = ok("save_transaction", {{"tx", expense("2026-11-05", 700)}}).get<int64_t>();
    // receivable() files everything under client 1, so that row must exist first.
    db().exec("INSERT INTO clients(id, name) VALUES (1, 'Nakato')");
  }

  // `received` is the total as it stands after the payments. payment() does not add to it, so a
  // test sets both and may make them disagree on purpose.
  void receivable(int64_t id, int64_t amount, int64_t received, const char* status) {
    SQLite::Statement q(db(),
                        "INSERT INTO receivables(id, client_id, amount, due_date, received, "
                        "status) VALUES (?1, 1, ?2, '2026-12-01', ?3, ?4)");
    q.bind(1, id);
    q.bind(2, amount);
    q.bind(3, received);
    q.bind(4, status);
    q.exec();
  }
  void payment(int64_t receivable_id, int64_t transaction_id, int64_t amount) {
    SQLite::Statement q(db(),
                        "INSERT INTO receivable_payments(receivable_id, transaction_id, amount, "
                        "date) VALUES (?1, ?2, ?3, '2026-11-05')");
    q.bind(1, receivable_id);
    q.bind(2, transaction_id);
    q.bind(3, amount);
    q.exec();
  }
  // No stock value means the product's stock is not counted; it is stored as NULL, not as 0.
  void product(int64_t id, std::optional<int64_t> stock) {
    SQLite::Statement q(db(),
                        "INSERT INTO products(id, name, price, stock) VALUES (?1, 'p', 10, ?2)");
    q.bind(1, id);
    if (stock) {
      q.bind(2, *stock);
    } else {
      // bind() with an index alone binds NULL.
      q.bind(2);
    }
    q.exec();
  }
  // `qty` is what was sold and `taken` what left the stock. The two are stored apart because the
  // delete gives back just the second. The stock passed to product() is the level after the sale.
  void sale(int64_t product_id, int64_t transaction_id, int64_t qty, int64_t taken) {
    SQLite::Statement q(db(),
                        "INSERT INTO product_sales(product_id, transaction_id, qty, taken, amount, "
                        "date) VALUES (?1, ?2, ?3, ?4, 100, '2026-11-05')");
    q.bind(1, product_id);
    q.bind(2, transaction_id);
    q.bind(3, qty);
    q.bind(4, taken);
    q.exec();
  }
  json receivable_state(int64_t id) {
    SQLite::Statement q(db(), "SELECT received, status FROM receivables WHERE id=?1");
    q.bind(1, id);
    if (!q.executeStep()) return nullptr;
    // Braces starting with a number make a JSON array, [received, status], the same shape as the
    // expected values in the tests.
    return {q.getColumn(0).getInt64(), q.getColumn(1).getString()};
  }
  json stock(int64_t id) {
    SQLite::Statement q(db(), "SELECT stock FROM products WHERE id=?1");
    q.bind(1, id);
    q.executeStep();
    return q.getColumn(0).isNull() ? json() : json(q.getColumn(0).getInt64());
  }

  int64_t sale_ = 0;
  int64_t other_ = 0;
};

TEST_F(DeleteTransactionTest, GivesBackPaymentsOnMoneyOwed) {
  receivable(1, 1000, 1000, "paid");     // still short after the delete: open again
  receivable(2, 500, 300, "open");       // payment larger than what is left: floor at 0
  receivable(3, 800, 200, "cancelled");  // stays cancelled
  receivable(4, 1000, 1500, "paid");     // still reaches the amount: stays paid
  receivable(5, 600, 600, "paid");       // paid by the other transaction: untouched
  // What each receivable should end with: 1000 - 400 = 600, below 1000, so open again; 300 - 450
  // would be -150, so 0; 200 - 500 likewise 0, still cancelled; 1500 - 200 = 1300, still at least
  // 1000, so paid. The fifth belongs to the other transaction and keeps its 600.
  payment(1, sale_, 400);
  payment(2, sale_, 450);
  payment(3, sale_, 500);
  payment(4, sale_, 200);
  payment(5, other_, 600);

  EXPECT_TRUE(ok("delete_transaction", {{"id", sale_}}).is_null());

  const std::pair<int64_t, json> expected[] = {
      {1, {600, "open"}},  {2, {0, "open"}},   {3, {0, "cancelled"}},
      {4, {1300, "paid"}}, {5, {600, "paid"}},
  };
  for (const auto& [id, state] : expected) {
    SCOPED_TRACE(id);
    EXPECT_EQ(receivable_state(id), state);
  }
  // The payment left over is the one made by other_, whose id is 2.
  EXPECT_EQ(count("SELECT COUNT(*) FROM receivable_payments"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM receivable_payments WHERE transaction_id=2"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions WHERE id=1"), 0);
}

TEST_F(DeleteTransactionTest, GivesBackTheStockItsSalesTook) {
  product(1, 5);
  product(2, std::nullopt);
  product(3, 9);
  sale(1, sale_, 3, 2);  // the units taken count, not the quantity sold
  sale(1, sale_, 1, 1);
  sale(2, sale_, 4, 4);
  sale(3, other_, 2, 2);

  ok("delete_transaction", {{"id", sale_}});

  // 5 plus the units taken by both sales lines, 2 + 1, gives 8. Using the quantities would give 9.
  EXPECT_EQ(stock(1), 8);
  // Uncounted stock must stay NULL; adding 4 to it may not turn it into a number.
  EXPECT_EQ(stock(2), nullptr);
  EXPECT_EQ(stock(3), 9);
  EXPECT_EQ(count("SELECT COUNT(*) FROM product_sales WHERE transaction_id=1"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM product_sales WHERE transaction_id=2"), 1);
}

TEST_F(DeleteTransactionTest, LeavesTheDeletionInTheHistory) {
  ok("delete_transaction", {{"id", sale_}});
  // Takes the newest entry for this row, so earlier entries about the same transaction cannot be
  // mistaken for the deletion. `before` holds the row as JSON, and 5000 is the amount saved in
  // SetUp.
  SQLite::Statement q(db(),
                      "SELECT action, before FROM history WHERE tbl='transactions' AND "
                      "row_id=?1 ORDER BY id DESC LIMIT 1");
  q.bind(1, sale_);
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getString(), "delete");
  EXPECT_EQ(json::parse(q.getColumn(1).getString())["amount"], 5000);
}

TEST_F(DeleteTransactionTest, UnknownIdChangesNothing) {
  // Comparing the connection's change counter catches a write to any table, including ones no
  // query here looks at.
  const int64_t before = total_changes(db());
  EXPECT_TRUE(ok("delete_transaction", {{"id", 999}}).is_null());
  EXPECT_EQ(total_changes(db()), before);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 2);
}

TEST_F(DeleteTransactionTest, FailureLeavesEverythingAsItWas) {
  receivable(1, 1000, 1000, "paid");
  payment(1, sale_, 400);
  product(1, 5);
  sale(1, sale_, 2, 2);
  // Makes the delete of the transaction row itself fail. Whatever the command had already given
  // back to receivables and stock must then be undone with it. A TEMP trigger belongs to this
  // connection alone.
  db().exec(
      "CREATE TEMP TRIGGER refuse BEFORE DELETE ON transactions "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");

  EXPECT_EQ(error("delete_transaction", {{"id", sale_}}), "refused");

  EXPECT_EQ(receivable_state(1), json({1000, "paid"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM receivable_payments"), 1);
  EXPECT_EQ(stock(1), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM product_sales"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 2);
}

TEST_F(DeleteTransactionTest, StockThatWouldOverflowIsRefused) {
  // One below the largest 64-bit value, so giving back 5 units passes the limit by 4. In SQL such
  // a sum would quietly turn into a floating point number, so the whole delete has to be refused
  // instead.
  product(1, std::numeric_limits<int64_t>::max() - 1);
  sale(1, sale_, 5, 5);
  EXPECT_EQ(error("delete_transaction", {{"id", sale_}}), "That amount is too large");
  EXPECT_EQ(stock(1), std::numeric_limits<int64_t>::max() - 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 2);
}

TEST_F(DeleteTransactionTest, IdMustBeAnInteger) {
  // The text "1" names an existing row, yet it is not converted; 1.5 is likewise not cut down to
  // 1. Both transactions must still be there afterwards.
  EXPECT_EQ(error("delete_transaction", {{"id", "1"}}),
            "invalid args `id` for command `delete_transaction`: invalid type: string \"1\", "
            "expected i64");
  EXPECT_EQ(error("delete_transaction", {{"id", 1.5}}),
            "invalid args `id` for command `delete_transaction`: invalid type: floating point "
            "`1.5`, expected i64");
  EXPECT_EQ(count("SELECT COUNT(*) FROM transactions"), 2);
}

}  // namespace
}  // namespace tindo
