#pragma once

#include <span>
#include <string>

#include "base/db.hpp"

namespace tindo {

// A table whose adds, edits and deletes the change history records.
struct TrackedTable {
  const char* table;
  const char* label;  // readable name, "Transaction"
  std::span<const char* const> columns;
};

// The eight tracked tables, in the order their triggers are made.
std::span<const TrackedTable> tracked_tables();

// The tracked table named `table`, or nullptr.
const TrackedTable* find_tracked_table(const std::string& table);

// "json_object('name', NEW.name, …)" over the tracked columns.
std::string snapshot_expression(const TrackedTable& table, const char* prefix);

// Creates every table, index and history trigger that is missing and seeds new books
// (accounts, categories, `seeded`, `biz_setup`) before the triggers exist, so the seed leaves
// no history. All in one transaction: on failure nothing stays. Throws SQLite::Exception with
// the first failing statement's message.
void init_books(Db& db);

}  // namespace tindo
