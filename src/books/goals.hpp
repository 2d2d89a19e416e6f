#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"

namespace tindo {

// Savings goals: the record, its reader and writer, the list, and the changes the page makes.

struct Goal {
  int64_t id = 0;
  std::string name;
  int64_t target = 0;
  std::optional<std::string> due_date;
  int64_t saved = 0;
};

std::vector<Goal> list_goals(Db& db);  // active, by id
Json goal_json(const Goal& g);

// Reads the page's `goal` record; only `due_date` may be null or missing.
Goal read_goal(const JsonValue& value);

// Creates the goal (id below 1) or rewrites it; answers its id. The name is stored
// trimmed, a negative `saved` as 0, an empty deadline as none.
// Throws Error("A goal needs a name and a target") or check_date's "Invalid date: …".
int64_t save_goal(Db& db, const Goal& goal);

// Moves the goal's saved amount by `amount` (negative takes money back off), never below
// 0. Writes no transaction. A missing goal changes nothing.
// Throws Error("That amount is too large") when the sum leaves 64 bits.
void contribute_goal(Db& db, int64_t id, int64_t amount);

// Hides the goal; its row and history stay.
void archive_goal(Db& db, int64_t id);

}  // namespace tindo
