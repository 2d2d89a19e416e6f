/*
 * Builds sentences from an English text with slots and a list of values, and renders them in two
 * ways. One path fills the slots and yields finished English; the other leaves the text untouched
 * and hands its values over as JSON, so the reader of that JSON does the filling. Both take a
 * non-empty second text as the sign that a sentence is counted.
 */
#include "base/sentence.hpp"

#include <nlohmann/json.hpp>

#include "base/date_labels.hpp"

namespace tindo {
namespace {

// Returns a pointer into `values`, good only while that vector stays unchanged. The first entry
// wins when a slot name occurs twice.
const SlotValue* find_slot(const std::vector<SlotValue>& values, std::string_view slot) {
  for (const SlotValue& v : values) {
    if (v.slot == slot) return &v;
  }
  return nullptr;
}

std::string slot_text(const SlotValue& v) {
  switch (v.kind) {
    case SlotKind::Date:
      return short_date_label_from_text(v.text);
    case SlotKind::Month:
      return month_label(v.text);
    case SlotKind::LongDate:
      return long_date_label(v.text);
    case SlotKind::Text:
    case SlotKind::Name:
      break;
  }
  return v.text;
}

}  // namespace

const char* slot_json_name(SlotKind kind) {
  switch (kind) {
    case SlotKind::Name:
      return "name";
    case SlotKind::Date:
      return "date";
    case SlotKind::Month:
      return "month";
    case SlotKind::LongDate:
      return "long_date";
    case SlotKind::Text:
      break;
  }
  return nullptr;
}

Sentence sentence(std::string key, std::vector<SlotValue> values) {
  return Sentence{std::move(key), "", 0, std::move(values)};
}

Sentence counted_sentence(std::string one, std::string other, int64_t count,
                          std::vector<SlotValue> values) {
  return Sentence{std::move(one), std::move(other), count, std::move(values)};
}

std::string sentence_text(const Sentence& s) {
  const bool counted = !s.other.empty();
  // A count of 0 or a negative count takes the second form too; only exactly 1 uses `key`.
  const std::string& form = counted && s.count != 1 ? s.other : s.key;
  std::string out;
  // One pass over the text, so that a value holding "{…}" is never read as a slot.
  size_t at = 0;
  while (at < form.size()) {
    const size_t open = form.find('{', at);
    // A missing "{" passes its npos on to `close`, so one test covers both no slot and an unclosed
    // one; the rest is then copied as it stands.
    const size_t close = open == std::string::npos ? open : form.find('}', open);
    if (close == std::string::npos) {
      out.append(form, at);
      break;
    }
    out.append(form, at, open - at);
    const std::string_view slot(form.data() + open + 1, close - open - 1);
    // In a counted sentence the count takes "{n}" before the values are searched, so a value named
    // "n" is not used there.
    if (counted && slot == "n") {
      out += std::to_string(s.count);
    } else if (const SlotValue* v = find_slot(s.values, slot)) {
      out += slot_text(*v);
    } else {
      // A slot without a value keeps its braces in the output.
      out.append(form, open, close - open + 1);
    }
    at = close + 1;
  }
  return out;
}

std::vector<std::string> sentence_texts(const std::vector<Sentence>& sentences) {
  std::vector<std::string> out;
  out.reserve(sentences.size());
  for (const Sentence& s : sentences) out.push_back(sentence_text(s));
  return out;
}

Json sentence_json(const Sentence& s) {
  Json values = Json::object();
  for (const SlotValue& v : s.values) {
    const char* kind = slot_json_name(v.kind);
    // Plain text has no kind name, so the null pointer selects a bare JSON string instead of a
    // one-member object.
    values[v.slot] = kind ? Json{{kind, v.text}} : Json(v.text);
  }
  Json out = Json::object();
  out["key"] = s.key;
  out["values"] = std::move(values);
  if (!s.other.empty()) {
    out["count"] = s.count;
    out["other"] = s.other;
  }
  return out;
}

Json sentences_json(const std::vector<Sentence>& sentences) {
  Json out = Json::array();
  for (const Sentence& s : sentences) out.push_back(sentence_json(s));
  return out;
}

}  // namespace tindo
