/*
 * Builds the list of coming payment reminders from two queries, one over active bills and one over
 * open receivables, both bound to the same window of dates. Each row becomes an item whose id is
 * hashed from a key text, so the same reminder gets the same id on every run. A final sort merges
 * the two lists by date.
 */
#include "owed/upcoming_reminders.hpp"

#include <algorithm>

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"

namespace tindo {
namespace {

constexpr char kBillsDue[] =
    "SELECT id, name, amount, next_due FROM bills WHERE active=1 AND next_due BETWEEN ?1 AND ?2 "
    "ORDER BY next_due, id";
constexpr char kOwedDue[] =
    "SELECT r.id, c.name, r.description, r.amount - r.received, r.due_date "
    "FROM receivables r JOIN clients c ON c.id = r.client_id\n"
    "  WHERE r.status='open' AND r.amount > r.received AND r.due_date BETWEEN ?1 AND ?2 "
    "ORDER BY r.due_date, r.id";

constexpr int64_t kWindowDays = 30;
constexpr int64_t kEveFrom = 100000;  // bills this large are announced the day before

// Indexed by weekday(), so Sunday must stay first, at 0.
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// "Tue 4 Mar".
std::string weekday_label(const Date& date) {
  return std::string(kWeekdays[weekday(date)]) + " " + std::to_string(date.day) + " " +
         month_short_name(date.month);
}

// Callers put the due date into the key, so a bill that moves on to its next due date gets a new
// id.
ReminderItem item(const std::string& key, std::string date, std::string title, std::string body) {
  return ReminderItem{reminder_id(key), std::move(date), std::move(title), std::move(body)};
}

}  // namespace

// Unsigned arithmetic lets the hash wrap without undefined behaviour. The mask leaves at most
// 1073741823, so ids run from 1000 to 1073742823 and fit int32_t.
int32_t reminder_id(std::string_view key) {
  uint32_t hash = 0x811C9DC5u;
  for (unsigned char byte : key) {
    hash ^= byte;
    hash *= 0x01000193u;
  }
  return static_cast<int32_t>(hash & 0x3FFFFFFFu) + 1000;
}

std::vector<ReminderItem> upcoming_reminder_items(Db& db, const std::string& today) {
  const auto first = parse_date(today);
  if (!first) throw Error("Invalid date: " + today);
  // Both bounds are written by date_text because the queries compare dates as text.
  const std::string from = date_text(*first);
  const std::string until = date_text(add_days(*first, kWindowDays));

  std::vector<ReminderItem> items;
  Query bills(db, kBillsDue);
  bills.bind(1, from);
  bills.bind(2, until);
  while (bills.executeStep()) {
    const std::string id = std::to_string(bills.getColumn(0).getInt64());
    const std::string name = bills.getColumn(1).getString();
    const int64_t amount = bills.getColumn(2).getInt64();
    const std::string next_due = bills.getColumn(3).getString();
    const auto due = parse_date(next_due);
    if (!due) continue;
    items.push_back(
        item("bill-" + id + "-" + next_due, next_due, name + " is due today",
             format_money(amount) + " to pay. Open Tindo and press Mark paid when it's done."));
    if (amount < kEveFrom) continue;
    const Date eve = add_days(*due, -1);
    // A bill due today has its eve yesterday, so it keeps only the item for the day itself.
    if (eve < *first) continue;
    items.push_back(item("bill-" + id + "-" + next_due + "-eve", date_text(eve),
                         name + " is due tomorrow",
                         format_money(amount) + " on " + weekday_label(*due) +
                             ". Check there is enough on the account."));
  }

  Query owed(db, kOwedDue);
  owed.bind(1, from);
  owed.bind(2, until);
  while (owed.executeStep()) {
    const std::string id = std::to_string(owed.getColumn(0).getInt64());
    const std::string client = owed.getColumn(1).getString();
    const std::string description = owed.getColumn(2).getString();
    const int64_t left = owed.getColumn(3).getInt64();
    const std::string due_date = owed.getColumn(4).getString();
    const std::string what = description.empty() ? "" : " for " + description;
    items.push_back(
        item("owed-" + id + "-" + due_date, due_date, client + " should pay today",
             format_money(left) + what + ". Open Tindo to send a polite reminder by WhatsApp."));
  }

  // Eves and the second query break the date order: a 150000 bill due on the 10th adds the 10th
  // first, then the 9th. The stable sort keeps bills ahead of money owed on the same date.
  std::stable_sort(items.begin(), items.end(),
                   [](const ReminderItem& a, const ReminderItem& b) { return a.date < b.date; });
  return items;
}

Json reminder_item_json(const ReminderItem& item) {
  Json out = Json::object();
  out["id"] = item.id;
  out["date"] = item.date;
  out["title"] = item.title;
  out["body"] = item.body;
  return out;
}

}  // namespace tindo
