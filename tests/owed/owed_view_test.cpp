/*
 * Checks the page of money owed: which receivables it lists, in what order, and how its totals are
 * worked out. The fixture helpers seed clients and receivables, and the page is then read either
 * through the "owed" command or by calling owed_page with a chosen day. The expected days_left
 * values in the full page hold only while the fixture's clock stands at 2025-03-10.
 */
#include <gtest/gtest.h>

#include "owed/owed_fixture.hpp"
#include "owed/owed_view.hpp"

namespace tindo::testing {
namespace {

using OwedTest = OwedFixture;

// A client who owes nothing is still offered in the client list, and the empty books give an empty
// array and zeros, not nulls.
TEST_F(OwedTest, BooksWithoutReceivables) {
  client("Kato");
  EXPECT_EQ(ok("owed"), Json::parse(R"({"items": [],
      "clients": [{"id": 1, "name": "Kato", "phone": "", "note": ""}],
      "total_outstanding": 0, "overdue_total": 0, "overdue_count": 0, "open_count": 0})"));
}

// Open items come before paid ones, then the due date decides, then the id: 2 stands before 6 on
// the same day, and the paid bench comes last despite its early date.
TEST_F(OwedTest, ThePageInFull) {
  const int64_t kato = client("Kato", "0772000000");
  // Archiving hides amina from the client list, but her open debts stay on the page and in the
  // totals.
  const int64_t amina = client("amina", "", /*archived=*/1);
  owes(kato, 50000, "2025-03-09", 10000, "open", "chairs");     // 1: due yesterday
  owes(kato, 30000, "2025-03-10", 0, "open", "table");          // 2: due today
  owes(amina, 20000, "2025-03-11");                             // 3: due tomorrow
  owes(kato, 40000, "2025-03-01", 40000, "paid", "bench");      // 4: paid
  owes(kato, 90000, "2025-01-01", 5000, "cancelled", "stool");  // 5: never listed
  owes(amina, 10000, "2025-03-10", 0, "open", "mat");           // 6: same day as 2, later id
  // Receiving 12,000 on 10,000 leaves 0 outstanding, not -2,000. The impossible date is shown as
  // stored, sorts by its text, and counts as neither late nor early.
  owes(kato, 10000, "2025-02-30", 12000, "open", "odd");        // 7: over-received, bad date

  // Outstanding is 40,000 + 30,000 + 10,000 + 20,000. The open count is 4 because item 7, though
  // marked open, has nothing left to pay.
  const Json expected = Json::parse(R"json({
    "items": [
      {"id": 7, "client_id": 1, "client": "Kato", "phone": "0772000000", "description": "odd",
       "amount": 10000, "due_date": "2025-02-30", "received": 12000, "outstanding": 0,
       "status": "open", "overdue": false, "days_left": 0},
      {"id": 1, "client_id": 1, "client": "Kato", "phone": "0772000000", "description": "chairs",
       "amount": 50000, "due_date": "2025-03-09", "received": 10000, "outstanding": 40000,
       "status": "open", "overdue": true, "days_left": -1},
      {"id": 2, "client_id": 1, "client": "Kato", "phone": "0772000000", "description": "table",
       "amount": 30000, "due_date": "2025-03-10", "received": 0, "outstanding": 30000,
       "status": "open", "overdue": false, "days_left": 0},
      {"id": 6, "client_id": 2, "client": "amina", "phone": "", "description": "mat",
       "amount": 10000, "due_date": "2025-03-10", "received": 0, "outstanding": 10000,
       "status": "open", "overdue": false, "days_left": 0},
      {"id": 3, "client_id": 2, "client": "amina", "phone": "", "description": "",
       "amount": 20000, "due_date": "2025-03-11", "received": 0, "outstanding": 20000,
       "status": "open", "overdue": false, "days_left": 1},
      {"id": 4, "client_id": 1, "client": "Kato", "phone": "0772000000", "description": "bench",
       "amount": 40000, "due_date": "2025-03-01", "received": 40000, "outstanding": 0,
       "status": "paid", "overdue": false, "days_left": -9}
    ],
    "clients": [{"id": 1, "name": "Kato", "phone": "0772000000", "note": ""}],
    "total_outstanding": 100000, "overdue_total": 40000, "overdue_count": 1, "open_count": 4
  })json");
  EXPECT_EQ(ok("owed"), expected);
}

// A plain byte order would put Alice and Zed before alex and bob.
TEST_F(OwedTest, ClientsSortWithoutRegardToCase) {
  for (const char* name : {"Zed", "bob", "Alice", "alex"}) client(name);
  std::vector<std::string> names;
  const Json page = ok("owed");
  for (const Json& c : page["clients"]) names.push_back(c["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"alex", "Alice", "bob", "Zed"}));
}

// Calls owed_page directly with its own day: 1 to 10 March gives -9 days, yet lateness and the
// open count both need money still outstanding.
TEST_F(OwedTest, OverdueNeedsSomethingLeft) {
  const int64_t kato = client("Kato");
  owes(kato, 100, "2025-03-01", 100);  // late, but nothing left though still marked open
  const OwedPage page = owed_page(db(), "2025-03-10");
  ASSERT_EQ(page.items.size(), 1u);
  EXPECT_EQ(page.items[0].days_left, -9);
  EXPECT_FALSE(page.items[0].overdue);
  EXPECT_EQ(page.open_count, 0);
}

}  // namespace
}  // namespace tindo::testing
