#include <gtest/gtest.h>

#include "books/money_fixture.hpp"
#include "owed/credit_statement.hpp"

namespace tindo::testing {
namespace {

class CreditStatementTest : public MoneyTest {
 protected:
  // A debt made on `day` at local noon, stored in UTC as the program stores it, so its local
  // date is `day` in any time zone the test program runs in.
  int64_t took(int64_t client_id, int64_t amount, const char* day, const char* what = "On credit",
               const char* status = "open") {
    SQLite::Statement q(
        db(),
        "INSERT INTO receivables(client_id, description, amount, due_date, "
        "status, created_at) VALUES (?1,?2,?3,?4,?5,datetime(?4 || ' 12:00:00', 'utc'))");
    q.bind(1, client_id);
    q.bind(2, what);
    q.bind(3, amount);
    q.bind(4, day);
    q.bind(5, status);
    q.exec();
    return db().getLastInsertRowid();
  }
  void paid(int64_t receivable_id, int64_t amount, const char* day, int64_t tx) {
    SQLite::Statement q(db(),
                        "INSERT INTO receivable_payments(receivable_id, transaction_id, amount, "
                        "date) VALUES (?1,?2,?3,?4)");
    q.bind(1, receivable_id);
    q.bind(2, tx);
    q.bind(3, amount);
    q.bind(4, day);
    q.exec();
    db().exec("UPDATE receivables SET received = received + " + std::to_string(amount) +
              ", status = CASE WHEN received + " + std::to_string(amount) +
              " >= amount THEN 'paid' ELSE status END WHERE id=" + std::to_string(receivable_id));
  }
};

TEST_F(CreditStatementTest, LinesRunningBalanceAndMessage) {
  db().exec("INSERT INTO clients(id, name, phone) VALUES (1, '  Grace Nakato', '0772 123456')");
  ok("save_business_profile",
     {{"profile", {{"name", "Mama Rose Shop"}, {"pay_to", " MTN 0772 000111 "}}}});
  const int64_t sugar = took(1, 10000, "2025-03-01", "sugar");
  const int64_t soap = took(1, 5000, "2025-03-01");
  took(1, 99000, "2025-03-02", "gone", "cancelled");
  paid(sugar, 10000, "2025-03-01", 7);  // one payment spread over two debts
  paid(soap, 2000, "2025-03-01", 7);
  paid(soap, 1000, "2025-03-05", 8);

  const Json statement = ok("credit_statement", {{"clientId", 1}});
  EXPECT_EQ(statement["lines"], Json::parse(R"([
      {"date": "2025-03-01", "kind": "took", "amount": 10000, "what": "sugar", "balance": 10000},
      {"date": "2025-03-01", "kind": "took", "amount": 5000, "what": "On credit", "balance": 15000},
      {"date": "2025-03-01", "kind": "paid", "amount": 12000, "what": "", "balance": 3000},
      {"date": "2025-03-05", "kind": "paid", "amount": 1000, "what": "", "balance": 2000}])"));
  EXPECT_EQ(statement["balance"], 2000);
  const std::string text =
      "Hello Grace, here is your account with Mama Rose Shop.\n"
      "\n1 Mar: took UGX 10,000 (sugar)"
      "\n1 Mar: took UGX 5,000"
      "\n1 Mar: paid UGX 12,000"
      "\n5 Mar: paid UGX 1,000"
      "\n\nYou owe now: UGX 2,000"
      "\nPay to: MTN 0772 000111";
  EXPECT_EQ(statement["message"]["text"], text);
  EXPECT_TRUE(statement["message"]["sms"].get<std::string>().starts_with("sms:+256772123456?"));
  EXPECT_EQ(statement["name"], "  Grace Nakato");
}

TEST_F(CreditStatementTest, OnlyTheLastTwelveLinesAreListed) {
  db().exec("INSERT INTO clients(id, name) VALUES (1, 'Kato')");
  for (int day = 1; day <= 15; ++day) {
    const std::string date = "2025-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    took(1, 1000 * day, date.c_str());
  }
  const std::vector<StatementLine> lines = credit_statement(db(), 1).lines;
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[2].balance, 6000);
  const std::string text = statement_message_text("Shop", "", "Kato", lines, 120000);
  EXPECT_TRUE(text.starts_with(
      "Hello Kato, here is your account with Shop.\n\nOwed before 4 Feb: UGX 6,000\n4 Feb: "
      "took UGX 4,000\n"))
      << text;
  EXPECT_TRUE(text.ends_with("\n15 Feb: took UGX 15,000\n\nYou owe now: UGX 120,000")) << text;
}

TEST_F(CreditStatementTest, MessagesAtTheEdges) {
  struct Case {
    const char* client;
    const char* pay_to;
    int64_t balance;
    const char* text;
  };
  const Case cases[] = {
      {"", "MTN", 0, "Hello, here is your account with Shop.\n\n\nYou owe nothing. Thank you!"},
      {"Kato", "MTN", -5,
       "Hello Kato, here is your account with Shop.\n\n\nYou owe nothing. "
       "Thank you!"},
      {"Kato", "  ", 10, "Hello Kato, here is your account with Shop.\n\n\nYou owe now: UGX 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(statement_message_text("Shop", c.pay_to, c.client, {}, c.balance), c.text);
  }
  EXPECT_EQ(statement_date_label("2025-03-05"), "5 Mar");
  EXPECT_EQ(statement_date_label("someday"), "someday");
}

TEST_F(CreditStatementTest, AClientWithoutPhoneOrBusinessName) {
  db().exec("INSERT INTO clients(id, name, archived) VALUES (1, 'Kato', 1)");
  const Json statement = ok("credit_statement", {{"clientId", 1}});
  EXPECT_EQ(statement["message"]["sms"], "");
  EXPECT_EQ(statement["message"]["text"],
            "Hello Kato, here is your account with My business.\n\n\nYou owe nothing. Thank you!");
  EXPECT_EQ(error("credit_statement", {{"clientId", 2}}), "That customer was not found");
}

}  // namespace
}  // namespace tindo::testing
