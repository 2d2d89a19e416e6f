#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// Start data, locale, business profile, support contact and the data file's place.
std::vector<Command> books_settings_commands();

}  // namespace tindo
