/*
 * Checks the six-month business report, from the recorded rows down to its finished sentences.
 * Tests put money and debts into the fixture's books, then either build the report directly for a
 * chosen day or ask for it by name as JSON. The figures come first and the sentences follow from
 * them, so expectations cover both, along with the keys and values each sentence is filled from.
 * The direct route suits tests that vary the day, while the JSON route also covers field names,
 * the day the report was made and errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "base/date_labels.hpp"
#include "books/meta_keys.hpp"
#include "books/settings.hpp"
#include "plan/business_report.hpp"
#include "plan/plan_fixture.hpp"

namespace tindo::testing {
namespace {

// Rows written in a test stay in the books for the rest of it, so the order of recording and
// reporting matters: a report sees what was recorded before it was built.
class BusinessReportTest : public PlanTest {
 protected:
  // Fixes the scope to business, so a personal row has to go through record() without this helper.
  // The defaults give a cash row with no fee and an empty reference.
  void business(const char* date, const char* kind, int64_t amount, int64_t account = kCash,
                int64_t fee = 0, const char* reference = "") {
    record(Tx(date, kind, amount, account).scope("business").fee(fee).reference(reference));
  }
  // The parsed date is dereferenced unchecked, so today must be a real calendar date. The default
  // is the same day the JSON route reports as made_on.
  BusinessReport report(const char* today = "2025-03-10") {
    return build_business_report(db(), *parse_date(today));
  }
};

TEST(ReportLabels, MonthLabels) {
  struct Case {
    const char* month;
    const char* label;
  };
  // Text that is no month comes back unchanged instead of failing: month 13, a bare word and the
  // empty string. The year keeps its leading zero, as in 0999.
  const Case cases[] = {
      {"2026-06", "Jun 2026"},
      {"2026-09", "Sep 2026"},
      {"2026-12", "Dec 2026"},
      {"0999-01", "Jan 0999"},
      {"2026-13", "2026-13"},
      {"June", "June"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    EXPECT_EQ(month_label(c.month), c.label);
  }
  EXPECT_EQ(long_date_label("2026-12-31"), "31 December 2026");
  EXPECT_EQ(long_date_label("2026-09-01"), "1 September 2026");
  // 30 February has a valid shape but is no real date, so the text is returned as it came in.
  EXPECT_EQ(long_date_label("2026-02-30"), "2026-02-30");
}

TEST_F(BusinessReportTest, ThePeriodIsTheSixMonthsBeforeThisOne) {
  struct Case {
    const char* today;
    const char* from;
    const char* to;
    int64_t days;
    const char* first_month;
    const char* last_month;
  };
  // The period ends on the last day of the previous month and starts on the first day five months
  // before that. From 2026-12-11 this gives June to November: 30 + 31 + 31 + 30 + 31 + 30 = 183
  // days. The day of the month has no influence, which the cases on the 31st show, since neither
  // September nor February has a 31st to step back to. February adds 28 days in 2026 and 29 in
  // 2024.
  const Case cases[] = {
      {"2026-12-11", "2026-06-01", "2026-11-30", 183, "2026-06", "2026-11"},
      {"2027-01-01", "2026-07-01", "2026-12-31", 184, "2026-07", "2026-12"},
      {"2026-03-31", "2025-09-01", "2026-02-28", 181, "2025-09", "2026-02"},
      {"2024-08-31", "2024-02-01", "2024-07-31", 182, "2024-02", "2024-07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today);
    const BusinessReport r = report(c.today);
    EXPECT_EQ(date_text(r.from), c.from);
    EXPECT_EQ(date_text(r.to), c.to);
    EXPECT_EQ(r.days_in_period, c.days);
    // Stops the test here on a wrong size, because front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(r.months.size(), 6u);
    EXPECT_EQ(r.months.front().month, c.first_month);
    EXPECT_EQ(r.months.back().month, c.last_month);
  }
}

TEST_F(BusinessReportTest, EmptyBooks) {
  const Json r = ok("business_report");
  EXPECT_EQ(r["business"], Json::parse(R"({"name": "", "kind": "", "owner": "", "phone": "",
      "pay_to": "", "setup_done": false})"));
  EXPECT_EQ(r["made_on"], "2025-03-10");
  // Months without rows are still listed, filled with zeros, and run from oldest to newest. Entry
  // 0 is therefore September 2024 for a report made in March 2025.
  EXPECT_EQ(r["months"][0], Json::parse(R"({"month": "2024-09", "business_in": 0,
      "business_out": 0, "profit": 0, "all_in": 0, "all_out": 0, "transactions": 0})"));
  // Works on a copy, since erase() changes the object. Leaving out the parts already compared
  // keeps the remaining text short.
  Json rest = r;
  for (const char* key : {"business", "made_on", "months"}) rest.erase(key);
  // The dumped text is compared, so the way a number is written counts as well as its value. With
  // no business money, best and worst are null and a single sentence replaces all the others.
  EXPECT_EQ(rest.dump(), Json::parse(R"({"from": "2024-09-01", "to": "2025-02-28",
      "total_in": 0, "total_out": 0, "total_profit": 0, "average_in": 0, "average_profit": 0,
      "profit_months": 0, "best": null, "worst": null, "checkable_pct": 0, "days_recorded": 0,
      "days_in_period": 181, "owed_total": 0, "owed_overdue": 0, "balance_now": 0,
      "sentences": ["No business money was recorded in these six months, so this report has nothing to show yet. Tag business money as Business when you record it."],
      "sentence_lines": [{"key": "No business money was recorded in these six months, so this report has nothing to show yet. Tag business money as Business when you record it.", "values": {}}]})")
                             .dump());
}

TEST_F(BusinessReportTest, BusyBooksWithLossesAndTies) {
  business("2024-08-31", "income", 7000);  // before the period
  business("2024-09-05", "income", 100000, kMtn, 0, "MP240905.1234");
  business("2024-09-06", "expense", 40000, kMtn, 500);
  // Uses raw_tx to store an empty reference. The 50,000 counts as money received but not as
  // checkable money.
  raw_tx("2024-11-10", "income", 50000, 0, "business", "", "");  // an empty reference
  business("2024-11-10", "expense", 110500);
  business("2024-12-01", "income", 60000, kCash, 0, "order-12");
  // Moving 10,000 between own accounts is neither income nor cost, yet its fee of 500 is business
  // spending. December therefore has 60,000 in, 500 out and a profit of 59,500.
  record(Tx("2024-12-02", "transfer", 10000, kMtn).to(kCash).fee(500).scope("business"));
  business("2025-01-15", "expense", 60500);
  // Personal rows stay out of the business figures but do count in all_in, all_out, transactions
  // and days_recorded. The fee is part of all_out: 10,000 + 100 = 10,100.
  record(Tx("2025-02-28", "expense", 10000, kMtn).fee(100));  // personal
  record(Tx("2025-02-28", "income", 5000, kCash));            // personal
  business("2025-03-01", "income", 999);                      // this month
  owes("Kato", 50000, "2025-03-01");
  owes("Amina", 30000, "2025-04-01");

  const Json r = ok("business_report");
  // Fees are added to spending, so September has 40,000 + 500 = 40,500 out and a profit of 59,500.
  // That equals December's profit, and the losses of November and January are equal too, which
  // sets up both ties below.
  const Json expected_months = Json::parse(R"json([
    {"month": "2024-09", "business_in": 100000, "business_out": 40500, "profit": 59500,
     "all_in": 100000, "all_out": 40500, "transactions": 2},
    {"month": "2024-10", "business_in": 0, "business_out": 0, "profit": 0,
     "all_in": 0, "all_out": 0, "transactions": 0},
    {"month": "2024-11", "business_in": 50000, "business_out": 110500, "profit": -60500,
     "all_in": 50000, "all_out": 110500, "transactions": 2},
    {"month": "2024-12", "business_in": 60000, "business_out": 500, "profit": 59500,
     "all_in": 60000, "all_out": 500, "transactions": 2},
    {"month": "2025-01", "business_in": 0, "business_out": 60500, "profit": -60500,
     "all_in": 0, "all_out": 60500, "transactions": 1},
    {"month": "2025-02", "business_in": 0, "business_out": 0, "profit": 0,
     "all_in": 5000, "all_out": 10100, "transactions": 2}
  ])json");
  EXPECT_EQ(r["months"], expected_months);
  EXPECT_EQ(r["best"], expected_months[3]);   // the later of two equal profits
  EXPECT_EQ(r["worst"], expected_months[2]);  // the earlier of two equal losses
  Json rest = r;
  for (const char* key : {"business", "made_on", "months", "best", "worst"}) rest.erase(key);
  // Divisions drop the fraction: -2,000 / 6 gives -333, and 100,000 of 210,000 gives 47%, not 48%.
  // Seven days are recorded because 10 November and 28 February hold two rows each but count once.
  // The balance of 899 takes in all the rows above, including those before and after the period
  // and the personal ones. Only Kato's debt was due before today, so 50,000 of the 80,000 is
  // overdue.
  EXPECT_EQ(rest.dump(), Json::parse(R"json({"from": "2024-09-01", "to": "2025-02-28",
    "total_in": 210000, "total_out": 212000, "total_profit": -2000, "average_in": 35000,
    "average_profit": -333, "profit_months": 2, "checkable_pct": 47, "days_recorded": 7,
    "days_in_period": 181, "owed_total": 80000, "owed_overdue": 50000, "balance_now": 899,
    "sentences": [
      "Over six months the business took in UGX 210,000 and spent UGX 212,000, a loss of UGX 2,000.",
      "On average UGX 35,000 came in each month and -UGX 333 was left after costs.",
      "2 of 6 months made a profit.",
      "Best month: Dec 2024 (UGX 59,500). Weakest month: Nov 2024 (-UGX 60,500).",
      "47% of the money received carries a Mobile Money transaction ID, so it can be checked against the MTN or Airtel statement.",
      "Records were kept on 7 of the 181 days in the period.",
      "Customers owe the business UGX 80,000, of which UGX 50,000 is overdue."
    ],
    "sentence_lines": [
      {"key": "Over six months the business took in {in} and spent {out}, a loss of {size}.",
       "values": {"in": "UGX 210,000", "out": "UGX 212,000", "size": "UGX 2,000"}},
      {"key": "On average {in} came in each month and {profit} was left after costs.",
       "values": {"in": "UGX 35,000", "profit": "-UGX 333"}},
      {"key": "{profit_months} of {months} months made a profit.",
       "values": {"profit_months": "2", "months": "6"}},
      {"key": "Best month: {best} ({best_profit}). Weakest month: {worst} ({worst_profit}).",
       "values": {"best": {"month": "2024-12"}, "best_profit": "UGX 59,500",
                  "worst": {"month": "2024-11"}, "worst_profit": "-UGX 60,500"}},
      {"key": "{percent}% of the money received carries a Mobile Money transaction ID, so it can be checked against the MTN or Airtel statement.",
       "values": {"percent": "47"}},
      {"key": "Records were kept on {recorded} of the {days} days in the period.",
       "values": {"recorded": "7", "days": "181"}},
      {"key": "Customers owe the business {amount}, of which {overdue} is overdue.",
       "values": {"amount": "UGX 80,000", "overdue": "UGX 50,000"}}
    ]})json")
                             .dump());
}

// The statement a lender checks against names the wallets of the owner's country, told by the
// currency of the books; any currency outside the table counts as Uganda's.
TEST_F(BusinessReportTest, TheCheckableLineNamesTheOwnersWallets) {
  // The sole income carries a transaction ID, so the percentage is 100 whichever currency is set.
  business("2025-01-15", "income", 1000, kMtn, 0, "ABC123XYZ0");
  struct Case {
    const char* currency;
    const char* statement;
  };
  const Case cases[] = {
      {"UGX", "the MTN or Airtel statement."},    {"RWF", "the MTN or Airtel statement."},
      {"KES", "the M-PESA or Airtel statement."}, {"TZS", "the M-Pesa, Mixx or Airtel statement."},
      {"EUR", "the MTN or Airtel statement."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    // Overwrites the currency on each pass while the recorded row stays, so one income serves all
    // the cases.
    set_meta(db(), meta::kCurrency, c.currency);
    const BusinessReport r = report();
    const std::string want =
        std::string(
            "100% of the money received carries a Mobile Money transaction ID, so it can "
            "be checked against ") +
        c.statement;
    // Searches the whole list, so sentences added before or after this one do not break the test.
    EXPECT_NE(std::find(r.sentences.begin(), r.sentences.end(), want), r.sentences.end());
    // The wallet names are part of the key itself, while the percentage is a placeholder. Each
    // wording is thus a separate key that any translation has to cover.
    const auto line =
        std::find_if(r.sentence_lines.begin(), r.sentence_lines.end(),
                     [](const Sentence& l) { return l.key.starts_with("{percent}%"); });
    // The iterator is dereferenced next, so a missing line must end the test.
    ASSERT_NE(line, r.sentence_lines.end());
    EXPECT_TRUE(line->key.ends_with(c.statement)) << line->key;
  }
}

TEST_F(BusinessReportTest, OneActiveMonthWithExpensesOnly) {
  business("2025-01-15", "expense", 5);
  owes("Kato", 50000, "2025-03-10");  // due today: not overdue
  const BusinessReport r = report();
  // Both are optional and are dereferenced below. January is best as well as worst with a profit
  // of -5, although the other months stand at 0: months without business activity do not compete.
  ASSERT_TRUE(r.best && r.worst);
  EXPECT_EQ(r.best->month, "2025-01");
  EXPECT_EQ(r.worst->month, "2025-01");
  EXPECT_EQ(r.checkable_pct, 0);
  // -5 / 6 is cut towards zero, giving 0 and not -1.
  EXPECT_EQ(r.average_profit, 0);
  // Sentences with nothing to tell are dropped. Best and worst are the same month, so they are not
  // compared; no money came in, so there is no percentage; and nothing is overdue, so the debt
  // line takes its short form.
  EXPECT_EQ(r.sentences, (std::vector<std::string>{
                             "Over six months the business took in UGX 0 and spent UGX 5, a "
                             "loss of UGX 5.",
                             "On average UGX 0 came in each month and UGX 0 was left after "
                             "costs.",
                             "0 of 6 months made a profit.",
                             "Records were kept on 1 of the 181 days in the period.",
                             "Customers owe the business UGX 50,000.",
                         }));
}

TEST_F(BusinessReportTest, AnEvenResultIsAProfitOfZero) {
  business("2024-10-01", "income", 1000, kMtn, 0, "MP1");
  business("2024-10-02", "expense", 1000);
  // A result of exactly zero takes the profit wording; the loss wording is for results below zero.
  EXPECT_EQ(report().sentences.front(),
            "Over six months the business took in UGX 1,000 and spent UGX 1,000, a profit of "
            "UGX 0.");
}

TEST_F(BusinessReportTest, SumsPastSixtyFourBitsAreRefused) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // The two rows sit in different months and accounts, so each month's figures fit in 64 bits and
  // only sums across them overflow. The report must then fail with a message instead of giving a
  // wrapped number.
  raw_tx("2024-10-01", "income", kMax, 0, "business");
  raw_tx("2024-11-01", "income", kMax, 0, "business", "", nullptr, kMtn);
  EXPECT_EQ(error("business_report"), "That amount is too large");
}

}  // namespace
}  // namespace tindo::testing
