#pragma once

#include <string>

#include "base/db.hpp"

namespace tindo {

// The start data the page draws every screen from, as the JSON text of the reply, with `today`
// ("YYYY-MM-DD") as the page's today; publishes the stored currency first. Written straight:
// the page asks for it before every screen.
std::string bootstrap(Db& db, const std::string& today);

}  // namespace tindo
