#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "momo/sms_paste.hpp"

namespace tindo {
namespace {

using Messages = std::vector<std::string>;

TEST(SmsPaste, CutsAPasteIntoMessages) {
  const std::pair<const char*, Messages> cases[] = {
      {"Sent UGX 1,000 to A\n\nSent UGX 2,000 to B",
       {"Sent UGX 1,000 to A", "Sent UGX 2,000 to B"}},
      // A line of blanks is no empty line: one piece, cut by lines only as each has an amount.
      {"Sent UGX 1,000 to A\n   \nSent UGX 2,000 to B",
       {"Sent UGX 1,000 to A", "Sent UGX 2,000 to B"}},
      {"Sent UGX 1,000 to A\n   \nDone", {"Sent UGX 1,000 to A\n   \nDone"}},
      {"Sent UGX 1,000 to A\nSent 2,000/= to B\nSent 3,000 KES to C",
       {"Sent UGX 1,000 to A", "Sent 2,000/= to B", "Sent 3,000 KES to C"}},
      {"You have sent UGX 20,000 to JOHN\nTransaction ID: 12345678901",
       {"You have sent UGX 20,000 to JOHN\nTransaction ID: 12345678901"}},
      {"  just one line, no amount  ", {"just one line, no amount"}},
      {"Sent UGX 1,000 to A\r\n\r\nSent UGX 2,000 to B\r\nRef 12345678",
       {"Sent UGX 1,000 to A", "Sent UGX 2,000 to B\nRef 12345678"}},
      {"A UGX 1\n\n\nB UGX 2\n\n\n\nC UGX 3", {"A UGX 1", "B UGX 2", "C UGX 3"}},
      {"\n\n \n\n", {}},
      {"", {}},
      {"  Sent UGX 1,000 \r\n\t Sent UGX 2,000\t", {"Sent UGX 1,000", "Sent UGX 2,000"}},
  };
  for (const auto& [text, messages] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(split_sms_messages(text), messages);
  }
}

TEST(SmsPaste, KeepsTheOrderAndDropsWhatDoesNotRead) {
  const auto parsed = parse_sms_messages(
      {"Sent UGX 1,000 to A", "hello there", "Received UGX 2,000 from B", "UGX 0"},
      Date{2026, 12, 13});
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].amount, 1000);
  EXPECT_EQ(parsed[1].amount, 2000);
  EXPECT_EQ(parsed[1].kind, "income");
}

TEST(SmsPaste, TellsWhichMessagesGaveNothing) {
  const auto reading = read_sms_paste(
      {"Sent UGX 1,000 to A. TID 11223344556", "hello there", "Your balance is UGX 5,000.",
       "Sent UGX 1,000 to A. TID 11223344556", "Get 1GB for only UGX 2,000! Dial *150#"},
      Date{2026, 12, 13});
  ASSERT_EQ(reading.items.size(), 1u);
  EXPECT_EQ(reading.skipped, (Messages{"hello there", "Your balance is UGX 5,000.",
                                       "Get 1GB for only UGX 2,000! Dial *150#"}));
}

}  // namespace
}  // namespace tindo
