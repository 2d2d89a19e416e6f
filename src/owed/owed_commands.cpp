/*
 * Offers one command, owed, whose handler loads the owed page for today's date and answers with it
 * as JSON.
 */
#include "owed/owed_commands.hpp"

#include "base/clock.hpp"
#include "owed/owed_view.hpp"

namespace tindo {
namespace {

Json cmd_owed(Call& c) { return owed_page_json(owed_page(c.db(), today())); }

}  // namespace

std::vector<Command> owed_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  return {
      {"owed", S::Sync, L::Check, F::Generic, {}, cmd_owed},
  };
}

}  // namespace tindo
