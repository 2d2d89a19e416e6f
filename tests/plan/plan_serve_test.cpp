// The planning commands through the real program in serve mode, on a fixed clock.
#include <gtest/gtest.h>

#include <functional>

#include "app/app_state.hpp"
#include "base/files.hpp"
#include "books/books_file.hpp"
#include "books/settings.hpp"
#include "books/transaction_writer.hpp"
#include "support/pdf_tools.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo::testing {
namespace {

using nlohmann::json;

// The refusal every command in the last test must give while a PIN is set, compared in full.
constexpr char kLocked[] = "Tindo is locked. Enter your PIN first.";

// Each test seeds the books if it needs rows, calls start with the moment the program should take
// as now, then sends commands and checks the JSON that comes back.
class PlanServeTest : public ::testing::Test {
 protected:
  // Books written before the program starts, as the owner left them.
  void seed(const std::function<void(Db&)>& fill) {
    const auto folder = home_.path() / "data" / kAppIdentifier;
    // Does nothing when the folder is already there, so seed also works after an earlier program
    // in the same test has run on this home folder.
    std::filesystem::create_directories(folder);
    auto db = open_books_file(folder / "tindo.db");
    fill(*db);
  }
  ServeProcess& start(const char* now) {
    // The clock reaches the child program through its environment, so it is fixed for that
    // program's whole life. A second start builds the new program before the assignment destroys
    // the old one; reset tindo_ first if the two must not overlap.
    tindo_ = std::make_unique<ServeProcess>(home_.path(),
                                            std::map<std::string, std::string>{{"TINDO_NOW", now}});
    // EXPECT rather than ASSERT, because ASSERT needs a void function and this one returns a
    // reference. A program that failed to start therefore reports its error output here and the
    // test carries on.
    EXPECT_TRUE(tindo_->running()) << tindo_->error_output();
    return *tindo_;
  }

  // Declared before tindo_ because members are destroyed in reverse order: the program's handle
  // goes first, then the folder it works in.
  TempFolder home_;
  std::unique_ptr<ServeProcess> tindo_;
};

void exec(Db& db, const char* sql) { db.exec(sql); }

// Goes through the real writer, unlike the plain SQL used for bills and customers. Amounts are
// positive and `kind` decides whether the money comes in or goes out.
void transaction(Db& db, const char* date, const char* kind, int64_t amount, int64_t account,
                 const char* scope = "personal", int64_t fee = 0, const char* reference = "") {
  TxInput tx;
  tx.date = date;
  tx.kind = read_tx_kind(kind);
  tx.amount = amount;
  tx.account_id = account;
  tx.scope = scope;
  tx.fee = fee;
  tx.reference = reference;
  write_transaction(db, tx);
}

// Accounts now 700,000; 10,000 a day of spending; a late monthly rent; one customer due in
// ten days and one already late.
void forecast_books(Db& db) {
  transaction(db, "2025-02-01", "income", 1000000, 1);
  transaction(db, "2025-03-01", "expense", 300000, 1);
  // Due five days before the fixed today, so the forecast has to charge it today as late and then
  // carry on with the 5th of each following month.
  exec(db,
       "INSERT INTO bills(name, amount, next_due, repeat_months) VALUES "
       "('Rent', 400000, '2025-03-05', 1)");
  // The receivables below refer to these clients as 1 and 2, which holds only while the clients
  // table is empty beforehand. Kato is the one due in ten days, Amina the late one.
  exec(db, "INSERT INTO clients(name) VALUES ('Kato'), ('Amina')");
  exec(db,
       "INSERT INTO receivables(client_id, amount, due_date) VALUES (1, 150000, '2025-03-20'), "
       "(2, 50000, '2025-03-01')");
}

// Flattens each event into one line so that a failed comparison reads as a short table. The
// program's order is kept, so the comparison checks order as well as content.
std::vector<std::string> event_lines(const json& forecast) {
  std::vector<std::string> out;
  for (const json& e : forecast["events"]) {
    // dump() prints the amounts as raw JSON, so a number sent as a string would show its quotes
    // and fail the match.
    out.push_back(e["date"].get<std::string>() + " " + e["kind"].get<std::string>() + " " +
                  e["name"].get<std::string>() + " " + e["amount"].dump() + " " +
                  e["balance_after"].dump() + (e["late"].get<bool>() ? " late" : ""));
  }
  return out;
}

TEST_F(PlanServeTest, ForecastWithAndWithoutMoneyOwed) {
  seed(forecast_books);
  ServeProcess& tindo = start("2025-03-10 09:00:00");

  // `days` is left out here and sent as null further down; both must give 60.
  const json with = tindo.ok("forecast", {{"includeOwed", true}});
  EXPECT_EQ(with["today"], "2025-03-10");
  EXPECT_EQ(with["days"], 60);
  // One point for each day plus one for today.
  EXPECT_EQ(with["points"].size(), 61u);
  // Balances include the daily spending up to the event. Kato: 300,000 after rent, less 10 days at
  // 10,000, plus 150,000 gives 350,000. The 5 April rent: 16 more days take 160,000 and the rent
  // 400,000, leaving -210,000.
  EXPECT_EQ(event_lines(with), (std::vector<std::string>{
                                   "2025-03-10 bill Rent 400000 300000 late",
                                   "2025-03-20 owed Kato 150000 350000",
                                   "2025-04-05 bill Rent 400000 -210000",
                                   "2025-05-05 bill Rent 400000 -910000",
                               }));
  // The lowest point falls on the last day, not on a bill: four days of spending after 5 May take
  // -910,000 down to -950,000. That is why it equals the closing sentence's figure.
  EXPECT_EQ(with["sentences"], json::parse(R"json([
    "You have UGX 700,000 today across all your accounts.",
    "Your everyday spending is about UGX 10,000 a day, based on the last 30 days.",
    "Rent is late. After paying it you'll have about UGX 300,000.",
    "On 20 Mar, if Kato pays UGX 150,000, you'll have about UGX 350,000.",
    "On 5 Apr, after Rent, you'll have about -UGX 210,000.",
    "On 5 May, after Rent, you'll have about -UGX 910,000.",
    "Lowest point: -UGX 950,000 on 9 May.",
    "Money runs out around 5 Apr. Bring money in earlier or move a bill to avoid this.",
    "UGX 50,000 owed to you is already late, so it is not counted here. Collecting it would help.",
    "In 60 days you'll have about -UGX 950,000."
  ])json"));

  // Without Kato's 150,000 each later balance is lower by exactly that much, for example -360,000
  // instead of -210,000 on 5 April.
  const json without = tindo.ok("forecast", {{"includeOwed", false}, {"days", nullptr}});
  EXPECT_EQ(without["include_owed"], false);
  EXPECT_EQ(event_lines(without), (std::vector<std::string>{
                                      "2025-03-10 bill Rent 400000 300000 late",
                                      "2025-04-05 bill Rent 400000 -360000",
                                      "2025-05-05 bill Rent 400000 -1060000",
                                  }));
  // Amina's late 50,000 is reported even when owed money is switched off, and Kato's payment, not
  // yet due, is not added to it.
  EXPECT_EQ(without["late_owed_not_counted"], 50000);
  EXPECT_EQ(without["runs_out"], "2025-04-05");
  EXPECT_EQ(without["sentences"].back(), "In 60 days you'll have about -UGX 1,100,000.");

  struct Case {
    json days;
    int64_t expected;
    const char* last_day;
  };
  // `days` is held between 1 and 366 without an error: 400 becomes 366, while 0 and -3 become 1.
  // The value 366 itself and 30 pass through unchanged.
  const Case cases[] = {
      {400, 366, "2026-03-11"}, {366, 366, "2026-03-11"}, {0, 1, "2025-03-11"},
      {-3, 1, "2025-03-11"},    {1, 1, "2025-03-11"},     {30, 30, "2025-04-09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days.dump());
    const json f = tindo.ok("forecast", {{"includeOwed", true}, {"days", c.days}});
    EXPECT_EQ(f["days"], c.expected);
    EXPECT_EQ(f["points"].size(), static_cast<size_t>(c.expected + 1));
    EXPECT_EQ(f["points"].back()["date"], c.last_day);
    // rfind with position 0 tests only for a prefix, so the balance that follows is left
    // unchecked.
    EXPECT_EQ(f["sentences"].back().get<std::string>().rfind(
                  "In " + std::to_string(c.expected) + " days you'll have about ", 0),
              0u);
  }
  // A year ahead: twelve repeats of the rent after today's late one, each on the 5th.
  const json year = tindo.ok("forecast", {{"includeOwed", false}, {"days", 400}});
  EXPECT_EQ(year["events"].size(), 13u);
  EXPECT_EQ(year["events"][12]["date"], "2026-03-05");
  EXPECT_EQ(year["runs_out"], "2025-04-05");
}

TEST_F(PlanServeTest, WhatIfSentencesAndRefusalsInOrder) {
  // A single old income and no expenses: with no everyday spending, every drop in the forecasts
  // below comes from the what-if cost alone.
  seed([](Db& db) { transaction(db, "2025-02-01", "income", 2000000, 1); });
  ServeProcess& tindo = start("2025-03-10 09:00:00");
  const json fridge = {
      {"name", " Fridge "}, {"amount", 400000}, {"monthly", true}, {"start", "2025-03-15"}};
  struct Refusal {
    json args;
    const char* error;
  };
  // Each row but the first two gets one step further than the row before. `includeOwed` is judged
  // before `whatIf`, so the 5 in the second row goes unmentioned; a missing field is reported
  // before the zero amount, and the zero amount before the impossible date.
  const Refusal refusals[] = {
      {{{"whatIf", fridge}},
       "invalid args `includeOwed` for command `forecast_what_if`: command forecast_what_if "
       "missing required key includeOwed"},
      {{{"includeOwed", "yes"}, {"whatIf", 5}},
       "invalid args `includeOwed` for command `forecast_what_if`: invalid type: string "
       "\"yes\", expected a boolean"},
      {{{"includeOwed", true}},
       "invalid args `whatIf` for command `forecast_what_if`: command forecast_what_if missing "
       "required key whatIf"},
      {{{"includeOwed", true}, {"whatIf", {{"name", "TV"}, {"amount", 0}, {"monthly", false}}}},
       "invalid args `whatIf` for command `forecast_what_if`: missing field `start`"},
      {{{"includeOwed", true},
        {"whatIf", {{"name", "TV"}, {"amount", 0}, {"monthly", false}, {"start", "2025-13-01"}}}},
       "Enter what it would cost"},
      {{{"includeOwed", true},
        {"whatIf", {{"name", "TV"}, {"amount", 5}, {"monthly", false}, {"start", "2025-13-01"}}}},
       "Invalid date: 2025-13-01"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.args.dump());
    EXPECT_EQ(tindo.error("forecast_what_if", r.args), r.error);
  }

  const json w = tindo.ok("forecast_what_if", {{"includeOwed", true}, {"whatIf", fridge}});
  EXPECT_EQ(w["forecast"]["days"], 60);
  // The spaces around the name are trimmed. A third payment would fall on 15 May, past the 60-day
  // end on 9 May, so there are two.
  EXPECT_EQ(event_lines(w["forecast"]), (std::vector<std::string>{
                                            "2025-03-15 bill What if: Fridge 400000 1600000",
                                            "2025-04-15 bill What if: Fridge 400000 1200000",
                                        }));
  EXPECT_EQ(w["sentence"],
            "With Fridge at UGX 400,000 a month, your lowest point would be UGX 1,200,000 on 15 "
            "Apr, instead of UGX 2,000,000. You would still have UGX 1,200,000 after 60 days, so "
            "it looks affordable.");
  // A blank name and a start date already past: the name falls back to "What if" in the event and
  // "this cost" in the sentence, and the cost lands on today.
  const json car = tindo.ok(
      "forecast_what_if",
      {{"includeOwed", false},
       {"whatIf",
        {{"name", "\t"}, {"amount", 2500000}, {"monthly", false}, {"start", "2025-01-01"}}}});
  EXPECT_EQ(event_lines(car["forecast"]),
            (std::vector<std::string>{"2025-03-10 bill What if 2500000 -500000"}));
  EXPECT_EQ(car["sentence"],
            "With this cost at UGX 2,500,000, your lowest point would be -UGX 500,000 on 10 Mar, "
            "instead of UGX 2,000,000. Your money would run out around 10 Mar, so it is not "
            "affordable yet at this pace.");
}

// Rows for the six full months from September 2024 to February 2025. Best and worst month are each
// decided by 500, so a fee or cost left out would change the answer.
void busy_business(Db& db) {
  set_meta(db, "biz_name", "Mama Rose Shop");
  transaction(db, "2024-09-05", "income", 100000, 2, "business", 0, "MP240905.1234");
  // The fee counts as a cost: September makes 100,000 - 40,000 - 500 = 59,500, just behind
  // December's 60,000.
  transaction(db, "2024-09-06", "expense", 40000, 2, "business", 500);
  transaction(db, "2024-11-10", "income", 50000, 1, "business");
  transaction(db, "2024-11-10", "expense", 110500, 1, "business");
  // Has a reference, but not one that counts as a Mobile Money ID, so it stays out of the 47%.
  transaction(db, "2024-12-01", "income", 60000, 1, "business", 0, "order-12");
  transaction(db, "2025-01-15", "expense", 60000, 1, "business");
  // Personal, so it stays out of the profit, yet it lowers the balance by 10,100 and adds a sixth
  // day with records.
  transaction(db, "2025-02-28", "expense", 10000, 2, "personal", 100);
  exec(db, "INSERT INTO clients(name) VALUES ('Kato')");
  exec(db, "INSERT INTO receivables(client_id, amount, due_date) VALUES (1, 50000, '2025-04-01')");
}

TEST_F(PlanServeTest, BusinessReportOnEmptyAndBusyBooks) {
  {
    ServeProcess& empty = start("2025-03-10 09:00:00");
    const json r = empty.ok("business_report");
    EXPECT_EQ(r["best"], nullptr);
    EXPECT_EQ(r["total_in"], 0);
    EXPECT_EQ(r["sentences"], json::parse(R"json([
      "No business money was recorded in these six months, so this report has nothing to show yet. Tag business money as Business when you record it."
    ])json"));
    // Lets go of the first program before seed opens the same books file. `empty` refers to the
    // destroyed object from here on, so nothing may use it.
    tindo_.reset();
  }
  seed(busy_business);
  ServeProcess& tindo = start("2025-03-10 09:00:00");
  const json r = tindo.ok("business_report");
  EXPECT_EQ(r["business"]["name"], "Mama Rose Shop");
  EXPECT_EQ(r["best"]["month"], "2024-12");
  EXPECT_EQ(r["worst"]["month"], "2024-11");
  // The business loss of 1,000 and the personal 10,100 together, over both accounts.
  EXPECT_EQ(r["balance_now"], -11100);
  // Fractions are dropped, not rounded: -1,000 / 6 gives -166, and 100,000 of 210,000 gives 47%.
  // The profitable months are September and December; October and February, at zero, do not count.
  EXPECT_EQ(r["sentences"], json::parse(R"json([
    "Over six months the business took in UGX 210,000 and spent UGX 211,000, a loss of UGX 1,000.",
    "On average UGX 35,000 came in each month and -UGX 166 was left after costs.",
    "2 of 6 months made a profit.",
    "Best month: Dec 2024 (UGX 60,000). Weakest month: Nov 2024 (-UGX 60,500).",
    "47% of the money received carries a Mobile Money transaction ID, so it can be checked against the MTN or Airtel statement.",
    "Records were kept on 6 of the 181 days in the period.",
    "Customers owe the business UGX 50,000."
  ])json"));
}

TEST_F(PlanServeTest, SaveBusinessReportToDownloadsAndAChosenPath) {
  if (!pdf_tools_installed()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  seed(busy_business);
  ServeProcess& tindo = start("2025-03-10 09:05:00");
  const std::string downloaded = tindo.ok("save_business_report");
  // With no `dest` the name is built from the fixed clock, 09:05 becoming 0905.
  EXPECT_EQ(downloaded,
            (home_.path() / "Downloads" / "Tindo-business-report-20250310-0905.pdf").string());
  const std::string chosen = (home_.path() / "report for the bank.pdf").string();
  EXPECT_EQ(tindo.ok("save_business_report", {{"dest", chosen}}), chosen);
  for (const std::string& path : {downloaded, chosen}) {
    SCOPED_TRACE(path);
    const PdfReading reading = read_pdf(path, home_.path() / "pages");
    EXPECT_TRUE(reading.checks) << reading.check_output;
    EXPECT_EQ(reading.pages, 1);
    // The PDF writes negative money with the true minus sign U+2212, while the JSON sentences use
    // a plain hyphen.
    for (const char* text :
         {"Mama Rose Shop", "BUSINESS REPORT", "1 September 2024 to 28 February 2025", "Sep 2024",
          "Feb 2025", "Customers owe the business UGX 50,000.",
          "Money in all accounts on 10 March 2025: \u2212UGX 11,100"}) {
      EXPECT_NE(reading.text.find(text), std::string::npos) << text << "\n" << reading.text;
    }
  }
}

// One program serves the table: its clock stays on the last evening of a tax year, and each
// row makes its books through the commands the page sends, its money dated on either side of
// the year's edges.
TEST_F(PlanServeTest, TaxGuideAcrossTheYear) {
  struct MoneyIn {
    const char* date;
    int64_t amount;
    const char* scope;
  };
  struct Case {
    const char* name;
    const char* kind;
    std::vector<MoneyIn> money_in;
    std::vector<std::string> sentences;
  };
  // The tax year runs from 1 July to 30 June. In the first row, 30 June 2025 belongs to 2024/25
  // and one day later to 2025/26. As the clock stands on the last day, the projected year equals
  // the sales so far.
  const Case cases[] = {
      {"sales on the year's first day and on last year's last",
       "shop",
       {{"2025-06-30", 8000000, "business"}, {"2025-07-01", 36500000, "business"}},
       {"So far in 2025/26 the business has taken in UGX 36,500,000 over 12 months. At that "
        "pace the year comes to about UGX 36,500,000.",
        "Presumptive tax for that would be about UGX 112,500 a year if you show URA your "
        "records (Tindo is your records), or UGX 200,000 without records.",
        "Last year (2024/25) the business took in UGX 8,000,000; no presumptive tax was due on "
        "that (under UGX 10 million). Its return is due by 31 December 2025."}},
      {"over the limit on the year's last day",
       "services",
       {{"2026-06-30", 150000000, "business"}},
       {"So far in 2025/26 the business has taken in UGX 150,000,000 over 12 months. At that "
        "pace the year comes to about UGX 150,000,000.",
        "That is over UGX 150 million, so presumptive tax would not apply. The business would "
        "file a normal income tax return on its profit. Talk to an accountant before 31 "
        "December 2026.",
        "Sales are above the VAT line (UGX 75 million in three months or UGX 300 million a "
        "year). The business must register for VAT and use EFRIS. Talk to URA or an "
        "accountant now.",
        "Doctors, dentists, architects, engineers, accountants, lawyers, entertainers, "
        "utilities and builders cannot use presumptive tax. If that is your work, ask an "
        "accountant."}},
      {"personal money only",
       "services",
       {{"2026-01-02", 500000, "personal"}},
       {"No business money in is recorded yet, so there is nothing to work out. Mark sales as "
        "Business to see a guide here."}},
  };
  ServeProcess& tindo = start("2026-06-30 23:30:00");
  std::vector<int64_t> last_rows;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The books persist between rows, so the previous row's money is deleted first; otherwise its
    // sales would be added to this row's totals.
    for (const int64_t id : last_rows) tindo.ok("delete_transaction", {{"id", id}});
    last_rows.clear();
    tindo.ok("save_business_profile", {{"profile", {{"name", "Mama Rose"}, {"kind", c.kind}}}});
    for (const MoneyIn& in : c.money_in) {
      const json tx = {{"date", in.date},
                       {"kind", "income"},
                       {"amount", in.amount},
                       {"account_id", 1},
                       {"scope", in.scope}};
      last_rows.push_back(tindo.ok("save_transaction", {{"tx", tx}}).get<int64_t>());
    }
    const json g = tindo.ok("tax_guide");
    EXPECT_EQ(g["rules_checked"], "12 November 2026");
    // Compares the whole list, so a sentence that should not appear, such as the professions note
    // for a shop, fails the row too.
    EXPECT_EQ(g["sentences"], json(c.sentences));
  }
}

TEST_F(PlanServeTest, EveryCommandAnswersTheLockAfterItsArguments) {
  // A stored PIN hash is enough to lock the program, and the test never enters a PIN.
  seed([](Db& db) { set_meta(db, "pin_hash", "not a real hash"); });
  ServeProcess& tindo = start("2025-03-10 09:00:00");
  struct Case {
    const char* command;
    json bad_args;
    const char* argument_error;
    json good_args;
  };
  // Well formed but with values the unlocked command would refuse, such as the zero amount.
  // Getting the lock message shows that the lock comes after the shape of the arguments and before
  // their values.
  const json what_if = {{"name", ""}, {"amount", 0}, {"monthly", false}, {"start", "x"}};
  const Case cases[] = {
      {"forecast",
       {{"days", 5}},
       "invalid args `includeOwed` for command `forecast`: command forecast missing required key "
       "includeOwed",
       {{"includeOwed", true}}},
      {"forecast",
       {{"includeOwed", true}, {"days", "5"}},
       "invalid args `days` for command `forecast`: invalid type: string \"5\", expected i64",
       {{"includeOwed", true}, {"days", 5}}},
      {"forecast_what_if",
       {{"includeOwed", true}, {"whatIf", {{"name", "x"}}}},
       "invalid args `whatIf` for command `forecast_what_if`: missing field `amount`",
       {{"includeOwed", true}, {"whatIf", what_if}}},
      {"save_business_report",
       {{"dest", 5}},
       "invalid args `dest` for command `save_business_report`: invalid type: integer `5`, "
       "expected a string",
       {{"dest", nullptr}}},
      {"fee_watch",
       json::object(),
       "invalid args `month` for command `fee_watch`: command fee_watch missing required key "
       "month",
       {{"month", "2025-03"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(tindo.error(c.command, c.bad_args), c.argument_error);
    EXPECT_EQ(tindo.error(c.command, c.good_args), kLocked);
  }
  // These two are sent without arguments, so the lock is the first thing they can answer with.
  for (const char* command : {"business_report", "tax_guide"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(tindo.error(command), kLocked);
  }
}

}  // namespace
}  // namespace tindo::testing
