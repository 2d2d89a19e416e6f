#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// The lock, PIN, backup and restore commands.
std::vector<Command> vault_commands();

}  // namespace tindo
