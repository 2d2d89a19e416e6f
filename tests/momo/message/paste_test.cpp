// The paste: cutting a paste into its messages and folding copies of one movement.

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/dates.hpp"
#include "momo/corpus_records.hpp"
#include "momo/import_kind.hpp"
#include "momo/message/paste.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/readings.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_paste {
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
      // Rows of a table: a message each, however a row's text ends.
      {"2026-03-28 09:35\tMobileMoney\tYou have withdrawn UGX 50,000. Download MoMo App to get "
       "500MBs\n2026-07-02 08:14\tMobileMoney\tYou have sent UGX 15000 to JOSEPH\n"
       "2026-07-03 08:14\tMobileMoney\tYour balance is low",
       {"2026-03-28 09:35\tMobileMoney\tYou have withdrawn UGX 50,000. Download MoMo App to get "
        "500MBs",
        "2026-07-02 08:14\tMobileMoney\tYou have sent UGX 15000 to JOSEPH",
        "2026-07-03 08:14\tMobileMoney\tYour balance is low"}},
      // A notice that would hide the movement after it, were they one message.
      {"Your one-time code is 482913. Do not share it.\nYou have sent UGX 1,000 to JOHN OKELLO. "
       "ID 12345678",
       {"Your one-time code is 482913. Do not share it.",
        "You have sent UGX 1,000 to JOHN OKELLO. ID 12345678"}},
      // A token receipt with no line that moves money, after and before a movement.
      {"Umetuma 2,000 TZS kwa ASHA JUMA. Salio: 500 TZS.\nPayment "
       "Successful.61827394051\n12.0KWH\nTOTAL 3,000.00 02/06/26 09:14",
       {"Umetuma 2,000 TZS kwa ASHA JUMA. Salio: 500 TZS.",
        "Payment Successful.61827394051\n12.0KWH\nTOTAL 3,000.00 02/06/26 09:14"}},
      {"Payment Successful.61827394051\n12.0KWH\nTOTAL 3,000.00 02/06/26 09:14\nIMEFANIKIWA! "
       "Umetuma 2,000 TZS kwa ASHA JUMA. Salio: 500 TZS.",
       {"Payment Successful.61827394051\n12.0KWH\nTOTAL 3,000.00 02/06/26 09:14",
        "IMEFANIKIWA! Umetuma 2,000 TZS kwa ASHA JUMA. Salio: 500 TZS."}},
  };
  for (const auto& [text, messages] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(split_sms_messages(text), messages);
  }
}

// A phone's list of stamped messages: each notice (a greeting, a one-time code) is a message of
// its own, and a movement after a notice is no part of the notice's text; a balance on its own
// after a movement stays with it.
TEST(SmsPaste, CutsAPhonesListOfNoticesIntoOneMessageEach) {
  const std::string greeting = "Season's greetings from ACME MOBILE! Dial *131# for free calls.";
  const std::string code = "Your one-time code is 482913. Do not share it with anyone.";
  const std::string sent = "You have sent UGX 15,000 to JOSEPH WERE. Fee UGX 500.";
  const std::string received = "You have received UGX 40,000 from AMINA NABWIRE.";
  const std::string balance = "Your balance is UGX 61,500.";
  const std::pair<std::string, Messages> cases[] = {
      {"12/11/2026 10:45\n" + greeting + "\n12/11/2026 10:47\n" + code + "\n12/11/2026 10:50\n" +
           sent,
       {"12/11/2026 10:45\n" + greeting, "12/11/2026 10:47\n" + code, "12/11/2026 10:50\n" + sent}},
      {greeting + "\n12/11/2026 10:45\n" + code + "\n12/11/2026 10:47\n" + received +
           "\n12/11/2026 10:50\n" + balance + "\n12/11/2026 10:51",
       {greeting + "\n12/11/2026 10:45", code + "\n12/11/2026 10:47",
        received + "\n12/11/2026 10:50\n" + balance + "\n12/11/2026 10:51"}},
      {"12/11/2026 10:45\n" + received + "\n12/11/2026 10:47\n" + code,
       {"12/11/2026 10:45\n" + received, "12/11/2026 10:47\n" + code}},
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
  EXPECT_EQ(parsed[1].kind, ImportKind::Income);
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

// One movement reported twice is one item, the other report kept among its copies; two
// movements stay two.
TEST(SmsPaste, FoldsSecondCopiesOfOneMovementOnly) {
  constexpr char kSent[] = "You have sent UGX 20,000 to JOHN DOE on 09/11/2026 at 10:15. ";
  struct Case {
    const char* why;
    Messages pasted;
    size_t items;
    Messages copies;  // of the first item
  };
  const Case cases[] = {
      {"the same message pasted twice",
       {std::string(kSent) + "Ref AB12CD34EF", std::string(kSent) + "Ref AB12CD34EF"},
       1,
       {std::string(kSent) + "Ref AB12CD34EF"}},
      {"one code, two amounts: two movements",
       {std::string(kSent) + "Ref AB12CD34EF",
        "You have sent UGX 21,000 to JOHN DOE on 09/11/2026 at 10:15. Ref AB12CD34EF"},
       2,
       {}},
      {"no code, a minute apart",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 10:15",
        "You have sent UGX 20,000 to John Doe on 09/11/2026 at 10:16:40"},
       1,
       {"You have sent UGX 20,000 to John Doe on 09/11/2026 at 10:16:40"}},
      {"no code, three minutes apart",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 10:15",
        "Sent UGX 20,000 to JOHN DOE on 09/11/2026 10:18"},
       2,
       {}},
      {"a.m. and p.m. against the 24-hour clock",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 at 1:15 PM",
        "Sent UGX 20,000 to JOHN DOE on 09/11/2026 13:16"},
       1,
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 13:16"}},
      {"midnight and noon",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 at 12:05 AM",
        "Sent UGX 20,000 to JOHN DOE on 09/11/2026 at 12:05 PM"},
       2,
       {}},
      {"one code, a receipt and the loan repaid from it by the same wallet",
       {"Y'ello. You have received UGX 20,000 from JOHN OKELLO on 2026-09-27 09:17:30. "
        "Transaction ID 42011837406.",
        "Y'ello. UGX 20,000 has been used to repay your OVERDRAFT on 2026-09-27 09:17:38. "
        "Transaction ID 42011837406"},
       2,
       {}},
      {"one code, a bank's side of a move into the wallet",
       {"MTN MoMo: You have received UGX 50,000 from ACME BANK on 01/03/2026. Transaction ID: "
        "77665544332",
        "Your account has been debited UGX 50,000.00 on 01/03/2026. Ref: 77665544332"},
       1,
       {"Your account has been debited UGX 50,000.00 on 01/03/2026. Ref: 77665544332"}},
      {"a thin copy that names the counterparty in fewer words",
       {"DFE6D2K7QT Confirmed. Tsh40,000.00 sent to HALIMA SEIF MREMA 255712345678 on 14/6/26 at "
        "7:20 PM. New M-Pesa balance is Tsh5,000.00.",
        "HALIMA MREMA has received Tsh 40000 on 2026-06-14 19:20:55."},
       1,
       {"HALIMA MREMA has received Tsh 40000 on 2026-06-14 19:20:55."}},
      {"a thin copy of another amount",
       {"DFE6D2K7QT Confirmed. Tsh40,000.00 sent to HALIMA SEIF MREMA 255712345678 on 14/6/26 at "
        "7:20 PM. New M-Pesa balance is Tsh5,000.00.",
        "HALIMA MREMA has received Tsh 4000 on 2026-06-14 19:20:55."},
       2,
       {}},
      {"a bank's copy that names the wallet's code after the word code",
       {"DFE6D2K7QT Confirmed. Tsh40,000.00 sent to HALIMA SEIF MREMA 255712345678 on 14/6/26 at "
        "7:20 PM. New M-Pesa balance is Tsh5,000.00.",
        "Dear JUMA, TZS 40,000 sent from your account to M-Pesa 255712345678 HALIMA SEIF MREMA. "
        "Mpesa code DFE6D2K7QT."},
       1,
       {"Dear JUMA, TZS 40,000 sent from your account to M-Pesa 255712345678 HALIMA SEIF MREMA. "
        "Mpesa code DFE6D2K7QT."}},
      {"two codes tell them apart",
       {std::string(kSent) + "Ref AB12CD34EF", std::string(kSent) + "Ref AB12CD34EG"},
       2,
       {}},
      {"a code on one copy only",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 10:15", std::string(kSent) + "Ref AB12CD34EF"},
       1,
       {std::string(kSent) + "Ref AB12CD34EF"}},
      {"no time: the same text only",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026", "Sent UGX 20,000 to JOHN DOE on 09/11/2026"},
       1,
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026"}},
      {"no time: another text",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026", "Paid UGX 20,000 to JOHN DOE on 09/11/2026"},
       2,
       {}},
      {"another counterparty",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 10:15",
        "Sent UGX 20,000 to MARY ROE on 09/11/2026 10:15"},
       2,
       {}},
      {"the other direction",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 10:15",
        "Received UGX 20,000 from JOHN DOE on 09/11/2026 10:15"},
       2,
       {}},
      {"another day",
       {"Sent UGX 20,000 to JOHN DOE on 09/11/2026 10:15",
        "Sent UGX 20,000 to JOHN DOE on 10/11/2026 10:15"},
       2,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto reading = read_sms_paste(c.pasted, Date{2026, 12, 13});
    ASSERT_EQ(reading.items.size(), c.items);
    EXPECT_EQ(reading.items[0].raw, c.pasted[0]);
    EXPECT_EQ(reading.items[0].copies, c.copies);
    EXPECT_TRUE(reading.skipped.empty());
  }
}

// The wallet's own message reads the movement best: it becomes the item, whichever came first,
// and the bank's text a copy; a time far beyond any real one is no time.
TEST(SmsPaste, TheWalletsOwnReportLeadsItsCopies) {
  const Messages pasted = {
      "Your account was debited UGX 50,000 to JOHN DOE on 09/11/2026 at 10:15:00. Ref FT12345678",
      "MTN MoMo: You have sent UGX 50,000 to JOHN DOE on 09/11/2026 at 10:15:30. Fee UGX 500",
      "MTN MoMo: You have sent UGX 50,000 to JOHN DOE on 09/11/2026 at 25:15:30",
  };
  const auto reading = read_sms_paste(pasted, Date{2026, 12, 13});
  ASSERT_EQ(reading.items.size(), 2u);
  EXPECT_EQ(reading.items[0].raw, pasted[1]);
  EXPECT_EQ(reading.items[0].provider, "MTN MoMo");
  EXPECT_EQ(reading.items[0].reference, "FT12345678");
  EXPECT_EQ(reading.items[0].copies, Messages{pasted[0]});
  EXPECT_TRUE(reading.items[1].copies.empty());
}

// Of two movements under one code, a later copy folds into the one it repeats; a thin copy read
// first gives way to the full report, which tells the movement best.
TEST(SmsPaste, ACopyFoldsIntoTheMovementItRepeats) {
  const Messages pasted = {
      "Y'ello. You have received UGX 20,000 from JOHN OKELLO on 2026-09-27 09:17:30. Transaction "
      "ID 42011837406.",
      "Y'ello. UGX 5,000 has been used to repay your OVERDRAFT on 2026-09-27 09:17:38. "
      "Transaction ID 42011837406",
      "Y'ello. UGX 5,000 has been used to repay your OVERDRAFT on 2026-09-27 09:17:38. "
      "Transaction ID 42011837406",
      "DFE6D2K7QT Confirmed. HALIMA MREMA has received Tsh 40000 on 2026-06-14 19:20:55.",
      "DFE6D2K7QT Confirmed. Tsh40,000.00 sent to HALIMA SEIF MREMA 255712345678 on 14/6/26 at "
      "7:20 PM. New M-Pesa balance is Tsh5,000.00.",
  };
  const auto reading = read_sms_paste(pasted, Date{2026, 12, 13});
  ASSERT_EQ(reading.items.size(), 3u);
  EXPECT_TRUE(reading.items[0].copies.empty());
  EXPECT_EQ(reading.items[1].copies, Messages{pasted[2]});
  EXPECT_EQ(reading.items[2].raw, pasted[4]);
  EXPECT_EQ(reading.items[2].payee, "Halima Seif Mrema");
  EXPECT_EQ(reading.items[2].balance, 5000);
  EXPECT_EQ(reading.items[2].copies, Messages{pasted[3]});
}

// A bank's copy that names the wallet's code beside its own ("Bank Ref:… Mpesa Ref:…") is the
// wallet's movement again, before or after it; a reversal that names the code moves the money
// back and stays an item of its own.
TEST(SmsPaste, ACopyNamingTheWalletsCodeIsFolded) {
  const std::string wallet =
      "TJB8K24QXR Confirmed.You have received Ksh45,000.00 from NEEMA COMMUNITY CHURCH 400222 on "
      "11/3/26 at 10:05 AM New M-PESA balance is Ksh46,230.00.";
  const std::string bank =
      "Dear WANJIKU, You have received Kes 45000 on your M-pesa from NEEMA COMMUNITY "
      "CHURCH.Bank Ref:CBK260311874052.Mpesa Ref:TJB8K24QXR.";
  for (const Messages& pasted : {Messages{wallet, bank}, Messages{bank, wallet}}) {
    const auto reading = read_sms_paste(pasted, Date{2026, 12, 13});
    ASSERT_EQ(reading.items.size(), 1u);
    EXPECT_EQ(reading.items[0].reference, "TJB8K24QXR");
    EXPECT_EQ(reading.items[0].copies, Messages{bank});
  }
  const std::string reversal =
      "TJC1L35RYS Confirmed. Transaction TJB8K24QXR has been reversed. Ksh45,000.00 is debited "
      "from your M-PESA account. New M-PESA balance is Ksh1,230.00.";
  const auto reading = read_sms_paste({wallet, reversal}, Date{2026, 12, 13});
  ASSERT_EQ(reading.items.size(), 2u);
  EXPECT_EQ(reading.items[1].reference, "TJC1L35RYS");
}

// A phone's message backup pasted as it is stored: each message's text is read with its
// references ("&amp;", "&#10;") as the characters they stand for, and its date where the text
// names none; the file's own lines and the other attributes ("date_sent") are no message.
TEST(SmsPaste, ReadsAPhonesMessageBackupAsItsMessages) {
  const std::string backup =
      "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
      "<smses count=\"3\">\n"
      "  <sms protocol=\"0\" address=\"MPESA\" date=\"1796965805000\" type=\"1\" "
      "body=\"UC7GQ204JM Confirmed. Your account balance was: M-PESA Account : Ksh12,450.00 on "
      "11/12/26 at 8:10 AM. Transaction cost, Ksh0.00. Invest with Ziidi MMF &amp; earn "
      "daily.\" read=\"1\" date_sent=\"1796965803000\" readable_date=\"11 Dec 2026 08:10:05\" "
      "contact_name=\"(Unknown)\" />\n"
      "  <sms protocol=\"0\" address=\"MPESA\" body=\"UCK7QH2LM4 Confirmed. Ksh1,250.00 sent to "
      "WANJIKU NJOROGE 0722413865 on 10/12/26 at 9:14 AM. New M-PESA balance is "
      "Ksh3,200.00.&#10;Get a loan today from M-Shwari click https://example.test/l\" "
      "date_sent=\"1796965803000\" readable_date=\"10 Dec 2026 09:14:05\" />\n"
      "  <sms address='MoMo' body='You have received UGX 25,000 from JOHN O&apos;KELLO. "
      "Financial Transaction Id: 12345678901.' readable_date='9 Dec 2026 10:15:00' />\n"
      "</smses>\n";
  const auto items = parse_sms_messages(split_sms_messages(backup), Date{2026, 12, 13});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, ImportKind::Expense);
  EXPECT_EQ(items[0].amount, 1250);
  EXPECT_EQ(items[0].payee, "Wanjiku Njoroge");
  EXPECT_EQ(items[0].date, "2026-12-10");
  EXPECT_EQ(items[1].kind, ImportKind::Income);
  EXPECT_EQ(items[1].payee, "John O'Kello");
  EXPECT_EQ(items[1].date, "2026-12-09");
}

// Two reports of one movement that share no code are one item when their times are at most
// two minutes apart, to the second, in either order and however the clock is written; one
// second more and they are two movements.
TEST(SmsPasteWindow, CopiesExactlyAtTheWindowsEndAreFoldedAndASecondPastAreNot) {
  struct Case {
    const char* first;   // the time the first report names
    const char* second;  // the other's
    size_t items;
  };
  const Case cases[] = {
      {"10:15:00", "10:17:00", 1},
      {"10:15:00", "10:17:01", 2},
      {"10:17:00", "10:15:00", 1},
      {"10:17:01", "10:15:00", 2},
      {"10:15", "10:17", 1},
      {"10:15:00", "10:17", 1},
      {"10:14:59", "10:17", 2},
      {"1:15:00 PM", "13:17:00", 1},
      {"1:15:00 PM", "13:17:01", 2},
      {"11:59:30 AM", "12:01:30 PM", 1},
      {"11:59:30 AM", "12:01:31 PM", 2},
      {"23:57:59", "23:59:59", 1},
      {"23:57:58", "23:59:59", 2},
      {"00:00:00", "00:02:00", 1},
      {"00:00:00", "00:02:01", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " and " + c.second);
    const std::vector<std::string> pasted = {
        "Sent UGX 20,000 to JOHN DOE on 09/11/2026 at " + std::string(c.first),
        "You have sent UGX 20,000 to John Doe on 09/11/2026 " + std::string(c.second) + "."};
    const auto reading = read_sms_paste(pasted, Date{2026, 12, 13});
    ASSERT_EQ(reading.items.size(), c.items);
    EXPECT_TRUE(reading.skipped.empty());
    if (c.items == 1) {
      EXPECT_EQ(reading.items[0].copies, std::vector<std::string>{pasted[1]});
    } else {
      EXPECT_TRUE(reading.items[0].copies.empty());
      EXPECT_EQ(reading.items[1].raw, pasted[1]);
    }
  }
}

TEST(SmsRealMessages, ALineWithoutMoneyOfItsOwnStaysWithItsMessage) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"RTY3UI4OPQ Confirmed. You bought Ksh80.00 of airtime on 4/3/25 at 9:15 AM\nNew M-PESA "
       "balance is Ksh1,230.00. Transaction cost, Ksh0.00.",
       {"RTY3UI4OPQ Confirmed. You bought Ksh80.00 of airtime on 4/3/25 at 9:15 AM\nNew M-PESA "
        "balance is Ksh1,230.00. Transaction cost, Ksh0.00."}},
      {"Sent UGX 1,000 to A\nBal UGX 9,000\nSent UGX 2,000 to B\nFee UGX 100. Bal UGX 6,900",
       {"Sent UGX 1,000 to A\nBal UGX 9,000", "Sent UGX 2,000 to B\nFee UGX 100. Bal UGX 6,900"}},
      {"Ksh500.00 sent to JOE\nAmount you can transact within the day is Ksh 299,500.00",
       {"Ksh500.00 sent to JOE\nAmount you can transact within the day is Ksh 299,500.00"}},
      {"Sent UGX 1,000 to A\nSent 2,000/= to B", {"Sent UGX 1,000 to A", "Sent 2,000/= to B"}},
      // Unicode white space inside a line reads as a blank.
      {"Sent UGX\u00a01,000 to A\nSent UGX\u20032,000 to B",
       {"Sent UGX\u00a01,000 to A", "Sent UGX\u20032,000 to B"}},
  };
  for (const auto& [text, messages] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(split_sms_messages(text), messages);
  }
  // The joined message keeps its balance, reference and payee.
  const auto parsed = parse_sms_messages(split_sms_messages(cases[0].first), kToday);
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].balance, 1230);
  EXPECT_EQ(parsed[0].reference, "RTY3UI4OPQ");
  EXPECT_EQ(parsed[0].payee, "Airtime");
}

TEST(SmsRealMessages, OneTransactionReportedTwiceIsOneItem) {
  const auto parsed = parse_sms_messages(
      {"Bank: your account has been debited UGX 50,000.00 on 01/03/2025. Ref: 77665544332",
       "MTN MoMo: You have received UGX 50,000 from ACME BANK on 01/03/2025. New balance: UGX "
       "80,000. Transaction ID: 77665544332",
       "Sent UGX 2,000 to B. TID 11223344556", "Sent UGX 2,000 to B. TID 11223344556"},
      kToday);
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].amount, 50000);
  EXPECT_EQ(parsed[0].reference, "77665544332");
  EXPECT_EQ(parsed[0].balance, 80000);
  EXPECT_EQ(parsed[0].provider, "MTN MoMo");
  EXPECT_EQ(parsed[1].reference, "11223344556");
}

}  // namespace
}  // namespace tindo::message_paste

namespace tindo::testing::message_paste {
namespace {

// Messages pasted one after another with a single line break between them, as an owner does
// who presses Enter once after each paste, or as a chat copies them with the time and sender
// before each: every message still gives its own item.

using nlohmann::json;

std::string reading(const ParsedMovement& m) {
  return std::string(import_kind_text(*m.kind)) + " " + std::to_string(m.amount) + " '" + m.payee +
         "' " + m.reference.value_or("-") + " " + m.date;
}

std::vector<std::string> readings_of(const std::string& text) {
  std::vector<std::string> out;
  for (const ParsedMovement& m : read_sms_paste(split_sms_messages(text), kToday).items) {
    out.push_back(reading(m));
  }
  return out;
}

// Each message alone gives one item; pasted one after the other with each of `joins` between
// them, both give their items as they did alone.
void expect_apart(const std::string& first, const std::string& second,
                  std::initializer_list<const char*> joins) {
  const std::vector<std::string> one = readings_of(first);
  const std::vector<std::string> other = readings_of(second);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(other.size(), 1u);
  for (const char* join : joins) {
    EXPECT_EQ(readings_of(first + join + second), (std::vector<std::string>{one[0], other[0]}));
  }
}

TEST(SmsPasteJoins, EachMessageOfSeveralLinesKeepsItsOwnLines) {
  struct Case {
    const char* first;
    const char* second;
  };
  // The second message opens with a code and "Confirmed", a code's label with the message going
  // on, a bank's label and greeting, a reference's label, or its own movement.
  const Case cases[] = {
      {"QK47RM3S2 Confirmed.\nYou have received Ksh3,500.00 from\nJANE WAMBUI 0722000111\non "
       "1/12/26 at 6:43 PM\nNew M-PESA balance is Ksh11,312.00.",
       "QK48AB7CD Confirmed.\nKsh1,200.00 sent to PETER OTIENO 0733000222\non 2/12/26 at 9:05 "
       "AM.\nNew M-PESA balance is Ksh10,112.00. Transaction cost, Ksh0.00."},
      {"Trans. ID: 2248310527694 You have sent 50.00Ksh to\nUHASIBU in reference to RENT.\nYour "
       "available balance is\n105.00Ksh.",
       "Trans. ID: 1461830274915 You\nhave sent 300.00Ksh to FAITH NYAMBURA. Your available "
       "\nbalance is 1,105.00Ksh."},
      {"You have received UGX 20,000 from JOHN OKELLO (256772000111) on 09/11/2026.\nBalance "
       "UGX 1,930,000. Transaction ID: 12345678901",
       "CENTENARY: Dear AGNES,\na trxn of UGX 36,000 has been debited from your A/C **382 on "
       "06-11-2026.\nBal: UGX 5,829"},
      {"Utambulisho wa Muamala: 3122700581.\nUmetuma TSH 50,000.00 kwenda Airtel Money,\njina "
       "RAMADHANI SALUM,\ngharama TSH 1,210.00\n(HaloPesa TSH 1,200.00 + TOZO ya serikali TSH "
       "10.00),\nwakati 2026/04/02 08:15:10.\nSalio lako jipya ni TSH 8,790.00.",
       "Kumb: GWX102246307159 Imethibitishwa.\nKiasi cha TSH334,500 kimetumwa kutoka katika "
       "akaunti inayoishia na 4086 kwenda ZAWADI MUSHI 255763418290.\nTarehe:10-06-2026 "
       "20:11:13."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    expect_apart(c.first, c.second, {"\n", "\r\n", "\n\n"});
  }
}

// Short messages of one or two lines each, with no empty line between them: a line that reads as
// a movement of its own (an amount and its verb) opens a message, whatever the line before it
// ends with or the line itself opens with, and with or without a code or a balance.
TEST(SmsPasteJoins, AMovementOnALineOfItsOwnOpensAMessage) {
  struct Case {
    const char* why;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"the second opens with a small letter", "A/C **4417 debited UGX 5,000 at KATO SHOP",
       "you have received UGX 2,000 from MARY AUMA"},
      {"the first ends with a charge's word", "UGX 12,000 sent to PETER OBOTH, no charge",
       "Received UGX 7,500 from GRACE NAKATO"},
      {"the second opens with its time", "Paid UGX 3,000 to LAKE VIEW CAFE",
       "14:06 Received UGX 20,000 from JOEL MUGISHA"},
      {"the second opens with a field's word", "Sent UGX 4,000 to ROSE ATIM",
       "Date 12/11/2026: You have received UGX 9,000 from ACME SACCO"},
      {"each with a line of its own that moves no money",
       "Sent UGX 1,000 to JOHN OKELLO\nThank you", "Received UGX 2,000 from MARY AUMA\nThank you"},
      {"each with its code", "Sent UGX 1,000 to JOHN OKELLO\nID 12345678",
       "Received UGX 2,000 from MARY AUMA\nID 87654321"},
      {"each with its balance", "Sent UGX 1,000 to JOHN OKELLO, no charge\nBal UGX 9,000",
       "you received UGX 2,000 from MARY AUMA\nBal UGX 11,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    expect_apart(c.first, c.second, {"\n", "\r\n", "\n   \n"});
  }
}

// The work part's money messages that one paste of their own reads as one item, with that
// reading; the count of messages, money or notice, that the cutting of a paste reads otherwise
// than the message read whole.
struct WorkReadings {
  std::vector<std::string> texts;
  std::vector<std::string> readings;
  std::vector<std::string> references;
  int cut_wrong = 0;
};

WorkReadings work_readings() {
  WorkReadings w;
  for (const json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (!message_faults(r).empty()) continue;
    const std::string text = r["text"].get<std::string>();
    const auto items = read_sms_paste(split_sms_messages(text), kToday).items;
    const auto whole = parse_momo_sms(kToday, text);
    if (!r["money"].get<bool>()) {
      w.cut_wrong += items.empty() == !whole ? 0 : 1;
      continue;
    }
    if (!whole) continue;
    if (items.size() != 1 || reading(items[0]) != reading(*whole)) {
      ++w.cut_wrong;
      std::printf("%s is cut apart\n", r["id"].get<std::string>().c_str());
      continue;
    }
    w.texts.push_back(text);
    w.readings.push_back(reading(*whole));
    w.references.push_back(whole->reference.value_or(""));
  }
  return w;
}

// Pastes each message with the next as `paste` joins them, for the pairs `take` accepts, and
// counts the pairs not read as the two messages alone; shows the first few.
template <typename Join, typename Take>
std::pair<int, int> wrong_pairs(const WorkReadings& w, const char* what, Join paste, Take take) {
  int wrong = 0;
  int pairs = 0;
  for (size_t i = 0; i + 1 < w.texts.size(); ++i) {
    // Two reports of one movement (the same code) rightly give one item.
    if (!w.references[i].empty() && w.references[i] == w.references[i + 1]) continue;
    if (!take(w.texts[i + 1])) continue;
    ++pairs;
    const std::string pasted = paste(i, w.texts[i], w.texts[i + 1]);
    if (readings_of(pasted) == std::vector<std::string>{w.readings[i], w.readings[i + 1]}) {
      continue;
    }
    if (++wrong <= 5) std::printf("%s\n---\n", pasted.c_str());
  }
  std::printf("%s: %d of %d pairs read wrong\n", what, wrong, pairs);
  return {wrong, pairs};
}

bool any_message(const std::string&) { return true; }

// Every work message read alone is read the same after the paste is cut; joined with the next
// one by a single line break, both read as they did alone.
TEST(SmsPasteJoins, WorkMessagesJoinedByALineBreakStayApart) {
  const WorkReadings w = work_readings();
  EXPECT_EQ(w.cut_wrong, 0);
  EXPECT_GT(w.texts.size(), 400u);
  const auto [wrong, pairs] = wrong_pairs(
      w, "Joined by a line break",
      [](size_t, const std::string& a, const std::string& b) { return a + "\n" + b; }, any_message);
  // A message that gives its balance before its movement, or a receipt with no verb, cannot be
  // told from the tail of the one before it (44 of 535 pairs read wrong before messages of several
  // lines were cut apart).
  EXPECT_LE(wrong, 8);
}

// A message that opens with its transaction code and "Confirmed" opens a new message even with
// only a blank, or nothing, after the one before it.
TEST(SmsPasteJoins, ACodeThatOpensAConfirmationOpensAMessageInsideALine) {
  const WorkReadings w = work_readings();
  auto opens_with_code = [](const std::string& text) {
    const size_t blank = text.find(' ');
    return blank != std::string::npos && blank >= 8 && blank <= 12 &&
           (text.compare(blank, 10, " Confirmed") == 0 ||
            text.compare(blank, 10, " confirmed") == 0 ||
            text.compare(blank, 15, " Imethibitishwa") == 0);
  };
  const auto blank = wrong_pairs(
      w, "Joined by a blank",
      [](size_t, const std::string& a, const std::string& b) { return a + " " + b; },
      opens_with_code);
  EXPECT_GT(blank.second, 60);
  EXPECT_EQ(blank.first, 0);
  const auto glued = wrong_pairs(
      w, "Glued", [](size_t, const std::string& a, const std::string& b) { return a + b; },
      opens_with_code);
  // A code glued onto capitals or a web address before it cannot be told from them (166 of 167
  // pairs read wrong before codes inside a line opened messages).
  EXPECT_LE(glued.first, 29);
}

// A chat copies each message after the time it was sent and its sender, in the form of the
// computer's app or of an exported chat; none of that is the message's.
TEST(SmsPasteJoins, MessagesCopiedFromAChatReadAsTheMessagesAlone) {
  const char* const marks[] = {"[10:45, 12/11/2026] Grace Achieng: ", "[9:02 pm, 1/3/2026] Me: ",
                               "[12/11/2026, 10:45:12] +256 772 000111: ",
                               "12/11/2026, 10:45 - Mama Ruth: ", "3/1/26, 9:02 PM - You: "};
  const auto [wrong, pairs] = wrong_pairs(
      work_readings(), "Copied from a chat",
      [&](size_t i, const std::string& a, const std::string& b) {
        return marks[i % std::size(marks)] + a + "\n" + marks[(i + 1) % std::size(marks)] + b;
      },
      any_message);
  EXPECT_GT(pairs, 400);
  EXPECT_EQ(wrong, 0);
}

using readings::Copied;
using readings::expect_readings;
using readings::read_alone;
using readings::Reading;
using readings::reading_of;
using readings::shown;

// A line break copied inside a label ("balance" / "is", "Fee" / "UGX 500", "Balance" / ": …")
// cuts no message in two, though each line carries an amount, and moves no field.
TEST(SmsSurroundings, ALineBreakInsideALabelKeepsOneMessage) {
  expect_readings({
      {"RX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 "
       "AM. New M-PESA balance\nis Ksh8,410.00. Transaction cost, Ksh23.00.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"SENT UGX 15,000 to OKELLO MARTIN on 256772480915. Fee\nUGX 500. Bal UGX 61,200. TID "
       "160245318111.",
       {"expense", 15000, "Okello Martin", "160245318111"}},
      {"*165*S*2,500 RWF transferred to Aline MUKAMANA (250788123456) at 2026-05-02 08:14:10 "
       ".Fee: 20RWF.Balance\n: 7,320RWF. *EN#",
       {"expense", 2500, "Aline MUKAMANA", std::nullopt}},
      {"CENTENARY: Dear JOEL, a trxn of -82,000 on your A/C **614 on 12-05-2026 at 10:20. "
       "Bal\n:310,440 (Mobile Rent payment /Ebanking). Call 0800200555",
       {"expense", 82000, "Mobile Rent payment /Ebanking", std::nullopt}},
      // A line that opens with a field's label (its date, a tax, a fee) reports on the movement
      // above it.
      {"Cash withdrawal of UGX80,000 with Agent ID: 41230987655.ChargeUGX2,500.\nBal UGX "
       "4,100.TID: 61520934871.\nDate 02-May-2026 10:37.Tax UGX 400.",
       {"transfer_out", 80000, "Cash withdrawal", "61520934871"}},
      {"SENT UGX 15,000 to OKELLO MARTIN on 256772480915.\nTax UGX 75. Bal UGX 61,200. TID "
       "160245318113.",
       {"expense", 15000, "Okello Martin", "160245318113"}},
      // A label's comma before the line break ("Transaction cost," / "Ksh22.00.").
      {"QK41PLQ7XA Confirmed. Ksh750.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 AM. "
       "New M-PESA balance is Ksh8,410.00. Transaction cost,\nKsh13.00. Amount you can transact "
       "within the day is 499,250.00.",
       {"expense", 750, "Wanjiku Ndungu", "QK41PLQ7XA"}},
      // A code whose letters open like a currency ("SH41…", shillings 41) is no amount: the
      // line that holds it alone opens the message below it.
      {"SH41PLQ7XZ Confirmed.\nKsh750.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 "
       "AM.\nNew M-PESA balance is Ksh8,410.00.",
       {"expense", 750, "Wanjiku Ndungu", "SH41PLQ7XZ"}},
  });
  // Two messages one per line still give two items.
  EXPECT_EQ(read_alone("SENT UGX 15,000 to OKELLO MARTIN on 256772480915. Fee UGX 500. Bal UGX "
                       "61,200. TID 160245318111.\nSENT UGX 4,000 to NAKATO SARAH on "
                       "256701234567. Fee UGX 100. Bal UGX 57,100. TID 160245318112.")
                .size(),
            2u);
  // Nor does an advert's last word that names an amount ("… check your balance").
  EXPECT_EQ(read_alone("Y'ello. You have received UGX 5,000 from OKELLO MARTIN. Dial *165# to "
                       "check your balance\nY'ello. You have received UGX 7,000 from NAKATO "
                       "SARAH. Dial *165# to check your balance")
                .size(),
            2u);
}

}  // namespace
}  // namespace tindo::testing::message_paste
