/*
 * Checks the day-by-day cash forecast and the what-if question built on it. Books are filled with
 * balances, bills, debts and past spending; the forecast then starts from today's balance, takes
 * off an everyday amount per day, applies dated events and words the outcome in sentences. Date
 * stepping, rounding and labels are tested on their own first, since the larger expectations rely
 * on them. Most tests call the builder with a fixed today, while the last ones go through the JSON
 * commands to cover defaults, field names and refusals.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/date_labels.hpp"
#include "base/error.hpp"
#include "plan/forecast.hpp"
#include "plan/plan_fixture.hpp"
#include "plan/what_if.hpp"

namespace tindo::testing {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Dereferences the parsed date unchecked, so it is for real dates; tests of bad dates pass the
// text itself.
Date day(const char* text) { return *parse_date(text); }

class ForecastTest : public PlanTest {
 protected:
  const Date today_ = day("2025-03-10");

  Forecast run(int64_t days, bool include_owed = false,
               const std::optional<WhatIf>& what_if = std::nullopt) {
    return build_forecast(db(), today_, days, include_owed, what_if);
  }
  // Turns a refusal into its message so that cases can be compared as text. Other exception types
  // are not caught and fail the test.
  std::string run_error(const WhatIf& what_if) {
    try {
      run(60, false, what_if);
    } catch (const Error& e) {
      return e.what();
    }
    return "no error";
  }
  // "date kind name amount balance_after [late]" per event, for compact expectations.
  static std::vector<std::string> events(const Forecast& f) {
    std::vector<std::string> out;
    // Events keep the order the forecast gave them, so comparing the lists also checks sorting and
    // the running balance.
    for (const ForecastEvent& e : f.events) {
      out.push_back(date_text(e.date) + (e.kind == ForecastEventKind::Owed ? " owed " : " bill ") +
                    e.name + " " + std::to_string(e.amount) + " " +
                    std::to_string(e.balance_after) + (e.late ? " late" : ""));
    }
    return out;
  }
  static int64_t balance_on(const Forecast& f, const char* date) {
    for (const ForecastPoint& p : f.points) {
      if (p.date == day(date)) return p.balance;
    }
    // Records the failure without stopping the test, so a value must still be returned. The 0 is a
    // filler and no balance.
    ADD_FAILURE() << "no point on " << date;
    return 0;
  }
};

TEST(ForecastMonths, RepeatsKeepTheDayOrMoveToTheMonthEnd) {
  struct Case {
    const char* from;
    int64_t months;
    const char* expected;  // "" when the date cannot be formed
  };
  // The day is kept where the target month has it and otherwise moves to that month's last day.
  // Two months after 31 January is 31 March: the step counts from the given date, not from a
  // shortened February. 2000 is a leap year and 2100 is not. Month counts too large for a date
  // give an empty result instead of overflowing.
  const Case cases[] = {
      {"2025-01-31", 1, "2025-02-28"},  {"2024-01-31", 1, "2024-02-29"},
      {"2024-01-31", 2, "2024-03-31"},  {"2024-01-31", 3, "2024-04-30"},
      {"2024-02-29", 12, "2025-02-28"}, {"2024-02-29", 48, "2028-02-29"},
      {"2100-01-29", 1, "2100-02-28"},  {"2000-01-30", 1, "2000-02-29"},
      {"2025-12-15", 1, "2026-01-15"},  {"2025-03-31", -1, "2025-02-28"},
      {"2025-01-15", -1, "2024-12-15"}, {"2025-01-15", kMax, ""},
      {"2025-01-15", kMax / 12, ""},    {"2025-01-15", kMin, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.months));
    const auto got = add_months_checked(day(c.from), c.months);
    EXPECT_EQ(got ? date_text(*got) : "", c.expected);
  }
}

TEST(ForecastRounding, NearestThousandHalvesUpward) {
  struct Case {
    int64_t amount;
    int64_t expected;
  };
  // A half goes towards positive infinity, not away from zero: 500 becomes 1,000, but -500 becomes
  // 0 and -1,500 becomes -1,000. The last two cases are results that still fit close to the 64-bit
  // limits.
  const Case cases[] = {
      {0, 0},
      {499, 0},
      {500, 1000},
      {1499, 1000},
      {1500, 2000},
      {-1, 0},
      {-500, 0},
      {-501, -1000},
      {-1499, -1000},
      {-1500, -1000},
      {-1501, -2000},
      {-999999, -1000000},
      {kMax - 500, 9223372036854775000},
      {kMin + 808, -9223372036854775000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(round_to_thousand(c.amount), c.expected);
  }
  // The largest value ends in 807 and would round up to a number ending in 776,000, which is past
  // the limit, so it throws.
  EXPECT_THROW(round_to_thousand(kMax), Error);
  EXPECT_THROW(round_to_thousand(kMin), Error);  // -9,223,372,036,854,776,000 is out of range
}

TEST(ForecastLabels, EnglishMonthsWhateverTheLocale) {
  EXPECT_EQ(short_date_label(day("2025-03-05")), "5 Mar");
  EXPECT_EQ(short_date_label(day("2025-11-12")), "12 Nov");
  EXPECT_EQ(short_date_label(day("2025-09-30")), "30 Sep");
  // The text variant returns anything that is not a date unchanged, so a bad stored date can still
  // be shown.
  EXPECT_EQ(short_date_label_from_text("2025-09-01"), "1 Sep");
  EXPECT_EQ(short_date_label_from_text("2025-13-01"), "2025-13-01");
}

TEST_F(ForecastTest, AWholeForecastWithItsSentences) {
  record(Tx("2025-02-01", "income", 1000000, kCash));
  record(Tx("2025-03-01", "expense", 300000, kCash));  // 10,000 a day
  bill("Rent", 400000, "2025-03-05", 1);               // five days late
  owes("Kato", 150000, "2025-03-20");
  owes("Amina", 50000, "2025-03-01");  // already late

  // The start is 1,000,000 - 300,000 = 700,000. The late rent is charged today, leaving 300,000.
  // Ten days of spending and Kato's payment give 300,000 - 100,000 + 150,000 = 350,000 on 20
  // March. Sixteen more days and the rent give -210,000 on 5 April, and thirty more days with the
  // rent give -910,000 on 5 May. The last four days bring it to -950,000.
  const Forecast f = run(60, true);
  EXPECT_EQ(f.start_balance, 700000);
  EXPECT_EQ(f.daily_spend, 10000);
  // Sixty days ahead plus today itself.
  EXPECT_EQ(f.points.size(), 61u);
  EXPECT_EQ(events(f), (std::vector<std::string>{
                           "2025-03-10 bill Rent 400000 300000 late",
                           "2025-03-20 owed Kato 150000 350000",
                           "2025-04-05 bill Rent 400000 -210000",
                           "2025-05-05 bill Rent 400000 -910000",
                       }));
  EXPECT_EQ(date_text(f.lowest.date), "2025-05-09");
  EXPECT_EQ(f.lowest.balance, -950000);
  EXPECT_EQ(f.end_balance, -950000);
  EXPECT_EQ(date_text(*f.runs_out), "2025-04-05");
  // Money already late is left out of the events even when debts are included, and is reported as
  // a separate sum.
  EXPECT_EQ(f.late_owed_not_counted, 50000);
  EXPECT_EQ(f.sentences,
            (std::vector<std::string>{
                "You have UGX 700,000 today across all your accounts.",
                "Your everyday spending is about UGX 10,000 a day, based on the last 30 days.",
                "Rent is late. After paying it you'll have about UGX 300,000.",
                "On 20 Mar, if Kato pays UGX 150,000, you'll have about UGX 350,000.",
                "On 5 Apr, after Rent, you'll have about -UGX 210,000.",
                "On 5 May, after Rent, you'll have about -UGX 910,000.",
                "Lowest point: -UGX 950,000 on 9 May.",
                "Money runs out around 5 Apr. Bring money in earlier or move a bill to avoid "
                "this.",
                "UGX 50,000 owed to you is already late, so it is not counted here. Collecting "
                "it would help.",
                "In 60 days you'll have about -UGX 950,000.",
            }));
}

// A balance of zero is not running out. All the days are equal, so the lowest point is the first
// one, today.
TEST_F(ForecastTest, EmptyBooksGiveAFlatForecast) {
  const Forecast f = run(60);
  EXPECT_EQ(f.end_balance, 0);
  EXPECT_FALSE(f.runs_out);
  EXPECT_EQ(date_text(f.lowest.date), "2025-03-10");
  EXPECT_EQ(f.sentences, (std::vector<std::string>{
                             "You have UGX 0 today across all your accounts.",
                             "No everyday spending is recorded for the last 30 days, so only "
                             "bills are counted.",
                             "Lowest point: UGX 0 on 10 Mar.",
                             "In 60 days you'll have about UGX 0.",
                         }));
}

TEST_F(ForecastTest, LateBillsAndRepeats) {
  bill("Water", 1000, "2025-02-28", 1);      // ten days late
  bill("Fees", 2000, "2025-01-10", 1);       // two months late: counted once
  bill("Levy", 3000, "2025-03-10", 3);       // due today
  bill("Far", 4000, "2025-06-01", 1);        // beyond the last day
  bill("Free", 0, "2025-03-12", 1);          // nothing to pay
  bill("Refund", -50, "2025-03-12", 0);      // nothing to pay
  bill("Stopped", 700, "2025-03-12", 0, 0);  // not active
  bill("Garbled", 800, "2025-02-30", 1);     // no such date
  const Forecast f = run(60);
  // A missed bill is charged once, today, however many repeats were skipped. Fees would also
  // repeat on 10 March, but that is covered by the late charge, so its next date is 10 April.
  // Being late does not put a bill first within the day: names decide. Levy's next date is 10
  // June, beyond the last day of 9 May. The bill with an impossible date is skipped without
  // failing the whole forecast.
  EXPECT_EQ(events(f), (std::vector<std::string>{
                           "2025-03-10 bill Fees 2000 -2000 late",
                           "2025-03-10 bill Levy 3000 -5000",
                           "2025-03-10 bill Water 1000 -6000 late",
                           "2025-03-28 bill Water 1000 -7000",
                           "2025-04-10 bill Fees 2000 -9000",
                           "2025-04-28 bill Water 1000 -10000",
                       }));
}

TEST_F(ForecastTest, MonthEndBillsCountEachRepeatFromTheStoredDate) {
  bill("Rent", 100, "2024-01-31", 1);
  const Forecast f = build_forecast(db(), day("2024-01-20"), 120, false, std::nullopt);
  // Stepping from the previous repeat would stick to day 29 after February. Counting from the
  // stored 31 January brings March back to the 31st.
  EXPECT_EQ(events(f), (std::vector<std::string>{
                           "2024-01-31 bill Rent 100 -100",
                           "2024-02-29 bill Rent 100 -200",
                           "2024-03-31 bill Rent 100 -300",
                           "2024-04-30 bill Rent 100 -400",
                       }));
}

TEST_F(ForecastTest, RepeatsStopAfterSixHundred) {
  // Both started 50 years ago: the 600th repeat of the first lands on today, so the next one
  // is never looked at; the second's 600th repeat is a month away.
  bill("Old", 10, "1975-03-10", 1);
  bill("Older", 20, "1975-04-10", 1);
  // Old would fall due again on 10 April if repeats had no limit. Older still has that date within
  // its 600.
  EXPECT_EQ(events(run(60)), (std::vector<std::string>{
                                 "2025-03-10 bill Old 10 -10 late",
                                 "2025-03-10 bill Older 20 -30 late",
                                 "2025-04-10 bill Older 20 -50",
                             }));
}

TEST_F(ForecastTest, DaysAreClamped) {
  struct Case {
    int64_t days;
    int64_t expected;
  };
  // The range is 1 to 366. Zero and negative requests become one day, and the 64-bit extremes are
  // included because they must be limited before any date arithmetic.
  const Case cases[] = {{0, 1}, {-5, 1}, {1, 1}, {366, 366}, {1000, 366}, {kMin, 1}, {kMax, 366}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    const Forecast f = run(c.days);
    EXPECT_EQ(f.days, c.expected);
    EXPECT_EQ(f.points.size(), static_cast<size_t>(c.expected + 1));
    EXPECT_EQ(date_text(f.points.back().date), date_text(add_days(today_, c.expected)));
  }
}

TEST_F(ForecastTest, MoneyOwedLateOrCounted) {
  owes("Yesterday", 5000, "2025-03-09");
  owes("Today", 7000, "2025-03-10");
  // What is still to be paid counts: 9,000 - 4,000 = 5,000. Over has paid more than it owed, so
  // nothing is expected from it.
  owes("Partly", 9000, "2025-03-11", 4000);
  owes("Paid", 9000, "2025-03-12", 9000, "paid");
  owes("Over", 9000, "2025-03-12", 12000);
  owes("Cancelled", 9000, "2025-03-12", 0, "cancelled");
  owes("Late day", 100, "2025-05-10");  // one day past the last day
  owes("Odd", 100, "2025-02-29");
  const Forecast without = run(60, false);
  // Leaving debts out empties the events, yet the late 5,000 is still reported so the owner knows
  // about it.
  EXPECT_TRUE(without.events.empty());
  EXPECT_EQ(without.late_owed_not_counted, 5000);
  // Index 3 follows the balance, the spending line and the lowest point, as there are no events
  // and the money does not run out.
  EXPECT_EQ(without.sentences[3],
            "UGX 5,000 owed to you is already late, so it is not counted here. Collecting it "
            "would help.");
  const Forecast with = run(60, true);
  EXPECT_EQ(with.late_owed_not_counted, 5000);
  // A debt due today is not late and counts at once. The one due on 10 May falls after the last
  // day, and the one with an impossible date is skipped.
  EXPECT_EQ(events(with), (std::vector<std::string>{
                              "2025-03-10 owed Today 7000 7000",
                              "2025-03-11 owed Partly 5000 12000",
                          }));
}

TEST_F(ForecastTest, TiesOnOneDay) {
  bill("apple", 1, "2025-03-12", 0);
  bill("Rent B", 1, "2025-03-12", 0);
  bill("Rent", 1, "2025-03-12", 0);
  bill("Zebra", 1, "2025-03-12", 0);
  bill("Rent", 2, "2025-03-12", 0);  // the same keys: kept in list order
  owes("zz last by name", 100, "2025-03-12");
  // Money coming in is applied before bills of the same day, so a day does not look short when it
  // is covered. Bills then go by name in byte order, which puts capitals before small letters, so
  // Zebra comes before apple. Equal names keep their order, so the sort has to be stable.
  EXPECT_EQ(events(run(60, true)), (std::vector<std::string>{
                                       "2025-03-12 owed zz last by name 100 100",
                                       "2025-03-12 bill Rent 1 99",
                                       "2025-03-12 bill Rent 2 97",
                                       "2025-03-12 bill Rent B 1 96",
                                       "2025-03-12 bill Zebra 1 95",
                                       "2025-03-12 bill apple 1 94",
                                   }));
}

TEST_F(ForecastTest, TodayHasItsEventsButNoSpending) {
  set_opening(kCash, 100000);
  record(Tx("2025-03-10", "expense", 60000, kCash));  // 2,000 a day
  bill("Today", 5000, "2025-03-10", 0);
  // Today's expense is already in the balance: 100,000 - 60,000 = 40,000, less the bill of 5,000
  // gives 35,000. The daily 2,000 is taken off from tomorrow on.
  const Forecast f = run(2);
  EXPECT_EQ(balance_on(f, "2025-03-10"), 35000);
  EXPECT_EQ(balance_on(f, "2025-03-11"), 33000);
  EXPECT_EQ(balance_on(f, "2025-03-12"), 31000);
}

TEST_F(ForecastTest, EverydaySpendingLeavesBillsAndOrdersOut) {
  raw_tx("2025-02-08", "expense", 90000, 0);   // the day before the window
  // Thirty days counting today start on 9 February. The fee belongs to the spending, so this row
  // adds 1,200.
  raw_tx("2025-02-09", "expense", 1000, 200);  // first day of the window
  raw_tx("2025-03-10", "expense", 2000, 0);
  raw_tx("2025-03-11", "expense", 90000, 0);  // tomorrow
  // Bills and orders are left out together with their fees. Bills are forecast on their own dates,
  // so counting their payments here would charge them twice.
  raw_tx("2025-03-01", "expense", 90000, 500, "personal", "Bill payment");
  raw_tx("2025-03-01", "expense", 90000, 500, "business", "", "ORDER-7");  // LIKE ignores case
  // Income and transfers are not spending, but their fees are, so these two rows add 300 and 400.
  raw_tx("2025-03-02", "income", 90000, 300);
  raw_tx("2025-03-03", "transfer", 90000, 400);
  raw_tx("2025-03-04", "expense", 90000, 0, "personal", "Bill payments");  // not the same note
  // 1,200 + 2,000 + 300 + 400 + 90,000
  EXPECT_EQ(run(1).daily_spend, 93900 / 30);
}

TEST_F(ForecastTest, SpendingBelowOneADayIsNotCounted) {
  struct Case {
    int64_t total;
    int64_t daily;
    const char* sentence;
  };
  // The choice of sentence follows the exact daily figure, while the sentence shows it rounded to
  // thousands. 29 / 30 is 0, so there is no spending to speak of. 30 / 30 is 1, which counts but
  // is shown as UGX 0, and 1,500 is shown as 2,000.
  const Case cases[] = {
      {29, 0, "No everyday spending is recorded for the last 30 days, so only bills are counted."},
      {30, 1, "Your everyday spending is about UGX 0 a day, based on the last 30 days."},
      {45000, 1500, "Your everyday spending is about UGX 2,000 a day, based on the last 30 days."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    // Clears the row of the previous case, whose amount would otherwise add to this total.
    db().exec("DELETE FROM transactions");
    raw_tx("2025-03-01", "expense", c.total, 0);
    const Forecast f = run(1);
    EXPECT_EQ(f.daily_spend, c.daily);
    EXPECT_EQ(f.sentences[1], c.sentence);
  }
}

TEST_F(ForecastTest, OnlyTheFirstEightEventsGetASentence) {
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
  for (const char* name : names) bill(name, 1, "2025-03-15", 0);
  const Forecast f = run(60);
  EXPECT_EQ(f.events.size(), 9u);
  // Two opening lines, eight events and three closing lines make 13. A wrong size stops the test
  // before the fixed positions are read.
  ASSERT_EQ(f.sentences.size(), 13u);
  // The balance after H is -8, which rounds to 0. The lowest point is given exactly, so it reads
  // -UGX 9, while the closing balance of -9 is rounded to 0 again.
  EXPECT_EQ(f.sentences[9], "On 15 Mar, after H, you'll have about UGX 0.");
  EXPECT_EQ(f.sentences[10], "Lowest point: -UGX 9 on 15 Mar.");
  EXPECT_EQ(f.sentences[11],
            "Money runs out around 15 Mar. Bring money in earlier or move a bill to avoid this.");
  EXPECT_EQ(f.sentences[12], "In 60 days you'll have about UGX 0.");
}

TEST_F(ForecastTest, LowestIsTheEarlierOfTwoAndZeroIsNotRunningOut) {
  set_opening(kCash, 100);
  bill("Drop", 100, "2025-03-12", 0);
  owes("Back", 50, "2025-03-13");
  bill("Again", 50, "2025-03-14", 0);
  // The balance goes 100, 0, 50, 0. The second zero does not replace the first as lowest point,
  // and money runs out below zero, not at it.
  const Forecast f = run(5, true);
  EXPECT_EQ(date_text(f.lowest.date), "2025-03-12");
  EXPECT_EQ(f.lowest.balance, 0);
  EXPECT_FALSE(f.runs_out);
  bill("One more", 1, "2025-03-16", 0);
  // One day longer than before, so that 16 March falls inside the forecast. The extra bill takes
  // the balance from 0 to -1.
  const Forecast g = run(6, true);
  EXPECT_EQ(date_text(*g.runs_out), "2025-03-16");
  EXPECT_EQ(g.lowest.balance, -1);
}

TEST_F(ForecastTest, WhatIfIsOneMoreBill) {
  set_opening(kCash, 1000000);
  // A name of spaces, including a no-break space, counts as blank. A start in the past moves to
  // today without being marked late, unlike a stored bill.
  const Forecast blank = run(60, false, WhatIf{" \u00a0 ", 200000, false, "2025-02-01"});
  EXPECT_EQ(events(blank), (std::vector<std::string>{"2025-03-10 bill What if 200000 800000"}));
  // Spaces around the name are trimmed. A monthly cost repeats like a stored bill, and 20 May is
  // already beyond the last day.
  const Forecast monthly = run(60, false, WhatIf{" Fridge ", 100000, true, "2025-03-20"});
  EXPECT_EQ(events(monthly), (std::vector<std::string>{
                                 "2025-03-20 bill What if: Fridge 100000 900000",
                                 "2025-04-20 bill What if: Fridge 100000 800000",
                             }));
  // The program's "What if" follows the owner's language on the page; the owner's name stays.
  EXPECT_EQ(blank.sentences[2], "On 10 Mar, after What if, you'll have about UGX 800,000.");
  EXPECT_EQ(sentence_json(blank.sentence_lines[2]), Json::parse(R"json({
      "key": "On {date}, after {name}, you'll have about {about}.",
      "values": {"date": {"date": "2025-03-10"}, "name": {"name": "What if"}, "about": "UGX 800,000"}})json"));
  EXPECT_EQ(monthly.sentences[2],
            "On 20 Mar, after What if: Fridge, you'll have about UGX 900,000.");
  EXPECT_EQ(sentence_json(monthly.sentence_lines[2]), Json::parse(R"json({
      "key": "On {date}, after What if: {label}, you'll have about {about}.",
      "values": {"date": {"date": "2025-03-20"}, "label": "Fridge", "about": "UGX 900,000"}})json"));
}

TEST_F(ForecastTest, WhatIfRefusalsInOrder) {
  struct Case {
    WhatIf what_if;
    const char* error;
  };
  // The cost is checked before the date, so the first case, with both wrong, reports the cost.
  // Dates are not trimmed: a leading space is refused and shows up as a double space in the
  // message.
  const Case cases[] = {
      {{"TV", 0, false, "2025-13-01"}, "Enter what it would cost"},
      {{"TV", -5, false, "2025-03-01"}, "Enter what it would cost"},
      {{"TV", 1, false, "2025-13-01"}, "Invalid date: 2025-13-01"},
      {{"TV", 1, true, " 2025-03-01"}, "Invalid date:  2025-03-01"},
      {{"TV", 1, true, ""}, "Invalid date: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(run_error(c.what_if), c.error);
  }
}

TEST_F(ForecastTest, WhatIfSentence) {
  set_opening(kCash, 1000000);
  struct Case {
    WhatIf what_if;
    const char* sentence;
    const char* lines;
  };
  // The first cost is charged on 10 March and 10 April, leaving 1,000,000 - 800,000 = 200,000; a
  // third charge on 10 May would be day 61. The second leaves 1,000,000 - 1,500,000 = -500,000. A
  // blank name becomes the program's own words, marked as a name in the values, while Van stays
  // plain text.
  const Case cases[] = {
      {{"  ", 400000, true, "2025-03-10"},
       "With this cost at UGX 400,000 a month, your lowest point would be UGX 200,000 on 10 "
       "Apr, instead of UGX 1,000,000. You would still have UGX 200,000 after 60 days, so it "
       "looks affordable.",
       R"json([{"key": "With {label} at {cost} a month, your lowest point would be {lowest} on {date}, instead of {instead}.",
         "values": {"label": {"name": "this cost"}, "cost": "UGX 400,000", "lowest": "UGX 200,000",
                    "date": {"date": "2025-04-10"}, "instead": "UGX 1,000,000"}},
        {"key": "You would still have {amount} after {days} days, so it looks affordable.",
         "values": {"amount": "UGX 200,000", "days": "60"}}])json"},
      {{"Van", 1500000, false, "2025-04-01"},
       "With Van at UGX 1,500,000, your lowest point would be -UGX 500,000 on 1 Apr, instead of "
       "UGX 1,000,000. Your money would run out around 1 Apr, so it is not affordable yet at "
       "this pace.",
       R"json([{"key": "With {label} at {cost}, your lowest point would be {lowest} on {date}, instead of {instead}.",
         "values": {"label": "Van", "cost": "UGX 1,500,000", "lowest": "-UGX 500,000",
                    "date": {"date": "2025-04-01"}, "instead": "UGX 1,000,000"}},
        {"key": "Your money would run out around {date}, so it is not affordable yet at this pace.",
         "values": {"date": {"date": "2025-04-01"}}}])json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    const WhatIfForecast w = forecast_what_if(db(), today_, false, c.what_if);
    EXPECT_EQ(w.sentence, c.sentence);
    EXPECT_EQ(what_if_forecast_json(w)["sentence_lines"], Json::parse(c.lines));
  }
  // Added after the loop so the cases above do not see it. The forecast is already below zero
  // without the new cost, and that decides the advice even for a cost of 1.
  bill("Debt", 2000000, "2025-04-01", 0);
  EXPECT_EQ(forecast_what_if(db(), today_, false, WhatIf{"Van", 1, false, "2025-04-01"}).sentence,
            "With Van at UGX 1, your lowest point would be -UGX 1,000,001 on 1 Apr, instead of "
            "-UGX 1,000,000. Your money already runs out in this forecast, so wait before adding "
            "a cost.");
}

TEST_F(ForecastTest, SumsPastSixtyFourBitsAreRefused) {
  // Asks for the longest forecast through the command, so a daily amount has the most room to
  // overflow.
  const auto refused = [&](const char* why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(error("forecast", {{"includeOwed", false}, {"days", 366}}),
              "That amount is too large");
  };
  // After the first bill the balance is -kMax, which still fits; the second takes it below the
  // 64-bit range.
  bill("Huge", kMax, "2025-03-12", 0);
  bill("Huge again", kMax, "2025-03-13", 0);
  refused("two bills");
  // Each step clears its rows so that the next refusal has its own cause.
  db().exec("DELETE FROM bills");
  // Each account's balance fits, and so does their sum; the month's spending does not.
  raw_tx("2025-03-01", "expense", kMax / 2 + 1, 0);
  // Each row is 2 to the power 62. The balances add up to exactly the smallest 64-bit value, but
  // the spending, as a positive sum, is one more than the largest.
  raw_tx("2025-03-02", "expense", kMax / 2 + 1, 0, "personal", "", nullptr, kMtn);
  refused("spending");
  db().exec("DELETE FROM transactions");
  // The total fits, and so does the balance, at 29/30 of the limit below zero. Each day takes off
  // a further thirtieth of that spending, which passes the limit on the second day.
  raw_tx("2025-03-01", "expense", kMax / 30 * 29, 0);
  refused("a year of daily spending");
  db().exec("DELETE FROM transactions");
  // Neither debt enters the events, as both are late and debts are excluded. Adding up the late
  // money is what overflows, and that must be refused as well.
  owes("Big", kMax, "2025-03-01");
  owes("Bigger", kMax, "2025-03-02");
  refused("late money owed");
}

TEST_F(ForecastTest, CommandsAnswerTheForecastAsJson) {
  set_opening(kCash, 5000);
  bill("Rent", 6000, "2025-03-11", 0);
  // One day gives two points, today and tomorrow. The bill takes 5,000 to -1,000, so the lowest
  // point, the end and the day money runs out all fall on 11 March.
  const Json f = ok("forecast", {{"includeOwed", true}, {"days", 1}});
  EXPECT_EQ(f.dump(), Json::parse(R"json({
    "today": "2025-03-10", "days": 1, "include_owed": true, "start_balance": 5000,
    "daily_spend": 0,
    "points": [{"date": "2025-03-10", "balance": 5000}, {"date": "2025-03-11", "balance": -1000}],
    "events": [{"date": "2025-03-11", "kind": "bill", "name": "Rent", "amount": 6000,
                "balance_after": -1000, "late": false}],
    "lowest": {"date": "2025-03-11", "balance": -1000},
    "end_balance": -1000, "runs_out": "2025-03-11", "late_owed_not_counted": 0,
    "sentences": [
      "You have UGX 5,000 today across all your accounts.",
      "No everyday spending is recorded for the last 30 days, so only bills are counted.",
      "On 11 Mar, after Rent, you'll have about -UGX 1,000.",
      "Lowest point: -UGX 1,000 on 11 Mar.",
      "Money runs out around 11 Mar. Bring money in earlier or move a bill to avoid this.",
      "In 1 days you'll have about -UGX 1,000."
    ],
    "sentence_lines": [
      {"key": "You have {amount} today across all your accounts.", "values": {"amount": "UGX 5,000"}},
      {"key": "No everyday spending is recorded for the last 30 days, so only bills are counted.", "values": {}},
      {"key": "On {date}, after {name}, you'll have about {about}.",
       "values": {"date": {"date": "2025-03-11"}, "name": {"name": "Rent"}, "about": "-UGX 1,000"}},
      {"key": "Lowest point: {amount} on {date}.", "values": {"amount": "-UGX 1,000", "date": {"date": "2025-03-11"}}},
      {"key": "Money runs out around {date}. Bring money in earlier or move a bill to avoid this.",
       "values": {"date": {"date": "2025-03-11"}}},
      {"key": "In {days} days you'll have about {amount}.", "values": {"days": "1", "amount": "-UGX 1,000"}}
    ]})json")
                          .dump());
  // A missing and a null number of days both mean 60, while a number that is too large is limited
  // to 366 and not refused.
  EXPECT_EQ(ok("forecast", {{"includeOwed", false}})["days"], 60);
  EXPECT_EQ(ok("forecast", {{"includeOwed", false}, {"days", nullptr}})["days"], 60);
  EXPECT_EQ(ok("forecast", {{"includeOwed", false}, {"days", 400}})["days"], 366);
  EXPECT_EQ(ok("forecast", {{"includeOwed", false}, {"days", 400}})["runs_out"], "2025-03-11");
  // The unknown field extra is ignored. The cost comes off first, leaving 4,999 on 10 March, and
  // the rent then makes it -1,001 on 11 March.
  const Json w = ok(
      "forecast_what_if",
      {{"includeOwed", false},
       {"whatIf",
        {{"name", ""}, {"amount", 1}, {"monthly", false}, {"start", "2025-03-10"}, {"extra", 1}}}});
  EXPECT_EQ(w.size(), 3u);  // forecast, sentence and sentence_lines
  EXPECT_EQ(w.begin().key(), "forecast");
  EXPECT_EQ(w["forecast"]["days"], 60);
  // First in the list because its date is a day before the rent.
  EXPECT_EQ(w["forecast"]["events"][0]["name"], "What if");
  EXPECT_EQ(w["sentence"],
            "With this cost at UGX 1, your lowest point would be -UGX 1,001 on 11 Mar, instead "
            "of -UGX 1,000. Your money already runs out in this forecast, so wait before adding "
            "a cost.");
}

}  // namespace
}  // namespace tindo::testing
