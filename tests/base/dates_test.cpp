#include <gtest/gtest.h>

#include "base/dates.hpp"
#include "base/error.hpp"

namespace tindo {
namespace {

TEST(DateText, WritesEveryYearAndFieldWidth) {
  const std::pair<Date, const char*> cases[] = {
      {{2026, 3, 5}, "2026-03-05"},   {{1999, 12, 31}, "1999-12-31"},
      {{0, 1, 1}, "0000-01-01"},      {{7, 10, 9}, "0007-10-09"},
      {{9999, 12, 31}, "9999-12-31"}, {{10000, 1, 1}, "+10000-01-01"},
      {{-1, 1, 1}, "-0001-01-01"},    {{2026, 100, 1}, "2026-100-01"},
      {{2026, 1, -3}, "2026-01--3"},
  };
  for (const auto& [date, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(date_text(date), expected);
  }
}

TEST(CheckDate, RewritesValidDates) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-2-5", "2024-02-05"},
      {"2024-02-05", "2024-02-05"},
      {"2024-02-29", "2024-02-29"},
      {"2000-12-31", "2000-12-31"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(check_date(input), expected);
  }
}

TEST(CheckDate, RefusesWhatIsNoDate) {
  const char* cases[] = {"2024-02-30", "2023-02-29", "05/02/2024", "2024-02-05x", "2024-02-05 ",
                         "",           "2024-13-01", "2024-00-10", "2024-01-00",  "12024-01-01"};
  for (const char* input : cases) {
    SCOPED_TRACE(input);
    try {
      check_date(input);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid date: ") + input);
    }
  }
}

TEST(ReadMonth, AnswersTheFirstDayOrRefusesInOneSentence) {
  const std::pair<const char*, const char*> months[] = {
      {"2024-02", "2024-02-01"}, {"2024-2", "2024-02-01"}, {"1999-12", "1999-12-01"}};
  for (const auto& [input, expected] : months) {
    SCOPED_TRACE(input);
    EXPECT_EQ(date_text(read_month(input)), expected);
  }
  const char* refused[] = {"2024-13", "2024-00", "", "March", "2024-02-01", "2024-02 ", "12024-02"};
  for (const char* input : refused) {
    SCOPED_TRACE(input);
    EXPECT_EQ(parse_month(input), std::nullopt);
    try {
      (void)read_month(input);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Bad month ") + input);
    }
  }
}

TEST(Dates, MonthArithmeticKeepsToRealDays) {
  EXPECT_EQ(date_text(add_months({2024, 1, 31}, 1)), "2024-02-29");
  EXPECT_EQ(date_text(add_months({2023, 1, 31}, 1)), "2023-02-28");
  EXPECT_EQ(date_text(add_months({2024, 12, 15}, 1)), "2025-01-15");
  EXPECT_EQ(date_text(add_months({2024, 1, 15}, -1)), "2023-12-15");
  EXPECT_EQ(date_text(month_end({2024, 2, 3})), "2024-02-29");
  EXPECT_EQ(date_text(add_days({2024, 2, 28}, 2)), "2024-03-01");
  EXPECT_EQ(day_number({1970, 1, 1}), 0);
  EXPECT_EQ(date_from_day_number(day_number({2026, 12, 13})), (Date{2026, 12, 13}));
  EXPECT_EQ(weekday({2026, 12, 13}), 0);  // a Sunday
  EXPECT_EQ(weekday({1969, 12, 31}), 3);
  EXPECT_EQ(month_text({2026, 9, 1}), "2026-09");
  EXPECT_STREQ(month_short_name(9), "Sep");
}

}  // namespace
}  // namespace tindo
