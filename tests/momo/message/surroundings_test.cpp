// The surroundings of a message: stamps and senders' names above it, quote marks, greetings,
// appended adverts and dial lines, white space, where the confirmation's own sentences end, and
// the letter case of the whole message.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/text.hpp"
#include "momo/corpus_records.hpp"
#include "momo/fill_form.hpp"
#include "momo/import_kind.hpp"
#include "momo/message/paste.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/readings.hpp"
#include "momo/message/tables.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_surroundings {
namespace {

// A date and time stamp pasted with a message, as a phone's message list or an export shows one
// beside each message, is no part of the message: the message's own date wins, the stamp's date
// stands in only for a message that names none, and a paste of stamped messages is cut into
// the same messages as without the stamps.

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

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

using message_tables::expect_kinds_and_payees;
using message_tables::expect_readings;
using message_tables::KindAndPayee;
using message_tables::Reading;

TEST(SmsClasses, AnAppendedSentenceNeverChangesTheConfirmation) {
  const KindAndPayee cases[] = {
      {"XK12AB34CD Confirmed. Ksh700.00 sent to TOMAS OWINO 0711000222 on 2/2/25 at 1:00 PM. "
       "New M-PESA balance is Ksh90.00. Get a loan today from M-Shwari click https://x.y/z",
       "expense", "Tomas Owino"},
      {"You have paid UGX 12,000 to ROSA CAFE. Fee UGX 0. New balance: UGX 3,000. Transaction "
       "ID: 50505050505. To buy airtime dial *185# and get bonus",
       "expense", "Rosa Cafe"},
      {"You have withdrawn UGX 40,000 on 2026-01-02 10:00:00. Fee: UGX 900. New balance: UGX "
       "5,000. Download MoMo App http://a.b/c to get 100MBs",
       "transfer_out", "Cash withdrawal"},
      {"KL90MN12PQ Confirmed. You have received Ksh300.00 from LUCY ATIENO 0722000333 on 3/3/25 "
       "at 9:00 AM New M-PESA balance is Ksh400.00.Save & get a loan on Mshwari",
       "income", "Lucy Atieno"},
      // A Kiswahili advert glued on with no stop, its "kwa" before a word in small letters
      // ("kwa urahisi", with ease).
      {"Umepokea Tsh 10,000 kutoka ASHA JUMA (0712345678). Salio jipya: 12,000.00 TZS\nLipa "
       "bili kwa urahisi.",
       "income", "Asha Juma"},
      {"AB12CD34EF Imethibitishwa. Umepokea Tsh5,000.00 kutoka 255712345678 - NEEMA JOSEPH "
       "mnamo 2026-01-02 16:00 Lipa bili kwa urahisi.",
       "income", "Neema Joseph"},
      {"Malipo yamekamilika TOTAL TZS 2000 Lipa bili kwa urahisi.", "expense", ""},
      // A phone's link to open the message whole, copied after a name that ends it.
      {"Umepokea Tsh 12,000 kutoka kwa HALIMA SAIDI\nShow more", "income", "Halima Saidi"},
      // After the mark that closes the message.
      {"*162*TxId:12345678902*S*Waguze inite ya Rwf 200 kuri 0788123456. Ubu kuri konti mufite "
       "Rwf 80 *KR# Borrow up to RWF 100,000 with MoKash.",
       "expense", "Airtime"},
      // An offer, a condition or a call to try something new after a done movement.
      {"QA11BB22CC Confirmed. Ksh500.00 sent to JANE WANJIRU 0712000111 on 2/1/26 at 9:00 AM. "
       "New M-PESA balance is Ksh1,000.00. Get up to Ksh 5,000 on Fuliza, dial *234#.",
       "expense", "Jane Wanjiru"},
      {"Umepokea Tsh 10,000 kutoka kwa ASHA JUMA. Ukituma pesa leo utapata bonus. Salio jipya "
       "Tsh 12,000.",
       "income", "Asha Juma"},
      // A prize draw's advert, with no code or balance before it.
      {"You have received UGX 15,000 from PETER OKELLO 0772000111. Transact more to stand a "
       "chance to win UGX 1,000,000. T&Cs apply.",
       "income", "Peter Okello"},
      {"Umetuma Tsh 20,000 kwa JOHN PAUL. Ada Tsh 300. Salio jipya Tsh 5,000. Jaribu huduma "
       "mpya ya Lipa Namba.",
       "expense", "John Paul"},
      // A done debit or repayment with a condition or a warning after it, and no code.
      {"Your account 0012***441 has been debited with KES 4,000.00. If you did not authorise "
       "this call 0711000000.",
       "expense", ""},
      {"Your loan repayment of Ksh 500 has been received. Pay on time to avoid penalties.",
       "transfer_out", ""},
      // A closing sentence with another verb and no advert's mark: the confirmation's own
      // sentence decides.
      {"QR56ST78UV Confirmed. Ksh500.00 sent to PAUL OTIENO 0711000111 on 1/2/26 at 9:00 AM. "
       "New M-PESA balance is Ksh100.00. Have you received your loyalty points yet?",
       "expense", "Paul Otieno"},
      // Glued to the balance's full stop, or to a link, with an amount of its own; after a
      // bank's number written without a currency.
      {"QX12YZ34AB Confirmed. Ksh250.00 sent to MARY WANJIKU 0711000444 on 5/2/26 at 3:00 PM. "
       "New M-PESA balance is Ksh400.00.Your Fuliza M-PESA limit is Ksh 2,500.",
       "expense", "Mary Wanjiku"},
      {"QX12YZ34AC Confirmed. Ksh250.00 paid to JAVA HOUSE. on 5/2/26 at 3:00 PM.New M-PESA "
       "balance is Ksh400.00. Click https://bit.ly/3LQTXIT.Remember to repay your loan of Ksh "
       "2,000 on time.",
       "expense", "Java House"},
      // An offer glued to the balance with no stop, an amount of its own in it.
      {"SENT UGX 25,000 to OKELLO DAVID on 256772000444. Fee UGX 500.0 Bal UGX 30,700 Buy 2GB "
       "for only UGX 2,000, dial *150#.",
       "expense", "Okello David"},
      {"You have received UGX 8,000 from NAMUGGA ROSE 256772000555. Bal UGX 18,000 To buy "
       "airtime dial *185#. TID 13600000812",
       "income", "Namugga Rose"},
      {"CENTENARY: Dear AGNES, a trxn of -36,000 on your A/C **382 on 06-07-2026 at 16:11. "
       "Bal:5,829 (Funds Transfer (Mobile) /Ebanking). Call 0800200555. Your loan limit is UGX "
       "200,000.",
       "expense", "Funds Transfer (Mobile) /Ebanking"},
  };
  expect_kinds_and_payees(cases);
}

// The confirmation goes on while a sentence still reports its movement (a fee, a balance, a
// code, a date, a sum with cents, a field) and ends before what is appended: an amount, a day or
// a call to dial there changes nothing, and a greeting before the message's own opening is
// passed over.
TEST(SmsClasses, TheConfirmationEndsWhereItsReportEnds) {
  struct Case {
    const char* text;
    const char* kind;
    int64_t amount;
    const char* payee;
    const char* reference;  // "" for none
    const char* date;
  };
  const Case cases[] = {
      // An amount written with its number first is the confirmation's, before an appended one
      // written with its currency first; one inside the confirmation still comes first.
      {"Wohereje 5,000 RWF kuri 250788000111 JEAN UWIMANA. Win up to UGX 1,000,000 in the MoMo "
       "promotion!",
       "expense", 5000, "Jean Uwimana", "", "2026-12-13"},
      {"You received 25,000 UGX from ACME. Bonus UGX 3,000", "income", 3000, "Acme", "",
       "2026-12-13"},
      // A day to act by after the confirmation is no day of the movement.
      {"GWX_1780263914058.Umepokea Tsh 50,000 kupitia NMB Pesa Fasta 31/05/2026 06:57:39. Tumia "
       "namba ya siri XXXXX kutoa pesa NMB ATM kabla ya 2026-06-01 06:57:39.",
       "income", 50000, "NMB Pesa Fasta", "GWX_1780263914058", "2026-05-31"},
      // A sum with its cents and a day with its month's name report the movement; a welcome
      // after them does not.
      {"Umepokea Tsh 10,000 kutoka kwa ASHA JUMA. Gharama 29,294.80 12-JUN-26. Karibu tena.",
       "income", 10000, "Asha Juma", "", "2026-06-12"},
      // A savings pocket's balance is part of the report; the advert for it after is not, and
      // names no other side.
      {"You have sent UGX 20,000 to JOHN DOE on 09/11/2026. Fee UGX 500. Balance UGX 1,930,000. "
       "Transaction ID: 12345678901. Your M-Shwari balance is Ksh 2,000. Save & get a loan on "
       "M-Shwari.",
       "expense", 20000, "John Doe", "12345678901", "2026-11-09"},
      // A greeting before the service's name and its code, or before the sender's label.
      {"Dear Customer, M-PESA BK41MZ207 confirmed you have received Ksh2,700 from DANIEL CHEGE "
       "254711460938 on 27/5/11 at 04:18 PM",
       "income", 2700, "Daniel Chege", "BK41MZ207", "2011-05-27"},
      {"Dear Customer, CRDB: Deposit TZS 1,000,000.00 from MPESA. Available: TZS 1,800,000.00. "
       "Ref: CRDB582.",
       "transfer_in", 1000000, "", "CRDB582", "2026-12-13"},
      // A card payment with no verb the reader knows, but with its date and merchant: a call to
      // dial after it is no promotion of it.
      {"Dear PATRICK, Auth for card 5198..4417 Date:2026-11-03 18:02:04 Amt: RWF 6 500.00 "
       "Details:SIMBA SUPERMARKET KIMIHURURA . Dial *165# to check your balance.",
       "expense", 6500, "Simba Supermarket Kimihurura", "", "2026-11-03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->amount, c.amount);
    EXPECT_EQ(got->payee, c.payee);
    EXPECT_EQ(got->reference.value_or(""), c.reference);
    EXPECT_EQ(got->date, c.date);
  }
  // A message that reports nothing beyond its amount stays a notice by the call after it.
  EXPECT_FALSE(
      parse_momo_sms(kToday, "Your 500Frw pack expired yesterday. Dial *255# to Buy another one.")
          .has_value());
}

// A sentence after a confirmation that reports a movement done (a warning, an offer, a limit, a
// call to dial) makes no notice of it, whether or not the confirmation has a code.
TEST(SmsClasses, ASentenceAfterADoneMovementMakesNoNoticeOfIt) {
  const char* confirmations[] = {
      "QA11BB22CC Confirmed. Ksh500.00 sent to JOHN DOE 0712345678 on 2/1/26 at 9:00 AM. New "
      "M-PESA balance is Ksh1,000.00.",
      "You have received UGX 5,000 from MARY AKELLO on 2026-01-02 10:00:00. New balance: UGX "
      "9,000. Transaction ID: 41863027514.",
      "Umetuma Tsh 5,000 kwa ASHA JUMA tarehe 2/1/26. Salio jipya Tsh 9,000.",
      "Mpendwa Mteja, Tshs 100,000 imetolewa kwenye akaunti yako XX5340 tarehe 18-JUL-2023.",
      "Your account 0012***441 has been debited with KES 4,000.00 on 02/01/2026.",
      "Wohereje 5,000 RWF kuri 250788000111 JEAN. Usigaranye 2,425 RWF.",
  };
  const char* sentences[] = {
      " If you did not authorise this, call 100.",
      " Get up to Ksh 5,000 on Fuliza, dial *234#.",
      " Your loan limit is UGX 200,000.",
      " Win up to UGX 1,000,000 in our promotion!",
      " Pay your bills on time to avoid penalties.",
      " Dial *165# to check your balance.",
      " Usitoe PIN yako kwa mtu yeyote.",
  };
  for (const char* confirmation : confirmations) {
    for (const char* sentence : sentences) {
      const std::string text = std::string(confirmation) + sentence;
      SCOPED_TRACE(text);
      EXPECT_TRUE(parse_momo_sms(kToday, text).has_value());
    }
  }
}

// A movement's time ends its sentence when no full stop follows it: what comes after (a loan's
// sum due, a limit) is no part of the confirmation, so it makes no notice of it.
TEST(SmsClasses, ASentenceAfterTheTimeWithNoFullStopIsAppended) {
  const std::string times[] = {"2:00 PM", "2:00PM", "14:05", "14:05:33", "9:46 am"};
  for (const std::string& time : times) {
    SCOPED_TRACE(time);
    const auto repaid = parse_momo_sms(
        kToday, "TJK7AB12CD Confirmed. You have paid Ksh200.00 to Fuliza M-PESA on 21/3/26 at " +
                    time + " Fuliza M-PESA outstanding amount is Ksh300.00 due on 03/05/26.");
    ASSERT_TRUE(repaid.has_value());
    EXPECT_EQ(repaid->kind, ImportKind::TransferOut);
    EXPECT_EQ(repaid->amount, 200);
    EXPECT_EQ(repaid->date, "2026-03-21");
    const auto paid = parse_momo_sms(
        kToday, "TJK7AB12CE Confirmed. Ksh1,500.00 paid to MAMA NJERI STORES. on 21/3/26 at " +
                    time +
                    " New M-PESA balance is Ksh800.00. Your Fuliza M-PESA limit is Ksh2,500.");
    ASSERT_TRUE(paid.has_value());
    EXPECT_EQ(paid->kind, ImportKind::Expense);
    EXPECT_EQ(paid->payee, "Mama Njeri Stores");
    EXPECT_EQ(paid->balance, 800);
  }
}

// The name a message was sent under, copied before it on its own line, before a colon or in
// brackets, is no part of it: the message reads as it does alone, from the service named.
TEST(SmsClasses, ASendersNameCopiedBeforeTheMessage) {
  const char* messages[] = {
      "QW12ER34TY Imethibitishwa. Umetuma Tsh 3,000 kwa ASHA JUMA 0754000111 tarehe 2/1/26 saa "
      "4:00 PM. Salio lako jipya la M-Pesa ni Tsh9,000.00.",
      "Umetuma TSH 20,000.00 kwenye akaunti namba 40218837 ya CRDB BANK. Salio jipya TSH 1,000. "
      "Muamala No: 12345678901",
      "You have received UGX 5,000 from JANE ALOBO (256772000111) on 2026-01-02 10:00:00. New "
      "balance: UGX 9,000. Transaction ID: 41863027514.",
  };
  const std::pair<const char*, const char*> tags[] = {{"M-PESA: ", "M-PESA"},
                                                      {"MPESA\n", "M-PESA"},
                                                      {"From: Airtel Money\n", "Airtel Money"},
                                                      {"[MoMo] ", "MTN MoMo"}};
  for (const char* message : messages) {
    const auto alone = parse_momo_sms(kToday, message);
    ASSERT_TRUE(alone.has_value());
    for (const auto& [tag, provider] : tags) {
      const std::string text = tag + std::string(message);
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->kind, alone->kind);
      EXPECT_EQ(got->amount, alone->amount);
      EXPECT_EQ(got->payee, alone->payee);
      EXPECT_EQ(got->reference, alone->reference);
      EXPECT_EQ(got->date, alone->date);
      EXPECT_EQ(got->provider, provider);
    }
  }
}

// A full stop with no blank after it ends its sentence as one with a blank does; between
// capitals or digits it joins the parts of one word.
TEST(SmsClasses, AStopGluedToTheNextSentence) {
  const Reading cases[] = {
      {"QW12ER34TY Confirmed.ZAWADI ALLY MUSA has received Tsh 15000 on 2026-01-02 10:00:00.",
       "expense", "Zawadi Ally Musa", "QW12ER34TY"},
      {"WITHDRAWN.TID 142301857400.UGX20,000 with Agent ID: 98702381566. Bal UGX 1,000",
       "transfer_out", "Cash withdrawal", "142301857400"},
      {"You have transferred UGX 60,000 to Stanbic Bank.TX Charge UGX 500. Balance UGX 5,000",
       "transfer_out", "Stanbic Bank", ""},
      {"*164*TXN ID (MP261112.1234.Q52817)*S*Kwishyura RWF5000 kuri J.K. STORES Kode 240518 "
       "byagenze neza.Ubu mufite RWF100. *KR#",
       "expense", "J.K. Stores", "MP261112.1234.Q52817"},
  };
  expect_readings(cases, [](const Reading&, const ParsedMovement&) {});
}

// What a bank writes after its sign-off (its name, a help line, an advert that speaks of sending,
// receiving or paying) changes neither the way nor the other side of the alert before it.
TEST(SmsDirectionFrames, TextAfterABanksSignOffChangesNothing) {
  const char* alerts[] = {
      "Your a/c XXXX7730 has been credited with KES 2,000.00 from KAMAU PETER. Ref 6612.",
      "Your a/c XXXX7730 has been debited with KES 2,000.00. Ref 6613.",
      "TZS 50,000 imetolewa kwenye akaunti yako ****3700 tarehe 17/07/2026. Salio TZS 100,000.",
      "Akaunti yako ****3700 imewekewa TZS 80,000 kutoka kwa HALIMA SEIF tarehe 17/07/2026.",
      "Your account 000400****12 has been credited with RWF 50,000 on 17/11/2026. Balance RWF "
      "150,000.",
  };
  const char* sign_offs[] = {
      " Thank you. DTB For help call 0719031888 Send money home with DTB Diaspora",
      " Equity Bank. Call 0763000000. Get paid by your clients via Equity Till",
      " CRDB Bank. Pokea pesa kutoka nje ya nchi kupitia CRDB",
      " Bank of Kigali. Received money? Save it with BK",
      " Thank you for banking with Housing Finance Bank. Deposit into your account at any agent",
      // "You received this message because you joined SimBanking": a verb of its own.
      " CRDB Benki. Umepokea ujumbe huu kwa sababu umejiunga na SimBanking",
      " NCBA, Go for it. You have received this alert as a registered customer",
  };
  for (const char* alert : alerts) {
    const auto alone = parse_momo_sms(kToday, alert);
    ASSERT_TRUE(alone.has_value()) << alert;
    for (const char* sign_off : sign_offs) {
      const std::string text = std::string(alert) + sign_off;
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->kind, alone->kind);
      EXPECT_EQ(got->payee, alone->payee);
      EXPECT_EQ(got->amount, alone->amount);
    }
  }
}

TEST(SmsParser, RawKeepsTheMessageButItsOuterWhiteSpace) {
  const auto got = parse_momo_sms(kToday, "\n  Sent UGX 5,000\n  to  Kato \t");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->raw, "Sent UGX 5,000\n  to  Kato");
}

TEST(SmsParser, WhiteSpaceInAnyPlaceOfTheTextReadsAsOneBlank) {
  // The opening word grows a byte at a time, so that the white space inside "to own account"
  // stands in every place of the eight bytes the text is read in, and across two of them;
  // read as one blank, the words say the money went to the owner's own account.
  const char* const kSpaces[] = {" ", "  ", "\t", "\n", " \r\n ", "\xc2\xa0"};
  for (const char* space : kSpaces) {
    for (size_t length = 1; length <= 9; ++length) {
      const std::string text = std::string(length, 'K') + " sent UGX 20,000 to own" + space +
                               "account 4455 on 09/11/2026. Fee UGX 500.";
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->kind, ImportKind::TransferOut);
    }
  }
}

}  // namespace
}  // namespace tindo::message_surroundings

namespace tindo::testing::message_surroundings {
namespace {

// What surrounds a real confirmation never changes what it says: every money message of the
// corpus's work part that the reader reads right is read again with a greeting before it, in the
// marks it is quoted with when copied from a chat or a page, or with a sentence a provider appends
// after it (an advert, a loan limit or offer, a dial code, a PIN
// warning, a promotion, a thank-you, a tariff, a reminder, a survey), in English, Kiswahili,
// Kinyarwanda and Luganda, after a blank, a line break or glued to its full stop.

using readings::Copied;
using readings::expect_readings;
using readings::label_of;
using readings::read_alone;
using readings::Reading;
using readings::reading_of;
using readings::shown;
using readings::work_records;

using nlohmann::json;

// Every class of sentence a provider puts after its confirmation, in each language.
constexpr const char* kAppended[] = {
    // adverts and app downloads
    "Download the MoMo App to send money to any network.",
    "Get the M-PESA App on Play Store: https://mpesa.example/app",
    "Pakua App ya M-Pesa sasa upate huduma zote.",
    // loan limits and loan, overdraft and savings offers
    "Your loan limit is UGX 200,000.",
    "Your Fuliza M-PESA limit is Ksh 2,500.",
    "Get a loan of up to Ksh 5,000 on M-Shwari, dial *334#.",
    "Save & get a loan on Mshwari",
    "Borrow up to UGX 500,000 on MoKash. Dial *165*5#.",
    "Your overdraft limit is TZS 100,000. Use it anytime.",
    "Kopa hadi Tsh 50,000 kwa Songesha. Piga *150*00#.",
    "Ushobora kuguza kugeza 50,000 RWF kuri MoKash.",
    "Osobola okwewola UGX 100,000 ku MoKash. Kuba *165*5#.",
    // dial codes
    "Dial *165# to check your balance.",
    "Piga *150*00# kuangalia salio lako.",
    "Kanda *182*6*1# urebe amafaranga ufite.",
    // PIN warnings
    "Never share your PIN with anyone.",
    "Usitoe PIN yako kwa mtu yeyote.",
    "Ntuzigere uha umuntu umubare w'ibanga.",
    "Togabana PIN yo na muntu yenna.",
    "If you did not make this transaction, call 100.",
    // promotions, bonus points, bundles
    "Win up to UGX 1,000,000 in the MoMo promotion!",
    "You have earned 50 Bonga points.",
    "Shinda hadi Tsh 1,000,000 kwenye promosheni ya M-Pesa!",
    "Buy 1GB for only UGX 1,000, dial *150#.",
    "Nunua bando la GB 2 kwa Tsh 2,000 tu!",
    // thanks
    "Thank you for using M-PESA.",
    "Asante kwa kutumia M-Pesa.",
    "Murakoze gukoresha MTN Mobile Money.",
    "Webale kukozesa MTN MoMo.",
    // tariffs
    "Sending UGX 5,000 to other networks costs UGX 500.",
    "Kutuma Tsh 10,000 kunagharimu Tsh 300.",
    // reminders to pay
    "Remember to repay your loan of Ksh 2,000 on time.",
    "Kumbuka kulipa mkopo wako wa Tsh 20,000 kwa wakati.",
    // a survey
    "Rate our service: reply with a number from 1 to 5.",
};

// Greetings a provider puts before its confirmation.
constexpr const char* kGreetings[] = {
    "Dear Customer, ", "Mpendwa Mteja, ", "Y'ello! ", "Muraho, ", "Gyebale ko! ",
};

// Marks a message is wrapped in when the owner copies it from a chat or a page.
constexpr std::pair<const char*, const char*> kQuoteMarks[] = {
    {"\"", "\""}, {"\u201c", "\u201d"}, {"> ", ""}, {"\u2022 ", ""}, {"* ", ""}, {" \n", "\n "},
};

// How an appended sentence meets the confirmation's full stop.
constexpr const char* kJoins[] = {" ", "\n", ""};

// The message with its closing full stop: a provider appends its sentence after one.
std::string with_full_stop(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
  return text;
}

// Whether the message opens with a greeting of its own: a few words closed by a comma or "!"
// ("Dear GRACE WANJIRU KAMAU, …", "Y'ello! …").
bool opens_with_greeting(std::string_view text) {
  const size_t end = text.find_first_of(",!");
  if (end == std::string_view::npos || end > 32) return false;
  for (char c : text.substr(0, end)) {
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ' && c != '\'') return false;
  }
  return true;
}

// Counts the (record, variant) pairs whose reading changed, and shows the first few.
class Changes {
 public:
  void check(const std::string& id, const std::string& text, const Reading& before,
             const std::string& what) {
    ++pairs_;
    const std::optional<Reading> after = reading_of(text);
    if (after == before) return;
    ++changed_;
    // A few of each variant, so that every class of fault shows.
    if (++by_what_[what] <= kShownEach) {
      std::printf("%s: %s\n  was %s\n  now %s\n", id.c_str(), text.c_str(), shown(before).c_str(),
                  after ? shown(*after).c_str() : "no single item");
    }
  }
  int changed() const { return changed_; }
  int pairs() const { return pairs_; }
  // The variants that changed a reading, with how many readings each changed.
  const std::map<std::string, int>& by_what() const { return by_what_; }

 private:
  std::map<std::string, int> by_what_;
  static constexpr int kShownEach = 2;

  int pairs_ = 0;
  int changed_ = 0;
};

TEST(SmsSurroundings, NothingAroundAConfirmationChangesWhatItSays) {
  Changes changes;
  int records = 0;
  for (const json& r : work_records(true)) {
    const std::string base = with_full_stop(r["text"].get<std::string>());
    const std::optional<Reading> before = reading_of(base);
    if (!before || before != label_of(r)) continue;
    ++records;
    const std::string id = r["id"].get<std::string>();
    for (const char* sentence : kAppended) {
      for (const char* join : kJoins) {
        changes.check(id, base + join + sentence, *before, std::string("after: ") + sentence);
      }
    }
    for (const auto& [open, close] : kQuoteMarks) {
      changes.check(id, open + base + close, *before, std::string("quoted: ") + open);
    }
    // A provider greets once: a message that opens with its own greeting gets no other.
    if (opens_with_greeting(base)) continue;
    for (const char* greeting : kGreetings) {
      changes.check(id, greeting + base, *before, std::string("before: ") + greeting);
    }
  }
  std::printf("Surroundings: %d records read right, %d pairs, %d changed\n", records,
              changes.pairs(), changes.changed());
  for (const auto& [what, count] : changes.by_what())
    std::printf("  %4d %s\n", count, what.c_str());
  EXPECT_GT(records, 400);
  // None changes (5,044 of 50,986 pairs did before the confirmation was read first).
  EXPECT_EQ(changes.changed(), 0);
}

// What a provider appends is a notice of its own class: on a line of its own, which a paste
// cuts into a message of its own, it gives nothing.
TEST(SmsSurroundings, AnAppendedSentenceAloneIsANotice) {
  for (const char* sentence : kAppended) {
    SCOPED_TRACE(sentence);
    EXPECT_TRUE(read_alone(sentence).empty());
  }
}

// A thank-you or a greeting makes no money of a notice.
TEST(SmsSurroundings, ANoticeWithAGreetingOrAThankYouStaysANotice) {
  constexpr const char* kThanks[] = {
      "Thank you for using M-PESA.",
      "Asante kwa kutumia huduma zetu.",
      "Murakoze gukoresha MTN Mobile Money.",
      "Webale kukozesa MTN MoMo.",
  };
  int notices = 0;
  for (const json& r : work_records(false)) {
    const std::string base = with_full_stop(r["text"].get<std::string>());
    if (!read_alone(base).empty()) continue;
    ++notices;
    std::vector<std::string> texts;
    for (const char* thanks : kThanks) {
      for (const char* join : kJoins) texts.push_back(base + join + thanks);
    }
    for (const char* greeting : kGreetings) texts.push_back(greeting + base);
    for (const std::string& text : texts) {
      SCOPED_TRACE(r["id"].get<std::string>() + ": " + text);
      EXPECT_TRUE(read_alone(text).empty());
    }
  }
  EXPECT_GT(notices, 100);
}

// A phone's button to copy a message, copied on a line of its own before or after it, is no
// word of it: no code, no payee's word.
TEST(SmsSurroundings, APhonesCopyButtonIsNoWordOfTheMessage) {
  expect_readings({
      {"Copy\nRX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at "
       "9:12 AM. New M-PESA balance is Ksh8,410.00.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"Transaction ID: 7150293846. You have paid 3,500 TZS for phone number 0754120937 of Buy "
       "Bundle\nCopy",
       {"expense", 3500, "Buy Bundle", "7150293846"}},
      {"copy \r\nYou have received 40,000 RWF from Eric NKURUNZIZA (*********311) at 2026-05-02 "
       "08:14:10 . Balance:61,900 RWF. FT Id: 31844027711.\r\nCOPY",
       {"income", 40000, "Eric NKURUNZIZA", "31844027711"}},
  });
}

// An advert glued to the confirmation with no full stop, after a blank or a line break, is no
// part of it: the movement is still read, and the payee ends where the advert begins. A name
// that only opens with such a word ("Save The Children", "Get Well") stays whole.
TEST(SmsSurroundings, AnAdvertGluedWithoutAFullStopIsNoPartOfTheConfirmation) {
  expect_readings({
      {"RX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 AM "
       "New M-PESA balance is Ksh8,410.00 Save with Ziidi and earn daily interest.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"RX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 AM "
       "New M-PESA balance is Ksh8,410.00\nDial *334# to get a loan.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"Your local funds transfer request of KES 12,400.00 to Brian Otieno has been processed "
       "successfully Save with Ziidi and earn daily interest.",
       {"expense", 12400, "Brian Otieno", std::nullopt}},
      {"PAID.TID 160245318274. UGX 25,000 to KATUSABE HARDWARE LIMITED Charge UGX 300. Bal UGX "
       "41,250. 02-March-2026 11:05 Win up to UGX 1,000,000 in the MoMo promotion!",
       {"expense", 25000, "Katusabe Hardware Limited", "160245318274"}},
      {"Top up of UGX 5,000 for 0772104388. Bal : UGX 12,900\nBorrow up to UGX 500,000 on "
       "MoKash. Dial *165*5#.",
       {"expense", 5000, "Airtime", std::nullopt}},
      {"Transaction ID: 7150293846. You have paid 3,500 TZS for phone number 0754120937 of Buy "
       "Bundle Thank you for using Mobile Money",
       {"expense", 3500, "Buy Bundle", "7150293846"}},
      {"Transaction ID: 7150293846. You have paid 3,500 TZS for phone number 0754120937 of Buy "
       "Bundle Send using MyAirtel App https://example.com/app",
       {"expense", 3500, "Buy Bundle", "7150293846"}},
      {"PAID.TID 160245318274. UGX 25,000 to KATUSABE HARDWARE LIMITED Charge UGX 300. Bal UGX "
       "41,250. 02-March-2026 11:05 Your loan limit is UGX 200,000.",
       {"expense", 25000, "Katusabe Hardware Limited", "160245318274"}},
      {"RX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 AM "
       "New M-PESA balance is Ksh8,410.00 Remember to repay your loan of Ksh 1,000 on time.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"Tnx 6260918273645099. Sent 4,000 TZS to HALIMA JUMA (0713000111, Mixx by Yas) at "
       "21/09/2026 19:37:06. Fee: 40 TZS.\nNew balance: 4,880.00 TZS Kutuma Tsh 10,000 "
       "kunagharimu Tsh 300.",
       {"expense", 4000, "Halima Juma", "6260918273645099"}},
      {"You have received 12,000 RWF from Eric NKURUNZIZA (*********311) at 2026-05-02 08:14:10 . "
       "Balance:61,900 RWF Ushobora kuguza kugeza 50,000 RWF kuri MoKash.",
       {"income", 12000, "Eric NKURUNZIZA", std::nullopt}},
      {"Umelipa Tsh 6,000 kwa Kopa Haraka Tanzania. Salio jipya ni Tsh 14,500. Muamala No. "
       "MP261002.1412.K40918",
       {"expense", 6000, "Kopa Haraka Tanzania", "MP261002.1412.K40918"}},
      {"TK52RM7Q1Z Confirmed. Ksh640.00 paid to Save The Children Fund on 6/5/26 at 4:40 PM.New "
       "M-PESA balance is Ksh3,120.00.",
       {"expense", 640, "Save The Children Fund", "TK52RM7Q1Z"}},
      {"SK31PL8Q2W Confirmed. Ksh1,000.00 paid to Get Well Pharmacy on 6/5/26 at 4:40 PM New "
       "M-PESA balance is Ksh3,120.00 Download the M-PESA app today",
       {"expense", 1000, "Get Well Pharmacy", "SK31PL8Q2W"}},
  });
}

}  // namespace
}  // namespace tindo::testing::message_surroundings

namespace tindo::message_letter_case {
namespace {

// A message written all in capitals (as some banks send them) or all in small letters (as an
// owner may retype one) reads the same payee, reference, date and fee as the message in its
// mixed case: where the case of a word would end a name or mark a code, such a message is read
// by other marks. Each form below is read as written, in capitals and in small letters.

// Names, numbers and codes below are invented.

using testing::ascii_upper;

// The text as written, in capitals and in small letters.
std::vector<std::pair<const char*, std::string>> in_each_case(const std::string& text) {
  return {
      {"as written", text}, {"capitals", ascii_upper(text)}, {"small letters", ascii_lower(text)}};
}

using Names = std::initializer_list<std::pair<const char*, const char*>>;
using Words = std::initializer_list<const char*>;

// Reads `text` as written, in capitals and in small letters: each gives one movement, which
// `check` is given.
template <typename Check>
void read_in_each_case(const std::string& text, Check check) {
  for (const auto& [how, t] : in_each_case(text)) {
    SCOPED_TRACE(std::string(how) + ": " + t);
    const auto got = parse_momo_sms(kToday, t);
    ASSERT_TRUE(got.has_value());
    check(*got);
  }
}

// Every form filled with every amount ("{AMT}") and name ("{NAME}"), in each case, reads the
// name's tidy form as its payee (its letters' case aside: a name retyped in small letters stays
// so).
void expect_payees(Words forms, Words amounts, Names names) {
  for (const char* form : forms) {
    for (const char* amount : amounts) {
      for (const auto& [name, tidy] : names) {
        read_in_each_case(put(put(form, "{AMT}", amount), "{NAME}", name),
                          [tidy = std::string(tidy)](const ParsedMovement& got) {
                            EXPECT_EQ(ascii_lower(got.payee), ascii_lower(tidy));
                          });
      }
    }
  }
}

// A full stop glued between the name and the next sentence ends the name, whatever the next
// sentence says; a web address's ending stays.
TEST(SmsLetterCase, AFullStopGluedAfterANameEndsIt) {
  expect_payees(
      {"BD57DS35QY9 Confirmed. On 5/4/24 at 6:06 PM Tsh{AMT} has been received from 255718337410 "
       "- {NAME}.Your balance is Tsh50,000.00.",
       "Umetuma {AMT} Tsh kwenda 684219537,{NAME}.Kodi Tsh 0.00). Salio Jipya Tsh 160,000.00. "
       "Muamala No. PP211006.1842.E29713",
       "Bill Transaction has been sent to {NAME}.Please wait for confirmation TxnId: "
       "BP150143.1343.E52960, transaction amount : {AMT} Tsh"},
      {"5,000.00", "120,000"},
      {{"ZUHURA MSHANA", "Zuhura Mshana"},
       {"NEEMA JOSEPH KWEKA", "Neema Joseph Kweka"},
       {"TANESCO", "Tanesco"}});
  expect_payees({"You have paid UGX {AMT} to {NAME} on 2026-04-28. TxnID: 27773019582."},
                {"8,900", "45,000"}, {{"NETFLIX.COM", "Netflix.com"}});
}

// A comma glued after a name of several words ends it, the sentence going on after it; after one
// word it joins a name written last name first.
TEST(SmsLetterCase, ACommaGluedAfterANameOfSeveralWordsEndsIt) {
  expect_payees(
      {"Utambulisho wa muamala:658803412.WAKALA:{NAME},namba ya simu 255624813097 imetoa "
       "TSH {AMT} wakati 02/04/2021 10:12:47. Salio jipya la floti ni TSH2,834,634.",
       "Utambulisho wa muamala:658811907.TSH {AMT} imewekwa kwa WAKALA:{NAME},utambulisho "
       "341902 wakati 02/04/2021 11:05:33. Salio jipya la floti ni TSH 2,634,634."},
      {"120,000", "5,000"}, {{"Grace P Nyirenda", "Grace P Nyirenda"}, {"JUMA ALLY", "Juma Ally"}});
  expect_payees({"Y'ello. You have sent UGX {AMT} to 256752914083, {NAME}. Fee:UGX 100.00. "
                 "Transaction ID:40153176204."},
                {"2,000", "150,000"},
                {{"RONALD,KATUSIIME", "Ronald Katusiime"}, {"OKELLO,JAMES", "Okello James"}});
}

// The channel the money went through is no part of the name; a bank after "via" is a till's
// registered name, which a bank's till carries in capitals.
TEST(SmsLetterCase, AChannelAfterTheNameIsCutButABanksTillNameStays) {
  expect_payees(
      {"UAL7H5AKP7 Confirmed. Ksh{AMT} paid to {NAME} via Kopo Kopo. on 21/1/26 at 1:49 PM.New "
       "M-PESA balance is Ksh0.00.",
       "10237F4XN Confirmed. You have paid TZS {AMT} to {NAME} using your card ending with 5092 on "
       "2025-10-23 18:00. Updated balance is TZS 2,264,749.05."},
      {"50.00", "1,500.00"},
      {{"CANDY SHOP MWANGI", "Candy Shop Mwangi"}, {"APPLECOMBILL", "Applecombill"}});
  expect_payees(
      {"QLR17E5DP9 Confirmed. Ksh{AMT} paid to {NAME}. on 27/12/22 at 10:42 AM.New "
       "M-PESA balance is Ksh79.26."},
      {"150.00", "2,000.00"},
      {{"KERICHO APEX SERVICE STATION VIA COOP BANK", "Kericho Apex Service Station Via Coop Bank"},
       {"JAVA HOUSE VIA KCB BANK", "Java House Via Kcb Bank"}});
}

// "Account" before the number it labels is no part of the name, save in a bank's own collection
// account.
TEST(SmsLetterCase, AccountBeforeItsNumberEndsANameSaveABanks) {
  expect_payees({"Q3R58M2KDTE. Ksh {AMT} paid to {NAME} account 482063 on 11/09/2026 19:15. Fee "
                 "Ksh 0. Bal:Ksh 109.0."},
                {"120", "3,400"},
                {{"NEEMA GENERAL MINI SUPERMARKET 1", "Neema General Mini Supermarket 1"},
                 {"MAMA MBOGA STORES", "Mama Mboga Stores"}});
  expect_payees({"TJ3DH8LM52 Confirmed.You have received Ksh{AMT} from {NAME} 300600 on 3/10/25 at "
                 "10:55 PM New M-PESA balance is Ksh111.86."},
                {"100.00", "2,500.00"},
                {{"EQUITY BULK ACCOUNT", "Equity Bulk Account"},
                 {"KCB COLLECTION ACCOUNT", "Kcb Collection Account"}});
}

// A verb after "to" names no one, in capitals too; a biller after the number paid for is a name
// whatever its first word; Kiswahili thanks name what the owner used, not who was paid.
TEST(SmsLetterCase, VerbsAndThanksNameNoOneButABillerIsAName) {
  expect_payees(
      {"You have withdrawn UGX {AMT} on 2026-06-27 09:35:56. Fee: UGX 1,500. New balance: "
       "UGX 50,363.01. Download MoMo App http://bit.ly/3KGlEJJ to {NAME} 500MBs"},
      {"50,000", "100,000"}, {{"get", "Cash withdrawal"}, {"enjoy", "Cash withdrawal"}});
  expect_payees({"Transaction ID: 6061842713. You have paid {AMT} TZS for phone number 0621583047 "
                 "of {NAME}"},
                {"2,000", "10,000"},
                {{"Buy Bundle", "Buy Bundle"}, {"Get Bundles", "Get Bundles"}});
  expect_payees(
      {"Umepokea Malipo ya TSh {AMT} kwenye Lipa namba 459806551 kutoka kwa 255774120596 "
       "- {NAME}. Kumbukumbu No.: 26793041852209 06/08/26 16:12. Salio lako jipya ni TSh "
       "2,948,479. Asante kwa kutumia Lipa Kwa Simu.LKS",
       "Umepokea Malipo ya TSh {AMT} kutoka kwa 255774120596 - {NAME}, asante kwa kutumia "
       "Lipa Kwa Simu. Kumbukumbu No.: 26793041852209 06/08/26 16:12."},
      {"80,000", "1,500"}, {{"OMARI KIPANDE", "Omari Kipande"}, {"Neema Said", "Neema Said"}});
}

// A merchant's "LIPA" before its name is no part of it, in any case, but "Lipa na M-Pesa" is the
// service's name; a repaid loan's product word "service" is no part of its name.
TEST(SmsLetterCase, LipaAndServiceWordsAroundAName) {
  expect_payees(
      {"Umelipa {AMT} Tsh kwa VODALIPA TNQR.LIPA {NAME}. 54183207, Makato Tsh 70.00. "
       "Salio 6,840.00 Tsh. TID:MP260922.0754.A41730"},
      {"2,000", "45,500"},
      {{"MWANAIDI RASHID MBWANA", "Mwanaidi Rashid Mbwana"}, {"DUKA LA JUMA", "Duka La Juma"}});
  expect_payees({"B3R61TQZ904. Ksh {AMT} paid to {NAME} via Airtel Money on 10/09/26 at 10:49 AM. "
                 "Fee: Ksh 0. Bal: Ksh 833.0."},
                {"1,250", "90"}, {{"Lipa Na Mpesa", "Lipa Na Mpesa"}});
  expect_payees(
      {"DK8C914ZQN Confirmed. Tsh{AMT} has been deducted from your M-Pesa account on 8/8/26 "
       "at 8:41 pm as a repayment of {NAME} service. New M-Pesa balance is Tsh65,387.11."},
      {"36,630.00", "1,000.00"}, {{"M-Pesa Overdraft", "M-Pesa Overdraft"}});
  // A name's own word "service" stays.
  expect_payees({"You have paid TZS {AMT} to {NAME} on 2025-04-28 11:36. TxnId: 27773019582."},
                {"8,900.00", "120,000.00"},
                {{"PUMA ENERGY - MWENGE SERVICE STATION", "Puma Energy - Mwenge Service Station"},
                 {"Kamau Service Centre", "Kamau Service Centre"}});
}

// The message's date, whatever the case of the words and marks around it.
TEST(SmsLetterCase, DatesReadInEachCase) {
  const std::pair<const char*, const char*> cases[] = {
      // glued to "on"
      {"BC7KR512 Confirmed you have received Ksh 1,450 from PETER KIPRONO on8/4/11 at 6:15 pm",
       "2011-04-08"},
      // a day and month with no year after "on"
      {"You have received UGX 5,000 from JOHN DOE on 02/01 at 10:00. TxnId: 55512345678",
       "2026-01-02"},
      // joined to its time by "T"
      {"TransactionId: 30329452384 Your payment of 1000 RWF to JEANNE UWERA was SUCCESSFUL at "
       "2026-09-04T08:45:12.498+02:00.Fee:20 RWF.",
       "2026-09-04"},
      // a month-first system's short date and time
      {"TRANSFER - MTN mobile money Amount: RWF 75,000 Event #: FTCM26156QW8KDLRT Date: 6/5/26, "
       "1:47 AM Channel:MOBILE",
       "2026-06-05"},
  };
  for (const auto& [text, date] : cases) {
    read_in_each_case(
        text, [date = std::string(date)](const ParsedMovement& got) { EXPECT_EQ(got.date, date); });
  }
}

// The code a message opens with is its reference in any case, given in capitals.
TEST(SmsLetterCase, TheOpeningCodeInEachCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"Q3R58M2KDTE. Ksh 120 paid to NEEMA SHOP on 11/09/2026 19:15. Bal:Ksh 109.0. MPESA "
       "ID:UIBS7PK3WA",
       "Q3R58M2KDTE"},
      {"B3R61TQZ904. Ksh 1,250 paid to JUMA on 10/09/26 at 10:49 AM. MPESA ID: UIAS5R2H7C",
       "B3R61TQZ904"},
  };
  for (const auto& [text, code] : cases) {
    read_in_each_case(text, [code = std::string(code)](const ParsedMovement& got) {
      EXPECT_EQ(got.reference.value_or(""), code);
    });
  }
}

using nlohmann::json;
using testing::corpus_folder;
using testing::message_faults;
using testing::read_records;

// One reading of a message, its names' and codes' letter case aside.
struct Reading {
  std::string payee;
  std::string reference;
  std::string date;
  std::string rest;  // kind, amount, fee, balance and provider
  bool operator==(const Reading&) const = default;
};

std::optional<Reading> reading_of(const std::string& text) {
  const auto items = parse_sms_messages(split_sms_messages(text), kToday);
  if (items.empty()) return std::nullopt;
  const ParsedMovement& m = items.front();
  return Reading{ascii_lower(m.payee), ascii_lower(m.reference.value_or("")), m.date,
                 std::to_string(m.kind ? static_cast<int>(*m.kind) : -1) + " " +
                     std::to_string(m.amount) + " " + std::to_string(m.fee) + " " +
                     std::to_string(m.balance.value_or(-1)) + " " + m.provider};
}

// Every money message of the work part that is read right on its payee, read again all in
// capitals and all in small letters: how many read another payee, reference or date, and how
// many read anything else otherwise.
TEST(SmsLetterCase, TheWorkMessagesReadTheSameInEachCase) {
  int records = 0;
  int capitals_changed = 0;
  int small_named_changed = 0;
  for (const json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (!message_faults(r).empty() || !r["money"].get<bool>()) continue;
    const std::string text = r["text"].get<std::string>();
    const auto before = reading_of(text);
    if (!before || before->payee != ascii_lower(r["payee"].get<std::string>())) continue;
    ++records;
    const auto capitals = reading_of(ascii_upper(text));
    if (capitals != before) {
      ++capitals_changed;
      std::printf("capitals: %s\n", r["id"].get<std::string>().c_str());
    }
    const auto small = reading_of(ascii_lower(text));
    if (!small || small->payee != before->payee || small->reference != before->reference ||
        small->date != before->date) {
      ++small_named_changed;
      std::printf("small letters: %s\n", r["id"].get<std::string>().c_str());
    }
  }
  EXPECT_GT(records, 500);
  // In capitals nothing changes (14 did before the case of a message was weighed).
  EXPECT_EQ(capitals_changed, 0);
  // In small letters 2 payees still change (21 did): a wallet's name is read as the other side
  // where the message's own provider, found by its capitals, would have made it the owner's.
  EXPECT_LE(small_named_changed, 2);
}

}  // namespace
}  // namespace tindo::message_letter_case
