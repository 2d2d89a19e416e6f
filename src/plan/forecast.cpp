/*
 * Projects the balance of all accounts day by day from today, using average everyday spending,
 * planned bills, money owed and an optional trial purchase. read_forecast_books gathers the inputs
 * from the database; walk_forecast then works on them without the database. The walk first
 * collects dated events and sorts them, then steps through the days and applies each event on its
 * date, and last finds the lowest point and the day money runs out. Sentences are composed from
 * the finished record, and the JSON is written as text directly. Amounts use checked arithmetic,
 * so an overflow throws.
 */
#include "plan/forecast.hpp"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "base/text.hpp"
#include "books/bills.hpp"
#include "books/lists.hpp"
#include "books/transaction_writer.hpp"
#include "owed/owed_view.hpp"

namespace tindo {
namespace {

// Everyday spending: expenses with their fees, and the fees of everything else; bill
// payments and shop orders are left out, since bills are counted on their own.
constexpr char kEverydaySpending[] =
    "SELECT COALESCE(SUM(CASE\n"
    "WHEN kind='expense' AND note=?3 THEN 0\n"
    "WHEN kind='expense' AND ref LIKE ?4 || '%' THEN 0\n"
    "WHEN kind='expense' THEN amount + fee\n"
    "ELSE fee END), 0)\n"
    "FROM transactions WHERE date BETWEEN ?1 AND ?2";

constexpr int64_t kSpendingWindowDays = 30;
constexpr int64_t kMinDays = 1;
constexpr int64_t kMaxDays = 366;
// Bounds the repeat loop for any bill; at one repeat a month it reaches 50 years past the stored
// due date.
constexpr int64_t kMaxRepeats = 600;
constexpr size_t kEventSentences = 8;
// The widest year a date text of the books can carry.
constexpr int64_t kMaxYear = 999999;

// Bill payments are told by their note and shop orders by the prefix of their reference. Such an
// expense counts as 0, its fee included.
int64_t sum_spending(Db& db, const Date& first, const Date& last) {
  Query q(db, kEverydaySpending);
  q.bind(1, date_text(first));
  q.bind(2, date_text(last));
  q.bind(3, kBillPaymentNote);
  q.bind(4, kOrderReferencePrefix);
  step_money_sums(q);
  return money_sum(q, 0);
}

std::vector<PlannedBill> planned_bills(Db& db) {
  std::vector<PlannedBill> out;
  for (Bill& b : list_bills(db)) {
    const auto due = parse_date(b.next_due);
    // A bill whose due date cannot be read has no place on the calendar and is skipped.
    if (!due) continue;
    out.push_back(PlannedBill{std::move(b.name), b.amount, b.repeat_months, *due, ""});
  }
  return out;
}

// Fully paid items and those without a readable due date are left out. Late ones stay in, since
// walk_forecast totals them separately.
std::vector<OwedDue> owed_dues(Db& db, const Date& today) {
  std::vector<OwedDue> out;
  for (OwedItem& item : owed_items(db, date_text(today))) {
    if (item.outstanding <= 0) continue;
    const auto due = parse_date(item.due_date);
    if (!due) continue;
    out.push_back(OwedDue{std::move(item.client), item.outstanding, *due});
  }
  return out;
}

// Turns the trial purchase into a bill, so it takes the same path as real ones. A start in the
// past is moved to today, so it is never late. The trimmed name is kept apart as the label, and an
// empty one leaves just "What if".
PlannedBill what_if_bill(const WhatIf& w, const Date& today) {
  if (w.amount < 1) throw Error("Enter what it would cost");
  const auto start = parse_date(w.start);
  if (!start) throw Error("Invalid date: " + w.start);
  const std::string name = trim(w.name);
  return PlannedBill{name.empty() ? "What if" : "What if: " + name, w.amount, w.monthly ? 1 : 0,
                     std::max(*start, today), name};
}

// The balance after the event is 0 for now; walk_forecast fills it in when it reaches the date.
ForecastEvent bill_event(const PlannedBill& b, const Date& date, bool late) {
  return ForecastEvent{date, ForecastEventKind::Bill, b.name, b.amount, 0, late, b.what_if_label};
}

// The first occurrence (an overdue one stands on today), then each repeat counted from the
// stored due date so the day of the month never drifts.
void add_bill_events(const PlannedBill& b, const Date& today, const Date& last,
                     std::vector<ForecastEvent>& events) {
  if (b.amount < 1) return;
  // A bill due on or before today is charged today, but only one due before today is marked late.
  if (b.next_due <= today) {
    events.push_back(bill_event(b, today, b.next_due < today));
  } else if (b.next_due <= last) {
    events.push_back(bill_event(b, b.next_due, false));
  }
  if (b.repeat_months < 1) return;
  // Each date is counted from the first one: 31 January gives 28 February and then 31 March, not
  // 28 March.
  for (int64_t m = 1; m <= kMaxRepeats; ++m) {
    int64_t months;
    if (__builtin_mul_overflow(m, b.repeat_months, &months)) break;
    const auto date = add_months_checked(b.next_due, months);
    if (!date || *date > last) break;
    // Repeats already passed are not charged again. A monthly bill due 10 January, seen on 15
    // March, gives one late event today and then 10 April; 10 February and 10 March are dropped.
    if (*date <= today) continue;
    events.push_back(bill_event(b, *date, false));
  }
}

// Orders by date, then by the order of the kinds in their enum, then by name. On a shared day this
// decides which balance each event shows.
bool event_before(const ForecastEvent& a, const ForecastEvent& b) {
  if (a.date != b.date) return a.date < b.date;
  if (a.kind != b.kind) return a.kind < b.kind;
  return a.name < b.name;  // byte order: char_traits<char> compares as unsigned
}

std::string money_about(int64_t amount) { return format_money(round_to_thousand(amount)); }

Sentence event_sentence(const ForecastEvent& e) {
  const SlotValue about{"about", money_about(e.balance_after)};
  const SlotValue name{"name", e.name, SlotKind::Name};
  const SlotValue date{"date", date_text(e.date), SlotKind::Date};
  if (e.kind == ForecastEventKind::Owed) {
    return sentence("On {date}, if {name} pays {amount}, you'll have about {about}.",
                    {date, name, {"amount", format_money(e.amount)}, about});
  }
  // Late bills stand on today, so the sentence says they are late instead of giving a date.
  if (e.late) {
    return sentence("{name} is late. After paying it you'll have about {about}.", {name, about});
  }
  if (!e.what_if_label.empty()) {
    // The program's words around the owner's name, so that they follow the owner's language.
    return sentence("On {date}, after What if: {label}, you'll have about {about}.",
                    {date, {"label", e.what_if_label}, about});
  }
  return sentence("On {date}, after {name}, you'll have about {about}.", {date, name, about});
}

// The opening balance, the lowest point and the late debts are quoted exactly, while daily
// spending, balances after events and the end balance are rounded to thousands.
std::vector<Sentence> forecast_sentences(const Forecast& f) {
  std::vector<Sentence> out;
  out.push_back(sentence("You have {amount} today across all your accounts.",
                         {{"amount", format_money(f.start_balance)}}));
  // Also covers an average below 1, such as 20 spent in 30 days, which divides to 0.
  if (f.daily_spend < 1) {
    out.push_back(sentence(
        "No everyday spending is recorded for the last 30 days, so only bills are counted."));
  } else {
    out.push_back(sentence(
        "Your everyday spending is about {amount} a day, based on the last {days} days.",
        {{"amount", money_about(f.daily_spend)}, {"days", std::to_string(kSpendingWindowDays)}}));
  }
  // The events are sorted, so these are the earliest eight; later ones still count in the
  // balances.
  for (size_t i = 0; i < f.events.size() && i < kEventSentences; ++i) {
    out.push_back(event_sentence(f.events[i]));
  }
  out.push_back(sentence("Lowest point: {amount} on {date}.",
                         {{"amount", format_money(f.lowest.balance)},
                          {"date", date_text(f.lowest.date), SlotKind::Date}}));
  if (f.runs_out) {
    out.push_back(sentence(
        "Money runs out around {date}. Bring money in earlier or move a bill to avoid this.",
        {{"date", date_text(*f.runs_out), SlotKind::Date}}));
  }
  if (f.late_owed_not_counted > 0) {
    out.push_back(
        sentence("{amount} owed to you is already late, so it is not counted here. Collecting it "
                 "would help.",
                 {{"amount", format_money(f.late_owed_not_counted)}}));
  }
  out.push_back(
      sentence("In {days} days you'll have about {amount}.",
               {{"days", std::to_string(f.days)}, {"amount", money_about(f.end_balance)}}));
  return out;
}

void write_point(JsonText& out, const ForecastPoint& p) {
  out.raw("{\"date\":").text(date_text(p.date));
  out.raw(",\"balance\":").integer(p.balance).raw("}");
}

// The label of a trial purchase is not written on its own; it reaches the page inside the name and
// in the sentence lines.
void write_event(JsonText& out, const ForecastEvent& e) {
  out.raw("{\"date\":").text(date_text(e.date));
  out.raw(e.kind == ForecastEventKind::Owed ? ",\"kind\":\"owed\"" : ",\"kind\":\"bill\"");
  out.raw(",\"name\":").text(e.name);
  out.raw(",\"amount\":").integer(e.amount);
  out.raw(",\"balance_after\":").integer(e.balance_after);
  out.raw(",\"late\":").boolean(e.late).raw("}");
}

}  // namespace

WhatIf read_what_if(const JsonValue& value) {
  FieldReader r(value, "WhatIf");
  WhatIf w;
  w.name = r.text("name");
  w.amount = r.integer("amount");
  w.monthly = r.boolean("monthly");
  w.start = r.text("start");
  return w;
}

// Rounds to the nearest thousand, halves upward: 1499 gives 1000, 1500 gives 2000, -1500 gives
// -1000 and -1501 gives -2000. An overflow throws.
int64_t round_to_thousand(int64_t amount) {
  const int64_t shifted = checked_add(amount, 500);
  int64_t thousands = shifted / 1000;
  if (shifted % 1000 < 0) --thousands;  // floor division below zero
  return checked_mul(thousands, 1000);
}

// Counts months from year 0, adds, and splits the result back into year and month. Gives nothing
// on overflow or for a year too wide for a date text.
std::optional<Date> add_months_checked(const Date& first, int64_t months) {
  int64_t index;
  if (__builtin_add_overflow(int64_t{first.year} * 12 + (first.month - 1), months, &index)) {
    return std::nullopt;
  }
  // Floor division, so that a negative index lands in the right year: -1 becomes year -1, month
  // 12.
  const int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
  // Must come before the casts to int below, which it keeps in range.
  if (year > kMaxYear || year < -kMaxYear) return std::nullopt;
  const int month = static_cast<int>(index - year * 12) + 1;
  const int y = static_cast<int>(year);
  // A day the target month lacks becomes its last day, so 31 January plus one month is 28 or 29
  // February.
  return Date{y, month, std::min(first.day, days_in_month(y, month))};
}

ForecastBooks read_forecast_books(Db& db, const Date& today) {
  ForecastBooks books;
  for (const AccountBalance& a : list_accounts(db)) {
    books.start_balance = checked_add(books.start_balance, a.balance);
  }
  books.bills = planned_bills(db);
  books.owed = owed_dues(db, today);
  // Today is one of the 30 days, so the window starts 29 days back.
  books.spent = sum_spending(db, add_days(today, -(kSpendingWindowDays - 1)), today);
  return books;
}

Forecast walk_forecast(const ForecastBooks& books, const Date& today, int64_t days,
                       bool include_owed, const std::optional<WhatIf>& what_if) {
  Forecast f;
  f.today = today;
  f.include_owed = include_owed;
  f.start_balance = books.start_balance;
  std::optional<PlannedBill> tried;
  // Checked before the walk, so an amount below 1 or a bad start date throws at once.
  if (what_if) tried = what_if_bill(*what_if, today);

  // Always divided by 30, even if records cover fewer days: 90000 spent gives 3000 a day. A
  // negative average is kept in the record but counts as 0 in the walk.
  f.daily_spend = books.spent / kSpendingWindowDays;
  const int64_t each_day = std::max<int64_t>(f.daily_spend, 0);

  f.days = std::clamp(days, kMinDays, kMaxDays);
  const Date last = add_days(today, f.days);

  // Money due before today is only totalled, whether or not include_owed is set. Money due from
  // today to the last day becomes an event when it is set.
  for (const OwedDue& o : books.owed) {
    if (o.due < today) {
      f.late_owed_not_counted = checked_add(f.late_owed_not_counted, o.outstanding);
    } else if (include_owed && o.due <= last) {
      f.events.push_back(
          ForecastEvent{o.due, ForecastEventKind::Owed, o.client, o.outstanding, 0, false, ""});
    }
  }
  for (const PlannedBill& b : books.bills) add_bill_events(b, today, last, f.events);
  if (tried) add_bill_events(*tried, today, last, f.events);
  // The day loop moves through the events once and never back, so they must be in date order.
  // Equal events keep the order they were added in.
  std::stable_sort(f.events.begin(), f.events.end(), event_before);

  int64_t balance = f.start_balance;
  auto next_event = f.events.begin();
  f.points.reserve(static_cast<size_t>(f.days) + 1);
  // Day 0 takes no everyday spending off, as the balance is already today's, but its events do
  // apply. This gives days + 1 points.
  for (int64_t d = 0; d <= f.days; ++d) {
    const Date date = add_days(today, d);
    if (d > 0) balance = checked_sub(balance, each_day);
    // All events of the day are applied before its point is stored, so a point holds the balance
    // at the end of that day.
    for (; next_event != f.events.end() && next_event->date == date; ++next_event) {
      balance = next_event->kind == ForecastEventKind::Owed
                    ? checked_add(balance, next_event->amount)
                    : checked_sub(balance, next_event->amount);
      next_event->balance_after = balance;
    }
    f.points.push_back(ForecastPoint{date, balance});
  }

  f.lowest = f.points.front();
  for (const ForecastPoint& p : f.points) {
    // The strict comparison keeps the earliest day when several share the lowest balance.
    if (p.balance < f.lowest.balance) f.lowest = p;
    // Only the first day below zero is kept; a balance of exactly 0 has not run out.
    if (!f.runs_out && p.balance < 0) f.runs_out = p.date;
  }
  f.end_balance = f.points.back().balance;
  // Must follow the steps above, since the sentences quote the lowest point, the end balance and
  // the day money runs out.
  f.sentence_lines = forecast_sentences(f);
  f.sentences = sentence_texts(f.sentence_lines);
  return f;
}

Forecast build_forecast(Db& db, const Date& today, int64_t days, bool include_owed,
                        const std::optional<WhatIf>& what_if) {
  return walk_forecast(read_forecast_books(db, today), today, days, include_owed, what_if);
}

std::string forecast_text(const Forecast& f) {
  // About 40 bytes a day, and room for the events and sentences.
  JsonText out(f.points.size() * 48 + f.events.size() * 128 + 4096);
  out.raw("{\"today\":").text(date_text(f.today));
  out.raw(",\"days\":").integer(f.days);
  out.raw(",\"include_owed\":").boolean(f.include_owed);
  out.raw(",\"start_balance\":").integer(f.start_balance);
  out.raw(",\"daily_spend\":").integer(f.daily_spend);
  out.raw(",\"points\":[");
  // Every item is followed by a comma, the last one too, so these lists must be ended with close
  // and not with a raw bracket.
  for (const ForecastPoint& p : f.points) write_point(out, p), out.raw(",");
  out.close(']').raw(",\"events\":[");
  for (const ForecastEvent& e : f.events) write_event(out, e), out.raw(",");
  out.close(']').raw(",\"lowest\":");
  write_point(out, f.lowest);
  out.raw(",\"end_balance\":").integer(f.end_balance);
  // The key is always written, with null when the money lasts, so readers can rely on it.
  out.raw(",\"runs_out\":");
  if (f.runs_out) {
    out.text(date_text(*f.runs_out));
  } else {
    out.raw("null");
  }
  out.raw(",\"late_owed_not_counted\":").integer(f.late_owed_not_counted);
  out.raw(",\"sentences\":[");
  for (const std::string& text : f.sentences) out.text(text).raw(",");
  out.close(']').raw(",\"sentence_lines\":[");
  for (const Sentence& line : f.sentence_lines) out.sentence(line).raw(",");
  out.close(']').raw("}");
  return out.take();
}

// Parses the text form instead of building the object again, so both carry the same fields.
Json forecast_json(const Forecast& f) { return Json::parse(forecast_text(f)); }

}  // namespace tindo
