#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// Google Drive backups, the Wi-Fi copy and updates.
std::vector<Command> sync_commands();

}  // namespace tindo
