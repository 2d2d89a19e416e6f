/*
 * Turns the day's figures into up to two desktop notices: one on bills and on payments due or
 * late, and one at the end of the day on money in and out and who still owes. reminders_tick can
 * be called again and again, because a date kept in the settings for each notice stops a second
 * one that day. Inside with_books it compares hours and marks and fills word templates in the
 * owner's language with sums from SQL. The finished notices wait in a list and are shown only
 * after that call has returned.
 */
#include "owed/reminder_notices.hpp"

#include <optional>
#include <vector>

#include "base/error.hpp"
#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "base/text.hpp"
#include "books/locale.hpp"
#include "books/settings.hpp"
#include "owed/reminder_settings.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

// Takes in bills whose date has passed as well as today's. Dates are compared as text, which
// matches calendar order because "YYYY-MM-DD" has a fixed width with the year first.
constexpr char kBillsToPay[] =
    "SELECT COUNT(*), COALESCE(SUM(amount),0) FROM bills WHERE active=1 AND next_due <= ?1";
// Asks for dates strictly before today, where kDueToday asks for equality, so no receivable is
// counted in both parts of the notice.
constexpr char kLatePayments[] =
    "SELECT COUNT(*), COALESCE(SUM(amount - received),0) FROM receivables "
    "WHERE status='open' AND amount > received AND due_date < ?1";
constexpr char kDueToday[] =
    "SELECT COUNT(*), COALESCE(SUM(amount - received),0) FROM receivables "
    "WHERE status='open' AND amount > received AND due_date = ?1";
// Fees count as money out whatever the kind of transaction: an income of 100,000 with a fee of
// 1,000 and an expense of 20,000 give 100,000 in and 21,000 out. COALESCE turns the NULL of an
// empty sum into 0.
constexpr char kDayMoney[] =
    "SELECT COUNT(*),\n"
    "  COALESCE(SUM(CASE WHEN kind='income' THEN amount END), 0),\n"
    "  COALESCE(SUM(CASE WHEN kind='expense' THEN amount END), 0) + COALESCE(SUM(fee), 0)\n"
    "  FROM transactions WHERE date = ?1";
// Grouped by id and not by name, so two clients who share a name stay separate. The largest debt
// comes first, so the notice names those who owe most.
constexpr char kStillOwing[] =
    "SELECT c.name, SUM(r.amount - r.received) AS left FROM receivables r "
    "JOIN clients c ON c.id = r.client_id\n"
    "  WHERE r.status='open' AND r.amount > r.received GROUP BY c.id ORDER BY left DESC, c.name";

constexpr int32_t kTodayNoticeId = 999;

struct CountAndSum {
  int64_t count = 0;
  int64_t sum = 0;
};

// An aggregate without GROUP BY yields one row even when nothing matches, so the columns can be
// read without testing executeStep.
CountAndSum count_and_sum(Db& db, const char* sql, const std::string& day) {
  return reading_sums([&] {
    SQLite::Statement q(db, sql);
    q.bind(1, day);
    q.executeStep();
    return CountAndSum{q.getColumn(0).getInt64(), q.getColumn(1).getInt64()};
  });
}

// A text for one and for many; "{n}" and "{sum}" stand for the count and an amount.
struct Counted {
  const char* one;
  const char* other;
};

// The notices' words in the owner's language. All three languages use "one" for 1 only.
struct NoticeWords {
  const char* today_title;
  const char* close_title;
  Counted bills;
  const char* due;
  Counted late;
  const char* nothing;
  const char* in_out;  // "{in}" and "{out}"
  Counted owing;
  const char* and_word;
  const char* and_more;
};

// The entries are matched to the fields by position, so each language must keep the order of
// NoticeWords; two swapped texts of the same type would still compile.
constexpr NoticeWords kEnglish{
    "Tindo: today",
    "Tindo: end of day",
    {"{n} bill to pay ({sum})", "{n} bills to pay ({sum})"},
    "{sum} to come in today",
    {"{n} late payment ({sum})", "{n} late payments ({sum})"},
    "Nothing written down today. Open Tindo to add today's sales and spending.",
    "In {in}, out {out}.",
    {"{n} customer still owes {sum}", "{n} customers still owe {sum}"},
    " and ",
    " and {n} more"};
constexpr NoticeWords kLuganda{
    "Tindo: leero",
    "Tindo: olunaku luggwaako",
    {"ekisale {n} eky'okusasula ({sum})", "ebisale {n} eby'okusasula ({sum})"},
    "{sum} ezinaayingira leero",
    {"okusasula {n} okwayita ku nnaku ({sum})", "okusasula {n} okwayita ku nnaku ({sum})"},
    "Leero tewali kye wawandiise. Ggulawo Tindo owandiike ebyatundiddwa n'ebyasaasaanyiziddwa "
    "leero.",
    "Eziyingidde {in}, ezifulumye {out}.",
    {"kasitoma {n} akyabanjibwa {sum}", "bakasitoma {n} bakyabanjibwa {sum}"},
    " ne ",
    " n'abalala {n}"};
constexpr NoticeWords kKiswahili{
    "Tindo: leo",
    "Tindo: mwisho wa siku",
    {"bili {n} ya kulipa ({sum})", "bili {n} za kulipa ({sum})"},
    "{sum} zinatarajiwa kuingia leo",
    {"malipo {n} yaliyochelewa ({sum})", "malipo {n} yaliyochelewa ({sum})"},
    "Hakuna kilichoandikwa leo. Fungua Tindo uongeze mauzo na matumizi ya leo.",
    "Zilizoingia {in}, zilizotoka {out}.",
    {"mteja {n} bado anadaiwa {sum}", "wateja {n} bado wanadaiwa {sum}"},
    " na ",
    " na wengine {n}"};

const NoticeWords& notice_words(Db& db) {
  const std::string language = load_locale(db).language;
  if (language == "lg") return kLuganda;
  if (language == "sw") return kKiswahili;
  return kEnglish;
}

// `text` with every `key` replaced by `value`.
std::string put_in(std::string text, std::string_view key, const std::string& value) {
  // The search resumes after the inserted value, so a value that itself holds the key is not
  // replaced again and the loop ends.
  for (size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

// A sentence starts with a capital, whichever word the language puts first.
std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string counted(const Counted& c, int64_t n, int64_t sum = 0) {
  return put_in(put_in(n == 1 ? c.one : c.other, "{n}", std::to_string(n)), "{sum}",
                format_money(sum));
}

// The today notice's text, or nothing when there is nothing to pay, due or late.
std::optional<std::string> today_body(Db& db, const std::string& today) {
  const NoticeWords& words = notice_words(db);
  const CountAndSum bills = count_and_sum(db, kBillsToPay, today);
  const CountAndSum late = count_and_sum(db, kLatePayments, today);
  const CountAndSum due = count_and_sum(db, kDueToday, today);
  std::vector<std::string> parts;
  if (bills.count > 0) parts.push_back(counted(words.bills, bills.count, bills.sum));
  if (due.count > 0) parts.push_back(put_in(words.due, "{sum}", format_money(due.sum)));
  if (late.count > 0) parts.push_back(counted(words.late, late.count, late.sum));
  if (parts.empty()) return std::nullopt;
  // With two bills, nothing due today and one late payment, the text reads "2 bills to pay (…), 1
  // late payment (…)."
  std::string body;
  for (const std::string& part : parts) {
    if (!body.empty()) body += ", ";
    body += part;
  }
  return capitalised(body) + ".";
}

int64_t whole_sum(SQLite::Statement& q, int column) {
  // SQLite adds two integer sums in floating point when they leave 64 bits.
  if (!q.getColumn(column).isInteger()) throw Error(kAmountTooLargeText);
  return q.getColumn(column).getInt64();
}

std::string day_line(Db& db, const std::string& date, const NoticeWords& words) {
  return reading_sums([&] {
    SQLite::Statement q(db, kDayMoney);
    q.bind(1, date);
    q.executeStep();
    // The test is on the number of transactions, so a day whose sums are both 0 still gets the in
    // and out line. The explicit std::string gives both returns the same type, which the lambda
    // needs.
    if (q.getColumn(0).getInt64() < 1) return std::string(words.nothing);
    return put_in(put_in(words.in_out, "{in}", format_money(whole_sum(q, 1))), "{out}",
                  format_money(whole_sum(q, 2)));
  });
}

}  // namespace

ReminderItem day_close_notice(Db& db, const std::string& date) {
  const NoticeWords& words = notice_words(db);
  std::string body = day_line(db, date, words);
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
    // One client gives "Ann", two give "Ann and Ben", and three give "Ann, Ben and 1 more": from
    // three on, the first two are named and the other n - 2 are counted.
    std::string names_text = first_word(names[0]);
    if (n == 2) names_text += words.and_word + first_word(names[1]);
    if (n >= 3) {
      names_text +=
          ", " + first_word(names[1]) + put_in(words.and_more, "{n}", std::to_string(n - 2));
    }
    body += " " + capitalised(counted(words.owing, static_cast<int64_t>(n), total)) + ": " +
            names_text + ".";
  }
  return ReminderItem{reminder_id("close-" + date), date, words.close_title, std::move(body)};
}

int reminders_tick(VaultState& vault_state, Desktop* desktop, const LocalNow& now) {
  if (vault_state.locked.load()) return 0;
  ensure_unlocked(vault_state);

  std::vector<ReminderItem> notices;
  with_books(vault_state, [&](Db& db) -> Json {
    const ReminderSettings settings = load_reminder_settings(db);
    // The hour is compared with >=, so a first tick at 15 still produces a notice set for 8.
    if (settings.enabled && now.hour >= static_cast<int64_t>(settings.hour) &&
        get_meta(db, meta::kRemindersShownOn) != now.today) {
      if (auto body = today_body(db, now.today)) {
        notices.push_back(
            ReminderItem{kTodayNoticeId, now.today, notice_words(db).today_title, *body});
        // Written only when there was something to say, so on a quiet day later ticks look again
        // and can still pick up a bill added in the afternoon.
        set_meta(db, meta::kRemindersShownOn, now.today);
      }
    }
    if (settings.close_enabled && now.hour >= static_cast<int64_t>(settings.close_hour) &&
        get_meta(db, meta::kDayCloseShownOn) != now.today) {
      // Marked before the text is built: a notice that fails is not tried again that day.
      set_meta(db, meta::kDayCloseShownOn, now.today);
      notices.push_back(day_close_notice(db, now.today));
    }
    return nullptr;
  });

  int shown = 0;
  for (const ReminderItem& notice : notices) {
    // The days have been marked by now even without a desktop, so these notices do not come back
    // on a later tick.
    if (desktop == nullptr) continue;
    try {
      desktop->notify(std::to_string(notice.id), notice.title, notice.body);
      ++shown;
    } catch (const std::exception&) {
      // A notice that cannot be shown is dropped; the day's mark stays.
    }
  }
  return shown;
}

}  // namespace tindo
