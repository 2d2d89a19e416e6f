/*
 * Handles the month summary, wallets, goals, bills, reconciliation and history commands. All of
 * them run in the Generic frame, so c.db() is ready and the books are held for the whole body.
 * Where the work depends on the current day, the body reads the clock and passes the day on.
 * Commands with nothing to report return null.
 */
#include "app/books_tracking_commands.hpp"

#include <nlohmann/json.hpp>

#include "base/clock.hpp"
#include "books/bills.hpp"
#include "books/goals.hpp"
#include "books/history.hpp"
#include "books/lists.hpp"
#include "books/put_back.hpp"
#include "books/reconcile.hpp"
#include "books/summary.hpp"
#include "books/wallets.hpp"

namespace tindo {
namespace {

// The month comes from the caller but the day from the clock, so the same month can be asked for
// with a different day behind it.
Json cmd_summary(Call& c, const MonthArgs& a) {
  return month_summary_json(month_summary(c.db(), a.month, today_date()));
}

Json cmd_home_wallets(Call& c) { return json_list(home_wallets(c.db()), wallet_json); }

struct SaveGoalArgs {
  Goal goal;
  void map(ArgMap& m) { m.record<read_goal>("goal", goal); }
};

Json cmd_save_goal(Call& c, const SaveGoalArgs& a) { return save_goal(c.db(), a.goal); }

// Both values are required; the zeros are only starting values and never stand in for a missing
// key.
struct ContributeGoalArgs {
  int64_t id = 0;
  int64_t amount = 0;
  void map(ArgMap& m) { m("id", id)("amount", amount); }
};

Json cmd_contribute_goal(Call& c, const ContributeGoalArgs& a) {
  contribute_goal(c.db(), a.id, a.amount);
  return nullptr;
}

Json cmd_archive_goal(Call& c, const IdArgs& a) {
  archive_goal(c.db(), a.id);
  return nullptr;
}

struct SaveBillArgs {
  Bill bill;
  void map(ArgMap& m) { m.record<read_bill>("bill", bill); }
};

Json cmd_save_bill(Call& c, const SaveBillArgs& a) { return save_bill(c.db(), a.bill); }

// The payment date is the caller's; today is not filled in here.
Json cmd_pay_bill(Call& c, const PaymentArgs& a) {
  return pay_bill(c.db(), a.id, a.account_id, a.amount, a.date);
}

Json cmd_delete_bill(Call& c, const IdArgs& a) {
  delete_bill(c.db(), a.id);
  return nullptr;
}

// post has to be sent even when it is false. With {"accountId": 3, "actual": 50000} the first two
// keys pass the check, then the call is refused for the missing post and nothing is reconciled.
struct ReconcileArgs {
  int64_t account_id = 0;
  int64_t actual = 0;
  bool post = false;
  void map(ArgMap& m) { m("accountId", account_id)("actual", actual)("post", post); }
};

Json cmd_reconcile(Call& c, const ReconcileArgs& a) {
  return reconcile_result_json(reconcile(c.db(), a.account_id, a.actual, a.post, today()));
}

// Either key may be missing or null, and history_page then gets nullopt for it.
struct HistoryArgs {
  std::optional<int64_t> before;
  std::optional<std::string> filter;
  void map(ArgMap& m) { m("before", before)("filter", filter); }
};

// The page is turned into text here and sent through reply_text, so the returned value stays null.
Json cmd_history(Call& c, const HistoryArgs& a) {
  c.reply_text = history_page_text(history_page(c.db(), a.before, a.filter));
  return nullptr;
}

Json cmd_restore_from_history(Call& c, const IdArgs& a) {
  return restore_from_history(c.db(), a.id);
}

}  // namespace

std::vector<Command> books_tracking_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_summary>("summary", S::Sync, L::Check, F::Generic),
      bind<cmd_home_wallets>("home_wallets", S::Sync, L::Check, F::Generic),
      bind<cmd_save_goal>("save_goal", S::Sync, L::Check, F::Generic),
      bind<cmd_contribute_goal>("contribute_goal", S::Sync, L::Check, F::Generic),
      bind<cmd_archive_goal>("archive_goal", S::Sync, L::Check, F::Generic),
      bind<cmd_save_bill>("save_bill", S::Sync, L::Check, F::Generic),
      bind<cmd_pay_bill>("pay_bill", S::Sync, L::Check, F::Generic),
      bind<cmd_delete_bill>("delete_bill", S::Sync, L::Check, F::Generic),
      bind<cmd_reconcile>("reconcile", S::Sync, L::Check, F::Generic),
      bind<cmd_history>("history", S::Sync, L::Check, F::Generic),
      bind<cmd_restore_from_history>("restore_from_history", S::Sync, L::Check, F::Generic),
  };
  // clang-format on
}

}  // namespace tindo
