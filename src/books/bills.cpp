#include "books/bills.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/json_reply.hpp"
#include "base/optional_values.hpp"
#include "base/text.hpp"
#include "books/transaction_writer.hpp"

namespace tindo {
namespace {

constexpr char kListBills[] =
    "SELECT id, name, amount, next_due, repeat_months, category_id, account_id, scope, note "
    "FROM bills WHERE active=1 ORDER BY next_due";
constexpr char kInsertBill[] =
    "INSERT INTO bills(name, amount, next_due, repeat_months, category_id, account_id, scope, "
    "note) VALUES (?1,?2,?3,?4,?5,?6,?7,?8)";
constexpr char kUpdateBill[] =
    "UPDATE bills SET name=?1, amount=?2, next_due=?3, repeat_months=?4, category_id=?5, "
    "account_id=?6, scope=?7, note=?8 WHERE id=?9";
constexpr char kStopBill[] = "UPDATE bills SET active=0 WHERE id=?1";
constexpr char kMoveBill[] = "UPDATE bills SET next_due=?1 WHERE id=?2";

constexpr int kLastYear = 9999;  // due dates stay "YYYY-MM-DD"

constexpr char kTooShort[] = "premature end of input";
constexpr char kInvalid[] = "input contains invalid characters";

// Why `text` does not read as year-month-day, in the date reader's words.
std::string date_reading_error(std::string_view text) {
  size_t pos = 0;
  // Each reader takes one part of the pattern and answers why it does not fit, or nullptr.
  auto number = [&](size_t max_digits, bool may_have_sign) -> const char* {
    if (pos == text.size()) return kTooShort;
    if (may_have_sign && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const size_t start = pos;
    while (pos < text.size() && pos - start < max_digits && text[pos] >= '0' && text[pos] <= '9') {
      ++pos;
    }
    if (pos > start) return nullptr;
    return pos == text.size() ? kTooShort : kInvalid;
  };
  auto dash = [&]() -> const char* {
    if (pos == text.size()) return kTooShort;
    if (text[pos] != '-') return kInvalid;
    ++pos;
    return nullptr;
  };
  if (const char* why = number(SIZE_MAX, true)) return why;
  if (const char* why = dash()) return why;
  if (const char* why = number(2, false)) return why;
  if (const char* why = dash()) return why;
  if (const char* why = number(2, false)) return why;
  if (pos != text.size()) return "trailing input";
  return "input is out of range";
}

// The due date `months` months after the stored one; a day the month lacks becomes its
// last day.
std::string next_due_after(const std::string& stored, int64_t months) {
  const auto due = parse_date(stored);
  if (!due) throw Error(date_reading_error(stored));
  const int64_t months_left = static_cast<int64_t>(kLastYear - due->year + 1) * 12;
  if (months >= months_left) throw Error("The next due date would be too far ahead");
  const Date next = add_months(*due, static_cast<int>(months));
  if (next.year > kLastYear) throw Error("The next due date would be too far ahead");
  return date_text(next);
}

}  // namespace

std::vector<Bill> list_bills(Db& db) {
  std::vector<Bill> out;
  Query q(db, kListBills);
  while (q.executeStep()) {
    out.push_back(Bill{q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                       q.getColumn(2).getInt64(), q.getColumn(3).getString(),
                       q.getColumn(4).getInt64(), optional_int(q, 5), optional_int(q, 6),
                       q.getColumn(7).getString(), q.getColumn(8).getString()});
  }
  return out;
}

Json bill_json(const Bill& b) {
  Json out = json_object_with_room(9);
  out["id"] = b.id;
  out["name"] = b.name;
  out["amount"] = b.amount;
  out["next_due"] = b.next_due;
  out["repeat_months"] = b.repeat_months;
  out["category_id"] = optional_json(b.category_id);
  out["account_id"] = optional_json(b.account_id);
  out["scope"] = b.scope;
  out["note"] = b.note;
  return out;
}

Bill read_bill(const JsonValue& value) {
  FieldReader r(value, "Bill");
  Bill b;
  b.id = r.integer("id");
  b.name = r.text("name");
  b.amount = r.integer("amount");
  b.next_due = r.text("next_due");
  b.repeat_months = r.integer("repeat_months");
  b.category_id = r.optional_integer("category_id");
  b.account_id = r.optional_integer("account_id");
  b.scope = r.text("scope");
  b.note = r.text("note");
  return b;
}

int64_t save_bill(Db& db, const Bill& bill) {
  const std::string name = trim(bill.name);
  if (name.empty() || bill.amount <= 0) throw Error("A bill needs a name and an amount");
  const std::string next_due = check_date(bill.next_due);
  const char* scope = bill.scope == "business" ? "business" : "personal";

  const bool is_new = bill.id < 1;
  Query q(db, is_new ? kInsertBill : kUpdateBill);
  q.bind(1, name);
  q.bind(2, bill.amount);
  q.bind(3, next_due);
  q.bind(4, std::max<int64_t>(bill.repeat_months, 0));
  bind_optional(q, 5, bill.category_id);
  bind_optional(q, 6, bill.account_id);
  q.bind(7, scope);
  q.bind(8, bill.note);
  if (!is_new) q.bind(9, bill.id);
  q.exec();
  return is_new ? db.getLastInsertRowid() : bill.id;
}

void delete_bill(Db& db, int64_t id) {
  Query q(db, kStopBill);
  q.bind(1, id);
  q.exec();
}

int64_t pay_bill(Db& db, int64_t id, int64_t account_id, int64_t amount, const std::string& date) {
  const auto bills = list_bills(db);
  const auto bill =
      std::find_if(bills.begin(), bills.end(), [&](const Bill& b) { return b.id == id; });
  if (bill == bills.end()) throw Error("Bill not found");

  // The payment and the bill's move land together, so a bill is never paid without
  // moving on, nor moved on without its payment.
  Savepoint tx(db, "pay_bill");
  TxInput payment;
  payment.date = date;
  payment.kind = TxKind::Expense;
  payment.amount = amount;
  payment.account_id = account_id;
  payment.category_id = bill->category_id;
  payment.scope = bill->scope;
  payment.payee = bill->name;
  payment.note = kBillPaymentNote;
  const int64_t transaction_id = write_transaction(db, payment);

  if (bill->repeat_months <= 0) {
    Query q(db, kStopBill);
    q.bind(1, bill->id);
    q.exec();
  } else {
    Query q(db, kMoveBill);
    q.bind(1, next_due_after(bill->next_due, bill->repeat_months));
    q.bind(2, bill->id);
    q.exec();
  }
  tx.release();
  return transaction_id;
}

}  // namespace tindo
