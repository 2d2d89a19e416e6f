/*
 * Checks that the three kinds turn into their stored text and back without loss, and that other
 * text reads as no kind.
 */
#include "books/tx_kind.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tindo {
namespace {

TEST(TxKind, EachKindHasItsStoredTextAndReadsBackFromIt) {
  struct Case {
    TxKind kind;
    const char* text;
  };
  const Case cases[] = {
      {TxKind::Income, "income"}, {TxKind::Expense, "expense"}, {TxKind::Transfer, "transfer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(tx_kind_text(c.kind)), c.text);
    EXPECT_EQ(read_tx_kind(c.text), c.kind);
  }
}

TEST(TxKind, AnyOtherTextIsNoKind) {
  // Matching is exact: letter case, a leading blank or a longer word around a kind all fail.
  for (const char* text : {"", "Income", "gift", "transfer_in", " expense"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(read_tx_kind(text), std::nullopt);
  }
}

}  // namespace
}  // namespace tindo
