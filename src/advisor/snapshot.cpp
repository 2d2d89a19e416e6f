/*
 * Gathers the state of the books into one JSON object for the advisor: balances, this month's
 * totals, bills, goals, debts, orders and a forecast. The builder derives the month and the 60-day
 * horizon from a single `today`, so the parts describe the same moment. Small helpers each read or
 * reshape one part, and the builder then puts the parts together under plain key names. The lists
 * of bills, goals, debts and categories are cut short to keep the object small, while accounts are
 * listed in full.
 */
#include "advisor/snapshot.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "books/bills.hpp"
#include "books/goals.hpp"
#include "books/lists.hpp"
#include "books/locale.hpp"
#include "books/profile.hpp"
#include "books/summary.hpp"
#include "owed/owed_view.hpp"
#include "plan/forecast.hpp"

namespace tindo {
namespace {

// Shared by the bills and the forecast. The keys "balance_in_60_days" and "forecast_next_60_days"
// spell the number out, so they must change with it.
constexpr int kHorizonDays = 60;
constexpr size_t kMaxBills = 8;
constexpr size_t kMaxGoals = 6;
constexpr size_t kMaxOwed = 5;
constexpr size_t kMaxCategories = 6;

// The month's order totals: sold orders (not pending) and the value still pending.
constexpr char kMonthOrderTotals[] =
    "SELECT COALESCE(SUM(CASE WHEN status<>'pending' THEN sale_total END), 0), "
    "COALESCE(SUM(CASE WHEN status<>'pending' THEN supplier_cost + delivery_cost END), 0), "
    "COALESCE(SUM(CASE WHEN status='pending' THEN sale_total END), 0) "
    "FROM orders WHERE deleted=0 AND substr(date,1,7)=?1";

JsonValue this_month_json(const MonthSummary& s, const std::string& month) {
  return {{"business_income", s.business_income},
          {"business_spending", s.business_expense},
          {"left", s.net},
          {"mobile_money_fees", s.fees},
          {"money_in", s.income},
          {"money_out", s.expense},
          {"month", month},
          {"personal_spending", s.personal_expense},
          {"untracked", s.untracked}};
}

// Bills due up to and including the horizon, in the order list_bills gives. There is no lower
// bound, so an overdue bill stays in: with the horizon at day 60, one due on day -3 is listed and
// one on day 61 is not.
JsonValue upcoming_bills_json(Db& db, const Date& horizon) {
  JsonValue out = JsonValue::array();
  for (const Bill& bill : list_bills(db)) {
    // Tested against the bills already kept, so skipped ones do not count towards the eight.
    if (out.size() == kMaxBills) break;
    const std::optional<Date> due = parse_date(bill.next_due);
    if (!due || day_number(*due) > day_number(horizon)) continue;
    out.push_back({{"amount", bill.amount},
                   {"due", bill.next_due},
                   {"name", bill.name},
                   {"repeats_every_months", bill.repeat_months}});
  }
  return out;
}

JsonValue goals_json(Db& db) {
  JsonValue out = JsonValue::array();
  for (const Goal& goal : list_goals(db)) {
    if (out.size() == kMaxGoals) break;
    // A goal without a date keeps its key with null.
    out.push_back({{"due", goal.due_date ? JsonValue(*goal.due_date) : JsonValue()},
                   {"name", goal.name},
                   {"saved", goal.saved},
                   {"target", goal.target}});
  }
  return out;
}

// Nothing is sorted here: the items are the first five still unpaid in the order of the page. The
// two totals come from the page itself and are not limited to those five.
JsonValue money_owed_json(const OwedPage& page) {
  JsonValue biggest = JsonValue::array();
  for (const OwedItem& item : page.items) {
    if (biggest.size() == kMaxOwed) break;
    if (item.outstanding <= 0) continue;
    biggest.push_back({{"client", item.client},
                       {"due", item.due_date},
                       {"late", item.overdue},
                       {"still_owed", item.outstanding}});
  }
  return {{"biggest", std::move(biggest)},
          {"overdue", page.overdue_total},
          {"total", page.total_outstanding}};
}

JsonValue forecast_part(Db& db, const Date& today) {
  const Forecast f = build_forecast(db, today, kHorizonDays, true, std::nullopt);
  return {{"balance_in_60_days", f.end_balance},
          {"everyday_spending_per_day", f.daily_spend},
          {"lowest_point", {{"balance", f.lowest.balance}, {"date", date_text(f.lowest.date)}}},
          {"money_runs_out_on", f.runs_out ? JsonValue(date_text(*f.runs_out)) : JsonValue()}};
}

// Profit is sales less supplier and delivery costs of orders that are no longer pending; pending
// ones are reported apart.
JsonValue orders_json(Db& db, const std::string& month) {
  Query q(db, kMonthOrderTotals);
  q.bind(1, month);
  // An aggregate without GROUP BY gives one row even when no order matches, so the columns can be
  // read at once. COALESCE in the query then makes the empty sums 0.
  q.executeStep();
  const int64_t sale = q.getColumn(0).getInt64();
  const int64_t cost = q.getColumn(1).getInt64();
  const int64_t pending = q.getColumn(2).getInt64();
  // Tests whether sale - cost would leave the int64_t range, without doing the subtraction. With a
  // cost of -5, a sale above INT64_MAX - 5 is refused; with a cost of 5, a sale below INT64_MIN +
  // 5 is.
  if ((cost < 0 && sale > INT64_MAX + cost) || (cost > 0 && sale < INT64_MIN + cost)) {
    throw Error("That amount is too large");
  }
  return {
      {"costs", cost}, {"orders_not_paid_yet", pending}, {"profit", sale - cost}, {"sales", sale}};
}

JsonValue top_categories_json(const MonthSummary& s) {
  JsonValue out = JsonValue::array();
  for (const CategoryTotal& row : s.expense_by_category) {
    if (out.size() == kMaxCategories) break;
    if (row.amount <= 0) continue;
    JsonValue item = {{"category", row.name}, {"spent", row.amount}};
    // The key is left out when there is no budget, so a budget of 0 is not mistaken for a limit.
    if (row.budget >= 1) item["monthly_budget"] = row.budget;
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace

// `today` must be a valid "YYYY-MM-DD", because the parse result is used unchecked. An exception
// from one of the reads leaves no partial snapshot, as the object is returned only at the end.
JsonValue build_advisor_snapshot(Db& db, const std::string& today) {
  const Date day = *parse_date(today);
  const std::string month = month_text(day);
  const MonthSummary summary = month_summary(db, month, day);
  const std::vector<AccountBalance> accounts = list_accounts(db);
  const Date horizon = add_days(day, kHorizonDays);
  JsonValue bills = upcoming_bills_json(db, horizon);
  JsonValue goals = goals_json(db);
  JsonValue owed = money_owed_json(owed_page(db, today));
  JsonValue forecast = forecast_part(db, day);
  JsonValue orders = orders_json(db, month);
  const Profile profile = load_profile(db);
  const Locale locale = load_locale(db);

  JsonValue account_list = JsonValue::array();
  for (const AccountBalance& a : accounts) {
    account_list.push_back({{"balance", a.balance}, {"name", a.name}});
  }
  JsonValue snapshot = JsonValue::object();
  snapshot["accounts"] = std::move(account_list);
  snapshot["business"] = {{"kind", business_kind_label(profile.kind)},
                          {"name", profile.name},
                          {"owner", profile.owner}};
  snapshot["currency"] = locale.currency;
  snapshot["forecast_next_60_days"] = std::move(forecast);
  snapshot["goals"] = std::move(goals);
  snapshot["money_owed_to_the_business"] = std::move(owed);
  snapshot["orders_this_month"] = std::move(orders);
  snapshot["this_month"] = this_month_json(summary, month);
  snapshot["today"] = today;
  snapshot["top_spending_categories"] = top_categories_json(summary);
  snapshot["total_balance"] = summary.total_balance;
  snapshot["upcoming_bills"] = std::move(bills);
  return snapshot;
}

}  // namespace tindo
