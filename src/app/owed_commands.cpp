/*
 * Answers the commands on receivables, client credit and reminders. A body's argument record lists
 * its keys once in map; bind walks that list to make the row's specs and again to fill the record
 * for each call, so a key is changed in one place. The two long pages go out as ready JSON text
 * through c.reply_text, while the other bodies return their value. Most bodies run with the mutex
 * held by the generic frame; the two that call reminders_tick use their own frame, because the
 * tick takes the mutex itself.
 */
#include "app/owed_commands.hpp"

#include "base/clock.hpp"
#include "books/lists.hpp"
#include "owed/credit_book.hpp"
#include "owed/credit_statement.hpp"
#include "owed/owed_view.hpp"
#include "owed/receivables.hpp"
#include "owed/reminder_notices.hpp"
#include "owed/reminder_settings.hpp"
#include "owed/upcoming_reminders.hpp"

namespace tindo {
namespace {

Json cmd_owed(Call& c) {
  // The page's value is this text; the null returned below only fills the place of the JSON value.
  c.reply_text = owed_page_text(c.db(), today());
  return nullptr;
}

struct SaveReceivableArgs {
  ReceivableInput receivable;
  void map(ArgMap& m) { m.record<read_receivable_input>("receivable", receivable); }
};

Json cmd_save_receivable(Call& c, const SaveReceivableArgs& a) {
  // A refused save leaves no new or brought-back client behind.
  Savepoint tx(c.db(), "save_receivable");
  // If this throws, release() is not reached and the savepoint ends unreleased, which undoes
  // whatever the save had written.
  const int64_t id = save_receivable(c.db(), a.receivable);
  tx.release();
  return id;
}

Json cmd_cancel_receivable(Call& c, const IdArgs& a) {
  cancel_receivable(c.db(), a.id);
  return nullptr;
}

Json cmd_record_receivable_payment(Call& c, const PaymentArgs& a) {
  return record_receivable_payment(c.db(), a.id, a.account_id, a.amount, a.date);
}

Json cmd_credit_book(Call& c) {
  c.reply_text = credit_book_text(credit_book(c.db(), today()));
  return nullptr;
}

// "phone" and "what" may be missing or null. "client" and "amount" are required, so the zero here
// is only a starting value: a call without an amount is refused before the body runs.
struct CreditGiveArgs {
  std::string client;
  std::optional<std::string> phone;
  int64_t amount = 0;
  std::optional<std::string> what;
  void map(ArgMap& m) { m("client", client)("phone", phone)("amount", amount)("what", what); }
};

Json cmd_credit_give(Call& c, const CreditGiveArgs& a) {
  // Works as in cmd_save_receivable: a credit_give that throws part-way leaves none of its writes,
  // and release() must come before the return.
  Savepoint tx(c.db(), "credit_give");
  const int64_t id = credit_give(c.db(), a.client, a.phone, a.amount, a.what, today());
  tx.release();
  return id;
}

// Separate from PaymentArgs because the key is "clientId", not "id": the payment is made against a
// client, not one receivable.
struct CreditPayArgs {
  int64_t client_id = 0;
  int64_t account_id = 0;
  int64_t amount = 0;
  std::string date;
  void map(ArgMap& m) {
    m("clientId", client_id)("accountId", account_id)("amount", amount)("date", date);
  }
};

Json cmd_credit_pay(Call& c, const CreditPayArgs& a) {
  return credit_pay(c.db(), a.client_id, a.account_id, a.amount, a.date);
}

struct CreditStatementArgs {
  int64_t client_id = 0;
  void map(ArgMap& m) { m("clientId", client_id); }
};

Json cmd_credit_statement(Call& c, const CreditStatementArgs& a) {
  return credit_statement_json(credit_statement(c.db(), a.client_id));
}

Json cmd_reminder_settings(Call& c) {
  return reminder_settings_json(load_reminder_settings(c.db()));
}

struct SaveReminderSettingsArgs {
  ReminderSettings settings;
  void map(ArgMap& m) { m.record<read_reminder_settings>("settings", settings); }
};

// Own frame: the tick that ends the save takes the database mutex again by itself.
Json cmd_save_reminder_settings(Call& c, const SaveReminderSettingsArgs& a) {
  // Stores the settings and loads them back under one hold of the mutex, so the reply shows what
  // the books now contain and not what the page sent.
  const Json stored = with_books(c.app, [&](Db& db) {
    store_reminder_settings(db, a.settings);
    return reminder_settings_json(load_reminder_settings(db));
  });
  (void)reminders_tick(c.app, c.app.desktop, local_now());
  // Read before the tick ran, so it shows the settings as saved; the tick's own answer is dropped.
  return stored;
}

Json cmd_upcoming_reminders(Call& c) {
  return json_list(upcoming_reminder_items(c.db(), today()), reminder_item_json);
}

// Takes no c.db(): its row has the own frame, and reminders_tick works from the shared state.
Json cmd_reminders_tick(Call& c) { return reminders_tick(c.app, c.app.desktop, local_now()); }

}  // namespace

// reminders_tick is the one row without a lock check, so the frame lets it run while the books are
// locked too.
std::vector<Command> owed_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_owed>("owed", S::Sync, L::Check, F::Generic),
      bind<cmd_save_receivable>("save_receivable", S::Sync, L::Check, F::Generic),
      bind<cmd_cancel_receivable>("cancel_receivable", S::Sync, L::Check, F::Generic),
      bind<cmd_record_receivable_payment>("record_receivable_payment", S::Sync, L::Check, F::Generic),
      bind<cmd_credit_book>("credit_book", S::Sync, L::Check, F::Generic),
      bind<cmd_credit_give>("credit_give", S::Sync, L::Check, F::Generic),
      bind<cmd_credit_pay>("credit_pay", S::Sync, L::Check, F::Generic),
      bind<cmd_credit_statement>("credit_statement", S::Sync, L::Check, F::Generic),
      bind<cmd_reminder_settings>("reminder_settings", S::Sync, L::Check, F::Generic),
      bind<cmd_save_reminder_settings>("save_reminder_settings", S::Sync, L::Check, F::Own),
      bind<cmd_upcoming_reminders>("upcoming_reminders", S::Sync, L::Check, F::Generic),
      bind<cmd_reminders_tick>("reminders_tick", S::Sync, L::None, F::Own),
  };
  // clang-format on
}

}  // namespace tindo
