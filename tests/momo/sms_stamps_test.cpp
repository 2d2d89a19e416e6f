// A date and time stamp pasted with a message, as a phone's message list or an export shows one
// beside each message, is no part of the message: the message's own date wins, the stamp's date
// stands in only for a message that names none, and a paste of stamped messages is cut into
// the same messages as without the stamps.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/import_kind.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"
#include "momo/sms_paste.hpp"

namespace tindo::stamp_testing {
namespace {

using nlohmann::json;
using testing::corpus_folder;
using testing::message_faults;
using testing::read_records;

// Stamps in the forms phones and exports write them, with the day each gives as of kToday
// (2026-12-13, a Sunday).
constexpr std::pair<const char*, const char*> kStamps[] = {
    {"12/11/2026 10:45", "2026-11-12"},
    {"Yesterday 14:02", "2026-12-12"},
    {"Dec 12, 2026, 3:45 PM", "2026-12-12"},
    {"Tue, 12 Nov", "2026-11-12"},
    {"2026-11-12 10:45:00", "2026-11-12"},
    {"Today 09:15", "2026-12-13"},
    {"Sat, 5 Dec 2026 at 8:05 am", "2026-12-05"},
    {"Sun, 6 Dec, 21:03", "2026-12-06"},
    {"10 Dec 22:38", "2026-12-10"},
    {"Jana 18:08", "2026-12-12"},
};

TEST(SmsStamps, TellsAStampLineFromAMessageLine) {
  constexpr const char* kStampLines[] = {"12/11/2026 10:45",
                                         "Yesterday 14:02",
                                         "Dec 12, 2026, 3:45 PM",
                                         "Tue, 12 Nov",
                                         "2026-11-12 10:45:00",
                                         "10:45",
                                         "  3:45pm ",
                                         "Sept 9th",
                                         "Wednesday, November 12, 2026",
                                         "12.11.2026 - 10:45",
                                         "Today",
                                         "Mon 10:42",
                                         "Leo 09:15"};
  constexpr const char* kOtherLines[] = {"2026",
                                         "Tuesday",
                                         "UGX 5,000",
                                         "Fee 500",
                                         "Balance 10.5",
                                         "Ref 12345678",
                                         "Transaction ID: 12345678901",
                                         "You have sent UGX 5,000 on 12/11/2026 at 10:45",
                                         "Confirmed.",
                                         "on 12/11/2026",
                                         "12/11/2026 10:45 Received UGX 5,000 from JOHN",
                                         "May I ask",
                                         "Sat 10000 RWF"};
  for (const char* line : kStampLines) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(is_time_stamp(line));
  }
  for (const char* line : kOtherLines) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(is_time_stamp(line));
  }
}

std::optional<ParsedMovement> only_item(const std::string& text) {
  const auto items = parse_sms_messages(split_sms_messages(text), kToday);
  if (items.size() != 1) return std::nullopt;
  return items.front();
}

std::string described(const ParsedMovement& m) {
  return std::string(import_kind_text(*m.kind)) + " " + std::to_string(m.amount) + " '" + m.payee +
         "' " + m.reference.value_or("-") + " " + m.date;
}

// Every money message of the work part that reads right, with each stamp before it or after it
// (on a line of its own, or in a piece of its own), gives the same item; its date is its own,
// or the stamp's when it names none.
TEST(SmsStamps, AStampNeverChangesWhatAMessageSays) {
  int records = 0;
  int pairs = 0;
  int changed = 0;
  for (const json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (!message_faults(r).empty() || !r["money"].get<bool>()) continue;
    const std::string text = r["text"].get<std::string>();
    const std::optional<ParsedMovement> alone = only_item(text);
    const std::string label_date =
        r["date"].is_null() ? date_text(kToday) : r["date"].get<std::string>();
    if (!alone || alone->date != label_date || alone->amount != r["amount"].get<int64_t>()) {
      continue;
    }
    ++records;
    for (const auto& [stamp, day] : kStamps) {
      const std::string s = stamp;
      for (const std::string& stamped :
           {s + "\n" + text, text + "\n" + s, s + "\n\n" + text, text + "\n\n" + s}) {
        ++pairs;
        ParsedMovement expected = *alone;
        if (r["date"].is_null()) expected.date = day;
        const std::optional<ParsedMovement> got = only_item(stamped);
        if (got && described(*got) == described(expected)) continue;
        if (++changed <= 10) {
          std::printf("%s: %s\n  was %s\n  now %s\n", r["id"].get<std::string>().c_str(),
                      stamped.c_str(), described(expected).c_str(),
                      got ? described(*got).c_str() : "no single item");
        }
      }
    }
  }
  std::printf("Stamps: %d records, %d pairs, %d changed\n", records, pairs, changed);
  EXPECT_GT(records, 400);
  EXPECT_EQ(changed, 0);
}

// The name a message was sent under and its stamp, above it in either order, or a phone's
// "Forwarded" line, change nothing the message says.
TEST(SmsStamps, ASendersNameAndAStampAboveAMessageInEitherOrder) {
  const std::pair<const char*, const char*> kSenders[] = {
      {"M-PESA", "MPESA"}, {"MTN MoMo", "MTNMobMoney"}, {"Airtel Money", "AirtelMoney"}};
  int records = 0;
  int changed = 0;
  for (const json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (!message_faults(r).empty() || !r["money"].get<bool>() || r["date"].is_null()) continue;
    const std::string provider = r["provider"].get<std::string>();
    const std::string text = r["text"].get<std::string>();
    const std::optional<ParsedMovement> alone = only_item(text);
    if (!alone || alone->date != r["date"].get<std::string>() || alone->provider != provider) {
      continue;
    }
    std::vector<std::string> pastes = {"Forwarded\n" + text, "Forwarded\nYesterday 14:02\n" + text};
    for (const auto& [name, sender] : kSenders) {
      if (provider != name) continue;
      const std::string s = sender;
      pastes.push_back(s + "\nSun, 6 Dec, 21:03\n" + text);
      pastes.push_back("10 Dec 22:38\n" + s + "\n" + text);
    }
    ++records;
    for (const std::string& paste : pastes) {
      const std::optional<ParsedMovement> got = only_item(paste);
      if (got && described(*got) == described(*alone) && got->provider == alone->provider) {
        continue;
      }
      if (++changed <= 10) {
        std::printf("%s: %s\n  was %s\n  now %s\n", r["id"].get<std::string>().c_str(),
                    paste.c_str(), described(*alone).c_str(),
                    got ? described(*got).c_str() : "no single item");
      }
    }
  }
  EXPECT_GT(records, 300);
  EXPECT_EQ(changed, 0);
}

// A paste from a phone's list or an export: every message with its stamp, before or after it,
// with or without empty lines between them, and messages of one line or of several.
TEST(SmsStamps, APasteOfStampedMessagesGivesEachItsItem) {
  const std::string first = "You have received UGX 5,000 from JOHN MUKASA. TID 11223344556";
  const std::string second =
      "QAB1CD2EF3 Confirmed.\nKsh1,500.00 sent to ACME TRADERS on 3/5/24 at 10:15 AM.\n"
      "New M-PESA balance is Ksh2,340.50.";
  const std::string third = "Sent UGX 2,000 to MARY. TID 99887766554";
  struct Case {
    std::string paste;
    std::vector<std::string> dates;
  };
  const Case cases[] = {
      // One line each, stamps before, no empty lines.
      {"Yesterday 14:02\n" + first + "\nToday 09:15\n" + third, {"2026-12-12", "2026-12-13"}},
      // Stamps after.
      {first + "\nYesterday 14:02\n" + third + "\nToday 09:15", {"2026-12-12", "2026-12-13"}},
      // Messages of several lines, stamps before, no empty lines: the stamps cut them.
      {"12/11/2026 10:45\n" + first + "\n01/05/2024 10:15\n" + second + "\nToday 09:15\n" + third,
       {"2026-11-12", "2024-05-03", "2026-12-13"}},
      // Stamps after messages of several lines.
      {first + "\n12/11/2026 10:45\n" + second + "\n01/05/2024 10:15\n" + third + "\nToday 09:15",
       {"2026-11-12", "2024-05-03", "2026-12-13"}},
      // Stamps in pieces of their own between messages.
      {"Tue, 12 Nov\n\n" + first + "\n\nDec 12, 2026, 3:45 PM\n\n" + second + "\n\nToday\n\n" +
           third,
       {"2026-11-12", "2024-05-03", "2026-12-13"}},
      {first + "\n\nTue, 12 Nov\n\n" + third + "\n\nToday", {"2026-11-12", "2026-12-13"}},
      // Stamps beside messages separated by empty lines.
      {"Yesterday 14:02\n" + first + "\n\nToday 09:15\n" + second, {"2026-12-12", "2024-05-03"}},
      // The sender's name above each stamp or below it, no empty lines; or on the stamp's own
      // line.
      {"MTN MoMo\nYesterday 14:02\n" + first + "\nMPESA\n01/05/2024 10:15\n" + second +
           "\nMTN MoMo\nToday 09:15\n" + third,
       {"2026-12-12", "2024-05-03", "2026-12-13"}},
      {"Yesterday 14:02\nMTN MoMo\n" + first + "\nToday 09:15\nMTN MoMo\n" + third,
       {"2026-12-12", "2026-12-13"}},
      {"MTN MoMo, Yesterday 14:02\n" + first + "\n\nMPESA, 01/05/2024 10:15\n" + second,
       {"2026-12-12", "2024-05-03"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paste);
    const auto items = parse_sms_messages(split_sms_messages(c.paste), kToday);
    std::vector<std::string> dates;
    for (const ParsedMovement& m : items) dates.push_back(m.date);
    EXPECT_EQ(dates, c.dates);
  }
}

// Stamps alone are no messages and give nothing.
TEST(SmsStamps, StampsAloneGiveNothing) {
  for (const char* paste :
       {"Yesterday 14:02", "Yesterday 14:02\nToday 09:15", "12/11/2026 10:45\n\nToday 09:15"}) {
    SCOPED_TRACE(paste);
    EXPECT_TRUE(parse_sms_messages(split_sms_messages(paste), kToday).empty());
  }
}

// A message's own date written as a month's name before its day ("Mar 4, 2026"), or its
// month-first short date with the time's mark glued on ("4/9/26, 3:10PM"), is read as that day,
// and never as the payee or a part of the payee's name.
TEST(SmsStamps, AMessagesOwnDateInAnyOfItsFormsIsNoName) {
  constexpr const char* kMessages[][2] = {
      {"*164*S*Y'ello, You have bought 2,000 RWF of airtime for 0788223344 at Mar 4, 2026 "
       "10:15:02. Fee was 0 RWF. Your new balance: 6,300 RWF. TxId: 31500218844.",
       "expense 2000 'Airtime' 31500218844 2026-03-04"},
      {"Your account has been credited with KES 8,400.00 at Feb 11, 2026 09:20:41 AM. Ref: "
       "TRX4M2K8P1.",
       "income 8400 '' TRX4M2K8P1 2026-02-11"},
      {"PX52KL8M3D Imethibitishwa. Umelipa Ksh60.00 kwa ZAWADI AKINYI OTIENO Feb 11, 2026 4:53 "
       "PM.Baki yako mpya katika M-PESA ni Ksh410.00.",
       "expense 60 'Zawadi Akinyi Otieno' PX52KL8M3D 2026-02-11"},
      {"GWX_1780263914111.Umepokea Tsh 80,000 kupitia NMB Pesa Fasta Apr 2, 2026 08:12:09. Tumia "
       "namba ya siri XXXXX kutoa pesa NMB ATM kabla ya 2026-04-03 08:12:09.",
       "income 80000 'NMB Pesa Fasta' GWX_1780263914111 2026-04-02"},
      {"TRANSFER - MTN mobile money Credited account: 250788112233  Debited account: 100172011122  "
       "Amount: RWF 40,000 Transaction Charge: RWF 0 Event #: FTCM26099AB12CD34  Status: "
       "COMPLETED Date: 4/9/26, 3:10PM  Channel:MOBILE",
       "transfer_out 40000 '' FTCM26099AB12CD34 2026-04-09"},
  };
  for (const auto& [text, says] : kMessages) {
    SCOPED_TRACE(text);
    const std::optional<ParsedMovement> read = only_item(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(described(*read), says);
  }
}

}  // namespace
}  // namespace tindo::stamp_testing
