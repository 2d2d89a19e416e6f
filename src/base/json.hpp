#pragma once

// Records and replies are JSON throughout the command layer; the precompiled header keeps
// this include cheap.
#include <nlohmann/json.hpp>

namespace tindo {

// Replies keep the member order in which they are written.
using Json = nlohmann::ordered_json;

}  // namespace tindo
