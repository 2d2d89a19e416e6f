/*
 * Runs a table of money commands, each with one step made to fail, and compares the books with the
 * text they should hold. For each case the loop rebuilds the same rows, arranges the failure,
 * calls the command, and checks first the reply and then the SQL results. The cases share one
 * connection, so the rebuild also has to remove what an earlier case arranged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

using nlohmann::json;

// Writes that take several steps (an import that posts an order, a sale, a restock, posting an
// order, a payment spread over debts) must leave the books as before when a later step fails.
// Each case makes one step fail, by a row already there or by a test-only trigger that stops
// a chosen write, and then reads what the books hold.
class FailedStepsTest : public MoneyTest {
 protected:
  // The same small books before every case.
  void reset() {
    // Triggers go first: one left from an earlier case would still stop writes in the next. A case
    // that uses a new trigger name needs that name added here. The ids are fixed because the cases
    // refer to them. The two debts, 30000 and 50000, are sized so that a payment of 45000 fills
    // the first and leaves 15000 for the second.
    db().exec(
        "DROP TRIGGER IF EXISTS temp.keep; DROP TRIGGER IF EXISTS temp.sale;"
        "DROP TRIGGER IF EXISTS temp.pay; DROP TRIGGER IF EXISTS temp.second;"
        "DELETE FROM receivable_payments; DELETE FROM product_sales; DELETE FROM transactions;"
        "DELETE FROM receivables; DELETE FROM clients; DELETE FROM orders; DELETE FROM products;"
        "INSERT INTO orders(id, date, customer, product, qty, sale_total, supplier_cost, "
        "delivery_cost, status) VALUES "
        "(1, '2025-03-01', 'Juma', 'Table', 2, 40000, 15000, 5000, 'pending'),"
        "(2, '2025-03-01', 'Asha', 'Chair', 1, 9000, 3000, 0, 'paid');"
        "INSERT INTO products(id, name, price, stock) VALUES (1, 'Soap bar', 2500, 10);"
        "INSERT INTO clients(id, name) VALUES (1, 'Kato');"
        "INSERT INTO receivables(id, client_id, description, amount, due_date) VALUES "
        "(1, 1, 'Chairs', 30000, '2025-03-01'), (2, 1, 'Tables', 50000, '2025-03-05')");
  }

  // A test-only trigger on this connection that makes one kind of write fail.
  void stop(const std::string& name, const std::string& when) {
    // ABORT undoes only the statement that hit the trigger and leaves an open transaction as it
    // was. Steps that had already succeeded are therefore undone only if the command itself rolls
    // them back, which is what the cases look for. The text comes back as the command's error.
    db().exec("CREATE TEMP TRIGGER " + name + " " + when +
              " BEGIN SELECT RAISE(ABORT, 'stopped by the test'); END");
  }

  // Builds one item for import_parsed: an income already matched to an order, with the amount
  // equal to what is due. The match is what makes the import try to post the order as well.
  static json order_income(int64_t order_id, int64_t amount) {
    return {{"raw", "r"},
            {"provider", ""},
            {"kind", "income"},
            {"amount", amount},
            {"fee", 0},
            {"payee", "Juma"},
            {"date", "2025-03-09"},
            {"confident", true},
            {"scope", "personal"},
            {"duplicate", false},
            {"account_id", kMtn},
            {"category_id", kOtherIncome},
            {"matched",
             {{"kind", "order"},
              {"id", order_id},
              {"name", "Juma"},
              {"what", "x"},
              {"due", amount},
              {"exact", true},
              {"by_name", true}}}};
  }
};

TEST_F(FailedStepsTest, AFailedLaterStepLeavesNothingHalfWritten) {
  struct Case {
    const char* label;
    std::function<void()> arrange;
    const char* command;
    json args;
    const char* error;                                       // nullptr: the command answers ok
    std::vector<std::pair<const char*, const char*>> books;  // SQL and the text it must give
  };
  // In SQL, joining text with NULL gives NULL, so each column that may be empty is shown as a
  // dash. An order that was not posted reads pending|-|-|-, and one set column is enough to change
  // the text.
  const char* kOrder1 =
      "SELECT status || '|' || ifnull(posted_at, '-') || '|' || ifnull(income_tx_id, '-') || "
      "'|' || ifnull(expense_tx_id, '-') FROM orders WHERE id = 1";
  const char* kOrder2 =
      "SELECT status || '|' || ifnull(posted_at, '-') || '|' || ifnull(income_tx_id, '-') || "
      "'|' || ifnull(expense_tx_id, '-') FROM orders WHERE id = 2";
  // The two imports answer ok although posting the order fails: the income stays as a plain
  // transaction and the order remains pending. The other commands report the error and must leave
  // no trace. Selling 3 of 10 or restocking 5 has to end with a stock of 10 again, and the payment
  // of 45000 must leave both debts at 0 received, although the first part could be written.
  const Case cases[] = {
      {"import: the order's cost is already in the books",
       [&] {
         // This row already holds the reference that the order's cost would use, so posting fails
         // at the cost. Its 20000 matches the order's 15000 and 5000. With the imported 40000 the
         // books then hold two transactions.
         db().exec(
             "INSERT INTO transactions(date, kind, amount, account_id, ref) "
             "VALUES ('2025-03-02', 'expense', 20000, 1, 'order-1-cost')");
       },
       "import_parsed",
       {{"items", json::array({order_income(1, 40000)})}},
       nullptr,
       {{kOrder1, "pending|-|-|-"},
        {"SELECT COUNT(*) FROM transactions", "2"},
        {"SELECT note || '|' || scope || '|' || category_id FROM transactions WHERE amount = 40000",
         "Imported from SMS|business|19"}}},
      {"import: keeping the order's transactions fails",
       [&] { stop("keep", "BEFORE UPDATE OF income_tx_id ON orders"); },
       "import_parsed",
       {{"items", json::array({order_income(1, 40000)})}},
       nullptr,
       {{kOrder1, "pending|-|-|-"},
        {"SELECT COUNT(*) FROM transactions", "1"},
        {"SELECT note FROM transactions", "Imported from SMS"}}},
      {"posting: the cost's reference is taken",
       [&] {
         // The reference for order 2 is taken in the same way, but here the order is posted
         // directly, so the caller gets an error. The one transaction left is this row, and the
         // income must not stay.
         db().exec(
             "INSERT INTO transactions(date, kind, amount, account_id, ref) "
             "VALUES ('2025-03-02', 'expense', 3000, 1, 'order-2-cost')");
       },
       "post_order",
       {{"id", 2}, {"accountId", kCash}, {"date", "2025-03-09"}},
       "This order is already in your books",
       {{kOrder2, "paid|-|-|-"}, {"SELECT COUNT(*) FROM transactions", "1"}}},
      {"posting: keeping the order's transactions fails",
       [&] { stop("keep", "BEFORE UPDATE OF income_tx_id ON orders"); },
       "post_order",
       {{"id", 2}, {"accountId", kCash}, {"date", "2025-03-09"}},
       "stopped by the test",
       {{kOrder2, "paid|-|-|-"}, {"SELECT COUNT(*) FROM transactions", "0"}}},
      {"quick sale: recording the sale fails after the stock was taken",
       [&] { stop("sale", "BEFORE INSERT ON product_sales"); },
       "sell_product",
       {{"productId", 1}, {"qty", 3}, {"accountId", kCash}},
       "stopped by the test",
       {{"SELECT stock FROM products", "10"}, {"SELECT COUNT(*) FROM transactions", "0"}}},
      {"restock: paying for it fails after the count went up",
       [&] { stop("pay", "BEFORE INSERT ON transactions"); },
       "restock_product",
       {{"productId", 1}, {"qty", 5}, {"cost", 8000}, {"accountId", kCash}},
       "stopped by the test",
       {{"SELECT stock FROM products", "10"}, {"SELECT COUNT(*) FROM transactions", "0"}}},
      {"credit book: the second debt's part fails",
       [&] { stop("second", "BEFORE INSERT ON receivable_payments WHEN NEW.receivable_id = 2"); },
       "credit_pay",
       {{"clientId", 1}, {"accountId", kCash}, {"amount", 45000}, {"date", "2025-03-09"}},
       "stopped by the test",
       {{"SELECT group_concat(received || ' ' || status, ', ') FROM receivables", "0 open, 0 open"},
        {"SELECT COUNT(*) FROM receivable_payments", "0"},
        {"SELECT COUNT(*) FROM transactions", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Reset comes before arrange, because it deletes the rows and triggers that arrange adds.
    reset();
    c.arrange();
    const Reply reply = call(c.command, c.args);
    if (c.error == nullptr) {
      // The reply's error is printed on failure, since an import that should have gone through
      // gives no other hint of the step that stopped it.
      EXPECT_TRUE(reply.ok) << reply.error;
    } else {
      EXPECT_FALSE(reply.ok);
      EXPECT_EQ(reply.error, c.error);
    }
    // The books are read whatever the reply said: an import that answers ok must not have half
    // posted the order, and a refused command must not have kept an earlier step.
    for (const auto& [sql, expected] : c.books) EXPECT_EQ(text(sql), expected) << sql;
  }
}

}  // namespace
}  // namespace tindo::testing
