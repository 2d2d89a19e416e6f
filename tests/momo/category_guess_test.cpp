#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "momo/category_guess.hpp"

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
  }
}

}  // namespace
}  // namespace tindo
