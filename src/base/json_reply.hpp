#pragma once

#include <cstddef>
#include <utility>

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

// Appends a member whose key the object does not hold yet. Indexing by key would first
// compare the key with every member already there, for each member of thousands of rows.
template <class T>
void add_new_member(Json& object, const char* key, T&& value) {
  object.get_ref<Json::object_t&>().emplace_back(key, std::forward<T>(value));
}

}  // namespace tindo
