#pragma once

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The start data the page draws every screen from; publishes the stored currency first.
Json bootstrap(Db& db);

}  // namespace tindo
