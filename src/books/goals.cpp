#include "books/goals.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "base/optional_values.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

constexpr char kListGoals[] =
    "SELECT id, name, target, due_date, saved FROM goals WHERE archived=0 ORDER BY id";
constexpr char kInsertGoal[] =
    "INSERT INTO goals(name, target, due_date, saved) VALUES (?1,?2,?3,?4)";
constexpr char kUpdateGoal[] =
    "UPDATE goals SET name=?1, target=?2, due_date=?3, saved=?4 WHERE id=?5";
constexpr char kGoalSaved[] = "SELECT saved FROM goals WHERE id=?1";
constexpr char kSetGoalSaved[] = "UPDATE goals SET saved=?1 WHERE id=?2";
constexpr char kArchiveGoal[] = "UPDATE goals SET archived=1 WHERE id=?1";

}  // namespace

std::vector<Goal> list_goals(Db& db) {
  std::vector<Goal> out;
  Query q(db, kListGoals);
  while (q.executeStep()) {
    out.push_back(Goal{q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                       q.getColumn(2).getInt64(), optional_text(q, 3), q.getColumn(4).getInt64()});
  }
  return out;
}

Json goal_json(const Goal& g) {
  Json out = json_object_with_room(5);
  out["id"] = g.id;
  out["name"] = g.name;
  out["target"] = g.target;
  out["due_date"] = optional_json(g.due_date);
  out["saved"] = g.saved;
  return out;
}

Goal read_goal(const JsonValue& value) {
  FieldReader r(value, "Goal");
  Goal g;
  g.id = r.integer("id");
  g.name = r.text("name");
  g.target = r.integer("target");
  g.due_date = r.optional_text("due_date");
  g.saved = r.integer("saved");
  return g;
}

int64_t save_goal(Db& db, const Goal& goal) {
  const std::string name = trim(goal.name);
  if (name.empty() || goal.target <= 0) throw Error("A goal needs a name and a target");
  std::optional<std::string> due;
  if (goal.due_date && !goal.due_date->empty()) due = check_date(*goal.due_date);
  const int64_t saved = std::max<int64_t>(goal.saved, 0);

  const bool is_new = goal.id < 1;
  Query q(db, is_new ? kInsertGoal : kUpdateGoal);
  q.bind(1, name);
  q.bind(2, goal.target);
  if (due) {
    q.bind(3, *due);
  } else {
    q.bind(3);
  }
  q.bind(4, saved);
  if (!is_new) q.bind(5, goal.id);
  q.exec();
  return is_new ? db.getLastInsertRowid() : goal.id;
}

void contribute_goal(Db& db, int64_t id, int64_t amount) {
  // The sum is taken here rather than in SQL, where an overflow would turn into a real.
  Savepoint tx(db, "contribute_goal");
  int64_t saved = 0;
  {
    Query q(db, kGoalSaved);
    q.bind(1, id);
    if (!q.executeStep()) return;
    saved = q.getColumn(0).getInt64();
  }
  Query q(db, kSetGoalSaved);
  q.bind(1, std::max<int64_t>(checked_add(saved, amount), 0));
  q.bind(2, id);
  q.exec();
  tx.release();
}

void archive_goal(Db& db, int64_t id) {
  Query q(db, kArchiveGoal);
  q.bind(1, id);
  q.exec();
}

}  // namespace tindo
