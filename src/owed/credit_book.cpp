#include "owed/credit_book.hpp"

#include <algorithm>
#include <numeric>

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "base/money_sums.hpp"
#include "base/text.hpp"
#include "books/categories.hpp"
#include "books/lists.hpp"
#include "books/transaction_writer.hpp"
#include "owed/receivables.hpp"

namespace tindo {
namespace {

constexpr char kCreditBook[] =
    "SELECT c.id, c.name, c.phone,\n"
    "  COALESCE(SUM(CASE WHEN r.status='open' AND r.amount > r.received "
    "THEN r.amount - r.received END), 0),\n"
    "  MIN(CASE WHEN r.status='open' AND r.amount > r.received "
    "THEN date(r.created_at, 'localtime') END)\n"
    "FROM clients c LEFT JOIN receivables r ON r.client_id = c.id\n"
    "WHERE c.archived = 0 GROUP BY c.id ORDER BY c.id";
constexpr char kClientName[] = "SELECT name FROM clients WHERE id=?1";
constexpr char kOpenDebts[] =
    "SELECT id, amount - received FROM receivables WHERE client_id=?1 AND status='open' AND "
    "amount > received ORDER BY due_date, id";

constexpr int64_t kCreditDays = 30;

struct Debt {
  int64_t receivable_id = 0;
  int64_t left = 0;
};

}  // namespace

bool credit_customer_order(const CreditCustomer& a, const std::string& lower_a,
                           const CreditCustomer& b, const std::string& lower_b) {
  const bool a_owes = a.balance > 0;
  const bool b_owes = b.balance > 0;
  if (a_owes != b_owes) return a_owes;
  if (a.balance != b.balance) return a.balance > b.balance;
  return lower_a < lower_b;
}

CreditBook credit_book(Db& db, const std::string& today) {
  const auto today_date = parse_date(today);
  std::vector<CreditCustomer> rows;
  std::vector<std::string> lowered;
  reading_sums([&] {
    Query q(db, kCreditBook);
    while (q.executeStep()) {
      CreditCustomer row;
      row.client_id = q.getColumn(0).getInt64();
      row.name = q.getColumn(1).getString();
      row.phone = q.getColumn(2).getString();
      row.balance = q.getColumn(3).getInt64();
      const auto oldest = optional_text(q, 4);
      const auto made = oldest ? parse_date(*oldest) : std::nullopt;
      if (made && today_date) {
        row.oldest_days = std::max<int64_t>(0, day_number(*today_date) - day_number(*made));
      }
      lowered.push_back(to_lower(row.name));
      rows.push_back(std::move(row));
    }
  });

  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return credit_customer_order(rows[a], lowered[a], rows[b], lowered[b]);
  });

  CreditBook book;
  book.customers.reserve(rows.size());
  for (size_t i : order) {
    book.total = checked_add(book.total, rows[i].balance);
    if (rows[i].balance > 0) ++book.owing;
    book.customers.push_back(std::move(rows[i]));
  }
  return book;
}

int64_t credit_give(Db& db, const std::string& client, const std::optional<std::string>& phone,
                    int64_t amount, const std::optional<std::string>& what,
                    const std::string& today) {
  ReceivableInput input;
  input.client = client;
  input.phone = phone.value_or("");
  const std::string description = what ? trim(*what) : std::string();
  input.description = description.empty() ? "On credit" : description;
  input.amount = amount;
  const auto day = parse_date(today);
  if (!day) throw Error("Invalid date: " + today);
  input.due_date = date_text(add_days(*day, kCreditDays));
  return save_receivable(db, input);
}

int64_t credit_pay(Db& db, int64_t client_id, int64_t account_id, int64_t amount,
                   const std::string& date) {
  if (amount < 1) throw Error("Amount must be more than zero");
  const std::string paid_on = check_date(date);

  Query find(db, kClientName);
  find.bind(1, client_id);
  if (!find.executeStep()) throw Error("That customer was not found");
  const std::string name = find.getColumn(0).getString();

  std::vector<Debt> debts;
  int64_t owed = 0;
  Query open(db, kOpenDebts);
  open.bind(1, client_id);
  while (open.executeStep()) {
    Debt debt{open.getColumn(0).getInt64(), open.getColumn(1).getInt64()};
    owed = checked_add(owed, debt.left);
    debts.push_back(debt);
  }
  if (owed == 0) throw Error(name + " does not owe anything");
  if (amount > owed)
    throw Error("That is more than " + name + " owes (" + format_money(owed) + ")");

  // The income and every part of it placed on a debt land together, or nothing does.
  Savepoint tx(db, "credit_pay");
  TxInput income;
  income.date = paid_on;
  income.kind = TxKind::Income;
  income.amount = amount;
  income.account_id = account_id;
  income.category_id = category_id_by_name(db, "Client Payments");
  income.scope = "business";
  income.payee = name;
  income.note = "Paid on credit book";
  const int64_t income_id = write_transaction(db, income);

  int64_t left = amount;
  for (const Debt& debt : debts) {
    if (left == 0) break;
    const int64_t portion = std::min(left, debt.left);
    apply_receivable_payment(db, debt.receivable_id, income_id, portion, paid_on);
    left -= portion;
  }
  tx.release();
  return income_id;
}

std::string credit_book_text(const CreditBook& book) {
  JsonText out(book.customers.size() * 120 + 64);
  out.raw("{\"customers\":[");
  for (const CreditCustomer& c : book.customers) {
    out.raw("{\"client_id\":").integer(c.client_id);
    out.raw(",\"name\":").text(c.name);
    out.raw(",\"phone\":").text(c.phone);
    out.raw(",\"balance\":").integer(c.balance);
    out.raw(",\"oldest_days\":").integer(c.oldest_days);
    out.raw("},");
  }
  out.close(']');
  out.raw(",\"total\":").integer(book.total);
  out.raw(",\"owing\":").integer(book.owing);
  out.raw("}");
  return out.take();
}

}  // namespace tindo
