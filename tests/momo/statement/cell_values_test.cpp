/*
 * Checks how statement cells' text becomes whole amounts and dates, against two tables of text and
 * expected value. One helper runs both tables, and three tests call it: under the locale the
 * process already has, under a C++ global locale with decimal commas, and under a C locale with
 * them. The locale is state of the whole process, so both locale tests put the earlier one back
 * after the helper returns. Month-first dates have their own table.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>

#include "momo/statement/cell_values.hpp"

namespace tindo {
namespace {

struct AmountCase {
  const char* text;
  std::optional<int64_t> amount;
};

// Fractions round to the nearest whole, halves away from zero: 1,500.50 gives 1501, 1,500.49 gives
// 1500 and -2.5 gives -3. Two minus signs don't cancel out, so "-1,500.00-" stays -1500. Numbers
// too large for int64_t stop at 9223372036854775807, or at its negative, which is one above the
// type's minimum.
const AmountCase kAmounts[] = {
    {"UGX 1,500.50", 1501},
    {"1,500.49", 1500},
    {"2.5", 3},
    {"-2.5", -3},
    {"(2,000)", -2000},
    {"(2,000", 2000},
    {"5,000 DR", -5000},
    {"5,000 dr", -5000},
    {"5,000 Dr", -5000},
    {"5,000 CR", 5000},
    {"UGX -500", 500},
    {"-500", -500},
    {"1,500.00-", -1500},
    {"1,500.00 -", -1500},
    {"UGX 1,500.00-", -1500},
    {"15-", -15},
    {"-1,500.00-", -1500},
    {"1.234.567", std::nullopt},
    {"1.234,56", 1},
    {"500 (fee 20)", 50020},
    {"", std::nullopt},
    {"  \t ", std::nullopt},
    {"-", std::nullopt},
    {"abc", std::nullopt},
    {".", std::nullopt},
    {"0", 0},
    {".5", 1},
    {"5.", 5},
    {"\u00a0 12,000 \u2003", 12000},
    {"9223372036854775807", 9223372036854775807},
    {"9223372036854775808", 9223372036854775807},
    {"99999999999999999999999.9", 9223372036854775807},
    {"-99999999999999999999999", -9223372036854775807},
    {"9223372036854775806.5", 9223372036854775807},
};

struct DateCase {
  const char* text;
  const char* date;  // nullptr: no date
};

// Dates of digits read day first here. A two-digit year of 69 falls in 2069 and one of 70 in 1970.
// A day the calendar lacks gives no date: 29/02 is read in 2024 but not in 2023.
const DateCase kDates[] = {
    {"2024-03-05", "2024-03-05"},
    {"2024-03-05 14:22", "2024-03-05"},
    {"2024-03-05T14:22:00", "2024-03-05"},
    {"05/03/2024, 14:22", "2024-03-05"},
    {"05/03/2024", "2024-03-05"},
    {"05-03-2024", "2024-03-05"},
    {"05.03.2024", "2024-03-05"},
    {"2024/03/05", "2024-03-05"},
    {"05-Mar-2024", "2024-03-05"},
    {"5 Mar 2024", "2024-03-05"},
    {"5  mar   2024", "2024-03-05"},
    {"05-March-2024", "2024-03-05"},
    {"5 MARCH 2024", "2024-03-05"},
    {"Mar 5, 2024", "2024-03-05"},
    {"March 5, 2024", nullptr},
    {"05/03/24", "2024-03-05"},
    {"05-03-24", "2024-03-05"},
    {"05-Mar-24", "2024-03-05"},
    {"05/03/70", "1970-03-05"},
    {"05/03/69", "2069-03-05"},
    {"2024-3-5", "2024-03-05"},
    {"03/15/2024", nullptr},
    {"31/04/2024", nullptr},
    {"29/02/2023", nullptr},
    {"29/02/2024", "2024-02-29"},
    {"20240305", nullptr},
    {"2024-03-05x", nullptr},
    {"  2024-03-05  ", "2024-03-05"},
    {"", nullptr},
    {"yesterday", nullptr},
};

void expect_readers() {
  for (const AmountCase& c : kAmounts) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_amount_text(c.text), c.amount);
  }
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.text);
    const auto date = parse_date_text(c.text);
    if (c.date == nullptr) {
      // The message dereferences the date only when the expectation fails, which is when there is
      // one.
      EXPECT_FALSE(date.has_value()) << date_text(*date);
    } else {
      // Must stop here, as the next line dereferences the optional. It leaves this helper only, so
      // a caller still restores its locale, but the rows after a failed one go unchecked.
      ASSERT_TRUE(date.has_value());
      EXPECT_EQ(date_text(*date), c.date);
    }
  }
}

TEST(StatementText, ReadsAmountsAndDates) { expect_readers(); }

// A month-first statement's dates of digits read month first; those that name the month, or
// put the year first, read as they say.
TEST(StatementText, ReadsDatesWrittenMonthFirst) {
  const DateCase cases[] = {
      {"03/15/2024", "2024-03-15"},  {"03/05/2024 14:22", "2024-03-05"},
      {"12-31-2025", "2025-12-31"},  {"03.15.2024", "2024-03-15"},
      {"03/15/24", "2024-03-15"},    {"2024-03-05", "2024-03-05"},
      {"05-Mar-2024", "2024-03-05"}, {"Mar 5, 2024", "2024-03-05"},
      {"15/03/2024", "2024-03-15"},  // no month 15: read day first
      {"02/30/2024", nullptr},       {"", nullptr},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto date = parse_date_text(c.text, true);
    if (c.date == nullptr) {
      EXPECT_FALSE(date.has_value()) << date_text(*date);
    } else {
      ASSERT_TRUE(date.has_value());
      EXPECT_EQ(date_text(*date), c.date);
    }
  }
  // The same digits gave 5 March above with the flag set; without it they give 3 May.
  EXPECT_EQ(date_text(*parse_date_text("03/05/2024", false)), "2024-05-03");
}

// Decimal commas and "." grouping in the process locale must change nothing: GTK sets the
// locale of the desktop.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // A byte of value 3, not the digit "3": groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(StatementText, ReadsTheSameUnderACommaDecimalCppLocale) {
  // The new locale owns the facet and deletes it. Having no name, it leaves the C locale as it
  // was, hence the separate test below.
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  expect_readers();
  std::locale::global(before);
}

TEST(StatementText, ReadsTheSameUnderACommaDecimalProcessLocale) {
  // Copied into a string, since later setlocale calls may overwrite the returned text.
  const std::string c_before = std::setlocale(LC_ALL, nullptr);
  const char* found = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      found = name;
      break;
    }
  }
  if (found == nullptr) {
    GTEST_SKIP() << "no locale with decimal commas is installed (scripts/setup makes de_DE.UTF-8)";
  }
  // Not an ASSERT, so that a failure still reaches the restore below.
  EXPECT_EQ(std::string(localeconv()->decimal_point), ",") << found;
  expect_readers();
  std::setlocale(LC_ALL, c_before.c_str());
}

}  // namespace
}  // namespace tindo
