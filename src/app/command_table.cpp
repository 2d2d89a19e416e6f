#include "app/commands.hpp"

#include "advisor/advisor_commands.hpp"
#include "app/app_commands.hpp"
#include "books/ledger_commands.hpp"
#include "books/money_commands.hpp"
#include "momo/momo_commands.hpp"
#include "owed/owed_commands.hpp"
#include "plan/plan_commands.hpp"
#include "shop/shop_commands.hpp"
#include "sync/sync_commands.hpp"
#include "vault/restore_upload.hpp"
#include "vault/vault_commands.hpp"

namespace tindo {
namespace {

std::vector<Command> build_table() {
  std::vector<Command> table;
  for (auto part : {app_commands, vault_commands, ledger_commands, money_commands, momo_commands,
                    shop_commands, owed_commands, plan_commands, advisor_commands, sync_commands}) {
    for (Command& command : part()) table.push_back(std::move(command));
  }
  for (Command& command : restore_upload_commands()) table.push_back(std::move(command));
  return table;
}

}  // namespace

std::span<const Command> command_table() {
  static const std::vector<Command> kTable = build_table();
  return kTable;
}

}  // namespace tindo
