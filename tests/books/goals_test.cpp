/*
 * Checks how goals are saved, refused, topped up and archived through the commands. Changes go in
 * by command, and most results are read straight from the goals table, because the bootstrap
 * answer leaves archived goals out. Where the point is what the owner sees, the bootstrap lists
 * are compared instead.
 */
#include <gtest/gtest.h>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

class GoalsTest : public MoneyTest {
 protected:
  // The due date is a JsonValue so that a test can pass null, an empty string or a malformed date.
  JsonValue goal(int64_t id, const char* name, int64_t target, JsonValue due, int64_t saved) {
    return {{"id", id}, {"name", name}, {"target", target}, {"due_date", due}, {"saved", saved}};
  }
  // Gives the row as an array in the order of the SELECT, so index 3 is saved and index 4 is
  // archived. A missing row gives null.
  Json stored(int64_t id) {
    SQLite::Statement q(db(),
                        "SELECT name, target, due_date, saved, archived FROM goals WHERE id=?1");
    q.bind(1, id);
    if (!q.executeStep()) return nullptr;
    return Json::array({q.getColumn(0).getString(), q.getColumn(1).getInt64(),
                        q.getColumn(2).isNull() ? Json(nullptr) : Json(q.getColumn(2).getString()),
                        q.getColumn(3).getInt64(), q.getColumn(4).getInt64()});
  }
};

TEST_F(GoalsTest, SavesNewAndEditedGoals) {
  // Id 0 asks for a new goal, and the name is trimmed before it is stored.
  const int64_t id = ok("save_goal", {{"goal", goal(0, "  Laptop ", 500000, nullptr, 0)}});
  EXPECT_EQ(stored(id), Json::parse(R"(["Laptop", 500000, null, 0, 0])"));
  // An edit answers the same id. The date 2025-6-1 is padded to 2025-06-01, and a negative saved
  // amount is stored as 0.
  EXPECT_EQ(ok("save_goal", {{"goal", goal(id, "Laptop", 600000, "2025-6-1", -10)}}), id);
  EXPECT_EQ(stored(id), Json::parse(R"(["Laptop", 600000, "2025-06-01", 0, 0])"));
  // An empty due date clears the deadline to NULL, just as null does.
  EXPECT_EQ(ok("save_goal", {{"goal", goal(id, "Laptop", 600000, "", 5)}}), id);
  EXPECT_EQ(stored(id), Json::parse(R"(["Laptop", 600000, null, 5, 0])"));

  // A goal without the `due_date` key has no deadline.
  JsonValue no_due = goal(-3, "Rent", 100, nullptr, 0);
  no_due.erase("due_date");
  // A negative id also makes a new goal, hence two goals in the list below.
  const int64_t rent = ok("save_goal", {{"goal", no_due}});
  EXPECT_EQ(stored(rent), Json::parse(R"(["Rent", 100, null, 0, 0])"));
  EXPECT_EQ(ok("bootstrap")["goals"].size(), 2u);
}

TEST_F(GoalsTest, RefusesGoalsWithoutNameTargetOrRealDeadline) {
  // The row with both an empty name and an impossible date gets the name message, so name and
  // target are checked before the date. A no-break space counts as blank.
  const std::pair<JsonValue, const char*> cases[] = {
      {goal(0, " \u00a0", 100, nullptr, 0), "A goal needs a name and a target"},
      {goal(0, "Car", 0, nullptr, 0), "A goal needs a name and a target"},
      {goal(0, "Car", -5, nullptr, 0), "A goal needs a name and a target"},
      {goal(0, "", 100, "2025-02-30", 0), "A goal needs a name and a target"},
      {goal(0, "Car", 100, "2025-02-30", 0), "Invalid date: 2025-02-30"},
  };
  for (const auto& [g, text] : cases) {
    SCOPED_TRACE(g.dump());
    EXPECT_EQ(error("save_goal", {{"goal", g}}), text);
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM goals"), 0);
  EXPECT_EQ(error("save_goal", {{"goal", {{"id", 0}, {"name", "Car"}, {"target", 5}}}}),
            "invalid args `goal` for command `save_goal`: missing field `saved`");
}

TEST_F(GoalsTest, ContributionsMoveSavedButNoMoney) {
  const int64_t id = ok("save_goal", {{"goal", goal(0, "Fund", 100000, nullptr, 30000)}});
  record(Tx("2025-03-01", "income", 5000, kCash));
  const Json accounts_before = ok("bootstrap")["accounts"];
  // The steps build on each other from 30000. Taking 80000 from 50000 stops at 0 instead of going
  // negative, while adding 120000 goes past the target of 100000 without a cap.
  const std::pair<int64_t, int64_t> steps[] = {
      {20000, 50000}, {-80000, 0}, {120000, 120000}, {0, 120000}};
  for (const auto& [amount, saved] : steps) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(ok("contribute_goal", {{"id", id}, {"amount", amount}}), nullptr);
    EXPECT_EQ(stored(id)[3], saved);
  }
  EXPECT_EQ(ok("bootstrap")["accounts"], accounts_before);
  // The one transaction is the income recorded above; contributions add none.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions"), 1);
}

TEST_F(GoalsTest, OverflowingContributionChangesNothing) {
  const int64_t id = ok("save_goal", {{"goal", goal(0, "Fund", 100, nullptr, 10)}});
  // 10 plus INT64_MAX does not fit in 64 bits, so the sum must be refused before anything is
  // stored.
  EXPECT_EQ(error("contribute_goal", {{"id", id}, {"amount", INT64_MAX}}),
            "That amount is too large");
  EXPECT_EQ(stored(id)[3], 10);
}

TEST_F(GoalsTest, MissingGoalsAreNoError) {
  // An id that matches no goal is accepted quietly, and no goal is created for it.
  EXPECT_EQ(ok("contribute_goal", {{"id", 42}, {"amount", 5}}), nullptr);
  EXPECT_EQ(ok("archive_goal", {{"id", 42}}), nullptr);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM goals"), 0);
}

TEST_F(GoalsTest, ArchivedGoalsLeaveTheListButKeepTheirRow) {
  const int64_t id = ok("save_goal", {{"goal", goal(0, "Fund", 100, nullptr, 0)}});
  EXPECT_EQ(ok("archive_goal", {{"id", id}}), nullptr);
  EXPECT_EQ(ok("bootstrap")["goals"], Json::array());
  EXPECT_EQ(stored(id)[4], 1);
  // Saving it again rewrites it but leaves it hidden.
  ok("save_goal", {{"goal", goal(id, "Fund", 200, nullptr, 0)}});
  EXPECT_EQ(stored(id)[4], 1);
}

}  // namespace
}  // namespace tindo::testing
