/*
 * Checks that a deleted transaction can be restored from its history entry, under its old id and
 * with its effects on money owed and stock, and that a refused restore adds no rows. The tests
 * mostly go through commands: record writes a row, delete_transaction removes it and returns the
 * id of the history entry, and put_back or refused tries to restore from that id. The row helper
 * turns a transaction into one string, so the state before and after compares in a single step.
 * The closing tests call the look-up helpers directly.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "books/money_fixture.hpp"
#include "books/put_back.hpp"

namespace tindo::testing {
namespace {

class PutBackTest : public MoneyTest {
 protected:
  // Deletes a transaction through the command, as the page does.
  int64_t delete_transaction(int64_t id) {
    ok("delete_transaction", {{"id", id}});
    // The newest matching entry belongs to the delete just made, so the id is read before any
    // other delete can add a later one.
    return scalar("SELECT MAX(id) FROM history WHERE action='delete' AND tbl='transactions'");
  }
  void run(int64_t id, const char* sql) {
    SQLite::Statement q(db(), sql);
    // The SQL may use ?1 several times; this single bind fills every place, so one statement can
    // link several rows to the same transaction.
    q.bind(1, id);
    q.exec();
  }
  Json put_back(int64_t history_id) { return ok("restore_from_history", {{"id", history_id}}); }
  std::string refused(int64_t history_id) {
    return error("restore_from_history", {{"id", history_id}});
  }
  // Joins the twelve columns with bars and spells out NULL, so a missing value and an empty text
  // look different in the expectations.
  std::string row(int64_t id) {
    SQLite::Statement q(db(),
                        "SELECT id, date, kind, amount, fee, account_id, to_account_id, "
                        "category_id, scope, payee, note, ref FROM transactions WHERE id=?1");
    q.bind(1, id);
    if (!q.executeStep()) return "(gone)";
    std::string out;
    for (int i = 0; i < 12; ++i) {
      out += (i ? "|" : "") + (q.getColumn(i).isNull() ? "NULL" : q.getColumn(i).getString());
    }
    return out;
  }
};

TEST_F(PutBackTest, ADeletedTransactionComesBackUnderItsOldId) {
  const int64_t id = record(Tx("2025-03-02", "expense", 5000, kMtn)
                                .fee(100)
                                .category(kFood)
                                .scope("business")
                                .payee("corner shop")
                                .note("lunch")
                                .reference("QX12"));
  // With this later row in place, a newly assigned id would not equal the old one, so the id check
  // below proves that the old id was really reused.
  const int64_t later = record(Tx("2025-03-03", "transfer", 700, kCash).to(kBank));
  const std::string before = row(id);
  const int64_t entry = delete_transaction(id);
  EXPECT_EQ(row(id), "(gone)");

  EXPECT_EQ(put_back(entry), id);
  EXPECT_EQ(row(id), before);
  // The neighbour is untouched: fee 0, from account 1 to account 4, no category, empty payee and
  // note, and NULL for the reference it never had.
  EXPECT_EQ(row(later),
            std::to_string(later) + "|2025-03-03|transfer|700|0|1|4|NULL|personal|||NULL");
  // The restored row now holds the id again, so the same entry cannot be used twice.
  EXPECT_EQ(refused(entry), "This transaction is already back");
  // A restore is logged too, as an add under the old id, and the history command lists the newest
  // entry first.
  const Json newest = ok("history", JsonValue::object())["entries"][0];
  EXPECT_EQ(newest["action"], "add");
  EXPECT_EQ(newest["row_id"], id);
}

TEST_F(PutBackTest, RefusesWhatCannotComeBack) {
  const int64_t plain = record(Tx("2025-03-02", "expense", 10, kCash));
  const int64_t add_entry = scalar("SELECT MAX(id) FROM history");
  // The lambda is called at once, which keeps the set-up next to the id it produces and lets that
  // id be const.
  const int64_t goal_entry = [&] {
    db().exec("INSERT INTO goals(name, target) VALUES ('Fund', 10)");
    db().exec("UPDATE goals SET target=20");
    return scalar("SELECT MAX(id) FROM history");
  }();
  EXPECT_EQ(refused(add_entry), "Only a deleted transaction can be put back");
  EXPECT_EQ(refused(goal_entry), "Only a deleted transaction can be put back");
  EXPECT_EQ(refused(9999), "That history entry no longer exists");
  // Being a delete is not enough; the entry must also be about the transactions table.
  db().exec("DELETE FROM goals");
  EXPECT_EQ(refused(scalar("SELECT MAX(id) FROM history")),
            "Only a deleted transaction can be put back");

  // Its transaction ID was saved again by another transaction since.
  const int64_t with_ref = record(Tx("2025-03-02", "income", 10, kCash).reference("MP123"));
  const int64_t ref_entry = delete_transaction(with_ref);
  // The date differs from the deleted row's, so the refusal rests on the shared reference and not
  // on the two rows being identical.
  record(Tx("2025-03-04", "income", 10, kCash).reference("MP123"));
  EXPECT_EQ(refused(ref_entry),
            "A transaction with the same transaction ID was saved again since, so this one is "
            "not needed");

  // The account a transfer went to has lost its row; a hidden account still counts.
  db().exec("INSERT INTO accounts(name) VALUES ('Sacco'), ('Old till')");
  // The literal ids 5 and 6 count on the seed ending at account 4, so that the two inserts above
  // take the next numbers in order.
  const int64_t to_sacco = record(Tx("2025-03-02", "transfer", 10, kCash).to(5));
  const int64_t from_till = record(Tx("2025-03-02", "expense", 10, 6));
  // Both transactions are deleted before account 5 goes, so by then only the history entry still
  // names that account.
  const int64_t sacco_entry = delete_transaction(to_sacco);
  const int64_t till_entry = delete_transaction(from_till);
  db().exec("DELETE FROM accounts WHERE id=5");
  db().exec("UPDATE accounts SET archived=1 WHERE id=6");
  EXPECT_EQ(refused(sacco_entry), "Its account has been removed, so it can't be put back");
  EXPECT_EQ(put_back(till_entry), from_till);
  EXPECT_EQ(row(plain),
            std::to_string(plain) + "|2025-03-02|expense|10|0|1|NULL|NULL|personal|||NULL");
}

TEST_F(PutBackTest, SnapshotsAreWrittenBackAsTheyAre) {
  struct Case {
    const char* snapshot;
    std::string row;  // or the start of the database's message
  };
  // In the first case the null fee becomes 0, the missing to_account_id and category_id become
  // NULL, and the missing scope, payee and note become empty texts. In the second, 1.5 is no whole
  // amount and gives 0, the text "2" is no category id and gives NULL, while the number 7 reads
  // back as the note 7.
  const Case cases[] = {
      // No reference check without a reference; an empty one is stored as none.
      {R"({"date":"2025-03-01","kind":"expense","amount":9,"fee":null,"account_id":1,"ref":""})",
       "41|2025-03-01|expense|9|0|1|NULL|NULL||||NULL"},
      // Values of the wrong kind become 0 or NULL; no rule of the writer is applied.
      {R"({"date":"1.5","kind":"gift","amount":1.5,"account_id":1,"category_id":"2","scope":"x","payee":" p ","note":7})",
       "42|1.5|gift|0|0|1|NULL|NULL|x| p |7|NULL"},
      {R"({"date":"2025-03-01","kind":"income","amount":5,"account_id":null})",
       "NOT NULL constraint failed: transactions.account_id"},
  };
  // The expected rows spell out 41 and 42, so a case put in front of them would shift the ids and
  // break them.
  int64_t id = 41;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snapshot);
    SQLite::Statement q(db(),
                        "INSERT INTO history(action, tbl, row_id, before) VALUES ('delete', "
                        "'transactions', ?1, ?2)");
    q.bind(1, id);
    q.bind(2, c.snapshot);
    q.exec();
    // The insert above was the last one on this connection, so its row id is the id of the history
    // entry to restore.
    const Reply reply = call("restore_from_history", {{"id", db().getLastInsertRowid()}});
    if (reply.ok) {
      EXPECT_EQ(reply.value, id);
      EXPECT_EQ(row(id), c.row);
    } else {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test and the message may carry more text after it.
      EXPECT_EQ(reply.error.rfind(c.row, 0), 0u) << reply.error;
      EXPECT_EQ(row(id), "(gone)");
    }
    ++id;
  }
}

TEST_F(PutBackTest, PaymentsAndStockTheDeleteUndidComeBackToo) {
  db().exec(
      "INSERT INTO clients(name) VALUES ('Kato');"
      "INSERT INTO receivables(client_id, description, amount, due_date, received, status) "
      "VALUES (1, 'chairs', 100000, '2025-03-30', 60000, 'open'),"
      "       (1, 'table', 20000, '2025-03-30', 20000, 'paid');"
      "INSERT INTO products(name, price, stock) VALUES ('Soap', 5000, 8), ('Service', 1000, "
      "NULL);");
  // The amount is the sum of what gets linked to it below: 60000 and 20000 in payments plus two
  // product sales of 1000 each.
  const int64_t sale = record(Tx("2025-03-05", "income", 82000, kMtn).category(kSales));
  run(sale,
      "INSERT INTO receivable_payments(receivable_id, transaction_id, amount, date) VALUES "
      "(1, ?1, 60000, '2025-03-05'), (2, ?1, 20000, '2025-03-05')");
  // Three soaps were sold but only two taken from stock, which lets the test tell qty from taken.
  // The service has no stock count, so nothing was taken for it.
  run(sale,
      "INSERT INTO product_sales(product_id, transaction_id, qty, taken, amount, date) VALUES "
      "(1, ?1, 3, 2, 1000, '2025-03-05'), (2, ?1, 1, 0, 1000, '2025-03-05')");
  // A NULL stock is written as none because group_concat leaves NULL values out, which would hide
  // that product.
  const auto state = [&] {
    return text("SELECT group_concat(received || ':' || status, ' ') FROM receivables") + " / " +
           text("SELECT group_concat(IFNULL(stock, 'none'), ' ') FROM products") + " / " +
           text("SELECT COUNT(*) FROM receivable_payments") + " " +
           text("SELECT COUNT(*) FROM product_sales");
  };
  const std::string before = state();
  EXPECT_EQ(before, "60000:open 20000:paid / 8 none / 2 2");

  const int64_t entry = delete_transaction(sale);
  // Each payment is subtracted again, 60000 - 60000 and 20000 - 20000, and the paid one turns
  // open. Soap gains the two taken, 8 + 2 = 10, not the three sold.
  EXPECT_EQ(state(), "0:open 0:open / 10 none / 0 0");
  EXPECT_EQ(put_back(entry), sale);
  EXPECT_EQ(state(), before);
  EXPECT_EQ(
      text("SELECT group_concat(transaction_id || '=' || amount || '@' || date, ' ') "
           "FROM receivable_payments"),
      std::to_string(sale) + "=60000@2025-03-05 " + std::to_string(sale) + "=20000@2025-03-05");
  EXPECT_EQ(text("SELECT group_concat(product_id || ':' || qty || ':' || taken, ' ') FROM "
                 "product_sales"),
            "1:3:2 2:1:0");
  // Once the restore has succeeded, no meta row with this key prefix may be left behind.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM meta WHERE key LIKE 'put_back_links_%'"), 0);

  // Deleted again, with the soap sold down to one since: only that one is taken, and the
  // sale row says so, so that the next delete gives back exactly that.
  const int64_t again = delete_transaction(sale);
  // The delete had raised the stock to 10. With 1 left, the restore can take only 1 of the 2 it
  // took before, so the stock ends at 0 and not below.
  db().exec("UPDATE products SET stock=1 WHERE id=1");
  // A cancelled debt gets its received amount back but keeps its status.
  db().exec("UPDATE receivables SET status='cancelled' WHERE id=1");
  EXPECT_EQ(put_back(again), sale);
  EXPECT_EQ(state(), "60000:cancelled 20000:paid / 0 none / 2 2");
  EXPECT_EQ(text("SELECT group_concat(taken, ' ') FROM product_sales"), "1 0");
}

TEST_F(PutBackTest, APutBackThatCannotRedoItsLinksChangesNothing) {
  db().exec(
      "INSERT INTO clients(name) VALUES ('Kato');"
      "INSERT INTO receivables(client_id, amount, due_date, received) VALUES (1, 100, "
      "'2025-03-30', 100)");
  const int64_t paid = record(Tx("2025-03-05", "income", 100, kMtn));
  run(paid,
      "INSERT INTO receivable_payments(receivable_id, transaction_id, amount, date) VALUES "
      "(1, ?1, 100, '2025-03-05')");
  const int64_t entry = delete_transaction(paid);
  // Removed only after the delete, so the history entry is valid but its payment has nothing to
  // attach to.
  db().exec("DELETE FROM receivables");
  EXPECT_EQ(refused(entry), "The money owed it paid is gone, so it can't be put back");
  // Restoring the row without its payment would leave the books half changed, so neither may exist
  // after the refusal.
  EXPECT_EQ(row(paid), "(gone)");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM receivable_payments"), 0);
}

// The look-up runs on every put-back and import; a scan of the whole table would not do.
TEST_F(PutBackTest, ReferenceLookUpSearchesTheReferenceIndex) {
  std::vector<std::string> statements;
  // Captures nothing, so it converts to the plain function pointer SQLite expects; the vector
  // arrives through the context argument instead.
  auto trace = [](unsigned, void* seen, void* statement, void*) -> int {
    static_cast<std::vector<std::string>*>(seen)->push_back(
        sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
  };
  sqlite3_trace_v2(db().getHandle(), SQLITE_TRACE_STMT, trace, &statements);
  ref_in_use(db(), "AB1");
  // Tracing stops before the plan is queried, otherwise that statement would be added to the list
  // as well.
  sqlite3_trace_v2(db().getHandle(), 0, nullptr, nullptr);
  // Stops the test here if the count is wrong, since the next line reads the first element.
  ASSERT_EQ(statements.size(), 1u);
  SQLite::Statement plan(db(), "EXPLAIN QUERY PLAN " + statements[0]);
  std::string steps;
  while (plan.executeStep()) steps += plan.getColumn(3).getString() + "\n";
  // The name is searched without the words before it, so the plan may use the index as a covering
  // one or not.
  EXPECT_NE(steps.find("INDEX tx_ref"), std::string::npos) << steps;
}

TEST_F(PutBackTest, ReferenceLookUpSeesOnlyRealReferences) {
  record(Tx("2025-03-02", "income", 10, kCash).reference("AB1"));
  EXPECT_TRUE(ref_in_use(db(), "AB1"));
  EXPECT_FALSE(ref_in_use(db(), "ab1"));
  // An empty reference is never in use, which fits its being stored as NULL.
  EXPECT_FALSE(ref_in_use(db(), ""));
  // Only a whole number without a matching row counts as missing. Text and null pass here, which
  // is why the null account in the snapshot test gets as far as the database's NOT NULL
  // constraint.
  EXPECT_TRUE(account_exists(db(), JsonValue("7")));
  EXPECT_TRUE(account_exists(db(), JsonValue(nullptr)));
  EXPECT_TRUE(account_exists(db(), JsonValue(kCash)));
  EXPECT_FALSE(account_exists(db(), JsonValue(77)));
}

}  // namespace
}  // namespace tindo::testing
