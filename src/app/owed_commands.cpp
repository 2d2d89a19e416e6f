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
  c.reply_text = owed_page_text(c.db(), today());
  return nullptr;
}

Json cmd_save_receivable(Call& c) {
  const auto input = c.args.record("receivable", read_receivable_input);
  // A refused save leaves no new or brought-back client behind.
  Savepoint tx(c.db(), "save_receivable");
  const int64_t id = save_receivable(c.db(), input);
  tx.release();
  return id;
}

Json cmd_cancel_receivable(Call& c) {
  cancel_receivable(c.db(), c.args.integer("id"));
  return nullptr;
}

Json cmd_record_receivable_payment(Call& c) {
  return record_receivable_payment(c.db(), c.args.integer("id"), c.args.integer("accountId"),
                                   c.args.integer("amount"), c.args.text("date"));
}

Json cmd_credit_book(Call& c) {
  c.reply_text = credit_book_text(credit_book(c.db(), today()));
  return nullptr;
}

Json cmd_credit_give(Call& c) {
  Savepoint tx(c.db(), "credit_give");
  const int64_t id = credit_give(c.db(), c.args.text("client"), c.args.optional_text("phone"),
                                 c.args.integer("amount"), c.args.optional_text("what"), today());
  tx.release();
  return id;
}

Json cmd_credit_pay(Call& c) {
  return credit_pay(c.db(), c.args.integer("clientId"), c.args.integer("accountId"),
                    c.args.integer("amount"), c.args.text("date"));
}

Json cmd_credit_statement(Call& c) {
  return credit_statement_json(credit_statement(c.db(), c.args.integer("clientId")));
}

Json cmd_reminder_settings(Call& c) {
  return reminder_settings_json(load_reminder_settings(c.db()));
}

// Own frame: the tick that ends the save takes the database mutex again by itself.
Json cmd_save_reminder_settings(Call& c) {
  const auto settings = c.args.record("settings", read_reminder_settings);
  const Json stored = with_books(c.app, [&](Db& db) {
    store_reminder_settings(db, settings);
    return reminder_settings_json(load_reminder_settings(db));
  });
  (void)reminders_tick(c.app, c.app.desktop);
  return stored;
}

Json cmd_upcoming_reminders(Call& c) {
  return json_list(upcoming_reminder_items(c.db(), today()), reminder_item_json);
}

Json cmd_reminders_tick(Call& c) { return reminders_tick(c.app, c.app.desktop); }

}  // namespace

std::vector<Command> owed_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  return {
      {"owed", S::Sync, L::Check, F::Generic, {}, cmd_owed},
      {"save_receivable",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<ReceivableInput, read_receivable_input>("receivable")},
       cmd_save_receivable},
      {"cancel_receivable",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id")},
       cmd_cancel_receivable},
      {"record_receivable_payment",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id"), integer_arg("accountId"), integer_arg("amount"), text_arg("date")},
       cmd_record_receivable_payment},
      {"credit_book", S::Sync, L::Check, F::Generic, {}, cmd_credit_book},
      {"credit_give",
       S::Sync,
       L::Check,
       F::Generic,
       {text_arg("client"), optional_text_arg("phone"), integer_arg("amount"),
        optional_text_arg("what")},
       cmd_credit_give},
      {"credit_pay",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("clientId"), integer_arg("accountId"), integer_arg("amount"), text_arg("date")},
       cmd_credit_pay},
      {"credit_statement",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("clientId")},
       cmd_credit_statement},
      {"reminder_settings", S::Sync, L::Check, F::Generic, {}, cmd_reminder_settings},
      {"save_reminder_settings",
       S::Sync,
       L::Check,
       F::Own,
       {record_arg<ReminderSettings, read_reminder_settings>("settings")},
       cmd_save_reminder_settings},
      {"upcoming_reminders", S::Sync, L::Check, F::Generic, {}, cmd_upcoming_reminders},
      {"reminders_tick", S::Sync, L::None, F::Own, {}, cmd_reminders_tick},
  };
}

}  // namespace tindo
