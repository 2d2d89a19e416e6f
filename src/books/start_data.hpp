#pragma once

#include <string>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The start data the page draws every screen from, with `today` ("YYYY-MM-DD") as the page's
// today; publishes the stored currency first.
Json bootstrap(Db& db, const std::string& today);

}  // namespace tindo
