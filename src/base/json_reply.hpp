#pragma once

#include <cstddef>

#include "base/json.hpp"

namespace tindo {

// An empty reply object with room for `members` members. An ordered object that has to grow
// copies every member it already holds (its keys are const, so they cannot move), whole lists
// included; replies with long lists are written into objects made here.
inline Json json_object_with_room(size_t members) {
  Json out = Json::object();
  out.get_ref<Json::object_t&>().reserve(members);
  return out;
}

}  // namespace tindo
