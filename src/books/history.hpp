#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"
#include "base/sentence.hpp"

namespace tindo {

// One row when a transaction with this id is in the books, none otherwise.
constexpr char kTransactionExists[] = "SELECT 1 FROM transactions WHERE id=?1";

// One field an edit changed, with its values as the History page shows them.
struct FieldChange {
  std::string field;
  std::string before;
  std::string after;
  bool date = false;  // both are "YYYY-MM-DD" texts (or "(none)"), for the page to write its way
};

struct HistoryEntry {
  int64_t id = 0;
  std::string at;
  std::string action;  // "add", "edit" or "delete"
  std::string tbl;
  std::string what;  // the table's label
  int64_t row_id = 0;
  Sentence summary;                  // "summary" in English, "summary_line" for the page
  std::vector<FieldChange> changes;  // edits only
  bool can_restore = false;          // a deleted transaction whose id is free
};

struct HistoryPage {
  std::vector<HistoryEntry> entries;  // newest first, at most 60
  std::optional<int64_t> more;        // the `before` of the next page; none at the end
};

// One page of the change history, newest first: the entries older than `before` (all
// when none) of the table `filter` (all when none or empty). Reads only.
HistoryPage history_page(Db& db, std::optional<int64_t> before,
                         const std::optional<std::string>& filter);

// The page as the reply's JSON text.
std::string history_page_text(const HistoryPage& page);

// A history snapshot as a JSON object; a missing or unreadable text gives an empty one.
JsonValue parse_snapshot(const std::optional<std::string>& text);

// The snapshot's value of `column`, null when it has none.
const JsonValue& snapshot_value(const JsonValue& snapshot, const char* column);

// The value when it is an integer that fits 64 bits.
std::optional<int64_t> snapshot_integer(const JsonValue& value);

// null → "", a text → itself, anything else → its compact JSON.
std::string json_text(const JsonValue& value);

// "Money in", "Money out" or "Moved" for the three kinds; any other text unchanged.
std::string kind_word(std::string_view kind);

}  // namespace tindo
