#include "owed/reminder_notices.hpp"

#include <charconv>
#include <optional>
#include <vector>

#include "app/commands.hpp"
#include "app/settings.hpp"
#include "base/clock.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/text.hpp"
#include "owed/reminder_settings.hpp"
#include "owed/sums.hpp"
#include "vault/lock.hpp"

namespace tindo {
namespace {

constexpr char kBillsToPay[] =
    "SELECT COUNT(*), COALESCE(SUM(amount),0) FROM bills WHERE active=1 AND next_due <= ?1";
constexpr char kLatePayments[] =
    "SELECT COUNT(*), COALESCE(SUM(amount - received),0) FROM receivables "
    "WHERE status='open' AND amount > received AND due_date < ?1";
constexpr char kDueToday[] =
    "SELECT COUNT(*), COALESCE(SUM(amount - received),0) FROM receivables "
    "WHERE status='open' AND amount > received AND due_date = ?1";
constexpr char kDayMoney[] =
    "SELECT COUNT(*),\n"
    "  COALESCE(SUM(CASE WHEN kind='income' THEN amount END), 0),\n"
    "  COALESCE(SUM(CASE WHEN kind='expense' THEN amount END), 0) + COALESCE(SUM(fee), 0)\n"
    "  FROM transactions WHERE date = ?1";
constexpr char kStillOwing[] =
    "SELECT c.name, SUM(r.amount - r.received) AS left FROM receivables r "
    "JOIN clients c ON c.id = r.client_id\n"
    "  WHERE r.status='open' AND r.amount > r.received GROUP BY c.id ORDER BY left DESC, c.name";

constexpr char kRemindersShownOn[] = "reminders_shown_on";
constexpr char kDayCloseShownOn[] = "day_close_shown_on";

constexpr int32_t kTodayNoticeId = 999;

struct CountAndSum {
  int64_t count = 0;
  int64_t sum = 0;
};

CountAndSum count_and_sum(Db& db, const char* sql, const std::string& day) {
  return reading_sums([&] {
    SQLite::Statement q(db, sql);
    q.bind(1, day);
    q.executeStep();
    return CountAndSum{q.getColumn(0).getInt64(), q.getColumn(1).getInt64()};
  });
}

const char* plural(int64_t count) { return count == 1 ? "" : "s"; }

// The today notice's text, or nothing when there is nothing to pay, due or late.
std::optional<std::string> today_body(Db& db, const std::string& today) {
  const CountAndSum bills = count_and_sum(db, kBillsToPay, today);
  const CountAndSum late = count_and_sum(db, kLatePayments, today);
  const CountAndSum due = count_and_sum(db, kDueToday, today);
  std::vector<std::string> parts;
  if (bills.count > 0) {
    parts.push_back(std::to_string(bills.count) + " bill" + plural(bills.count) + " to pay (" +
                    format_money(bills.sum) + ")");
  }
  if (due.count > 0) parts.push_back(format_money(due.sum) + " to come in today");
  if (late.count > 0) {
    parts.push_back(std::to_string(late.count) + " late payment" + plural(late.count) + " (" +
                    format_money(late.sum) + ")");
  }
  if (parts.empty()) return std::nullopt;
  std::string body;
  for (const std::string& part : parts) {
    if (!body.empty()) body += ", ";
    body += part;
  }
  return body + ".";
}

int64_t whole_sum(SQLite::Statement& q, int column) {
  // SQLite adds two integer sums in floating point when they leave 64 bits.
  if (!q.getColumn(column).isInteger()) throw Error(kAmountTooLargeText);
  return q.getColumn(column).getInt64();
}

std::string day_line(Db& db, const std::string& date) {
  return reading_sums([&] {
    SQLite::Statement q(db, kDayMoney);
    q.bind(1, date);
    q.executeStep();
    if (q.getColumn(0).getInt64() < 1) {
      return std::string(
          "Nothing written down today. Open Tindo to add today's sales and "
          "spending.");
    }
    return "In " + format_money(whole_sum(q, 1)) + ", out " + format_money(whole_sum(q, 2)) + ".";
  });
}

// Today's date and local hour, read from one moment of the clock.
struct LocalNow {
  std::string today;
  int hour = 0;
};

LocalNow local_now() {
  const std::string text = local_time_text("%Y-%m-%d %H");
  LocalNow now;
  now.today = text.substr(0, 10);
  const char* digits = text.data() + 11;
  std::from_chars(digits, text.data() + text.size(), now.hour);
  return now;
}

}  // namespace

ReminderItem day_close_notice(Db& db, const std::string& date) {
  std::string body = day_line(db, date);
  std::vector<std::string> names;
  int64_t total = 0;
  reading_sums([&] {
    SQLite::Statement q(db, kStillOwing);
    while (q.executeStep()) {
      names.push_back(q.getColumn(0).getString());
      total = checked_add(total, q.getColumn(1).getInt64());
    }
  });
  const size_t n = names.size();
  if (n > 0) {
    const std::string count_text =
        n == 1 ? "1 customer still owes" : std::to_string(n) + " customers still owe";
    std::string names_text = first_word(names[0]);
    if (n == 2) names_text += " and " + first_word(names[1]);
    if (n >= 3) {
      names_text += ", " + first_word(names[1]) + " and " + std::to_string(n - 2) + " more";
    }
    body += " " + count_text + " " + format_money(total) + ": " + names_text + ".";
  }
  return ReminderItem{reminder_id("close-" + date), date, "Tindo: end of day", std::move(body)};
}

int reminders_tick(AppState& app) {
  if (app.locked.load()) return 0;
  const LocalNow now = local_now();
  ensure_unlocked(app);

  std::vector<ReminderItem> notices;
  with_books(app, [&](Db& db) -> Json {
    const ReminderSettings settings = load_reminder_settings(db);
    if (settings.enabled && now.hour >= static_cast<int64_t>(settings.hour) &&
        get_meta(db, kRemindersShownOn) != now.today) {
      if (auto body = today_body(db, now.today)) {
        notices.push_back(ReminderItem{kTodayNoticeId, now.today, "Tindo: today", *body});
        set_meta(db, kRemindersShownOn, now.today);
      }
    }
    if (settings.close_enabled && now.hour >= static_cast<int64_t>(settings.close_hour) &&
        get_meta(db, kDayCloseShownOn) != now.today) {
      // Marked before the text is built: a notice that fails is not tried again that day.
      set_meta(db, kDayCloseShownOn, now.today);
      notices.push_back(day_close_notice(db, now.today));
    }
    return nullptr;
  });

  int shown = 0;
  for (const ReminderItem& notice : notices) {
    if (app.desktop == nullptr) continue;
    try {
      app.desktop->notify(std::to_string(notice.id), notice.title, notice.body);
      ++shown;
    } catch (const std::exception&) {
      // A notice that cannot be shown is dropped; the day's mark stays.
    }
  }
  return shown;
}

}  // namespace tindo
