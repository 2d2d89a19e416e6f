#include "owed/credit_statement.hpp"

#include <algorithm>

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "base/text.hpp"
#include "books/profile.hpp"

namespace tindo {
namespace {

constexpr char kClient[] = "SELECT name, phone FROM clients WHERE id=?1";
constexpr char kTaken[] =
    "SELECT date(created_at, 'localtime'), id, amount, description FROM receivables "
    "WHERE client_id=?1 AND status <> 'cancelled' ORDER BY id";
// One credit payment spread over several debts is one payment to the customer.
constexpr char kPaid[] =
    "SELECT p.date, MIN(p.id), SUM(p.amount) FROM receivable_payments p "
    "JOIN receivables r ON r.id = p.receivable_id "
    "WHERE r.client_id=?1 AND r.status <> 'cancelled' "
    "GROUP BY p.date, COALESCE(p.transaction_id, -p.id) ORDER BY MIN(p.id)";
constexpr char kOpenBalance[] =
    "SELECT COALESCE(SUM(amount - received), 0) FROM receivables "
    "WHERE client_id=?1 AND status='open' AND amount > received";

constexpr size_t kListedLines = 12;

struct Keyed {
  StatementLine line;
  int64_t order = 0;
};

std::string amount_note(const std::string& what) {
  if (what.empty() || what == "On credit") return "";
  return " (" + what + ")";
}

}  // namespace

int64_t client_open_balance(Db& db, int64_t client_id) {
  return reading_sums([&] {
    Query q(db, kOpenBalance);
    q.bind(1, client_id);
    q.executeStep();
    return q.getColumn(0).getInt64();
  });
}

std::string statement_date_label(const std::string& date) {
  const auto day = parse_date(date);
  if (!day) return date;
  return std::to_string(day->day) + " " + month_short_name(day->month);
}

std::string statement_message_text(const std::string& business, const std::string& pay_to,
                                   const std::string& client,
                                   const std::vector<StatementLine>& lines, int64_t balance) {
  const std::string first = first_word(client);
  std::string text = first.empty()
                         ? "Hello, here is your account with " + business + ".\n"
                         : "Hello " + first + ", here is your account with " + business + ".\n";
  size_t from = 0;
  if (lines.size() > kListedLines) {
    from = lines.size() - kListedLines;
    text += "\nOwed before " + statement_date_label(lines[from].date) + ": " +
            format_money(lines[from - 1].balance);
  }
  for (size_t i = from; i < lines.size(); ++i) {
    const StatementLine& line = lines[i];
    text += "\n" + statement_date_label(line.date) + ": " + line.kind + " " +
            format_money(line.amount) + amount_note(line.what);
  }
  if (balance > 0) {
    text += "\n\nYou owe now: " + format_money(balance);
    const std::string where = trim(pay_to);
    if (!where.empty()) text += "\nPay to: " + where;
  } else {
    text += "\n\nYou owe nothing. Thank you!";
  }
  return text;
}

CreditStatement credit_statement(Db& db, int64_t client_id) {
  CreditStatement statement;
  statement.client_id = client_id;
  {
    Query q(db, kClient);
    q.bind(1, client_id);
    if (!q.executeStep()) throw Error("That customer was not found");
    statement.name = q.getColumn(0).getString();
    statement.phone = q.getColumn(1).getString();
  }

  std::vector<Keyed> keyed;
  {
    Query q(db, kTaken);
    q.bind(1, client_id);
    while (q.executeStep()) {
      Keyed k;
      k.line.date = q.getColumn(0).getString();
      k.line.kind = "took";
      k.line.amount = q.getColumn(2).getInt64();
      k.line.what = q.getColumn(3).getString();
      k.order = q.getColumn(1).getInt64() * 2;
      keyed.push_back(std::move(k));
    }
  }
  reading_sums([&] {
    Query q(db, kPaid);
    q.bind(1, client_id);
    while (q.executeStep()) {
      Keyed k;
      k.line.date = q.getColumn(0).getString();
      k.line.kind = "paid";
      k.line.amount = q.getColumn(2).getInt64();
      k.order = q.getColumn(1).getInt64() * 2 + 1;
      keyed.push_back(std::move(k));
    }
  });

  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.line.date != b.line.date) return a.line.date < b.line.date;
    if (a.line.kind != b.line.kind) return a.line.kind == "took";
    return a.order < b.order;
  });

  int64_t running = 0;
  statement.lines.reserve(keyed.size());
  for (Keyed& k : keyed) {
    running = k.line.kind == "took" ? checked_add(running, k.line.amount)
                                    : checked_sub(running, k.line.amount);
    k.line.balance = running;
    statement.lines.push_back(std::move(k.line));
  }

  statement.balance = client_open_balance(db, client_id);
  const Profile profile = load_profile(db);
  const std::string text =
      statement_message_text(business_display_name(profile.name), profile.pay_to, statement.name,
                             statement.lines, statement.balance);
  statement.message = share_links(statement.phone, text, owner_phone_country(db).calling_code);
  return statement;
}

Json credit_statement_json(const CreditStatement& statement) {
  Json lines = Json::array();
  for (const StatementLine& line : statement.lines) {
    Json row = Json::object();
    row["date"] = line.date;
    row["kind"] = line.kind;
    row["amount"] = line.amount;
    row["what"] = line.what;
    row["balance"] = line.balance;
    lines.push_back(std::move(row));
  }
  Json out = Json::object();
  out["client_id"] = statement.client_id;
  out["name"] = statement.name;
  out["phone"] = statement.phone;
  out["lines"] = std::move(lines);
  out["balance"] = statement.balance;
  out["message"] = share_message_json(statement.message);
  return out;
}

}  // namespace tindo
