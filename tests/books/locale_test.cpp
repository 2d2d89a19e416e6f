#include "books/locale.hpp"

#include <gtest/gtest.h>

namespace tindo {
namespace {

// The one rule by which the advisor's prompt, the receipt reader's prompt and the report's
// footer follow the books' currency.
TEST(Locale, TextsWrittenForUgandaFollowTheBooksCurrency) {
  constexpr char kText[] =
      "A small business in Uganda. All money is in Uganda shillings (UGX). Figures are in "
      "Uganda shillings.";
  const std::pair<const char*, const char*> cases[] = {
      {"UGX", kText},
      {"KES",
       "A small business in East Africa. All money is in Kenya shillings (KES). Figures are in "
       "Kenya shillings."},
      {"TZS",
       "A small business in East Africa. All money is in Tanzania shillings (TZS). Figures are "
       "in Tanzania shillings."},
      {"RWF",
       "A small business in East Africa. All money is in Rwanda francs (RWF). Figures are in "
       "Rwanda francs."},
      {"XYZ", kText},
      {"", kText},
  };
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(said_for_currency(kText, code), expected);
  }
}

}  // namespace
}  // namespace tindo
