/*
 * Works out a guide to presumptive tax and VAT from recorded business income. tax_guide loads the
 * income per day once, from the start of last tax year to today, and both year_figures and the
 * three-month windows take their sums from that list. year_figures projects a running year to its
 * full length and looks the result up in the tax bands. The sentences are written last, because
 * they read the finished figures. business_income_between and tax_year_figures ask the database
 * directly, for a single period or a single year.
 */
#include "plan/tax_guide.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "books/profile.hpp"

namespace tindo {
namespace {

// SUM over no rows is NULL, so COALESCE turns an empty period into 0. The grouped query below
// needs none, since an empty period gives it no rows.
constexpr char kBusinessIncome[] =
    "SELECT COALESCE(SUM(amount),0) FROM transactions WHERE kind='income' AND "
    "scope='business' AND date BETWEEN ?1 AND ?2";

// The ORDER BY is required: income_between does a binary search on these dates.
constexpr char kBusinessIncomeByDate[] =
    "SELECT date, SUM(amount) FROM transactions WHERE kind='income' AND scope='business' AND "
    "date BETWEEN ?1 AND ?2 GROUP BY date ORDER BY date";

constexpr char kRulesChecked[] = "12 November 2026";
constexpr int kTaxYearFirstMonth = 7;
constexpr int64_t kNoPresumptiveFrom = 150000000;
constexpr int64_t kVatQuarter = 75000000;
constexpr int64_t kVatYear = 300000000;
constexpr int64_t kVatWatch = 60000000;
constexpr int kQuarterWindows = 10;

// The 2020 presumptive tax table; the rate is per thousand above the lower bound.
struct TaxBand {
  int64_t lower;
  int64_t upper;  // included
  int64_t without_records;
  int64_t base;
  int64_t rate;
};
// Each base equals the tax at the top of the band before, so the amount with records does not
// jump: 30,000,000 gives 20,000,000 * 4 / 1000 = 80,000, the base of the next band. Keep the bands
// in rising order, as presumptive_tax takes the first that fits.
constexpr TaxBand kPresumptiveTaxBands[] = {
    {0, 10000000, 0, 0, 0},
    {10000000, 30000000, 80000, 0, 4},
    {30000000, 50000000, 200000, 80000, 5},
    {50000000, 80000000, 400000, 180000, 6},
    {80000000, 150000000, 900000, 360000, 7},
};

std::string tax_year_label(int start_year) {
  char two[8];
  // The last two digits of the closing year: 2025 gives 2025/26 and 1999 gives 1999/00. The second
  // modulo keeps the remainder from being negative.
  std::snprintf(two, sizeof two, "%02d", ((start_year + 1) % 100 + 100) % 100);
  return std::to_string(start_year) + "/" + two;
}

// Where the running year is heading at its pace so far.
Sentence pace_sentence(const TaxYear& now) {
  return counted_sentence(
      "So far in {year} the business has taken in {amount} over {n} month. At that pace the year "
      "comes to about {projected}.",
      "So far in {year} the business has taken in {amount} over {n} months. At that pace the "
      "year comes to about {projected}.",
      now.months,
      {{"year", now.label},
       {"amount", format_money(now.turnover)},
       {"projected", format_money(now.projected)}});
}

// The presumptive tax the running year's pace would bring, or why none would.
Sentence presumptive_sentence(const TaxYear& now) {
  // No value means the projection is 150,000,000 or more, which is different from the tax of 0
  // tested below. Both amounts are set together, so testing one is enough.
  if (!now.with_records) {
    return sentence(
        "That is over UGX 150 million, so presumptive tax would not apply. The business would "
        "file a normal income tax return on its profit. Talk to an accountant before {due}.",
        {{"due", date_text(now.due), SlotKind::LongDate}});
  }
  if (*now.with_records == 0) {
    return sentence(
        "Turnover under UGX 10 million a year has paid no presumptive tax under the 2020 "
        "table.");
  }
  return sentence(
      "Presumptive tax for that would be about {with} a year if you show URA your records "
      "(Tindo is your records), or {without} without records.",
      {{"with", format_money(*now.with_records)}, {"without", format_money(*now.without_records)}});
}

// What last year took in, the tax it carried and when its return is due; nothing for a year
// that took in nothing.
std::optional<Sentence> last_year_sentence(const TaxYear& last) {
  // By the time the guide is made last year has ended, so its projection equals its turnover and
  // the tax is on real takings.
  if (last.turnover < 1) return std::nullopt;
  std::vector<SlotValue> values{{"year", last.label},
                                {"amount", format_money(last.turnover)},
                                {"due", date_text(last.due), SlotKind::LongDate}};
  if (!last.with_records) {
    return sentence(
        "Last year ({year}) the business took in {amount}, over the "
        "presumptive limit. Its return is due by {due}.",
        std::move(values));
  }
  if (*last.with_records == 0) {
    return sentence(
        "Last year ({year}) the business took in {amount}; no presumptive tax "
        "was due on that (under UGX 10 million). Its return is due by {due}.",
        std::move(values));
  }
  values.push_back({"tax", format_money(*last.with_records)});
  return sentence(
      "Last year ({year}) the business took in {amount}; presumptive tax on "
      "that was about {tax} with records. Its return is due by {due}.",
      std::move(values));
}

// Above the VAT line, or close enough to watch it; nothing while sales are far below it.
std::optional<Sentence> vat_sentence(const TaxGuide& g) {
  // Either test is enough: a best quarter over 75,000,000, or a projected year over 300,000,000
  // even when no quarter is that high. A quarter of exactly 75,000,000 with a projection within
  // its limit gets the milder text below.
  if (g.best_quarter > kVatQuarter || g.this_year.projected > kVatYear) {
    return sentence(
        "Sales are above the VAT line (UGX 75 million in three months or UGX 300 million a "
        "year). The business must register for VAT and use EFRIS. Talk to URA or an "
        "accountant now.");
  }
  if (g.best_quarter >= kVatWatch) {
    return sentence(
        "Your best three months brought in {amount}, close to the VAT line of "
        "UGX 75 million in three months. Watch this.",
        {{"amount", format_money(g.best_quarter)}});
  }
  return std::nullopt;
}

std::vector<Sentence> tax_sentences(const TaxGuide& g, const std::string& business_kind) {
  if (g.this_year.turnover == 0 && g.last_year.turnover == 0) {
    return {sentence(
        "No business money in is recorded yet, so there is nothing to work out. Mark sales as "
        "Business to see a guide here.")};
  }
  std::vector<Sentence> out{pace_sentence(g.this_year), presumptive_sentence(g.this_year)};
  if (auto last = last_year_sentence(g.last_year)) out.push_back(std::move(*last));
  if (auto vat = vat_sentence(g)) out.push_back(std::move(*vat));
  if (business_kind == "services") {
    out.push_back(
        sentence("Doctors, dentists, architects, engineers, accountants, lawyers, entertainers, "
                 "utilities and builders cannot use presumptive tax. If that is your work, ask an "
                 "accountant."));
  }
  return out;
}

using IncomeBetween = std::function<int64_t(const Date& first, const Date& last)>;

// Business income summed per date text, in date order.
using IncomeByDate = std::vector<std::pair<std::string, int64_t>>;

IncomeByDate business_income_by_date(Db& db, const Date& first, const Date& last) {
  Query q(db, kBusinessIncomeByDate);
  q.bind(1, date_text(first));
  q.bind(2, date_text(last));
  IncomeByDate out;
  while (step_money_sums(q)) out.emplace_back(q.getColumn(0).getString(), money_sum(q, 1));
  return out;
}

// The sum over the dates from `first` to `last`, compared as texts as BETWEEN compares them.
int64_t income_between(const IncomeByDate& income, const Date& first, const Date& last) {
  const std::string from = date_text(first);
  const std::string to = date_text(last);
  // Finds the first date not before `from`, which works only on a sorted list. Days without income
  // have no entry and add nothing.
  auto it =
      std::lower_bound(income.begin(), income.end(), from,
                       [](const auto& day, const std::string& text) { return day.first < text; });
  int64_t sum = 0;
  for (; it != income.end() && it->first <= to; ++it) sum = checked_add(sum, it->second);
  return sum;
}

// Takes the source of income as a function, so the same arithmetic serves the list loaded by
// tax_guide and the direct query of tax_year_figures.
TaxYear year_figures(const Date& first_day, const Date& today, const IncomeBetween& income) {
  TaxYear y;
  y.from = first_day;
  y.to = add_days(add_months(first_day, 12), -1);
  y.label = tax_year_label(first_day.year);
  y.due = Date{y.to.year, 12, 31};
  y.turnover = income(y.from, std::min(y.to, today));
  if (today > y.to) {
    y.months = 12;
    y.projected = y.turnover;
  } else {
    // Counts the current month as a whole one: from July, a day in November gives 11 - 7 + 1 = 5,
    // and one in February 12 + 2 - 7 + 1 = 8.
    y.months = static_cast<uint32_t>((today.year - first_day.year) * 12 + today.month -
                                     first_day.month + 1);
    const int64_t length = day_number(y.to) - day_number(first_day) + 1;
    const int64_t elapsed = day_number(today) - day_number(first_day);
    // At least 30 days are taken as passed, so a few early sales are not blown up: 1,000,000 by 10
    // July gives 365,000,000 / 30 = 12,166,666, where dividing by 10 would give 36,500,000.
    // Multiplying first leaves the rounding of the integer division to the end.
    y.projected = checked_mul(y.turnover, length) / std::max<int64_t>(30, elapsed + 1);
  }
  if (const auto tax = presumptive_tax(y.projected)) {
    y.with_records = tax->first;
    y.without_records = tax->second;
  }
  return y;
}

// null tells the reader of the reply that no presumptive tax applies, while 0 is a tax of nothing.
Json optional_amount_json(const std::optional<int64_t>& v) { return v ? Json(*v) : Json(nullptr); }

Json tax_year_json(const TaxYear& y) {
  Json out = Json::object();
  out["label"] = y.label;
  out["from"] = date_text(y.from);
  out["to"] = date_text(y.to);
  out["turnover"] = y.turnover;
  out["months"] = y.months;
  out["projected"] = y.projected;
  out["with_records"] = optional_amount_json(y.with_records);
  out["without_records"] = optional_amount_json(y.without_records);
  out["due"] = date_text(y.due);
  return out;
}

}  // namespace

int64_t business_income_between(Db& db, const Date& first, const Date& last) {
  Query q(db, kBusinessIncome);
  q.bind(1, date_text(first));
  q.bind(2, date_text(last));
  step_money_sums(q);
  return money_sum(q, 0);
}

std::optional<std::pair<int64_t, int64_t>> presumptive_tax(int64_t projected) {
  if (projected >= kNoPresumptiveFrom) return std::nullopt;
  for (const TaxBand& band : kPresumptiveTaxBands) {
    // The first band whose upper bound is not exceeded wins, so exactly 10,000,000 still pays 0.
    // For 40,000,000 the answer is 80,000 + 10,000,000 * 5 / 1000 = 130,000 with records and
    // 200,000 without.
    if (band.upper < projected) continue;
    const int64_t above = std::max<int64_t>(0, projected - band.lower);
    return std::pair{band.base + above * band.rate / 1000, band.without_records};
  }
  return std::nullopt;  // not reached: the last band ends at the limit
}

TaxYear tax_year_figures(Db& db, const Date& first_day, const Date& today) {
  return year_figures(first_day, today, [&](const Date& first, const Date& last) {
    return business_income_between(db, first, last);
  });
}

TaxGuide tax_guide(Db& db, const Date& today) {
  const Profile profile = load_profile(db);
  // January to June belong to the tax year that began the July before.
  const int start_year = today.month >= kTaxYearFirstMonth ? today.year : today.year - 1;
  const Date this_start{start_year, kTaxYearFirstMonth, 1};
  const Date last_start = add_months(this_start, -12);
  // Every period below lies within these dates: one pass over the books serves them all.
  const IncomeByDate income = business_income_by_date(db, last_start, today);
  const IncomeBetween between = [&](const Date& first, const Date& last) {
    return income_between(income, first, last);
  };
  TaxGuide g;
  g.last_year = year_figures(last_start, today, between);
  g.this_year = year_figures(this_start, today, between);
  const Date this_month = month_start(today);
  // Overlapping windows of three calendar months, sliding back one month at a time. In March they
  // go from January to March back to April to June of the year before, so the earliest start still
  // lies inside the loaded dates. The newest window is cut off at today.
  for (int i = 0; i < kQuarterWindows; ++i) {
    const Date first = add_months(this_month, -(i + 2));
    const Date last = std::min(month_end(add_months(this_month, -i)), today);
    g.best_quarter = std::max(g.best_quarter, between(first, last));
  }
  g.rules_checked = kRulesChecked;
  g.sentence_lines = tax_sentences(g, profile.kind);
  // Made from the same lines, so the texts and the slots behind them carry the same figures.
  g.sentences = sentence_texts(g.sentence_lines);
  return g;
}

Json tax_guide_json(const TaxGuide& g) {
  Json out = Json::object();
  out["last_year"] = tax_year_json(g.last_year);
  out["this_year"] = tax_year_json(g.this_year);
  out["best_quarter"] = g.best_quarter;
  out["sentences"] = g.sentences;
  out["sentence_lines"] = sentences_json(g.sentence_lines);
  out["rules_checked"] = g.rules_checked;
  return out;
}

}  // namespace tindo
