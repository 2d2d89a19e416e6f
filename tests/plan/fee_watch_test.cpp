/*
 * Checks the monthly summary of transaction fees: its totals, its grouping by kind and by account,
 * and the advice sentences drawn from them. Most tests record rows and ask for a month as JSON,
 * which covers the sums and the month limits. The sentence rules are tested apart from the books,
 * on figures filled in by hand, so that thresholds can be hit exactly.
 */
#include <gtest/gtest.h>

#include "books/money_fixture.hpp"
#include "plan/fee_watch.hpp"

namespace tindo::testing {
namespace {

class FeeWatchTest : public MoneyTest {
 protected:
  // The amount is fixed at 10,000, so the fee is what tells rows apart and no expected total may
  // contain the amount. A destination account is needed for transfers.
  void fee(const char* date, const char* kind, int64_t fee_amount, int64_t account = kMtn,
           std::optional<int64_t> to = std::nullopt) {
    record(Tx(date, kind, 10000, account).fee(fee_amount).to(to));
  }
  Json watch(const char* month) { return ok("fee_watch", {{"month", month}}); }
};

// A row with a fee of 0 is not counted. The wider figures are still filled in, with 700 + 300 =
// 1,000 over six months, but the sentences stop after the first because this month has nothing to
// explain.
TEST_F(FeeWatchTest, NoFeesThisMonth) {
  fee("2026-02-10", "expense", 700);
  fee("2025-12-10", "expense", 300);
  fee("2026-03-10", "expense", 0);
  EXPECT_EQ(watch("2026-03"), Json::parse(R"({"month": "2026-03", "total": 0, "count": 0,
      "last_month": 700, "six_months": 1000, "by_kind": [], "by_account": [],
      "sentences": ["No fees recorded this month."],
      "sentence_lines": [{"key": "No fees recorded this month.", "values": {}}]})"));
}

TEST_F(FeeWatchTest, AMonthOfFeesInFull) {
  // Withdrawals: transfers into the cash account, from any account.
  fee("2026-03-02", "transfer", 1000, kMtn, kCash);
  fee("2026-03-03", "transfer", 1000, kBank, kCash);
  fee("2026-03-31", "transfer", 1500, kMtn, kCash);
  fee("2026-03-05", "expense", 500, kAirtel);
  fee("2026-03-06", "transfer", 200, kCash, kMtn);  // cash into a wallet: other
  fee("2026-03-07", "income", 100, kMtn);
  fee("2026-02-28", "expense", 3000);  // last month
  fee("2026-04-01", "expense", 9000);  // next month
  fee("2025-10-01", "expense", 50);    // the oldest of the six months
  fee("2025-09-30", "expense", 7);     // just before them
  // The fee belongs to the account the money leaves, so the transfer from cash into the wallet
  // puts 200 under Cash. The six months run from October to March: 4,300 + 3,000 + 50 = 7,350,
  // without the 7 from 30 September or the 9,000 from April. Divisions drop the fraction: 3,500 of
  // 4,300 is 81%, and 3,500 / 3 is 1,166. Both lists run from the largest fee to the smallest.
  const Json expected = Json::parse(R"json({
    "month": "2026-03", "total": 4300, "count": 6, "last_month": 3000, "six_months": 7350,
    "by_kind": [
      {"name": "Withdrawals", "total": 3500, "count": 3},
      {"name": "Sending and paying", "total": 500, "count": 1},
      {"name": "Other", "total": 300, "count": 2}
    ],
    "by_account": [["MTN MoMo", 2600], ["Bank", 1000], ["Airtel Money", 500], ["Cash", 200]],
    "sentences": [
      "You paid UGX 4,300 in fees this month, on 6 transactions.",
      "Withdrawals cost you most: UGX 3,500 (81% of your fees).",
      "That is about UGX 1,166 for each withdrawal. Taking out cash less often, in bigger amounts, or paying by Mobile Money where you can, usually costs less.",
      "That is UGX 1,300 more than last month (UGX 3,000).",
      "Over the last six months fees came to UGX 7,350."
    ],
    "sentence_lines": [
      {"key": "You paid {amount} in fees this month, on {n} transaction.",
       "values": {"amount": "UGX 4,300"},
       "count": 6, "other": "You paid {amount} in fees this month, on {n} transactions."},
      {"key": "{kind} cost you most: {amount} ({percent}% of your fees).",
       "values": {"kind": {"name": "Withdrawals"}, "amount": "UGX 3,500", "percent": "81"}},
      {"key": "That is about {each} for each withdrawal. Taking out cash less often, in bigger amounts, or paying by Mobile Money where you can, usually costs less.",
       "values": {"each": "UGX 1,166"}},
      {"key": "That is {amount} more than last month ({last_month}).",
       "values": {"amount": "UGX 1,300", "last_month": "UGX 3,000"}},
      {"key": "Over the last six months fees came to {amount}.",
       "values": {"amount": "UGX 7,350"}}
    ]
  })json");
  EXPECT_EQ(watch("2026-03"), expected);
}

TEST_F(FeeWatchTest, SentencesFollowTheFigures) {
  // Month and by_account keep their defaults, so the sentences tested here must not depend on
  // them. The figures need not agree with each other as real books would.
  const auto figures = [](int64_t total, int64_t count, int64_t last_month, int64_t six_months,
                          std::vector<FeeKind> by_kind) {
    FeeWatch w;
    w.total = total;
    w.count = count;
    w.last_month = last_month;
    w.six_months = six_months;
    w.by_kind = std::move(by_kind);
    return w;
  };
  struct Case {
    const char* name;
    FeeWatch w;
    std::vector<std::string> sentences;
  };
  // Each case isolates a rule. The six-month line is left out when it would repeat this month's
  // total. Other gets no line as the sole kind, but does when it beats another: 600 of 900 is 66%.
  // An average per withdrawal needs more than one withdrawal. Against last month's 1,000, a change
  // of 50 goes unmentioned, while a change of exactly 100, or ten percent, is reported in either
  // direction.
  const Case cases[] = {
      {"one expense",
       figures(500, 1, 0, 500, {{"Sending and paying", 500, 1}}),
       {"You paid UGX 500 in fees this month, on 1 transaction.",
        "Sending and paying cost you most: UGX 500 (100% of your fees)."}},
      {"only income fees",
       figures(300, 2, 0, 300, {{"Other", 300, 2}}),
       {"You paid UGX 300 in fees this month, on 2 transactions."}},
      {"other is largest",
       figures(900, 3, 0, 900, {{"Other", 600, 2}, {"Withdrawals", 300, 1}}),
       {"You paid UGX 900 in fees this month, on 3 transactions.",
        "Other cost you most: UGX 600 (66% of your fees)."}},
      {"one withdrawal",
       figures(1000, 1, 0, 1000, {{"Withdrawals", 1000, 1}}),
       {"You paid UGX 1,000 in fees this month, on 1 transaction.",
        "Withdrawals cost you most: UGX 1,000 (100% of your fees)."}},
      {"five percent up",
       figures(1050, 1, 1000, 2050, {{"Other", 1050, 1}}),
       {"You paid UGX 1,050 in fees this month, on 1 transaction.",
        "Over the last six months fees came to UGX 2,050."}},
      {"ten percent up",
       figures(1100, 1, 1000, 1100, {{"Other", 1100, 1}}),
       {"You paid UGX 1,100 in fees this month, on 1 transaction.",
        "That is UGX 100 more than last month (UGX 1,000)."}},
      {"ten percent down",
       figures(900, 1, 1000, 900, {{"Other", 900, 1}}),
       {"You paid UGX 900 in fees this month, on 1 transaction.",
        "That is UGX 100 less than last month (UGX 1,000)."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sentence_texts(fee_watch_sentences(c.w)), c.sentences);
  }
}

// The rows are recorded in the reverse of the expected order, so keeping the order of recording
// would fail the test.
TEST_F(FeeWatchTest, EqualKindsComeInNameOrder) {
  fee("2026-03-02", "transfer", 400, kMtn, kCash);
  fee("2026-03-03", "expense", 400);
  fee("2026-03-04", "income", 400);
  std::vector<std::string> names;
  // Kept in a variable because the loop refers to part of it. Before C++23, a temporary returned
  // by watch() would be destroyed before the first pass.
  const Json w = watch("2026-03");
  for (const Json& k : w["by_kind"]) names.push_back(k["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Other", "Sending and paying", "Withdrawals"}));
}

// The message repeats the text it was given, so an empty month leaves a trailing space.
TEST_F(FeeWatchTest, RefusesWhatIsNoMonth) {
  EXPECT_EQ(error("fee_watch", {{"month", "2026-13"}}), "Bad month 2026-13");
  EXPECT_EQ(error("fee_watch", {{"month", ""}}), "Bad month ");
}

}  // namespace
}  // namespace tindo::testing
