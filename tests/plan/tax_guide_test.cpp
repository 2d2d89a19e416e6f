/*
 * Pins the Uganda tax guide: the presumptive tax for a turnover, the figures of a tax year from
 * July to June, and the sentences the owner reads. Most tests record sales in the fixture's
 * database and call tax_guide with a chosen day; two go through the command, which takes its day
 * from Clock. Turnover is spread over the year to a projection, which picks the tax sentence, and
 * the best three months or that projection pick the VAT sentence. Loops over cases empty the
 * transactions table first, since sales would otherwise add up from one case to the next.
 */
#include <gtest/gtest.h>

#include "books/profile.hpp"
#include "plan/plan_fixture.hpp"
#include "plan/tax_guide.hpp"

namespace tindo::testing {
namespace {

class TaxGuideTest : public PlanTest {
 protected:
  // Only income with the business scope counts as turnover, so this is the usual way to set up a
  // case. Tests add personal income or business expenses through record to show that they are left
  // out.
  void sale(const char* date, int64_t amount) {
    record(Tx(date, "income", amount, kCash).scope("business"));
  }
  // Takes the day as an argument, so a test can choose it without moving the clock.
  TaxGuide guide(const char* today) { return tax_guide(db(), *parse_date(today)); }
};

constexpr char kAboveTheVatLine[] =
    "Sales are above the VAT line (UGX 75 million in three months or UGX 300 million a year). "
    "The business must register for VAT and use EFRIS. Talk to URA or an accountant now.";

TEST(TaxBands, AtAndAroundEveryBoundary) {
  struct Case {
    int64_t projected;
    int64_t with_records;  // -1: no band
    int64_t without_records;
  };
  // Each band includes its upper end: 30,000,000 still costs 80,000 without records and one
  // shilling more costs 200,000. With records the tax grows inside the band and fractions are
  // dropped: 10,000,249 is 249 over the line, 0.4% of that is 0.996, so 0, while 250 over gives 1.
  // In the next band 36,500,000 gives 80,000 + 0.5% of 6,500,000 = 112,500. The top differs from
  // the other bands: 150,000,000 itself already has no band.
  const Case cases[] = {
      {-5, 0, 0},
      {0, 0, 0},
      {9999999, 0, 0},
      {10000000, 0, 0},
      {10000001, 0, 80000},
      {10000249, 0, 80000},
      {10000250, 1, 80000},
      {29999999, 79999, 80000},
      {30000000, 80000, 80000},
      {30000001, 80000, 200000},
      {36500000, 112500, 200000},
      {49999999, 179999, 200000},
      {50000000, 180000, 200000},
      {50000001, 180000, 400000},
      {79999999, 359999, 400000},
      {80000000, 360000, 400000},
      {80000001, 360000, 900000},
      {149999999, 849999, 900000},
      {150000000, -1, -1},
      {150000001, -1, -1},
      {std::numeric_limits<int64_t>::max(), -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.projected);
    const auto tax = presumptive_tax(c.projected);
    if (c.with_records < 0) {
      EXPECT_FALSE(tax);
      continue;
    }
    // Stops the test here if there is no value, because the next lines read through the optional.
    ASSERT_TRUE(tax);
    EXPECT_EQ(tax->first, c.with_records);
    EXPECT_EQ(tax->second, c.without_records);
  }
}

TEST_F(TaxGuideTest, YearFigures) {
  struct Case {
    const char* first_day;
    const char* today;
    const char* label;
    const char* to;
    int64_t months;
    int64_t projected;
    const char* due;
  };
  // The amounts are 10,000 for each day of their year, 366 days for 2023/24 and 365 for 2024/25,
  // which keeps the projections easy to check by hand.
  sale("2023-07-01", 3660000);
  sale("2024-07-01", 3650000);
  sale("2099-07-01", 1000);
  // Days count from the first day to today, both included, and at least 30 are assumed: 30 July
  // gives 365 / 30, 31 July gives 365 / 31. Months count as soon as they start, so 1 August is
  // already the second. Once the year is over its projection is simply its turnover. In 2099/00
  // the label wraps to two zeros, and 1 January 2100 is day 185, so 1000 * 365 / 185 gives 1972.
  const Case cases[] = {
      // The first day of a year: spread as if 30 days had passed.
      {"2024-07-01", "2024-07-01", "2024/25", "2025-06-30", 1, 3650000 * 365 / 30, "2025-12-31"},
      {"2024-07-01", "2024-07-30", "2024/25", "2025-06-30", 1, 3650000 * 365 / 30, "2025-12-31"},
      {"2024-07-01", "2024-07-31", "2024/25", "2025-06-30", 1, 3650000 * 365 / 31, "2025-12-31"},
      {"2024-07-01", "2024-08-01", "2024/25", "2025-06-30", 2, 3650000 * 365 / 32, "2025-12-31"},
      // The last day of a year is still the running year; a leap year has 366 days.
      {"2024-07-01", "2025-06-30", "2024/25", "2025-06-30", 12, 3650000, "2025-12-31"},
      {"2023-07-01", "2024-06-30", "2023/24", "2024-06-30", 12, 3660000, "2024-12-31"},
      {"2023-07-01", "2024-07-01", "2023/24", "2024-06-30", 12, 3660000, "2024-12-31"},
      {"2099-07-01", "2100-01-01", "2099/00", "2100-06-30", 7, 1000 * 365 / 185, "2100-12-31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first_day) + " on " + c.today);
    const TaxYear y = tax_year_figures(db(), *parse_date(c.first_day), *parse_date(c.today));
    EXPECT_EQ(y.label, c.label);
    EXPECT_EQ(date_text(y.from), c.first_day);
    EXPECT_EQ(date_text(y.to), c.to);
    EXPECT_EQ(y.months, c.months);
    EXPECT_EQ(y.projected, c.projected);
    EXPECT_EQ(date_text(y.due), c.due);
  }
}

TEST_F(TaxGuideTest, TheFirstMonthOfAYear) {
  sale("2025-06-15", 8000000);  // last year
  // These two sales make the 3,000,000 of the running year. Ten days have passed but 30 are
  // assumed, so the projection is 3,000,000 * 365 / 30 = 36,500,000.
  sale("2025-07-01", 1000000);
  sale("2025-07-10", 2000000);
  sale("2025-07-11", 5000000);                         // after today
  record(Tx("2025-07-05", "income", 9000000, kCash));  // personal
  Clock::set_local_now("2025-07-10 08:00:00");
  // The best quarter reaches back over the year's start: 8,000,000 from June and 3,000,000 from
  // July. Each entry of sentence_lines holds a sentence as a pattern with its values apart; where
  // a number decides the wording, the count and the plural pattern come along, and here a count of
  // 1 selects the singular.
  EXPECT_EQ(ok("tax_guide").dump(), Json::parse(R"json({
    "last_year": {"label": "2024/25", "from": "2024-07-01", "to": "2025-06-30",
      "turnover": 8000000, "months": 12, "projected": 8000000, "with_records": 0,
      "without_records": 0, "due": "2025-12-31"},
    "this_year": {"label": "2025/26", "from": "2025-07-01", "to": "2026-06-30",
      "turnover": 3000000, "months": 1, "projected": 36500000, "with_records": 112500,
      "without_records": 200000, "due": "2026-12-31"},
    "best_quarter": 11000000,
    "sentences": [
      "So far in 2025/26 the business has taken in UGX 3,000,000 over 1 month. At that pace the year comes to about UGX 36,500,000.",
      "Presumptive tax for that would be about UGX 112,500 a year if you show URA your records (Tindo is your records), or UGX 200,000 without records.",
      "Last year (2024/25) the business took in UGX 8,000,000; no presumptive tax was due on that (under UGX 10 million). Its return is due by 31 December 2025."
    ],
    "sentence_lines": [
      {"key": "So far in {year} the business has taken in {amount} over {n} month. At that pace the year comes to about {projected}.",
       "values": {"year": "2025/26", "amount": "UGX 3,000,000", "projected": "UGX 36,500,000"},
       "count": 1,
       "other": "So far in {year} the business has taken in {amount} over {n} months. At that pace the year comes to about {projected}."},
      {"key": "Presumptive tax for that would be about {with} a year if you show URA your records (Tindo is your records), or {without} without records.",
       "values": {"with": "UGX 112,500", "without": "UGX 200,000"}},
      {"key": "Last year ({year}) the business took in {amount}; no presumptive tax was due on that (under UGX 10 million). Its return is due by {due}.",
       "values": {"year": "2024/25", "amount": "UGX 8,000,000", "due": {"long_date": "2025-12-31"}}}
    ],
    "rules_checked": "12 November 2026"})json")
                                        .dump());
}

TEST_F(TaxGuideTest, OverTheLimitOnTheLastDayOfAYear) {
  // The closing sentence about professions is expected here, where the profile says services. The
  // tests that expect exactly two or three sentences with sales recorded save no such profile.
  save_business_profile(db(), Profile{"Clinic", "services", "", "", "", false});
  // One sale on the last day of June covers several rules at once: it fills the running year to
  // the presumptive limit, and by itself it puts the best three months over the VAT line.
  sale("2025-06-30", 150000000);
  Clock::set_local_now("2025-06-30 23:59:00");
  const Json g = ok("tax_guide");
  EXPECT_EQ(g["this_year"]["projected"], 150000000);
  // Past the limit both taxes are null and not 0, since 0 would read as no tax due.
  EXPECT_EQ(g["this_year"]["with_records"], nullptr);
  EXPECT_EQ(g["this_year"]["without_records"], nullptr);
  EXPECT_EQ(g["last_year"]["turnover"], 0);
  EXPECT_EQ(g["sentences"], Json::parse(R"json([
    "So far in 2024/25 the business has taken in UGX 150,000,000 over 12 months. At that pace the year comes to about UGX 150,000,000.",
    "That is over UGX 150 million, so presumptive tax would not apply. The business would file a normal income tax return on its profit. Talk to an accountant before 31 December 2025.",
    "Sales are above the VAT line (UGX 75 million in three months or UGX 300 million a year). The business must register for VAT and use EFRIS. Talk to URA or an accountant now.",
    "Doctors, dentists, architects, engineers, accountants, lawyers, entertainers, utilities and builders cannot use presumptive tax. If that is your work, ask an accountant."
  ])json"));
}

TEST_F(TaxGuideTest, LastYearOverTheLimitOrTaxed) {
  struct Case {
    int64_t last_year;
    const char* sentence;
    const char* line;
  };
  const Case cases[] = {
      {20000000,
       "Last year (2023/24) the business took in UGX 20,000,000; presumptive tax on that was "
       "about UGX 40,000 with records. Its return is due by 31 December 2024.",
       R"json({"key": "Last year ({year}) the business took in {amount}; presumptive tax on that was about {tax} with records. Its return is due by {due}.",
         "values": {"year": "2023/24", "amount": "UGX 20,000,000", "due": {"long_date": "2024-12-31"},
                    "tax": "UGX 40,000"}})json"},
      {200000000,
       "Last year (2023/24) the business took in UGX 200,000,000, over the presumptive limit. "
       "Its return is due by 31 December 2024.",
       R"json({"key": "Last year ({year}) the business took in {amount}, over the presumptive limit. Its return is due by {due}.",
         "values": {"year": "2023/24", "amount": "UGX 200,000,000", "due": {"long_date": "2024-12-31"}}})json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_year);
    db().exec("DELETE FROM transactions");
    // The sale lies in 2023/24, the year before the running one, and more than twelve months
    // before the day asked about. Even 200,000,000 therefore brings no VAT sentence, and three
    // sentences remain.
    sale("2023-07-01", c.last_year);
    const TaxGuide g = guide("2025-03-10");
    ASSERT_EQ(g.sentences.size(), 3u);
    // A running year without sales still gets its two sentences, because last year has turnover.
    // From July to 10 March nine months have started.
    EXPECT_EQ(g.sentences[0],
              "So far in 2024/25 the business has taken in UGX 0 over 9 months. At that pace the "
              "year comes to about UGX 0.");
    EXPECT_EQ(g.sentences[1],
              "Turnover under UGX 10 million a year has paid no presumptive tax under the 2020 "
              "table.");
    EXPECT_EQ(g.sentences[2], c.sentence);
    // The same sentence as pattern and values: amounts are already formatted texts, while the due
    // date stays a marked ISO date.
    EXPECT_EQ(sentence_json(g.sentence_lines[2]), Json::parse(c.line));
  }
}

TEST_F(TaxGuideTest, WithoutBusinessIncome) {
  // The profile that brings the sentence about professions elsewhere adds nothing here: without
  // business income the guide is a single sentence.
  save_business_profile(db(), Profile{"Clinic", "services", "", "", "", false});
  record(Tx("2025-01-05", "income", 9000000, kCash));  // personal
  record(Tx("2025-01-05", "expense", 9000, kCash).scope("business"));
  const TaxGuide g = guide("2025-03-10");
  EXPECT_EQ(g.best_quarter, 0);
  EXPECT_EQ(g.sentences,
            (std::vector<std::string>{"No business money in is recorded yet, so there is nothing "
                                      "to work out. Mark sales as Business to see a guide here."}));
}

TEST_F(TaxGuideTest, TheVatLine) {
  struct Case {
    int64_t quarter;
    const char* sentence;  // "" for none
  };
  // The warning starts at 60,000,000, which is 80% of the line, and still holds at exactly
  // 75,000,000. Only one shilling more counts as above.
  const Case cases[] = {
      {59999999, ""},
      {60000000,
       "Your best three months brought in UGX 60,000,000, close to the VAT line of UGX 75 "
       "million in three months. Watch this."},
      {75000000,
       "Your best three months brought in UGX 75,000,000, close to the VAT line of UGX 75 "
       "million in three months. Watch this."},
      {75000001,
       "Sales are above the VAT line (UGX 75 million in three months or UGX 300 million a "
       "year). The business must register for VAT and use EFRIS. Talk to URA or an accountant "
       "now."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quarter);
    db().exec("DELETE FROM transactions");
    // The year's own line stays out of play: 75,000,001 on day 253 projects to about 108 million,
    // far below 300 million.
    sale("2025-01-15", c.quarter);
    const TaxGuide g = guide("2025-03-10");
    EXPECT_EQ(g.best_quarter, c.quarter);
    // Two sentences describe the running year and nothing was sold last year, so a third one can
    // only be about VAT.
    EXPECT_EQ(g.sentences.size(), *c.sentence ? 3u : 2u);
    if (*c.sentence) {
      EXPECT_EQ(g.sentences.back(), c.sentence);
    }
  }
  // A projected year above 300 million crosses the line without any quarter doing so.
  db().exec("DELETE FROM transactions");
  for (const char* month : {"2024-07", "2024-08", "2024-09", "2024-10", "2024-11", "2024-12",
                            "2025-01", "2025-02", "2025-03"}) {
    sale((std::string(month) + "-01").c_str(), 25000000);
  }
  const TaxGuide g = guide("2025-03-10");
  EXPECT_EQ(g.best_quarter, 75000000);
  // Nine months of 25,000,000 make 225,000,000 in 253 days, which projects to about 324.6 million.
  // The product before the division is about 82 billion, more than 32 bits hold, hence the
  // int64_t.
  EXPECT_EQ(g.this_year.projected, int64_t{225000000} * 365 / 253);
  EXPECT_EQ(g.sentences.back(), cases[3].sentence);
}

TEST_F(TaxGuideTest, TheBestQuarterCoversTheLastTwelveMonthsToToday) {
  sale("2024-03-31", 50000000);  // twelve months back: outside every window
  sale("2024-04-01", 1000);
  sale("2024-06-30", 2000);
  sale("2025-03-11", 80000000);  // after today
  // The windows are three calendar months within April 2024 to March 2025. The first one runs from
  // 1 April to 30 June and holds both small sales, 1,000 + 2,000. The sale of 11 March falls in a
  // covered month but after today, so it must not count.
  EXPECT_EQ(guide("2025-03-10").best_quarter, 3000);
}

// The year's VAT line: a year heading for exactly UGX 300 million is at the line, not above it;
// the least more is above it, with no three months above theirs. On 23 November, 146 days into
// a year of 365, the year's pace is two and a half times its takings so far.
TEST_F(TaxGuideTest, AYearHeadingForExactlyTheVatLineIsNotAboveIt) {
  struct Case {
    int64_t last_sale;
    int64_t projected;
    const char* vat_sentence;
  };
  // Four sales of 24,000,000 and the last one make 120,000,000, and 2.5 times that is 300,000,000.
  // One shilling more gives 300,000,002.5, cut to 300,000,002, so that is the smallest step over
  // the line this day can show.
  const Case cases[] = {
      {24000000, 300000000,
       "Your best three months brought in UGX 72,000,000, close to the VAT line of UGX 75 "
       "million in three months. Watch this."},
      {24000001, 300000002, kAboveTheVatLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.projected);
    db().exec("DELETE FROM transactions");
    for (const char* day : {"2025-07-01", "2025-08-01", "2025-09-01", "2025-10-01"}) {
      sale(day, 24000000);
    }
    sale("2025-11-01", c.last_sale);
    const TaxGuide g = guide("2025-11-23");
    ASSERT_EQ(g.this_year.projected, c.projected);
    // Makes sure the VAT sentence comes from the year's pace: with a quarter above 75,000,000 the
    // second case would pass for the wrong reason.
    ASSERT_LT(g.best_quarter, 75000000);
    EXPECT_EQ(g.sentences.back(), c.vat_sentence);
  }
}

// The presumptive table's lines as the owner reads them: exactly UGX 10 million, and what
// rounds to no tax above it, still pays none; UGX 150 million is past the table. On the year's
// last day its pace is what it took.
TEST_F(TaxGuideTest, EachPresumptiveLineSaysWhatFallsExactlyOnIt) {
  const std::pair<int64_t, const char*> cases[] = {
      {10000000,
       "Turnover under UGX 10 million a year has paid no presumptive tax under the 2020 table."},
      {10000249,
       "Turnover under UGX 10 million a year has paid no presumptive tax under the 2020 table."},
      {10000250,
       "Presumptive tax for that would be about UGX 1 a year if you show URA your records (Tindo "
       "is your records), or UGX 80,000 without records."},
      {149999999,
       "Presumptive tax for that would be about UGX 849,999 a year if you show URA your records "
       "(Tindo is your records), or UGX 900,000 without records."},
      {150000000,
       "That is over UGX 150 million, so presumptive tax would not apply. The business would file "
       "a normal income tax return on its profit. Talk to an accountant before 31 December "
       "2026."},
  };
  for (const auto& [year, sentence] : cases) {
    SCOPED_TRACE(year);
    db().exec("DELETE FROM transactions");
    sale("2025-08-01", year);
    const TaxGuide g = guide("2026-06-30");
    ASSERT_EQ(g.this_year.projected, year);
    // Not an exact count, because the two largest amounts also cross the VAT line within three
    // months and so bring a further sentence.
    ASSERT_GE(g.sentences.size(), 2u);
    EXPECT_EQ(g.sentences[1], sentence);
  }
}

// The same lines for last year's takings, and its sentence from the first shilling on.
TEST_F(TaxGuideTest, LastYearsSentenceAtEachLine) {
  // A null sentence means that none is expected: a last year without takings is not mentioned at
  // all. The sale in August 2024 is too old for the twelve months up to March 2026, so even the
  // largest amounts bring no VAT sentence.
  const std::pair<int64_t, const char*> cases[] = {
      {0, nullptr},
      {1,
       "Last year (2024/25) the business took in UGX 1; no presumptive tax was due on that (under "
       "UGX 10 million). Its return is due by 31 December 2025."},
      {10000000,
       "Last year (2024/25) the business took in UGX 10,000,000; no presumptive tax was due on "
       "that (under UGX 10 million). Its return is due by 31 December 2025."},
      {10000250,
       "Last year (2024/25) the business took in UGX 10,000,250; presumptive tax on that was "
       "about UGX 1 with records. Its return is due by 31 December 2025."},
      {149999999,
       "Last year (2024/25) the business took in UGX 149,999,999; presumptive tax on that was "
       "about UGX 849,999 with records. Its return is due by 31 December 2025."},
      {150000000,
       "Last year (2024/25) the business took in UGX 150,000,000, over the presumptive limit. Its "
       "return is due by 31 December 2025."},
  };
  for (const auto& [last_year, sentence] : cases) {
    SCOPED_TRACE(last_year);
    db().exec("DELETE FROM transactions");
    // For 0 no transaction is recorded at all, so the case is a year without entries and not one
    // with an entry of 0.
    if (last_year > 0) sale("2024-08-01", last_year);
    sale("2025-12-01", 1000);  // this year's, far below every line
    const TaxGuide g = guide("2026-03-10");
    ASSERT_EQ(g.last_year.turnover, last_year);
    // The first two sentences are copied from the result, so they are not checked here. Comparing
    // the whole list still proves that last year's sentence comes third and that nothing follows
    // it.
    std::vector<std::string> want = {g.sentences[0], g.sentences[1]};
    if (sentence) want.emplace_back(sentence);
    EXPECT_EQ(g.sentences, want);
  }
}

}  // namespace
}  // namespace tindo::testing
