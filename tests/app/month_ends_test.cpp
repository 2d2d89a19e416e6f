#include <gtest/gtest.h>

#include <string>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

using nlohmann::json;

// Every reader of a range of days counts the range's first and last day, and nothing beyond:
// the 31st, the 30th, and the 28th or 29th of February. Amounts are powers of two, so each
// total names exactly the days it counted.
class MonthEndsTest : public MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();  // today is 2025-03-10
    int64_t amount = 1;
    for (const char* day :
         {"2024-01-31", "2024-02-01", "2024-02-29", "2024-03-01", "2024-04-30", "2024-05-01",
          "2024-12-31", "2025-01-01", "2025-01-31", "2025-02-01", "2025-02-28", "2025-03-01"}) {
      record(Tx(day, "expense", amount, kCash).category(kFood).scope("business"));
      db().exec(std::string("INSERT INTO orders(date, product, sale_total) VALUES ('") + day +
                "', 'Table', " + std::to_string(amount) + ")");
      amount *= 2;
    }
  }
};

TEST_F(MonthEndsTest, MonthSummaryAndOrdersCountTheFirstAndLastDay) {
  struct Case {
    const char* month;
    int64_t total;
    int64_t days;
    int64_t last_day;  // the month's last day in the daily figures
  };
  const Case cases[] = {
      {"2024-01", 1, 31, 1},
      {"2024-02", 2 + 4, 29, 4},
      {"2024-03", 8, 31, 0},
      {"2024-04", 16, 30, 16},
      {"2024-12", 64, 31, 64},
      {"2025-01", 128 + 256, 31, 256},
      {"2025-02", 512 + 1024, 28, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    const Json summary = ok("summary", {{"month", c.month}});
    EXPECT_EQ(summary["expense"], c.total);
    EXPECT_EQ(summary["days_in_month"], c.days);
    ASSERT_EQ(summary["daily"].size(), static_cast<size_t>(c.days));
    EXPECT_EQ(summary["daily"].back(), c.last_day);

    const Json orders = ok("orders_page", {{"month", c.month}});
    int64_t sale = 0;
    for (const Json& order : orders["orders"]) sale += order["sale_total"].get<int64_t>();
    EXPECT_EQ(sale, c.total);
  }
}

TEST_F(MonthEndsTest, BusinessReportCoversItsSixMonthsToTheLastDay) {
  // Six whole months before March 2025: 1 September 2024 to 28 February 2025.
  const Json report = ok("business_report");
  EXPECT_EQ(report["from"], "2024-09-01");
  EXPECT_EQ(report["to"], "2025-02-28");
  EXPECT_EQ(report["total_out"], 64 + 128 + 256 + 512 + 1024);
  ASSERT_EQ(report["months"].size(), 6u);
  EXPECT_EQ(report["months"].back()["month"], "2025-02");
  EXPECT_EQ(report["months"].back()["business_out"], 512 + 1024);
}

TEST_F(MonthEndsTest, ForecastCountsABillDueOnItsLastDay) {
  // Thirty days after 10 March 2025 end on 9 April.
  db().exec(
      "INSERT INTO bills(name, amount, next_due, repeat_months, account_id) VALUES "
      "('Rent', 70000, '2025-04-09', 12, 1), ('Water', 5000, '2025-04-10', 12, 1)");
  const Json forecast = ok("forecast", {{"includeOwed", false}, {"days", 30}});
  EXPECT_EQ(forecast["points"].back()["date"], "2025-04-09");
  std::string bills;
  for (const Json& event : forecast["events"]) bills += event["name"].get<std::string>() + ";";
  EXPECT_EQ(bills, "Rent;");
}

}  // namespace
}  // namespace tindo::testing
