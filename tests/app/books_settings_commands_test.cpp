/*
 * Calls the start data, locale, business profile and support number commands by name and compares
 * their replies, often as exact JSON text, so that member order counts too. Settings are read back
 * with get_meta to show what a call stored and what a refused call left alone. The stored currency
 * and the published one are separate state, and the tests set them apart to see how a command
 * brings them together.
 */
#include <gtest/gtest.h>

#include "base/clock.hpp"
#include "base/money.hpp"
#include "books/settings.hpp"
#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

class StartDataTest : public testing::BooksTest {};

TEST_F(StartDataTest, NewBooksAnswerTheSeedInOrder) {
  // The today member follows this clock, so it is fixed before the call; otherwise the date check
  // would depend on the day of the run.
  Clock::set_local_now("2026-03-15 10:00:00");
  const Json data = ok("bootstrap");
  std::vector<std::string> members;
  // Members are collected as the reply lists them and compared as a vector, so a reordered member
  // fails just as a missing one does.
  for (const auto& [key, value] : data.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"accounts", "categories", "goals", "bills", "today",
                                               "has_transactions", "business", "locale"}));
  EXPECT_EQ(data["accounts"][1].dump(),
            R"({"id":2,"name":"MTN MoMo","kind":"mobile_money","opening_balance":0,"balance":0})");
  ASSERT_EQ(data["categories"].size(), 19u);
  // The first category has id 17, so the list does not follow the ids; position is pinned along
  // with content.
  EXPECT_EQ(
      data["categories"][0].dump(),
      R"({"id":17,"name":"Client Payments","kind":"income","color":"#16a34a","monthly_budget":0})");
  EXPECT_EQ(data["categories"][3]["name"], "Rent");
  EXPECT_EQ(data["goals"].dump(), "[]");
  EXPECT_EQ(data["bills"].dump(), "[]");
  EXPECT_EQ(data["today"], "2026-03-15");
  EXPECT_EQ(data["has_transactions"], false);
  EXPECT_EQ(data["business"].dump(),
            R"({"name":"","kind":"","owner":"","phone":"","pay_to":"","setup_done":false})");
  EXPECT_EQ(data["locale"].dump(),
            R"({"currency":"UGX","currency_name":"Uganda shillings","language":"en"})");
}

TEST_F(StartDataTest, ListsFollowTheBooks) {
  // The only transaction sits on account 4, which is archived next. The account must leave the
  // list while has_transactions still turns true.
  db().exec(
      "INSERT INTO transactions(date, kind, amount, fee, account_id) VALUES "
      "('2026-03-01', 'income', 5000, 200, 4)");
  db().exec("UPDATE accounts SET archived = 1 WHERE id = 4");
  db().exec("INSERT INTO goals(name, target) VALUES ('Fridge', 900000)");
  // The insert order differs from the due dates on purpose. Rent, due 2026-03-31, must come before
  // Water, due 2026-04-02. Old has the earliest date and would come first if inactive bills were
  // listed.
  db().exec(
      "INSERT INTO bills(name, amount, next_due) VALUES ('Water', 40000, '2026-04-02'), "
      "('Rent', 500000, '2026-03-31'), ('Old', 1, '2026-01-01')");
  db().exec("UPDATE bills SET active = 0 WHERE name = 'Old'");
  const Json data = ok("bootstrap");
  EXPECT_EQ(data["accounts"].size(), 3u);
  EXPECT_EQ(data["has_transactions"], true);
  EXPECT_EQ(data["goals"][0].dump(),
            R"({"id":1,"name":"Fridge","target":900000,"due_date":null,"saved":0})");
  EXPECT_EQ(data["bills"][0]["name"], "Rent");
  EXPECT_EQ(data["bills"][1].dump(),
            R"({"id":1,"name":"Water","amount":40000,"next_due":"2026-04-02","repeat_months":1,)"
            R"("category_id":null,"account_id":null,"scope":"personal","note":""})");
}

TEST_F(StartDataTest, PublishesTheStoredCurrency) {
  // The stored code is KES and the published one UGX, so the KES amount below proves that
  // bootstrap publishes what the books hold.
  set_meta(db(), "currency", "KES");
  publish_currency("UGX");
  EXPECT_EQ(ok("bootstrap")["locale"]["currency_name"], "Kenya shillings");
  EXPECT_EQ(format_money(50000), "KES 50,000");
  // Writing the setting directly goes round the check in save_locale. The reply and the money
  // format fall back to UGX, but the stored USD is kept and not overwritten.
  set_meta(db(), "currency", "USD");
  EXPECT_EQ(ok("bootstrap")["locale"]["currency"], "UGX");
  EXPECT_EQ(format_money(1), "UGX 1");
  EXPECT_EQ(get_meta(db(), "currency"), "USD");
}

class LocaleTest : public testing::BooksTest {};

TEST_F(LocaleTest, RefusesCodesOutsideTheTables) {
  // Codes must match exactly: lower case here and a trailing space further down are both refused,
  // with no folding or trimming.
  EXPECT_EQ(error("save_locale", {{"currency", "kes"}, {"language", "en"}}),
            "Tindo does not know that currency yet.");
  // The currency is good here and only the language fails, so this call would leave KES behind if
  // the currency were written before the language was checked.
  EXPECT_EQ(error("save_locale", {{"currency", "KES"}, {"language", "fr"}}),
            "Tindo does not have that language yet.");
  EXPECT_EQ(error("save_locale", {{"currency", "KES "}, {"language", "en"}}),
            "Tindo does not know that currency yet.");
  EXPECT_FALSE(get_meta(db(), "currency").has_value());
  EXPECT_EQ(ok("save_locale", {{"currency", "UGX"}, {"language", "lg"}}).dump(),
            R"({"currency":"UGX","currency_name":"Uganda shillings","language":"lg"})");
  EXPECT_EQ(current_currency(), "UGX");
}

class ProfileTest : public testing::BooksTest {};

TEST_F(ProfileTest, StoresTrimmedAndMarksSetupDone) {
  // A kind that is not known, such as kiosk, becomes other instead of an error, and fields that
  // were not sent come back as empty text.
  const Json stored = ok("save_business_profile",
                         {{"profile", {{"name", "  Mama Rose Shop  "}, {"kind", "kiosk"}}}});
  EXPECT_EQ(stored.dump(),
            R"({"name":"Mama Rose Shop","kind":"other","owner":"","phone":"","pay_to":"",)"
            R"("setup_done":true})");
  // Kinds are case-sensitive: Shop turns into other, while shop in the next call is kept.
  EXPECT_EQ(ok("save_business_profile", {{"profile", {{"name", "X"}, {"kind", "Shop"}}}})["kind"],
            "other");
  // The caller sends setup_done as false, yet the reply says true: saving a profile sets the mark
  // whatever the record claims.
  EXPECT_EQ(ok("save_business_profile", {{"profile",
                                          {{"name", "X"},
                                           {"kind", "shop"},
                                           {"owner", " Rose "},
                                           {"phone", "0772 1"},
                                           {"pay_to", "MoMo 0772"},
                                           {"setup_done", false}}}})
                .dump(),
            R"({"name":"X","kind":"shop","owner":"Rose","phone":"0772 1","pay_to":"MoMo 0772",)"
            R"("setup_done":true})");
}

TEST_F(ProfileTest, BlankNameChangesNothing) {
  ok("save_business_profile", {{"profile", {{"name", "Kept"}, {"kind", "farm"}}}});
  // The name holds a no-break space between plain ones. Trimming must count it as blank too, or
  // the name would pass as filled in.
  EXPECT_EQ(error("save_business_profile", {{"profile", {{"name", " \u00a0 "}, {"kind", "shop"}}}}),
            "Enter the name of your business");
  // Both fields are read back, since the refused call also carried a valid new kind that must not
  // be saved on its own.
  EXPECT_EQ(get_meta(db(), "biz_name"), "Kept");
  EXPECT_EQ(get_meta(db(), "biz_kind"), "farm");
}

TEST_F(ProfileTest, SetupDoneOnlyForExactlyOne) {
  // The value with a leading space shows that the setting is compared as text, neither trimmed nor
  // read as a number.
  for (const char* value : {"yes", " 1", "0"}) {
    SCOPED_TRACE(value);
    set_meta(db(), "biz_setup", value);
    EXPECT_EQ(ok("bootstrap")["business"]["setup_done"], false);
  }
}

class SupportTest : public testing::BooksTest {};

TEST_F(SupportTest, BuiltInNumberWithTheHelpMessage) {
  const Json info = ok("support_info");
  EXPECT_EQ(info["custom"], false);
  EXPECT_EQ(info["version"], "2.4.6");
  const std::string number = info["number"];
  EXPECT_EQ(number.size(), 12u);
  // The message is percent-encoded: %20 is a space, %2C a comma and %0A a line break, so the
  // question starts after an empty line.
  EXPECT_EQ(info["whatsapp"],
            "https://wa.me/" + number +
                "?text=Hello%20Velmora%2C%20I%20need%20help%20with%20Tindo%202.4.6.%0A%0AMy%20"
                "question%3A%20");
  // The kind may be left out of a profile. The name is stored trimmed, so the message below has no
  // stray spaces around it.
  ok("save_business_profile", {{"profile", {{"name", " Mama Rose Shop "}}}});
  EXPECT_EQ(ok("support_info")["whatsapp"],
            "https://wa.me/" + number +
                "?text=Hello%20Velmora%2C%20I%20need%20help%20with%20Tindo%202.4.6.%20I%20am%20"
                "writing%20from%20Mama%20Rose%20Shop.%0A%0AMy%20question%3A%20");
}

TEST_F(SupportTest, OwnNumberIsStoredNormalised) {
  // All three spellings must end as the same twelve digits: the leading 0 gives way to 256, the
  // plus sign and spaces go, and a bare nine-digit number gets the prefix.
  for (const char* typed : {"0772 123456", "+256 772 123 456", "772123456"}) {
    SCOPED_TRACE(typed);
    const Json info = ok("save_support_number", {{"number", typed}});
    EXPECT_EQ(info["number"], "256772123456");
    EXPECT_EQ(info["custom"], true);
    EXPECT_EQ(get_meta(db(), "support_whatsapp"), "256772123456");
  }
  // A number that is too short is refused before anything is stored, so the one saved by the loop
  // stays.
  EXPECT_EQ(error("save_support_number", {{"number", "12345"}}),
            "Enter a phone number like 0772 123456");
  EXPECT_EQ(get_meta(db(), "support_whatsapp"), "256772123456");
  // Only spaces is not an error here: it clears the owner's number, and custom turns false again.
  const Json reset = ok("save_support_number", {{"number", "  "}});
  EXPECT_EQ(reset["custom"], false);
  EXPECT_EQ(get_meta(db(), "support_whatsapp"), "");
}

}  // namespace
}  // namespace tindo
