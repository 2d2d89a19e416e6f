#include <gtest/gtest.h>

#include <string>

#include "momo/sms_parser.hpp"

namespace tindo {
namespace {

// A label is read only where a word begins: wherever the label stands in the text (the words'
// beginnings are found eight bytes at a time), and never inside a word, after a letter, a digit
// or "_". A fee alone moves no money; a "fee" inside a word labels nothing.
TEST(SmsWordStarts, LabelsAreReadAtEveryPlaceAWordBegins) {
  struct Form {
    const char* before;  // glued to the label
    bool moves_money;
  };
  const Form forms[] = {{" ", false}, {"x", true}, {"9", true}, {"_", true}, {",", false}};
  for (size_t length = 0; length <= 17; ++length) {
    for (const Form& form : forms) {
      const std::string text = std::string(length, 'a') + form.before + "Fee UGX 500";
      SCOPED_TRACE(text);
      EXPECT_EQ(sms_moves_money(text), form.moves_money);
    }
  }
  EXPECT_FALSE(sms_moves_money("Fee UGX 500"));
  EXPECT_TRUE(sms_moves_money("Coffee UGX 500"));
}

}  // namespace
}  // namespace tindo
