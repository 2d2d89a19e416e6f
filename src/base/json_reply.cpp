#include "base/json_reply.hpp"

#include <vector>

namespace tindo {
namespace {

// A later value of the same slot replaces an earlier one in place, as assigning to an ordered
// object's member does: the slot keeps its first place and takes its last value.
const SlotValue* first_of_slot(const std::vector<SlotValue>& values, size_t at) {
  for (size_t i = 0; i < at; ++i) {
    if (values[i].slot == values[at].slot) return nullptr;
  }
  const SlotValue* last = &values[at];
  for (size_t i = at + 1; i < values.size(); ++i) {
    if (values[i].slot == values[at].slot) last = &values[i];
  }
  return last;
}

}  // namespace

JsonText& JsonText::sentence(const Sentence& s) {
  raw("{\"key\":").text(s.key).raw(",\"values\":{");
  for (size_t i = 0; i < s.values.size(); ++i) {
    const SlotValue* v = first_of_slot(s.values, i);
    if (!v) continue;
    text(v->slot).raw(":");
    if (const char* kind = slot_json_name(v->kind)) {
      raw("{\"").raw(kind).raw("\":").text(v->text).raw("}");
    } else {
      text(v->text);
    }
    raw(",");
  }
  close('}');
  if (!s.other.empty()) raw(",\"count\":").integer(s.count).raw(",\"other\":").text(s.other);
  return raw("}");
}

}  // namespace tindo
