#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/db.hpp"
#include "base/json_read.hpp"
#include "books/lists.hpp"

namespace tindo {

// Reads the page's `category` record; all five fields required. Throws JsonMismatch.
Category read_category(const JsonValue& value);

// Stores a new category (`id` below 1) or rewrites one; answers its id. Kind and colour are
// stored as given, a negative budget as 0. Throws Error("Give the category a name").
int64_t save_category(Db& db, const Category& category);

// Hides the category; transactions and bills keep naming it.
void archive_category(Db& db, int64_t id);

// The category named exactly `name`, a visible one before a hidden one; "Sales",
// "Stock & Supplies" and "Repairs & Maintenance" fall back to their older names.
// Never throws: a failing database counts as finding nothing.
[[nodiscard]] std::optional<int64_t> category_id_by_name(Db& db, const std::string& name);

}  // namespace tindo
