#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// Money owed to the business.
std::vector<Command> owed_commands();

}  // namespace tindo
