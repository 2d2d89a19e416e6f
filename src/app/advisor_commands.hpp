#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// The advisor's commands: asking, saved chats, settings, receipts and voice.
std::vector<Command> advisor_commands();

}  // namespace tindo
