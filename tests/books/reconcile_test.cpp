#include <gtest/gtest.h>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

class ReconcileTest : public MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();
    record(Tx("2025-03-01", "income", 50000, kMtn));
  }
  Json check(int64_t account, int64_t actual, bool post) {
    return ok("reconcile", {{"accountId", account}, {"actual", actual}, {"post", post}});
  }
  Json result(int64_t expected, int64_t actual, int64_t gap, bool posted) {
    Json out = Json::object();
    out["expected"] = expected;
    out["actual"] = actual;
    out["gap"] = gap;
    out["posted"] = posted;
    return out;
  }
  std::string last_transaction() {
    SQLite::Statement q(db(),
                        "SELECT date, kind, amount, fee, account_id, category_id, scope, payee, "
                        "note FROM transactions ORDER BY id DESC LIMIT 1");
    EXPECT_TRUE(q.executeStep());
    std::string out;
    for (int i = 0; i < 9; ++i) {
      out += (i ? "|" : "") + (q.getColumn(i).isNull() ? "NULL" : q.getColumn(i).getString());
    }
    return out;
  }
  int64_t transactions() { return scalar("SELECT COUNT(*) FROM transactions"); }
};

TEST_F(ReconcileTest, MissingMoneyBecomesAnUntrackedExpense) {
  EXPECT_EQ(check(kMtn, 48000, false), result(50000, 48000, 2000, false));
  EXPECT_EQ(transactions(), 1);
  EXPECT_EQ(check(kMtn, 48000, true), result(50000, 48000, 2000, true));
  EXPECT_EQ(last_transaction(),
            "2025-03-10|expense|2000|0|2|15|personal|Balance check|Difference found when "
            "checking the real balance");
  // The books now agree: asking again posts nothing.
  EXPECT_EQ(check(kMtn, 48000, true), result(48000, 48000, 0, false));
  EXPECT_EQ(transactions(), 2);
}

TEST_F(ReconcileTest, ExtraMoneyBecomesOtherIncome) {
  EXPECT_EQ(check(kMtn, 52000, true), result(50000, 52000, -2000, true));
  EXPECT_EQ(last_transaction(),
            "2025-03-10|income|2000|0|2|19|personal|Balance check|Difference found when "
            "checking the real balance");
  EXPECT_EQ(ok("bootstrap")["accounts"][1]["balance"], 52000);
}

TEST_F(ReconcileTest, OverdrawnAndUnknownAccountsCompareLikeAnyOther) {
  EXPECT_EQ(check(kCash, -3000, false), result(0, -3000, 3000, false));
  EXPECT_EQ(check(999, 100, false), result(0, 100, -100, false));
  // Posting into an account that does not exist fails and writes nothing.
  const std::string text =
      error("reconcile", {{"accountId", 999}, {"actual", 100}, {"post", true}});
  EXPECT_NE(text.find("FOREIGN KEY"), std::string::npos) << text;
  EXPECT_EQ(transactions(), 1);
}

TEST_F(ReconcileTest, RenamedCategoryLeavesThePostUncategorised) {
  db().exec("UPDATE categories SET name='Lost money' WHERE id=15");
  check(kMtn, 40000, true);
  EXPECT_EQ(last_transaction(),
            "2025-03-10|expense|10000|0|2|NULL|personal|Balance check|Difference found when "
            "checking the real balance");
}

TEST_F(ReconcileTest, GapsBeyondSixtyFourBitsAreRefused) {
  EXPECT_EQ(error("reconcile", {{"accountId", kMtn}, {"actual", INT64_MIN}, {"post", false}}),
            "That amount is too large");
  EXPECT_EQ(transactions(), 1);
}

}  // namespace
}  // namespace tindo::testing
