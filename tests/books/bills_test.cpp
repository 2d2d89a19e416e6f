/*
 * Checks the life of a bill: saving it, paying it, moving its due date on and stopping it. Paying
 * does several things as one step: it writes an expense, learns a rule for the payee and moves
 * next_due by the repeat, or ends a bill that does not repeat. The tests pay through the command
 * and then read the tables, since a failure at any point has to undo all of it.
 */
#include <gtest/gtest.h>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

class BillsTest : public MoneyTest {
 protected:
  // Builds the record that save_bill takes, where id 0 asks for a new bill. The note has spaces at
  // both ends so that a test can see it is stored untrimmed, unlike the name.
  JsonValue bill(int64_t id, const char* name, int64_t amount, const char* next_due,
                 int64_t repeat_months, const char* scope = "personal") {
    return {{"id", id},
            {"name", name},
            {"amount", amount},
            {"next_due", next_due},
            {"repeat_months", repeat_months},
            {"category_id", kRent},
            {"account_id", kMtn},
            {"scope", scope},
            {"note", " as agreed "}};
  }
  int64_t save(const JsonValue& b) { return ok("save_bill", {{"bill", b}}); }
  // Pays from kCash, while bill() names kMtn, so a test can tell whether the expense took the
  // account of the payment or that of the bill.
  Json pay(int64_t id, int64_t amount, const char* date) {
    return ok("pay_bill", {{"id", id}, {"accountId", kCash}, {"amount", amount}, {"date", date}});
  }
  std::string pay_error(int64_t id, int64_t amount, const char* date) {
    return error("pay_bill",
                 {{"id", id}, {"accountId", kCash}, {"amount", amount}, {"date", date}});
  }
  std::string next_due(int64_t id) {
    return text("SELECT next_due FROM bills WHERE id=" + std::to_string(id));
  }
  int64_t transactions() { return scalar("SELECT COUNT(*) FROM transactions"); }
};

TEST_F(BillsTest, SavesBillsAsTheFormSendsThem) {
  // The date is stored padded, which turns 2025-3-15 into 2025-03-15. The scope is matched
  // exactly, so "Business" with a capital falls back to personal; the second save, with
  // "business", keeps it.
  const int64_t id = save(bill(0, "  Rent ", 300000, "2025-3-15", 1, "Business"));
  EXPECT_EQ(ok("bootstrap")["bills"], Json::parse(R"([{"id": 1, "name": "Rent", "amount": 300000,
      "next_due": "2025-03-15", "repeat_months": 1, "category_id": 1, "account_id": 2,
      "scope": "personal", "note": " as agreed "}])"));

  // A negative repeat is stored as 0, which means the bill does not repeat. The erased category
  // and account become null instead of keeping their earlier values, so an edit must send every
  // field it wants to keep.
  JsonValue changed = bill(id, "Rent", 350000, "2025-04-15", -1, "business");
  changed.erase("category_id");
  changed.erase("account_id");
  EXPECT_EQ(save(changed), id);
  EXPECT_EQ(ok("bootstrap")["bills"][0],
            Json::parse(R"({"id": 1, "name": "Rent", "amount": 350000, "next_due": "2025-04-15",
      "repeat_months": 0, "category_id": null, "account_id": null, "scope": "business",
      "note": " as agreed "})"));
}

TEST_F(BillsTest, RefusesBillsWithoutNameAmountOrRealDate) {
  // The name and amount are checked before the date: the third case has both a bad amount and a
  // bad date, and answers for the amount.
  const std::pair<JsonValue, const char*> cases[] = {
      {bill(0, "  ", 100, "2025-03-01", 1), "A bill needs a name and an amount"},
      {bill(0, "Rent", 0, "2025-03-01", 1), "A bill needs a name and an amount"},
      {bill(0, "Rent", -1, "bad", 1), "A bill needs a name and an amount"},
      {bill(0, "Rent", 100, "2025-02-30", 1), "Invalid date: 2025-02-30"},
      {bill(0, "Rent", 100, "", 1), "Invalid date: "},
  };
  for (const auto& [b, text] : cases) {
    SCOPED_TRACE(b.dump());
    EXPECT_EQ(error("save_bill", {{"bill", b}}), text);
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM bills"), 0);
}

TEST_F(BillsTest, PayingWritesTheExpenseAndMovesTheBillOn) {
  const int64_t id = save(bill(0, "Internet", 100000, "2025-03-15", 1));
  // The payment differs from the bill in amount, date and account. The expense takes all three
  // from the payment, while the bill keeps its 100000 and moves on from 15 March, not from the day
  // of payment.
  const int64_t tx = pay(id, 95000, "2025-03-20");
  SQLite::Statement q(db(),
                      "SELECT date, kind, amount, fee, account_id, category_id, scope, payee, note "
                      "FROM transactions WHERE id=?1");
  q.bind(1, tx);
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getString(), "2025-03-20");
  EXPECT_EQ(q.getColumn(1).getString(), "expense");
  EXPECT_EQ(q.getColumn(2).getInt64(), 95000);
  EXPECT_EQ(q.getColumn(3).getInt64(), 0);
  EXPECT_EQ(q.getColumn(4).getInt64(), kCash);
  EXPECT_EQ(q.getColumn(5).getInt64(), kRent);
  EXPECT_EQ(q.getColumn(6).getString(), "personal");
  EXPECT_EQ(q.getColumn(7).getString(), "Internet");
  EXPECT_EQ(q.getColumn(8).getString(), "Bill payment");
  EXPECT_EQ(next_due(id), "2025-04-15");
  EXPECT_EQ(scalar("SELECT amount FROM bills"), 100000);
  EXPECT_EQ(text("SELECT pattern FROM payee_rules"), "internet");
}

TEST_F(BillsTest, EachPaymentMovesOnePeriodFromTheStoredDate) {
  struct Case {
    const char* due;
    int64_t repeat;
    std::vector<std::string> moves;
  };
  // A day that the target month lacks is cut to that month's last day, and the cut day is what
  // gets stored. From 31 January the bill moves to 28 February and then to 28 March, not back to
  // the 31st.
  const Case cases[] = {
      {"2025-01-31", 1, {"2025-02-28", "2025-03-28", "2025-04-28"}},
      {"2024-01-31", 1, {"2024-02-29", "2024-03-29"}},
      {"2024-02-29", 12, {"2025-02-28", "2026-02-28"}},
      {"2024-11-30", 3, {"2025-02-28", "2025-05-28"}},
      // Three months overdue and paid once: still two months overdue.
      {"2024-12-10", 1, {"2025-01-10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.due);
    const int64_t id = save(bill(0, "Bill", 1000, c.due, c.repeat));
    for (const std::string& expected : c.moves) {
      // The payment date is the same for each step and plays no part in the new due date.
      pay(id, 1000, "2025-03-10");
      EXPECT_EQ(next_due(id), expected);
    }
  }
}

TEST_F(BillsTest, AOneOffBillStopsOnceItIsPaid) {
  const int64_t id = save(bill(0, "Licence", 50000, "2025-03-01", 0));
  pay(id, 50000, "2025-03-02");
  EXPECT_EQ(ok("bootstrap")["bills"], Json::array());
  // Once paid, the bill is no longer active, so a second payment is refused and the count of
  // transactions stays at 1.
  EXPECT_EQ(pay_error(id, 50000, "2025-03-02"), "Bill not found");
  EXPECT_EQ(transactions(), 1);
}

TEST_F(BillsTest, StoppedBillsCannotBePaidOrRestarted) {
  const int64_t id = save(bill(0, "Gym", 50000, "2025-03-01", 1));
  EXPECT_EQ(ok("delete_bill", {{"id", id}}), nullptr);
  EXPECT_EQ(ok("delete_bill", {{"id", 999}}), nullptr);
  EXPECT_EQ(pay_error(id, 50000, "2025-03-02"), "Bill not found");
  // Saving a stopped bill still answers its id and stores the new amount, but leaves active at 0.
  // An edit therefore cannot bring a bill back.
  EXPECT_EQ(save(bill(id, "Gym", 60000, "2025-04-01", 1)), id);
  EXPECT_EQ(scalar("SELECT active FROM bills"), 0);
  EXPECT_EQ(scalar("SELECT amount FROM bills"), 60000);
  EXPECT_EQ(pay_error(999, 50000, "2025-03-02"), "Bill not found");
  EXPECT_EQ(transactions(), 0);
}

TEST_F(BillsTest, AFailedPaymentLeavesNoTrace) {
  const int64_t id = save(bill(0, "Water", 1000, "2025-03-01", 1));
  // The writer's refusals.
  EXPECT_EQ(pay_error(id, 0, "2025-03-02"), "Amount must be more than zero");
  EXPECT_EQ(pay_error(id, 10, "2025-3-32"), "Invalid date: 2025-3-32");
  // A repeat that would carry the due date past the year 9999.
  db().exec("UPDATE bills SET repeat_months=200000");
  EXPECT_EQ(pay_error(id, 10, "2025-03-02"), "The next due date would be too far ahead");
  db().exec("UPDATE bills SET repeat_months=1");
  // A stored due date that does not read: the payment is undone with it.
  const std::pair<const char*, const char*> stored[] = {
      {"2025-02-30", "input is out of range"},
      {"2025-13-01", "input is out of range"},
      {"", "premature end of input"},
      {"2025-03", "premature end of input"},
      {"2025/03/01", "input contains invalid characters"},
      {"2025-03-01x", "trailing input"},
  };
  for (const auto& [due, text] : stored) {
    SCOPED_TRACE(due);
    // The date is put straight into the table because save_bill refuses dates such as 2025-02-30.
    // The payment's own date is valid, so each message is about the stored one, and its wording
    // tells a number out of range from text that is too short, too long or has wrong characters.
    SQLite::Statement q(db(), "UPDATE bills SET next_due=?1");
    q.bind(1, due);
    q.exec();
    EXPECT_EQ(pay_error(id, 10, "2025-03-02"), text);
    EXPECT_EQ(next_due(id), due);
  }
  EXPECT_EQ(transactions(), 0);
  // A payment that succeeds also adds a payee rule, so an empty table shows that this write was
  // undone or never made.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM payee_rules"), 0);
}

}  // namespace
}  // namespace tindo::testing
