/*
 * Calls write_transaction directly on a fresh in-memory database and checks both its refusals and
 * what it stores. The cases start from the valid record built by expense(), change a few fields,
 * and then compare the text of the thrown exception or read the tables back with SQL. Because
 * SetUp builds new books for each test, row counts are exact totals. The later tests cover what
 * one write must keep together: the transaction row, the payee rule learned from it, and the
 * connection's return to autocommit after a refusal.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "base/error.hpp"
#include "books/schema.hpp"
#include "books/transaction_writer.hpp"

namespace tindo {
namespace {

class TransactionWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = open_memory_database();
    init_books(*db_);
  }

  // Account 1 and category 2 have to exist in the books that init_books sets up, since foreign
  // keys are enforced and the write would be refused otherwise. It is static so that the
  // captureless lambda in the first test can call it without a fixture object.
  static TxInput expense() {
    TxInput tx;
    tx.date = "2026-03-07";
    tx.kind = TxKind::Expense;
    tx.amount = 5000;
    tx.account_id = 1;
    tx.category_id = 2;
    return tx;
  }

  // A write that goes through yields "(no error)", so an expected refusal that does not happen
  // shows up as a plain text mismatch. Such a write stays in the database and counts in rows().
  std::string error_of(const TxInput& tx) {
    try {
      write_transaction(*db_, tx);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no error)";
  }

  // The table name is joined into the SQL because SQLite cannot bind an identifier as a parameter.
  int64_t rows(const char* table) {
    SQLite::Statement q(*db_, std::string("SELECT COUNT(*) FROM ") + table);
    q.executeStep();
    return q.getColumn(0).getInt64();
  }

  std::unique_ptr<Db> db_;
};

TEST_F(TransactionWriterTest, ChecksComeInTheirOrder) {
  struct Case {
    const char* name;
    TxInput tx;
    const char* error;
  };
  auto with = [](auto change) {
    TxInput tx = expense();
    change(tx);
    return tx;
  };
  // Several cases break two fields at once, and the expected message tells which check ran first.
  // With amount 0 and no valid kind the amount is reported; with no valid kind and the date "x"
  // the kind is reported.
  const Case cases[] = {
      {"zero amount and bad kind", with([](TxInput& t) {
         t.amount = 0;
         t.kind = read_tx_kind("gift");
       }),
       "Amount must be more than zero"},
      {"negative amount", with([](TxInput& t) { t.amount = -5; }), "Amount must be more than zero"},
      {"kind case counts", with([](TxInput& t) {
         t.kind = read_tx_kind("Expense");
         t.date = "x";
       }),
       "Unknown type"},
      {"transfer without target", with([](TxInput& t) {
         t.kind = TxKind::Transfer;
         t.date = "x";
       }),
       "Pick a different account to move the money to"},
      {"transfer to itself", with([](TxInput& t) {
         t.kind = TxKind::Transfer;
         t.to_account_id = 1;
       }),
       "Pick a different account to move the money to"},
      {"bad date", with([](TxInput& t) { t.date = "07/03/2026"; }), "Invalid date: 07/03/2026"},
      {"unknown account", with([](TxInput& t) { t.account_id = 99; }),
       "FOREIGN KEY constraint failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(error_of(c.tx), c.error);
  }
  // One count after the loop is enough: a row left behind by any of the refused cases would make
  // it non-zero.
  EXPECT_EQ(rows("transactions"), 0);
  EXPECT_EQ(rows("payee_rules"), 0);
}

TEST_F(TransactionWriterTest, NormalisesWhatItStores) {
  TxInput tx = expense();
  tx.date = "2026-3-7";
  tx.fee = -50;
  // The scope is matched with its case, so "Business" is not taken as "business" and falls back to
  // "personal".
  tx.scope = "Business";
  tx.payee = "  Boda Guy ";
  // The note starts with a no-break space, so trimming has to cover more than ASCII blanks.
  tx.note = "\u00a0fuel ";
  tx.reference = "   ";
  // An expense has no receiving account, so this value is dropped and the column is NULL.
  tx.to_account_id = 3;
  const int64_t id = write_transaction(*db_, tx);
  SQLite::Statement q(*db_,
                      "SELECT date, fee, scope, payee, note, ref IS NULL, to_account_id IS NULL "
                      "FROM transactions WHERE id = ?1");
  q.bind(1, id);
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getString(), "2026-03-07");
  EXPECT_EQ(q.getColumn(1).getInt64(), 0);
  EXPECT_EQ(q.getColumn(2).getString(), "personal");
  EXPECT_EQ(q.getColumn(3).getString(), "Boda Guy");
  EXPECT_EQ(q.getColumn(4).getString(), "fuel");
  EXPECT_EQ(q.getColumn(5).getInt(), 1);
  EXPECT_EQ(q.getColumn(6).getInt(), 1);

  // The reverse of the case above: a transfer keeps its target but loses category 2, which
  // expense() filled in.
  TxInput transfer = expense();
  transfer.kind = TxKind::Transfer;
  transfer.to_account_id = 2;
  const int64_t transfer_id = write_transaction(*db_, transfer);
  SQLite::Statement t(*db_, "SELECT category_id IS NULL FROM transactions WHERE id = ?1");
  t.bind(1, transfer_id);
  ASSERT_TRUE(t.executeStep());
  EXPECT_EQ(t.getColumn(0).getInt(), 1);
}

TEST_F(TransactionWriterTest, ReferencesAreUniqueOnceTrimmed) {
  TxInput tx = expense();
  tx.reference = " MP240301.1234 ";
  write_transaction(*db_, tx);
  tx.reference = "MP240301.1234";
  EXPECT_EQ(error_of(tx), "This transaction ID is already saved");
  // Rows without a reference do not collide with each other, so both writes succeed and the total
  // is 1 + 2 = 3.
  tx.reference = std::nullopt;
  write_transaction(*db_, tx);
  write_transaction(*db_, tx);
  EXPECT_EQ(rows("transactions"), 3);
  tx.reference = "MP240301.1234";
  try {
    write_transaction(*db_, tx);
  } catch (const std::exception& e) {
    try {
      // Takes the duplicate-reference exception just caught and throws an Error worded for orders
      // in its place.
      rethrow_order_already_posted(e);
    } catch (const Error& reworded) {
      EXPECT_STREQ(reworded.what(), "This order is already in your books");
    }
  }
}

TEST_F(TransactionWriterTest, EditKeepsIdAndRefusesMissingRows) {
  TxInput tx = expense();
  const int64_t id = write_transaction(*db_, tx);
  // A set id turns the write into an edit of that row, which returns the same id and adds no row.
  tx.id = id;
  tx.amount = 7000;
  tx.payee = "Shell";
  EXPECT_EQ(write_transaction(*db_, tx), id);
  EXPECT_EQ(rows("transactions"), 1);

  tx.id = 999;
  // A payee with a category would normally leave a rule under its lower-cased name, so looking for
  // 'ghost' shows that the refused edit left none.
  tx.payee = "Ghost";
  EXPECT_EQ(error_of(tx), "That transaction no longer exists");
  SQLite::Statement q(*db_, "SELECT COUNT(*) FROM payee_rules WHERE pattern = 'ghost'");
  q.executeStep();
  EXPECT_EQ(q.getColumn(0).getInt(), 0);
}

TEST_F(TransactionWriterTest, PayeeRulesKeepTheLastCategoryPerLowerCasedPayee) {
  TxInput tx = expense();
  tx.payee = "Boda Guy";
  tx.category_id = 3;
  write_transaction(*db_, tx);
  // Trimmed and lower-cased, this is the same pattern as "Boda Guy", so category 5 and the
  // business scope replace what the first write stored.
  tx.payee = "boda guy ";
  tx.category_id = 5;
  tx.scope = "business";
  write_transaction(*db_, tx);
  // Lower-casing must reach beyond ASCII: É becomes é in the stored pattern. Category 5 and the
  // scope carry over from the previous write.
  tx.payee = "\u00c9COLE";
  write_transaction(*db_, tx);
  tx.payee = "No Category";
  // Without a category there is nothing to learn, so this payee must be absent from the rules
  // below.
  tx.category_id = std::nullopt;
  write_transaction(*db_, tx);

  SQLite::Statement q(*db_, "SELECT pattern, category_id, scope FROM payee_rules ORDER BY pattern");
  std::vector<std::string> rules;
  while (q.executeStep()) {
    rules.push_back(q.getColumn(0).getString() + "|" + q.getColumn(1).getString() + "|" +
                    q.getColumn(2).getString());
  }
  EXPECT_EQ(rules, (std::vector<std::string>{"boda guy|5|business", "\u00e9cole|5|business"}));
}

TEST_F(TransactionWriterTest, ARefusedWriteLeavesNoOpenTransaction) {
  TxInput tx = expense();
  tx.reference = "MP1";
  write_transaction(*db_, tx);
  EXPECT_EQ(error_of(tx), "This transaction ID is already saved");
  // Back in autocommit: the next write is committed, and a transaction can begin.
  EXPECT_TRUE(db_->getHandle() && sqlite3_get_autocommit(db_->getHandle()));
  tx.reference = "MP2";
  write_transaction(*db_, tx);
  // SQLite refuses a BEGIN inside an open transaction, so this line would throw if the refused
  // write had left one behind.
  SQLite::Transaction next(*db_);
  next.commit();
  EXPECT_EQ(rows("transactions"), 2);
}

TEST_F(TransactionWriterTest, ARowAndItsRuleLandTogether) {
  // A rule that cannot be written (category id that the rule table refuses) takes the row
  // back with it.
  db_->exec(
      "CREATE TRIGGER refuse_rule BEFORE INSERT ON payee_rules BEGIN "
      "SELECT RAISE(ABORT, 'rule refused'); END");
  TxInput tx = expense();
  tx.payee = "Owino";
  EXPECT_EQ(error_of(tx), "rule refused");
  // RAISE(ABORT) undoes just the failing statement, so the row inserted beside the rule disappears
  // only if both writes share a transaction that is rolled back.
  EXPECT_EQ(rows("transactions"), 0);
}

}  // namespace
}  // namespace tindo
