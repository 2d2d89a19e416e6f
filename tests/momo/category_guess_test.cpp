#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/keywords.hpp"

namespace tindo {
namespace {

TEST(CategoryGuess, FindsTheFirstRuleWhoseKeywordOccurs) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"UMEME YAKA TOKEN", "Utilities"},
      {"airtime bundle", "Airtime"},
      {"insurance", "Fees & Tax"},
      {"parent", "Rent"},
      {"current", "Rent"},
      {"restaurant", "Food & Groceries"},
      {"metadata", std::nullopt},
      {"Data 5GB", "Internet & Data"},
      {"weekly data", "Internet & Data"},
      {"TIN 1000", "Fees & Tax"},
      {"Austin Motors", "Fees & Tax"},
      {"Austin", "Fees & Tax"},
      {"Martina", std::nullopt},
      {"", std::nullopt},
      {"Mama Rose", std::nullopt},
      {"Quality Supermarket Petrol", "Transport & Fuel"},
      {"SafeBoda trip", "Transport & Fuel"},
      {"NWSC water bill", "Utilities"},
      {"Sunday OFFERING", "Giving & Church"},
      {"GitHub Inc", "Software & Tools"},
      {"Play Console", "Software & Tools"},
      {"Kampala Pharmacy", "Health"},
      {"Katwe Garage spare parts", "Repairs & Maintenance"},
      {"\u00c9COLE Cafe", "Food & Groceries"},
      // Bytes that share a keyword's index slot but not its first byte ("5r" and "ur", "4i" and
      // "ti").
      {"Plot 5ra", std::nullopt},
      {"Block 4in 4", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(category_hint_from_text(text), expected);
    // Read by the pairs of bytes the text holds, the answer is the same.
    const std::string lower = to_lower(text);
    EXPECT_EQ(category_hint_from_words("", lower, KeywordText(lower)), expected);
    EXPECT_EQ(category_hint_from_words(lower, "", KeywordText("")), expected);
  }
}

// A message with stretches made blank, read by the pairs of bytes of the whole message: a
// keyword in a blank stretch is not seen, and one beside it still is, even where the blank it
// needs is one of the stretch's.
TEST(CategoryGuess, AMessageWithStretchesMadeBlankIsReadAsWhatIsLeft) {
  struct Case {
    const char* whole;
    const char* blanked;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"sent ugx 500 to amina. tax ugx 10.", "sent ugx 500 to amina.             ", std::nullopt},
      {"paid for data bundle. tax ugx 10.", "paid for data bundle.             ",
       "Internet & Data"},
      {"tax ugx 10. data 2gb", "            data 2gb", "Internet & Data"},
      {"to austin fee ugx 5", "to austin          ", "Fees & Tax"},
      {"fee ugx 5 tin", "          tin", "Fees & Tax"},
      {"kaitin5 ugx", "kaitin     ", "Fees & Tax"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blanked);
    EXPECT_EQ(category_hint_from_words("", c.blanked, KeywordText(c.whole)), c.expected);
    EXPECT_EQ(category_hint_from_words("", c.blanked), c.expected);
  }
}

}  // namespace
}  // namespace tindo
