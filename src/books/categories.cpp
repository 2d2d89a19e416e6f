#include "books/categories.hpp"

#include <algorithm>
#include <string_view>

#include "base/error.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

constexpr char kInsertCategory[] =
    "INSERT INTO categories(name, kind, color, monthly_budget) VALUES (?1,?2,?3,?4)";
constexpr char kUpdateCategory[] =
    "UPDATE categories SET name=?1, kind=?2, color=?3, monthly_budget=?4 WHERE id=?5";
constexpr char kArchiveCategory[] = "UPDATE categories SET archived=1 WHERE id=?1";
// A visible category wins over a hidden one; among equals, the oldest.
constexpr char kCategoryByName[] =
    "SELECT id FROM categories WHERE name=?1 ORDER BY archived, id LIMIT 1";

struct OlderName {
  std::string_view name;
  std::string_view older;
};

// Seeded categories that older books carry under another name.
constexpr OlderName kOlderNames[] = {
    {"Sales", "Marlowfen Sales"},
    {"Stock & Supplies", "Business Stock (Marlowfen)"},
    {"Repairs & Maintenance", "Bike & Repairs"},
};

std::optional<int64_t> find_by_exact_name(Db& db, std::string_view name) {
  try {
    Query q(db, kCategoryByName);
    q.bind(1, std::string(name));
    if (q.executeStep()) return q.getColumn(0).getInt64();
  } catch (const std::exception&) {
    // Callers carry on without a category.
  }
  return std::nullopt;
}

}  // namespace

Category read_category(const JsonValue& value) {
  FieldReader r(value, "Category");
  Category c;
  c.id = r.integer("id");
  c.name = r.text("name");
  c.kind = r.text("kind");
  c.color = r.text("color");
  c.monthly_budget = r.integer("monthly_budget");
  return c;
}

int64_t save_category(Db& db, const Category& category) {
  const std::string name = trim(category.name);
  if (name.empty()) throw Error("Give the category a name");
  const bool is_new = category.id < 1;
  Query q(db, is_new ? kInsertCategory : kUpdateCategory);
  q.bind(1, name);
  q.bind(2, category.kind);
  q.bind(3, category.color);
  q.bind(4, std::max<int64_t>(0, category.monthly_budget));
  if (is_new) {
    q.exec();
    return db.getLastInsertRowid();
  }
  q.bind(5, category.id);
  q.exec();
  return category.id;
}

void archive_category(Db& db, int64_t id) {
  Query q(db, kArchiveCategory);
  q.bind(1, id);
  q.exec();
}

std::optional<int64_t> category_id_by_name(Db& db, const std::string& name) {
  if (auto id = find_by_exact_name(db, name)) return id;
  for (const OlderName& n : kOlderNames) {
    if (name == n.name) return find_by_exact_name(db, n.older);
  }
  return std::nullopt;
}

}  // namespace tindo
