#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// Transactions (save, delete, list, CSV export), accounts and categories.
std::vector<Command> books_ledger_commands();

}  // namespace tindo
