/*
 * Keeps receivables and their payments in step: saves an expected payment with its client, applies
 * money received, and cancels. Money booked to an account enters through
 * record_receivable_payment, which writes the income first and hands its id to
 * apply_receivable_payment, the one place here that raises received. The status follows from
 * received against amount through status_for, except that a cancelled receivable stays cancelled.
 * Only record_receivable_payment opens a savepoint; the other writers change rows directly, so a
 * caller that needs their changes undone together must wrap them.
 */
#include "owed/receivables.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/text.hpp"
#include "books/transaction_writer.hpp"

namespace tindo {
namespace {

// When several clients match, archived sorts 0 before 1, so an active client is chosen ahead of an
// archived one.
constexpr char kFindClient[] =
    "SELECT id FROM clients WHERE lower(name)=lower(?1) ORDER BY archived LIMIT 1";
constexpr char kUnarchiveClient[] = "UPDATE clients SET archived=0 WHERE id=?1";
constexpr char kSetClientPhone[] = "UPDATE clients SET phone=?1 WHERE id=?2";
constexpr char kInsertClient[] = "INSERT INTO clients(name, phone) VALUES (?1, ?2)";
constexpr char kReceivableState[] = "SELECT received, status FROM receivables WHERE id=?1";
constexpr char kUpdateReceivable[] =
    "UPDATE receivables SET client_id=?1, description=?2, amount=?3, due_date=?4, status=?5 "
    "WHERE id=?6";
// Leaves out received and status, so a new row takes the table's defaults for them.
constexpr char kInsertReceivable[] =
    "INSERT INTO receivables(client_id, description, amount, due_date) VALUES (?1,?2,?3,?4)";
constexpr char kReceivableNumbers[] =
    "SELECT amount, received, status FROM receivables WHERE id=?1";
constexpr char kSetReceived[] = "UPDATE receivables SET received=?1, status=?2 WHERE id=?3";
constexpr char kInsertPayment[] =
    "INSERT INTO receivable_payments(receivable_id, transaction_id, amount, date) "
    "VALUES (?1,?2,?3,?4)";
constexpr char kCancel[] = "UPDATE receivables SET status='cancelled' WHERE id=?1";
constexpr char kReceivableWithClient[] =
    "SELECT c.name, r.description, r.amount, r.received, r.status "
    "FROM receivables r JOIN clients c ON c.id = r.client_id WHERE r.id=?1";
constexpr char kClientPaymentsCategory[] =
    "SELECT id FROM categories WHERE name='Client Payments' ORDER BY id LIMIT 1";

constexpr char kNotFound[] = "That payment was not found";
constexpr char kCancelled[] = "This payment was cancelled";

// Uses >= and not == because an edit can lower the amount beneath what has already come in: 20,000
// received on an amount cut to 15,000 still counts as paid.
const char* status_for(int64_t received, int64_t amount) {
  return received >= amount ? "paid" : "open";
}

std::string more_than_owed(int64_t left) {
  return "That is more than what is still owed (" + format_money(left) + ")";
}

// The id of the client named `name` (already trimmed), made or brought back as needed.
int64_t client_for(Db& db, const std::string& name, const std::string& phone) {
  Query find(db, kFindClient);
  find.bind(1, name);
  if (!find.executeStep()) {
    Query insert(db, kInsertClient);
    insert.bind(1, name);
    insert.bind(2, phone);
    insert.exec();
    // Read straight after the insert, since a later insert on this connection would replace the
    // value.
    return db.getLastInsertRowid();
  }
  const int64_t id = find.getColumn(0).getInt64();
  Query unarchive(db, kUnarchiveClient);
  unarchive.bind(1, id);
  unarchive.exec();
  if (!phone.empty()) {
    Query set_phone(db, kSetClientPhone);
    set_phone.bind(1, phone);
    set_phone.bind(2, id);
    set_phone.exec();
  }
  return id;
}

}  // namespace

ReceivableInput read_receivable_input(const JsonValue& value) {
  FieldReader r(value, "ReceivableInput");
  ReceivableInput input;
  input.id = r.optional_integer("id");
  input.client = r.text("client");
  input.phone = r.text_or("phone", "");
  input.description = r.text_or("description", "");
  input.amount = r.integer("amount");
  input.due_date = r.text("due_date");
  return input;
}

// The checks on amount, date and name come before client_for, so a bad one writes nothing. A
// missing id is noticed only after the client has been made or changed, which is why the caller's
// transaction matters.
int64_t save_receivable(Db& db, const ReceivableInput& input) {
  if (input.amount < 1) throw Error("Amount must be more than zero");
  const std::string due_date = check_date(input.due_date);
  const std::string name = trim(input.client);
  if (name.empty()) throw Error("Enter the client's name");

  const int64_t client_id = client_for(db, name, trim(input.phone));
  const std::string description = trim(input.description);

  if (input.id) {
    Query state(db, kReceivableState);
    state.bind(1, *input.id);
    if (!state.executeStep()) throw Error(kNotFound);
    const int64_t received = state.getColumn(0).getInt64();
    const std::string old_status = state.getColumn(1).getString();
    // An edit can move the status both ways: with 20,000 received, raising the amount from 20,000
    // to 30,000 turns paid back into open. A cancelled receivable can be edited but stays
    // cancelled.
    const char* status =
        old_status == "cancelled" ? "cancelled" : status_for(received, input.amount);
    Query update(db, kUpdateReceivable);
    update.bind(1, client_id);
    update.bind(2, description);
    update.bind(3, input.amount);
    update.bind(4, due_date);
    update.bind(5, status);
    update.bind(6, *input.id);
    update.exec();
    return *input.id;
  }

  Query insert(db, kInsertReceivable);
  insert.bind(1, client_id);
  insert.bind(2, description);
  insert.bind(3, input.amount);
  insert.bind(4, due_date);
  insert.exec();
  return db.getLastInsertRowid();
}

// With 100,000 owed and 70,000 received, a payment of 30,000 brings received to 100,000 and sets
// paid, while 30,001 is refused. The update and the payment row belong together, so both are
// written after the checks have passed.
void apply_receivable_payment(Db& db, int64_t receivable_id, int64_t tx_id, int64_t amount,
                              const std::string& date) {
  Query q(db, kReceivableNumbers);
  q.bind(1, receivable_id);
  if (!q.executeStep()) throw Error(kNotFound);
  const int64_t owed = q.getColumn(0).getInt64();
  const int64_t received = q.getColumn(1).getInt64();
  if (q.getColumn(2).getString() == "cancelled") throw Error(kCancelled);
  q.reset();

  const int64_t difference = checked_sub(owed, received);
  // An amount lowered by an edit can make the difference negative; the floor of 0 keeps the
  // refusal from quoting a sum below zero.
  const int64_t left = difference > 0 ? difference : 0;
  if (amount < 1 || amount > left) throw Error(more_than_owed(left));
  // Callers pass a checked date; reading it again keeps every stored payment date in one form.
  const std::string paid_on = check_date(date);

  const int64_t new_received = checked_add(received, amount);
  Query update(db, kSetReceived);
  update.bind(1, new_received);
  update.bind(2, status_for(new_received, owed));
  update.bind(3, receivable_id);
  update.exec();

  Query insert(db, kInsertPayment);
  insert.bind(1, receivable_id);
  insert.bind(2, tx_id);
  insert.bind(3, amount);
  insert.bind(4, paid_on);
  insert.exec();
}

// From then on both payment functions refuse money for it, and save_receivable keeps the status
// through later edits.
void cancel_receivable(Db& db, int64_t id) {
  Query q(db, kCancel);
  q.bind(1, id);
  q.exec();
}

int64_t record_receivable_payment(Db& db, int64_t receivable_id, int64_t account_id, int64_t amount,
                                  const std::string& date) {
  if (amount < 1) throw Error("Amount must be more than zero");
  const std::string paid_on = check_date(date);

  Query q(db, kReceivableWithClient);
  q.bind(1, receivable_id);
  if (!q.executeStep()) throw Error(kNotFound);
  const std::string client = q.getColumn(0).getString();
  const std::string description = q.getColumn(1).getString();
  const int64_t owed = q.getColumn(2).getInt64();
  const int64_t received = q.getColumn(3).getInt64();
  if (q.getColumn(4).getString() == "cancelled") throw Error(kCancelled);
  q.reset();

  const int64_t left = checked_sub(owed, received);
  // Tested before the size of the payment, so that a settled receivable gets its own sentence and
  // not one about 0 still owed.
  if (left <= 0) throw Error("This is already fully paid");
  if (left < amount) throw Error(more_than_owed(left));

  // Stays empty when no category has that name; the income is then handed over without one.
  std::optional<int64_t> category;
  Query find_category(db, kClientPaymentsCategory);
  if (find_category.executeStep()) category = find_category.getColumn(0).getInt64();
  find_category.reset();

  // The income and the payment row land together, or neither does.
  Savepoint tx(db, "record_receivable_payment");
  TxInput income;
  income.date = paid_on;
  income.kind = TxKind::Income;
  income.amount = amount;
  income.account_id = account_id;
  income.category_id = category;
  income.scope = "business";
  income.payee = client;
  income.note = description.empty() ? "Client payment" : description;
  const int64_t income_id = write_transaction(db, income);
  // Checks the stored row again, now inside the savepoint; if it throws, release is not reached
  // and the income just written does not stay either.
  apply_receivable_payment(db, receivable_id, income_id, amount, paid_on);
  tx.release();
  return income_id;
}

}  // namespace tindo
