#include <gtest/gtest.h>

#include "owed/credit_book.hpp"
#include "owed/owed_fixture.hpp"

namespace tindo::testing {
namespace {

class CreditBookTest : public OwedFixture {
 protected:
  int64_t give(const std::string& client, int64_t amount, const Json& what = nullptr) {
    return ok("credit_give", {{"client", client}, {"amount", amount}, {"what", what}})
        .get<int64_t>();
  }
  int64_t debt(int64_t client_id, int64_t amount, const char* due) {
    return owes(client_id, amount, due);
  }
  Json pay_args(int64_t client_id, int64_t amount, const std::string& date = "2025-03-10") {
    return {{"clientId", client_id}, {"accountId", kCash}, {"amount", amount}, {"date", date}};
  }
  std::string state(int64_t id) {
    return text("SELECT status || ' ' || received FROM receivables WHERE id=" + std::to_string(id));
  }
};

TEST_F(CreditBookTest, GivingCreditMakesADebtDueInThirtyDays) {
  const int64_t id = give("Kato Shop", 5000, "  ");
  EXPECT_EQ(text("SELECT description || '|' || due_date || '|' || status FROM receivables WHERE "
                 "id=" +
                 std::to_string(id)),
            "On credit|2025-04-09|open");
  give(" kato shop", 3000, " sugar ");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM clients"), 1);
  EXPECT_EQ(text("SELECT description FROM receivables ORDER BY id DESC LIMIT 1"), "sugar");

  EXPECT_EQ(error("credit_give", {{"client", "New One"}, {"amount", 0}}),
            "Amount must be more than zero");
  EXPECT_EQ(error("credit_give", {{"client", " "}, {"amount", 10}}), "Enter the client's name");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM clients"), 1);
}

TEST_F(CreditBookTest, ABookOrderedByWhatIsOwed) {
  db().exec(
      "INSERT INTO clients(id, name, archived) VALUES (1, 'zoe', 0), (2, 'Adam', 0), "
      "(3, 'bella', 0), (4, 'Hidden', 1), (5, 'Cleared', 0), (6, 'Ábel', 0)");
  debt(1, 5000, "2025-03-01");
  debt(2, 5000, "2025-03-01");
  debt(3, 9000, "2025-03-01");
  debt(4, 100000, "2025-03-01");
  db().exec(
      "INSERT INTO receivables(client_id, amount, due_date, received, status) VALUES "
      "(5, 100, '2025-03-01', 100, 'paid'), (5, 700, '2025-03-01', 0, 'cancelled')");
  // Stored in UTC as the program stores it; local 08:00 keeps the day in any time zone.
  db().exec(
      "UPDATE receivables SET created_at=datetime('2025-02-20 08:00:00', 'utc') WHERE "
      "client_id=3");

  const Json book = ok("credit_book");
  std::vector<std::string> order;
  for (const Json& c : book["customers"]) order.push_back(c["name"]);
  EXPECT_EQ(order, (std::vector<std::string>{"bella", "Adam", "zoe", "Cleared", "Ábel"}));
  EXPECT_EQ(book["customers"][0],
            Json::parse(R"({"client_id": 3, "name": "bella", "phone": "", "balance": 9000,
                            "oldest_days": 18})"));
  EXPECT_EQ(book["customers"][1]["oldest_days"], 0);
  EXPECT_EQ(book["customers"][3]["balance"], 0);
  EXPECT_EQ(book["total"], 19000);
  EXPECT_EQ(book["owing"], 3);
}

TEST_F(CreditBookTest, APaymentSpreadsOverTheOldestDebts) {
  db().exec("INSERT INTO clients(id, name, archived) VALUES (1, 'Kato', 1)");
  const int64_t later = debt(1, 5000, "2025-03-10");
  const int64_t first = debt(1, 10000, "2025-03-01");
  const int64_t same_day = debt(1, 1000, "2025-03-10");
  const int64_t income = ok("credit_pay", pay_args(1, 12000, "2025-3-9")).get<int64_t>();

  EXPECT_EQ(state(first), "paid 10000");
  EXPECT_EQ(state(later), "open 2000");
  EXPECT_EQ(state(same_day), "open 0");
  EXPECT_EQ(text("SELECT date || '|' || amount || '|' || category_id || '|' || scope || '|' || "
                 "payee || '|' || note FROM transactions WHERE id=" +
                 std::to_string(income)),
            "2025-03-09|12000|17|business|Kato|Paid on credit book");
  EXPECT_EQ(
      text("SELECT group_concat(receivable_id || ':' || amount || ':' || date, ' ') FROM "
           "(SELECT * FROM receivable_payments WHERE transaction_id=" +
           std::to_string(income) + " ORDER BY id)"),
      std::to_string(first) + ":10000:2025-03-09 " + std::to_string(later) + ":2000:2025-03-09");
}

TEST_F(CreditBookTest, RefusedPaymentsLeaveNothing) {
  db().exec("INSERT INTO clients(id, name) VALUES (1, 'Kato'), (2, 'Amina')");
  debt(1, 10000, "2025-03-01");
  debt(1, 5000, "2025-03-05");
  struct Case {
    Json args;
    const char* sentence;
  };
  const Case cases[] = {
      {pay_args(1, 0, "nope"), "Amount must be more than zero"},
      {pay_args(1, 10, "2025-13-01"), "Invalid date: 2025-13-01"},
      {pay_args(9, 10), "That customer was not found"},
      {pay_args(2, 10), "Amina does not owe anything"},
      {pay_args(1, 15001), "That is more than Kato owes (UGX 15,000)"},
      {{{"clientId", 1}, {"accountId", 99}, {"amount", 100}, {"date", "2025-03-10"}},
       "FOREIGN KEY constraint failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    EXPECT_EQ(error("credit_pay", c.args), c.sentence);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receivable_payments"), 0);
    EXPECT_EQ(scalar("SELECT SUM(received) FROM receivables"), 0);
  }
}

TEST_F(CreditBookTest, SumsThatLeaveSixtyFourBitsAreRefused) {
  db().exec("INSERT INTO clients(id, name) VALUES (1, 'Kato')");
  debt(1, INT64_MAX, "2025-03-01");
  debt(1, 2, "2025-03-05");
  EXPECT_EQ(error("credit_pay", pay_args(1, 5)), "That amount is too large");
  EXPECT_EQ(error("credit_book"), "That amount is too large");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions"), 0);
}

}  // namespace
}  // namespace tindo::testing
