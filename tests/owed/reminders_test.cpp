/*
 * Checks the reminder settings, the list of what falls due over the next thirty days, and the two
 * daily notices. A tick reads the clock, the settings and the shown marks in the meta table,
 * builds the notices that are due and hands them to a desktop object, which these tests replace
 * with a recorder. Each notice has a mark holding the date it was last shown, so tests that tick
 * again on the same day must first delete the marks.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/error.hpp"
#include "books/settings.hpp"
#include "owed/owed_fixture.hpp"
#include "owed/reminder_notices.hpp"
#include "owed/reminder_settings.hpp"
#include "owed/upcoming_reminders.hpp"

namespace tindo::testing {
namespace {

// The id is text here because that is the form in which the desktop receives it; the defaulted
// comparison covers all three fields.
struct Notice {
  std::string id, title, body;
  friend bool operator==(const Notice&, const Notice&) = default;
};

// Keeps what would have reached the desktop; can be told to fail.
class RecordingDesktop : public Desktop {
 public:
  // Throws before recording, so a failed notice does not appear in `shown`.
  void notify(const std::string& id, const std::string& title, const std::string& body) override {
    if (fail) throw std::runtime_error("no notification service");
    shown.push_back({id, title, body});
  }
  void open_url(const std::string&) override {}
  std::vector<Notice> shown;
  bool fail = false;
};

// The app holds a plain pointer to desktop_, which lives only as long as the test object, so
// TearDown takes the pointer away again.
class RemindersTest : public OwedFixture {
 protected:
  void SetUp() override {
    OwedFixture::SetUp();
    app().desktop = &desktop_;
  }
  void TearDown() override { app().desktop = nullptr; }

  // Writes the row directly, which lets a test store an inactive bill or an impossible due date
  // such as 2025-13-01.
  void bill(const char* name, int64_t amount, const char* next_due, int active = 1) {
    SQLite::Statement q(db(),
                        "INSERT INTO bills(name, amount, next_due, active) VALUES (?1,?2,?3,?4)");
    q.bind(1, name);
    q.bind(2, amount);
    q.bind(3, next_due);
    q.bind(4, active);
    q.exec();
  }
  // Moves the clock and then ticks. The result is the number of notices that reached the desktop,
  // so a notice that was due but failed is not counted.
  int64_t tick_at(const char* local) {
    Clock::set_local_now(local);
    return ok("reminders_tick").get<int64_t>();
  }
  // Returns nullopt when the key was never written, which for a shown mark means the notice has
  // not been dealt with.
  std::optional<std::string> mark(const char* key) { return get_meta(db(), key); }

  RecordingDesktop desktop_;
};

TEST_F(RemindersTest, SettingsReadWithTheirDefaultsAndLimits) {
  EXPECT_EQ(
      ok("reminder_settings"),
      Json::parse(R"({"enabled": true, "hour": 8, "close_enabled": true, "close_hour": 20})"));
  struct Case {
    const char* key;
    const char* stored;
    const char* field;
    Json value;
  };
  // A stored hour outside its limits falls back to the default and is not moved to the limit: 5
  // reads as 8, not 6. A plus sign and leading zeros are accepted, so "021" is 21, while spaces, a
  // minus sign, a decimal point or a number too large are not. A switch is off only for exactly
  // "0".
  const Case cases[] = {
      {"reminders_hour", "5", "hour", 8},
      {"reminders_hour", "22", "hour", 8},
      {"reminders_hour", "abc", "hour", 8},
      {"reminders_hour", "", "hour", 8},
      {"reminders_hour", " 9", "hour", 8},
      {"reminders_hour", "-9", "hour", 8},
      {"reminders_hour", "9.0", "hour", 8},
      {"reminders_hour", "+", "hour", 8},
      {"reminders_hour", "+9", "hour", 9},
      {"reminders_hour", "021", "hour", 21},
      {"reminders_hour", "99999999999", "hour", 8},
      {"day_close_hour", "16", "close_hour", 20},
      {"day_close_hour", "23", "close_hour", 20},
      {"day_close_hour", "17", "close_hour", 17},
      {"day_close_hour", "22", "close_hour", 22},
      {"reminders_on", "no", "enabled", true},
      {"reminders_on", "false", "enabled", true},
      {"reminders_on", "", "enabled", true},
      {"reminders_on", "00", "enabled", true},
      {"reminders_on", "0", "enabled", false},
      {"day_close_on", "0", "close_enabled", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    // Removes what the row before stored, so each row is read against defaults alone.
    db().exec("DELETE FROM meta WHERE key LIKE 'reminders_%' OR key LIKE 'day_close_%'");
    set_meta(db(), c.key, c.stored);
    EXPECT_EQ(ok("reminder_settings")[c.field], c.value);
  }
}

TEST_F(RemindersTest, SavingClampsTheHours) {
  struct Case {
    Json settings;
    const char* stored;  // on, hour, close on, close hour
  };
  // Saving moves hours to the nearest limit, unlike reading: 3 is stored as 6 and 30 as 22. Fields
  // left out are written with their defaults, so all four values are in the table after any save,
  // and unknown fields are ignored.
  const Case cases[] = {
      {{{"enabled", false}, {"hour", 9}}, "0 9 1 20"},
      {{{"enabled", true}, {"hour", 3}, {"close_enabled", false}, {"close_hour", 12}}, "1 6 0 17"},
      {{{"enabled", true}, {"hour", 23}, {"close_hour", 30}, {"other", 1}}, "1 21 1 22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const Json reply = ok("save_reminder_settings", {{"settings", c.settings}});
    // The reply must equal a fresh read, so the page can show it without asking again.
    EXPECT_EQ(reply, ok("reminder_settings"));
    // The CASE gives the four values a fixed order, since the rows of the table have none of their
    // own.
    EXPECT_EQ(text("SELECT group_concat(value, ' ') FROM (SELECT value FROM meta WHERE key IN "
                   "('reminders_on','reminders_hour','day_close_on','day_close_hour') ORDER BY "
                   "CASE key WHEN 'reminders_on' THEN 1 WHEN 'reminders_hour' THEN 2 WHEN "
                   "'day_close_on' THEN 3 ELSE 4 END)"),
              c.stored);
  }
  const std::string prefix = "invalid args `settings` for command `save_reminder_settings`: ";
  EXPECT_EQ(error("save_reminder_settings", {{"settings", {{"hour", 9}}}}),
            prefix + "missing field `enabled`");
  // Clamping applies only to numbers that fit an unsigned 32-bit integer. -1, 8.5 and 4294967296,
  // one past the largest such value, are refused and not moved to a limit.
  EXPECT_EQ(error("save_reminder_settings", {{"settings", {{"enabled", true}, {"hour", -1}}}}),
            prefix + "invalid value: integer `-1`, expected u32");
  EXPECT_EQ(error("save_reminder_settings", {{"settings", {{"enabled", true}, {"hour", 8.5}}}}),
            prefix + "invalid type: floating point `8.5`, expected u32");
  EXPECT_EQ(
      error("save_reminder_settings", {{"settings", {{"enabled", true}, {"hour", 4294967296}}}}),
      prefix + "invalid value: integer `4294967296`, expected u32");
}

// The numbers are written out because the other tests compute their ids with reminder_id itself
// and would follow a change in it without failing.
TEST_F(RemindersTest, ReminderIdsAreStable) {
  EXPECT_EQ(reminder_id("abc"), 440921331);
  EXPECT_EQ(reminder_id("bill-1-2025-03-04"), 137094039);
  EXPECT_EQ(reminder_id("owed-12-2025-03-10"), 241519630);
}

// Both ends of the range are covered: today and 30 days ahead are listed, yesterday and 31 days
// ahead are not. An eve reminder needs at least 100,000, as School and Water show, and its day
// must not have passed, so Rent, due today, has none.
TEST_F(RemindersTest, UpcomingOverThirtyDays) {
  bill("Rent", 250000, "2025-03-10");       // today: no eve
  bill("School", 100000, "2025-03-11");     // tomorrow: eve today, then due
  bill("Water", 99999, "2025-03-11");       // too small for an eve
  bill("Power", 20000, "2025-04-09");       // 30 days ahead
  bill("Late", 20000, "2025-04-10");        // 31 days ahead
  bill("Gone", 20000, "2025-03-09");        // yesterday
  bill("Stopped", 20000, "2025-03-12", 0);  // not active
  bill("Odd", 20000, "2025-13-01");         // never due
  const int64_t kato = client("Kato");
  // Only the first two are listed. The second asks for 50,000 - 20,000 = 30,000; the third is
  // still marked open but has nothing left to receive.
  owes(kato, 50000, "2025-03-11");
  owes(kato, 50000, "2025-03-12", 20000, "open", "school fees");
  owes(kato, 50000, "2025-03-12", 50000, "open");
  owes(kato, 50000, "2025-03-12", 0, "paid");
  owes(kato, 50000, "2025-03-12", 0, "cancelled");

  const Json expected = Json::parse(R"json([
    {"id": 0, "date": "2025-03-10", "title": "Rent is due today",
     "body": "UGX 250,000 to pay. Open Tindo and press Mark paid when it's done."},
    {"id": 0, "date": "2025-03-10", "title": "School is due tomorrow",
     "body": "UGX 100,000 on Tue 11 Mar. Check there is enough on the account."},
    {"id": 0, "date": "2025-03-11", "title": "School is due today",
     "body": "UGX 100,000 to pay. Open Tindo and press Mark paid when it's done."},
    {"id": 0, "date": "2025-03-11", "title": "Water is due today",
     "body": "UGX 99,999 to pay. Open Tindo and press Mark paid when it's done."},
    {"id": 0, "date": "2025-03-11", "title": "Kato should pay today",
     "body": "UGX 50,000. Open Tindo to send a polite reminder by WhatsApp."},
    {"id": 0, "date": "2025-03-12", "title": "Kato should pay today",
     "body": "UGX 30,000 for school fees. Open Tindo to send a polite reminder by WhatsApp."},
    {"id": 0, "date": "2025-04-09", "title": "Power is due today",
     "body": "UGX 20,000 to pay. Open Tindo and press Mark paid when it's done."}
  ])json");
  Json items = ok("upcoming_reminders");
  // The key holds the kind, the row id and the due date. An eve reminder keeps the due date in its
  // key and adds "-eve", although its own date is the day before, so the two reminders for School
  // get different ids.
  const char* keys[] = {"bill-1-2025-03-10", "bill-2-2025-03-11-eve", "bill-2-2025-03-11",
                        "bill-3-2025-03-11", "owed-1-2025-03-11",     "owed-2-2025-03-12",
                        "bill-4-2025-04-09"};
  // Stops here on a wrong count, because the loop uses the same index for `keys`.
  ASSERT_EQ(items.size(), 7u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]["id"], reminder_id(keys[i])) << keys[i];
    // The id has been checked against its key by now; setting it to 0 lets the whole list be
    // compared with the expected text in one step.
    items[i]["id"] = 0;
  }
  EXPECT_EQ(items, expected);

  // The settings do not change the list.
  ok("save_reminder_settings", {{"settings", {{"enabled", false}, {"hour", 9}}}});
  // Switching the notices off silences the ticks only; the list keeps its seven entries.
  EXPECT_EQ(ok("upcoming_reminders").size(), 7u);
}

TEST_F(RemindersTest, TheTodayNoticeFromItsHourOnceADay) {
  bill("Rent", 50000, "2025-03-10");
  const int64_t kato = client("Kato");
  owes(kato, 20000, "2025-03-01");
  // Half of this debt has come in, so the late sum is 20,000 + 10,000.
  owes(kato, 20000, "2025-03-09", 10000);
  desktop_.shown.clear();
  EXPECT_EQ(tick_at("2025-03-10 07:59:00"), 0);
  // A tick before the hour must not write the mark, or the notice would be lost for the whole day.
  EXPECT_EQ(mark("reminders_shown_on"), std::nullopt);
  EXPECT_EQ(tick_at("2025-03-10 08:00:00"), 1);
  EXPECT_EQ(desktop_.shown,
            (std::vector<Notice>{{"999", "Tindo: today",
                                  "1 bill to pay (UGX 50,000), 2 late payments (UGX 30,000)."}}));
  EXPECT_EQ(mark("reminders_shown_on"), "2025-03-10");
  EXPECT_EQ(tick_at("2025-03-10 12:00:00"), 0);
  EXPECT_EQ(desktop_.shown.size(), 1u);
}

// Each part of the sentence appears only when it has something to say, always in the order bills,
// money due today, late payments.
TEST_F(RemindersTest, TodayNoticeBodies) {
  struct Case {
    const char* name;
    std::function<void()> seed;
    const char* body;
  };
  const Case cases[] = {
      {"due today only", [&] { owes(client("Amina"), 40000, "2025-03-10"); },
       "UGX 40,000 to come in today."},
      {"two overdue bills",
       [&] {
         // Overdue bills count as bills to pay, 1,000 + 500, and the inactive one adds nothing.
         bill("Rent", 1000, "2025-03-03");
         bill("Water", 500, "2025-03-04");
         bill("Stopped", 500, "2025-03-04", 0);
       },
       "2 bills to pay (UGX 1,500)."},
      {"all three",
       [&] {
         bill("Rent", 1000, "2025-03-10");
         const int64_t c = client("Kato");
         owes(c, 700, "2025-03-10");
         owes(c, 300, "2025-03-09");
         owes(c, 300, "2025-03-09", 0, "cancelled");
       },
       "1 bill to pay (UGX 1,000), UGX 700 to come in today, 1 late payment (UGX 300)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The marks go too, since every row ticks on the same day and would otherwise be silent after
    // the first one.
    db().exec(
        "DELETE FROM bills; DELETE FROM receivables; DELETE FROM meta WHERE key LIKE "
        "'%shown_on'");
    c.seed();
    desktop_.shown.clear();
    // 09:00 lies after the reminder hour and before the closing hour, so exactly one notice is
    // expected.
    EXPECT_EQ(tick_at("2025-03-10 09:00:00"), 1);
    ASSERT_EQ(desktop_.shown.size(), 1u);
    EXPECT_EQ(desktop_.shown[0].body, c.body);
  }
}

TEST_F(RemindersTest, NothingDueLooksAgainLater) {
  EXPECT_EQ(tick_at("2025-03-10 10:00:00"), 0);
  // With nothing due the day is not marked, which is why a bill added an hour later still gets its
  // notice.
  EXPECT_EQ(mark("reminders_shown_on"), std::nullopt);
  bill("Rent", 1000, "2025-03-10");
  EXPECT_EQ(tick_at("2025-03-10 11:00:00"), 1);
}

TEST_F(RemindersTest, SwitchedOffLockedOrFailing) {
  bill("Rent", 1000, "2025-03-10");
  ok("save_reminder_settings",
     {{"settings", {{"enabled", false}, {"hour", 8}, {"close_enabled", false}}}});
  // 21:00 is past both hours, so only the switches can be holding the notices back.
  EXPECT_EQ(tick_at("2025-03-10 21:00:00"), 0);

  ok("save_reminder_settings", {{"settings", {{"enabled", true}, {"hour", 8}}}});
  // Clears the marks so that the two empty ones checked below say something about the locked tick
  // itself.
  db().exec("DELETE FROM meta WHERE key LIKE '%shown_on'");
  app().locked = true;
  // While the app is locked a tick neither shows nor marks anything, so the notices stay due for
  // after unlocking.
  EXPECT_EQ(tick_at("2025-03-10 21:00:00"), 0);
  app().locked = false;
  EXPECT_EQ(mark("reminders_shown_on"), std::nullopt);
  EXPECT_EQ(mark("day_close_shown_on"), std::nullopt);

  desktop_.fail = true;
  EXPECT_EQ(tick_at("2025-03-10 21:00:00"), 0);
  // The day is marked even though the desktop threw, so a broken notification service is not tried
  // again at 21:30. Both marks are set, which shows that the first failure does not stop the
  // second notice.
  EXPECT_EQ(mark("reminders_shown_on"), "2025-03-10");
  EXPECT_EQ(mark("day_close_shown_on"), "2025-03-10");
  desktop_.fail = false;
  EXPECT_EQ(tick_at("2025-03-10 21:30:00"), 0);
}

// The today notice goes out before the end-of-day one, and both hours are reached at 20:00 with
// the default settings.
TEST_F(RemindersTest, BothNoticesInOneTickAndTheNextDay) {
  bill("Rent", 1000, "2025-03-10");
  EXPECT_EQ(tick_at("2025-03-10 20:00:00"), 2);
  ASSERT_EQ(desktop_.shown.size(), 2u);
  EXPECT_EQ(desktop_.shown[0].title, "Tindo: today");
  EXPECT_EQ(desktop_.shown[1],
            (Notice{std::to_string(reminder_id("close-2025-03-10")), "Tindo: end of day",
                    "Nothing written down today. Open Tindo to add today's sales and spending."}));
  // The marks hold yesterday's date, so both are due again; the rent is still unpaid and now
  // counts as overdue.
  EXPECT_EQ(tick_at("2025-03-11 20:00:00"), 2);
}

// The notices speak the owner's language, with its words for one and for many.
TEST_F(RemindersTest, NoticesInTheOwnersLanguage) {
  bill("Rent", 1000, "2025-03-10");
  bill("Water", 500, "2025-03-09");
  const int64_t kato = client("Kato Furniture");
  owes(kato, 700, "2025-03-10");
  owes(client("Amina Shop"), 300, "2025-03-08");
  // Gives the closing notice an income to report, so that its sentence about money in and out is
  // used and not the one for an empty day.
  record(Tx("2025-03-10", "income", 120000, kCash));
  struct Case {
    const char* language;
    const char* today_title;
    const char* today;
    const char* close_title;
    const char* close;
  };
  // All three languages report the same sums: bills 1,000 + 500, late 300, and 700 + 300 still
  // owed. Only the first word of each client's name is used.
  const Case cases[] = {
      {"en", "Tindo: today",
       "2 bills to pay (UGX 1,500), UGX 700 to come in today, 1 late payment (UGX 300).",
       "Tindo: end of day",
       "In UGX 120,000, out UGX 0. 2 customers still owe UGX 1,000: Kato and Amina."},
      {"lg", "Tindo: leero",
       "Ebisale 2 eby'okusasula (UGX 1,500), UGX 700 ezinaayingira leero, okusasula 1 okwayita "
       "ku nnaku (UGX 300).",
       "Tindo: olunaku luggwaako",
       "Eziyingidde UGX 120,000, ezifulumye UGX 0. Bakasitoma 2 bakyabanjibwa UGX 1,000: Kato ne "
       "Amina."},
      {"sw", "Tindo: leo",
       "Bili 2 za kulipa (UGX 1,500), UGX 700 zinatarajiwa kuingia leo, malipo 1 yaliyochelewa "
       "(UGX 300).",
       "Tindo: mwisho wa siku",
       "Zilizoingia UGX 120,000, zilizotoka UGX 0. Wateja 2 bado wanadaiwa UGX 1,000: Kato na "
       "Amina."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ok("save_locale", {{"currency", "UGX"}, {"language", c.language}});
    // Without this the second and third language would find the day already marked and show
    // nothing.
    db().exec("DELETE FROM meta WHERE key LIKE '%shown_on'");
    desktop_.shown.clear();
    EXPECT_EQ(tick_at("2025-03-10 21:00:00"), 2);
    ASSERT_EQ(desktop_.shown.size(), 2u);
    EXPECT_EQ(desktop_.shown[0].title, c.today_title);
    EXPECT_EQ(desktop_.shown[0].body, c.today);
    EXPECT_EQ(desktop_.shown[1].title, c.close_title);
    EXPECT_EQ(desktop_.shown[1].body, c.close);
  }
}

TEST_F(RemindersTest, EndOfDayBodies) {
  record(Tx("2025-03-10", "income", 120000, kCash));
  // A fee counts as money out, so the day's spending is 30,500. The income below it is dated the
  // day before and must not appear.
  record(Tx("2025-03-10", "expense", 30000, kCash).fee(500));
  record(Tx("2025-03-09", "income", 999, kCash));
  struct Case {
    std::vector<std::pair<const char*, int64_t>> owing;
    const char* body;
  };
  // The largest debts are named first whatever the order of entry, so Corner with 50,000 stands
  // before Blue with 30,000. At most two names are given and the rest are counted: five customers
  // give A, B and 3 more, owing 5 + 5 + 5 + 1 + 1 = 17. A name without a first word is printed as
  // it stands, here as two spaces.
  const Case cases[] = {
      {{}, "In UGX 120,000, out UGX 30,500."},
      {{{"Corner Shop", 20000}},
       "In UGX 120,000, out UGX 30,500. 1 customer still owes "
       "UGX 20,000: Corner."},
      {{{"Blue Salon", 30000}, {"Corner Shop", 50000}, {"Hilltop School", 15000}},
       "In UGX 120,000, out UGX 30,500. 3 customers still owe UGX 95,000: Corner, Blue and 1 "
       "more."},
      {{{"Blue Salon", 30000}, {"Corner Shop", 50000}},
       "In UGX 120,000, out UGX 30,500. 2 customers still owe UGX 80,000: Corner and Blue."},
      {{{"A a", 5}, {"B b", 5}, {"C", 5}, {"D", 1}, {"E", 1}},
       "In UGX 120,000, out UGX 30,500. 5 customers still owe UGX 17: A, B and 3 more."},
      {{{"  ", 5}}, "In UGX 120,000, out UGX 30,500. 1 customer still owes UGX 5:   ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Receivables go first because they point at clients.
    db().exec("DELETE FROM receivables; DELETE FROM clients");
    // The due date lies ahead on purpose: the closing notice counts everything still owed, not
    // just what is late.
    for (const auto& [name, amount] : c.owing) owes(client(name), amount, "2025-04-01");
    const ReminderItem item = day_close_notice(db(), "2025-03-10");
    EXPECT_EQ(item.body, c.body);
    EXPECT_EQ(item.date, "2025-03-10");
  }
}

}  // namespace
}  // namespace tindo::testing

namespace tindo::testing {
namespace {

TEST_F(RemindersTest, SumsThatLeaveSixtyFourBitsAreRefused) {
  // Either amount fits on its own, but their sum is one past the largest 64-bit value. The tick
  // must report an error instead of showing a wrapped sum, and must leave the day unmarked.
  bill("Big", INT64_MAX, "2025-03-10");
  bill("Bigger", 1, "2025-03-09");
  EXPECT_EQ(error("reminders_tick"), "That amount is too large");
  EXPECT_EQ(mark("reminders_shown_on"), std::nullopt);
  EXPECT_TRUE(desktop_.shown.empty());

  db().exec("DELETE FROM bills");
  record(Tx("2025-03-10", "expense", INT64_MAX, kCash));
  // The expense alone still fits; the fee of 1 on this income is what carries the money out past
  // the limit.
  record(Tx("2025-03-10", "income", 1, kCash).fee(1));
  try {
    (void)day_close_notice(db(), "2025-03-10");
    // Needed because a call that returned normally would otherwise let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "That amount is too large");
  }
}

}  // namespace
}  // namespace tindo::testing
