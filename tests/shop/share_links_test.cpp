/*
 * Checks how a phone number is brought to its 256 form and how a message and that number become
 * WhatsApp and SMS links.
 */
#include <gtest/gtest.h>

#include "shop/share_links.hpp"

namespace tindo {
namespace {

TEST(NormaliseUgPhone, AcceptsTheThreeFormsOfANumber) {
  // Nine digits, a leading 0 or a leading 256 all lead to the same number, once spaces and
  // punctuation are dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"772123456", "256772123456"},          {"0772 123456", "256772123456"},
      {"+256 (772) 123-456", "256772123456"}, {"256772123456", "256772123456"},
      {"0.772.123.456", "256772123456"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(normalise_ug_phone(input), std::optional<std::string>(expected));
  }
}

TEST(NormaliseUgPhone, RefusesOtherCounts) {
  // The last input is nine Arabic-Indic digits, which do not count as digits here.
  for (const char* input : {"", "12345", "07721234567", "1772123456", "254772123456",
                            "\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"}) {
    SCOPED_TRACE(input);
    EXPECT_FALSE(normalise_ug_phone(input).has_value());
  }
}

TEST(ShareLinks, BuildsBothLinksWithTheNumber) {
  const ShareMessage m = share_links("0772 123456", "Pay 5,000 & thanks\n\u00e9");
  EXPECT_EQ(m.text, "Pay 5,000 & thanks\n\u00e9");
  // Escaping works on UTF-8 bytes, so the accented letter becomes two codes.
  EXPECT_EQ(m.whatsapp, "https://wa.me/256772123456?text=Pay%205%2C000%20%26%20thanks%0A%C3%A9");
  EXPECT_EQ(m.sms, "sms:+256772123456?body=Pay%205%2C000%20%26%20thanks%0A%C3%A9");
}

TEST(ShareLinks, LeavesTheNumberOutWhenItDoesNotNormalise) {
  const ShareMessage m = share_links("12345", "Hi");
  // WhatsApp still opens without a recipient, whereas the SMS link is left empty.
  EXPECT_EQ(m.whatsapp, "https://wa.me/?text=Hi");
  EXPECT_EQ(m.sms, "");
  EXPECT_EQ(share_message_json(m).dump(),
            R"({"text":"Hi","whatsapp":"https://wa.me/?text=Hi","sms":""})");
}

}  // namespace
}  // namespace tindo
