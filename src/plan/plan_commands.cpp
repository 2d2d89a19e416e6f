#include "plan/plan_commands.hpp"

#include "plan/fee_watch.hpp"

namespace tindo {
namespace {

Json cmd_fee_watch(Call& c) { return fee_watch_json(fee_watch(c.db(), c.args.text("month"))); }

}  // namespace

std::vector<Command> plan_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  return {
      {"fee_watch", S::Sync, L::Check, F::Generic, {text_arg("month")}, cmd_fee_watch},
  };
}

}  // namespace tindo
