#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// Mobile Money messages and statements read into transactions.
std::vector<Command> momo_commands();

}  // namespace tindo
