#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// Planning and reporting over the books.
std::vector<Command> plan_commands();

}  // namespace tindo
