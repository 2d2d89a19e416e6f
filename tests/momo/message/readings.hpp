#pragma once

// A message's reading as one item of a paste (its kind, amount, payee and reference), the same
// read from a corpus record's label, and the check of a table of messages against the readings
// they state.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/import_kind.hpp"
#include "momo/message/paste.hpp"
#include "momo/paste_day.hpp"

namespace tindo::testing::readings {

using nlohmann::json;

// What must stay: the fields of the item that the label states.
struct Reading {
  std::string kind;
  int64_t amount = 0;
  std::string payee;
  std::optional<std::string> reference;

  bool operator==(const Reading&) const = default;
};

inline std::string shown(const Reading& r) {
  return r.kind + " " + std::to_string(r.amount) + " payee '" + r.payee + "' ref " +
         r.reference.value_or("-");
}

inline std::vector<ParsedMovement> read_alone(const std::string& text) {
  return parse_sms_messages(split_sms_messages(text), kToday);
}

// The one item of a text, or nothing when it gives none or several.
inline std::optional<Reading> reading_of(const std::string& text) {
  const auto items = read_alone(text);
  if (items.size() != 1) return std::nullopt;
  const ParsedMovement& m = items.front();
  return Reading{import_kind_text(*m.kind), m.amount, m.payee, m.reference};
}

inline Reading label_of(const json& r) {
  std::optional<std::string> reference;
  if (!r["reference"].is_null()) reference = r["reference"].get<std::string>();
  return Reading{r["kind"].get<std::string>(), r["amount"].get<int64_t>(),
                 r["payee"].get<std::string>(), reference};
}

inline std::vector<json> work_records(bool money) {
  std::vector<json> out;
  for (json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (message_faults(r).empty() && r["money"].get<bool>() == money) out.push_back(std::move(r));
  }
  return out;
}

// A message as damaged or framed by copying, and what it says.
struct Copied {
  const char* text;
  Reading says;
};

inline void expect_readings(const std::vector<Copied>& rows) {
  for (const auto& [text, says] : rows) {
    SCOPED_TRACE(text);
    const std::optional<Reading> read = reading_of(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, says) << shown(*read);
  }
}

}  // namespace tindo::testing::readings
