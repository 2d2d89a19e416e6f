#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// Month summary, home wallets, goals, bills, reconciliation and the change history.
std::vector<Command> books_tracking_commands();

}  // namespace tindo
