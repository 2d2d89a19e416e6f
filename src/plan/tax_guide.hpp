#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/dates.hpp"
#include "base/db.hpp"
#include "base/json.hpp"
#include "base/sentence.hpp"

namespace tindo {

// One Uganda tax year, 1 July to 30 June.
struct TaxYear {
  std::string label;  // "2025/26"
  Date from;
  Date to;
  int64_t turnover = 0;  // business income from `from` to `to` or today, the earlier
  uint32_t months = 0;   // 12 once finished, else July to today's month
  int64_t projected = 0;
  std::optional<int64_t> with_records;  // both absent from 150 million up
  std::optional<int64_t> without_records;
  Date due;  // 31 December after the year ends
};

struct TaxGuide {
  TaxYear last_year;
  TaxYear this_year;
  int64_t best_quarter = 0;              // three calendar months in a row, of the last twelve
  std::vector<Sentence> sentence_lines;  // for the page to say in the owner's language
  std::vector<std::string> sentences;    // the same in English
  std::string rules_checked;
};

// Business income dated `first` to `last`, both included.
// Throws Error("That amount is too large") or SQLite's message.
int64_t business_income_between(Db& db, const Date& first, const Date& last);

// The figures of the tax year that begins on `first_day`, as seen on `today`.
TaxYear tax_year_figures(Db& db, const Date& first_day, const Date& today);

// The presumptive tax on a projected turnover: with records, then without; nothing from
// 150 million up.
std::optional<std::pair<int64_t, int64_t>> presumptive_tax(int64_t projected);

// The guide for `today`, with the business kind of the profile. Reads only.
TaxGuide tax_guide(Db& db, const Date& today);

Json tax_guide_json(const TaxGuide& g);

}  // namespace tindo
