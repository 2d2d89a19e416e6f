/*
 * Checks how a pasted text of money messages becomes a list of movements. split_sms_messages cuts
 * the text into messages; read_sms_paste turns messages into items and keeps the texts that gave
 * none in skipped, while parse_sms_messages is asked for the items alone. An item holds the text
 * it was read from in raw and other reports of the same movement in copies. Most reading tests
 * hand over messages already cut, so cutting and reading fail apart; the backup test runs both
 * steps in turn. The date the reader needs is passed in as a fixed day.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/dates.hpp"
#include "momo/import_kind.hpp"
#include "momo/sms_paste.hpp"

namespace tindo {
namespace {

using Messages = std::vector<std::string>;

// The pieces are compared as exact text, so the cases also fix how a message is tidied: blanks and
// tabs at its ends go, CRLF inside it becomes a plain line break, and a run of empty lines leaves
// no empty message between two others. A paste of nothing but line breaks and blanks gives an
// empty list, not one empty message.
TEST(SmsPaste, CutsAPasteIntoMessages) {
  // Cases with a single line break come in opposed pairs: a second line with its own amount and
  // verb is cut off, while "Transaction ID: 12345678901" or "Ref 12345678" stays with the movement
  // above. The same holds across a line of blanks, where "Sent UGX 2,000 to B" opens a message and
  // "Done" does not.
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
    // The pasted text is shown with a failure, since the cases have no names; the check below does
    // not stop the test, so one run reports each case that fails.
    SCOPED_TRACE(text);
    EXPECT_EQ(split_sms_messages(text), messages);
  }
}

// A phone's list of stamped messages: each notice (a greeting, a one-time code) is a message of
// its own, and a movement after a notice is no part of the notice's text; a balance on its own
// after a movement stays with it.
TEST(SmsPaste, CutsAPhonesListOfNoticesIntoOneMessageEach) {
  // Neither this greeting nor the one-time code below carries an amount of money, so a cut that
  // went by amounts alone would leave them joined to their neighbours.
  const std::string greeting = "Season's greetings from ACME MOBILE! Dial *131# for free calls.";
  const std::string code = "Your one-time code is 482913. Do not share it with anyone.";
  // Two amounts, 15,000 and the fee of 500, in one message: the fee must not count as a second
  // movement.
  const std::string sent = "You have sent UGX 15,000 to JOSEPH WERE. Fee UGX 500.";
  const std::string received = "You have received UGX 40,000 from AMINA NABWIRE.";
  // An amount without a movement. It must not open a message after the received money, though a
  // one-time code in the same place does, as the last two cases show.
  const std::string balance = "Your balance is UGX 61,500.";
  // The side a stamp belongs to follows from how the paste begins. The first and third open with a
  // stamp, so each stamp heads the text below it; the second opens with the greeting, so 10:45
  // closes the greeting and 10:47 closes the code. There the balance stays with the received
  // money, which therefore ends up holding both 10:50 and 10:51.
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

// Four messages go in and two come out: plain words and a bare zero amount give no item and leave
// no gap, so the fourth position is gone and the third message becomes the second item.
TEST(SmsPaste, KeepsTheOrderAndDropsWhatDoesNotRead) {
  const auto parsed = parse_sms_messages(
      {"Sent UGX 1,000 to A", "hello there", "Received UGX 2,000 from B", "UGX 0"},
      Date{2026, 12, 13});
  // Stops the test on a wrong count, because the lines below index both items.
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].amount, 1000);
  EXPECT_EQ(parsed[1].amount, 2000);
  EXPECT_EQ(parsed[1].kind, ImportKind::Income);
}

// A message has three possible ends: an item, a copy of an item, or skipped. The fourth text
// repeats the first, so it is folded and appears in neither list checked here. An amount is not
// enough to make an item: the balance of 5,000 and the offer at 2,000 are both skipped, in the
// order they were pasted.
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
  // Ends with a blank so that a case can append its code directly.
  constexpr char kSent[] = "You have sent UGX 20,000 to JOHN DOE on 09/11/2026 at 10:15. ";
  struct Case {
    const char* why;
    Messages pasted;
    // How many items the pasted messages must give; with two messages in each case, 1 means they
    // were folded and 2 that they stayed apart.
    size_t items;
    Messages copies;  // of the first item
  };
  // A shared code does not settle it alone: 20,000 against 21,000 stays two, and so do a receipt
  // and a repayment of 20,000 only 8 seconds apart, yet a bank's debit of 50,000 folds into the
  // wallet's receipt as the other side of one move. Without a shared code, the closeness of the
  // times decides: 10:15 and 10:16:40 fold, 10:15 and 10:18 do not. Clocks are brought to one form
  // first, so 1:15 PM is a minute from 13:16, and 12:05 AM is twelve hours from 12:05 PM.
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
    // A wrong count ends the whole test here, leaving the later cases unrun, since items[0] may
    // not exist.
    ASSERT_EQ(reading.items.size(), c.items);
    // In each of these cases the message pasted first leads, so the copy can only be the second
    // one.
    EXPECT_EQ(reading.items[0].raw, c.pasted[0]);
    EXPECT_EQ(reading.items[0].copies, c.copies);
    // A folded copy counts as read: it must not be reported to the owner as a message that gave
    // nothing.
    EXPECT_TRUE(reading.skipped.empty());
  }
}

// The wallet's own message reads the movement best: it becomes the item, whichever came first,
// and the bank's text a copy; a time far beyond any real one is no time.
TEST(SmsPaste, TheWalletsOwnReportLeadsItsCopies) {
  // The bank's text comes first and alone has a code; the wallet's comes 30 seconds later with
  // none. The third differs from the second by its hour, 25, and by lacking the fee, so with no
  // usable time and another text it has nothing to fold by.
  const Messages pasted = {
      "Your account was debited UGX 50,000 to JOHN DOE on 09/11/2026 at 10:15:00. Ref FT12345678",
      "MTN MoMo: You have sent UGX 50,000 to JOHN DOE on 09/11/2026 at 10:15:30. Fee UGX 500",
      "MTN MoMo: You have sent UGX 50,000 to JOHN DOE on 09/11/2026 at 25:15:30",
  };
  const auto reading = read_sms_paste(pasted, Date{2026, 12, 13});
  ASSERT_EQ(reading.items.size(), 2u);
  // The lead passes to the wallet's text although the bank's was read before it.
  EXPECT_EQ(reading.items[0].raw, pasted[1]);
  EXPECT_EQ(reading.items[0].provider, "MTN MoMo");
  // The wallet's text has no code, so this one is carried over from the bank's copy: changing the
  // lead must not lose what the other report knew.
  EXPECT_EQ(reading.items[0].reference, "FT12345678");
  EXPECT_EQ(reading.items[0].copies, Messages{pasted[0]});
  EXPECT_TRUE(reading.items[1].copies.empty());
}

// Of two movements under one code, a later copy folds into the one it repeats; a thin copy read
// first gives way to the full report, which tells the movement best.
TEST(SmsPaste, ACopyFoldsIntoTheMovementItRepeats) {
  // Five messages make three items. The first three share one code but hold two movements, 20,000
  // received and 5,000 repaid; the last two are a thin and a full report of one transfer of
  // 40,000.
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
  // The repeated repayment must pass over the receipt, the first item with its code; folding into
  // the first match by code would put it here.
  EXPECT_TRUE(reading.items[0].copies.empty());
  EXPECT_EQ(reading.items[1].copies, Messages{pasted[2]});
  // The thin report came first and is replaced as the item's text, then kept as its copy. The full
  // name and the balance below are found only in the later report.
  EXPECT_EQ(reading.items[2].raw, pasted[4]);
  EXPECT_EQ(reading.items[2].payee, "Halima Seif Mrema");
  EXPECT_EQ(reading.items[2].balance, 5000);
  EXPECT_EQ(reading.items[2].copies, Messages{pasted[3]});
}

// A bank's copy that names the wallet's code beside its own ("Bank Ref:… Mpesa Ref:…") is the
// wallet's movement again, before or after it; a reversal that names the code moves the money
// back and stays an item of its own.
TEST(SmsPaste, ACopyNamingTheWalletsCodeIsFolded) {
  // The wallet's message opens with its code, and the bank's text below gives that code second,
  // after a reference of the bank's own. Matching on the bank's first reference alone would miss
  // the pair.
  const std::string wallet =
      "TJB8K24QXR Confirmed.You have received Ksh45,000.00 from NEEMA COMMUNITY CHURCH 400222 on "
      "11/3/26 at 10:05 AM New M-PESA balance is Ksh46,230.00.";
  const std::string bank =
      "Dear WANJIKU, You have received Kes 45000 on your M-pesa from NEEMA COMMUNITY "
      "CHURCH.Bank Ref:CBK260311874052.Mpesa Ref:TJB8K24QXR.";
  // Both orders must end the same, with the wallet's code as the reference and the bank's text as
  // the copy, so the outcome does not hang on which message was read first.
  for (const Messages& pasted : {Messages{wallet, bank}, Messages{bank, wallet}}) {
    const auto reading = read_sms_paste(pasted, Date{2026, 12, 13});
    ASSERT_EQ(reading.items.size(), 1u);
    EXPECT_EQ(reading.items[0].reference, "TJB8K24QXR");
    EXPECT_EQ(reading.items[0].copies, Messages{bank});
  }
  // This text shares both the amount of 45,000 and the code TJB8K24QXR with the receipt, but opens
  // with a code of its own. Folding it would hide that the money went back.
  const std::string reversal =
      "TJC1L35RYS Confirmed. Transaction TJB8K24QXR has been reversed. Ksh45,000.00 is debited "
      "from your M-PESA account. New M-PESA balance is Ksh1,230.00.";
  const auto reading = read_sms_paste({wallet, reversal}, Date{2026, 12, 13});
  ASSERT_EQ(reading.items.size(), 2u);
  // The reference is the reversal's own opening code, not the code of the transaction it names.
  EXPECT_EQ(reading.items[1].reference, "TJC1L35RYS");
}

// A phone's message backup pasted as it is stored: each message's text is read with its
// references ("&amp;", "&#10;") as the characters they stand for, and its date where the text
// names none; the file's own lines and the other attributes ("date_sent") are no message.
TEST(SmsPaste, ReadsAPhonesMessageBackupAsItsMessages) {
  // The three entries differ on purpose. The first has amounts but only tells a balance, so it
  // must give no item. The second names its day in the text and has no date attribute, only
  // date_sent and readable_date. The third puts its attributes in single quotes, has an escaped
  // apostrophe in the name, and carries its day in readable_date alone.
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
  // The cutter is what takes the bodies out of the markup, so the backup goes through it before
  // the reader; the day given here, 13 December, matches neither expected date, which shows that
  // both come from the entries.
  const auto items = parse_sms_messages(split_sms_messages(backup), Date{2026, 12, 13});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, ImportKind::Expense);
  EXPECT_EQ(items[0].amount, 1250);
  // The phone number after the name is left out, and the capitals are turned into ordinary name
  // case.
  EXPECT_EQ(items[0].payee, "Wanjiku Njoroge");
  // Read from 10/12/26 in the text with the day first, so 10 December and not 12 October.
  EXPECT_EQ(items[0].date, "2026-12-10");
  EXPECT_EQ(items[1].kind, ImportKind::Income);
  EXPECT_EQ(items[1].payee, "John O'Kello");
  // The text names no day, so this comes from readable_date, "9 Dec 2026 10:15:00".
  EXPECT_EQ(items[1].date, "2026-12-09");
}

}  // namespace
}  // namespace tindo
