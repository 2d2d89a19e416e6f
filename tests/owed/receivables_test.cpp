/*
 * Checks saving, editing, cancelling and paying receivables through the commands, and reads the
 * tables afterwards to see what was really stored. A save finds or adds the client by name, and a
 * payment writes an income transaction together with a payment row and raises the received sum.
 * Many tests therefore look at several tables after one call, above all after a refusal, which
 * must leave no trace in them.
 */
#include <gtest/gtest.h>

#include "base/error.hpp"
#include "books/money_fixture.hpp"
#include "owed/receivables.hpp"

namespace tindo::testing {
namespace {

// The helpers come in pairs: save and pay expect success and return the reply, which is an id,
// while refused and pay_refused expect failure and return the error sentence.
class ReceivablesTest : public MoneyTest {
 protected:
  Json save(const Json& receivable) { return ok("save_receivable", {{"receivable", receivable}}); }
  std::string refused(const Json& receivable) {
    return error("save_receivable", {{"receivable", receivable}});
  }
  Json pay(int64_t id, int64_t amount, const std::string& date = "2025-03-10") {
    return ok("record_receivable_payment",
              {{"id", id}, {"accountId", kCash}, {"amount", amount}, {"date", date}});
  }
  std::string pay_refused(int64_t id, int64_t amount, const std::string& date = "2025-03-10") {
    return error("record_receivable_payment",
                 {{"id", id}, {"accountId", kCash}, {"amount", amount}, {"date", date}});
  }
  // Joins the status and the received sum, as in "open 20000", so that one comparison catches a
  // change in either.
  std::string status(int64_t id) {
    return text("SELECT status || ' ' || received FROM receivables WHERE id=" + std::to_string(id));
  }
};

// The client is looked up or added as part of the save, so a refusal for another reason, such as
// the unknown id 99, must not leave a new Kato behind. The blank name includes a no-break space,
// which counts as blank like the ordinary space and the tab.
TEST_F(ReceivablesTest, RefusedSavesLeaveNoClient) {
  struct Case {
    const char* name;
    Json input;
    const char* sentence;
  };
  const Case cases[] = {
      {"no amount",
       {{"client", "Kato"}, {"amount", 0}, {"due_date", "2025-03-20"}},
       "Amount must be more than zero"},
      {"bad date",
       {{"client", "Kato"}, {"amount", 5}, {"due_date", "2025-02-30"}},
       "Invalid date: 2025-02-30"},
      {"blank name",
       {{"client", " \u00a0\t"}, {"amount", 5}, {"due_date", "2025-03-20"}},
       "Enter the client's name"},
      {"missing id",
       {{"id", 99}, {"client", "Kato"}, {"amount", 5}, {"due_date", "2025-03-20"}},
       "That payment was not found"},
      {"no client key",
       {{"amount", 5}, {"due_date", "2025-03-20"}},
       "invalid args `receivable` for command `save_receivable`: missing field `client`"},
      {"no due date",
       {{"client", "Kato"}, {"amount", 5}},
       "invalid args `receivable` for command `save_receivable`: missing field `due_date`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refused(c.input), c.sentence);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM clients"), 0);
  }
}

TEST_F(ReceivablesTest, ClientsAreFoundByNameWithoutCase) {
  // The due date is stored with leading zeros, as 2025-03-20, and the unknown key "extra" is
  // ignored.
  const int64_t first = save({{"client", "KATO SHOP"},
                              {"phone", "0772 111222"},
                              {"amount", 100},
                              {"due_date", "2025-3-20"},
                              {"extra", true}})
                            .get<int64_t>();
  EXPECT_EQ(text("SELECT due_date FROM receivables WHERE id=" + std::to_string(first)),
            "2025-03-20");
  // Archiving the client first lets the next save show that it brings him back.
  db().exec("UPDATE clients SET archived=1");

  // Same client in small letters: reused, brought back, name kept; empty phone keeps the number.
  save({{"client", "  kato shop "}, {"amount", 200}, {"due_date", "2025-03-21"}});
  EXPECT_EQ(text("SELECT name || '|' || phone || '|' || archived FROM clients"),
            "KATO SHOP|0772 111222|0");
  // A phone that is not empty replaces the stored one, after trimming.
  save({{"client", "Kato Shop"},
        {"phone", " 0700 000000 "},
        {"amount", 1},
        {"due_date", "2025-03-21"}});
  EXPECT_EQ(text("SELECT phone FROM clients"), "0700 000000");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM clients"), 1);

  save({{"client", "Amina"}, {"amount", 1}, {"due_date", "2025-03-21"}});
  EXPECT_EQ(text("SELECT phone FROM clients WHERE name='Amina'"), "");
}

// Two clients differ only in case. The active one is chosen although the archived one has the
// lower id.
TEST_F(ReceivablesTest, TheClientNotArchivedWins) {
  db().exec("INSERT INTO clients(id, name, archived) VALUES (1, 'kato', 1), (2, 'KATO', 0)");
  save({{"client", "Kato"}, {"amount", 1}, {"due_date", "2025-03-21"}});
  EXPECT_EQ(scalar("SELECT client_id FROM receivables"), 2);
  db().exec("UPDATE clients SET archived=1");
  save({{"client", "Kato"}, {"amount", 1}, {"due_date", "2025-03-21"}});
  // With both archived, one active client must come out of the save; the check does not say which
  // row it is.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM clients WHERE archived=0"), 1);
}

// The status follows from comparing the new amount with the 30,000 already received, and the
// received sum itself is never changed by an edit.
TEST_F(ReceivablesTest, EditsSetTheStatusFromWhatWasReceived) {
  const int64_t id =
      save({{"client", "Kato"}, {"amount", 50000}, {"due_date", "2025-03-20"}}).get<int64_t>();
  pay(id, 30000);
  struct Case {
    int64_t amount;
    const char* status;
  };
  // At 30,000 the debt is paid, 30,001 opens it again with 1 left, and 10 counts as paid although
  // more than that came in.
  const Case cases[] = {{30000, "paid 30000"}, {30001, "open 30000"}, {10, "paid 30000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(save({{"id", id},
                    {"client", "Kato"},
                    {"description", " chairs "},
                    {"amount", c.amount},
                    {"due_date", "2025-03-22"}}),
              id);
    EXPECT_EQ(status(id), c.status);
  }
  EXPECT_EQ(text("SELECT description FROM receivables"), "chairs");

  ok("cancel_receivable", {{"id", id}});
  // Raising the amount to 90,000 would reopen a live debt, but a cancelled one stays cancelled and
  // off the page.
  save({{"id", id}, {"client", "Amina"}, {"amount", 90000}, {"due_date", "2025-03-22"}});
  EXPECT_EQ(status(id), "cancelled 30000");
  EXPECT_EQ(ok("owed")["items"], Json::array());
  // Cancelling an id that does not exist is answered with null, not with an error.
  EXPECT_EQ(ok("cancel_receivable", {{"id", 404}}), nullptr);
}

TEST_F(ReceivablesTest, PaymentsBookABusinessIncome) {
  const int64_t id = save({{"client", "Kato"},
                           {"description", "school fees"},
                           {"amount", 50000},
                           {"due_date", "2025-03-20"}})
                         .get<int64_t>();
  // The reply to a payment is the id of the income transaction, which is what delete_transaction
  // needs later on.
  const int64_t first = pay(id, 20000, "2025-3-9").get<int64_t>();
  EXPECT_EQ(status(id), "open 20000");
  // Payee and note come from the client's name and the receivable's description, and the date is
  // stored in its padded form both here and in the payment row.
  EXPECT_EQ(text("SELECT date || '|' || kind || '|' || amount || '|' || account_id || '|' || "
                 "category_id || '|' || scope || '|' || payee || '|' || note "
                 "FROM transactions WHERE id=" +
                 std::to_string(first)),
            "2025-03-09|income|20000|1|17|business|Kato|school fees");
  EXPECT_EQ(text("SELECT date FROM receivable_payments"), "2025-03-09");

  EXPECT_EQ(pay_refused(id, 30001), "That is more than what is still owed (UGX 30,000)");
  pay(id, 30000);
  EXPECT_EQ(status(id), "paid 50000");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM receivable_payments"), 2);
  // A debt that is fully paid gets its own sentence instead of one saying that UGX 0 is still
  // owed.
  EXPECT_EQ(pay_refused(id, 1), "This is already fully paid");

  // Deleting the income gives the payment back.
  ok("delete_transaction", {{"id", first}});
  // Taking back the first 20,000 of 50,000 leaves the second payment's 30,000 and opens the debt
  // again.
  EXPECT_EQ(status(id), "open 30000");
}

TEST_F(ReceivablesTest, RefusedPaymentsLeaveNothing) {
  const int64_t id =
      save({{"client", "Kato"}, {"amount", 50000}, {"due_date", "2025-03-20"}}).get<int64_t>();
  struct Case {
    int64_t id;
    int64_t amount;
    const char* date;
    int64_t account;
    const char* sentence;
  };
  // The first three rows fix the order of the checks: with everything wrong the amount is
  // reported, then the date, then the missing receivable. The last row passes them all and fails
  // in the database on account 77, so whatever was written before that point has to be rolled
  // back.
  const Case cases[] = {
      {999, 0, "nonsense", kCash, "Amount must be more than zero"},
      {999, 5, "10/03/2025", kCash, "Invalid date: 10/03/2025"},
      {999, 5, "2025-03-10", kCash, "That payment was not found"},
      {id, 5, "2025-03-10", 77, "FOREIGN KEY constraint failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    EXPECT_EQ(
        error("record_receivable_payment",
              {{"id", c.id}, {"accountId", c.account}, {"amount", c.amount}, {"date", c.date}}),
        c.sentence);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receivable_payments"), 0);
    EXPECT_EQ(status(id), "open 0");
  }
  ok("cancel_receivable", {{"id", id}});
  EXPECT_EQ(pay_refused(id, 5), "This payment was cancelled");
}

// The category is looked up by its name, so renaming it leaves the payment working but without a
// category. The note falls back to "Client payment" because this receivable has no description.
TEST_F(ReceivablesTest, WithoutTheCategoryTheIncomeHasNone) {
  db().exec("UPDATE categories SET name='Customers' WHERE name='Client Payments'");
  const int64_t id =
      save({{"client", "Kato"}, {"amount", 500}, {"due_date", "2025-03-20"}}).get<int64_t>();
  const int64_t income = pay(id, 500).get<int64_t>();
  // COALESCE is needed because joining a null with || makes the whole SQL result null.
  EXPECT_EQ(text("SELECT COALESCE(category_id, 'none') || '|' || note FROM transactions WHERE "
                 "id=" +
                 std::to_string(income)),
            "none|Client payment");
}

// Called directly, the function refuses an amount of 0 with the sentence about what is still owed,
// while the command has its own sentence for zero.
TEST_F(ReceivablesTest, ApplyingChecksTheAmountAndKeepsOneDateForm) {
  const int64_t id =
      save({{"client", "Kato"}, {"amount", 100}, {"due_date", "2025-03-20"}}).get<int64_t>();
  // Starts empty, so a call that does not throw fails the comparison below.
  std::string refusal;
  try {
    apply_receivable_payment(db(), id, 1, 0, "2025-03-10");
  } catch (const Error& e) {
    refusal = e.what();
  }
  EXPECT_EQ(refusal, "That is more than what is still owed (UGX 100)");
  apply_receivable_payment(db(), id, 1, 40, "2025-3-1");
  EXPECT_EQ(text("SELECT date FROM receivable_payments"), "2025-03-01");
  EXPECT_EQ(status(id), "open 40");
}

}  // namespace
}  // namespace tindo::testing
