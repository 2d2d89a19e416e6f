/*
 * Computes a report on the business side of the six whole months before today and turns it into
 * figures, English sentences and JSON. One prepared query is run once per month, and the monthly
 * rows feed the totals, the averages and the best and worst month. A second query covers the whole
 * period, while debts and account balances are read as they stand today. The sentences are
 * composed last, from the filled-in record alone, so every figure they quote must be set before
 * them. Sums go through checked arithmetic, which throws rather than wraps.
 */
#include "plan/business_report.hpp"

#include <nlohmann/json.hpp>

#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "books/lists.hpp"
#include "books/locale.hpp"
#include "books/transaction_writer.hpp"
#include "owed/owed_view.hpp"

namespace tindo {
namespace {

// The business's money out is its expenses with their fees plus the fees of its other
// transactions; the whole book's is every expense plus every fee.
constexpr char kReportMonth[] =
    "SELECT\n"
    "                   COALESCE(SUM(CASE WHEN kind='income' AND scope='business' THEN amount "
    "ELSE 0 END),0),\n"
    "                   COALESCE(SUM(CASE WHEN kind='expense' AND scope='business' THEN amount "
    "+ fee\n"
    "                                     WHEN kind<>'expense' AND scope='business' THEN fee "
    "ELSE 0 END),0),\n"
    "                   COALESCE(SUM(CASE WHEN kind='income' THEN amount ELSE 0 END),0),\n"
    "                   COALESCE(SUM(CASE WHEN kind='expense' THEN amount ELSE 0 END) + "
    "SUM(fee),0),\n"
    "                   COUNT(*)\n"
    "                 FROM transactions WHERE date BETWEEN ?1 AND ?2";
// Checkable income carries a Mobile Money ID, not the reference an order writes.
constexpr char kReportPeriod[] =
    "SELECT\n"
    "               COALESCE(SUM(CASE WHEN kind='income' AND scope='business' AND ref IS NOT "
    "NULL AND ref<>'' AND ref NOT LIKE ?3 || '%' THEN amount ELSE 0 END),0),\n"
    "               COUNT(DISTINCT date)\n"
    "             FROM transactions WHERE date BETWEEN ?1 AND ?2";

// The sentences say "six months" in words, so a change here needs their texts changed too.
constexpr int kReportMonths = 6;
constexpr char kNothingToReport[] =
    "No business money was recorded in these six months, so this report has nothing to show "
    "yet. Tag business money as Business when you record it.";

// Both report queries take the first and last day as ?1 and ?2, and both days are included.
void bind_range(SQLite::Statement& q, const Date& first, const Date& last) {
  q.bind(1, date_text(first));
  q.bind(2, date_text(last));
}

// Runs the shared month query for the month that starts on `first`. The query is an aggregate
// without GROUP BY, so a month with no transactions still gives one row, of zeros.
ReportMonth read_report_month(SQLite::Statement& q, const Date& first) {
  // SQLite refuses new bindings on a statement that has been stepped, so the reset must come
  // before them.
  q.reset();
  bind_range(q, first, month_end(first));
  step_money_sums(q);
  ReportMonth m;
  m.month = month_text(first);
  m.business_in = money_sum(q, 0);
  m.business_out = money_sum(q, 1);
  m.profit = checked_sub(m.business_in, m.business_out);
  m.all_in = money_sum(q, 2);
  m.all_out = money_sum(q, 3);
  m.transactions = q.getColumn(4).getInt64();
  return m;
}

// The statements a lender checks against are those of the wallets the owner's country uses,
// told by the currency of the books; each is its own sentence, so every language says it whole.
const char* checkable_sentence(const std::string& currency) {
  // Any currency other than KES and TZS gets the last sentence.
  if (currency == "KES") {
    return "{percent}% of the money received carries a Mobile Money transaction ID, so it can be "
           "checked against the M-PESA or Airtel statement.";
  }
  if (currency == "TZS") {
    return "{percent}% of the money received carries a Mobile Money transaction ID, so it can be "
           "checked against the M-Pesa, Mixx or Airtel statement.";
  }
  return "{percent}% of the money received carries a Mobile Money transaction ID, so it can be "
         "checked against the MTN or Airtel statement.";
}

// A month without business money has a profit of 0 and would otherwise count as the weakest of a
// profitable period, or the best of a losing one.
bool active(const ReportMonth& m) { return m.business_in > 0 || m.business_out > 0; }

// Ties: the latest month is best, the earliest weakest.
void pick_best_and_worst(BusinessReport& r) {
  // The months come oldest first, so >= lets a later equal profit replace the best while < keeps
  // the earlier worst. With profits 50, 20, 50, 20 the best is the third month and the worst is
  // the second.
  for (const ReportMonth& m : r.months) {
    if (!active(m)) continue;
    if (!r.best || m.profit >= r.best->profit) r.best = m;
    if (!r.worst || m.profit < r.worst->profit) r.worst = m;
  }
}

std::vector<Sentence> report_sentences(const BusinessReport& r) {
  // With both totals at zero the other lines would only repeat zeros, so this one stands alone.
  if (r.total_in == 0 && r.total_out == 0) return {sentence(kNothingToReport)};
  std::vector<Sentence> out;
  const bool loss = r.total_profit < 0;
  // Through the unsigned magnitude, as money texts do, so the lowest profit has one too.
  const std::string size = format_money(r.total_profit).substr(loss ? 1 : 0);
  // The loss is told by the wording, so `size` has its minus sign cut off: a profit of -500 reads
  // as a loss of 500.
  out.push_back(sentence(
      loss ? "Over six months the business took in {in} and spent {out}, a loss "
             "of {size}."
           : "Over six months the business took in {in} and spent {out}, a "
             "profit of {size}.",
      {{"in", format_money(r.total_in)}, {"out", format_money(r.total_out)}, {"size", size}}));
  out.push_back(
      sentence("On average {in} came in each month and {profit} was left after costs.",
               {{"in", format_money(r.average_in)}, {"profit", format_money(r.average_profit)}}));
  out.push_back(sentence("{profit_months} of {months} months made a profit.",
                         {{"profit_months", std::to_string(r.profit_months)},
                          {"months", std::to_string(kReportMonths)}}));
  // With a single active month, best and worst are the same one and the comparison is left out.
  if (r.best && r.worst && r.best->month != r.worst->month) {
    out.push_back(
        sentence("Best month: {best} ({best_profit}). Weakest month: {worst} ({worst_profit}).",
                 {{"best", r.best->month, SlotKind::Month},
                  {"best_profit", format_money(r.best->profit)},
                  {"worst", r.worst->month, SlotKind::Month},
                  {"worst_profit", format_money(r.worst->profit)}}));
  }
  // The percentage is a share of the income, so without income there is nothing to state.
  if (r.total_in >= 1) {
    out.push_back(
        sentence(checkable_sentence(r.currency), {{"percent", std::to_string(r.checkable_pct)}}));
  }
  out.push_back(sentence(
      "Records were kept on {recorded} of the {days} days in the period.",
      {{"recorded", std::to_string(r.days_recorded)}, {"days", std::to_string(r.days_in_period)}}));
  if (r.owed_total > 0) {
    if (r.owed_overdue >= 1) {
      out.push_back(sentence(
          "Customers owe the business {amount}, of which {overdue} is overdue.",
          {{"amount", format_money(r.owed_total)}, {"overdue", format_money(r.owed_overdue)}}));
    } else {
      out.push_back(sentence("Customers owe the business {amount}.",
                             {{"amount", format_money(r.owed_total)}}));
    }
  }
  return out;
}

Json report_month_json(const ReportMonth& m) {
  Json out = Json::object();
  out["month"] = m.month;
  out["business_in"] = m.business_in;
  out["business_out"] = m.business_out;
  out["profit"] = m.profit;
  out["all_in"] = m.all_in;
  out["all_out"] = m.all_out;
  out["transactions"] = m.transactions;
  return out;
}

Json optional_month_json(const std::optional<ReportMonth>& m) {
  return m ? report_month_json(*m) : Json(nullptr);
}

}  // namespace

BusinessReport build_business_report(Db& db, const Date& today) {
  BusinessReport r;
  r.made_on = today;
  // For a today of 15 July 2025 the period runs from 1 January to 30 June; the current, unfinished
  // month is left out.
  const Date this_month = month_start(today);
  r.from = add_months(this_month, -kReportMonths);
  r.to = add_days(this_month, -1);

  Query month_query(db, kReportMonth);
  for (int k = 0; k < kReportMonths; ++k) {
    // Each month is counted from r.from, the oldest, which gives the order that
    // pick_best_and_worst relies on.
    r.months.push_back(read_report_month(month_query, add_months(r.from, k)));
    r.total_in = checked_add(r.total_in, r.months.back().business_in);
    r.total_out = checked_add(r.total_out, r.months.back().business_out);
  }
  r.total_profit = checked_sub(r.total_in, r.total_out);
  // Needs all the months in place, since it compares them with each other.
  pick_best_and_worst(r);

  Query period(db, kReportPeriod);
  bind_range(period, r.from, r.to);
  // The order prefix goes into ?3, so income whose reference was written by an order does not
  // count as checkable.
  period.bind(3, kOrderReferencePrefix);
  step_money_sums(period);
  const int64_t checkable = money_sum(period, 0);
  r.days_recorded = period.getColumn(1).getInt64();

  // Debts are taken as of today and are not limited to the six months.
  const OwedPage owed = owed_page(db, date_text(today));
  r.owed_total = owed.total_outstanding;
  r.owed_overdue = owed.overdue_total;
  for (const AccountBalance& a : list_accounts(db)) {
    r.balance_now = checked_add(r.balance_now, a.balance);
  }
  r.business = load_profile(db);
  r.currency = load_locale(db).currency;

  for (const ReportMonth& m : r.months) {
    // A month that breaks even, with a profit of exactly 0, is not counted as profitable.
    if (m.profit > 0) ++r.profit_months;
  }
  // Always divides by six, even if some months were empty. Integer division drops the fraction
  // toward zero, so a total of -100 averages to -16.
  r.average_in = r.total_in / kReportMonths;
  r.average_profit = r.total_profit / kReportMonths;
  // Rounds down, so 2 of 3 gives 66. The guard also prevents a division by zero.
  if (r.total_in >= 1) r.checkable_pct = checked_mul(checkable, 100) / r.total_in;
  // Both end days count, hence the 1: from 1 January to 30 June 2025 is 181 days.
  r.days_in_period = day_number(r.to) - day_number(r.from) + 1;
  r.sentence_lines = report_sentences(r);
  // Derived from the same lines, so the English texts and the structured ones stay in step.
  r.sentences = sentence_texts(r.sentence_lines);
  return r;
}

// Both sentence forms are written: the plain English texts and the structured lines that the page
// can translate.
Json business_report_json(const BusinessReport& r) {
  Json out = Json::object();
  out["business"] = profile_json(r.business);
  out["made_on"] = date_text(r.made_on);
  out["from"] = date_text(r.from);
  out["to"] = date_text(r.to);
  out["months"] = json_list(r.months, report_month_json);
  out["total_in"] = r.total_in;
  out["total_out"] = r.total_out;
  out["total_profit"] = r.total_profit;
  out["average_in"] = r.average_in;
  out["average_profit"] = r.average_profit;
  out["profit_months"] = r.profit_months;
  out["best"] = optional_month_json(r.best);
  out["worst"] = optional_month_json(r.worst);
  out["checkable_pct"] = r.checkable_pct;
  out["days_recorded"] = r.days_recorded;
  out["days_in_period"] = r.days_in_period;
  out["owed_total"] = r.owed_total;
  out["owed_overdue"] = r.owed_overdue;
  out["balance_now"] = r.balance_now;
  out["sentences"] = r.sentences;
  out["sentence_lines"] = sentences_json(r.sentence_lines);
  return out;
}

}  // namespace tindo
