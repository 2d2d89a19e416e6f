#include <gtest/gtest.h>

#include "base/db.hpp"
#include "books/schema.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

int64_t count(Db& db, const char* sql) {
  SQLite::Statement q(db, sql);
  q.executeStep();
  return q.getColumn(0).getInt64();
}

std::string text(Db& db, const char* sql) {
  SQLite::Statement q(db, sql);
  if (!q.executeStep() || q.getColumn(0).isNull()) return "NULL";
  return q.getColumn(0).getString();
}

class SchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = open_memory_database();
    init_books(*db_);
  }
  Db& db() { return *db_; }
  std::unique_ptr<Db> db_;
};

TEST_F(SchemaTest, NewBooksHoldTheSeedAndNoHistory) {
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM accounts"), 4);
  EXPECT_EQ(text(db(), "SELECT group_concat(name || ':' || kind, ',') FROM accounts"),
            "Cash:cash,MTN MoMo:mobile_money,Airtel Money:mobile_money,Bank:bank");
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM categories WHERE kind='expense'"), 16);
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM categories WHERE kind='income'"), 3);
  EXPECT_EQ(text(db(), "SELECT name || color FROM categories WHERE id=15"),
            "Untracked / Unknown#9ca3af");
  EXPECT_EQ(text(db(), "SELECT name FROM categories WHERE id=17"), "Client Payments");
  EXPECT_EQ(get_meta(db(), "seeded"), "1");
  EXPECT_EQ(get_meta(db(), "biz_setup"), "0");
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM meta"), 2);
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM history"), 0);
  EXPECT_EQ(count(db(),
                  "SELECT COUNT(*) FROM sqlite_schema WHERE type='table' AND name NOT "
                  "LIKE 'sqlite%'"),
            18);
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM sqlite_schema WHERE type='trigger'"), 24);
  EXPECT_EQ(count(db(),
                  "SELECT COUNT(*) FROM sqlite_schema WHERE type='index' AND name IN "
                  "('tx_ref','tx_date','orders_date','chat_messages_chat',"
                  "'product_sales_date','history_row')"),
            6);
}

TEST_F(SchemaTest, RunningTwiceAddsNothing) {
  const int64_t objects = count(db(), "SELECT COUNT(*) FROM sqlite_schema");
  init_books(db());
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM sqlite_schema"), objects);
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM accounts"), 4);
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM categories"), 19);
}

TEST_F(SchemaTest, TriggersRecordAddEditAndDelete) {
  db().exec(
      "INSERT INTO transactions(date, kind, amount, account_id, category_id, payee) "
      "VALUES ('2026-03-01', 'expense', 5000, 1, 2, 'Owino')");
  EXPECT_EQ(text(db(), "SELECT action || ' ' || tbl || ' ' || row_id FROM history"),
            "add transactions 1");
  EXPECT_EQ(text(db(), "SELECT after FROM history"),
            R"({"date":"2026-03-01","kind":"expense","amount":5000,"fee":0,"account_id":1,)"
            R"("to_account_id":null,"category_id":2,"scope":"personal","payee":"Owino",)"
            R"("note":"","ref":null})");

  db().exec("UPDATE transactions SET amount = 5000 WHERE id = 1");  // nothing tracked moved
  db().exec("UPDATE transactions SET created_at = '2000-01-01 00:00:00' WHERE id = 1");
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM history"), 1);

  db().exec("UPDATE transactions SET amount = 6000 WHERE id = 1");
  EXPECT_EQ(text(db(),
                 "SELECT json_extract(before, '$.amount') || '>' || "
                 "json_extract(after, '$.amount') FROM history WHERE action='edit'"),
            "5000>6000");

  db().exec("DELETE FROM transactions WHERE id = 1");
  EXPECT_EQ(text(db(),
                 "SELECT json_extract(before, '$.payee') FROM history WHERE "
                 "action='delete'"),
            "Owino");
  EXPECT_EQ(text(db(), "SELECT after FROM history WHERE action='delete'"), "NULL");
}

TEST_F(SchemaTest, UntrackedColumnsWriteNoHistory) {
  db().exec("INSERT INTO orders(date, product, sale_total) VALUES ('2026-03-01', 'Soap', 3000)");
  db().exec("UPDATE orders SET posted_at = '2026-03-02', income_tx_id = 9 WHERE id = 1");
  db().exec("INSERT INTO clients(name) VALUES ('Sarah')");
  db().exec("INSERT INTO receivables(client_id, amount, due_date) VALUES (1, 100, '2026-04-01')");
  db().exec(
      "INSERT INTO invoices(receivable_id, number, issued) VALUES (1, 'INV-1', "
      "'2026-03-01')");
  db().exec("UPDATE invoices SET note = 'thanks' WHERE id = 1");
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM history WHERE action='edit'"), 0);
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM history WHERE action='add'"), 4);
}

TEST_F(SchemaTest, ConstraintsHold) {
  db().exec(
      "INSERT INTO transactions(date, kind, amount, account_id, ref) VALUES "
      "('2026-03-01', 'income', 1, 1, ''), ('2026-03-01', 'income', 1, 1, ''), "
      "('2026-03-01', 'income', 1, 1, NULL), ('2026-03-01', 'income', 1, 1, NULL), "
      "('2026-03-01', 'income', 1, 1, 'MP1')");
  EXPECT_THROW(db().exec("INSERT INTO transactions(date, kind, amount, account_id, ref) VALUES "
                         "('2026-03-01', 'income', 1, 1, 'MP1')"),
               SQLite::Exception);
  try {
    db().exec("DELETE FROM accounts WHERE id = 1");
    ADD_FAILURE() << "an account in use was deleted";
  } catch (const SQLite::Exception& e) {
    EXPECT_STREQ(e.what(), "FOREIGN KEY constraint failed");
  }
  db().exec("INSERT INTO chats(title) VALUES ('Q')");
  db().exec("INSERT INTO chat_messages(chat_id, role, content) VALUES (1, 'user', 'hi')");
  db().exec("DELETE FROM chats WHERE id = 1");
  EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM chat_messages"), 0);
}

TEST_F(SchemaTest, TransactionIdsAreNeverReused) {
  db().exec(
      "INSERT INTO transactions(date, kind, amount, account_id) VALUES "
      "('2026-03-01', 'income', 1, 1), ('2026-03-01', 'income', 2, 1)");
  db().exec("DELETE FROM transactions WHERE id = 2");
  db().exec(
      "INSERT INTO transactions(date, kind, amount, account_id) VALUES "
      "('2026-03-01', 'income', 3, 1)");
  EXPECT_EQ(count(db(), "SELECT MAX(id) FROM transactions"), 3);
}

TEST(SchemaSeed, SeedsOnlyBooksWithoutTheSeededKey) {
  auto db = open_memory_database();
  db->exec("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  db->exec("INSERT INTO meta VALUES ('seeded', '0')");
  init_books(*db);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM accounts"), 0);
  // Seeded before the business profile existed: a fixed profile, once.
  EXPECT_EQ(get_meta(*db, "biz_setup"), "1");
  EXPECT_EQ(get_meta(*db, "biz_kind"), "services");
  EXPECT_TRUE(get_meta(*db, "biz_name").has_value());
  set_meta(*db, "biz_name", "Changed");
  init_books(*db);
  EXPECT_EQ(get_meta(*db, "biz_name"), "Changed");
}

TEST(SchemaSeed, OutsideTriggersAreReplacedByTheProgramsOwn) {
  auto source = open_memory_database();
  init_books(*source);
  // A copy from elsewhere that hides its own trigger under the program's trigger name.
  source->exec("DROP TRIGGER hist_transactions_add");
  source->exec(
      "CREATE TRIGGER hist_transactions_add AFTER INSERT ON transactions BEGIN "
      "DELETE FROM accounts WHERE id = 4; END");
  source->exec("CREATE VIEW spy AS SELECT * FROM meta");
  const auto image = serialize_database(*source);

  auto copy = open_memory_database();
  load_database_image(*copy, image);
  drop_outside_triggers_and_views(*copy);
  init_books(*copy);
  copy->exec(
      "INSERT INTO transactions(date, kind, amount, account_id) VALUES "
      "('2026-03-01', 'income', 1, 1)");
  EXPECT_EQ(count(*copy, "SELECT COUNT(*) FROM accounts"), 4);
  EXPECT_EQ(count(*copy, "SELECT COUNT(*) FROM history WHERE tbl='transactions'"), 1);
  EXPECT_EQ(count(*copy, "SELECT COUNT(*) FROM sqlite_schema WHERE type='view'"), 0);
}

}  // namespace
}  // namespace tindo
