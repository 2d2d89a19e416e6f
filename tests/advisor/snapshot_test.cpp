/*
 * Checks the JSON summary of the books that goes to the advisor's model. The Snapshot tests fill a
 * test database through small helpers and call the builder directly with a fixed day, first on
 * empty books, then on full ones. The rows are chosen to sit on both sides of each limit: dates,
 * statuses, list lengths and deleted rows. The helpers also plant notes, phone numbers and
 * descriptions, which must not appear in the result. The last test sends a question through the
 * whole process and finds the same summary inside the system message.
 */
#include "advisor/snapshot.hpp"

#include <gtest/gtest.h>

#include "base/clock.hpp"
#include "books/settings.hpp"
#include "books/summary.hpp"
#include "books/transaction_writer.hpp"
#include "support/books.hpp"
#include "support/fake_server.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

// Replies name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tindo {
namespace {

using nlohmann::json;

// The 60 days for bills, the current month and the late flag are all counted from this day, so the
// dates in the tests only make sense together with it.
constexpr char kToday[] = "2026-03-15";

class Snapshot : public testing::BooksTest {
 protected:
  JsonValue snapshot() { return build_advisor_snapshot(db(), kToday); }

  // Goes through write_transaction, as earn does, so balances and fees follow the program's own
  // rules. The note is planted here and looked for later in the finished text.
  void spend(const std::string& date, int64_t amount, int64_t category, int64_t account = 1,
             int64_t fee = 0, const std::string& scope = "personal") {
    TxInput tx;
    tx.date = date;
    tx.kind = TxKind::Expense;
    tx.amount = amount;
    tx.account_id = account;
    tx.category_id = category;
    tx.fee = fee;
    tx.scope = scope;
    tx.note = "private note";
    write_transaction(db(), tx);
  }
  void earn(const std::string& date, int64_t amount, int64_t category) {
    TxInput tx;
    tx.date = date;
    tx.kind = TxKind::Income;
    tx.amount = amount;
    tx.account_id = 1;
    tx.category_id = category;
    tx.scope = "business";
    write_transaction(db(), tx);
  }
  // Writes the row with plain SQL. That lets a test store a due date such as "soon" and see how
  // the snapshot copes with it.
  void bill(const std::string& name, const std::string& due, int64_t amount = 1000) {
    SQLite::Statement q(
        db(), "INSERT INTO bills(name, amount, next_due, repeat_months) VALUES (?1, ?2, ?3, 1)");
    q.bind(1, name);
    q.bind(2, amount);
    q.bind(3, due);
    q.exec();
  }
  // Each call adds a new client, even for a name used before. The phone number and the description
  // are there to prove that they stay out of the snapshot.
  void owed(const std::string& client, int64_t amount, const std::string& due, int64_t received = 0,
            const std::string& status = "open") {
    SQLite::Statement c(db(), "INSERT INTO clients(name, phone) VALUES (?1, '0772000000')");
    c.bind(1, client);
    c.exec();
    SQLite::Statement r(
        db(),
        "INSERT INTO receivables(client_id, description, amount, due_date, received, status) "
        "VALUES (?1, 'secret work', ?2, ?3, ?4, ?5)");
    // The row id belongs to the client inserted just above. It has to be read before another
    // insert on this connection, or the debt would be tied to the wrong row.
    r.bind(1, db().getLastInsertRowid());
    r.bind(2, amount);
    r.bind(3, due);
    r.bind(4, received);
    r.bind(5, status);
    r.exec();
  }
  // The supplier and delivery costs are stored apart and added up in the snapshot. A deleted value
  // of 1 keeps the row in the table but out of the sums.
  void order(const std::string& date, int64_t sale, int64_t supplier, int64_t delivery,
             const std::string& status, int deleted = 0) {
    SQLite::Statement q(db(),
                        "INSERT INTO orders(date, product, sale_total, supplier_cost, "
                        "delivery_cost, status, deleted) "
                        "VALUES (?1, 'Shoes', ?2, ?3, ?4, ?5, ?6)");
    q.bind(1, date);
    q.bind(2, sale);
    q.bind(3, supplier);
    q.bind(4, delivery);
    q.bind(5, status);
    q.bind(6, deleted);
    q.exec();
  }
};

TEST_F(Snapshot, EmptyBooksHaveEveryKey) {
  const JsonValue s = snapshot();
  const std::string text = s.dump();
  // These two checks look at the text itself, where the first key opens the object and the last
  // one closes it with nothing after it.
  EXPECT_EQ(text.find("{\"accounts\":"), 0u);
  EXPECT_NE(text.find(",\"upcoming_bills\":[]}"), std::string::npos) << text;
  std::vector<std::string> keys;
  for (const auto& [key, value] : s.items()) keys.push_back(key);
  // The full list in alphabetical order. Empty books still give each key, with zeros, empty lists
  // or null, so a new key in the snapshot must be added here as well.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "accounts", "business", "currency", "forecast_next_60_days", "goals",
                      "money_owed_to_the_business", "orders_this_month", "this_month", "today",
                      "top_spending_categories", "total_balance", "upcoming_bills"}));
  EXPECT_EQ(s["accounts"],
            json::parse(R"([{"balance":0,"name":"Cash"},{"balance":0,"name":"MTN MoMo"},
      {"balance":0,"name":"Airtel Money"},{"balance":0,"name":"Bank"}])"));
  EXPECT_EQ(s["business"], json::parse(R"({"kind":"Other","name":"","owner":""})"));
  EXPECT_EQ(s["currency"], "UGX");
  EXPECT_EQ(s["goals"], json::array());
  EXPECT_EQ(s["money_owed_to_the_business"],
            json::parse(R"({"biggest":[],"overdue":0,"total":0})"));
  EXPECT_EQ(s["orders_this_month"],
            json::parse(R"({"costs":0,"orders_not_paid_yet":0,"profit":0,"sales":0})"));
  EXPECT_EQ(
      s["this_month"].dump(),
      R"({"business_income":0,"business_spending":0,"left":0,"mobile_money_fees":0,"money_in":0,"money_out":0,"month":"2026-03","personal_spending":0,"untracked":0})");
  EXPECT_EQ(s["today"], "2026-03-15");
  EXPECT_EQ(s["top_spending_categories"], json::array());
  EXPECT_EQ(s["total_balance"], 0);
  // Without money or spending, the lowest point is today's balance on today's date, and the day
  // the money runs out is null, not an empty text.
  EXPECT_EQ(s["forecast_next_60_days"].dump(),
            R"({"balance_in_60_days":0,"everyday_spending_per_day":0,)"
            R"("lowest_point":{"balance":0,"date":"2026-03-15"},"money_runs_out_on":null})");
}

TEST_F(Snapshot, SeededBooks) {
  set_meta(db(), "biz_name", "Mama Rose Shop");
  set_meta(db(), "biz_owner", "Rose");
  // With a capital letter this kind comes out as "Other". The process test below saves "shop" in
  // small letters and gets "Shop or kiosk".
  set_meta(db(), "biz_kind", "Shop");
  set_meta(db(), "currency", "KES");
  db().exec("UPDATE categories SET monthly_budget=150000 WHERE id=1");
  db().exec("UPDATE categories SET monthly_budget=40000 WHERE name='Utilities'");
  // Cash ends at 500,000 less 178,000 spent in March and 99,000 in February, which is 223,000. The
  // mobile money account pays 30,000 and the fee of 1,000, so it stands at -31,000. Balances run
  // over all months, while the figures of the month leave February out.
  earn("2026-03-02", 500000, 18);
  spend("2026-03-03", 120000, 1);
  spend("2026-03-04", 30000, 2, 2, 1000, "business");
  spend("2026-03-05", 20000, 3);
  spend("2026-03-06", 15000, 4);
  spend("2026-03-07", 10000, 5);
  spend("2026-03-08", 8000, 6);
  // Seventh by amount in March, so it falls off the list of six. The 99,000 in the same category
  // would lead the list if February were counted.
  spend("2026-03-09", 5000, 7);
  spend("2026-02-20", 99000, 7);  // another month

  // A bill that is already overdue stays in. From 15 March, 14 May is day 60 and is kept, while 15
  // May is day 61 and is left out. A due date that cannot be read drops the bill without an error.
  bill("Old water", "2026-03-08");
  bill("Edge", "2026-05-14", 2500);
  bill("Too far", "2026-05-15");
  bill("Unreadable", "soon");
  for (int i = 1; i <= 8; ++i) {
    SQLite::Statement q(
        db(), "INSERT INTO goals(name, target, due_date, saved) VALUES (?1, 100, ?2, ?3)");
    q.bind(1, "Goal " + std::to_string(i));
    if (i == 2) {
      // In SQLiteCpp, bind with only an index binds NULL, so this goal has no due date. It still
      // comes second in the result, which shows that goals are not sorted by date.
      q.bind(2);
    } else {
      q.bind(2, "2026-12-0" + std::to_string(i));
    }
    q.bind(3, i * 10);
    q.exec();
  }
  // Paid and cancelled debts are left out. The total is 600 + 2000 + 3000 + 4000 + 5000 + 60000 =
  // 74600, where Amina counts with 1000 less the 400 received. Only her date has passed, so 600 is
  // overdue. The list holds the five earliest due dates, so Faith counts in the total but is not
  // named.
  owed("Paid up", 9000, "2026-03-01", 9000, "paid");
  owed("Amina", 1000, "2026-03-10", 400);
  owed("Brian", 2000, "2026-03-20");
  owed("Cato", 3000, "2026-03-21");
  owed("Dora", 4000, "2026-03-22");
  owed("Eddy", 5000, "2026-03-23");
  owed("Faith", 60000, "2026-04-30");
  owed("Cancelled", 7000, "2026-03-02", 0, "cancelled");
  // Paid and delivered orders count as sales: 100,000 + 50,000 = 150,000. Their costs are 60,000 +
  // 5,000 + 30,000 = 95,000, which leaves 55,000 profit. The pending 70,000 is shown only as not
  // paid yet. The deleted order and the one from February have odd amounts that would show in a
  // wrong sum.
  order("2026-03-02", 100000, 60000, 5000, "paid");
  order("2026-03-03", 50000, 30000, 0, "delivered");
  order("2026-03-04", 70000, 40000, 0, "pending");
  order("2026-03-05", 999, 0, 0, "paid", 1);
  order("2026-02-28", 888, 0, 0, "paid");

  const JsonValue s = snapshot();
  // The month's totals are compared with the summary code, so the advisor is told the same figures
  // as that summary gives.
  const MonthSummary summary = month_summary(db(), "2026-03", today_date());
  EXPECT_EQ(s["accounts"],
            json::parse(R"([{"balance":223000,"name":"Cash"},{"balance":-31000,"name":"MTN MoMo"},
      {"balance":0,"name":"Airtel Money"},{"balance":0,"name":"Bank"}])"));
  EXPECT_EQ(s["business"],
            json::parse(R"({"kind":"Other","name":"Mama Rose Shop","owner":"Rose"})"));
  EXPECT_EQ(s["currency"], "KES");
  EXPECT_EQ(s["upcoming_bills"], json::parse(R"([
      {"amount":1000,"due":"2026-03-08","name":"Old water","repeats_every_months":1},
      {"amount":2500,"due":"2026-05-14","name":"Edge","repeats_every_months":1}])"));
  // Eight goals were stored and six are passed on.
  ASSERT_EQ(s["goals"].size(), 6u);
  EXPECT_EQ(s["goals"][0],
            json::parse(R"({"due":"2026-12-01","name":"Goal 1","saved":10,"target":100})"));
  EXPECT_EQ(s["goals"][1], json::parse(R"({"due":null,"name":"Goal 2","saved":20,"target":100})"));
  EXPECT_EQ(s["goals"][5]["name"], "Goal 6");
  EXPECT_EQ(s["money_owed_to_the_business"], json::parse(R"({"biggest":[
      {"client":"Amina","due":"2026-03-10","late":true,"still_owed":600},
      {"client":"Brian","due":"2026-03-20","late":false,"still_owed":2000},
      {"client":"Cato","due":"2026-03-21","late":false,"still_owed":3000},
      {"client":"Dora","due":"2026-03-22","late":false,"still_owed":4000},
      {"client":"Eddy","due":"2026-03-23","late":false,"still_owed":5000}],
      "overdue":600,"total":74600})"));
  EXPECT_EQ(
      s["orders_this_month"],
      json::parse(R"({"costs":95000,"orders_not_paid_yet":70000,"profit":55000,"sales":150000})"));
  // Sorted by amount spent, largest first. The budget key is written only for a category that has
  // one, and the fee of 1,000 is not part of the 30,000 for food.
  EXPECT_EQ(s["top_spending_categories"], json::parse(R"([
      {"category":"Rent","monthly_budget":150000,"spent":120000},
      {"category":"Food & Groceries","spent":30000},
      {"category":"Transport & Fuel","spent":20000},
      {"category":"Internet & Data","spent":15000},
      {"category":"Airtime","spent":10000},
      {"category":"Software & Tools","spent":8000}])"));
  EXPECT_EQ(s["this_month"]["money_in"], summary.income);
  EXPECT_EQ(s["this_month"]["money_out"], summary.expense);
  EXPECT_EQ(s["this_month"]["mobile_money_fees"], 1000);
  EXPECT_EQ(s["this_month"]["left"], summary.net);
  EXPECT_EQ(s["this_month"]["business_income"], 500000);
  EXPECT_EQ(s["this_month"]["business_spending"], summary.business_expense);
  EXPECT_EQ(s["this_month"]["personal_spending"], summary.personal_expense);
  EXPECT_EQ(s["total_balance"], summary.total_balance);
  // Nothing personal leaves the books.
  const std::string text = s.dump();
  // Two kinds of text: private details planted by the helpers, and names of rows that the date and
  // status rules should have dropped.
  for (const char* never : {"private note", "0772000000", "secret work", "Paid up", "Cancelled",
                            "Too far", "Unreadable"}) {
    SCOPED_TRACE(never);
    EXPECT_EQ(text.find(never), std::string::npos);
  }
}

TEST_F(Snapshot, TakesTheFirstEightBillsByDueDate) {
  for (int day = 10; day < 20; ++day)
    bill("Bill " + std::to_string(day), "2026-03-" + std::to_string(day));
  // As text this date sorts before 2026-03-10. If the limit of eight were applied before
  // unreadable dates are dropped, this row would take a place and only seven bills would be left.
  bill("Not a date", "2026-03-0x");
  const JsonValue bills = snapshot()["upcoming_bills"];
  ASSERT_EQ(bills.size(), 8u);
  EXPECT_EQ(bills[0]["name"], "Bill 10");
  EXPECT_EQ(bills[7]["name"], "Bill 17");
}

// The owner's model gets the snapshot of the books inside its system message.
TEST(SnapshotServe, GoesWithTheQuestion) {
  // The order of the locals matters: the process is destroyed first, then the server, then the
  // folder.
  testing::TempFolder home;
  testing::FakeServer model;
  model.on("POST", "/v1/chat/completions",
           {.body = R"({"choices":[{"message":{"content":"You are doing well, Rose."}}]})"});
  testing::ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-03-15 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  tindo.ok("save_advisor_settings", {{"baseUrl", model.url("/v1")}, {"model", "qwen3"}});
  // The phone number is saved with the profile so that the end of the test can check that it is
  // not sent.
  tindo.ok("save_business_profile", {{"profile",
                                      {{"name", "Mama Rose Shop"},
                                       {"kind", "shop"},
                                       {"owner", "Rose"},
                                       {"phone", "0772123456"}}}});
  // Saves through the command, not the database, so the snapshot is built from books the process
  // wrote itself. Each transaction uses account 1, which gives Cash 400,000 - 90,000 - 60,000 =
  // 250,000.
  auto tx = [&](const char* date, const char* kind, int64_t amount, int64_t category,
                const char* scope) {
    tindo.ok("save_transaction", {{"tx",
                                   {{"date", date},
                                    {"kind", kind},
                                    {"amount", amount},
                                    {"account_id", 1},
                                    {"category_id", category},
                                    {"scope", scope},
                                    {"note", "my note"}}}});
  };
  tx("2026-03-02", "income", 400000, 18, "business");
  tx("2026-03-03", "expense", 90000, 2, "business");
  tx("2026-03-04", "expense", 60000, 1, "personal");
  tindo.ok("save_bill", {{"bill",
                          {{"id", 0},
                           {"name", "Shop rent"},
                           {"amount", 150000},
                           {"next_due", "2026-04-01"},
                           {"repeat_months", 1},
                           {"category_id", 1},
                           {"account_id", 1},
                           {"scope", "business"},
                           {"note", ""}}}});
  tindo.ok("save_goal", {{"goal",
                          {{"id", 0},
                           {"name", "Fridge"},
                           {"target", 900000},
                           {"due_date", nullptr},
                           {"saved", 50000}}}});

  EXPECT_EQ(
      tindo.ok("ask_advisor", {{"messages", {{{"role", "user"}, {"content", "How am I doing?"}}}}}),
      "You are doing well, Rose.");
  const json body = json::parse(model.last().body);
  const std::string system = body["messages"][0]["content"];
  const std::string marker = "(all amounts in UGX):\n";
  const size_t at = system.find(marker);
  ASSERT_NE(at, std::string::npos) << system;
  // The parser throws on text after the JSON, so the snapshot has to be the last thing in the
  // system message.
  json snapshot = json::parse(system.substr(at + marker.size()));
  // Writing the parsed value out again gives sorted keys and no spaces. Equal text means the
  // message was already in that form.
  EXPECT_EQ(system.substr(at + marker.size()), snapshot.dump()) << "compact, keys in byte order";
  EXPECT_EQ(snapshot["forecast_next_60_days"].size(), 4u);
  // Only the number of forecast fields is checked here. The forecast is then taken out so that the
  // rest can be compared as one value.
  snapshot.erase("forecast_next_60_days");
  EXPECT_EQ(snapshot, json::parse(R"({
      "accounts":[{"balance":250000,"name":"Cash"},{"balance":0,"name":"MTN MoMo"},
                  {"balance":0,"name":"Airtel Money"},{"balance":0,"name":"Bank"}],
      "business":{"kind":"Shop or kiosk","name":"Mama Rose Shop","owner":"Rose"},
      "currency":"UGX",
      "goals":[{"due":null,"name":"Fridge","saved":50000,"target":900000}],
      "money_owed_to_the_business":{"biggest":[],"overdue":0,"total":0},
      "orders_this_month":{"costs":0,"orders_not_paid_yet":0,"profit":0,"sales":0},
      "this_month":{"business_income":400000,"business_spending":90000,"left":250000,
                    "mobile_money_fees":0,"money_in":400000,"money_out":150000,"month":"2026-03",
                    "personal_spending":60000,"untracked":0},
      "today":"2026-03-15",
      "top_spending_categories":[{"category":"Food & Groceries","spent":90000},{"category":"Rent","spent":60000}],
      "total_balance":250000,
      "upcoming_bills":[{"amount":150000,"due":"2026-04-01","name":"Shop rent","repeats_every_months":1}]})"));
  EXPECT_EQ(system.find("my note"), std::string::npos);
  EXPECT_EQ(system.find("0772123456"), std::string::npos);
  // The question follows as a message of its own, unchanged and not mixed into the system text.
  EXPECT_EQ(body["messages"][1], json::parse(R"({"content":"How am I doing?","role":"user"})"));
}

}  // namespace
}  // namespace tindo
