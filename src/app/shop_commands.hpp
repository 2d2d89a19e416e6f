#pragma once

#include <vector>

#include "app/commands.hpp"

namespace tindo {

// The shop: products and quick sales, orders, invoices and their messages and PDF.
std::vector<Command> shop_commands();

}  // namespace tindo
