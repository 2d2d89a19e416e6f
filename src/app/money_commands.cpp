/*
 * Answers the commands on the month summary, wallets, goals, bills, reconciliation and the change
 * history. Every row uses the generic frame, so the bodies use c.db() with the mutex already held
 * and leave saving to the frame. Arguments are checked against the row's specs and then read again
 * by key in the body, so the two must name the same keys with the same types. Commands with
 * nothing to report answer null.
 */
#include "app/money_commands.hpp"

#include <nlohmann/json.hpp>

#include "books/bills.hpp"
#include "books/goals.hpp"
#include "books/history.hpp"
#include "books/put_back.hpp"
#include "books/reconcile.hpp"
#include "books/summary.hpp"
#include "books/wallets.hpp"

namespace tindo {
namespace {

Json cmd_summary(Call& c) {
  // The month travels as plain text; its format is not looked at here.
  return month_summary_json(month_summary(c.db(), c.args.text("month")));
}

Json cmd_home_wallets(Call& c) { return json_list(home_wallets(c.db()), wallet_json); }

Json cmd_save_goal(Call& c) { return save_goal(c.db(), c.args.record("goal", read_goal)); }

Json cmd_contribute_goal(Call& c) {
  contribute_goal(c.db(), c.args.integer("id"), c.args.integer("amount"));
  return nullptr;
}

Json cmd_archive_goal(Call& c) {
  archive_goal(c.db(), c.args.integer("id"));
  return nullptr;
}

Json cmd_save_bill(Call& c) { return save_bill(c.db(), c.args.record("bill", read_bill)); }

Json cmd_pay_bill(Call& c) {
  // Bill, account and amount are all int64_t, so a swapped order would still compile; keep it as
  // bill, account, amount, date.
  return pay_bill(c.db(), c.args.integer("id"), c.args.integer("accountId"),
                  c.args.integer("amount"), c.args.text("date"));
}

Json cmd_delete_bill(Call& c) {
  delete_bill(c.db(), c.args.integer("id"));
  return nullptr;
}

Json cmd_reconcile(Call& c) {
  // "accountId" and "actual" are both int64_t and would swap without a compile error. The reply
  // has the same shape whether "post" is true or false.
  return reconcile_result_json(reconcile(c.db(), c.args.integer("accountId"),
                                         c.args.integer("actual"), c.args.boolean("post")));
}

Json cmd_history(Call& c) {
  // Missing and null both read as empty, so a call without arguments passes neither a bound nor a
  // filter to history_page.
  return history_page_json(
      history_page(c.db(), c.args.optional_integer("before"), c.args.optional_text("filter")));
}

Json cmd_restore_from_history(Call& c) {
  return restore_from_history(c.db(), c.args.integer("id"));
}

}  // namespace

std::vector<Command> money_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // Arguments are looked up by key, so the order of the specs within a row need not follow the
  // body; the spelling must. A new body that uses c.db() needs F::Generic, as that frame is what
  // sets the connection.
  return {
      {"summary", S::Sync, L::Check, F::Generic, {text_arg("month")}, cmd_summary},
      {"home_wallets", S::Sync, L::Check, F::Generic, {}, cmd_home_wallets},
      {"save_goal",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<Goal, read_goal>("goal")},
       cmd_save_goal},
      {"contribute_goal",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id"), integer_arg("amount")},
       cmd_contribute_goal},
      {"archive_goal", S::Sync, L::Check, F::Generic, {integer_arg("id")}, cmd_archive_goal},
      {"save_bill",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<Bill, read_bill>("bill")},
       cmd_save_bill},
      {"pay_bill",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id"), integer_arg("accountId"), integer_arg("amount"), text_arg("date")},
       cmd_pay_bill},
      {"delete_bill", S::Sync, L::Check, F::Generic, {integer_arg("id")}, cmd_delete_bill},
      {"reconcile",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("accountId"), integer_arg("actual"), bool_arg("post")},
       cmd_reconcile},
      {"history",
       S::Sync,
       L::Check,
       F::Generic,
       {optional_integer_arg("before"), optional_text_arg("filter")},
       cmd_history},
      {"restore_from_history",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id")},
       cmd_restore_from_history},
  };
}

}  // namespace tindo
