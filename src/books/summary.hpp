#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/dates.hpp"
#include "base/db.hpp"
#include "base/json.hpp"
#include "base/sentence.hpp"

namespace tindo {

// One row of spending or income by category. `id` is empty for the uncategorised row and
// for the fee row.
struct CategoryTotal {
  std::optional<int64_t> id;
  std::string name;
  std::string color;
  int64_t amount = 0;
  int64_t budget = 0;
};

struct TrendMonth {
  std::string month;  // "YYYY-MM"
  int64_t income = 0;
  int64_t expense = 0;  // expense amounts plus every fee
};

struct MonthTotals {
  int64_t income = 0;
  int64_t expense = 0;  // expense amounts only
  int64_t fees = 0;
};

using NameAmount = std::pair<std::string, int64_t>;

struct MonthSummary {
  std::string month;
  int64_t income = 0;
  int64_t expense = 0;
  int64_t fees = 0;
  int64_t net = 0;
  int64_t business_income = 0;
  int64_t business_expense = 0;
  int64_t personal_expense = 0;
  std::vector<CategoryTotal> expense_by_category;
  std::vector<CategoryTotal> income_by_category;
  std::vector<int64_t> daily;
  std::vector<TrendMonth> trend;
  int64_t total_balance = 0;
  int64_t untracked = 0;
  std::vector<NameAmount> top_payees;
  std::vector<Sentence> insights;  // "insights" in English, "insight_lines" for the page
  uint32_t days_in_month = 0;
  uint32_t days_passed = 0;
};

// Income, expense and fee sums of the transactions dated `first` to `last` (both
// "YYYY-MM-DD", both included). Throws Error("That amount is too large") when a sum
// leaves 64 bits.
MonthTotals month_totals(Db& db, const std::string& first, const std::string& last);

// The row with the largest amount above 0; the later one when several share it.
std::optional<CategoryTotal> biggest_category(const std::vector<CategoryTotal>& rows);

// Everything the overview shows about `month` ("YYYY-MM") on `today`, with its insights; reads
// only. Throws Error("Bad month " + month) for a text that is no month, and
// Error("That amount is too large") when a figure leaves 64 bits.
MonthSummary month_summary(Db& db, const std::string& month, const Date& today);

Json month_summary_json(const MonthSummary& s);

// [["name", amount], …]: the shape of the summary's top payees and the fee watch's accounts.
Json name_amount_pairs_json(const std::vector<NameAmount>& pairs);

}  // namespace tindo
