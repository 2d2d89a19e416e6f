#include <gtest/gtest.h>

#include "base/db.hpp"
#include "base/error.hpp"
#include "books/books_file.hpp"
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

// Books from elsewhere whose table `table` was made by `create` instead of this build, holding
// the rows `rows` adds (foreign keys not enforced while they are written).
std::vector<uint8_t> books_with_table(const char* table, const char* create, const char* rows) {
  auto db = open_memory_database();
  init_books(*db);
  db->exec("PRAGMA foreign_keys = OFF");
  db->exec(std::string("DROP TABLE ") + table);
  db->exec(create);
  if (*rows != '\0') db->exec(rows);
  return serialize_database(*db);
}

std::string table_sql(Db& db, const std::string& table) {
  SQLite::Statement q(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1");
  q.bind(1, table);
  return q.executeStep() ? q.getColumn(0).getString() : "(none)";
}

// A table of older books is compared by its columns and constraints, not its text: written
// another way it is taken over into this build's shape with all its rows.
TEST(OutsideBooks, OlderTablesWrittenAnotherWayAreTakenOverIntoThisShape) {
  struct Case {
    const char* what;
    const char* table;
    const char* create;
    const char* rows;
    const char* check;  // a query on the opened books that must answer 1
  };
  const Case cases[] = {
      {"on one line, no AUTOINCREMENT, no REFERENCES", "transactions",
       "CREATE TABLE transactions(id INTEGER PRIMARY KEY, date TEXT NOT NULL, kind TEXT NOT "
       "NULL, amount INTEGER NOT NULL, fee INTEGER NOT NULL DEFAULT 0, account_id INTEGER NOT "
       "NULL, to_account_id INTEGER, category_id INTEGER, scope TEXT NOT NULL DEFAULT "
       "'personal', payee TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '', ref TEXT, "
       "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",
       "INSERT INTO transactions(id, date, kind, amount, account_id, category_id, payee) VALUES "
       "(7, '2024-03-01', 'expense', 1500, 2, 3, 'Shell'), (9, '2024-03-02', 'income', 80, 1, "
       "NULL, '')",
       "SELECT COUNT(*) = 2 AND SUM(amount) = 1580 AND MAX(id) = 9 AND "
       "MIN(payee) = '' FROM transactions"},
      {"AUTOINCREMENT kept, ids it handed out stay spent", "transactions",
       "CREATE TABLE transactions (id integer primary key autoincrement, date text not null, "
       "kind text not null, amount integer not null, fee integer not null default 0, account_id "
       "integer not null references accounts(id), to_account_id integer references accounts, "
       "category_id integer references categories(id), scope text not null default 'personal', "
       "payee text not null default '', note text not null default '', ref text, created_at "
       "text not null default current_timestamp)",
       "INSERT INTO transactions(date, kind, amount, account_id) VALUES ('2024-03-01', 'income', "
       "5, 1), ('2024-03-01', 'income', 6, 1); DELETE FROM transactions WHERE id = 2",
       "SELECT seq = 2 FROM sqlite_sequence WHERE name = 'transactions'"},
      {"columns in another order, quoted, lower-case types", "accounts",
       "CREATE TABLE \"accounts\" (\"id\" integer primary key, \"archived\" int not null "
       "default 0, name text not null, kind text not null default 'cash', opening_balance "
       "integer not null default 0)",
       "INSERT INTO accounts(id, name, kind, opening_balance, archived) VALUES (1, 'Till', "
       "'cash', 250, 1)",
       "SELECT COUNT(*) = 1 AND name = 'Till' AND opening_balance = 250 AND archived = 1 FROM "
       "accounts"},
      {"without the cascade of its messages", "chat_messages",
       "CREATE TABLE chat_messages (id INTEGER PRIMARY KEY, chat_id INTEGER NOT NULL REFERENCES "
       "chats(id), role TEXT NOT NULL, content TEXT NOT NULL, at TEXT NOT NULL)",
       "INSERT INTO chats(id, title) VALUES (1, 'Rent'); INSERT INTO chat_messages(chat_id, "
       "role, content, at) VALUES (1, 'user', 'How much?', '2024-01-01 10:00:00')",
       "SELECT COUNT(*) = 1 FROM pragma_foreign_key_list('chat_messages') WHERE on_delete = "
       "'CASCADE'"},
      {"a NOT NULL missing, rows that have their values", "meta",
       "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT)",
       "INSERT INTO meta VALUES ('seeded', '1'), ('biz_setup', '1'), ('biz_name', 'Kato "
       "Hardware')",
       "SELECT value = 'Kato Hardware' FROM meta WHERE key = 'biz_name'"},
      {"the word check only in a text and a comment", "payee_rules",
       "CREATE TABLE payee_rules ( -- check nothing here\n pattern TEXT PRIMARY KEY, "
       "category_id INTEGER NOT NULL, scope TEXT NOT NULL DEFAULT 'check')",
       "INSERT INTO payee_rules VALUES ('shell', 3, 'business')",
       "SELECT scope = 'business' FROM payee_rules"},
  };
  auto fresh = open_memory_database();
  init_books(*fresh);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Db> books;
    try {
      books =
          open_books_from_image(books_with_table(c.table, c.create, c.rows), ImageOrigin::Outside);
    } catch (const Error& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_EQ(table_sql(*books, c.table), table_sql(*fresh, c.table));
    EXPECT_EQ(count(*books, c.check), 1);
    EXPECT_EQ(count(*books,
                    "SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check "
                    "<> 'ok'"),
              0);
  }
  // The taken-over transactions hand out no id twice, as this build's own do.
  auto books = open_books_from_image(
      books_with_table("transactions", cases[0].create, cases[0].rows), ImageOrigin::Outside);
  books->exec("DELETE FROM transactions WHERE id = 9");
  books->exec(
      "INSERT INTO transactions(date, kind, amount, account_id) VALUES ('2024-04-01', "
      "'income', 1, 1)");
  EXPECT_EQ(count(*books, "SELECT MAX(id) FROM transactions"), 10);
}

// Whatever is not the same table written another way stays refused: what it lacks or adds,
// a constraint this build does not have, or rows that do not fit this build's.
TEST(OutsideBooks, TablesOfAnotherShapeAreRefused) {
  struct Case {
    const char* what;
    const char* table;
    const char* create;
    const char* rows;
  };
  const Case cases[] = {
      {"a view", "categories", "CREATE VIEW categories AS SELECT 1 AS id", ""},
      {"a virtual table", "goals",
       "CREATE VIRTUAL TABLE goals USING rtree(id, target_low, target_high)", ""},
      {"a column missing", "accounts",
       "CREATE TABLE accounts (id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind TEXT NOT NULL, "
       "opening_balance INTEGER NOT NULL)",
       ""},
      {"a column more", "accounts",
       "CREATE TABLE accounts (id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind TEXT NOT NULL, "
       "opening_balance INTEGER NOT NULL, archived INTEGER NOT NULL, pin TEXT)",
       ""},
      {"a foreign CHECK", "bills",
       "CREATE TABLE bills (id INTEGER PRIMARY KEY, name TEXT NOT NULL, amount INTEGER NOT "
       "NULL, next_due TEXT NOT NULL, repeat_months INTEGER NOT NULL DEFAULT 1, category_id "
       "INTEGER, account_id INTEGER, scope TEXT NOT NULL DEFAULT 'personal', note TEXT NOT NULL "
       "DEFAULT '', active INTEGER NOT NULL DEFAULT 1, check (amount > 1000000))",
       ""},
      {"a generated column", "goals",
       "CREATE TABLE goals (id INTEGER PRIMARY KEY, name TEXT NOT NULL, target INTEGER NOT "
       "NULL, due_date TEXT, saved INTEGER GENERATED ALWAYS AS (target * 2), archived INTEGER "
       "NOT NULL DEFAULT 0)",
       ""},
      {"a foreign REFERENCES", "payee_rules",
       "CREATE TABLE payee_rules (pattern TEXT PRIMARY KEY, category_id INTEGER NOT NULL "
       "REFERENCES categories(id), scope TEXT NOT NULL DEFAULT 'personal')",
       ""},
      {"a foreign cascade", "receivable_payments",
       "CREATE TABLE receivable_payments (id INTEGER PRIMARY KEY, receivable_id INTEGER NOT NULL "
       "REFERENCES receivables(id) ON DELETE CASCADE, transaction_id INTEGER, amount INTEGER "
       "NOT NULL, date TEXT NOT NULL)",
       ""},
      {"a foreign UNIQUE", "accounts",
       "CREATE TABLE accounts (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, kind TEXT NOT "
       "NULL, opening_balance INTEGER NOT NULL, archived INTEGER NOT NULL)",
       ""},
      {"amounts stored as text", "transactions",
       "CREATE TABLE transactions(id INTEGER PRIMARY KEY, date TEXT NOT NULL, kind TEXT NOT "
       "NULL, amount TEXT NOT NULL, fee INTEGER NOT NULL DEFAULT 0, account_id INTEGER NOT NULL, "
       "to_account_id INTEGER, category_id INTEGER, scope TEXT NOT NULL DEFAULT 'personal', "
       "payee TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '', ref TEXT, created_at TEXT "
       "NOT NULL DEFAULT CURRENT_TIMESTAMP)",
       ""},
      {"no primary key", "meta", "CREATE TABLE meta (key TEXT, value TEXT NOT NULL)", ""},
      {"a row that breaks a NOT NULL", "meta",
       "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)",
       "INSERT INTO meta VALUES ('seeded', '1'), ('biz_setup', '1'), ('biz_name', NULL)"},
      {"a row that points at no account", "transactions",
       "CREATE TABLE transactions(id INTEGER PRIMARY KEY, date TEXT NOT NULL, kind TEXT NOT "
       "NULL, amount INTEGER NOT NULL, fee INTEGER NOT NULL DEFAULT 0, account_id INTEGER NOT "
       "NULL, to_account_id INTEGER, category_id INTEGER, scope TEXT NOT NULL DEFAULT "
       "'personal', payee TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '', ref TEXT, "
       "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",
       "INSERT INTO transactions(date, kind, amount, account_id) VALUES ('2024-03-01', "
       "'expense', 10, 99)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto image = books_with_table(c.table, c.create, c.rows);
    try {
      open_books_from_image(image, ImageOrigin::Outside);
      ADD_FAILURE() << "opened";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "That file is not a Tindo data file");
    }
  }
}

}  // namespace
}  // namespace tindo
