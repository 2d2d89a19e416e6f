#include <gtest/gtest.h>

#include "books/money_fixture.hpp"
#include "books/summary.hpp"

namespace tindo::testing {
namespace {

constexpr int64_t kHealth = 12;

class SummaryTest : public MoneyTest {
 protected:
  void budget(int64_t category, int64_t amount) {
    SQLite::Statement q(db(), "UPDATE categories SET monthly_budget=?1 WHERE id=?2");
    q.bind(1, amount);
    q.bind(2, category);
    q.exec();
  }
  void goal(const std::string& name, int64_t target, int64_t saved, const char* due) {
    SQLite::Statement q(db(),
                        "INSERT INTO goals(name, target, saved, due_date) VALUES (?1,?2,?3,?4)");
    q.bind(1, name);
    q.bind(2, target);
    q.bind(3, saved);
    if (due != nullptr) {
      q.bind(4, due);
    } else {
      q.bind(4);
    }
    q.exec();
  }
  Json insights(const std::string& month) { return ok("summary", {{"month", month}})["insights"]; }
};

TEST_F(SummaryTest, AMonthInFull) {
  record(Tx("2025-03-02", "income", 200000, kCash)
             .fee(500)
             .category(kSales)
             .scope("business")
             .payee("Kato"));
  record(Tx("2025-03-03", "expense", 100000, kMtn).fee(1000).category(kFood).payee("Shell"));
  record(
      Tx("2025-03-05", "expense", 50000, kCash).category(kRent).scope("business").payee("shell"));
  record(Tx("2025-03-05", "transfer", 20000, kCash).fee(1500).to(kMtn));
  record(Tx("2025-03-07", "expense", 2000, kCash).category(kUntracked));
  record(Tx("2025-02-28", "expense", 7000, kCash).category(kFood).payee("Mama"));
  record(Tx("2025-04-01", "expense", 9000, kCash).category(kFood).payee("Mama"));
  budget(kFood, 90000);
  budget(kTransport, 50000);  // no spending: a budget row
  budget(kSales, 1000);       // an income category never gets a budget row
  budget(kHealth, 5000);      // hidden: no row either
  db().exec("UPDATE categories SET archived=1 WHERE name='Health'");
  goal("Laptop", 10000, 0, "2025-03-13");
  goal("Rent fund", 9000, 2000, "2025-03-11");
  goal("Done", 5000, 5000, "2025-06-01");
  goal("Today", 5000, 0, "2025-03-10");
  goal("Someday", 5000, 0, nullptr);
  goal("Odd", 5000, 0, "2025-02-30");

  const Json expected = Json::parse(R"json({
    "month": "2025-03",
    "income": 200000, "expense": 155000, "fees": 3000, "net": 45000,
    "business_income": 200000, "business_expense": 50000, "personal_expense": 103000,
    "expense_by_category": [
      {"id": 2, "name": "Food & Groceries", "color": "#f59e0b", "amount": 100000, "budget": 90000},
      {"id": 1, "name": "Rent", "color": "#7c5cff", "amount": 50000, "budget": 0},
      {"id": null, "name": "Mobile money fees", "color": "#cbd5e1", "amount": 3000, "budget": 0},
      {"id": 15, "name": "Untracked / Unknown", "color": "#9ca3af", "amount": 2000, "budget": 0},
      {"id": 3, "name": "Transport & Fuel", "color": "#ef4444", "amount": 0, "budget": 50000}
    ],
    "income_by_category": [
      {"id": 18, "name": "Sales", "color": "#65a30d", "amount": 200000, "budget": 1000}
    ],
    "daily": [0, 500, 101000, 0, 51500, 0, 2000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
              0, 0, 0, 0, 0, 0, 0, 0, 0],
    "trend": [
      {"month": "2024-10", "income": 0, "expense": 0},
      {"month": "2024-11", "income": 0, "expense": 0},
      {"month": "2024-12", "income": 0, "expense": 0},
      {"month": "2025-01", "income": 0, "expense": 0},
      {"month": "2025-02", "income": 0, "expense": 7000},
      {"month": "2025-03", "income": 200000, "expense": 155000}
    ],
    "total_balance": 29000,
    "untracked": 2000,
    "top_payees": [["shell", 151000]],
    "insights": [
      "You spent 77% of the money that came in this month.",
      "Biggest spending: Food & Groceries (UGX 100,000).",
      "You spend about UGX 15,500 a day. At this pace the month ends near UGX 480,500.",
      "Over budget on Food & Groceries by UGX 10,000.",
      "Business spending UGX 50,000 vs personal UGX 103,000.",
      "Mobile money fees cost you UGX 3,000 this month.",
      "UGX 2,000 could not be traced. Logging small spends as they happen closes this gap.",
      "Laptop: UGX 10,000 still to set aside in 3 days, about UGX 3,334 a day.",
      "Rent fund: UGX 7,000 still to set aside in 1 day, about UGX 7,000 a day."
    ],
    "insight_lines": [
      {"key": "You spent {percent}% of the money that came in this month.",
       "values": {"percent": "77"}},
      {"key": "Biggest spending: {category} ({amount}).",
       "values": {"category": {"name": "Food & Groceries"}, "amount": "UGX 100,000"}},
      {"key": "You spend about {per_day} a day. At this pace the month ends near {month_end}.",
       "values": {"per_day": "UGX 15,500", "month_end": "UGX 480,500"}},
      {"key": "Over budget on {category} by {amount}.",
       "values": {"category": {"name": "Food & Groceries"}, "amount": "UGX 10,000"}},
      {"key": "Business spending {business} vs personal {personal}.",
       "values": {"business": "UGX 50,000", "personal": "UGX 103,000"}},
      {"key": "Mobile money fees cost you {amount} this month.",
       "values": {"amount": "UGX 3,000"}},
      {"key": "{amount} could not be traced. Logging small spends as they happen closes this gap.",
       "values": {"amount": "UGX 2,000"}},
      {"key": "{goal}: {rest} still to set aside in {n} day, about {share} a day.",
       "values": {"goal": "Laptop", "rest": "UGX 10,000", "share": "UGX 3,334"},
       "count": 3, "other": "{goal}: {rest} still to set aside in {n} days, about {share} a day."},
      {"key": "{goal}: {rest} still to set aside in {n} day, about {share} a day.",
       "values": {"goal": "Rent fund", "rest": "UGX 7,000", "share": "UGX 7,000"},
       "count": 1, "other": "{goal}: {rest} still to set aside in {n} days, about {share} a day."}
    ],
    "days_in_month": 31,
    "days_passed": 10
  })json");
  Json got = ok("summary", {{"month", "2025-03"}});
  // Payees that differ only in case are one; which spelling is shown is the database's pick.
  ASSERT_EQ(got["top_payees"].size(), 1u);
  EXPECT_TRUE(got["top_payees"][0][0] == "shell" || got["top_payees"][0][0] == "Shell");
  got["top_payees"][0][0] = "shell";
  EXPECT_EQ(got, expected) << got.dump(2);
}

TEST_F(SummaryTest, EmptyBooksGiveZerosAndNoInsights) {
  const Json s = ok("summary", {{"month", "2024-02"}});
  EXPECT_EQ(s["insights"], Json::array());
  EXPECT_EQ(s["insight_lines"], Json::array());
  EXPECT_EQ(s["daily"], Json(std::vector<int>(29, 0)));
  EXPECT_EQ(s["expense_by_category"], Json::array());
  EXPECT_EQ(s["top_payees"], Json::array());
  EXPECT_EQ(s["days_in_month"], 29);
  std::vector<std::string> months;
  for (const Json& t : s["trend"]) {
    months.push_back(t["month"]);
    EXPECT_EQ(t["income"], 0);
    EXPECT_EQ(t["expense"], 0);
  }
  EXPECT_EQ(months, (std::vector<std::string>{"2023-09", "2023-10", "2023-11", "2023-12", "2024-01",
                                              "2024-02"}));
}

TEST_F(SummaryTest, FirstInsightFollowsIncomeAndSpending) {
  // A past month, so that no pace insight joins in.
  record(Tx("2025-01-04", "income", 90000, kCash));
  EXPECT_EQ(insights("2025-01"),
            Json::array({"You spent 0% of the money that came in this month."}));

  record(Tx("2025-02-04", "expense", 100, kCash));
  EXPECT_EQ(insights("2025-02")[0],
            "Money went out this month but none came in. Record your income so the picture is "
            "complete.");

  // 2/3 of the income spent: the share is cut, not rounded.
  record(Tx("2025-01-05", "expense", 60000, kCash));
  EXPECT_EQ(insights("2025-01")[0], "You spent 66% of the money that came in this month.");
}

TEST_F(SummaryTest, BiggestSpendingTakesTheLaterOfEqualRows) {
  const std::vector<CategoryTotal> tie = {
      {1, "Rent", "#1", 500, 0}, {2, "Food", "#2", 500, 0}, {3, "Health", "#3", 100, 0}};
  EXPECT_EQ(biggest_category(tie)->name, "Food");
  EXPECT_FALSE(biggest_category({{1, "Rent", "#1", 0, 900}}).has_value());
  EXPECT_FALSE(biggest_category({}).has_value());

  // Fees as large as the largest category: the fee row is listed after it, so it is named.
  record(Tx("2025-02-03", "expense", 3000, kCash).category(kFood));
  record(Tx("2025-02-04", "income", 50000, kCash).fee(3000));
  EXPECT_EQ(insights("2025-02")[1], "Biggest spending: Mobile money fees (UGX 3,000).");
}

TEST_F(SummaryTest, PaceOnlyWhileTheMonthRuns) {
  struct Case {
    const char* now;
    const char* month;
    int days_passed;
    const char* pace;  // nullptr: no pace insight
  };
  const Case cases[] = {
      {"2025-04-10 08:00:00", "2025-04", 10,
       "You spend about UGX 10,000 a day. At this pace the month ends near UGX 300,000."},
      {"2025-05-10 08:00:00", "2025-04", 30, nullptr},  // past month
      {"2025-03-10 08:00:00", "2025-04", 0, nullptr},   // future month
      {"2025-04-30 08:00:00", "2025-04", 30, nullptr},  // its last day
  };
  record(Tx("2025-04-02", "expense", 100005, kCash));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    Clock::set_local_now(c.now);
    const Json s = ok("summary", {{"month", c.month}});
    EXPECT_EQ(s["days_passed"], c.days_passed);
    bool found = false;
    for (const Json& line : s["insights"]) {
      if (line.get<std::string>().starts_with("You spend about")) {
        found = true;
        EXPECT_EQ(line, c.pace == nullptr ? "" : c.pace);
      }
    }
    EXPECT_EQ(found, c.pace != nullptr);
  }
}

TEST_F(SummaryTest, TopPayeesAreTheFiveLargestExpenses) {
  const std::pair<const char*, int64_t> spends[] = {
      {"Umeme", 9000}, {"NWSC", 8000},    {"Landlord", 70000}, {"Kikuubo", 5000},
      {"Boda", 3000},  {"Airtime", 1000}, {"", 99000}};
  for (const auto& [payee, amount] : spends) {
    record(Tx("2025-03-01", "expense", amount, kCash).payee(payee));
  }
  record(Tx("2025-03-01", "income", 500000, kCash).payee("Big client"));
  const Json top = ok("summary", {{"month", "2025-03"}})["top_payees"];
  EXPECT_EQ(top, Json::parse(R"([["Landlord",70000],["Umeme",9000],["NWSC",8000],)"
                             R"(["Kikuubo",5000],["Boda",3000]])"));
}

TEST_F(SummaryTest, TotalBalanceFollowsEveryChange) {
  const auto total = [&] { return ok("summary", {{"month", "2025-03"}})["total_balance"]; };
  EXPECT_EQ(total(), 0);
  record(Tx("2025-03-01", "income", 5000, kCash));
  EXPECT_EQ(total(), 5000);
  db().exec("UPDATE accounts SET opening_balance=100 WHERE id=2");
  EXPECT_EQ(total(), 5100);
  db().exec("UPDATE accounts SET archived=1 WHERE id=1");
  EXPECT_EQ(total(), 100);
  {
    // Summed inside a transaction that is then rolled back: nothing of it may stay.
    SQLite::Transaction tx(db());
    record(Tx("2025-03-02", "income", 7000, kMtn));
    EXPECT_EQ(month_summary(db(), "2025-03", today_date()).total_balance, 7100);
  }
  EXPECT_EQ(total(), 100);
  // Another connection to the same file.
  SQLite::Database other(app().db_path.string(), SQLite::OPEN_READWRITE);
  other.exec("UPDATE accounts SET opening_balance=300 WHERE id=2");
  EXPECT_EQ(total(), 300);
}

TEST_F(SummaryTest, RefusesWhatIsNoMonth) {
  const std::pair<const char*, const char*> cases[] = {{"2024-13", "Bad month 2024-13"},
                                                       {"", "Bad month "},
                                                       {"March", "Bad month March"},
                                                       {"2024-02-01", "Bad month 2024-02-01"}};
  for (const auto& [month, text] : cases) {
    SCOPED_TRACE(month);
    EXPECT_EQ(error("summary", {{"month", month}}), text);
  }
  EXPECT_EQ(error("summary"),
            "invalid args `month` for command `summary`: command summary missing required key "
            "month");
}

}  // namespace
}  // namespace tindo::testing
