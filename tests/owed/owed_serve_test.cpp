/*
 * Drives serve mode as a real child process and checks its JSON replies and the notices it writes
 * to standard error. write_the_day plays one trading day through the commands, and the test then
 * starts new processes on the same home folder with a later TINDO_NOW, so saved books and shown
 * marks carry over while the clock moves. Row ids follow from the order of the saves, and later
 * checks rely on them: reminder keys such as owed-5 and client id 3 change if a save is added or
 * moved.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "owed/upcoming_reminders.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::ServeProcess;
using testing::TempFolder;

// The notices serve mode wrote to standard error, in order.
std::vector<json> notices(ServeProcess& tindo) {
  // Returns only the value under "notify". A line counts only when it begins with exactly that
  // key, without a space after the brace, so other text on standard error is passed over, while a
  // malformed notice line makes the parser throw and fails the test.
  std::vector<json> out;
  std::istringstream lines(tindo.error_output());
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("{\"notify\"")) continue;
    out.push_back(json::parse(line)["notify"]);
  }
  return out;
}

// The id is a JSON number here, so a notice sent with its id as text would not compare equal.
json notice(int32_t id, const std::string& title, const std::string& body) {
  return {{"id", id}, {"title", title}, {"body", body}};
}

// `id` is json so that a caller can pass null for a new receivable or a number to edit one. The
// phone is always empty, and an edit built here therefore never brings a new number.
json receivable(const json& id, const char* client, int64_t amount, const char* due,
                const char* what = "") {
  return {{"receivable",
           {{"id", id},
            {"client", client},
            {"phone", ""},
            {"description", what},
            {"amount", amount},
            {"due_date", due}}}};
}

// Every payment built here goes to account 1. The payment commands spell the key accountId, unlike
// the snake_case keys inside a receivable.
json pay(int64_t id, int64_t amount, const char* date) {
  return {{"id", id}, {"accountId", 1}, {"amount", amount}, {"date", date}};
}

// The owed item with `id`, or null.
json owed_item(ServeProcess& tindo, int64_t id) {
  // The page is held in a local because the loop walks references into it. A cancelled receivable
  // is absent from the items, so the caller gets null for it just as for an unknown id.
  const json page = tindo.ok("owed");
  for (const json& item : page["items"]) {
    if (item["id"] == id) return item;
  }
  return nullptr;
}

// Receivables get ids 1 Kato, 2 Amina, 3 the cancelled one, 4 and 5 for Grace's credit; clients
// get 1, 2 and 3 in the same order. At the end Kato owes 40,000, Amina 20,000 and Grace 3,000,
// which are the figures the notices are checked against.
void write_the_day(ServeProcess& tindo) {
  // Money owed: added, edited, cancelled, paid in part and in full.
  const int64_t kato =
      tindo.ok("save_receivable", receivable(nullptr, "Kato Traders", 50000, "2025-03-10"));
  // Padding and small letters still find the same client, and the date without a leading zero is
  // accepted. The reply is the id that was sent, which shows the row was edited and not added
  // again.
  EXPECT_EQ(tindo.ok("save_receivable",
                     receivable(kato, " kato traders ", 60000, "2025-3-10", " chairs ")),
            kato);
  const int64_t amina =
      tindo.ok("save_receivable", receivable(nullptr, "Amina", 20000, "2025-03-05"));
  const int64_t dropped =
      tindo.ok("save_receivable", receivable(nullptr, "Amina", 9000, "2025-03-06"));
  EXPECT_EQ(tindo.ok("cancel_receivable", {{"id", dropped}}), nullptr);
  EXPECT_EQ(owed_item(tindo, dropped), nullptr);
  // The refused save must not leave a client called Nobody behind, which the count of two clients
  // below confirms.
  EXPECT_EQ(tindo.error("save_receivable", receivable(nullptr, "Nobody", 0, "2025-03-06")),
            "Amount must be more than zero");
  EXPECT_EQ(tindo.ok("owed")["clients"].size(), 2u);

  // Of 60,000 owed, 20,000 leaves 40,000: one shilling more is refused, and exactly 40,000 closes
  // the debt.
  const int64_t part = tindo.ok("record_receivable_payment", pay(kato, 20000, "2025-3-10"));
  EXPECT_EQ(tindo.error("record_receivable_payment", pay(kato, 40001, "2025-03-10")),
            "That is more than what is still owed (UGX 40,000)");
  const int64_t rest = tindo.ok("record_receivable_payment", pay(kato, 40000, "2025-03-10"));
  json item = owed_item(tindo, kato);
  EXPECT_EQ(item["status"], "paid");
  EXPECT_EQ(item["outstanding"], 0);
  // The search finds both payments because each income carries the receivable's description, so
  // two rows are expected.
  const json incomes =
      tindo.ok("list_transactions", {{"filter", {{"kind", "income"}, {"search", "chairs"}}}});
  ASSERT_EQ(incomes.size(), 2u) << incomes.dump();
  EXPECT_EQ(incomes[0]["payee"], "Kato Traders");
  EXPECT_EQ(incomes[0]["scope"], "business");
  EXPECT_EQ(incomes[0]["date"], "2025-03-10");

  // Deleting the income gives the payment back.
  tindo.ok("delete_transaction", {{"id", rest}});
  // Without the deleted 40,000 the received sum falls from 60,000 to 20,000, so the status goes
  // back from paid to open.
  item = owed_item(tindo, kato);
  EXPECT_EQ(item["status"], "open");
  EXPECT_EQ(item["received"], 20000);
  EXPECT_EQ(item["outstanding"], 40000);
  EXPECT_NE(part, rest);

  const json page = tindo.ok("owed");
  // 40,000 from Kato and 20,000 from Amina. Kato's debt is due today and is not overdue yet;
  // Amina's was due on the 5th, five days ago, so it alone makes up the overdue figures.
  EXPECT_EQ(page["total_outstanding"], 60000);
  EXPECT_EQ(page["overdue_total"], 20000);
  EXPECT_EQ(page["overdue_count"], 1);
  EXPECT_EQ(owed_item(tindo, amina)["days_left"], -5);

  // The credit book: credit given twice to one customer, one payment over both debts.
  const int64_t sugar = tindo.ok(
      "credit_give",
      {{"client", "Grace Nakato"}, {"phone", "0772 123456"}, {"amount", 10000}, {"what", "sugar"}});
  // The name in small letters and without a phone joins the customer above, whose spelling and
  // number stay as they were.
  tindo.ok("credit_give", {{"client", "grace nakato"}, {"amount", 5000}});
  const json before = tindo.ok("credit_book");
  EXPECT_EQ(before["customers"][2],
            json::parse(R"({"client_id": 3, "name": "Grace Nakato", "phone": "0772 123456",
                            "balance": 15000, "oldest_days": 0})"));
  EXPECT_EQ(
      tindo.error("credit_pay",
                  {{"clientId", 3}, {"accountId", 1}, {"amount", 15001}, {"date", "2025-03-10"}}),
      "That is more than Grace Nakato owes (UGX 15,000)");
  // The payment settles the older debt first: 10,000 closes the sugar, and the remaining 2,000
  // brings the second debt from 5,000 down to 3,000.
  tindo.ok("credit_pay",
           {{"clientId", 3}, {"accountId", 1}, {"amount", 12000}, {"date", "2025-03-10"}});
  EXPECT_EQ(owed_item(tindo, sugar)["status"], "paid");
  const json book = tindo.ok("credit_book");
  // The total is 40,000 + 20,000 + 3,000. Amina's oldest_days is 0 although her due date is five
  // days past, so that figure does not count from the due date.
  EXPECT_EQ(book, json::parse(R"({"customers": [
      {"client_id": 1, "name": "Kato Traders", "phone": "", "balance": 40000, "oldest_days": 0},
      {"client_id": 2, "name": "Amina", "phone": "", "balance": 20000, "oldest_days": 0},
      {"client_id": 3, "name": "Grace Nakato", "phone": "0772 123456", "balance": 3000,
       "oldest_days": 0}],
      "total": 63000, "owing": 3})"));

  // The customer's statement.
  tindo.ok("save_business_profile",
           {{"profile", {{"name", "Mama Rose Shop"}, {"pay_to", "MTN 0772 000111"}}}});
  const json statement = tindo.ok("credit_statement", {{"clientId", 3}});
  // The balance runs from line to line: 10,000, then 15,000, then 3,000. The payment appears once
  // with its full 12,000 even though it was split over two debts.
  EXPECT_EQ(statement["lines"], json::parse(R"([
      {"date": "2025-03-10", "kind": "took", "amount": 10000, "what": "sugar", "balance": 10000},
      {"date": "2025-03-10", "kind": "took", "amount": 5000, "what": "On credit", "balance": 15000},
      {"date": "2025-03-10", "kind": "paid", "amount": 12000, "what": "", "balance": 3000}])"));
  // The greeting uses the first name only. The second purchase has no bracketed text, so the "On
  // credit" wording of the statement line is left out of the message.
  const std::string text =
      "Hello Grace, here is your account with Mama Rose Shop.\n\n10 Mar: took UGX 10,000 "
      "(sugar)\n10 Mar: took UGX 5,000\n10 Mar: paid UGX 12,000\n\nYou owe now: UGX 3,000\nPay "
      "to: MTN 0772 000111";
  EXPECT_EQ(statement["message"]["text"], text);
  // The leading 0 of the number gives way to +256 and its space is dropped. The body is the same
  // text percent-encoded, with %20 for a space and %0A for a line break.
  EXPECT_EQ(statement["message"]["sms"],
            "sms:+256772123456?body=Hello%20Grace%2C%20here%20is%20your%20account%20with%20Mama%"
            "20Rose%20Shop.%0A%0A10%20Mar%3A%20took%20UGX%2010%2C000%20%28sugar%29%0A10%20Mar%3A%"
            "20took%20UGX%205%2C000%0A10%20Mar%3A%20paid%20UGX%2012%2C000%0A%0AYou%20owe%20now%"
            "3A%20UGX%203%2C000%0APay%20to%3A%20MTN%200772%20000111");
  // This link takes the number in the same international form but without the plus sign.
  EXPECT_TRUE(statement["message"]["whatsapp"].get<std::string>().starts_with(
      "https://wa.me/256772123456?text=Hello%20Grace%2C"));
  EXPECT_EQ(statement["balance"], 3000);

  // Bills for the reminders.
  auto bill = [](const char* name, int64_t amount, const char* due) {
    // An id of 0 asks for a new bill, so the three saves below become bills 1, 2 and 3 instead of
    // overwriting one another.
    return json{{"bill",
                 {{"id", 0},
                  {"name", name},
                  {"amount", amount},
                  {"next_due", due},
                  {"repeat_months", 1},
                  {"category_id", nullptr},
                  {"account_id", nullptr},
                  {"scope", "personal"},
                  {"note", ""}}}};
  };
  tindo.ok("save_bill", bill("Water", 30000, "2025-03-10"));
  tindo.ok("save_bill", bill("Rent", 250000, "2025-03-11"));
  tindo.ok("save_bill", bill("Insurance", 80000, "2025-04-10"));  // 31 days ahead
}

TEST(OwedServe, MoneyOwedCreditBookAndReminders) {
  TempFolder home;
  {
    // 07:30 lies before the reminder hour, so no notice appears while the day is being written and
    // the later processes start without a shown mark.
    ServeProcess tindo(home.path(), {{"TINDO_NOW", "2025-03-10 07:30:00"}});
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    write_the_day(tindo);

    // Reminder settings and their limits; switched off, the save's own tick shows nothing.
    EXPECT_EQ(tindo.ok("reminder_settings"),
              json::parse(R"({"enabled": true, "hour": 8, "close_enabled": true,
                              "close_hour": 20})"));
    // Hours out of range are moved to the nearest limit: 3 becomes 6 and 30 becomes 22.
    EXPECT_EQ(
        tindo.ok(
            "save_reminder_settings",
            {{"settings",
              {{"enabled", false}, {"hour", 3}, {"close_enabled", false}, {"close_hour", 30}}}}),
        json::parse(R"({"enabled": false, "hour": 6, "close_enabled": false,
                              "close_hour": 22})"));
    // The opposite ends: 23 drops to 21 and 12 rises to 17. The missing close_enabled comes back
    // as true, although the save before had switched it off.
    EXPECT_EQ(tindo.ok("save_reminder_settings",
                       {{"settings", {{"enabled", true}, {"hour", 23}, {"close_hour", 12}}}}),
              json::parse(R"({"enabled": true, "hour": 21, "close_enabled": true,
                              "close_hour": 17})"));
    // This last save puts 8 and 20 back, and the times chosen for the processes below depend on
    // those two hours.
    EXPECT_EQ(tindo.ok("save_reminder_settings", {{"settings", {{"enabled", true}, {"hour", 8}}}}),
              json::parse(R"({"enabled": true, "hour": 8, "close_enabled": true,
                              "close_hour": 20})"));
    EXPECT_EQ(tindo.error("save_reminder_settings", {{"settings", {{"hour", 8}}}}),
              "invalid args `settings` for command `save_reminder_settings`: missing field "
              "`enabled`");

    // What falls due over the next 30 days.
    const json upcoming = tindo.ok("upcoming_reminders");
    // Sorted by date, with bills before money owed on the same day. Rent appears twice, on its eve
    // and on its day. Amina's debt is already past due and the insurance is a day too far ahead,
    // so neither is listed.
    const json expected = {
        {{"id", reminder_id("bill-1-2025-03-10")},
         {"date", "2025-03-10"},
         {"title", "Water is due today"},
         {"body", "UGX 30,000 to pay. Open Tindo and press Mark paid when it's done."}},
        {{"id", reminder_id("bill-2-2025-03-11-eve")},
         {"date", "2025-03-10"},
         {"title", "Rent is due tomorrow"},
         {"body", "UGX 250,000 on Tue 11 Mar. Check there is enough on the account."}},
        {{"id", reminder_id("owed-1-2025-03-10")},
         {"date", "2025-03-10"},
         {"title", "Kato Traders should pay today"},
         {"body", "UGX 40,000 for chairs. Open Tindo to send a polite reminder by WhatsApp."}},
        {{"id", reminder_id("bill-2-2025-03-11")},
         {"date", "2025-03-11"},
         {"title", "Rent is due today"},
         {"body", "UGX 250,000 to pay. Open Tindo and press Mark paid when it's done."}},
        {{"id", reminder_id("owed-5-2025-04-09")},
         {"date", "2025-04-09"},
         {"title", "Grace Nakato should pay today"},
         {"body", "UGX 3,000 for On credit. Open Tindo to send a polite reminder by WhatsApp."}},
    };
    EXPECT_EQ(upcoming, expected);

    // Before the reminder hour: nothing.
    EXPECT_EQ(tindo.ok("reminders_tick"), 0);
    EXPECT_EQ(notices(tindo).size(), 0u);
  }
  // Rent falls due tomorrow and is not counted, which leaves the water bill, Kato's 40,000 and
  // Amina's late 20,000.
  const std::string today_body =
      "1 bill to pay (UGX 30,000), UGX 40,000 to come in today, 1 late payment (UGX 20,000).";
  {
    ServeProcess tindo(home.path(), {{"TINDO_NOW", "2025-03-10 08:00:00"}});
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    // The hour itself already counts. The second tick returns 0 because the first one marked the
    // day as shown.
    EXPECT_EQ(tindo.ok("reminders_tick"), 1);
    EXPECT_EQ(tindo.ok("reminders_tick"), 0);
    EXPECT_EQ(notices(tindo), std::vector<json>{notice(999, "Tindo: today", today_body)});
  }
  {
    ServeProcess tindo(home.path(), {{"TINDO_NOW", "2025-03-10 19:59:00"}});
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    // A new process still knows that today's notice was shown, since the mark is kept in the home
    // folder, and the closing hour is one minute away.
    EXPECT_EQ(tindo.ok("reminders_tick"), 0);
  }
  {
    ServeProcess tindo(home.path(), {{"TINDO_NOW", "2025-03-10 20:00:00"}});
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    EXPECT_EQ(tindo.ok("reminders_tick"), 1);
    EXPECT_EQ(tindo.ok("reminders_tick"), 0);
    // Money in is 20,000 from Kato plus 12,000 from Grace; the deleted 40,000 is gone, and goods
    // given on credit do not count as money out.
    EXPECT_EQ(notices(tindo),
              std::vector<json>{notice(
                  reminder_id("close-2025-03-10"), "Tindo: end of day",
                  "In UGX 32,000, out UGX 0. 3 customers still owe UGX 63,000: Kato, Amina and "
                  "1 more.")});
  }
  {
    // The next evening, with the page in Luganda: both notices in one tick, in the back end's
    // English (the page translates only its own texts).
    ServeProcess tindo(home.path(), {{"TINDO_NOW", "2025-03-11 20:05:00"}});
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    tindo.ok("save_locale", {{"currency", "UGX"}, {"language", "lg"}});
    EXPECT_EQ(tindo.ok("reminders_tick"), 2);
    EXPECT_EQ(tindo.ok("reminders_tick"), 0);
    // A day later both bills are due, 30,000 + 250,000, and Kato's 40,000 has joined Amina's
    // 20,000 as late. The payments are all dated the 10th, so the 11th has nothing written down.
    EXPECT_EQ(
        notices(tindo),
        (std::vector<json>{notice(999, "Tindo: today",
                                  "2 bills to pay (UGX 280,000), 2 late payments (UGX 60,000)."),
                           notice(reminder_id("close-2025-03-11"), "Tindo: end of day",
                                  "Nothing written down today. Open Tindo to add today's sales and "
                                  "spending. 3 customers still owe UGX 63,000: Kato, Amina and 1 "
                                  "more.")}));
  }
}

}  // namespace
}  // namespace tindo
