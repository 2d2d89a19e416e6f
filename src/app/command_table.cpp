/*
 * Joins the command lists of all subsystems into one table, built at the first request and kept
 * until the program ends.
 */
#include "app/commands.hpp"

#include "app/advisor_commands.hpp"
#include "app/books_ledger_commands.hpp"
#include "app/books_settings_commands.hpp"
#include "app/books_tracking_commands.hpp"
#include "app/momo_commands.hpp"
#include "app/owed_commands.hpp"
#include "app/plan_commands.hpp"
#include "app/shop_commands.hpp"
#include "app/sync_commands.hpp"
#include "app/vault_commands.hpp"

namespace tindo {
namespace {

// Order matters only if a name occurs twice: find_command stops at the first match, so the earlier
// list would win.
std::vector<Command> build_table() {
  std::vector<Command> table;
  for (auto part : {books_settings_commands, vault_commands, books_ledger_commands,
                    books_tracking_commands, momo_commands, shop_commands, owed_commands,
                    plan_commands, advisor_commands, sync_commands}) {
    for (Command& command : part()) table.push_back(std::move(command));
  }
  return table;
}

}  // namespace

std::span<const Command> command_table() {
  // Initialised once, even with several threads asking, and not changed afterwards, so spans and
  // Command pointers into it stay valid.
  static const std::vector<Command> kTable = build_table();
  return kTable;
}

}  // namespace tindo
