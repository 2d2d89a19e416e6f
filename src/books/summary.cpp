#include "books/summary.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "base/text.hpp"
#include "books/goals.hpp"
#include "books/lists.hpp"
#include "books/tx_kind.hpp"

namespace tindo {
namespace {

constexpr char kMonthTotals[] =
    "SELECT COALESCE(SUM(CASE WHEN kind='income' THEN amount ELSE 0 END),0), "
    "COALESCE(SUM(CASE WHEN kind='expense' THEN amount ELSE 0 END),0), COALESCE(SUM(fee),0) "
    "FROM transactions WHERE date BETWEEN ?1 AND ?2";
// The month's rows are read once and every figure is summed from them: one range read
// instead of a query per figure keeps the overview quick on large books.
constexpr char kMonthRows[] =
    "SELECT date, kind, amount, fee, scope, category_id, payee FROM transactions "
    "WHERE date BETWEEN ?1 AND ?2 ORDER BY date, id";
constexpr char kAllCategories[] =
    "SELECT id, name, color, monthly_budget FROM categories ORDER BY id";

constexpr char kUncategorisedName[] = "Uncategorised";
constexpr char kFeeRowName[] = "Mobile money fees";
constexpr char kPlainColor[] = "#cbd5e1";
constexpr char kUntrackedName[] = "Untracked / Unknown";
constexpr size_t kTopPayees = 5;

struct CategoryInfo {
  std::string name;
  std::string color;
  int64_t budget = 0;
};

void add_to(int64_t& total, int64_t amount) { total = checked_add(total, amount); }

// Sums per category in the order the database groups them (no category first, then by
// id), then largest first; a stable sort keeps that order among equal amounts.
std::vector<CategoryTotal> category_rows(
    const std::map<std::optional<int64_t>, int64_t>& sums,
    const std::unordered_map<int64_t, CategoryInfo>& categories) {
  std::vector<CategoryTotal> rows;
  for (const auto& [id, amount] : sums) {
    if (!id) {
      rows.push_back(CategoryTotal{std::nullopt, kUncategorisedName, kPlainColor, amount, 0});
      continue;
    }
    const CategoryInfo& c = categories.at(*id);
    rows.push_back(CategoryTotal{id, c.name, c.color, amount, c.budget});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const CategoryTotal& a, const CategoryTotal& b) {
    return a.amount > b.amount;
  });
  return rows;
}

// The total balance of the accounts on show.
int64_t total_balance(Db& db) {
  int64_t total = 0;
  for (const AccountBalance& a : list_accounts(db)) total = checked_add(total, a.balance);
  return total;
}

struct PayeeTotal {
  std::string shown;
  int64_t total = 0;
};

// What the month's rows add up to, before fees, budgets and insights.
struct MonthPass {
  MonthTotals totals;
  int64_t business_income = 0;
  int64_t business_expense = 0;
  int64_t personal_expense = 0;
  std::map<std::optional<int64_t>, int64_t> expense_by_category;
  std::map<std::optional<int64_t>, int64_t> income_by_category;
  int64_t untracked = 0;
  std::map<std::string, PayeeTotal> payees;  // by lower-cased payee
};

MonthPass read_month_transactions(Db& db, const std::string& first, const std::string& last,
                                  const std::unordered_map<int64_t, CategoryInfo>& categories,
                                  std::vector<int64_t>& daily) {
  MonthPass pass;
  Query q(db, kMonthRows);
  q.bind(1, first);
  q.bind(2, last);
  while (q.executeStep()) {
    const std::string date = q.getColumn(0).getString();
    const std::optional<TxKind> kind = read_tx_kind(q.getColumn(1).getText());
    const int64_t amount = q.getColumn(2).getInt64();
    const int64_t fee = q.getColumn(3).getInt64();
    const std::string scope = q.getColumn(4).getString();
    std::optional<int64_t> category = optional_int(q, 5);
    if (category && !categories.contains(*category)) category.reset();
    const bool income = kind == TxKind::Income;
    const bool expense = kind == TxKind::Expense;

    add_to(pass.totals.fees, fee);
    if (income) {
      add_to(pass.totals.income, amount);
      add_to(pass.income_by_category[category], amount);
      if (scope == "business") add_to(pass.business_income, amount);
    }
    if (expense) {
      const int64_t spent = checked_add(amount, fee);
      add_to(pass.totals.expense, amount);
      add_to(pass.expense_by_category[category], amount);
      if (scope == "business") add_to(pass.business_expense, spent);
      if (scope == "personal") add_to(pass.personal_expense, spent);
      if (category && categories.at(*category).name == kUntrackedName) {
        add_to(pass.untracked, amount);
      }
      const std::string payee = q.getColumn(6).getString();
      if (!payee.empty()) {
        PayeeTotal& p = pass.payees[ascii_lower(payee)];
        p.shown = payee;
        add_to(p.total, spent);
      }
    }
    // Every date in the range shares the month's "YYYY-MM-" prefix, so a date that reads
    // is a day of this month.
    if (auto day = parse_date(date)) {
      add_to(daily[static_cast<size_t>(day->day - 1)], checked_add(expense ? amount : 0, fee));
    }
  }
  return pass;
}

std::vector<NameAmount> top_payees(const std::map<std::string, PayeeTotal>& payees) {
  std::vector<NameAmount> rows;
  for (const auto& [key, p] : payees) rows.emplace_back(p.shown, p.total);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const NameAmount& a, const NameAmount& b) { return a.second > b.second; });
  if (rows.size() > kTopPayees) rows.resize(kTopPayees);
  return rows;
}

std::unordered_map<int64_t, CategoryInfo> all_categories(Db& db) {
  std::unordered_map<int64_t, CategoryInfo> out;
  Query q(db, kAllCategories);
  while (q.executeStep()) {
    out[q.getColumn(0).getInt64()] = CategoryInfo{
        q.getColumn(1).getString(), q.getColumn(2).getString(), q.getColumn(3).getInt64()};
  }
  return out;
}

void add_goal_insights(Db& db, const Date& today, std::vector<Sentence>& insights) {
  for (const Goal& goal : list_goals(db)) {
    if (!goal.due_date) continue;
    auto due = parse_date(*goal.due_date);
    if (!due) continue;
    const int64_t rest = checked_sub(goal.target, goal.saved);
    const int64_t days = day_number(*due) - day_number(today);
    if (rest <= 0 || days < 1) continue;
    // Rounded up, so that setting aside the share every day reaches the goal in time.
    const int64_t share = rest / days + (rest % days != 0 ? 1 : 0);
    insights.push_back(counted_sentence(
        "{goal}: {rest} still to set aside in {n} day, about {share} a day.",
        "{goal}: {rest} still to set aside in {n} days, about {share} a day.", days,
        {{"goal", goal.name}, {"rest", format_money(rest)}, {"share", format_money(share)}}));
  }
}

std::vector<Sentence> build_insights(Db& db, const MonthSummary& s, const Date& today) {
  std::vector<Sentence> out;
  if (s.income > 0) {
    out.push_back(sentence("You spent {percent}% of the money that came in this month.",
                           {{"percent", std::to_string(checked_mul(s.expense, 100) / s.income)}}));
  } else if (s.expense > 0) {
    out.push_back(
        sentence("Money went out this month but none came in. Record your income so the picture "
                 "is complete."));
  }
  if (auto biggest = biggest_category(s.expense_by_category)) {
    out.push_back(sentence(
        "Biggest spending: {category} ({amount}).",
        {{"category", biggest->name, SlotKind::Name}, {"amount", format_money(biggest->amount)}}));
  }
  if (s.days_passed != 0 && s.expense > 0 && s.days_passed < s.days_in_month) {
    const int64_t per_day = s.expense / s.days_passed;
    out.push_back(
        sentence("You spend about {per_day} a day. At this pace the month ends near {month_end}.",
                 {{"per_day", format_money(per_day)},
                  {"month_end", format_money(checked_mul(per_day, s.days_in_month))}}));
  }
  for (const CategoryTotal& row : s.expense_by_category) {
    if (row.budget > 0 && row.amount > row.budget) {
      out.push_back(sentence("Over budget on {category} by {amount}.",
                             {{"category", row.name, SlotKind::Name},
                              {"amount", format_money(checked_sub(row.amount, row.budget))}}));
    }
  }
  if (checked_add(s.business_expense, s.personal_expense) > 0) {
    out.push_back(sentence("Business spending {business} vs personal {personal}.",
                           {{"business", format_money(s.business_expense)},
                            {"personal", format_money(s.personal_expense)}}));
  }
  if (s.fees > 0) {
    out.push_back(sentence("Mobile money fees cost you {amount} this month.",
                           {{"amount", format_money(s.fees)}}));
  }
  if (s.untracked > 0) {
    out.push_back(
        sentence("{amount} could not be traced. Logging small spends as they happen closes this "
                 "gap.",
                 {{"amount", format_money(s.untracked)}}));
  }
  add_goal_insights(db, today, out);
  return out;
}

Json category_total_json(const CategoryTotal& c) {
  Json out = Json::object();
  out["id"] = c.id ? Json(*c.id) : Json(nullptr);
  out["name"] = c.name;
  out["color"] = c.color;
  out["amount"] = c.amount;
  out["budget"] = c.budget;
  return out;
}

Json trend_month_json(const TrendMonth& t) {
  Json out = Json::object();
  out["month"] = t.month;
  out["income"] = t.income;
  out["expense"] = t.expense;
  return out;
}

}  // namespace

MonthTotals month_totals(Db& db, const std::string& first, const std::string& last) {
  Query q(db, kMonthTotals);
  q.bind(1, first);
  q.bind(2, last);
  step_money_sums(q);
  return MonthTotals{q.getColumn(0).getInt64(), q.getColumn(1).getInt64(),
                     q.getColumn(2).getInt64()};
}

std::optional<CategoryTotal> biggest_category(const std::vector<CategoryTotal>& rows) {
  std::optional<CategoryTotal> best;
  for (const CategoryTotal& row : rows) {
    if (row.amount > 0 && (!best || row.amount >= best->amount)) best = row;
  }
  return best;
}

MonthSummary month_summary(Db& db, const std::string& month, const Date& today) {
  const Date first_day = read_month(month);
  const Date last_day = month_end(first_day);
  const std::string first = date_text(first_day);
  const std::string last = date_text(last_day);

  MonthSummary s;
  s.month = month;
  s.days_in_month = static_cast<uint32_t>(last_day.day);
  s.daily.assign(s.days_in_month, 0);

  const auto categories = all_categories(db);
  MonthPass pass = read_month_transactions(db, first, last, categories, s.daily);
  s.income = pass.totals.income;
  s.fees = pass.totals.fees;
  s.business_income = pass.business_income;
  s.business_expense = pass.business_expense;
  s.personal_expense = pass.personal_expense;

  s.expense_by_category = category_rows(pass.expense_by_category, categories);
  if (s.fees > 0) {
    s.expense_by_category.push_back(
        CategoryTotal{std::nullopt, kFeeRowName, kPlainColor, s.fees, 0});
    std::stable_sort(
        s.expense_by_category.begin(), s.expense_by_category.end(),
        [](const CategoryTotal& a, const CategoryTotal& b) { return a.amount > b.amount; });
  }
  s.expense = checked_add(pass.totals.expense, s.fees);
  s.net = checked_sub(s.income, s.expense);
  for (const Category& c : list_categories(db)) {
    if (c.kind != "expense" || c.monthly_budget <= 0) continue;
    const bool listed = std::any_of(s.expense_by_category.begin(), s.expense_by_category.end(),
                                    [&](const CategoryTotal& row) { return row.id == c.id; });
    if (!listed)
      s.expense_by_category.push_back(CategoryTotal{c.id, c.name, c.color, 0, c.monthly_budget});
  }
  s.income_by_category = category_rows(pass.income_by_category, categories);

  for (int k = 5; k >= 0; --k) {
    const Date start = add_months(first_day, -k);
    const MonthTotals t =
        k == 0 ? pass.totals : month_totals(db, date_text(start), date_text(month_end(start)));
    s.trend.push_back(TrendMonth{month_text(start), t.income, checked_add(t.expense, t.fees)});
  }

  s.total_balance = total_balance(db);
  s.untracked = pass.untracked;
  s.top_payees = top_payees(pass.payees);

  if (today < first_day) {
    s.days_passed = 0;
  } else if (today > last_day) {
    s.days_passed = s.days_in_month;
  } else {
    s.days_passed = static_cast<uint32_t>(today.day);
  }
  s.insights = build_insights(db, s, today);
  return s;
}

Json month_summary_json(const MonthSummary& s) {
  Json out = Json::object();
  out["month"] = s.month;
  out["income"] = s.income;
  out["expense"] = s.expense;
  out["fees"] = s.fees;
  out["net"] = s.net;
  out["business_income"] = s.business_income;
  out["business_expense"] = s.business_expense;
  out["personal_expense"] = s.personal_expense;
  out["expense_by_category"] = json_list(s.expense_by_category, category_total_json);
  out["income_by_category"] = json_list(s.income_by_category, category_total_json);
  out["daily"] = s.daily;
  out["trend"] = json_list(s.trend, trend_month_json);
  out["total_balance"] = s.total_balance;
  out["untracked"] = s.untracked;
  out["top_payees"] = name_amount_pairs_json(s.top_payees);
  out["insights"] = sentence_texts(s.insights);
  out["insight_lines"] = sentences_json(s.insights);
  out["days_in_month"] = s.days_in_month;
  out["days_passed"] = s.days_passed;
  return out;
}

Json name_amount_pairs_json(const std::vector<NameAmount>& pairs) {
  Json out = Json::array();
  for (const auto& [name, amount] : pairs) out.push_back(Json::array({name, amount}));
  return out;
}

}  // namespace tindo
