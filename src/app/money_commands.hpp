#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// Month summary, home wallets, goals, bills, reconciliation and the change history.
std::vector<Command> money_commands();

}  // namespace tindo
