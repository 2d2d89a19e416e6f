#include <gtest/gtest.h>

#include "books/locale.hpp"
#include "books/schema.hpp"
#include "books/share_links.hpp"

namespace tindo {
namespace {

TEST(NormaliseUgPhone, AcceptsTheThreeFormsOfANumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"772123456", "256772123456"},          {"0772 123456", "256772123456"},
      {"+256 (772) 123-456", "256772123456"}, {"256772123456", "256772123456"},
      {"0.772.123.456", "256772123456"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(normalise_phone(input, "256"), std::optional<std::string>(expected));
  }
}

TEST(NormaliseUgPhone, RefusesOtherCounts) {
  for (const char* input :
       {"", "12345", "07721234567", "1772123456", "254772123456", "+2567721234567",
        "\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"}) {
    SCOPED_TRACE(input);
    EXPECT_FALSE(normalise_phone(input, "256").has_value());
  }
}

// Each country's owner: a local number takes the owner's code; one given with the owner's
// code, or with "+" and another country's, stays as given.
TEST(NormalisePhone, FollowsTheOwnersCountry) {
  struct Case {
    const char* currency;
    const char* typed;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"UGX", "0772 123456", "256772123456"},     {"UGX", "+254 712 345678", "254712345678"},
      {"KES", "0712 345678", "254712345678"},     {"KES", "712345678", "254712345678"},
      {"KES", "254712345678", "254712345678"},    {"KES", "+254 712 345 678", "254712345678"},
      {"KES", "+256 772 123456", "256772123456"}, {"KES", "256772123456", std::nullopt},
      {"KES", "+2547123456789", std::nullopt},    {"TZS", "0754 123456", "255754123456"},
      {"TZS", "+255754123456", "255754123456"},   {"RWF", "0788 123 456", "250788123456"},
      {"RWF", "250788123456", "250788123456"},    {"RWF", "+44 20 7946 0018", "442079460018"},
      {"RWF", "+0788123456", "250788123456"},     {"RWF", "+12345", std::nullopt},
      {"XYZ", "0772 123456", "256772123456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.currency) + " " + c.typed);
    EXPECT_EQ(normalise_phone(c.typed, phone_country(c.currency).calling_code), c.expected);
  }
}

// The owner's currency, as the welcome stores it, gives a local number its country's code;
// books that never chose one are Ugandan. The example the page shows is such a number.
TEST(ShareLinks, TheOwnersCurrencyGivesANumberItsCode) {
  struct Case {
    std::optional<std::string> currency;
    const char* typed;
    const char* whatsapp;
    const char* example_number;
  };
  const Case cases[] = {
      {"UGX", "0772 123456", "https://wa.me/256772123456?text=Hi", "256772123456"},
      {"KES", "0712 345678", "https://wa.me/254712345678?text=Hi", "254712345678"},
      {"TZS", "0754 123456", "https://wa.me/255754123456?text=Hi", "255754123456"},
      {"RWF", "0788 123456", "https://wa.me/250788123456?text=Hi", "250788123456"},
      {std::nullopt, "0772 123456", "https://wa.me/256772123456?text=Hi", "256772123456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency.value_or("none chosen"));
    auto db = open_memory_database();
    init_books(*db);
    if (c.currency) save_locale(*db, *c.currency, "en");
    const PhoneCountry& country = owner_phone_country(*db);
    EXPECT_EQ(share_links(c.typed, "Hi", country.calling_code).whatsapp, c.whatsapp);
    EXPECT_EQ(normalise_phone(country.example, country.calling_code),
              std::optional<std::string>(c.example_number));
  }
}

TEST(ShareLinks, BuildsBothLinksWithTheNumber) {
  const ShareMessage m = share_links("0772 123456", "Pay 5,000 & thanks\n\u00e9", "256");
  EXPECT_EQ(m.text, "Pay 5,000 & thanks\n\u00e9");
  EXPECT_EQ(m.whatsapp, "https://wa.me/256772123456?text=Pay%205%2C000%20%26%20thanks%0A%C3%A9");
  EXPECT_EQ(m.sms, "sms:+256772123456?body=Pay%205%2C000%20%26%20thanks%0A%C3%A9");
}

TEST(ShareLinks, LeavesTheNumberOutWhenItDoesNotNormalise) {
  const ShareMessage m = share_links("12345", "Hi", "256");
  EXPECT_EQ(m.whatsapp, "https://wa.me/?text=Hi");
  EXPECT_EQ(m.sms, "");
  EXPECT_EQ(share_message_json(m).dump(),
            R"({"text":"Hi","whatsapp":"https://wa.me/?text=Hi","sms":""})");
}

}  // namespace
}  // namespace tindo
