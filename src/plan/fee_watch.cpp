/*
 * Adds up the transaction fees of one month, splits them by kind and by account, compares them
 * with earlier months and phrases advice about them. fee_watch fills the record first and then
 * passes it to fee_watch_sentences, which works on the record alone and reads nothing from the
 * database. The advice relies on the queries returning the largest group first.
 */
#include "plan/fee_watch.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "books/lists.hpp"

namespace tindo {
namespace {

// COALESCE turns the NULL that SUM gives for no rows into 0.
constexpr char kFeeTotal[] =
    "SELECT COALESCE(SUM(fee),0) FROM transactions WHERE fee > 0 AND date BETWEEN ?1 AND ?2";
// A transfer into a cash account is a withdrawal, whatever account it left.
constexpr char kFeesByKind[] =
    "SELECT CASE\n"
    "                 WHEN t.kind='transfer' AND b.kind='cash' THEN 'Withdrawals'\n"
    "                 WHEN t.kind='expense' THEN 'Sending and paying'\n"
    "                 ELSE 'Other' END AS k,\n"
    "               SUM(t.fee), COUNT(*)\n"
    "             FROM transactions t LEFT JOIN accounts b ON b.id = t.to_account_id\n"
    "             WHERE t.fee > 0 AND t.date BETWEEN ?1 AND ?2\n"
    "             GROUP BY k ORDER BY SUM(t.fee) DESC, k";
constexpr char kFeesByAccount[] =
    "SELECT a.name, SUM(t.fee) FROM transactions t JOIN accounts a ON a.id = t.account_id\n"
    "             WHERE t.fee > 0 AND t.date BETWEEN ?1 AND ?2 GROUP BY a.id "
    "ORDER BY SUM(t.fee) DESC, a.id";

constexpr char kNoFees[] = "No fees recorded this month.";
// These two must match the names in kFeesByKind letter for letter, because the advice compares
// them with the names read from that query.
constexpr char kOtherKind[] = "Other";
constexpr char kWithdrawals[] = "Withdrawals";

void bind_fee_dates(SQLite::Statement& q, const Date& first, const Date& last) {
  q.bind(1, date_text(first));
  q.bind(2, date_text(last));
}

}  // namespace

// The query always gives one row, so the result of the step needs no test.
int64_t fee_total_between(Db& db, const Date& first, const Date& last) {
  Query q(db, kFeeTotal);
  bind_fee_dates(q, first, last);
  step_money_sums(q);
  return money_sum(q, 0);
}

FeeWatch fee_watch(Db& db, const std::string& month) {
  // Runs before any query, so a bad month text throws at once.
  const Date first = read_month(month);
  const Date last = month_end(first);

  FeeWatch w;
  w.month = month;
  Query kinds(db, kFeesByKind);
  bind_fee_dates(kinds, first, last);
  while (step_money_sums(kinds)) {
    FeeKind k{kinds.getColumn(0).getString(), money_sum(kinds, 1), kinds.getColumn(2).getInt64()};
    // The total is built from the groups instead of a query of its own, so the kinds always add up
    // to it.
    w.total = checked_add(w.total, k.total);
    w.count = checked_add(w.count, k.count);
    w.by_kind.push_back(std::move(k));
  }
  Query accounts(db, kFeesByAccount);
  bind_fee_dates(accounts, first, last);
  while (step_money_sums(accounts)) {
    w.by_account.emplace_back(accounts.getColumn(0).getString(), money_sum(accounts, 1));
  }
  // For "2025-03" this covers 1 to 28 February 2025, and the six months below run from 1 October
  // 2024 to 31 March 2025.
  w.last_month = fee_total_between(db, add_months(first, -1), add_days(first, -1));
  w.six_months = fee_total_between(db, add_months(first, -5), last);
  // Must come last, since the sentences use the totals and groups set above.
  w.sentences = fee_watch_sentences(w);
  return w;
}

std::vector<Sentence> fee_watch_sentences(const FeeWatch& w) {
  if (w.total == 0) return {sentence(kNoFees)};
  std::vector<Sentence> out;
  out.push_back(counted_sentence("You paid {amount} in fees this month, on {n} transaction.",
                                 "You paid {amount} in fees this month, on {n} transactions.",
                                 w.count, {{"amount", format_money(w.total)}}));
  // Saying that "Other" cost the most tells the owner nothing when it is the only kind.
  const bool only_other = w.by_kind.size() == 1 && w.by_kind.front().name == kOtherKind;
  if (!w.by_kind.empty() && !only_other) {
    const FeeKind& top = w.by_kind.front();
    // The total is not zero here, so the percentage can be divided by it; it rounds down.
    out.push_back(sentence("{kind} cost you most: {amount} ({percent}% of your fees).",
                           {{"kind", top.name, SlotKind::Name},
                            {"amount", format_money(top.total)},
                            {"percent", std::to_string(checked_mul(top.total, 100) / w.total)}}));
    // An average needs at least two withdrawals to mean something. Three that cost 5000 together
    // give 1666 each.
    if (top.name == kWithdrawals && top.count >= 2) {
      out.push_back(
          sentence("That is about {each} for each withdrawal. Taking out cash less often, in "
                   "bigger amounts, or paying by Mobile Money where you can, usually costs less.",
                   {{"each", format_money(top.total / top.count)}}));
    }
  }
  if (w.last_month > 0) {
    const int64_t change = checked_sub(w.total, w.last_month);
    const int64_t size = change < 0 ? checked_sub(0, change) : change;
    // Speaks only of a change of at least a tenth. Against 10000 last month, 10900 stays silent
    // (9000 < 10000) and 11000 is mentioned. An unchanged total has size 0 and is never mentioned.
    if (checked_mul(size, 10) >= w.last_month) {
      out.push_back(
          sentence(change > 0 ? "That is {amount} more than last month ({last_month})."
                              : "That is {amount} less than last month ({last_month}).",
                   {{"amount", format_money(size)}, {"last_month", format_money(w.last_month)}}));
    }
  }
  // The six months include this one, so they exceed its total only if an earlier month had fees.
  if (w.six_months > w.total) {
    out.push_back(sentence("Over the last six months fees came to {amount}.",
                           {{"amount", format_money(w.six_months)}}));
  }
  return out;
}

Json fee_watch_json(const FeeWatch& w) {
  Json out = Json::object();
  out["month"] = w.month;
  out["total"] = w.total;
  out["count"] = w.count;
  out["last_month"] = w.last_month;
  out["six_months"] = w.six_months;
  Json kinds = Json::array();
  for (const FeeKind& k : w.by_kind) {
    Json row = Json::object();
    row["name"] = k.name;
    row["total"] = k.total;
    row["count"] = k.count;
    kinds.push_back(std::move(row));
  }
  out["by_kind"] = std::move(kinds);
  out["by_account"] = name_amount_pairs_json(w.by_account);
  // Both outputs come from w.sentences: plain English texts here, structured lines next.
  out["sentences"] = sentence_texts(w.sentences);
  out["sentence_lines"] = sentences_json(w.sentences);
  return out;
}

}  // namespace tindo
