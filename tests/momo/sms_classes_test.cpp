#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "momo/import_kind.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"

namespace tindo {
namespace {

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

using KindAndPayee = std::tuple<const char*, const char*, const char*>;

// Each text reads as a movement of its kind with its payee.
void expect_kinds_and_payees(std::span<const KindAndPayee> cases) {
  for (const auto& [text, kind, payee] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(kind));
    EXPECT_EQ(got->payee, payee);
  }
}

using NameAndTidy = std::pair<const char*, const char*>;

// Each name put in each slot's "NAME" reads as its tidied form.
void expect_names_in_slots(std::span<const char* const> slots, std::span<const NameAndTidy> names) {
  for (const char* slot : slots) {
    for (const auto& [name, tidy] : names) {
      std::string text = slot;
      text.replace(text.find("NAME"), 4, name);
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->payee, tidy);
    }
  }
}

// A message's kind, payee and reference ("" for none).
struct Reading {
  const char* text;
  const char* kind;
  const char* payee;
  const char* reference;
};

// Each text reads as one movement with its reading; `also` checks more of what it gave.
template <typename Also>
void expect_readings(std::span<const Reading> cases, Also also) {
  for (const Reading& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->payee, c.payee);
    EXPECT_EQ(got->reference.value_or(""), c.reference);
    also(c, *got);
  }
}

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

// A tax given as a field of its own, with no fee beside it, is what the owner was charged: it
// adds to the fee and is never the money moved, so a line of it alone moves nothing. A tax
// named before the sum paid ("Paid TAX UGX …") is no such field.
TEST(SmsClasses, ATaxGivenAsAFieldIsACharge) {
  const auto sent = parse_momo_sms(
      kToday,
      "SENT UGX 15,000 to OKELLO MARTIN on 256772480915. Tax UGX 75. Bal UGX 61,200. "
      "TID 160245318114.");
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->amount, 15000);
  EXPECT_EQ(sent->fee, 75);
  for (const char* alone : {"Tax UGX 2,000.", "Date 23-July-2026 10:37.Tax UGX 2,000.",
                            "Excise duty Ksh 5.00", "Levy TZS 200"}) {
    SCOPED_TRACE(alone);
    EXPECT_FALSE(parse_momo_sms(kToday, alone).has_value());
  }
  const auto tax = parse_momo_sms(
      kToday,
      "You have paid TAX UGX 50,000 to URA for PRN 2240001234567. Bal UGX 10,000. TID "
      "160245318115.");
  ASSERT_TRUE(tax.has_value());
  EXPECT_EQ(tax->amount, 50000);
  EXPECT_EQ(tax->fee, 0);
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

TEST(SmsClasses, TheDirectionComesFromTheConfirmationsVerb) {
  const std::pair<const char*, const char*> cases[] = {
      // Kiswahili: money put into the owner's account.
      {"Kiasi cha TZS 40000 kimewekwa kwenye akaunti yako inayoishia na 1234 tarehe 01-02-2025.",
       "income"},
      {"Mpendwa Mteja, Tshs . 5,500 imewekwa kwenye akaunti yako XX9876 tarehe 3-MAR-2025.",
       "income"},
      // Money taken out of it.
      {"Kiasi cha TZS 7,000 kimetolewa kwenye akaunti yako inayoishia na 4321. Ref 88AA77BB66",
       "expense"},
      // A "from" inside the name of the place a card paid at names no sender.
      {"Your card 4111****1234 was used for KES 800.00 at GIFT FROM HEAVEN STORES on "
       "01/02/2026. Avail bal KES 9,000.",
       "expense"},
      // Cash taken out at an agent, the sum written number first.
      {"Umefanikiwa Kutoa 15,000 TSh kwa Wakala MAMA NURU SHOP. Salio jipya TSh 4,000.",
       "transfer_out"},
      // A bank's "credited to" another account, said of money debited from the owner's.
      {"Your account 0099 has been debited KES 3,000.00 and credited to 254700111222 on "
       "01/02/2025. Ref: ZZ12345678",
       "expense"},
      {"Your account 0099 has been credited with KES 3,000.00 on 01/02/2025. Ref: ZZ12345679",
       "income"},
      // The other side named as the one who received: the payer's own receipt; the owner's
      // account named so is money in.
      {"QW12ER34TY Confirmed. JOSEPH MWITA KIMARO has received Tsh 40000 on 2025-06-14 19:20:55.",
       "expense"},
      {"Dear client, Umoja Traders has received UGX 15,000 from you. TID 9988776655. 1/2/25",
       "expense"},
      {"Your account 0099 has received KES 2,500.00 from PETER OTIENO on 01/02/2025. Ref: "
       "ZZ12345680",
       "income"},
      // A minus sign after the currency.
      {"Bank: A transaction for TZS -25000.00, AccNr: XXX99 completed via POS SHOP on 1/2/25.",
       "expense"},
      // A reversal gives the money back; repaying an overdraft moves it to the owner's loan.
      {"*143*S*Your transaction to PAUL K (250788000111) with 3000 RWF has been reversed at "
       "2025-01-02 10:00:00.",
       "transfer_in"},
      {"Confirmed. Ksh 120.00 from your M-PESA has been used to partially pay your outstanding "
       "Fuliza M-PESA. Your M-PESA balance is 0.00.",
       "transfer_out"},
      {"Umelipa Tsh 500 kama makato ya deni la SONGESHA. Salio la deni lako ni Tsh 2,000.",
       "transfer_out"},
      // "Credited to" a phone and a name is the owner's money gone there, even without
      // "debited"; "credited to account ending …" is the owner's own account.
      {"Your transaction of Kshs. 450.0 has been credited to 254722000111 Mary Njeri. Ref. "
       "EQB12345678 on 01/02/2026 at 10:00:00.",
       "expense"},
      // The owner's send, then the other side's receipt of it; a deposit into another's account.
      {"Ksh 5000.00 sent to Equity account PETER OUMA 0123456 has been received on 02/01/2026.",
       "expense"},
      {"Dear Account Holder, You have deposited KES900.0 MPESA ref UG1AB2CD3E to account XX1111 "
       "for UMOJA TRADERS LIMITED through Absa Bank Kenya PLC",
       "expense"},
      // Credited to the owner's account through the wallet: the owner's own money moved.
      {"Dear CLIENT : KES 900 , has been credited to account ending 1234567 through MPESA on "
       "3-2-2026 .",
       "transfer_in"},
      // A deposit made by someone who leaves the owner a note is their money; without a note
      // it may be the owner's own.
      {"KIGALI SACCO would like to notify you about a mobile Money deposit of 30,000 FRW by "
       "ALINE UWASE Msg:rent March BankRef: 2611020304",
       "income"},
      // The note is the payer's words, whatever it says of loans or withdrawals.
      {"UMWALIMU SACCO would like notify you about a mobile Money deposit of 50,000 FRW by "
       "CLAUDINE MUKAMANA Msg:Loan repayment BankRef: 2611240418",
       "income"},
      {"UMWALIMU SACCO would like notify you about a mobile Money deposit of 20,000 FRW by JEAN "
       "PAUL HABIMANA Msg:withdrawal BankRef: 2611250931",
       "income"},
      {"Your account has been credited with UGX 40,000 deposit by OKELLO JAMES Reason: shop "
       "stock. Ref 77881122",
       "income"},
      // The receiver of a send ("mpokeaji") is no credit; money sent to an agent is cash out.
      {"Umetuma TSh 6,000 kwenda kwa mpokeaji wa Halo Pesa ASHA MUSA - 255620111222. Ada TSh "
       "300. Salio jipya ni TSh 9,000. Muamala: 26100000000099. 1/2/26 10:00.",
       "expense"},
      {"Salio lako jipya ni TSh 5,000. Umetuma pesa kwa Wakala - JUMA SHOP, kiasi TSh 10,000. "
       "Jumla ya Makato TSh 900. Kumbukumbu No.: 26100000000098. 1/2/26 10:00.",
       "transfer_out"},
      // Money moved between accounts: in when it went to the owner's wallet, else out; a
      // money-market fund is the owner's savings.
      {"AB12CD34EF imethibitishwa.Tsh.90,000.00 zimehamishwa toka akaunti ya kikundi cha UMOJA "
       "kwenda kwenye akaunti ya mpesa 255713000111(ASHA ALI).Salio la akaunti ya kikundi ni "
       "Tsh.1,000.00 tarehe 2026-01-02 saa 10:00:00",
       "transfer_in"},
      {"AB12CD34EG imethibitishwa. Tsh 20,000.00 zimehamishwa kutoka akaunti yako ya M-Pesa "
       "kwenda akaunti ya benki CRDB 0150000000. tarehe 2026-01-02",
       "transfer_out"},
      {"UA12BC34DE Confirmed. Ksh20.00 sent to ZIIDI on 2/1/26 at 2:18 PM New M-PESA balance is "
       "Ksh32.95.",
       "transfer_out"},
      // The confirmation's verb, not an invitation after it.
      {"AB3C4567DE Confirmed. On 2/3/26, 9:10 am Receive Tsh20,000.00 from MOSI JUMA New "
       "balance is Tsh20,100.00. Send or receive money to 200 countries.",
       "income"},
      {"Mambo! Joyce Lema sent you TSh10,000.00 to your M-Pesa wallet using REMITCO", "income"},
      // A bank's own words with a signed number and no currency.
      {"BANK: Dear ANNA, a trxn of -20,000 on your A/C **111 on 01-02-2026 at 10:00. Bal:9,000",
       "expense"},
      // A bank's deposit into the owner's own account, from a named party or the owner's own;
      // its "Acc." is a short form, not a sentence's end.
      {"Dear Customer, KES 2,400.00 has been deposited to Acc. ending with 7781 from SAMWEL "
       "KIPTOO. Available bal is KES 9,100.00. Ref FT11AB2CD.",
       "income"},
      {"Dear ROSE, Your transaction of KES. 3,000.00 has successfully been deposited to Equity "
       "Account in favor of ROSE ACHIENG Ref. Number TLB2C3D4E5.",
       "transfer_in"},
      // Kinyarwanda "you received".
      {"Y'ello. Wakiriye amafaranga RWF 2500 kuva kuri Jean UWIMANA. Ref 30011122233", "income"},
      // The owner's payment, then said received by the other side, after a till's "No.".
      {"Confirmed. Payment of KES. 640.00 to MAMA OTIENO KIOSK Till No. 7711223 has been "
       "received.",
       "expense"},
      // Kiswahili "has been put in" and "we sent you" are money in; from the owner's own bank,
      // named by its short name, it is a transfer in.
      {"Mshahara wako wa Tsh 700,000 umeingizwa kwenye akaunti yako 0150****. Salio Tsh "
       "800,000.",
       "income"},
      {"Tumekutumia Tsh 10,000 kwenye akaunti yako ya M-Pesa kutoka CRDB. Salio jipya Tsh "
       "12,000.",
       "transfer_in"},
      {"Tumekutumia Tsh 10,000 kwenye akaunti yako ya M-Pesa kutoka JUMA HARDWARE. Salio jipya "
       "Tsh 12,000.",
       "income"},
      // A reversal of money received takes it away; "Reversal of" money sent gives it back.
      {"The transaction from ALICE NAMUTEBI (256772000333) with 40000 UGX has been reversed at "
       "2026-01-02 10:00:00. Your new balance is 5000 UGX. Financial Transaction Id: 1234567.",
       "transfer_out"},
      {"TB1CD2EF3G confirmed. Reversal of transaction TB0AA1BB2C has been completed successfully "
       "on 2/1/26 at 9:00 AM and Ksh 700.00 has been credited to your M-Pesa Account.",
       "transfer_in"},
      // Money received and sent back, a bank's credit taken back, and a reversal that says the
      // money was taken out of the owner's account take it away.
      {"The money you received UGX 50,000 from ATIM GRACE has been returned to the sender. New "
       "balance UGX 10,000. Transaction ID 28374650250.",
       "transfer_out"},
      {"Muamala wa TSh 20,000 uliotumiwa na JUMA HASSANI umerejeshwa kwa mtumaji. Salio lako "
       "jipya ni TSh 5,000. Kumbukumbu: HP26121300131.",
       "transfer_out"},
      {"Dear Customer, the credit of KES 3,450.00 to your account 0110****567 on 10/12/2026 has "
       "been reversed. Bal KES 500.00.",
       "transfer_out"},
      {"UKL3M8Q2RX imethibitishwa. Muamala UKL1P4W7ZG umerudishwa tarehe 12/11/26 saa 10:02 AM "
       "na Ksh800.00 imetolewa kwenye akaunti yako ya M-PESA. Salio lako jipya la M-PESA ni "
       "Ksh40.00.",
       "transfer_out"},
      // "kwa Mtumaji:" (to: the sender's label) is no sending back.
      {"Umepokea Ksh 500 kutoka kwa Mtumaji: JANE WANJIKU (0733987654). Salio Ksh 1,500. TID "
       "MP261217.1905.C12381",
       "income"},
      // Kiswahili's passive "has been received" is money in; "kupokea" (to receive) after an
      // order to click is no movement of the owner's.
      {"AB9CD8EF7G Imethibitishwa. Ksh1,200.00 imepokewa kutoka kwa ROSE ATIENO tarehe 2/1/26 "
       "saa 9:00 AM. Salio jipya la M-PESA ni Ksh1,500.00.",
       "income"},
      // A bank's word on a payment into the owner's account by a payer it names after "by".
      {"Confirmed KES. 3,250.00 to JANEWAMBUIKARIUKI A/C Ref.Number 3021 Via MPESA Ref "
       "UC1DE2FG3H by Peter Njoroge Phone 254711000999 on 05-02-2026 at 10:15.Thank you.",
       "income"},
      // A bank's word on the owner's transfer names both accounts: the owner's is the debited.
      {"School fees - KIGALI PARENTS SCHOOL Credited A/C: 4001122334 Debited A/C: 2009988776 "
       "Amount: RWF 40,000 Status: COMPLETED",
       "expense"},
      // A bank that signs the money taken leaves the money received unsigned.
      {"STANBIC: Dear ANN, a trxn of 250,000 on your A/C **771 on 02-03-2026 at 10:05. "
       "Bal:260,000 (Salary March /Ebanking). Call 0800",
       "income"},
      {"STANBIC: Dear ANN, a trxn of -12,000 on your A/C **771 on 03-03-2026 at 10:05. "
       "Bal:248,000 (Airtime /Ebanking). Call 0800",
       "expense"},
      // A card payment still waiting to settle is money spent.
      {"Dear JANE, your card trxn of KES 1,300 on A/C **902 has been registered on 2026-03-02 at "
       "09:11 now pending settlement. Available balance: KES 700.",
       "expense"},
      // A reversal that says the money was debited from the wallet takes it away.
      {"XY98ZT76QP confirmed. Reversal of transaction XY97ZT11AB has been successfully reversed "
       "on 2/3/26 at 8:00 AM and Ksh120.00 is debited from your M-PESA account. New M-PESA "
       "account balance is Ksh880.00.",
       "transfer_out"},
      // Kinyarwanda: "you sent"; interest given on the owner's savings.
      {"Wohereje 80 RWF kuri 250788000222. Usigaranye 1,920. Murakoze gukoresha MTN Mobile Money",
       "expense"},
      {"Mukiliya mwiza, Uhawe inyungu ya RWF 35 kuri MoKash. Ubwizigamire bwawe ni RWF 900.",
       "income"},
      // A bank's alert in Kiswahili: money come in, gone out, deducted; and in English by the
      // alert's own "Credit of" or "Debit of".
      {"TZS 200,000.00 imeingia kwenye akaunti yako 0150****01 kutoka kwa JOHN MUSHI. Salio TZS "
       "500,000.00. 01/12/2026",
       "income"},
      {"TZS 200,000.00 imetoka kwenye akaunti yako 0150****01 kwenda kwa JOHN MUSHI. Salio TZS "
       "300,000.00. 01/12/2026",
       "expense"},
      {"Akaunti yako 0150****01 imekatwa TZS 20,000.00 kwa malipo ya LUKU tarehe 01/12/2026. "
       "Kumbukumbu 1122334456",
       "expense"},
      {"Transaction Alert: Credit of KES 3,400.00 to your account ending 4567 from JOHN DOE on "
       "01/12/2026. Bal KES 13,400.00",
       "income"},
      {"Transaction Alert: Debit of KES 3,400.00 on your account ending 4567 at JAVA HOUSE on "
       "01/12/2026. Bal KES 10,000.00",
       "expense"},
      // Messages that look like notices but whose own sentence reports money moved: a loan
      // approved and paid into the wallet
      {"Your MoKash loan of UGX 100,000 has been approved and credited to your MoMo account. New "
       "balance: UGX 150,000. TID 150000000555.",
       "transfer_in"},
      // money put back after a failed payment
      {"Your payment of KES 500 to JAVA HOUSE failed and has been reversed. Ksh500.00 is credited "
       "to your M-PESA account. New M-PESA balance is Ksh1,500.00.",
       "transfer_in"},
      // a movement with a question, a warning or an offer after its code or new balance
      {"You have sent UGX 10,000 to JOHN DOE 256772000111. Fee UGX 500. New balance: UGX 4,000. "
       "TID 150000000666. Transaction failed? Call 100.",
       "expense"},
      {"Wakiriye 5,000 RWF kuva kuri ALINE UWASE (250788000111) ku wa 2026-01-02 10:00:00. "
       "Amafaranga usigaranye: 9,000 RWF. Ushobora kuguza kugeza 50,000 RWF kuri MoKash.",
       "income"},
      {"QB45CD67EF Confirmed. Ksh1,000.00 paid to NAIVAS KILIMANI on 4/1/26 at 2:00 PM. New M-PESA "
       "balance is Ksh300.00. Beware of conmen asking for your PIN.",
       "expense"},
      {"Umelipa Tsh 7,000 kwa DUKA LA MAMA. Kumbukumbu 9KL34MN56P. Salio jipya Tsh 2,000. "
       "Utapata bonus ukilipa tena leo.",
       "expense"},
      // a bank's loan paid out, and money received from a loan with the sum due after it
      {"Your loan of KES 20,000 has been disbursed to your account 0123. Ref FT26123ABCDE.",
       "transfer_in"},
      {"RK12ST34UV Confirmed. You have received Ksh5,000.00 from KCB M-PESA LOAN on 3/1/26 at "
       "10:00 AM. New M-PESA balance is Ksh5,300.00. Repay Ksh5,400.00 by 3/2/26.",
       "transfer_in"},
      // Luganda: "you received", "you sent", "you paid".
      {"Ofunye UGX 5,000 okuva ku JOHN MUKASA 256772000111. Balance UGX 9,000. TID 12345678901",
       "income"},
      {"Oweerezza UGX 5,000 eri JOHN MUKASA 256772000111. Balance UGX 3,000. ID 12345678901",
       "expense"},
      {"Osasudde UGX 12,000 eri UMEME LTD. Balance UGX 3,000. ID 12345678902", "expense"},
      // The one paid speaks of the owner's payment.
      {"We have received your payment of UGX 85,000 for account 3011223344. Ref 13600000811",
       "expense"},
      {"Thank you. We acknowledge receipt of your payment of KES 1,450.00 to ACME WATER. Ref "
       "QW12ER34TZ",
       "expense"},
      // The passive with its source named is money in; from the owner's own account it is not.
      {"UGX 12,000 transferred from OKOT JAMES. TID 13600000853. Bal UGX 22,000", "income"},
      {"KES 4,000.00 transferred from account ****3321 to AKINYI ROSE on 04/12/2026. Ref "
       "QW12ER34TB",
       "expense"},
      // Another named as the one who received it from the owner.
      {"Money sent! OKOT JAMES received UGX 9,000 from you. Fee UGX 300. Bal UGX 1,000. TID "
       "13600000851",
       "expense"},
      {"OKOT JAMES amepokea TSh 9,000 kutoka kwako. Ada TSh 300. Salio TSh 1,000. Kumb "
       "7Q31RT5X9P",
       "expense"},
      {"Pesa imepokelewa na REHEMA SAIDI. Kiasi TSh 9,000. Salio TSh 1,000. Kumb 7Q31RT5X9Q",
       "expense"},
      // The owner as the verb's object.
      {"ACME LTD has paid you KES 5,000. Ref QW12ER34TY. Bal KES 9,000", "income"},
      {"You have been paid KES 5,000 by ACME LTD. Ref QW12ER34TY. Bal KES 9,000", "income"},
      {"KES 5,000 was sent to you by JOHN DOE. Ref QW12ER34TY", "income"},
      {"Umetumiwa Tsh 5,000 na JOHN. Salio jipya Tsh 9,000. Kumbukumbu 1234567890", "income"},
      {"JOHN MUKASA has transferred UGX 5,000 to your account. New balance UGX 9,000. TID "
       "12345678901",
       "income"},
      // A bank's credit and debit alerts.
      {"Credit Alert: A/C 0150****00 Amt TZS 40,000 Desc: JOHN DOE Date 02/01/2026 Bal TZS "
       "90,000",
       "income"},
      {"Txn: CREDIT UGX 400,000 A/C 9030****12 02-01-2026 Ref FT26002ABCDE Bal UGX 900,000",
       "income"},
      {"Debit Alert: A/C 0150****00 Amt TZS 40,000 Desc: ATM WDL Date 02/01/2026 Bal TZS 9,000",
       "expense"},
      // Kinyarwanda "(it) was sent", Kiswahili "payment of".
      {"Amafaranga 5,000 RWF yoherejwe kuri JEAN. Ubu mufite 1,000 RWF. Ref 12345678", "expense"},
      {"Malipo ya LUKU Tsh 5,000 yamekamilika. Token 1234. Salio jipya Tsh 9,000.", "expense"},
      // No verb: a sender's slot alone is money in; a receiver's, or both sides, money out.
      {"UGX 5,000 from JOHN DOE 256772123456. ID: 12345678901", "income"},
      {"Tsh 25,000.00 kutoka SHABANI ALLY 0655123456. Salio jipya Tsh 30,000.00", "income"},
      {"UGX 5,000 to JOHN DOE 256772123456. ID: 12345678901", "expense"},
      {"Dear ANNA, TIPS transaction of TZS 9000.00 from XXXXXXX to 07XXXXXXXX has been "
       "processed Ref 61800001",
       "expense"},
      // a customer's payment into the owner's business account, received from them
      {"Your M-Pesa payment of KES 4,500.00 for account: SHOPNAME #a2 has been received from "
       "peter njoroge 072****551 on 11/12/2026 08:10 PM. M-Pesa Ref: UIC4K82MZR. NCBA, Go for it.",
       "income"},
      // A bank's transfer to the wallet that names no receiver went to the owner's own; one
      // that names the receiver is a payment.
      {"Dear Jane Wanjiru Mwangi, your MPESA transfer of KES. 4000.00 has been processed "
       "successfully. MPESA ref number UCB4T8VYR2. NCBA, Go for it.",
       "transfer_out"},
      {"Dear Jane Wanjiru Mwangi, your MPESA transfer of KES. 4000.00 to Paul Otieno "
       "(254722604977) has been processed successfully. MPESA ref number UCB4T8VYR3. NCBA, Go "
       "for it.",
       "expense"},
      // A token said generated for the meter paid for is the payment's, no bill to pay.
      {"Malipo yamekamilika. Token 1234 5678 9012 3456 7890 has been generated for meter "
       "04271938562. TZS 5,000. Kumb 8HG65FD43S",
       "expense"},
  };
  for (const auto& [text, kind] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(kind));
  }
}

// A Kiswahili confirmation read whole: its kind, other side, code, sums and day, whatever person,
// tense and labels the provider words it with. The government's levy ("Tozo") is a cost of the
// movement and adds to its fee.
TEST(SmsClasses, KiswahiliConfirmationsReadWhole) {
  struct Case {
    const char* text;
    const char* kind;
    const char* payee;
    const char* reference;
    int64_t amount;
    int64_t fee;
    std::optional<int64_t> balance;
    const char* date;
  };
  const Case cases[] = {
      // The levy given on its own after the fee, not inside a total.
      {"Umetuma TZS 8,000 kwa BAKARI MOHAMEDI 0624111222 tarehe 12/03/2024 16:15. Ada TZS 250. "
       "Tozo TZS 50. Salio TZS 2,000. Muamala: 771234569.",
       "expense", "Bakari Mohamedi", "771234569", 8000, 300, 2000, "2024-03-12"},
      {"Umetoa TSh 20,000 kwa wakala MAMA ZUHURA DUKA (123456). Ada TSh 1,000. Tozo TSh 130. "
       "Salio jipya ni TSh 5,000. Kumbukumbu No.: 26111222333466. 12/03/2024 16:15.",
       "transfer_out", "Mama Zuhura Duka", "26111222333466", 20000, 1130, 5000, "2024-03-12"},
      // A total that already holds its levy is not added to again.
      {"AB34CD56EF Imethibitishwa. Umetuma Tsh 12,000.00 kwenda kwa PILI MUSSA 0765111222 "
       "tarehe 12/3/24 saa 4:15 PM. Jumla ya Ada Tsh 690.00 (M-Pesa Ada Tsh 600.00 + TOZO ya "
       "Serikali Tsh 90.00). Salio jipya ni Tsh 3,000.00.",
       "expense", "Pili Mussa", "AB34CD56EF", 12000, 690, 3000, "2024-03-12"},
      // Months named in Kiswahili, whole or short.
      {"AB34CD56EH Imethibitishwa. Umepokea Tsh 6,000.00 kutoka kwa SELEMANI JUMA tarehe 12 "
       "Machi 2024 saa 10:15. Salio jipya ni Tsh 9,000.00.",
       "income", "Selemani Juma", "AB34CD56EH", 6000, 0, 9000, "2024-03-12"},
      {"Umepokea TSh 11,000 kutoka MWAJUMA ALLY (0717222333) tarehe 5 Des 2025. Salio jipya: "
       "TSh 14,000.",
       "income", "Mwajuma Ally", "", 11000, 0, 14000, "2025-12-05"},
      {"Umetuma TSh 4,500 kwa ZUBERI HAJI tarehe 9 Agosti 2026. Salio jipya ni TSh 1,500. "
       "Kumbukumbu: KX77AB12.",
       "expense", "Zuberi Haji", "KX77AB12", 4500, 0, 1500, "2026-08-09"},
      // The payer by its label; an account masked before its holder's name.
      {"Umepokea TZS 70,000 kwenye akaunti yako 0150XXXX2233. Mlipaji: ZAINABU HAMISI. Namba ya "
       "kumbukumbu: FT24072XYZ12. Tarehe 12/03/2024 16:15.",
       "income", "Zainabu Hamisi", "FT24072XYZ12", 70000, 0, std::nullopt, "2024-03-12"},
      {"CRDB: Umetuma TZS 200,000 kwenda akaunti 0152XXXX7788 ya HAMADI SHABANI. Kumbukumbu: "
       "CRDB1234567. Tarehe: 12/03/2024 16:15. Gharama TZS 1,500.",
       "expense", "Hamadi Shabani", "CRDB1234567", 200000, 1500, std::nullopt, "2024-03-12"},
      // Cash put in by an agent ("umewekewa … na wakala", you were given by the agent).
      {"Umewekewa Tsh 30,000 na wakala HAMISI SHOP. Salio jipya Tsh 45,000. Muamala No: "
       "PP240312.1615.A12345",
       "transfer_in", "Hamisi Shop", "PP240312.1615.A12345", 30000, 0, 45000, "2026-12-13"},
      // A loan approved and put into the wallet; its repayment goes to the loan it names.
      {"QA12BC34DM Imethibitishwa. Mkopo wako wa Tsh 20,000 umeidhinishwa na kuwekwa kwenye "
       "akaunti yako ya M-Pesa. Salio jipya ni Tsh 25,000.",
       "transfer_in", "", "QA12BC34DM", 20000, 0, 25000, "2026-12-13"},
      {"QA12BC34DN Imethibitishwa. Umerejesha Tsh 5,000 ya mkopo wa Songesha. Salio la deni ni "
       "Tsh 5,100. Salio jipya la M-Pesa ni Tsh 7,000.",
       "transfer_out", "Songesha", "QA12BC34DN", 5000, 0, 7000, "2026-12-13"},
      // A debt's sum said after the repayment is no notice of it.
      {"Umerejesha Tsh 4,000 kwa Songesha. Deni lako ni Tsh 6,100.", "transfer_out", "Songesha", "",
       4000, 0, std::nullopt, "2026-12-13"},
      // The person behind a bank's account, its comma left out.
      {"Imethibitishwa. Tsh 10,000 imeingia kwenye akaunti yako ya M-Pesa kutoka CRDB BANK "
       "akaunti 0152XXXX1122 - MARIAMU HAJI tarehe 12/3/24 saa 4:15 PM. Salio jipya Tsh 20,000.",
       "income", "Mariamu Haji", "", 10000, 0, 20000, "2024-03-12"},
      // A phone number before the sum owns no currency; the channel after the name is none of
      // it.
      {"Umemtumia ASHA JUMA 0715222333 TSh 7,000. Ada TSh 300. Salio jipya TSh 2,700. "
       "Kumbukumbu No.: 26123456789012. 12/03/24 16:15.",
       "expense", "Asha Juma", "26123456789012", 7000, 300, 2700, "2024-03-12"},
      {"Umepokea TZS 30,000 kutoka kwa MUSA HAJI kupitia NMB. Namba ya kumbukumbu: "
       "771122334455. Salio TZS 80,000. 12-03-2024 16:15",
       "income", "Musa Haji", "771122334455", 30000, 0, 80000, "2024-03-12"},
      // The payer before "amekulipa" (he paid you).
      {"DUKA LA BAKARI amekulipa TSh 15,000. Salio jipya TSh 25,000. Kumbukumbu No.: "
       "26123456789013. 12/03/24 16:15.",
       "income", "Duka La Bakari", "26123456789013", 15000, 0, 25000, "2024-03-12"},
      // The savings pockets M-Pawa and Kibubu are the owner's own; their balance is not the
      // wallet's.
      {"QA12BC34EE Imethibitishwa. Umeweka Tsh 40,000 kwenye akaunti yako ya M-Pawa tarehe "
       "12/3/24 saa 4:15 PM. Salio la M-Pawa ni Tsh 100,000. Salio jipya la M-Pesa ni Tsh 5,000.",
       "transfer_out", "M-Pawa", "QA12BC34EE", 40000, 0, 5000, "2024-03-12"},
      {"QA12BC34EF Imethibitishwa. Umehamisha Tsh 20,000 kutoka M-Pawa kwenda M-Pesa tarehe "
       "12/3/24 saa 4:15 PM. Salio jipya la M-Pesa ni Tsh 25,000.",
       "transfer_in", "M-Pawa", "QA12BC34EF", 20000, 0, 25000, "2024-03-12"},
      {"Umehamisha TSh 30,000 kwenda Kibubu. Salio la Kibubu ni TSh 130,000. Salio jipya ni TSh "
       "20,000. Kumbukumbu No.: 26123456789015. 12/03/24 16:15.",
       "transfer_out", "Kibubu", "26123456789015", 30000, 0, 20000, "2024-03-12"},
      // What was paid for, named after its price: the meter it was for is no payee.
      {"Umelipia TZS 25,000 LUKU kwa mita namba 43210987654. Tokeni: 1234-5678-9012-3456-7890. "
       "Kumbukumbu namba: 77665544. Salio TZS 10,000.",
       "expense", "Luku", "77665544", 25000, 0, 10000, "2026-12-13"},
      // A bill's payment number after the name is no part of it.
      {"Umelipa TSh 45,000 kwa DAWASA namba ya malipo 991234567890. Salio jipya ni TSh 5,000. "
       "Kumbukumbu No.: 26123456789022. 12/03/24 16:15.",
       "expense", "Dawasa", "26123456789022", 45000, 0, 5000, "2024-03-12"},
      // Sentences appended after the confirmation: a dial code "kwa huduma zaidi" (for more
      // services) names no one, a debt's sum says nothing of the movement.
      {"Umetuma Tsh 2,000.00 kwa 0689111222 NEEMA JOHN. Salio Tsh 7,000.00. Muamala No: "
       "PP240312.1615.D12345. Piga *150*60# kwa huduma zaidi. Deni lako la Songesha ni Tsh 0.00.",
       "expense", "Neema John", "PP240312.1615.D12345", 2000, 0, 7000, "2026-12-13"},
      {"Kiasi cha TZS 75,000 kimeingia kwenye akaunti yako inayoishia na 1122 tarehe "
       "12-03-2024. NMB Karibu yako. Deni lako la mkopo ni TZS 0.",
       "income", "", "", 75000, 0, std::nullopt, "2024-03-12"},
      {"SFG1HI2JK5 Imethibitishwa. Ksh 1,000.00 imetumwa kwa akaunti yako ya M-Shwari tarehe "
       "12/3/24 saa 9:10 AM. Salio jipya la M-PESA ni Ksh 2,500.00.",
       "transfer_out", "M-Shwari", "SFG1HI2JK5", 1000, 0, 2500, "2024-03-12"},
      {"SFG1HI2JK6 Imethibitishwa. Umehamisha Ksh 500.00 kutoka M-Shwari kwenda M-PESA tarehe "
       "12/3/24 saa 9:15 AM. Salio la M-Shwari ni Ksh 10,500.00. Salio jipya la M-PESA ni Ksh "
       "3,000.00.",
       "transfer_in", "M-Shwari", "SFG1HI2JK6", 500, 0, 3000, "2024-03-12"},
      // The overdraft's debt paid from the wallet; cash a bank's account gave at a machine.
      {"SEF1GH2IJ6 Imethibitishwa. Ksh 151.50 kutoka M-PESA yako imetumika kulipa deni lako la "
       "Fuliza M-PESA. Salio lako la M-PESA ni Ksh 48.50.",
       "transfer_out", "Fuliza M-PESA", "SEF1GH2IJ6", 151, 0, 48, "2026-12-13"},
      {"NBC: Kiasi cha TZS 40,000 kimetolewa kwenye akaunti yako 01XXXX7788 kwa ATM tarehe "
       "12/03/2024 16:15. Salio TZS 200,000.",
       "transfer_out", "Cash withdrawal", "", 40000, 0, 200000, "2024-03-12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->payee, c.payee);
    EXPECT_EQ(got->reference.value_or(""), c.reference);
    EXPECT_EQ(got->amount, c.amount);
    EXPECT_EQ(got->fee, c.fee);
    EXPECT_EQ(got->balance, c.balance);
    EXPECT_EQ(got->date, c.date);
  }
}

// Kiswahili notices move no money: a request or a transfer still waiting ("inasubiri",
// "unasubiri") or being handled, a reminder to pay a debt, a failure, an offer, a limit, a
// cheat's message.
TEST(SmsClasses, KiswahiliNoticesGiveNothing) {
  const char* const notices[] = {
      "Muamala wako wa Tsh 30,000 kwenda ASHA ALI unasubiri kuthibitishwa.",
      "Ombi la malipo la TSh 15,000 kutoka DUKA LA ZUBERI linasubiri uthibitisho wako.",
      "Tafadhali lipa deni lako la Songesha la Tsh 12,000 kabla ya tarehe 15/03/2024 ili "
      "kuepuka adhabu.",
      "Muamala haukufanikiwa. Salio lako halitoshi kutuma Tsh 50,000. Tafadhali ongeza salio.",
      "Ndugu mteja, unastahili kupata mkopo wa Songesha hadi Tsh 150,000. Piga *150*00# "
      "kujiunga.",
      // A request being handled, a debt's or a limit's sum, a cheat's "sent by mistake".
      "Mkopo wako wa TZS 200,000 unashughulikiwa. Utapokea ujumbe mara utakapoidhinishwa.",
      "Deni lako la Songesha ni Tsh 15,300. Litakatwa utakapopokea pesa kwenye akaunti yako.",
      "Songesha: Umeunganishwa na huduma ya Songesha. Kiwango chako ni Tsh 30,000. Tumia "
      "Songesha kukamilisha malipo yako.",
      "NIMEKUTUMIA TSH 50,000 KIMAKOSA NAOMBA UNIRUDISHIE KWA NAMBA HII 0754000999",
      // A transfer not yet completed, though it gives a code and a balance.
      "Muamala haujakamilika. Kiasi TZS 15,000 kwenda ASHA ALI. Kumbukumbu: 26123456789040. "
      "Salio jipya TZS 5,000.",
      // Airtime someone sent to the owner's line, with the airtime's own balance.
      "Umepokea muda wa maongezi wa Tsh 1,000 kutoka 0754111222. Salio la muda wa maongezi ni "
      "Tsh 1,200.",
      // The overdraft's use, whose spend has its own message.
      "SEF1GH2IJ5 Imethibitishwa. Fuliza M-PESA imetumika Ksh 150.00 kulipa. Ada ya matumizi ni "
      "Ksh 1.50. Jumla ya deni la Fuliza ni Ksh 151.50.",
  };
  for (const char* text : notices) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}
// Money between the owner's wallet and their bank account, savings or loan account moves
// between their own places; a withdrawal names no payee unless it names its agent, and no
// other move between own places is a withdrawal.
TEST(SmsClasses, MovesBetweenTheOwnersOwnPlacesAreTransfers) {
  struct Case {
    const char* text;
    const char* kind;
    const char* payee;
  };
  const Case cases[] = {
      // The owner's bank account to the owner's own wallet, named by the wallet's name, or by
      // the service's heading with a bare number; a wallet-to-bank move names no other side.
      {"You have transferred UGX 80,000 from your Stanbic account to your MTN Mobile Money "
       "256700111222. Ref 2345678901. 02/03/2026",
       "transfer_out", ""},
      {"Bank to Wallet: UGX 80,000 sent to 256700111222 from A/C ***901. Ref FT26061ABCDE.",
       "transfer_out", ""},
      {"Wallet to Bank transfer of KES 2,000 to A/C 0987654321 successful. Ref 2345678. Balance "
       "KES 1,000",
       "transfer_out", ""},
      {"Dear Customer, UGX 60,000 has been transferred from your account 9030098765432 to MTN "
       "Mobile Money 256701234567. Ref FT26311QWERT. Stanbic Bank.",
       "transfer_out", ""},
      // Another pocket of the owner's into the wallet; a loan repaid from the wallet; a savings
      // fund or cooperative paid into; a bank account sent to.
      {"TA1BC2DE3F Confirmed, Ksh 900.00 has been moved from your Pochi account to your M-PESA "
       "account on 2/1/26 at 9:00 AM. New M-PESA balance is Ksh 1,000.00.",
       "transfer_in", "Pochi"},
      {"TA1BC2DE3G Confirmed. Loan of Ksh 300.00 repaid from M-PESA on 2/1/26 at 9:00 AM. Loan "
       "balance is Ksh 100.00.",
       "transfer_out", ""},
      {"Dear Customer, your Airtel Money loan of UGX 50,000 has been fully repaid. Your balance "
       "is UGX 5,000. TID 48212345692",
       "transfer_out", ""},
      {"You have repaid KES 2,500.00 of your Fuliza M-PESA outstanding amount. Your M-PESA "
       "balance is KES 120.00.",
       "transfer_out", ""},
      {"TK72ABCD1C Confirmed. Overdraft of Ksh300.00 cleared. New M-PESA balance is Ksh50.00.",
       "transfer_out", ""},
      {"TA1BC2DE3H Confirmed. Ksh5,000.00 sent to SAFARI MONEY MARKET FUND for account 0001-22 on "
       "2/1/26 at 9:00 AM New M-PESA balance is Ksh1,000.00.",
       "transfer_out", "Safari Money Market Fund"},
      {"TA1BC2DE3J Confirmed. Ksh1,000.00 sent to WALIMU SACCO for account 9911-DEP on 2/1/26 at "
       "9:00 AM New M-PESA balance is Ksh500.00.",
       "transfer_out", "Walimu Sacco"},
      {"You have transferred UGX 90,000 from your account to your mobile money 256772000111. Ref "
       "5566778800.",
       "transfer_out", ""},
      // Kinyarwanda "you withdrew".
      {"Wabikuje 10,000 RWF kwa agent Eric. Asigaye 500 RWF. Ref 30011122257", "transfer_out",
       "Eric"},
      {"You have sent Amount: UGX 7,000 to Bank Account: 1047000111222. Txn ID: 142000000111. "
       "Bal UGX 3,000",
       "transfer_out", ""},
      // A bank or a bank's collection account as the other side.
      {"AB12CD34EF Confirmed. You have received Ksh2,000.00 from EQUITY BANK on 2/1/26 at 10:00 "
       "AM. New M-PESA balance is Ksh2,100.00.",
       "transfer_in", "Equity Bank"},
      {"You have received UGX 80000 from Housing Finance Bank . on 2026-01-02 10:00:00. fee:0. "
       "Reason: . New balance: UGX 90000.",
       "transfer_in", "Housing Finance Bank"},
      {"AB12CD34EG Confirmed. Ksh3,000.00 sent to Coop Paybill Account for account 0711000222 "
       "on 2/1/26 at 10:00 AM New M-PESA balance is Ksh100.00.",
       "transfer_out", "Coop Paybill Account"},
      // A bank named only as the channel of a payment is no bank move.
      {"AB12CD34EH Confirmed. Ksh90.00 paid to RIVER SIDE SHOP VIA FAMILY BANK. on 2/1/26 at "
       "10:00 AM.New M-PESA balance is Ksh10.00.",
       "expense", "River Side Shop Via Family Bank"},
      // The bank's own words: to the owner's own account, credited through the wallet, the
      // owner's M-Pesa payment into the account, cash put in at an agent.
      {"Transfer to Own Account of KES 2,000.00 to A/c 0170000111 on 02/01/2026 10:00 processed "
       "successfully.",
       "transfer_out", ""},
      {"Bank payment successfull. The details are : TxnId: BP260102.1000.A11111, transaction "
       "amount : 20,000 Tsh , charges: 0 Tsh,new balance :1,000 Tsh, Bank Name : NMB",
       "transfer_out", "Nmb"},
      {"You have transferred 9000 RWF to Eric MUGABO (250788******) from your mobile money "
       "account 100******** bkbank.bank at 2026-01-02 10:00:00. Financial Transaction Id: "
       "16400000111",
       "transfer_in", "Eric MUGABO"},
      {"Dear ANNA : KES 600 , has been credited to account ending 7000111 through MPESA Mobile "
       "Banking Terminal on 2-1-2026 .",
       "transfer_in", ""},
      {"Your M-Pesa payment of KES 700.00 to 0322000111 was successful on 02/01/26 10:00 AM. "
       "M-Pesa Ref: UAB1C2D3E5. Coast Bank.",
       "transfer_in", ""},
      {"Ndugu ASHA ALI ,TSH 300,000.00 imewekwa kwenye AC:050*****1111 kutoka Wakala 50111 Tar "
       "02-01-2026 10:00 REF:700000000111.",
       "transfer_in", ""},
      // A loan paid out into the wallet, and its repayment; savings and their account's name.
      {"UC11AB22CD Confirmed. Your M-Shwari loan has been approved on 2/1/26 10:00 AM and "
       "Ksh900.00 less excise duty has been deposited to your M-PESA account. New M-PESA "
       "balance is Ksh950.00.",
       "transfer_in", "M-Shwari"},
      {"5000 RWF has been used to pay your loan at 2026-01-02 10:00:00. Your new balance: 100 "
       "RWF. Financial Transaction Id: 31000000111",
       "transfer_out", ""},
      {"Y'ello. Umaze kohereza RWF 2000 kuva kuri konti Mokash tariki 02/01/2026 saa 10:00 AM. "
       "Ref 29900000111",
       "transfer_in", "Mokash"},
      // A refund gives money back.
      {"*165*R*Y'ello, SIMBA SUPERMARKET has successfully refunded 2500 RWF to your mobile money "
       "account at 2026-08-01 10:00:00. Your new balance:9000 RWF.",
       "transfer_in", "Simba Supermarket"},
      // Cash out: through an ATM, and Kiswahili "Pokea kiasi" at a named agent with its fee.
      {"Bank Y: A transaction for TZS -40000.00, AccNr: XXXX11 completed via ATM DODOMA on "
       "2/1/26 10:00:00.",
       "transfer_out", "Atm Dodoma"},
      // The bank's channel said before the other side names no one.
      {"Bank Y: A transaction for TZS 200000.00, AccNr: XXXX11 completed via IB TRF FROM "
       "MOHAMED ALLY on 2/1/26 10:00:00.",
       "income", "Mohamed Ally"},
      {"Bank Y: A transaction for TZS -35000.00, AccNr: XXXX11 completed via MB TRANSFER TO "
       "ZAWADI PETER on 2/1/26 10:00:00.",
       "expense", "Zawadi Peter"},
      {"AB12CD34EFG Imethibitishwa tarehe 2/1/26 saa 10:00 AM Pokea kiasi cha Tsh20,000.00 "
       "kutoka kwa 100111 - DUKA LA MAMA Jumla ya Ada Tsh1,000.00. Salio ni Tsh5.00.",
       "transfer_out", "Duka La Mama"},
      // A bank's send to the owner's own wallet, and between two of their masked accounts.
      {"EQUITY BANK has sent Ksh2,500.00 to your MPESA. The MPESA receipt number is TKB1C2D3E4",
       "transfer_out", ""},
      {"500.00 KES has been successfully sent from 1********2233 to 7********8899. Ref. "
       "AC12DE345F67G",
       "transfer_out", ""},
      // Paying "your" balance of a loan; the loan's outstanding balance is not the wallet's.
      {"You have successfully paid your Kopa Haraka Balance by TSh 20,500.00. Your outstanding "
       "balance: TSh 1,200.00. New balance: TSh 3,000. TxnID: 26100000000777. 01/02/26 10:00.",
       "transfer_out", "Kopa Haraka"},
      // A fund the owner invests in, and a pocket withdrawn from into the wallet: the pocket is
      // named only beside its balance.
      {"You have successfully invested Ksh. 2,500.00 of transaction code UCC1DD2EE3. Your Ziidi "
       "balance is Ksh. 2,600.00",
       "transfer_out", ""},
      {"You have successfully withdrawn Ksh. 300.00 of transaction code UDD2EE3FF4. Your new "
       "Ziidi balance is Ksh. 100.00.",
       "transfer_in", ""},
      // A loan account paid or sent to, in English and Kiswahili; savings put away in
      // Kinyarwanda, named as written.
      {"TF1GH2JK3L Confirmed. You have sent Ksh500.00 to Hustler Fund on 2/3/26 at 10:00 AM. New "
       "M-PESA balance is Ksh100.00.",
       "transfer_out", "Hustler Fund"},
      {"Malipo yamekamilika kwenda Nivushe Plus, Kiasi Tsh20,000. Salio jipya ni Tsh 5,000. "
       "Kumbukumbu no.26300000000111. 02/03/26 10:00.",
       "transfer_out", "Nivushe Plus"},
      {"Y'ello. Umaze kubitsa RWF 2,000 kuri MoKash kuva kuri konti yawe ya Mobile Money. Ubu "
       "ufite RWF 2,100 kuri MoKash.Ref 29400000111",
       "transfer_out", "MoKash"},
      // A bank's paybill named by its short name and number.
      {"TK5LM6NP7Q Confirmed.You have received Ksh3,000.00 from EQUITY 2 247247 on 2/3/26 at "
       "9:46 AM New M-PESA balance is Ksh3,200.00.",
       "transfer_in", "Equity"},
      // An agent's float: the cash paid out to a customer comes back into the float, the cash
      // taken in leaves it; the agent is named after its label, up to the sentence going on.
      {"Utambulisho wa muamala:771100222.WAKALA:Amina Said,namba ya simu 255700111222 imetoa TSH "
       "50,000 wakati 03/04/2026 10:00:00. Kamisheni: TSH 0.Salio jipya la floti ni TSH 500,000.",
       "transfer_in", "Amina Said"},
      {"Utambulisho wa muamala:771100223.TSH 30,000 imewekwa kwa WAKALA:Juma Ally Hamisi,"
       "utambulisho 12345 wakati 03/04/2026 11:00:00. Kamisheni: TSH 0.Salio jipya la floti ni "
       "TSH 470,000.",
       "transfer_out", "Juma Ally Hamisi"},
      // Cash taken out at an agent's, said in Kiswahili with no name.
      {"Umefanikiwa Kutoa TSh40,000 kwa Wakala. Balance: TZS 10,000.00", "transfer_out",
       "Cash withdrawal"},
      {"Umefanikiwa kuweka TSh 100,000 kwa wakala. Salio: TZS 161,300.00. Kumbukumbu 99AA12BB",
       "transfer_in", ""},
      // A loan said repaid, in the lender's words.
      {"Your loan of Ksh 2,000 has been repaid in full. Thank you.", "transfer_out", ""},
      // The other side named with every word of the owner's greeted name, either way; a
      // bank's transfer to a bare number by PesaLink or with the wallet's reference; cash put
      // into the wallet itself.
      {"Dear Mary akello , you have transferred KES 900.00 to MARY ATIENO AKELLO 254700111222. "
       "Ref No: 123456789. XYZ Bank.",
       "transfer_out", "Mary Atieno Akello"},
      {"Dear MARY AKELLO, you have received KES 300 in your account 12XXXX34 from "
       "254700111222-MARY ATIENO AKELLO. Ref QW12ER34TY.",
       "transfer_in", "Mary Atieno Akello"},
      {"Dear JOHN OTIENO, you have received KES 300 in your account 12XXXX34 from "
       "254700111222-MARY ATIENO AKELLO. Ref QW12ER34TY.",
       "income", "Mary Atieno Akello"},
      {"PesaLink transfer of KES 2,000.00 to 254700111222 on 02/01/2026 10:00 processed "
       "successfully. Transaction Ref ID: 012345678901",
       "transfer_out", ""},
      {"Dear Customer, you have sent KES 500.0 to 254700111222 with M Pesa Reference Number "
       "QW12ER34TY XYZ Bank",
       "transfer_out", ""},
      {"QW12ER34TY Confirmed. You have deposited Ksh2,000.00 to your M-PESA account on 2/1/26 at "
       "9:00 AM. New M-PESA balance is Ksh2,500.00.",
       "transfer_in", ""},
      // A bank's word on money it took from the owner's wallet into the account.
      {"Dear PAUL, you have transferred KES 800.00 from your MPESA to account: 12XXXX34. Mpesa Ref "
       "No: QW12ER34TY. NCBA.",
       "transfer_in", ""},
      // Cash put in through an agent, said as received from them; the wallet's money sent to
      // the owner's account at a bank that it names.
      {"Umepokea TZS 30,000 kutoka kwa wakala ZAWADI SHOP 12345. Salio jipya TZS 90,000. Kumb "
       "9AB12CD34K",
       "transfer_in", "Zawadi Shop"},
      {"You have transferred UGX 100,000 from Mobile Money to your Stanbic account 9030***678. Fee "
       "UGX 1,000. New balance UGX 50,000. Transaction ID 12345678909",
       "transfer_out", ""},
      // Another's account credited from the owner's.
      {"Dear Customer, KES 2,500.00 has been credited to account 0123456789 of JOHN KAMAU from "
       "your account ***456 on 03/12/2026. Ref FT123456. Bal KES 7,500.00",
       "expense", "John Kamau"},
      // The wallet's own card topped up.
      {"Y'ello. MTN MOMO VIRTUAL CARD has deducted UGX 20000 at a fee of UGX 0 Transaction ID: "
       "41234567890 from your mobile money account. Message: Card top up. New balance is:UGX "
       "5000.",
       "transfer_out", "Mtn Momo Virtual Card"},
      // Paid back, in English and Kiswahili; the loan's kind alone is no other side.
      {"TA1BC2DE3J Confirmed. You have paid back Ksh 1,050.00 for your Fuliza M-PESA. New M-PESA "
       "balance is Ksh 200.00.",
       "transfer_out", "Fuliza M-PESA"},
      {"Umelipa deni la M-PAWA Tsh 10,000. Salio jipya Tsh 3,000. Kumbukumbu 9AB12CD34G",
       "transfer_out", "M-Pawa"},
      {"Songesha: Umelipa Tsh 5,000 ya deni lako. Salio jipya Tsh 2,000. Kumbukumbu 9AB12CD34H",
       "transfer_out", ""},
      {"Y'ello. You have repaid UGX 50,000 of your MoKash loan. Outstanding loan UGX 0. Your new "
       "balance: UGX 12,000. Transaction ID: 45678901234.",
       "transfer_out", ""},
      // A lender's loan paid into the wallet; a bank that holds the account paid into.
      {"You have received 30000 RWF from QuickCash Loans (*********111) on your mobile money "
       "account at 2026-03-01 10:00:00. Your new balance:30500 RWF. Financial Transaction Id: "
       "31000000111.",
       "transfer_in", "QuickCash Loans"},
      {"Umetuma TSH 100,000.00 kwenye akaunti namba 0150022 ya CRDB BANK. Salio lako jipya ni "
       "TSH 4,000.00. Tnx 60555100001",
       "transfer_out", "Crdb Bank"},
      // A loan paid into the wallet, said in Kiswahili in any noun class.
      {"Umepokea mkopo wa Tsh 50,000 kutoka M-PAWA. Salio jipya Tsh 52,000. Kumbukumbu "
       "9AB12CD34E",
       "transfer_in", "M-Pawa"},
      {"Mkopo wa Tsh 40,000 umeingizwa kwenye akaunti yako. Salio jipya ni Tsh 41,000. "
       "Kumbukumbu 1234567890",
       "transfer_in", ""},
      {"Mkopo wako wa Tsh 50,000 umewekwa kwenye akaunti yako ya M-Pesa. Salio jipya Tsh 52,000. "
       "Kumbukumbu 9AB12CD34E",
       "transfer_in", ""},
      // A loan paid through a lender whose repayment date follows its name.
      {"301NDGL261630999. Umepokea kiasi cha TZS 100,000.00 kupitia Mshiko Fasta Kulipwa hadi "
       "10-OCT-26. Gharama 9,000.00",
       "transfer_in", "Mshiko Fasta"},
      // Out of a pocket named only after "transferred from", or from one of the owner's places
      // into M-Pesa itself in Kiswahili; out of M-Pesa the other way.
      {"SK41TB72QX Confirmed. Ksh2,500.00 transferred from Goal Savings Account on 4/2/26 at 9:10 "
       "AM. New M-PESA balance is Ksh3,100.00.",
       "transfer_in", "Goal Savings Account"},
      {"DF52KQ81XZ Imethibitishwa. Umehamisha Tsh40,000.00 kutoka Akiba ya Kikundi kwenda M-Pesa "
       "tarehe 5/2/26 saa 10:00 AM. Salio jipya ni Tsh45,000.00.",
       "transfer_in", ""},
      {"DF52KQ81XY Imethibitishwa. Umehamisha Tsh40,000.00 kutoka M-Pesa kwenda akaunti yako ya "
       "CRDB tarehe 5/2/26 saa 10:05 AM. Salio jipya ni Tsh5,000.00.",
       "transfer_out", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->payee, c.payee);
  }
}

TEST(SmsClasses, TheProviderIsTheServiceWhoseConfirmationItIs) {
  const std::pair<const char*, const char*> cases[] = {
      // A bank's name signing the message, as a sentence of its own or as its last words.
      {"Dear PAUL, you have transferred KES 800.00 from your MPESA to account: 12XXXX34. Mpesa Ref "
       "No: QW12ER34TY. NCBA.Download our app today.",
       ""},
      {"Dear Customer,you have sent KES 700.0 to 254700111222 with M-PESA Reference QW12ER34TY "
       "Equity Bank",
       ""},
      // A service named in a counterparty's slot is not the sender.
      {"You have received UGX 9,000 from Airtel Money on 2026-01-02 10:00:00. fee:0. Reason: "
       "JANE ALOBO , 0700111222. New balance: UGX 10,000.",
       "MTN MoMo"},
      {"CASH DEPOSIT of UGX 3,000 from MTN MOBILE MONEY UGANDA LTD. Bal UGX 9,000. TID "
       "140000000001.",
       "Airtel Money"},
      {"You have sent TZS 8,000.00 to ALI SEIF - Airtel Money (255600000000) on 2025-01-02 "
       "10:00. Updated balance is TZS 100.00.",
       ""},
      {"You have sent KES 400.00 to 0700000000 - Ruth W. Fee:KES.5.00. LOOP Ref NHAB12CD34EF, "
       "M-Pesa Ref, UH1AB2CD3E on 02/08/2026 17:25:08.",
       ""},
      // The receiver's network after the receiver's phone, in brackets.
      {"Tnx 6061000111222333. Umetuma 5,000 TZS kwa ASHA JUMA (0746000111, M-Pesa) tarehe "
       "02/03/2026 10:00:00. Ada: 100 TZS. Salio jipya: 900.00 TZS.",
       ""},
      // The mark that closed the message before, left at the start by a paste.
      {"*EN#Your payment of 900 RWF to Aline Uwase 204617 was completed at 2026-03-02 10:00:00. "
       "Balance: 1,000 RWF. Fee 0 RWF. TxId:30000111222*",
       "MTN MoMo"},
      // A bank's service named by the road the money took.
      {"Bank to Airtel Money Transfer of KES 400.00 to 254733000111 successfully processed. "
       "Transaction Ref ID:884200011122. Airtel Money Ref ID:Z3KQAB12CDE.",
       ""},
      // The card the wallet holds for the owner names the wallet.
      {"Payment to Airtel Money Global Pay is successful. Transaction Amt: 2,000 TSh, Bal: 900.00 "
       "TSh.TID: VD260302.1000.OG1234",
       "Airtel Money"},
      // A bank's note of the road the money took names a wallet, not the speaker.
      {"Your a/c XXXX9012 is credited by KES 4,000.00 on 02-03-2026. Info: MPESA-C2B-0722111222-"
       "ACHIENG ROSE. Avl Bal KES 9,000.00",
       ""},
      // No name, but one provider's unmistakable form.
      {"AB12CD34EF Confirmed. Tsh2,000.00 sent to JUMA ALI on 1/2/25 at 3:00 PM.", "M-PESA"},
      {"Trans. ID: 1234567890123 You have sent 50.00Ksh to KAMAU.", "Airtel Money"},
      {"TxId: 12345678901. Your payment of 1,000 RWF to Eric K 12903 has been completed at "
       "2025-01-02 10:00:00. Your new balance: 500 RWF.",
       "MTN MoMo"},
      {"Umepokea Tsh1,000.00, 700000000 Saidi Ali. Salio jipya ni Tsh2,000.00. Muamala No. "
       "MI250101.1010.A12345",
       "Airtel Money"},
      {"Bank: sent UGX 1,000 to JOHN. Ref FT12345678", ""},
      // A bank named twice in the sender's slot, or speaking of what it sent to the owner's
      // wallet, is the other side.
      {"You have received UGX 150,000 from STANBIC BANK UGANDA LIMITED STANBIC BANK ACC on "
       "2026-09-02 10:00:00. Reason: school fees. New balance: UGX 160,000. Transaction ID: "
       "43800000222.",
       "MTN MoMo"},
      {"You have received KES 1,500.00 from EQUITY BANK KENYA LIMITED EQUITY BANK A/C 0170123 on "
       "2/3/26 at 10:00 AM. New Airtel Money balance is KES 2,000.00. TID: MP260302.1000.A12345",
       "Airtel Money"},
      {"STANBIC BANK has sent UGX 200,000 to your mobile money account 256772000111. New "
       "balance: UGX 250,000. Transaction ID: 43800000333.",
       "MTN MoMo"},
      // A bank that names itself, about money paid through a wallet, is the sender.
      {"Your M-Pesa payment of KES 500.00 to 0311000222 was successful on 01/02/26 10:00 AM. "
       "M-Pesa Ref: UAB1C2D3E4. Coast Bank. For queries call 0700000000",
       ""},
      {"Mambo! Joyce Lema sent you TSh10,000.00 to your M-Pesa wallet using REMITCO", ""},
      {"*150*TID 11122233344*S* Sent Rwf 2,000 to Alice Mutesi 0733000111. Fee Rwf 50. BAL Rwf "
       "900. *EN#",
       "Airtel Money"},
      {"Umelipa Tsh 500 kama makato ya deni la SONGESHA.", "M-PESA"},
      // MTN Uganda's full time after "at" beside its "Transaction ID"; Airtel's "TID" label.
      {"You have sent UGX 300,000 to ROSE ATIENO 256704000111 at 2026-09-29 09:00:00. Fee: "
       "1,000. Transaction ID: 43800000111.",
       "MTN MoMo"},
      {"Paid 1000.00 TZS to 255617000111 ESTHER MALLYA. Charges Tsh 45.00 (Service charge Tsh "
       "45.00 + Govt Levy Tsh 0.00). Balance 7,910.00 Tsh. TID:MP260921.1940.C50000",
       "Airtel Money"},
      // MTN Rwanda's service marks, "FT Id" and payments "with token", with no name.
      {"TxId:30100000111*S*Your payment of 700 RWF to Moses 1800111 was completed at "
       "2026-08-01 10:00:00. Balance: 1,000 RWF. Fee 0 RWF.*EN#",
       "MTN MoMo"},
      {"You have received 900 RWF from Diane KAYITESI (*********333) at 2026-08-02 09:00:00 . "
       "Balance:1900 RWF. FT Id: 30900000111",
       "MTN MoMo"},
      {"TransactionId: 30300000111 Your payment of 2000 RWF to ALINE MUKAMANA with token and ET "
       "Id:  SUCCESSFUL at 2026-08-03T10:00:00.000+02:00.Fee:20 RWF. Balance 5000 RWF.",
       "MTN MoMo"},
      // Airtel Tanzania's "Muamala No" beside "Salio jipya", with or without "ni".
      {"Umepokea Tsh8,000.00 kutoka 780000111,ZUBERI ALLY. Salio jipya Tsh9,000.00.Muamala No: "
       "PP260101.1010.B12345",
       "Airtel Money"},
      // A bank's word on a move through the wallet names the wallet only as its channel: "your
      // MPESA transfer", "Mpesa Till transfer", "Mpesa Payment", "MPESA ref", "Bank M-pesa".
      {"Dear Account Holder, your MPESA transfer of KES. 2500.00 to Rose Wairimu (254711000222) "
       "has been processed successfully. MPESA ref number UB1AA2BB3C. NCBA, Go for it.",
       ""},
      {"Mpesa Till transfer of KES 900 to 55100 Quickmart Ruaka BANK REF. FTX26001ABCDE MPESA "
       "REF. TKA1B2C3D4 was successful",
       ""},
      {"KES 4500.00 Mpesa Payment to TOOLMART-800111 from NCBA Bank M-pesa - - 254711000333 was "
       "successful on 02/01/26 10:00 AM. REF TJ1AB2CD3E.",
       ""},
      // "A bank deposit" is what the money came by: the message is MoMo's.
      {"*113*R*A bank deposit of 5000 RWF has been added to your mobile money account at "
       "2025-02-03 10:00:00. Your NEW BALANCE :7000 RWF. Cash Deposit::CASH::::0::250788000111."
       "Thank you for using MTN MobileMoney.*EN#",
       "MTN MoMo"},
      // A wallet the books do not name, speaking of itself, under a code shaped like M-PESA's.
      {"CAT1KQWER9Z Imethibitishwa. Umepokea TSh 3,000 kutoka 0620000111 ASHA. Salio lako "
       "HaloPesa ni TSh 4,000",
       ""},
      // Airtel's own id form with no name: two letters, date and time, a letter and five digits;
      // Tigo Pesa's old messages wrote the same shape after "TxnId".
      {"Muamala umekamilika. Umepokea TZS 6,000 kutoka kwa JUMA HAJI (0780000111). Kumbukumbu: "
       "AM260102.0930.B12345. Salio lako ni TZS 9,000.",
       "Airtel Money"},
      {"New balance is Tsh 7,000. You have received Tsh 2,000 from ANNA JOHN, 0713000111. "
       "02/01/2014 10:00 AM; with TxnId: PP140102.1000.C12345.",
       ""},
      // Airtel Kenya opens with its code and a full stop, or with digits before "Confirmed", and
      // its lettered codes before "Confirmed" have 11 characters, where M-PESA's have 10.
      {"K7RBX2M4N1P. Ksh 80 sent to ANN MUTHONI 254721000111 on 2/1/26 11:20 AM. Bal:Ksh 20.0",
       "Airtel Money"},
      {"58200000111 Confirmed. Airtime of Ksh 20 bought for 0736000111 on 2/1/26 at 11:02 AM. "
       "Bal: Ksh 12.0.",
       "Airtel Money"},
      {"H3RBQ7WN2LD Confirmed. Ksh 150 successfully paid to MAMA MBOGA on 2/1/26 at 07:07 PM. "
       "Fee: Ksh 0.0. Bal: Ksh 60.0.",
       "Airtel Money"},
      // A bank's agent is the other side, and another service's id or till product is another's.
      {"R3RCW4N61JB. KCB BANK AGENT has deposited Ksh 350 to your account on 2/1/26 07:04 PM. "
       "Bal: Ksh 460.0.",
       "Airtel Money"},
      {"B3R61TQZ905. Ksh 1,250 paid to Lipa Na Mpesa via Airtel Money on 2/1/26 at 10:49 AM. "
       "Fee: Ksh 0. Bal: Ksh 833.0. MPESA ID: UIAS5R2H7D",
       "Airtel Money"},
      // The receiver's network in Kinyarwanda or English is not the sender.
      {"*165* TXN ID MP260102.1311.D71931*S*  Money successfully sent to Eric Habimana  in MTN . "
       "Amount RWF 1500. CHARGES RWF 30. Your NEW BALANCE is RWF 305. *EN#",
       "Airtel Money"},
      // Airtel Uganda's id labels beside shillings.
      {"RECEIVED UGX 2,500 from 256778000111,JOAN AKELLO,1234. Balance UGX 9,452. Trans "
       "ID:145900000111.",
       "Airtel Money"},
      // Airtel's "TransID" label.
      {"You have paid 20000 TZS for  ASHA SHOP - 99400011 - TANZANIA ELECTRIC SUPPLY. "
       "02-01-2026 10:00:00. New Balance  4,000.00 . TransID MP260102.1000.A11111.",
       "Airtel Money"},
      // Airtel's id with its date and time together; an insurer's or bank's own account, whose
      // balance label a wallet also writes; MTN's savings pocket named in its slot.
      {"Umetuma Tshs40,000.00 kwa 689000111 NURU ALLY MSHANA. Salio Tshs9,000.00.Muamala "
       "No.PP2603021015.C12345.Tuma Pesa BURE na Airtel APP",
       "Airtel Money"},
      {"Dear JOHN OKOTH, your Jijenge account - JJ2000000111, has been credited with UGX.540 "
       "interest for 2026-02. New Balance: UGX.20540. Thank you.",
       ""},
      {"Mukiliya mwiza, Uhawe inyungu ya RWF 35 kuri MoKash. Ubwizigamire bwawe ni RWF 900.",
       "MTN MoMo"},
      // MTN Uganda's "New balance is:" with a bare number.
      {"You have paid UGX 12,000 to NAKASERO MARKET STALL on 2026-10-01 10:00:00. New balance "
       "is: 8,000. ID: 42800000001.",
       "MTN MoMo"},
      // Airtel Kenya's shillings after the cents, whatever its id is called.
      {"Transaction ID: 2248310527999 You have sent 500.00Ksh to JOHN DOE. Your available "
       "balance is 100.00Ksh.",
       "Airtel Money"},
      // M-PESA Tanzania's Kiswahili form: its date and then its hour, or its code straight
      // before the verb.
      {"Umetuma Tsh 8,000.00 kwa ANNA MOSHI - 0754000111 tarehe 2/12/2026 saa 10:00. Salio "
       "jipya ni Tsh 2,000.00.",
       "M-PESA"},
      {"GH26120233445 Umepokea Tsh 3,000.00 kutoka BARAKA JUMA - 0755000111 tarehe 02/12/2026. "
       "Salio jipya ni Tsh 9,000.00.",
       "M-PESA"},
      // A bank that names a mobile money account as where it sent the money names no provider
      // and has none's form.
      {"Dear Customer, UGX 50,000 has been transferred from your account 0123****89 to mobile "
       "money account 256772000111 on 09/11/2026. Ref 44556677.",
       ""},
  };
  for (const auto& [text, provider] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->provider, provider);
  }
}

TEST(SmsClasses, NoticesOfEveryClassGiveNothing) {
  for (const char* text : {
           // a bill issued or a renewal due, its number or day to pay by
           "Dear Taxpayer, PRN 2260018472390 for UGX 85,000 has been generated. Pay by "
           "21/12/2026 via Mobile Money or any bank.",
           "Dear Customer, your GOtv Max subscription for IUC 4023845196 expires on 20/12/2026. "
           "Pay KES 1,700 via M-PESA Paybill 423655 to stay connected.",
           // Kiswahili "the time to repay … has come", after the lender's own number
           "801NDGL260240033 Mpendwa Mteja,  Muda wa kurejesha  Kiasi cha TZS 12,400.00 "
           "ulichopokea kupitia Mshiko Fasta umefika.",
           // a loan the line qualified for; a loan the owner guaranteed for another
           "EQUITY BANK Dear customer, your line has qualified for EQUITY SOFT LOAN of Ksh. 50,000 "
           "to Ksh. 500,000 @ 0.05% interest rate. For more information call 0780112099",
           "Dear Member, You have guaranteed MNo: 01234-PETER KAMAU Development Loan of Kes "
           "150000. If in dispute call 0709000000",
           // a payment that waits for the owner to approve it on their phone
           "KAMPALA CODERS: To complete your payment of UGX 90,000 for \"Excel Basics\", please "
           "dial *165# (MTN) or *185# (Airtel) and approve the transaction. Ref: TXN-8842190",
           // failed, with the receiver's phone and mixed-case name; Kiswahili "was not put in"
           "Your transaction of Kshs. 200.0 to  254711836452  Grace Wanjiru has failed. Ref.  "
           "EQA3184705296328. on  13/09/2026 at 16:13:44.",
           "Kiasi cha TZS 500000 hakijawekwa kwenye akaunti yako inayoishia na 62094 tarehe "
           "28-07-2026 kwa sababu ya hitilafu. NMB Karibu yako",
           // Kiswahili "you did not succeed", "you cannot", "you have stopped"
           "Hukufanikiwa kutuma Tsh 10,000 kwa BARAKA MOSHI 0754000111. Salio lako ni Tsh 3,000.",
           "Huwezi kutoa Tsh 500,000 kwa siku moja. Kiwango cha juu ni Tsh 300,000.",
           "Umesitisha muamala wa kutuma Tsh 10,000 kwa BARAKA MOSHI.",
           // a bank's field of the outcome; Kiswahili "(it) will be put in"; interest to be paid
           "TRANSFER - KCB BANK Credited account: 20148305716 Debited account: 100172058346 "
           "Amount: RWF 250,000 Event #: FTCM27317HN4XPC2N Status: FAILED Date: 5/18/26, 8:15 AM",
           "Bill payment - Cash Power Credited account: 04218836150 Debited account: "
           "100183047721 Amount: RWF 15,000 Event #: FTCM26201KQ7BX3ZQ Status: PENDING",
           "Mpendwa mteja, mshahara wako wa TZS 1,850,000 utaingizwa kwenye akaunti yako tarehe "
           "25/11/2026. CRDB Bank",
           "Dear Customer, you have earned TSh 414 as your Mixx interest this quarter. It will be "
           "paid on 12/09/26.",
           // held, still to come back, in progress, set up for later, a request acknowledged
           "Y'ello. UGX 20,000 will be refunded to your account within 24 hours. Ref 26349G02.",
           "UGX 50,000 sent to you by OCHAN PETER is on hold pending verification. Ref 26349G03",
           "Your transaction of UGX 200,000 to Stanbic Bank is in progress. Ref 26349G04",
           "Standing order of KES 5,000.00 to MUTHONI GRACE set up successfully. First payment "
           "01/01/2027.",
           "Your request to reverse transaction of TSh 5,000 has been received. Reference "
           "12345679060",
           "Tumepokea ombi lako la kurudisha muamala QLH1CD2EF5 wa Tsh 5,000.",
           // a sum due or not paid
           "Your contribution of KES 500 for December 2026 is due. Pay via Paybill 200222.",
           "Y'ello. You have not paid your MoKash loan of UGX 109,000. Pay now to avoid penalties.",
           // points or free SMS earned and what they are worth
           "Y'ello. You have earned 120 MoMo Points worth UGX 1,200.",
           "Bonga points: You have 1,250 points. Redeem for Ksh 250 airtime. Dial *126#.",
           "Y'ello. You have received 50 free SMS worth UGX 1,000. Valid for 7 days.",
           // a balance as at a day; a prize to claim
           "Dear Customer, your account 9030xxxx5678 balance as at 15/12/2026 is UGX 1,234,000.00.",
           "Dear Customer, you have been selected to receive KES 50,000 cash back! Click "
           "http://bit.ly/xyz to claim.",
           // received, but no money: airtime another sent, a request, a bill, a limit, an offer
           "Y'ello. Me2U: You have received UGX 1,000 airtime from 256772111222.",
           "You have received a money request of Ksh 500.00 from KAMAU JOHN 0712000111. Dial *334# "
           "to pay.",
           "You have received a bill of TZS 45,000 from DAWASA. Control number 991234567899.",
           "Hongera! Umepokea kiwango cha Fuliza M-PESA cha Ksh 3,000.00.",
           "Umepokea ankara ya Tsh 45,000 kutoka DAWASA. Namba ya malipo 991234567899.",
           // failed and cancelled
           "*143*R*Y'ello, the transaction with amount 9000 RWF for ACME LTD failed at "
           "2025-01-02 10:00:00 .",
           "The amount you are trying to transfer is less than the minimum amount of 50.00Ksh "
           "allowed.",
           // a debit still to come; a payment request in Kiswahili ("ombi la malipo")
           "Dear customer, KES 2,000.00 will be debited from your account on 20/12/2026 for your "
           "standing order to ACME LTD.",
           "Umepokea ombi la malipo la TSh 7,000 kutoka kwa REHEMA SAIDI. Piga *150*00# "
           "kuthibitisha.",
           // balance answers, with or without a code
           "QW12ER34TY Confirmed. Your account balance was: M-PESA Account : Ksh1,000.00 on "
           "1/2/25 at 9:00 AM. Transaction cost, Ksh0.00.",
           "Salio lako ni TSh 4,000. Asante.",
           // loan and overdraft notices
           "Your MoKash loan of UGX 50,000 is due on 01/02/2026. Outstanding amount UGX 52,000.",
           // a cheat's money "sent by mistake", to be sent back
           "You have received Ksh 3,850 from GRACE NJERI which I sent by mistake, kindly reverse "
           "to 0701418306",
           "Hello, I have sent you Ksh 2,000 to the wrong number. Please reverse it to 0712345678.",
           // the same plea after a "received" the cheat wrote, with a code or none, and in
           // Kiswahili
           "Confirmed. You have received Ksh 3,850 from GRACE NJERI. Wait, I sent by mistake to "
           "wrong number, kindly reverse to 0701418306.",
           "UBD82L4N3P Confirmed. You have received Ksh25,000.00 from ESTHER WAMBUI. Kindly "
           "reverse the amount sent in error to this number",
           "Umepokea Ksh12,000 kutoka kwa PETER. Tuma kwa namba hii 0711418306 kwa makosa, asante",
           "Hello, I have mistakenly sent UGX 80,000 to your MTN number. Please send it back to "
           "0772418306.",
           // a cheat's copy of a confirmation, which cannot show the owner's balance
           "TK6R2WQ8NB Confirmed. You have received Ksh13,000.00 from DAVID KIPRONO 0745180936 on "
           "28/10/26 at 5:20 PM New M-PESA balance is *LOCKED*.",
           "MPESA ODG1LIPNX1 Confirmed.You have received Ksh 8,500 from JOHN MWANGI 06/05/26 New "
           "M-PESA balance is *(LOCKED)*",
           "RECEIVED UGX 250,000 from 256754218930,NAKATO SARAH. Balance *LOCKED*. "
           "TID:157402918365.",
           // a prize draw the owner is entered into (English, Kiswahili)
           "M-PESA Shinda Mamilioni: You have been entered into the draw to win Ksh 1,000,000. "
           "Keep "
           "transacting to increase your chances.",
           "Hongera! Umeingia kwenye droo ya kushinda Tsh 10,000,000 ya M-Pesa. Endelea kufanya "
           "miamala.",
           // a bill received, a loan's repayment still to come (Kiswahili "unatakiwa
           // kurejeshwa", is to be repaid), a card's hold, a list of past movements, a reversal
           // asked for
           "Dear Customer, your KPLC postpaid bill for account 2045871 is KES 1,845.00 due on "
           "15/11/2026. Pay via M-PESA Paybill 888880.",
           "Mkopo wako wa Timiza wa Tsh 10,000 unatakiwa kurejeshwa tarehe 20/11/2026. Piga "
           "*150*60# kulipa.",
           "Dear Customer, a pre-authorisation of KES 5,000.00 has been placed on your card ending "
           "4417 at TOTALENERGIES WESTLANDS on 12/11/2026. The amount will be released within 7 "
           "days if not claimed.",
           "TJ52LM8SWY Confirmed. Your Fuliza M-PESA mini statement is as follows: 12/10/26 Fuliza "
           "M-PESA Ksh250.00, 14/10/26 Repaid Ksh252.50.",
           "JOHN OKELLO, 256704182935 has initiated a reversal of UGX 30,000 wrongly sent to you.",
           // airtime another bought for the owner's line
           "You have received Airtime Topup of UGX 3,000 from EDWIN ISABIRYE. Dial *185# for more "
           "AirtelMoney transactions.",
           // promotions, a prize draw's prize among them (English, Kiswahili)
           "Get 1GB for only UGX 2,000! Dial *150# now.",
           "Stand a chance to win Ksh1,000,000! Transact with M-PESA today. T&Cs apply.",
           "You could win UGX 100,000 in the weekly draw. Keep using MoMo.",
           "Tumia Tigo Pesa upate nafasi ya kushinda Tsh 1,000,000. Vigezo na masharti "
           "kuzingatiwa.",
           // a reward put in a bonus pocket, not the wallet
           "Hongera! You have received KES 12.40 in your BONUS wallet. To use your bonus dial "
           "*334#.",
           "Well done! UGX 500 has been added to your bonus account. Check it on *185*9#.",
           // requests waiting for approval
           "You are about to pay UGX 5,000 to WATER CO. Enter your PIN to confirm.",
           "Dear JUMA, your Instant Payment transfer request for TZS 50,000.00 from XXXX to "
           "07XXXX, has been received successfully and is being processed. Ref No: 12345678.",
           // a payment only started, and a debt said overdue
           "You have initiated a payment of KES 1,000.00 to MAMA MBOGA STORES. Authorization "
           "code 482917.",
           "Your transfer of UGX 200,000 to JOHN OKELLO has been initiated. We will notify you "
           "once it is done.",
           "your KCB Mobile Loan repayment of KES 14522.94 is overdue since 31/07/2025 please pay "
           "to avoid penalties.",
           "Dear customer, your loan installments of UGX 60,000 are overdue. Pay now.",
           // reminders of a sum due, in Kiswahili
           "Unakumbushwa kurejesha deni lako la Tsh 5000 la MKOPO. Ili kulipa deni weka pesa "
           "kwenye akaunti yako.",
           "999NDGL000111222 Mpendwa Mteja. umebakiwa na Siku 3 kurejesha TZS 10,000.00 "
           "uliyopokea kupitia Mkopo Haraka.",
           // a send refused before it started; a withdrawal or a request waiting; a code for the
           // machine
           "Y'ello. You cannot send UGX 5,000 to 256704000111, MOSESKATO. Insufficient funds. Your "
           "Mobile Money balance is now UGX 3,853.01.",
           "You have a pending withdrawal of UGX 50,000 with Agent ID: 240916. Dial *185*9# to "
           "approve. TID 142301000111.",
           "PETER  OTIENO 0712***678 has sent you a request of Ksh300.00. Dial *334# to pay.",
           "UG9KT9R1A2 Confirmed. You have sent a request of Ksh300.00 to PETER  OTIENO 0712***678 "
           "on 12/6/26 at 3:40 PM.",
           "UG2KM2K1A1 Confirmed. Your ATM authorization code for withdrawal of Ksh2,000.00 from "
           "ATM "
           "286286 is 482913. Valid for 10 minutes.",
           "999NDGL000111223 Mpendwa Mteja. leo ni siku ya mwisho kurejesha TZS 1,263.36 "
           "uliyopokea kupitia Mkopo Haraka.",
           "999NDGL000111224 Mpendwa Mteja. mkopo wako wa TZS 52,500.00 uliyopokea kupitia Mkopo "
           "Haraka umechelewa kwa siku 2. Rejesha sasa.",
           // and in English, from a bank
           "Dear WANJIRU, your E-loan repayment of KES 33,000.00 is due on 19-JAN-26. Kindly "
           "make arrangement to clear on or before due date. Ignore if you have already paid.",
           // cancelled, expired or refused attempts, in English and Kiswahili
           "You have cancelled the transaction of KSH1,200.00. Your M-PESA balance is Ksh50.00.",
           "Your request to send UGX 15,000 to PAUL OKELLO has expired. TID 150000000222.",
           "Invalid PIN. Your transaction of UGX 8,000 could not be processed.",
           "Muamala wako wa Tsh 12,000 kwenda ASHA ALI haukufanikiwa. Tafadhali jaribu tena.",
           // an overdraft used by a payment that has its own message
           "Ksh300.00 has been used from your Fuliza M-PESA limit.",
           // waiting to be done, or for a one-time code
           "Use OTP 482913 to confirm your payment of KES 2,500 to JAVA HOUSE. Do not share it.",
           "Your transaction of UGX 40,000 to KATO STORES is pending. TID 150000000333.",
           "Ndugu mteja, ombi lako la kutuma Tsh 7,000 kwa JUMA ALI linashughulikiwa.",
           // no movement word at all, an invitation to dial (English, Kinyarwanda)
           "Your 1000Frw pack expires today. Dial *255# to renew it.",
           "Gura iminota 60 ku 300 RWF! Kanda *140# ubu.",
           // an attempt the service could not carry out, in its own words
           "Dear customer, you do not have sufficient funds to complete this transaction. Ksh "
           "900.00",
           "M-PESA is unable to process your request. Ksh 2,000.00",
           "Your card no... payment to SPOTIFY of KES 390.00 has failed due to insufficient "
           "funds.",
           // an offer of money not yet moved: up to a sum, a charge to come, a condition
           "Habari, salio lako halitoshi! Jibu YES upate mkopo wa muda wa maongezi mpaka Tsh "
           "3000.",
           "Jiunge na huduma ya habari za mpira. Utatozwa Tsh 150 kila siku baada ya siku mbili "
           "za bure.",
           "Good news! You qualify for an M-Shwari loan of up to Ksh 4,500. Apply on the menu.",
           "If you send KES 1,000 or more this weekend you will receive 50 bonus points.",
           // requests waiting for a reply or an approval said after them
           "Confirm payment of TZS 12,000 to DAWASA. Reply 1 to accept or 2 to reject.",
           "Airtel Money: Request to pay TZS 2,500 from ZAWADI SHOP. Enter PIN to approve.",
           "Payment of KES 1,300 to NAIVAS KILIMANI. Enter your PIN to approve.",
           "Dear Customer, your request to withdraw UGX 70,000 has been received and will be "
           "processed shortly.",
           // failures said as not completed or with a call to try again (English, Kiswahili,
           // Kinyarwanda)
           "Transaction of UGX 9,000 to SARAH AUMA was not completed. Please try again.",
           "Umeshindwa kutuma Tsh 6,000 kwa HAMISI. Jaribu tena baadaye.",
           "Muamala wa Tsh 4,000 umesitishwa. Hakuna makato yaliyofanyika.",
           "Ntibishobotse kohereza 1500 RWF kuri Aline. Ongera ugerageze nyuma.",
           // an approval waited for, an attempt by another that failed, an advance's fee
           "Dial *165# and select My Approvals to allow payment of UGX 2,500 to KIKUUBO STORES.",
           "SARAH NANTEZA failed to send 6000000 UGX from your account (FRI:1/MM). Maximum amount "
           "to send per transaction is 5000000 UGX.",
           "You have used UGX 2000 with access fee UGX 56 on 2026-01-02 14:37:15 from MOMOADVANCE. "
           "Your available MOMOADVANCE balance is UGX 8000. Transaction Id: 41920000222.",
           // cancelled or not completed, in Kiswahili; a cheque still being processed
           "Muamala wako wa Ksh 1,000.00 kwa JOHN KAMAU umebatilishwa. Pesa zako zimerudishwa.",
           "Samahani, huduma haipatikani kwa sasa. Muamala wa Tsh 5,000 haukukamilika.",
           "Dear Customer, your cheque of KES 50,000.00 has been received for processing. Funds "
           "will be available in 3 days.",
           // what the owner can get or borrow (English, Luganda)
           "You can borrow up to UGX 200,000 from MoKash today. Dial *165*5#.",
           "Osobola okwewola UGX 100,000 ku MoKash. Kuba *165*5#.",
           // a debt overdue or owed
           "Your loan of UGX 80,000 is overdue. Pay now to avoid penalties.",
           "Mkopo wako wa Tsh 15,000 unadaiwa tarehe 20/01/2026. Tafadhali lipa kwa wakati.",
           // a prize to be claimed by sending money first
           "Hongera! Umeshinda Tsh 200,000. Tuma Tsh 3,000 kwa namba 0713000222 kupokea zawadi.",
           "Get Ksh 50 cashback when you pay with Lipa na M-PESA this month!",
           // a scam's invitation to click, with no code or new balance
           "Zawadi ya sikukuu: M-Pesa inatoa Tsh 50,000 kwa kila mteja. Bonyeza link kupokea.",
           // a bargain offered without an invitation to dial (Kiswahili, English)
           "Halotel nafuu! Pata SMS 500 kwa Tsh 300 tu.",
           "Enjoy a discount of KES 50 on your next ride this weekend only.",
           // one-time codes
           "Never share this code with anyone. Use code 482913 to send 300.00 KES to "
           "254700111222 via MPesa.",
           "Use code 7781 to pay TZS 5,000 to DUKA LA MAMA. It expires in 5 minutes.",
           // a send that failed and charged nothing
           "SENT UGX 5,000 to PETER OCHOLA failed. You have not been charged. TID 150000000222.",
           "PAID KES 700 to JAVA HOUSE failed, you were not charged. TID 150000000333.",
           // Each class again in another provider's or language's words.
           "Muamala wako wa Tsh 10,000 kwenda JUMA ALLY umeshindikana. Salio lako ni Tsh 3,000.",
           "Ntibyakunze. Ntabwo ufite amafaranga ahagije yo kohereza 5,000 RWF.",
           "Transaction of UGX 15,000 to 256772000111 was not successful due to insufficient "
           "balance. TID 143772051900.",
           "Salio lako la M-PESA ni Tsh 12,500.00.",
           "Your account balance is TZS 450,000.00 as at 12/12/2026. Thank you for banking with "
           "CRDB.",
           "Your Fuliza M-PESA amount is Ksh 120.00. Access Fee charged Ksh 1.20. Total Fuliza "
           "M-PESA outstanding amount is Ksh 121.20 due on 1/1/27.",
           "Dear Customer, you are eligible for a loan of up to KES 50,000. Dial *247# to apply.",
           "Airtel Money: Never share your PIN. Airtel staff will never ask you for it. Report "
           "fraud on 100. Send up to UGX 5,000,000 a day.",
           "Pata GB 2 kwa Tsh 2,000 tu! Piga *149*99#",
           "Y'ello. You have a payment request of UGX 20,000 from KAMPALA SHOP. Dial *165# and "
           "select My Approvals to approve.",
           "Umeomba kutoa Tsh 50,000 kwa wakala JUMA SHOP. Ingiza namba ya siri kuthibitisha.",
           "Your OTP is 839201 for a transaction of KES 12,000.00. Do not share.",
           // a reminder of a debt "to be paid", and a loan approved but not yet paid out
           "Ndugu mteja, deni lako la Tsh 5,000 la SONGESHA linatakiwa kulipwa tarehe 20/12/2026.",
           "Dear Customer, your loan of KES 20,000 has been approved and will be disbursed "
           "shortly.",
           // a loan application approved, a loan closed, a limit changed: no money moved yet
           "Your loan application of 25,000 RWF with id 99120 created 2026-03-01 10:00:00 for "
           "QuickCash Loans has been successfully completed and approved.",
           "Your loan QUICK-LOANS-14 days-15000 with id 5511 of 15000 RWF has been closed.",
           "Your M-Shwari loan limit has been reduced to Ksh1,000.",
           // a request under review or awaiting approval, a cheque not yet cleared, a payment
           // asked of the owner in Kinyarwanda, money said not enough
           "You have reversed the transaction of Ksh 1,000 sent to JOHN. The request is under "
           "review.",
           "Dear customer, a payment request of TZS 15,000 from DUKA LA MAMA is awaiting your "
           "approval. Dial *150*00#.",
           "Your cheque of KES 50,000 has been received and will be credited after clearing.",
           "Mwasabwe kwishyura 5,000 RWF na SIMBA LTD. Emeza ukoresheje *182*7*1#.",
           "Ntabwo mufite amafaranga ahagije. Amafaranga ari kuri konti ni 1,000 RWF.",
           // a service notice that names a price
           "Dear Member, the app will be unavailable tonight. UGX 500 per transaction applies at "
           "branches.",
           // Every class once more, in words no earlier row uses: an attempt that did not go
           // through, in English, Kiswahili and Kinyarwanda, even with its code
           "Sorry, your payment of KES 1,500 to NAIVAS did not go through. Ref QWE1R2TY34.",
           "Y'ello. We could not send UGX 20,000 to 256772000111. TID 150000000444.",
           "Your transfer of TZS 30,000 to JUMA ALLY could not be processed at this time.",
           "Malipo ya Tsh 8,000 kwa LUKU hayakufanikiwa. Kumbukumbu 8HG12KL9PQ.",
           "Kohereza 5,000 RWF kuri ALINE UWASE ntibyagenze neza. Ref 77120033.",
           // balance answers in other words
           "Baki ya akaunti yako ni Tsh 15,000.00. Asante kwa kutumia huduma zetu.",
           "Amafaranga asigaye kuri konti yawe ni 12,000 RWF.",
           "Dear Customer, Avail Bal for A/C 01XXXX4412 is KES 23,400.50 as at 14/12/2026.",
           // a limit raised or stated, a minimum or maximum, a loan approved but not paid out
           "Kikomo chako cha Songesha kimeongezwa hadi Tsh 20,000. Tumia sasa.",
           "Your Airtel Money overdraft limit: UGX 50,000. Use it anytime.",
           "The minimum withdrawal amount at an agent is UGX 5,000.",
           "The maximum amount you can send per day is TZS 5,000,000.",
           "Hongera! Mkopo wako wa Tsh 50,000 umeidhinishwa.",
           "Your loan of UGX 300,000 has been approved. The funds will be sent to your wallet "
           "within 24 hours.",
           "Umestahili kupata mkopo wa Tsh 40,000 kupitia M-Pawa.",
           "Ushobora kuguza kugeza 50,000 RWF kuri MoKash.",
           // what is to come, said in a future form
           "Utapokea Tsh 2,000 ukijiunga na huduma ya akiba leo.",
           "From 1st January, sending Ksh 101 to Ksh 500 will cost Ksh 7.",
           "Kuanzia tarehe 1/1/2027 kutuma Tsh 10,000 kutagharimu Tsh 300.",
           "M-PESA services will be down from 2am to 4am. Payments above Ksh 1,000 will not be "
           "possible.",
           // an invitation that opens the message, in each language, with no dial code
           "Buy 2GB at KES 99 valid for 24 hours on the My Safaricom App.",
           "Nunua bando la siku GB 1 kwa Tsh 1,000 leo.",
           "Okoa Jahazi: borrow airtime of Ksh 50 now and pay later.",
           "Gula data ya 1GB ku UGX 1,000. Kuba *150*1#.",
           "Tsindira 500,000 RWF ukoresheje MoMo Pay uyu munsi!",
           // a question put to the owner
           "Did you send UGX 30,000 to 0772000111? Reply 1 for YES or 2 for NO.",
           "Je, umetuma Tsh 10,000 kwa JUMA ALLY? Jibu 1 kukubali au 2 kukataa.",
           // a warning with an amount in it, though it names money received
           "Beware of conmen asking you to send back Ksh 2,000 received by mistake.",
           "Jihadhari na matapeli wanaodai wamekutumia Tsh 5,000 kimakosa.",
           "Ntuzigere uha umuntu umubare w'ibanga. Ntawe uzakwaka 1,000 RWF ngo agufashe.",
           // a request from another, waiting for the owner
           "JOHN DOE has sent you a request for KES 1,200. Reply 1 to pay.",
           "JUMA ALI anaomba umtumie Tsh 3,000. Jibu 1 kukubali.",
           "ALINE UWASE arasaba ko umwoherereza 2,000 RWF. Kanda 1 wemeze.",
           // a one-time code in Kiswahili and Kinyarwanda, a bill due
           "Namba yako ya uthibitisho ni 4821 kwa malipo ya Tsh 10,000 kwa DUKA.",
           "Kode yawe ni 4821. Ntuyihe undi muntu. Kwishyura 5,000 RWF kuri SIMBA.",
           "Ankara yako ya maji ya Tsh 23,000 inatakiwa kulipwa kabla ya 20/12/2026.",
           // a bound set on the owner's sending, a bill ready to pay, an offer to be sent money
           "Dear Customer, your daily transaction limit has been set to KES 150,000.",
           "Your UMEME bill of UGX 45,000 is ready. Pay via MoMo before 20/12/2026.",
           "JOHN DOE wants to send you KES 500 on M-PESA. Accept?",
           "Y'ello! You have been awarded a UGX 5,000 airtime bonus. Use it before 31/12/2026.",
           // data given as a gift, with a price to buy more after it
           "Congratulations! You have received 1GB bonus data valid for 7 days. Buy more bundles "
           "at UGX 5,000. Dial *150#",
           // a request refused in Kiswahili, whatever its noun class, even with its number
           "Ombi lako la kutuma Tsh 5,000 kwa JOHN limekataliwa. Kumbukumbu 1234567890",
           "Malipo ya Tsh 5,000 kwa DAWASCO yamekataliwa.",
           // a payment waiting for the PIN, in English and Kiswahili
           "You have a pending payment of Tsh 5,000 to DUKA LA MAMA. Enter PIN to confirm.",
           "Malipo ya Tsh 5,000 kwa DUKA LA MAMA. Ingiza PIN kuthibitisha.",
           // a reminder to pay, in English and Kiswahili
           "Kumbuka kulipa mkopo wako wa Tsh 20,000 kabla ya 10/01/2026.",
           "Remember to repay your loan of KES 2,000 before 10/01/2026.",
           // an instruction taken but not carried out yet, or set for a later day, even with its
           // number
           "Your request to withdraw UGX 50,000 has been received. You will receive an SMS "
           "shortly. TID 12345678901",
           "Your standing order of UGX 100,000 to JOHN will be executed on 10/01/2026. Ref "
           "FT26002ABCDE",
           "Dear customer, a payment of KES 1,000 to KPLC is scheduled for 10/01/2026. Ref "
           "QW12ER34TY",
           "Dear customer, KES 500 will be deducted from your account for SMS alerts. Ref "
           "QW12ER34TY",
           "Kiasi cha Tsh 5,000 kitakatwa kwenye akaunti yako tarehe 10/01/2026 kwa ajili ya "
           "mkopo.",
           "Ombi lako la mkopo wa Tsh 50,000 limepokelewa. Utapokea ujumbe hivi karibuni. "
           "Kumbukumbu 1234567890",
           // another's request to be paid, in Kiswahili, even with its number
           "JOHN DOE anakuomba Tsh 5,000. Jibu 1 kukubali. Kumbukumbu 1234567890",
           // a savings balance with the interest it earned, which no word says was paid, even
           // with its code (English, Kinyarwanda, Kiswahili)
           "Your M-Shwari savings balance is Ksh 5,000.00. Interest earned this month Ksh 12.50.",
           "QW12ER34TZ Confirmed. Your M-Shwari savings account balance is Ksh 5,000.00 and "
           "interest earned is Ksh 12.50.",
           "Ubwizigamire bwawe kuri MoKash ni RWF 1,500, harimo inyungu ya RWF 71.",
           "Salio la akiba yako ni Tsh 80,000. Riba uliyopata mwezi huu ni Tsh 400.",
           // a failure said in another noun class
           "Malipo yako ya Tsh 4,000 kwa LUKU yameshindikana. Salio lako ni Tsh 9,000.",
           // a list of past movements, each of which had its own message
           "Mini Statement: 09/11 Sent UGX 5,000 to JOHN; 08/11 Received UGX 10,000 from ANNE; "
           "07/11 Paid UGX 2,000 to SHOP. Bal UGX 50,000",
           "Your last 3 transactions: 1. 09/11/2026 Received UGX 10,000 from ANNE 2. 08/11/2026 "
           "Sent UGX 5,000 to JOHN 3. 07/11/2026 Bought airtime UGX 1,000. Balance UGX 40,000.",
           "Recent transactions on A/C 0123****89: 09/11 CR KES 10,000.00 08/11 DR KES 2,500.00. "
           "Avail Bal KES 40,000.00",
           // a savings fund's own word on the owner's money it took in, which the wallet or bank
           // it left reports
           "Dear Member, your deposit of UGX 100,000 to KAWEMPE SAVINGS FUND has been received on "
           "09/11/2026. Your savings balance is UGX 1,200,000.",
           "Your contribution of KES 1,000 to Jijenge Fund has been received. Fund balance KES "
           "20,000. Ref FND123456",
           "Dear Investor, we have received your investment of UGX 200,000 in the Pearl Unit Trust "
           "on 09/11/2026. Units allotted 1,523.40.",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

// An amount with its currency and a code or a new balance is money moved unless the message is
// positively a notice: it gives an item, and one whose direction no word tells is not
// confident, so the owner chooses it.
// A company's "LIMITED" is no limit: a payment to it with neither code nor balance is a
// payment still, while a limit itself stays a notice.
TEST(SmsClasses, ALimitedCompanyIsNoLimit) {
  for (const char* text : {
           "Card purchase of KES 4,000.00 at UPENDO LIMITED on 02/01/2026.",
           "KES 4,000.00 spent at UPENDO LIMITED on 02/01/2026 with card ending 1234.",
           "Your card 1234 was used for KES 4,000.00 at UPENDO LIMITED on 02/01/2026.",
           "Purchase: KES 4,000.00 at UPENDO LIMITED, card 4232***7316, 02/01/2026.",
           "Paid:UPENDO LIMITED KES 4,000.00 Card:4232***7316 Date:17.01.25",
           "You have paid UGX 12,000 to ROSA TRADERS LIMITED on 2026-01-02.",
       }) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, ImportKind::Expense);
  }
  for (const char* text : {
           "Your loan limit is UGX 200,000.",
           "Your M-Shwari limit has been increased to Ksh 5,000.00.",
           "Daily limits: you can send up to KES 500,000.00.",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

TEST(SmsClasses, AnAmountWithACodeOrANewBalanceIsNeverDropped) {
  struct Case {
    const char* text;
    bool confident;
  };
  const Case cases[] = {
      // no verb the reader knows, a code
      {"UGX 5,000 JOHN DOE 256772123456. ID: 12345678901", false},
      {"AB12CD34EF. Tsh 25,000.00 SHABANI ALLY 0655123456 tarehe 3/3/25", false},
      // no verb, a new balance
      {"TZS 10,000 SHABANI ALLY. New balance TZS 50,000", false},
      {"Ksh1,200.00 JOHN KAMAU 0711222333. Salio jipya Ksh3,000.00", false},
      {"KES 700.00 own account 0123. Your new balance is KES 1,500.00", false},
      // no verb, both
      {"RWF 8,000 MARIE UWASE. Ref AB12345678. New balance RWF 20,000", false},
      // a minus sign after the currency, a code
      {"TZS -150,000.00 CRDB 0150000000. Ref FT26123ABCDE. New balance TZS 10,000.00", true},
      // a balance answer's words and a movement with its code
      {"Your balance is UGX 9,000 after UGX 3,000 to KATO STORES. TID 99887766554", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->confident, c.confident);
  }
  // Without a code or a new balance, a balance answer gives nothing; with them, a notice of
  // its own class still does.
  for (const char* text : {
           "Your balance is UGX 9,000. Minimum UGX 500 kept.",
           "Transaction failed: UGX 5,000 to JOHN DOE. ID 12345678901. New balance UGX 9,000",
           "You are about to send UGX 5,000 to JOHN DOE. Ref AB12345678. Enter your PIN to confirm",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

// A power token's receipt as a wallet prints it names no currency at all: the total of a
// receipt that says it was paid is the money spent, and the number glued after "Payment
// Successful." is its code. A total without such words is no payment.
TEST(SmsClasses, APaidReceiptsTotalWithoutACurrencyIsTheAmount) {
  struct Case {
    const char* text;
    int64_t amount;
    const char* reference;
  };
  const Case cases[] = {
      {"Payment Successful.52918374620\n9002371530698427513\n9.5KWH\n5283 9941 2306 7715 "
       "3829\nCost 2,868.85\nVAT 18% 516.39\nEWURA 1% 28.69\nREA 3% 86.07\nTOTAL 3,500.00 "
       "02/06/26 09:14.LKS",
       3500, "52918374620"},
      {"Malipo yamekamilika.7c21e9ab40d3f815 9007261660794318265 TOKEN 6284 3015 9927 4168 2053 "
       "20.4KWH Cost 6557.38 VAT 18% 1180.33 EWURA 1% 65.57 REA 3% 196.72 TOTAL 8000.00 "
       "2026-06-15 07:08",
       8000, "7c21e9ab40d3f815"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, ImportKind::Expense);
    EXPECT_EQ(got->amount, c.amount);
    EXPECT_EQ(got->reference.value_or(""), c.reference);
  }
  EXPECT_FALSE(
      parse_momo_sms(kToday, "Your water bill: TOTAL 35,000.00 due on 21/05/26").has_value());
}

// A bank's charge taken on its own names only the fee: that is the money spent, and the month
// it is for names no one. A charge still to come moves nothing.
TEST(SmsClasses, AChargeTakenOnItsOwnIsTheMoneySpent) {
  const std::pair<const char*, int64_t> cases[] = {
      {"Monthly ledger fee of KES 150.00 has been debited from your account 0123xxx4567. Bal KES "
       "2,850.00",
       150},
      {"Dear Customer, SMS alert charges of UGX 2,200 have been debited from your account ***456 "
       "for November 2026. Call 0800100100.",
       2200},
      {"Excise duty of KES 12.00 was debited from your account 0123xxx4567 on 02-11-2026.", 12},
      {"Ada ya huduma ya TZS 1,500.00 imekatwa kwenye akaunti yako 0150xxxx9876. Salio TZS "
       "31,000.00",
       1500},
      // a loan's fee debited is no loan notice
      {"BUGANDA TRADERS SACCO: Your Account has been Debited UGX. 25000 Reason:Loan Application "
       "Fees Expense. For Any Inquiries Call: 0772418305",
       25000},
  };
  for (const auto& [text, amount] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, ImportKind::Expense);
    EXPECT_EQ(got->amount, amount);
    EXPECT_EQ(got->fee, 0);
    EXPECT_EQ(got->payee, "");
  }
  EXPECT_FALSE(parse_momo_sms(kToday,
                              "A fee of KES 30.00 will be debited from your account for this "
                              "service. Reply YES to confirm.")
                   .has_value());
}

// With a verb the reader does not know ("effected"), the rest of the confirmation still gives
// the direction: a payment's sender, money said moved into or out of the owner's account, an
// amount sent to another who received it. Where only a guess is left, the item is not sure.
TEST(SmsClasses, AnUnknownVerbLeavesTheDirectionToTheRest) {
  struct Case {
    const char* text;
    const char* kind;  // nullptr: any kind, as a guess
    bool confident;
  };
  const Case cases[] = {
      // a payment with its sender and no receiver
      {"You have effected a payment of UGX 4,000 from JOHN DOE 256772123456. TID 12345678901",
       "income", false},
      {"Effected Malipo ya TSh 8,000 kutoka kwa 255774120596 - ASHA JUMA. Kumbukumbu No.: "
       "26793041852209. Salio lako jipya ni TSh 9,000.",
       "income", false},
      // cash from an agent: put in when received, else unsure
      {"You have received UGX 50,000 from agent 48215 MAMA SHOP. TID 12345678901", "transfer_in",
       true},
      {"You have effected UGX 50,000 from agent 48215 MAMA SHOP. TID 12345678901", "transfer_in",
       false},
      // a reversal whose money is taken from the owner's account, or put back in it
      {"AB12CD34EF confirmed. Reversal of transaction CD34EF56GH has been reversed on 3/3/26 and "
       "Ksh60.00 is effected from your M-PESA account. New M-PESA balance is Ksh2,000.00.",
       "transfer_out", true},
      {"AB12CD34EF confirmed. Reversal of transaction CD34EF56GH has been reversed on 3/3/26 and "
       "Ksh60.00 is credited to your M-PESA account. New M-PESA balance is Ksh2,000.00.",
       "transfer_in", true},
      // sent to another, who received it
      {"Ksh 5,000.00 effected to KCB account JOHN DOE 8061952 has been received on 08/07/2026. "
       "M-PESA Ref AB12CD34EF.",
       "expense", true},
      // a loan paid out into the wallet
      {"AB12CD34EF Confirmed. Your M-Shwari loan has been approved on 7/3/26 and Ksh1,000.00 has "
       "been effected to your M-PESA account. New M-PESA balance is Ksh1,200.00.",
       "transfer_in", true},
      // a done movement in its own sentence, a loan's words after it
      {"You have successfully effected your Bustisha Balance by TSh 10,000. Your outstanding "
       "balance: TSh 800. New balance: TSh 0. TxnID: 26794215730418. Loan ID: 2026060818441.",
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    if (c.kind) {
      EXPECT_STREQ(import_kind_text(*got->kind), c.kind);
    }
    EXPECT_EQ(got->confident, c.confident);
  }
}

TEST(SmsClasses, CodesOfEveryProvidersShape) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"AB12CD34EFG Confirmed.You have received Tsh5,000.00 from 200000 - SHOP on 1/2/25",
       "AB12CD34EFG"},
      {"Congratulations! XY12ZW34QP confirmed.You have received Ksh400.00 from LOOP B2C.",
       "XY12ZW34QP"},
      {"0101ABCD Accepted. You have sent TZS 1,000.00 to A B on 2025-01-02 10:00.", "0101ABCD"},
      {"Cash-In of TSh 5,000 from Agent - ANNA M is successful. TxnId: 13400000001.",
       "13400000001"},
      {"Umetuma Tsh 5,000 kwa ASHA 0754000000. Kumbukumbu: 7700000001", "7700000001"},
      // Labels fewer services use, and M-PESA's code with its word of confirmation at the end.
      {"You have sent UGX 5,000 to OKELLO DAVID. Transaction No: 13600000821. Bal UGX 9,000",
       "13600000821"},
      {"You have sent UGX 5,000 to OKELLO DAVID. Trans No. 13600000822. Bal UGX 9,000",
       "13600000822"},
      {"You have paid UGX 5,000 to ACME CAFE. Receipt No. QW12ER34TA. Bal UGX 9,000", "QW12ER34TA"},
      {"Umetuma TSh 6,000 kwa ASHA 0754000000. Salio TSh 2,000. Muamala Na: 7Q31RT5X9K",
       "7Q31RT5X9K"},
      {"Ksh300.00 paid to MAMA SHOP. on 4/12/26 at 1:00 PM. New M-PESA balance is Ksh700.00. "
       "QK12ABC9ZN Confirmed.",
       "QK12ABC9ZN"},
      // A receipt's word that names no code.
      {"You have paid UGX 5,000 to ACME CAFE. Keep this receipt for reference. Bal UGX 9,000",
       std::nullopt},
      // A bank's own code, opening its word that the request is done or after its own "Ref No",
      // before the wallet's reference that it quotes.
      {"KBA12CD34EF56GH78 Completed. Your SEND TO M-PESA request of KES 2,000.00 to 254****111 - "
       "JANE has been processed. M-PESA REF: QW12ER34TY.",
       "KBA12CD34EF56GH78"},
      {"Dear PAUL, you have transferred KES 900.00 to JOHN 254700111222. M-PESA Ref: QW12ER34TY. "
       "Ref No: 123456789. NCBA.",
       "123456789"},
      // A bank's "Ref" glued to its name.
      {"Your account has been credited with UGX 40,000 deposit by OKELLO JAMES Msg: stock "
       "BankRef: 2611020399",
       "2611020399"},
      // The date glued after the id by a full stop.
      {"Payment Successful to KIBO BET, Amount TSh 5,000. New Balance TSh 900. TxnID: "
       "26607000111222.02/03/26 10:00.",
       "26607000111222"},
      // A message's own code before a full stop outranks another service's id after it.
      {"Q3R58M2KDTF. Ksh 120 paid to DUKA LA JOY 1 account 482000 on 2/1/26 19:15. Fee Ksh 0. "
       "Bal:Ksh 109.0. MPESA ID:UIBS7PK3WB",
       "Q3R58M2KDTF"},
      {"58204173691 Successful. Airtime top up for line 735000111 of Ksh 50 is successful. Bal: "
       "Ksh 140.0.",
       "58204173691"},
      // Labels in Kinyarwanda ("Igikorwa", the transaction) and English ("Event #"), and an id
      // in brackets.
      {"TRANSFER - MTN mobile money  Konti ihabwa amafr: 250784000111  Konti ivaho amafr: "
       "100172000111  Umubare:RWF 60000.0  Igikorwa #: FTCM24124KQ3ZNBB  Status: COMPLETED",
       "FTCM24124KQ3ZNBB"},
      {"*164*TXN ID (MP260102.1234.Q52818)*S*Kwishyura RWF5000 kuri E Kash App Kode 240518 "
       "byagenze neza.Ubu mufite RWF100. *KR#",
       "MP260102.1234.Q52818"},
      // An ID holds a digit: "Muamala umekamilika" (transaction completed) is a sentence.
      {"Muamala umekamilika. Tsh 9,000 imetumwa kwa ZAWADI SHOP 6100222. TID: "
       "PP260102.1100.A22222. Salio jipya Tsh 1,000.",
       "PP260102.1100.A22222"},
      {"Umepokea TSh 4,500 kutoka kwa HAWA ALLY - 0713000222. Kumbukumbu namba: YAS12340000. "
       "Salio jipya ni TSh 9,000.",
       "YAS12340000"},
      // A label that names the transaction outranks a bare "Ref", which holds a till or the
      // payment's own reference.
      {"SUCCESSFUL!\nTnx 6260000000000077. Sent 1,000 TZS to M-Pesa, name LIPA ASHA ALI (Ref "
       "54000111), fee: 60 TZS at 22/09/2026 07:58:03.\nNew balance: 3,780.00 TZS.",
       "6260000000000077"},
      {"Txn Amt TSh 5,000 sent to Yas PostPaid (100100). Ref: 0675000111. New Bal: TSh 0. "
       "TxnID: 26900000000111. 1/2/26 10:00",
       "26900000000111"},
      // A label glued to its code, and separators doubled.
      {"RECEIVED. TID150000000111 UGX 40,000 from 759000111 referenceAPCUG2179500000111. "
       "BalUGX 90,000.",
       "150000000111"},
      {"Umelipa TSh 7,000 kwenda kwa NURU. Ada TSh 100. Kumbukumbu no.: 26100000000112. "
       "15/09/26 16:05.",
       "26100000000112"},
      // A code alone at the start, or glued after the first full stop.
      {"201NDGL200000111. Kiasi cha TZS 263.36 kimetolewa kwenye akaunti yako kurejesha Mshiko "
       "Fasta 15-06-2026 03:45",
       "201NDGL200000111"},
      {"Malipo yamekamilika.19ab4a07c3b81f00 9007000000000000001 TOKEN 1111 2222 TOTAL TZS "
       "3000.00 2026-06-15 07:08",
       "19ab4a07c3b81f00"},
      // "Ref number" is a label; the next sentence's word glued after a full stop is no part
      // of a dotted code.
      {"Your transfer of KES. 900.00 to Ann (254700000111) has been processed. MPESA ref number "
       "UB9ZZ8YY7X.",
       "UB9ZZ8YY7X"},
      {"Umetuma 3,000.00 Tsh kwenda 780000111,ZUBERI ALLY.Kodi Tsh 0.00). Salio Jipya Tsh "
       "9,000.00Tsh .Muamala No. PP260101.1111.C22222.Asante",
       "PP260101.1111.C22222"},
      {"Dear MOSES, Your transaction of KES. 800.00 has successfully been deposited to Equity "
       "Account in favor of MOSES KIRUI Ref. Number TKA9B8C7D6.",
       "TKA9B8C7D6"},
      {"EQUITY BANK has sent Ksh700.00 to your MPESA. The MPESA receipt number is TKC5D6E7F8",
       "TKC5D6E7F8"},
      {"You have successfully invested Ksh. 1,000.00 of transaction code UEE3FF4GG5. Your Ziidi "
       "balance is Ksh. 1,200.00",
       "UEE3FF4GG5"},
      {"Umetuma Tshs40,000.00 kwa 689000111 NURU ALLY MSHANA. Salio Tshs9,000.00.Muamala "
       "No.PP2603021015.C12345.Tuma Pesa BURE na Airtel APP",
       "PP2603021015.C12345"},
      // The code after the service's own name; a loan's id is no movement's.
      {"M-PESA QK41MZ208 confirmed you have received Ksh500 from JANE AKINYI 254711000111 on "
       "27/5/11 at 04:18 PM",
       "QK41MZ208"},
      {"Your repayment of 20000 RWF for loan id 7711 to QuickCash has been successfully completed "
       "2026-04-01 10:00:00. Loan transaction id: 55112233. Financial transaction id: "
       "31000000222.",
       "31000000222"},
  };
  for (const auto& [text, reference] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->reference, reference);
  }
  // Every provider's code of 8 to 12 characters after every label providers write, with or
  // without a blank after the label, glued to the sentence before it, and before a full stop,
  // a blank or the end: the code alone, never the phone, amount or date before it.
  const char* shells[] = {
      "You have sent UGX 5,000 to JOHN DOE 0712345678 on 02/01/2026 at 10:00 PM",
      "Umetuma Tsh 5,000 kwa ASHA ALI 0754000111 tarehe 2/1/26 saa 10:00",
  };
  const char* befores[] = {". ", "."};
  const char* labels[] = {"Ref: ",
                          "Ref:",
                          "Ref ",
                          "Ref. ",
                          "Reference: ",
                          "TxnID: ",
                          "TxnID:",
                          "TxnId ",
                          "Trans ID: ",
                          "Trans ID ",
                          "Kumbukumbu No. ",
                          "Kumbukumbu No: ",
                          "Muamala ",
                          "Muamala No. ",
                          "Transaction ID: ",
                          "Transaction ID:",
                          "ID: ",
                          "ID:",
                          "Igikorwa #: ",
                          "Igikorwa ",
                          "TID "};
  const char* codes[] = {"QAB1CD2EF3",   "AB12CD34",     "AGH7C2W4ZK9", "12345678901",
                         "143772051846", "FT26002ABCDE", "58204173",    "TKE5521903"};
  const char* ends[] = {"", ".", ". New balance: UGX 3,000.", " New balance UGX 3,000"};
  for (const char* shell : shells) {
    for (const char* before : befores) {
      for (const char* label : labels) {
        for (const char* code : codes) {
          for (const char* end : ends) {
            const std::string text = std::string(shell) + before + label + code + end;
            SCOPED_TRACE(text);
            const auto got = parse_momo_sms(kToday, text);
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(got->reference, std::optional<std::string>(code));
          }
        }
      }
    }
  }
}

TEST(SmsClasses, SlotsThatNameNoOtherSide) {
  for (const char* text : {
           // the owner's note after the time of a debit
           "Your account 700****111 has been debited with KES 9,000.00 on 02/01/2026 at 10:00 "
           "for School fees. Bank Ref: FT26002ABCDE.",
           // the owner, greeted, as the holder of the account credited
           "Dear PETER OTIENO, Your transaction of KES. 5,000.00 has successfully been deposited "
           "to Equity Account in favor of PETER OTIENO Ref. Number TKD1E2F3G4.",
           // the wallet's own name in its own message
           "TJT4R6M1PD Confirmed. Loan of Ksh 500.00 repaid from M-PESA on 2/1/26 at 9:41 AM. "
           "Loan balance is Ksh 575.00.",
           // a bank's deposit from the owner's own wallet, named alone
           "NMB: Deposit TZS 200,000.00 from MPESA. Available: TZS 450,000.00. Ref: NMB77120",
           // a number alone in the slot, with the sentence's next word after it
           "Umetuma Tsh 5,000 kwa 0754000111 tarehe 2/1/26 saa 10:00. Salio jipya Tsh 9,000. "
           "Muamala: 26100000000099.",
           "Umepokea Tsh 5,000 kutoka +255754000111 tarehe 2/1/26 saa 10:00. Salio jipya Tsh "
           "9,000.",
           "AB12CD34EF Imethibitishwa. Tsh5,000.00 imetumwa kwa 255754000111 mnamo 2/1/26 saa 4:00 "
           "PM. Salio lako jipya la M-Pesa ni Tsh9,000.00.",
           "*165* TID MP261107.1432.D58216*S* Kohereza Rwf 19,000 kuri 0786415237 muri MTN "
           "Byakunze. IGICIRO cya serivisi Rwf 20. *KR#",
           // the kind of movement where the name would stand
           "Your A/C XXXX1234 has been debited KES 2,000.00 for transfer to 0712345678 on "
           "03/12/2026. Ref FT26337XYZ. Bal KES 10,000.00",
           // a code where the name would stand
           "You have sent UGX 5,000 to QW12ER34TY on 2026-01-02 10:00:00. New balance: UGX 3,000. "
           "Transaction ID: 41863027514.",
           // the owner's own loan named only by its state
           "Rwf 4,000 has been deducted from your Mobile Money account to repay your overdue "
           "loan. Your current loan balance is now Rwf 1,000.",
           "UGX 15,000 has been taken from your account to repay your outstanding loan balance. "
           "New balance UGX 2,000. Transaction ID: 41863027999.",
       }) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, "");
  }
}

TEST(SmsClasses, PayeesFromTheSlotsProvidersUse) {
  const std::pair<const char*, const char*> cases[] = {
      // The merchant after the owner's card, past the date said as a sentence of its own.
      {"Umelipa TZS 8,200 kwa kadi inayoishia 4471. Tar 12-11-2026 18:02 kwa MLIMANI CITY "
       "PHARMACY. Lipia kwa Mastercard QR kupitia NMB Mkononi",
       "Mlimani City Pharmacy"},
      // The sender's own account after the name is no part of it.
      {"Ndugu Asha Omari, Kiasi cha TZS 150000 Kimewekwa kwenye Akaunti yako inayoishia 3847 "
       "kutoka kwa Juma Bakari Akaunti inayoishia 9106 kumb: AZN2611874",
       "Juma Bakari"},
      // An agent's name in capitals after its word, where the message writes its own small.
      {"New balance is Tsh 52,165. Cash-In of Tsh 50,000 successful. Agent HAMISI MKWAWA. TxnID: "
       "CI154311.1024.G02931.",
       "Hamisi Mkwawa"},
      // … but a label and its number after the word name no one.
      {"New balance is Tsh 52,165. Cash-In of Tsh 50,000 successful. Agent ID 123456. TxnID: "
       "CI154311.1024.G02932.",
       ""},
      {"Umepokea Tsh1,500.00, ZAWADI JUMA, 255700000000. Salio jipya ni Tsh2,000.00.",
       "Zawadi Juma"},
      // A paybill's name ends at its sentence's stop, before the account paid for.
      {"QW12ER34TY Confirmed. Ksh1,200.00 paid to NAIROBI WATER. Account Number 55012345. on "
       "2/1/26 at 9:00 AM. New M-PESA balance is Ksh300.00.",
       "Nairobi Water"},
      {"QW12ER34TZ Confirmed. Ksh800.00 paid to ST. ANNE CLINIC. on 2/1/26 at 9:10 AM. New M-PESA "
       "balance is Ksh100.00.",
       "St. Anne Clinic"},
      // The depositor after "by", before their note.
      {"KIGALI SACCO would like to notify you about a mobile Money deposit of 30,000 FRW by "
       "ALINE UWASE Msg:rent March BankRef: 2611020304",
       "Aline Uwase"},
      {"Umepokea kiasi cha TZS 90000 kwenye akaunti yako kutoka 0150000000000 HAMISI ALI Tar "
       "06.05.2023 11:59:08.",
       "Hamisi Ali"},
      {"Umetuma TZS 9,000.0 kutoka AC:0152***3814 kwenda PETRO JOHN AC: 11400000 REF: "
       "19ab6b2e5f8a0d34",
       "Petro John"},
      {"You have received UGX 9,000 from Airtel Money on 2026-01-02 10:00:00. fee:0. Reason: "
       "JANE ALOBO , 0700111222. New balance: UGX 10,000.",
       "Jane Alobo"},
      {"Cash Out of TSh 30,000 from Agent - MUSA ALLY is successful. TxnID: 26100000000.",
       "Musa Ally"},
      {"Tsh3,000.00 sent to business J4U SHOP on 24/7/23 at 5:15 PM.", "J4u Shop"},
      // The other side named as the one who received, in the payer's receipt.
      {"QW12ER34TY Confirmed. JOSEPH MWITA KIMARO has received Tsh 40000 on 2025-06-14 19:20:55.",
       "Joseph Mwita Kimaro"},
      {"Dear client, Umoja Traders has received UGX 15,000 from you. TID 9988776655. 1/2/25",
       "Umoja Traders"},
      {"Transfer to Own Account of KES 1,000.00 to A/c 0170000000 on 01/08/2026.", ""},
      // What a bank's debit was for, or the card merchant it went to.
      {"ALERT: Your account no. XXXX has been debited with TZS 2500 for WATER BILL on "
       "01/02/2026.Thank you.",
       "Water Bill"},
      {"Dear ANNA, online purchase of KES 99.00 has been made on your card 5290******1111 at "
       "SHOP *Online Ltd on 2026-01-02 10:00:00. For queries, call 0700000000.",
       "SHOP *Online Ltd"},
      {"Bank X: A transaction for TZS -5000.00, AccNr: XXXX99 completed via ATM MWANZA on "
       "1/2/25 10:00:00.Bal:TZS",
       "Atm Mwanza"},
      // A name before a masked number.
      {"You have received 500.00 KES from UMOJA TRADERS 0********9999 to your account "
       "0****1234. Ref. ABC1234567X on 2 Feb 2026",
       "Umoja Traders"},
      // The person behind a bank or wallet named as the other side.
      {"XY12AB34CD imethibitishwa. Umepokea Tshs 7,000.00 kutoka NMB Bank, Akaunti ****1111 - "
       "ASHA SALUM tarehe 02/02/2026 saa 10:00:00.",
       "Asha Salum"},
      {"Transfer Successful. New balance is TSh 9,000. You have received TSh 9,000 from NBC; "
       "PETER MSHANA with TxnId: 12345678901.",
       "Peter Mshana"},
      {"Umetuma TSH 20,000.00 kwenda Tigo Pesa, jina SALMA ALLY, gharama TSH 500.00", "Salma Ally"},
      // Kiswahili senders without a number before them, and "kutoka kwa".
      {"Umepokea 5,000 TZS kutoka HUSNA OMARY (0622000111). Salio jipya: 9,000.00 TZS",
       "Husna Omary"},
      {"BK11CD22EF Imethibitishwa Umepokea Tsh2,000 kutok kwa JUMA ALLY Tarehe 1/2/15 saa2:00pm "
       "salio lako la M-PESA ni Tsh9,000",
       "Juma Ally"},
      // A name before its verb, an agent's own name, a slot's next word that is no name.
      {"Mambo! Joyce Lema sent you TSh10,000.00 to your M-Pesa wallet using REMITCO", "Joyce Lema"},
      {"You Jean K (*****123) have via agent: Agent Paul (250788000999), withdrawn 5000 RWF "
       "from your mobile money account: 123 at 2025-01-02 10:00:00.",
       "Agent Paul"},
      {"*165*S*2000 RWF transferred to Aline Uwase (250788000222) from 11122233 at 2025-01-02 "
       "10:00:00 .",
       "Aline Uwase"},
      // A repayment's loan or overdraft.
      {"AB12CD34EF Confirmed. Tsh1,000.00 has been deducted from your M-Pesa account on 1/2/26 "
       "at 8:00 pm as a repayment of M-Pesa Overdraft service. New M-Pesa balance is Tsh5.00.",
       "M-Pesa Overdraft"},
      // The channel in the message's own small letters is no part of the name; in capitals it
      // is part of a registered name.
      {"UA11BC22DE Confirmed. Ksh50.00 paid to CANDY SHOP via Kopo Kopo. on 21/1/26 at 1:49 "
       "PM.New M-PESA balance is Ksh0.00.",
       "Candy Shop"},
      {"QL11AB22CD Confirmed. Ksh150.00 paid to APEX STATION VIA COOP BANK. on 27/12/22 at "
       "10:42 AM.New M-PESA balance is Ksh79.26.",
       "Apex Station Via Coop Bank"},
      // A name in brackets, and one before its verb with a stray full stop.
      {"You have received UGX 2,500,000 from (BRIAN OKELLO) 256772000111. Your new MoMoPay "
       "balance: 3026.53. Transaction ID: 43855000111.",
       "Brian Okello"},
      {"Y'ello. SAFEBODA . has deducted UGX 20000 from your mobile money account. New balance "
       "is:UGX 29608.",
       "Safeboda"},
      // The receiver's network, a merchant's "LIPA" and a number joined to the name.
      {"Umetuma kikamilifu TSh 5,000 kwenda kwa Vodacom LIPA ZAWADI ALLY-51000111. Jumla ya "
       "makato TSh 450. Salio jipya ni TSh120,550. Namba ya muamala: 26700000000111.",
       "Zawadi Ally"},
      {"You have sent TSh 2,000 to Vodacom receiver NEEMA JOHN - 255746000111. Charges TSh 100. "
       "New balance is TSh 0. TxnID: 26400000000111.",
       "Neema John"},
      {"Umetuma TSh 10,000 kwenda kwa mpokeaji wa Halo Pesa HALIMA SAID - 255621000111. Ada TSh "
       "495. Salio jipya ni TSh 243,000.",
       "Halima Said"},
      {"SUCCESSFUL!\nTnx 6260000000000077. Sent 1,000 TZS to M-Pesa, name LIPA ASHA ALI (Ref "
       "54000111), fee: 60 TZS at 22/09/2026 07:58:03.",
       "Asha Ali"},
      // A code glued to a word is no name.
      {"RECEIVED. TID150000000111 UGX 40,000 from 759000111 referenceAPCUG2179500000111. "
       "BalUGX 90,000.",
       ""},
      // A card merchant after "purchase at"; a charge's name keeps "CHARGES" or "FEE" when no
      // figure follows it.
      {"DTB 2500.00 KES has been debited from your account 5*****1111 for a card purchase at "
       "NAIVAS SUPERMARKET. WESTLANDS Ref. BB1CD234EF500 on 25 Jul 2026 at 12:05 EAT.",
       "Naivas Supermarket"},
      {"ALERT: Your account no. XXXX has been debited with TZS 1000 for MOBILE BANKING TXN "
       "CHARGES on 22/06/2026.Thank you.",
       "Mobile Banking Txn Charges"},
      {"ALERT: Your account no. XXXX has been debited with TZS 2360 for SMS ALERT FEE on "
       "22/06/2026.Thank you.",
       "Sms Alert Fee"},
      {"Your account has been debited with TZS 5000 for LEDGER FEE. Thank you.", "Ledger Fee"},
      {"Paid 1000.00 TZS to 255617000111 ESTHER MALLYA. Charges Tsh 45.00. Balance 7,910.00 Tsh.",
       "Esther Mallya"},
      // The holder of a bank account; a name before a masked account, a till joined to the
      // name before "from", the bank's reference label.
      {"Ksh 5000.00 sent to Equity account PETER OUMA 0123456 has been received on 02/01/2026.",
       "Peter Ouma"},
      {"KES 18,000 sent to JENGA BUILDERS LTD A/C ****0222. Pesalink is available 24/7.",
       "Jenga Builders Ltd"},
      {"KES 4500.00 Mpesa Payment to TOOLMART-800111 from NCBA Bank M-pesa - - 254711000333 was "
       "successful on 02/01/26 10:00 AM. REF TJ1AB2CD3E.",
       "Toolmart"},
      {"Mpesa Till transfer of KES 900 to 55100 Quickmart Ruaka BANK REF. FTX26001ABCDE MPESA "
       "REF. TKA1B2C3D4 was successful",
       "Quickmart Ruaka"},
      // A merchant after "by" and before its refund verb.
      {"*164*S*Y'ello,A transaction of 800 RWF by KIVU COFFEE Ltd was completed at 2026-08-01 "
       "10:00:00. Balance:200 RWF.",
       "KIVU COFFEE Ltd"},
      // A given name that is also a word of the message's ("Ada", fee).
      {"QMH4K75ZZC Confirmed.You have received Ksh850.00 from ADA  WANJIRU 0719243000 on 10/1/23 "
       "at 4:40 PM New M-PESA balance is Ksh1,850.00.",
       "Ada Wanjiru"},
      {"RKG9MF3X1W Imethibitishwa tarehe 17/3/24 saa 11:30 AM Toa Ksh2,000.00 kutoka 287000 - KWA "
       "NGINA AGENCY Baki yako mpya ya M-PESA ni Ksh5,496.00.",
       "Kwa Ngina Agency"},
      // A merchant that pulled the money names itself before its verb, whatever its note says.
      {"Y'ello. Netflix.com  has deducted UGX 18000 from your mobile money account. Message: "
       "payment to JUMIA for order 22. New balance is:UGX 10458. Be safe.",
       "Netflix.com"},
      // A biller whose name opens with Kiswahili "malipo ya" (payment of), in capitals.
      {"AGH9C3WEMM0 Imethibitishwa. Tsh85,000.00 imetumwa kwa MALIPO YA SERIKALI kwenye akaunti "
       "namba 994120038519 tarehe 17/7/23 saa 6:08 PM. Salio lako la M-Pesa ni Tsh0.93.",
       "Malipo Ya Serikali"},
      // A "by" in the sender's own note names no payer.
      {"You have received UGX 33000 from Ruth Nansubuga Kato, 256738000111 on 2021-07-08 "
       "16:30:20. Reason: sent to you by mum. New balance: UGX 359506. ID: 12991000111.",
       "Ruth Nansubuga Kato"},
      // A title with its stop goes on to the name ("MWL." teacher, "ENG."); a name in capitals
      // ends at the stop before a word of the message's own small letters.
      {"Transfer Successful. New balance is TSh 21,000. You have received TSh 1,000 from CRDB; "
       "MWL. HAMISI JUMA with TxnId: 7312000111.",
       "Mwl. Hamisi Juma"},
      {"You have received UGX 34,000 from 256752000111, OKELLO J.P. Your Balance is UGX 45,299. "
       "Trans ID: 56152000111.",
       "Okello J.P"},
      {"You have received 2000 RWF from J. B. Uwase (*********274) on your mobile money account "
       "at 2024-05-10 16:30:51. Your new balance:2000 RWF.",
       "J. B. Uwase"},
      // The verb after a receiver's masked number is no name.
      {"Dear HAMISI JUMA, TIPS transaction of TZS 120000.00 from XXXXXXX to 0150XXXXXXX has been "
       "successfully processed Ref 61847000",
       ""},
      // A shop's name may open with a slot's word, written with its capital.
      {"*164*S*Y'ello,A transaction of 1500 RWF by Kwa Mama Aline was completed at 2026-08-01 "
       "10:00:00. Balance:200 RWF.",
       "Kwa Mama Aline"},
      {"*165*R*Y'ello, SIMBA SUPERMARKET has successfully refunded 2500 RWF to your mobile money "
       "account at 2026-08-01 10:00:00. Your new balance:9000 RWF.",
       "Simba Supermarket"},
      // Kiswahili: a number joined to the name by a comma, and a service then the person.
      {"Umetuma 3,000.00 Tsh kwenda 780000111,ZUBERI ALLY.Kodi Tsh 0.00). Salio Jipya Tsh "
       "9,000.00Tsh .Muamala No. PP260101.1111.C22222",
       "Zuberi Ally"},
      // A masked number before the name; "kupitia" (through) when nothing else names a side.
      {"You have sent TSh 9,000 with CashOut fee TSh 900 to 255700XXXXXX - AMINA SAIDI. TxnID: "
       "27700000111. New balance is TSh 100.",
       "Amina Saidi"},
      {"GWX_1700000000111.Umepokea Tsh 20,000 kupitia CRDB Simbanking 02/01/2026 10:00:00.",
       "CRDB Simbanking"},
      {"Umepokea malipo TSh 4,000 kutoka kwa Airtel; 255680000111 - REHEMA JUMA Kumbukumbu No.: "
       "25400000000111. 2/1/26 10:00. Salio lako jipya ni TSh 9,000.",
       "Rehema Juma"},
      // "via POS at NAME", "by NAME" after the time, "from NAME" after the owner's "Acc.",
      // "to NAME Till No.", Kinyarwanda "kuva kuri NAME", another network's "receiver", and
      // Kiswahili "Taasisi:".
      {"Dear Customer, KES 950.00 has been debited from your A/C ...221 on 03/02/2026 at 18:02 "
       "via POS at QUICKMART KILIMANI. Avail Bal: KES 4,050.00.",
       "Quickmart Kilimani"},
      {"Dear Customer, KES 8,000.00 has been credited to your A/C ...221 on 04/02/2026 at 09:15 "
       "by JANE WAMBUI. Avail Bal: KES 12,050.00.",
       "Jane Wambui"},
      {"Dear Customer, KES 1,000.00 has been deposited to Acc. ending with 4455 from OMONDI "
       "JOSEPH. Available bal is KES 2,000.00. Ref FT22BC3DE.",
       "Omondi Joseph"},
      {"Confirmed. Payment of KES. 420.00 to CITY CHEMIST Till No. 6600112 has been received.",
       "City Chemist"},
      {"Y'ello. Wakiriye amafaranga RWF 900 kuva kuri Eric MUGABO. Ref 30011122244", "Eric MUGABO"},
      {"You have sent TSh 8,000 to Tigo receiver NEEMA SAIDI - 255710000222. Charges TSh 300. "
       "VAT TSh 45. New balance is TSh 1,000. TxnID: 26700000000888. 01/02/26 10:00.",
       "Neema Saidi"},
      {"Malipo yamefanikiwa. Namba ya kudhibiti 991100220033. Kiasi TZS 30,000. Taasisi: "
       "DODOMA CITY COUNCIL. Muamala BK11223344.",
       "Dodoma City Council"},
      // A comma between two parts of a name joins them; a name said twice is said once; a
      // product code after a merchant's name, "account" and its number, the receiver's network
      // and Kinyarwanda "Kode" (code) end a name.
      {"Y'ello. You have sent UGX 2,000 to 256752000111, RONALD,KATUSIIME. Fee:UGX 100.00. "
       "Transaction ID:40150000111.",
       "Ronald Katusiime"},
      {"CASH DEPOSIT of UGX 8,000 from  STANBIC BANK U LTD STANBIC BANK U LTD. Bal UGX 9,215. "
       "TID 138600000111.",
       "Stanbic Bank U Ltd"},
      {"Y'ello. MTN UGANDA LIMITED PAKABUN51 has deducted UGX 5,000 at a fee of UGX 0 Transaction "
       "ID: 41920000111 from your mobile money account.",
       "Mtn Uganda Limited"},
      {"Q3R58M2KDTG. Ksh 120 paid to DUKA LA JOY 1 account 482000 on 2/1/26 19:15. Fee Ksh 0. "
       "Bal:Ksh 109.0.",
       "Duka La Joy 1"},
      {"*164*TXN ID (MP260102.1234.Q52819)*S*Kwishyura RWF5000 kuri E Kash App Kode 240518 "
       "byagenze neza.Ubu mufite RWF100. *KR#",
       "E Kash App"},
      // A wallet named as the other side, then its number, then the person; a network's short
      // name and a dash before the person.
      {"NMB: Umetuma TZS 50,000 kwenda M-PESA 0754000111 JUMA ALI. Ref 998877. Salio TZS "
       "100,000.",
       "Juma Ali"},
      {"Dear Customer, you have received KES 5,000 from Airtel Money 254733000111 PAUL into your "
       "account 0123***. Ref AB12345.",
       "Paul"},
      {"BF12KQ34RTY Confirmed. Tsh5,000.00 sent to HALOTEL - JUMA ALI on 2/1/26 at 10:00 AM. Total "
       "fee Tsh300.00. Balance is Tsh1,000.00.",
       "Juma Ali"},
      // A status word after the name ends it; a "+" may stand in a name.
      {"Payment of TZS 20,000 to DSTV TANZANIA successful. Ref 998877665544. Balance TZS 5,000.",
       "Dstv Tanzania"},
      {"Y'ello. You have paid 3,000 RWF to CANAL+ RWANDA with token 1234-5678. Your new balance: "
       "2,000 RWF.",
       "Canal+ Rwanda"},
      // A card's merchant after "Details:"; a shop that deposited to the owner; the depositor
      // after "by".
      {"Ksh 3,000.00 deposited to your account 0123****89 by MARY AKINYI on 02/01/2026. Ref "
       "DP99887766.",
       "Mary Akinyi"},
      {"Dear PATRICK, Auth for card 5198..4417 Date:2026-01-02 18:02:04 Amt: RWF 6 500.00 "
       "Details:NAKUMATT REMERA . Customer Care: +250788000111",
       "Nakumatt Remera"},
      {"Mwangaza  General Shop has deposited Ksh 200 to your account on 2/1/26 07:11 PM.Bal: Ksh "
       "260.0. TID F3RBZ5138KR.",
       "Mwangaza General Shop"},
      // A till or phone number after the name is no part of it; nor is Kiswahili "kwa Wakala"
      // (at the agent) after it.
      {"AB12XY34ZQ Confirmed. Tsh8,000.00 sent to TUMAINI TRADERS 6620341 on 2/1/26 at 9:00 AM. "
       "New M-Pesa balance is Tsh1,000.00.",
       "Tumaini Traders"},
      {"AB12XY34ZR Imethibitishwa. Umelipa Tsh 5,000.00 kwenda NURU SALON kwa Wakala 440011. "
       "Ada Tsh 0. Salio jipya la M-Pesa ni Tsh 2,000.00.",
       "Nuru Salon"},
      // A card's merchant after "with" and the amount, with its web name whole.
      {"MPesa card transaction for TSH12500.0000 with SHOPIFY.COM     +16130000111 CA at 10:00 "
       "AM 02/01/2026",
       "Shopify.com"},
      // A bank or switch named first, then the person behind it.
      {"Umepokea Tsh 20,000.00 kutoka NMB - GRACE PETER LYIMO. Salio Tsh 25,000.00. "
       "TID:CI260102.1000.N11111",
       "Grace Peter Lyimo"},
      // The payer of a credit into the owner's account, after "by".
      {"Confirmed. KES. 4,000.00 to AMOSKIPROTICH A/C Ref. No. 110022 5 Via MPESA Ref "
       "UK9LM8NO7P by FAITH CHEPKOECH on 03-02-2026 at 08:30.Thank you.",
       "Faith Chepkoech"},
      // A merchant's till joined to its "LIPA" name.
      {"Umelipa 3,000 Tsh kwa VODALIPA TNQR.LIPA HALIMA SAID. 54000111, Makato Tsh 70.00. Salio "
       "1,000.00 Tsh. TID:MP260102.0900.A33333",
       "Halima Said"},
      // A full stop after an initial or a short title ends no sentence.
      {"XY98ZW76VU Confirmed. Ksh2,000.00 sent to JOHN K. MUTUA 0722000444 on 2/1/26 at 9:00 "
       "AM. New M-PESA balance is Ksh1,000.00.",
       "John K. Mutua"},
      {"You have received UGX 15,000 from ST. JUDE CLINIC (256772000111) on 2026-01-02 "
       "10:00:00. New balance: UGX 20,000. Transaction ID: 60606060606.",
       "St. Jude Clinic"},
      {"AB34CD56EF Confirmed. Ksh90.00 paid to MAMA PENDO SHOP B. on 2/1/26 at 9:00 AM.New "
       "M-PESA balance is Ksh10.00.",
       "Mama Pendo Shop B"},
      // A single name before the receiver's network is the person.
      {"0102ABCD Accepted. You have sent TZS 5,000.00 to JUMA - Mixx by Yas (Tigo Pesa) "
       "(25571XXXXXXX) on 2026-01-02 10:00. Updated balance is TZS 1,000.00.",
       "Juma"},
      // The sender's country before the service that brought the money.
      {"QA12WS34ED confirmed. You have received Ksh3,000.00 from Akinyi Odhiambo in UK via "
       "WorldRemit on 2/1/26 at 9:00 AM. New M-PESA balance is Ksh3,100.00.",
       "Akinyi Odhiambo"},
      // A bank's beneficiary label, and the head line of a bill payment, before the accounts.
      {"TRANSFER - BK Beneficiary: Eric NDAYISHIMIYE Credited account: 250788000333 Debited "
       "account: 1000000222 Amount:RWF 9000.00 Transaction Charge:RWF 20 Status: COMPLETED",
       "Eric NDAYISHIMIYE"},
      {"Water bill payment - Wasac Credited A/C: 1000000111 Debited A/C: 2000000222 Amount: RWF "
       "3,000 Status: COMPLETED",
       "Wasac"},
      // A bank's narration in brackets after the balance; the payer of an EFT order.
      {"CENTENARY: Dear RUTH, a trxn of 600,000 on your A/C **118 on 02-03-2026 at 11:00. "
       "Bal:650,000 ( EFT-ORDER KAMPALA TRADERS LTD/Main Branch). Call",
       "Kampala Traders Ltd"},
      {"CENTENARY: Dear RUTH, a trxn of -20,000 on your A/C **118 on 03-03-2026 at 11:00. "
       "Bal:630,000 (Funds Transfer (Mobile) /Ebanking). Call 0800",
       "Funds Transfer (Mobile) /Ebanking"},
      // The sender after a number, not "kwa kutumia" (for using) in the thanks after it.
      {"Umepokea Malipo ya TSh 30,000 kwenye Lipa namba 400000111 kutoka kwa 255700000444 - "
       "REHEMA JUMA. Kumbukumbu No.: 26700000000444 02/03/26 10:00. Salio lako jipya ni TSh "
       "90,000. Asante kwa kutumia Lipa Kwa Simu.",
       "Rehema Juma"},
      // The agent named after its number; a name that goes on after a dash and "SERVICE".
      {"Txn ID: PP260302.1000.B11111. You have withdrawn KES 1,000.00 from agent 51234 BAHATI "
       "CYBER SHOP. Charges KES 28.00. Your balance is KES 200.00.",
       "Bahati Cyber Shop"},
      {"Umetuma TSh 9,000 kwenda kwa mpokeaji wa Vodacom LIPA GAPCO ENERGY - TEGETA SERVICE "
       "STATION - 60000111. Ada TSh 500. Salio jipya ni TSh 1,000. Muamala: 26600000000111.",
       "Gapco Energy - Tegeta Service Station"},
      // A slot that only says what the movement was leaves the merchant to the next slot.
      {"Your A/C XXXX1234 is debited KES 2,500.00 for card purchase at JAVA HOUSE on "
       "12-11-2026. Bal KES 7,000.00",
       "Java House"},
      {"Your A/C XXXX1234 is debited KES 900.00 for POS purchase at NAIVAS WESTLANDS on "
       "12-11-2026.",
       "Naivas Westlands"},
      // The payer of a credit after the date, or after the account credited.
      {"Acct XXXX1234 credited with UGX 300,000 on 12-11-2026 by SALARY KAMPALA LTD. Bal UGX "
       "1,300,000. Ref 11223344",
       "Salary Kampala Ltd"},
      {"Dear Client, UGX 350,000.00 credited to your account 9030012345678 by OMEGA SUPPLIES LTD "
       "on 12-Nov-2026. Bal: UGX 1,200,000.00",
       "Omega Supplies Ltd"},
      // Kiswahili "to the account of NAME"; Kinyarwanda airtime ("inite", units).
      {"Umetuma TZS 40,000 kwenda akaunti ya JOHN PETER 0152000011. Ada TZS 500. Kumbukumbu "
       "99AA88BB80",
       "John Peter"},
      {"Kugura Inite ya Rwf 1000 byagenze neza. Ubu mufite Rwf 500. TID RC261107.1608.E37206",
       "Airtime"},
      // Names of one to four words, hyphens and apostrophes, with a phone, an account or nothing
      // after them.
      {"QX12AB34CF Confirmed. Ksh1,200.00 sent to Jean-Paul Mbugua Kariuki Otieno 0712345678 on "
       "3/4/25 at 9:00 AM. New M-PESA balance is Ksh800.00.",
       "Jean-Paul Mbugua Kariuki Otieno"},
      {"QX12AB34CM Confirmed. Ksh150.00 sent to Naomi on 3/4/25 at 9:00 AM. New M-PESA balance is "
       "Ksh100.00.",
       "Naomi"},
      {"Trans. ID: 2248310527694 You have sent 50.00Ksh to Mary O'Neil-Achieng in reference to "
       "rent. Your available balance is 105.00Ksh.",
       "Mary O'Neil-Achieng"},
      {"RECEIVED. TID 149736205421. UGX 27,200 from 752910384, Peter Paul Okot Ojok. Bal UGX "
       "332,358.",
       "Peter Paul Okot Ojok"},
      {"You have sent UGX 41,410 to SARAH N'GANGA, 256782604157 on 2026-06-27 16:56:59, fee: 0. "
       "New balance: 8953. ID :41662805739.",
       "Sarah N'ganga"},
      {"Umepokea Tsh1,000.00, Halima Said Mohamed Ally, 255756193820. Salio jipya ni "
       "Tsh26,684.00. Muamala No. MI240406.1141.Q58305",
       "Halima Said Mohamed Ally"},
      {"8000.00 RWF has been successfully sent to Jean-Paul 0*****4408 . Ref. B7KQDZTRMWEF on "
       "07/11/2026 at 12:49 CAT.",
       "Jean-Paul"},
      // A shop's branch after its dash stays with the shop, where a network's or bank's short
      // name before a dash gives way to the person after it.
      {"RC12CD34EH Confirmed. Ksh300.00 paid to QUICKMART - KILIMANI. on 1/12/26 at 3:00 PM.New "
       "M-PESA balance is Ksh100.00. Transaction cost, Ksh0.00.",
       "Quickmart - Kilimani"},
      {"Y'ello. You have paid UGX 8,000 to NWSC - KAMPALA WATER for account 2233445 on 2026-12-01 "
       "10:00:00. Fee UGX 0. New balance: UGX 5,000. Transaction ID: 41663300012.",
       "Nwsc - Kampala Water"},
      {"Umepokea TSh 9,000 kutoka HALOTEL - JUMA ALI. Salio jipya TSh 10,000. Kumbukumbu "
       "26700000000803",
       "Juma Ali"},
      // A Kiswahili title's full stop ends no name; a till's product before its number is no
      // holder.
      {"Umepokea Tsh 12,000 kutoka kwa Bi. Zainabu Ally 255713000111 tarehe 1/12/2026 saa 10:00. "
       "Salio jipya Tsh 14,000. Kumbukumbu 26700000000800",
       "Bi. Zainabu Ally"},
      {"Umelipa Tsh 12,000 kwa Lipa Namba 123456 - DUKA LA BARAKA tarehe 1/12/2026. Salio jipya "
       "Tsh 2,000. Kumbukumbu 26700000000802",
       "Duka La Baraka"},
      // The owner's account named after the sender ends the sender's name.
      {"Dear Customer, you have received TZS 50,000.00 from HAPPY-JOY TRADERS LTD to your account "
       "0150****01 on 02/12/2026. Ref 998877002",
       "Happy-Joy Traders Ltd"},
      // A phone cut to its leading "0" after the name.
      {"RE12CD34EF Confirmed. Ksh75.00 paid to MERCY ATIENO ODHIAMBO 0. on 13/5/26 at 12:39 "
       "PM.New M-PESA balance is Ksh269.30. Transaction cost, Ksh0.00.",
       "Mercy Atieno Odhiambo"},
      // What was bought, named before its price.
      {"SUCCESSFUL! Tnx 6260918270000001. Bought DAWASA MAJI 25,000 TZS for account 7788001 at "
       "20/09/2026 10:00:00. Fee: 80 TZS. New balance: 5,920.00 TZS.",
       "Dawasa Maji"},
      {"Umelipia LUKU TSh 12,000 mita 24318804127. Salio jipya TSh 3,000. Kumbukumbu "
       "26700000000781",
       "Luku"},
      {"Umetuma TSH 50,000.00 kwenye akaunti ya JOHN MREMA. Salio lako jipya ni TSH 4,815.00. Tnx "
       "6055518204417798",
       "John Mrema"},
      {"Dear Customer, Tsh 15,000 imetolewa kwenye akaunti yako 0152****00 kwenda kwa HALIMA JUMA "
       "tarehe 12/11/2026. Kumbukumbu 9911223348",
       "Halima Juma"},
      // The sender named in a remittance service's note; an agent's name said twice; a name
      // with "on" glued to its date.
      {"You have received 20000 RWF from MUKURU LTD (*********125) at 2026-11-09 14:02:31. "
       "Message from sender: JEAN PIERRE HABIMANA. Balance:27004 RWF. FT Id: 31822400001.",
       "Jean Pierre Habimana"},
      {"You have received 48250 RWF from ONAFRIQ (*********903) at 2026-10-19 09:14:27. Message "
       "from sender: JEAN CLAUDE MUGABO. Balance:51310 RWF. FT Id: 31327405918.",
       "Jean Claude Mugabo"},
      {"You have via agent: UWASE ALINE UWASE ALINE (*********336), withdrawn 5000 RWF at "
       "2026-02-03 18:21:47 Balance: 1146 RWF. Fee: 300 RWF. FT Id: 25781400001.",
       "Uwase Aline"},
      {"BC7KR513 Confirmed you have received Ksh 450 from MARY WANJIRU on8/4/11 at 6:15 pm your "
       "new M-PESA balance is Ksh900",
       "Mary Wanjiru"},
      // Luganda "eri" (to) and "okuva ku" (from).
      {"Oweerezza UGX 5,000 eri JOHN MUKASA 256772000111. Balance UGX 3,000. ID 12345678901",
       "John Mukasa"},
      {"Ofunye UGX 5,000 okuva ku SARAH NAMUGGA. Balance UGX 9,000. TID 12345678901",
       "Sarah Namugga"},
      // A bank's payment "in favour of" its receiver; a Kiswahili account word before the
      // receiver's number.
      {"Your payment of TZS 40,000 in favour of KAMAU HARDWARE LTD was successful on 02/01/2026. "
       "Ref FT26002ABCDE.",
       "Kamau Hardware Ltd"},
      {"NMB: Umetuma TZS 40,000 kwenda MARY AKELLO akaunti 2041****15 tarehe 02/01/2026. "
       "Kumbukumbu FT26002ABCDE.",
       "Mary Akello"},
      // Who deposited, named before the verb; the account after "to" is the owner's.
      {"Deposit Ref#:FTCM2600000001. Marie Uwase has deposited RWF 50000 to (Jean Habimana-"
       "100100000001). Agent KIGALI SHOP at /. Date: 2026-02-13 17:35. Status: SUCCESSFUL",
       "Marie Uwase"},
      // An agent's number before its name, after Kiswahili "kwa wakala"; a Kiswahili payment's
      // receiver before its completed verb, in any noun class; what was bought before "ya".
      {"Umetoa Tsh 10,000 kwa wakala 123456 - JUMA ALLY SHOP mnamo 2/1/26. Salio Tsh 5,000. "
       "Kumbukumbu 2610000000.",
       "Juma Ally Shop"},
      {"Malipo ya Tsh 5,000 kwa DAWASCO yamekamilika. Kumbukumbu 1234567890. Salio Tsh 9,000.",
       "Dawasco"},
      {"Umenunua LUKU ya Tsh 5,000 kwa mita 1234567890. Token 1234 5678. Salio Tsh 9,000.", "Luku"},
      // The receiver after a Kinyarwanda slot's number.
      {"Wohereje 5,000 RWF kuri 250788000111 JEAN UWASE. Usigaranye 2,425 RWF. TID 1234567890",
       "Jean Uwase"},
      // The holder in brackets after the phone or account the money went to.
      {"You have sent UGX 7,000 to 256700111222 (GRACE ATIM). Fee UGX 100. TID 12345678901",
       "Grace Atim"},
      {"Transfer of KES 3,000 to A/C 7654321 (OTIENO BRIAN) successful. Ref: TRX7654321.",
       "Otieno Brian"},
      {"You have sent Ksh 900.00 to Family Bank A/C 0987654321012 (WANJIRU ANN). Ref: 9876ZYXW54.",
       "Wanjiru Ann"},
      // The holder of the account the money came from; the sender behind a wallet, after its
      // phone or by label.
      {"Dear Customer, UGX 90,000 has been credited to your account from A/C of ODONGO PAUL on "
       "02/03/2026. Bal UGX 100,000",
       "Odongo Paul"},
      {"Your account has been credited with TZS 60,000.00 from the account of ZAINABU OMARI. Ref: "
       "8765432109.",
       "Zainabu Omari"},
      {"Umepokea TZS 12,000 kutoka Mixx by Yas, 255713000111 - HAMISI JUMA. Salio TZS 20,000.",
       "Hamisi Juma"},
      {"Umepokea TZS 12,000.00 kutoka HaloPesa. Mtumaji: HAMISI JUMA (255621000111). Salio jipya "
       "TZS 20,000.00.",
       "Hamisi Juma"},
      // Kiswahili: who put the money in after "na" (by); the agent after "kupitia wakala"
      // (through agent) and its number; a biller before the reference's short label; the
      // receiver right after "umemtumia" (you sent to him or her), before the sum.
      {"CRDB: Kiasi cha TZS 40,000.00 kimeingizwa kwenye akaunti yako 0152****11 na ZUBERI ALI. "
       "Salio TZS 90,000.00.",
       "Zuberi Ali"},
      {"Umetoa TZS 60,000.00 kwenye akaunti yako 2041****111 kupitia wakala 54321 - DUKA LA NEEMA. "
       "Ada TZS 1,000. Salio TZS 9,000.",
       "Duka La Neema"},
      {"Malipo ya TZS 30,000 kwa DAWASA kumb 24000111222 yamefanikiwa. Salio TZS 5,000.", "Dawasa"},
      {"Umemtumia ZAINABU OMARI TZS 9,000. Ada TZS 200. Salio TZS 1,000. Muamala 23456789016",
       "Zainabu Omari"},
      // A bank's short "FRM" (from) in its note; a name ends before the bank's word on the
      // order it carried out.
      {"Acc 0123XXX901 Cr UGX 50,000.00 on 02/03/26 Desc: TRF FRM OKOT DAVID Ref FT2606100001 "
       "Bal UGX 90,000.00",
       "Okot David"},
      {"Standing order of KES 2,000 to NAIROBI WATER executed on 02/03/2026. Bal KES 9,000.",
       "Nairobi Water"},
      // A remittance service named as the sender, the person in its note.
      {"You have received UGX 40,000 from CHIPPER CASH. Reason: Sent by OKELLO JAMES. New "
       "balance UGX 50,000. ID 23456789014.",
       "Okello James"},
      {"You have received UGX 40,000 from WENDI (256700000000). Reason: from ATIM ROSE. Your new "
       "balance: UGX 50,000. Transaction ID: 23456789015.",
       "Atim Rose"},
      // A service's name before the label of its number, the shop after the number; a
      // merchant's label word before its name.
      {"Payment of UGX 9,000 to MoMoPay merchant 654321 ROLEX CORNER was successful. ID "
       "23456789012",
       "Rolex Corner"},
      {"Umelipa TZS 7,000.00 kwa Selcom Pay namba 60654321 - DUKA LA MAMA. Salio TZS 3,000.",
       "Duka La Mama"},
      {"You have paid UGX 4,000 to Merchant BODA HUB, Merchant ID 654321. Txn ID 23456789013.",
       "Boda Hub"},
      // The verb after the payer's name ends it; a narration's channel and phone go before it.
      {"INCOMING TRANSFER: UGX 40,000 from OKOT DAVID received in your account ***901 on "
       "02/03/26. Ref: IFT987654321",
       "Okot David"},
      {"Your a/c XXXX9012 is credited by KES 4,000.00 on 02-03-2026. Info: MPESA-C2B-0722111222-"
       "ACHIENG ROSE. Avl Bal KES 9,000.00",
       "Achieng Rose"},
      // Names with digits, "&" and a title's full stop.
      {"QA11BB22CC Confirmed. Ksh1,000.00 paid to A1 SUPPLIES & HARDWARE. on 2/1/26 at 9:00 AM. "
       "New M-PESA balance is Ksh1,000.00.",
       "A1 Supplies & Hardware"},
      {"QA11BB22CC Confirmed. Ksh1,000.00 paid to ST. PETER'S SHOP. on 2/1/26 at 9:00 AM. New "
       "M-PESA balance is Ksh1,000.00.",
       "St. Peter's Shop"},
  };
  for (const auto& [text, payee] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
  }
}

// A name may end in the word of a charge ("WATER CHARGES", "TUITION FEE"): the till's or
// account's number after it is no fee, and the word stays in the name; a charge's own figure
// after a name still ends it.
TEST(SmsClasses, AChargesWordEndingANameBeforeItsNumber) {
  struct Case {
    const char* text;
    const char* payee;
    int64_t fee;
  };
  const Case cases[] = {
      {"You have paid TZS 35000 with account ending XXXX to DAWASA WATER CHARGES 15284681 on "
       "02-06-2026 07:00:00.",
       "Dawasa Water Charges", 0},
      {"KUMB:19ec6c91b0e47a52 Muamala umefanikiwa TZS30000 VODACOM kwenda LIPA UDSM TUITION FEE "
       "51473905 Risiti:003-19ec6c91b0e47a52 2026-06-14 16:44:48",
       "Udsm Tuition Fee", 0},
      {"Paid 1000.00 TZS to 255617000111 ESTHER MALLYA Charges 45.00. Balance 7,910.00 Tsh.",
       "Esther Mallya", 45},
      {"*162*TxId:28293342419*S*Your payment of 5000 RWF to KIVU SHOP Fee 100 RWF. Balance: 9855 "
       "RWF.",
       "Kivu Shop", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, c.payee);
    EXPECT_EQ(got->fee, c.fee);
  }
}

// A bank's charge for a withdrawal or a deposit, named by what it was for, is paid to the bank:
// an expense named so, never cash the owner moved.
TEST(SmsClasses, ABanksChargeNamedForAWithdrawalIsAnExpense) {
  const KindAndPayee cases[] = {
      {"ALERT: Your account no. XXXX has been debited with TZS 1500 for ATM CASH WITHDRAWAL FEE "
       "on 22/06/2026.Thank you.",
       "expense", "Atm Cash Withdrawal Fee"},
      {"ALERT: Your account no. XXXX has been debited with TZS 2000 for CASH DEPOSIT CHARGES on "
       "22/06/2026.Thank you.",
       "expense", "Cash Deposit Charges"},
      {"ALERT: Your account no. XXXX has been debited with TZS 10000 for BANK STATEMENT FEE on "
       "22/06/2026.Thank you.",
       "expense", "Bank Statement Fee"},
      // The withdrawal itself is still the owner's cash.
      {"ALERT: Your account no. XXXX has been debited with TZS 180000 for ATM CASH WITHDRAWAL on "
       "06/10/2025.Thank you.",
       "transfer_out", "Cash withdrawal"},
  };
  expect_kinds_and_payees(cases);
}

// Every name shape in every slot a provider puts the other side in, followed by each form of
// number or by nothing, with and without a sentence appended: the payee is the name alone.
TEST(SmsClasses, EveryNameShapeInEverySlot) {
  const char* slots[] = {
      // English, money out and in
      "QA11BB22CC Confirmed. Ksh500.00 sent to NAMEAFTER on 2/1/26 at 9:00 AM. New M-PESA "
      "balance is Ksh1,000.00. Transaction cost, Ksh7.00.",
      "QA11BB22CC Confirmed. Ksh500.00 paid to NAMEAFTER. on 2/1/26 at 9:00 AM. New M-PESA "
      "balance is Ksh1,000.00.",
      "QA11BB22CC Confirmed. You have received Ksh500.00 from NAMEAFTER on 2/1/26 at 9:00 AM New "
      "M-PESA balance is Ksh1,000.00.Save & get a loan on Mshwari",
      "You have sent UGX 5,000 to NAMEAFTER on 2026-01-02 10:00:00. Fee: UGX 100. New balance: "
      "UGX 3,000. Transaction ID: 41863027514.",
      "RECEIVED. TID 149736205418. UGX 27,200 from NAMEAFTER. Bal UGX 332,358.",
      "TxId: 73218035926. Your payment of 1,000 RWF to NAMEAFTER has been completed at "
      "2024-05-10 16:31:39. Your new balance: 1,000 RWF. Fee was 0 RWF.",
      "8000.00 RWF has been successfully sent to NAMEAFTER . Ref. B7KQDZTRMWEN on 07/11/2026 at "
      "12:49 CAT. Balance: RWF 1540.00",
      // a bank's "for" and a card's "at"
      "Your account 0012***441 has been debited with KES 4,000.00 for NAMEAFTER on 02/01/2026. "
      "Ref FT26002ABCDE.",
      "Dear ANNA, a card purchase of KES 99.00 has been made on your card 5290******1111 at "
      "NAMEAFTER on 2026-01-02 10:00:00.",
      // Kiswahili, money out and in, before "tarehe" and "mnamo"
      "Umetuma Tsh 5,000 kwa NAMEAFTER tarehe 2/1/26 saa 10:00. Ada Tsh 300. Salio jipya Tsh "
      "9,000. Muamala: 26100000000099.",
      "Umepokea Tsh 5,000 kutoka kwa NAMEAFTER tarehe 2/1/26 saa 10:00. Salio jipya Tsh 9,000. "
      "Muamala: 26100000000099.",
      "AB12CD34EF Imethibitishwa. Umepokea Tsh5,000.00 kutoka NAMEAFTER mnamo 2/1/26 saa 4:00 "
      "PM. Salio lako jipya la M-Pesa ni Tsh9,000.00.",
      "Umelipa Tsh 5,000 kwenda NAMEAFTER. Makato Tsh 45.00. Salio 7,910.00 Tsh "
      "TID:MP260921.1940.C50362",
      // Kinyarwanda, money out and in
      "*165* TID MP261107.1432.D58216*S* Kohereza Rwf 19,000 kuri NAMEAFTER muri MTN Byakunze. "
      "IGICIRO cya serivisi Rwf 20. *KR#",
      "Y'ello. Wakiriye amafaranga RWF 1500 kuva kuri NAMEAFTER. Ref 29971904258",
      // the name glued to the next sentence, with no blank after its full stop
      "You have sent UGX 5,000 to NAMEAFTER.New balance: UGX 3,000. Transaction ID: "
      "41863027514.",
  };
  const std::pair<const char*, const char*> names[] = {
      {"AISHA", "Aisha"},
      {"MARY AKELLO", "Mary Akello"},
      {"Grace Wanjiku Kamau", "Grace Wanjiku Kamau"},
      {"JOSEPH KIPRONO ARAP MOI", "Joseph Kiprono Arap Moi"},
      {"PETER O. OTIENO", "Peter O. Otieno"},
      {"J. K. MWANGI", "J. K. Mwangi"},
      {"ALICE WANG'OMBE", "Alice Wang'ombe"},
      {"JOHN O'BRIEN", "John O'Brien"},
      {"D'SOUZA STORES", "D'Souza Stores"},
      {"JEAN-PIERRE HABIMANA", "Jean-Pierre Habimana"},
      {"Claudine UWERA", "Claudine UWERA"},
      {"mary akello", "mary akello"},
      {"KAMAU HARDWARE LTD", "Kamau Hardware Ltd"},
      {"Upendo Enterprises", "Upendo Enterprises"},
      {"MAMA NTILIE SHOP", "Mama Ntilie Shop"},
      // letters beyond ASCII: capitals put in title case, a letter without case (U+02BC) keeps
      // the name as written, a closing quote (U+2019) is an apostrophe
      {"ÉMILE NDAYISHIMIYE", "Émile Ndayishimiye"},
      {"Aimée Uwase", "Aimée Uwase"},
      {"JOSÉ MUÑOZ", "José Muñoz"},
      {"MÜLLER TRADING", "Müller Trading"},
      {"JOHN NGʼANGʼA", "JOHN NGʼANGʼA"},
      {"JOHN NG’ANG’A", "John Ng’ang’a"},
      // digits, "&", "-", ".", a country in brackets, company words
      {"2K ENTERPRISES", "2k Enterprises"},
      {"SHOP 24", "Shop 24"},
      {"SMITH & SONS", "Smith & Sons"},
      {"KAMAU HARDWARE (U) LTD", "Kamau Hardware (U) Ltd"},
      {"NAKUMATT LTD.", "Nakumatt Ltd"},
      {"Mama Pima & Co. Ltd", "Mama Pima & Co. Ltd"},
      {"KIBERA SACCO", "Kibera Sacco"},
      {"SAIDI S/O JUMA", "Saidi S/O Juma"},
      // Arabic-origin names
      {"HAMIS BIN SALIM", "Hamis Bin Salim"},
      {"Asha binti Ali", "Asha binti Ali"},
      {"AL-NOOR TRADERS", "Al-Noor Traders"},
      // an article, a title or initials at the start of a business's name
      {"A & B TRADERS", "A & B Traders"},
      {"THE JUNCTION MALL", "The Junction Mall"},
      {"ST. JUDE SHOP", "St. Jude Shop"},
      {"DR. OKELLO CLINIC", "Dr. Okello Clinic"},
      // a trade cut short inside the name
      {"KATO ELEC. WORKS", "Kato Elec. Works"},
      {"O'BRIEN COMM. AGENCIES", "O'Brien Comm. Agencies"},
      // a word that ends a name in the sentence, inside a capitals name
      {"GIFT FROM GOD SHOP", "Gift From God Shop"},
      {"BLESSED NEW LIFE CHEMIST", "Blessed New Life Chemist"},
      {"GRACE FOR ALL SALON", "Grace For All Salon"},
      {"WALK WITH GOD HARDWARE", "Walk With God Hardware"},
      {"DUKA KWA MAMA", "Duka Kwa Mama"},
      {"SHOP AT HOME", "Shop At Home"},
  };
  const char* afters[] = {"",
                          " 0712345678",
                          " 254712345678",
                          " +254712345678",
                          " (256772000111)",
                          " (*********274)",
                          " 07XX***123",
                          " 0*****4408",
                          " 2557XXXXX123",
                          " - 0712345678",
                          ", 0712345678",
                          " Till No. 123456",
                          " till 123456",
                          " Paybill 400200",
                          " A/C 01234567"};
  // An advert glued on with no blank after the full stop names its own product after "from".
  const char* appended[] = {"", " Dial *150# to buy bundles.",
                            " Get a loan today from M-Shwari click https://x.y/z",
                            "Save & get a loan from M-Shwari."};
  const auto put = [](std::string text, std::string_view key, std::string_view value) {
    return text.replace(text.find(key), key.size(), value);
  };
  for (const char* slot : slots) {
    for (const auto& [name, tidy] : names) {
      for (const char* after : afters) {
        for (const char* tail : appended) {
          const std::string text = put(put(slot, "NAME", name), "AFTER", after) + tail;
          SCOPED_TRACE(text);
          const auto got = parse_momo_sms(kToday, text);
          ASSERT_TRUE(got.has_value());
          EXPECT_EQ(got->payee, tidy);
        }
      }
    }
  }
}

// A name in capitals may begin with a word that leads a slot in the message's own small letters
// ("to", "by", "kwa"): in a message whose case tells them apart, that word is the name's.
TEST(SmsClasses, ACapitalsNameMayBeginWithASlotWord) {
  const char* slots[] = {
      "You have sent UGX 5,000 to NAME on 2026-01-02 10:00:00. Fee: UGX 100. New balance: UGX "
      "3,000. Transaction ID: 41863027514.",
      "RECEIVED. TID 149736205418. UGX 27,200 from NAME. Bal UGX 332,358.",
      "TxId: 73218035926. Your payment of 1,000 RWF to NAME has been completed at 2024-05-10 "
      "16:31:39. Your new balance: 1,000 RWF. Fee was 0 RWF.",
      "Umetuma Tsh 5,000 kwa NAME tarehe 2/1/26 saa 10:00. Ada Tsh 300. Salio jipya Tsh 9,000. "
      "Muamala: 26100000000099.",
      "Umelipa Tsh 5,000 kwenda NAME. Makato Tsh 45.00. Salio 7,910.00 Tsh "
      "TID:MP260921.1940.C50362",
      "Y'ello. Wakiriye amafaranga RWF 1500 kuva kuri NAME. Ref 29971904258",
      "QA11BB22CC Confirmed. You have received Ksh500.00 from NAME 0712345678 on 2/1/26 at 9:00 "
      "AM New M-PESA balance is Ksh1,000.00.",
      // the name heading the message before its verb
      "NAME has deposited Ksh 350 to your account on 16/09/26 07:04 PM.Bal: Ksh 460.0. TID "
      "F3RDA7350MR.",
  };
  const std::pair<const char*, const char*> names[] = {
      {"BY GRACE HARDWARE", "By Grace Hardware"}, {"KWA MAMA SHOP", "Kwa Mama Shop"},
      {"ON THE GO CAFE", "On The Go Cafe"},       {"AT HOME SALON", "At Home Salon"},
      {"WITH LOVE BAKERY", "With Love Bakery"},   {"PAY LESS STORES", "Pay Less Stores"},
  };
  expect_names_in_slots(slots, names);
  // A message all in capitals tells a slot's word from a name's by nothing: there the word
  // leads the name after it ("TO NAIROBI WATER").
  const KindAndPayee capitals[] = {
      {"YOUR WATER BILL PAYMENT OF KES 800.00 FROM 118****512 TO NAIROBI WATER - 4410293 AT "
       "2026-01-05 09:12:10 AM HAS BEEN PROCESSED.",
       "expense", "Nairobi Water"},
      {"PAYMENT OF KES 800.00 FROM 118****512 TO NAIROBI WATER - 4410293 AT 2026-01-05 09:12:10 "
       "AM WAS SUCCESSFUL.",
       "expense", "Nairobi Water"},
  };
  expect_kinds_and_payees(capitals);
  // A name with its capitals heading the message before its verb.
  const KindAndPayee titled[] = {
      {"Kwa Mama Wanjiku Shop has deposited Ksh 500 to your account on 20/09/26 08:15 AM.Bal: Ksh "
       "2,410.0. TID F3RDA7350MR.",
       "transfer_in", "Kwa Mama Wanjiku Shop"},
  };
  expect_kinds_and_payees(titled);
}

// A name before its verb keeps a title or initials whose full stop follows the message's own
// stop, and the words before them.
TEST(SmsClasses, ANameBeforeItsVerbKeepsItsInitials) {
  const char* slots[] = {
      "Y'ello. NAME has deducted UGX 36000 from your mobile money account. New balance is:UGX "
      "10458.",
      "R3RCW4N61JA. NAME has deposited Ksh 350 to your account on 16/09/26 07:04 PM. Bal: Ksh "
      "460.0.",
      "DFE6D2K7QT Confirmed. NAME has received Tsh 40000 on 2026-06-14 19:20:55.",
  };
  const std::pair<const char*, const char*> names[] = {
      {"OKELLO J. PAUL", "Okello J. Paul"},
      {"ST. JUDE SHOP", "St. Jude Shop"},
      {"J.K. MWANGI", "J.K. Mwangi"},
      {"BODA RIDES", "Boda Rides"},
  };
  expect_names_in_slots(slots, names);
}

// A name ends at the next label or time glued on without a full stop or comma.
TEST(SmsClasses, ANameEndsAtTheNextLabelWithoutAStop) {
  const char* slots[] = {
      "SENT UGX 40,000 to NAMETAIL",      "RECEIVED UGX 40,000 from NAMETAIL",
      "Umetuma Tsh 5,000 kwa NAMETAIL",   "Umepokea Tsh 5,000 kutoka kwa NAMETAIL",
      "Wohereje 5,000 RWF kuri NAMETAIL", "PAID.TID 152347016392. UGX 1,000 to NAMETAIL",
  };
  const std::pair<const char*, const char*> names[] = {
      {"MARY AKELLO", "Mary Akello"},
      {"Upendo Enterprises", "Upendo Enterprises"},
      {"KAMAU SHOP LTD", "Kamau Shop Ltd"},
  };
  // The last ones: a date in the other forms providers write.
  const char* tails[] = {" Fee UGX 500. Bal UGX 3,000. TID 143772051846",
                         " Bal UGX 3,000 TID 143772051846",
                         " Avail Bal UGX 3,000",
                         " Charge UGX 0 Bal UGX 37",
                         " Charge UGX650. Bal UGX2,105.",
                         " TID 1234567890",
                         " TxnId: 1234567890",
                         " Txn ID 1234567890",
                         " Transaction ID: 1234567890",
                         " Muamala 1234567890",
                         " Ada Tsh 300 Salio Tsh 9,000",
                         " Usigaranye 2,000 RWF",
                         " Amount: UGX 5,000",
                         " Date 02/01/2026",
                         " 10:00 2/1/26",
                         " Reason: rent",
                         " 14-01-2026 4:53 PM",
                         " 14.01.2026 16:53",
                         " 14 Jan 2026 16:53",
                         " 14-JAN-26 16:53"};
  for (const char* slot : slots) {
    for (const auto& [name, tidy] : names) {
      for (const char* tail : tails) {
        std::string text = slot;
        text.replace(text.find("NAME"), 4, name);
        text.replace(text.find("TAIL"), 4, tail);
        SCOPED_TRACE(text);
        const auto got = parse_momo_sms(kToday, text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->payee, tidy);
      }
    }
  }
}

TEST(SmsClasses, FeesBalancesAndDatesInEveryForm) {
  struct Case {
    const char* text;
    int64_t fee;
    std::optional<int64_t> balance;
    const char* date;
  };
  const Case cases[] = {
      // A tax listed beside the fee is charged too; a total that holds its levy is not added to.
      {"You have withdrawn UGX 20,000 on 2026-01-02 10:00:00. Fee: UGX 700, Tax: UGX 100. New "
       "balance: UGX 5,000.",
       800, 5000, "2026-01-02"},
      {"AB12CD34EF Confirmed. On 1/2/26 at 8:08 pm Withdraw Tsh50,000.00 from 123456 - SHOP "
       "Total fee Tsh1,000.00 (M-Pesa fee Tsh800.00 + Government levy Tsh200.00). Balance is "
       "Tsh9.00.",
       1000, 9, "2026-02-01"},
      // The month named first, and a day written as an ordinal.
      {"You have received UGX 5,000 from JOHN on Jan 2, 2026 10:00. Fee UGX 0. TID 111222333448", 0,
       std::nullopt, "2026-01-02"},
      {"Dear Customer, KES 700.00 has been credited to your account on 3rd March 2026. Available "
       "balance KES 900.00.",
       0, 900, "2026-03-03"},
      {"Payment of KES 1,000 received on February 14th, 2026. Bal KES 3,000. Ref QW12ER34TY", 0,
       3000, "2026-02-14"},
      // Kinyarwanda's fee ("IGICIRO cya serivisi") and balance ("Ubu mufite", now you have); a
      // pocket's balance named before the wallet's; a sum's due date is not the message's.
      {"*165* TID MP260102.1432.D58217*S* Kohereza Rwf 9,000 kuri Aline 0786000111 muri MTN "
       "Byakunze. IGICIRO cya serivisi Rwf 20. Ubu mufite Rwf 1,500. *KR#",
       20, 1500, "2026-12-13"},
      {"TB2CD3EF4G Confirmed, Ksh 800.00 has been moved from your Pochi account to your M-PESA "
       "account on 2/1/26 at 9:00 AM. New Pochi balance is Ksh 100.00. New M-PESA balance is Ksh "
       "900.00. Transaction cost, Ksh 5.00.",
       5, 900, "2026-01-02"},
      {"SD39KWR4TC Confirmed. Ksh 300.00 from your M-PESA has been used to partially pay your "
       "Fuliza M-PESA. Outstanding Fuliza M-PESA is Ksh 100.00 due on 03/05/24.",
       0, std::nullopt, "2026-12-13"},
      // The balance after its number; a debt's balance is not the wallet's.
      {"Umepokea 5,000 TZS kutoka HUSNA OMARY (0622000111). Salio jipya: 9,000.00 TZS", 0, 9000,
       "2026-12-13"},
      {"Umelipa Tsh 500 kama makato ya deni la SONGESHA. Salio la deni lako ni Tsh 2,000.", 0,
       std::nullopt, "2026-12-13"},
      // Dates: year first with slashes, a two-digit year glued to the time, month first.
      {"Utambulisho wa Muamala: 3100000001. Umetuma TSH 1,000.00 kwenda HALIMA, wakati "
       "2025/03/29 13:32:54.",
       0, std::nullopt, "2025-03-29"},
      {"Dear ANNA, TZS 5000.00 has been withdrawn using a Card 4000***1111 On 19.01.2511:53", 0,
       std::nullopt, "2025-01-19"},
      {"Dear CLIENT : KES 900 , has been credited to account ending 1234567 through MPESA on "
       "2-28-2026 .",
       0, std::nullopt, "2026-02-28"},
      // A Kenyan bank's unpadded dashes are month first; padded ones are day first.
      {"Dear CLIENT : KES 900 Incoming Pesalink , has been credited to account ending 1234567 "
       "on 5-11-2026 .",
       0, std::nullopt, "2026-05-11"},
      {"Dear CLIENT, your account 1234 was credited with KES 900.00 on 06-07-2026.", 0,
       std::nullopt, "2026-07-06"},
      // An ISO date with its time joined by "T".
      {"TransactionId: 30300000111 Your payment of 2000 RWF to ALINE MUKAMANA with token "
       "SUCCESSFUL at 2026-08-03T10:00:00.000+02:00.Fee:20 RWF. Balance 5000 RWF.",
       20, 5000, "2026-08-03"},
      // A balance label glued to its currency; the Kiswahili total of charges ("Jumla ya
      // Makato") with its breakdown.
      {"RECEIVED. TID150000000111 UGX 40,000 from 759000111. BalUGX 90,000.", 0, 90000,
       "2026-12-13"},
      {"Salio lako jipya ni TSh 88,300. Umetuma pesa kwa Wakala - UPENDO, kiasi TSh 15,000. "
       "Jumla ya Makato TSh 1,645. (Ada TSh 1,450, Tozo TSh 195), VAT TSh 221. 18/09/26 10:49.",
       1645, 88300, "2026-09-18"},
      // A balance labelled "Available:" alone.
      {"CRDB: Withdrawal TZS 50,000.00 at ATM/Mwanza. Available: TZS 310,000.00. Ref: CRDB901", 0,
       310000, "2026-12-13"},
      // Kinyarwanda's balance left ("usigaranye"), with or without its currency; a pocket's
      // balance beside the wallet's, or alone after a withdrawal from it, is not the wallet's;
      // savings ("ubwizigamire") credited with their interest.
      {"Y'ello. Wishyuye 1,500 RWF kuri NYAMIRAMBO SHOP, 18000. ikiguzi 0 RWF. Transaction ID "
       "14200000111. Konti yawe ya mobile money usigaranye no 6,500 RWF",
       0, 6500, "2026-12-13"},
      {"Wohereje 75 RWF kuri 250788000111. Usigaranye 2,425.", 0, 2425, "2026-12-13"},
      {"TQ1WE2RT3Y Confirmed, Ksh700.00 has been moved from your business account to your M-PESA "
       "account on 2/3/26 at 1:00 PM. New business balance is Ksh50.00. New M-PESA balance is "
       "Ksh900.00.",
       0, 900, "2026-03-02"},
      // A tax the fee already holds.
      {"QW12ER34TY Completed. Your SEND TO M-PESA request of KES 2,000.00 to 254****111 - JANE "
       "has been processed. Transaction cost KES 30.00 Incl. Tax Amount KES 4.50.",
       30, std::nullopt, "2026-12-13"},
      {"You have successfully withdrawn Ksh. 300.00 of transaction code UDD2EE3FF4. Your new "
       "Ziidi balance is Ksh. 100.00.",
       0, std::nullopt, "2026-12-13"},
      // Money paid to the business lands in its pocket, whose balance is then the one given.
      {"TA1BC2DE3F Confirmed. You have received Ksh250.00 from MARY ATIENO on 2/3/26 at 1:00 PM "
       "New business balance is Ksh1,250.00. To access your funds, Dial *334#.",
       0, 1250, "2026-03-02"},
      {"TA1BC2DE3G Confirmed. Ksh250.00 received from 0722000111 PETER OTIENO on 2/3/26 at 1:00 "
       "PM. Pochi La Biashara balance is Ksh800.00.",
       0, 800, "2026-03-02"},
      {"Mukiliya mwiza, Uhawe inyungu ya RWF 35 kuri MoKash. Ubwizigamire bwawe ni RWF 900.", 0,
       900, "2026-12-13"},
      // A date glued to the word before it, in English and Kiswahili.
      {"QA11BB22CC Confirmed. Ksh500.00 sent to JOHN on2/1/26 at 9:00 AM. New M-PESA balance is "
       "Ksh1,000.00.",
       0, 1000, "2026-01-02"},
      {"Umetuma Tsh 5,000 kwa JOHN tarehe2/1/26 saa 10:00. Salio jipya Tsh 9,000.", 0, 9000,
       "2026-01-02"},
      // The last day to pay ("hadi", "due by") is not the message's date, which may follow it.
      {"Umepokea TZS 5,000 kupitia Mkopo Kulipwa hadi 10-FEB-26. Ada TZS 500 02-JAN-26. Kumb "
       "1234567890",
       500, std::nullopt, "2026-01-02"},
      {"Loan of KES 5,000 received, due by 02/02/2026. Paid out 02/01/2026. Ref QW12ER34TY", 0,
       std::nullopt, "2026-01-02"},
      // A comma and a twelve-hour clock after the date: a month-first system's form; the same
      // date before "at" is day first.
      {"TRANSFER - X Amount: RWF 75,000 Event #: FTCM26156QW8KDLRT Status: COMPLETED Date: "
       "6/5/26, 1:47 PM",
       0, std::nullopt, "2026-06-05"},
      {"QA11BB22CC Confirmed. Ksh500.00 sent to JOHN on 6/5/26 at 1:47 PM. New M-PESA balance is "
       "Ksh1,000.00.",
       0, 1000, "2026-05-06"},
      // No year: the paste's, or the year before for a day still to come.
      {"You have sent UGX 5,000 to JOHN on 02/01 at 10:00. New balance: UGX 3,000.", 0, 3000,
       "2026-01-02"},
      {"Umetuma Tsh 5,000 kwa JOHN tarehe 2 Jan saa 10:00. Salio jipya Tsh 9,000.", 0, 9000,
       "2026-01-02"},
      {"You have received UGX 5,000 from JOHN on 20th December. New balance: UGX 3,000.", 0, 3000,
       "2025-12-20"},
      // Month names, long and short years, times before or after.
      {"You have sent UGX 5,000 to JOHN on 02-JAN-26 10:00. New balance: UGX 3,000.", 0, 3000,
       "2026-01-02"},
      {"You have sent UGX 5,000 to JOHN at 10:00 on 2 January 2026. New balance: UGX 3,000.", 0,
       3000, "2026-01-02"},
      {"Umetuma Tsh 5,000 kwa JOHN 10:00 02.01.2026. Salio jipya Tsh 9,000.", 0, 9000,
       "2026-01-02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->fee, c.fee);
    EXPECT_EQ(got->balance, c.balance);
    EXPECT_EQ(got->date, c.date);
  }
}

// The money moved is never a part of the fee's breakdown, nor a currency's letters at the end
// of a code ("…VSH9").
TEST(SmsClasses, TheAmountIsNeitherAFeesPartNorACodesTail) {
  struct Case {
    const char* text;
    int64_t amount;
    int64_t fee;
  };
  const Case cases[] = {
      // Thousands split by blanks; a number after the amount is no part of it.
      {"Dear ALICE, Auth for card 5198..4417 Date:2026-01-02 18:02:04 Amt: RWF 12 500.00 "
       "Details:SIMBA SUPERMARKET . Customer Care: +250788000111",
       12500, 0},
      {"You have received RWF 1 250 000 from PAUL KAGAME LTD. Charges RWF 0. Ref 884411.", 1250000,
       0},
      {"Kwishyura RWF 5000 2026-01-02 kuri SHOP Kode 2405. Ref MP260102.1234.Q50000", 5000, 0},
      // An offer's most glued on without a stop is no amount moved.
      {"You have received 2500.00 RWF from ALINE UWASE 4********2715 Borrow up to RWF 100,000 "
       "with MoKash.",
       2500, 0},
      {"UJ5N18VSH9 confirmed.You bought Ksh10.00 of airtime on 5/10/26 at 12:39 PM.New M-PESA "
       "balance is Ksh145.00.",
       10, 0},
      {"Paid 1000.00 TZS to 255617000111 ESTHER MALLYA. Charges Tsh 45.00 (Service charge Tsh "
       "45.00 + Govt Levy Tsh 0.00). Balance 7,910.00 Tsh. TID:MP260921.1940.C50000",
       1000, 45},
      {"Umelipa 2,000 Tsh kwa DUKA LA ASHA. 54000111, Makato Tsh 70.00. Salio 6,840.00 Tsh. "
       "TID:MP260922.0754.A40000",
       2000, 70},
      {"Umetuma kikamilifu TSh 5,000 kwenda kwa Vodacom LIPA ZAWADI ALLY-51000111. Jumla ya "
       "makato TSh 450, VAT TSh 69. Salio jipya ni TSh120,550. Namba ya muamala: 26700000000111.",
       5000, 450},
      // A number glued to letters after it is part of a code, whatever currency opens it.
      {"SH71TKQ9MZ confirmed. Reversal of transaction SH70TK1WUQ has been successfully reversed "
       "on 3/3/26 at 2:30 PM and Ksh300.00 is credited to your M-PESA account. New M-PESA "
       "account balance is Ksh900.00.",
       300, 0},
      {"RWF5K2M8QP Confirmed. You have received RWF 4,000 from ALINE UWASE. Fee RWF 0.", 4000, 0},
      // A code's number after its mark stands before the sum's currency; the card's charge
      // repeats the sum.
      {"SUCCESS! TID #572419 USD 8.49 STREAMFLIX *BASIC from your  card *6612 has been approved "
       "on 02-03-2026 10:00. Charge USD 8.49 Bal: 1,200.00.",
       8, 0},
      // A fee's word inside the note, with the balance's label and figure after it: no fee.
      {"Your account has been credited UGX 60,000. Details: IFO ATIM ROSE/SCHOOL FEES. Bal UGX "
       "400,000",
       60000, 0},
      // A short Rwandan amount written before its currency.
      {"Wohereje 75 RWF kuri 250788000111. Usigaranye 2,425.", 75, 0},
      // "Charged" as a card payment's verb, and as the fee's label after a payment.
      {"Dear Customer, your card ending 4417 has been charged RWF 12,000 at SIMBA SUPERMARKET on "
       "12/11/2026 18:02. Ref 88112233",
       12000, 0},
      {"QA12BC34DE Confirmed. Tsh7,000.00 paid to KIBO PHARMACY on 28/5/26 at 4:48 pm and charged "
       "Tsh500.00.New M-Pesa balance is Tsh9,583.36.",
       7000, 500},
      // Shillings written with "/-" or "/=" after the number, fee and balance alike.
      {"You have received 15,000/- from JOHN OKELLO 256772111222 on 12/11/2026. Balance "
       "20,000/-. ID 41662805742.",
       15000, 0},
      {"You have sent 12,000/- to JOHN MUKASA 256772333444. Fee 500/-. Balance 3,000/-. ID "
       "41662805744",
       12000, 500},
      {"Umelipa 2,000/= kwa DUKA LA MAMA. Makato Tsh 70.00. Salio 6,840/=. "
       "TID:MP260922.0754.A41731",
       2000, 70},
      // A bundle bought, whose count of messages is no invitation to text.
      {"Yello!Umaze kugura 1500Frw=1000Mins+50SMS igura 1,500 RWF", 1500, 0},
      // The amount's own label with a bare number, the currency only beside the fee or balance.
      {"*165* TID MP260102.1234.A50000*S* Money sent to ALINE 0737000111 Amt 6000 Fee RWF 50. BAL "
       "is RWF 1200. *EN#",
       6000, 50},
      {"Umetuma pesa kwa JUMA 0713000111. Kiasi: 25,000. Ada TSh 500. Salio TSh 1,000. Kumb "
       "1234567890",
       25000, 500},
      // A till's, merchant's, paybill's or agent's number just before the currency is the
      // place's, never the amount.
      {"You have paid till 52041 UGX 15,000 on 09/11/2026. Balance UGX 40,000. ID 77123456", 15000,
       0},
      {"Payment to merchant 880123 KES 1,200.00 on 09/11/2026. Bal KES 5,000.00. Ref QX12345678",
       1200, 0},
      {"Cash out at agent 300415 UGX 50,000 on 09/11/2026. Fee UGX 1,000. Bal UGX 9,000. TID "
       "55123456",
       50000, 1000},
      {"You have paid MERCHANT 45678 UGX 8,000 for goods on 09/11/2026. New balance: UGX 12,000.",
       8000, 0},
      {"Paybill 400200 KES 2,500 paid for account 1234 on 09/11/2026. Balance KES 100.", 2500, 0},
      // Two numbers beside one currency: the one joined to it is the amount, save a till's.
      {"Sent 12,500UGX 0772000111 JOHN KATO on 09/11/2026. Ref 77123456", 12500, 0},
      {"You have paid 52041 UGX5,000 to KATO SHOP on 09/11/2026. Bal UGX 1,000.", 5000, 0},
      {"You have paid Till 52041UGX 5,000 on 09/11/2026. Ref 77123456", 5000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->amount, c.amount);
    EXPECT_EQ(got->fee, c.fee);
  }
}

// Who speaks decides the way: a biller that received "your payment" was paid, money "credited
// to your M-PESA" came in, a bank's "Debit Alert" went out; Kiswahili verbs for paying for,
// moving, taking cash, being refunded and succeeding in receiving; a loan repaid.
TEST(SmsClasses, TheSpeakerAndTheVerbSayTheWay) {
  const KindAndPayee cases[] = {
      // A short account label before the number ends the name; a bank's Kiswahili "kwa malipo ya"
      // (for the payment of) leads what was paid for.
      {"Equity Bank: Dear JOHN, KES 3,000 has been paid to KPLC PREPAID ACC 12345678901 from your "
       "A/C ***567. Ref: EQ12345. Bal KES 20,000",
       "expense", "Kplc Prepaid"},
      {"CRDB: Akaunti yako 0152****800 imetozwa TZS 20,000.00 kwa malipo ya DAWASA namba "
       "04271938. Kumb: CRDB998877. Salio TZS 80,000.00",
       "expense", "Dawasa"},
      // The merchant "by" whom the owner's approved payment was taken; the note's label "from
      // debit receiver" names no one.
      {"*164*S*Y'ello,A transaction of 900 RWF by KIGALI BOOKS LTD on your MOMO account was "
       "successfully completed at 2026-01-02 10:00:00. Message from debit receiver: School books. "
       "Your new balance:3000 RWF. Fee was 0 RWF. Financial Transaction Id: 13600000111.",
       "expense", "Kigali Books Ltd"},
      {"Tumepokea malipo yako ya Tsh 20,000 kwa ajili ya LUKU. Kumbukumbu 7012345678", "expense",
       "Luku"},
      {"Malipo yako ya Tsh 20,000 kwa DAWASA yamepokelewa. Kumbukumbu 7012345678. Salio Tsh "
       "5,000",
       "expense", "Dawasa"},
      {"Umelipia Tsh 10,000 kwa LUKU mita 12345678901. Salio jipya ni Tsh 5,000.", "expense",
       "Luku"},
      {"Umehamisha Tsh 100,000 kwenda akaunti yako ya benki CRDB 0150123456. Salio jipya Tsh "
       "5,000.",
       "transfer_out", ""},
      {"Umechukua Tsh 50,000 kutoka kwa wakala JUMA SHOP. Ada Tsh 1,500. Salio jipya Tsh 5,000.",
       "transfer_out", "Juma Shop"},
      {"Umerudishiwa Tsh 10,000 kutoka kwa JOHN DOE. Salio jipya Tsh 15,000.", "transfer_in",
       "John Doe"},
      {"Umefanikiwa kupokea Tsh 20,000 kutoka kwa JOHN DOE. Salio Tsh 25,000.", "income",
       "John Doe"},
      {"CRDB BANK: Akaunti yako 0150xxxx1234 imeingiziwa TZS 50,000.00 tarehe 12/12/2026 kutoka "
       "kwa JOHN DOE. Salio ni TZS 80,000.00",
       "income", "John Doe"},
      {"JOHN DOE amekutumia Tsh 10,000. Salio jipya ni Tsh 15,000.", "income", "John Doe"},
      {"HALIMA MUSA amekulipa TSh 12,000. Salio jipya TSh 20,000. Kumbukumbu 7Q31RT5X2M.", "income",
       "Halima Musa"},
      // The holder named after a bank account's masked number.
      {"Dear Customer, KES 7,500.00 has been transferred from your account 0113****642 to A/C "
       "0118****907 WEKESA BRIAN on 04/12/2026 at 11:02. Ref: FT26338QZ1M4.",
       "expense", "Wekesa Brian"},
      {"You have transferred KES 7,500.00 to account 0118****907 WEKESA BRIAN. Ref FT26338QZ1M5.",
       "expense", "Wekesa Brian"},
      // French "you have received … from".
      {"Vous avez reçu 15,000 RWF par HABIMANA OLIVIER (250788000111) le 2026-12-04 09:10:11. "
       "Nouveau solde: 40,000 RWF. ID: 13600000777.",
       "income", "Habimana Olivier"},
      // The reversal of money the owner received takes it back, whichever word leads.
      {"Reversal: UGX 9,000 received from AMONG GRACE on 03/12/2026 has been reversed. New "
       "balance UGX 1,000. TID 61234500077",
       "transfer_out", "Among Grace"},
      {"The transfer from PETER OKELLO of UGX 25,000 has been reversed. New balance: UGX 90,000.",
       "transfer_out", "Peter Okello"},
      {"Reversal of UGX 9,000 sent to AMONG GRACE on 03/12/2026 was successful. New balance UGX "
       "10,000. TID 61234500078",
       "transfer_in", "Among Grace"},
      // So does the reversal of money put in by mistake, and Kiswahili "uliopokea … umerudishwa"
      // (which you received … has been returned); what the owner sent comes back.
      {"Dear Customer, UGX 50,000 wrongly credited to your account on 10/12/2026 has been "
       "reversed. Bal UGX 100,000. Ref FT26347AB14",
       "transfer_out", ""},
      {"Muamala wa Tsh 5,000 uliopokea kutoka kwa JUMA ALLY umerudishwa. Salio jipya ni Tsh "
       "10,000. Kumb: 8C12345780",
       "transfer_out", "Juma Ally"},
      {"Muamala wa Tsh 5,000 uliotuma kwa JUMA ALLY umerudishwa. Salio jipya ni Tsh 20,000. Kumb: "
       "8C12345781",
       "transfer_in", "Juma Ally"},
      // Fees named by what they pay for ("school fees of", Kiswahili "ada ya shule") are the
      // money paid, not a charge: the charge is the fee after them.
      {"You have paid school fees of UGX 450,000 to ST. JUDE COLLEGE. New balance UGX 50,000. ID "
       "21837465601",
       "expense", "St. Jude College"},
      {"Umelipa ada ya shule Tsh 300,000 kwa SHULE YA MSINGI MAKOLE. Ada Tsh 2,000. Salio Tsh "
       "50,000. Kumb 12345678950",
       "expense", "Shule Ya Msingi Makole"},
      // A biller's receipt of the owner's payment ("Payment of … received for meter …",
      // Kiswahili "Malipo ya … kwa NAME yamepokelewa") is money out.
      {"UMEME: Payment of UGX 20,000 received for meter 04231857612. Token "
       "1234-5678-9012-3456-7890. Units 23.4",
       "expense", ""},
      {"Malipo ya TZS 30,000 kwa DAWASA yamepokelewa. Kumbukumbu 12345678943. Salio lako ni TZS "
       "10,000.",
       "expense", "Dawasa"},
      // Money the wallet says was sent to it from a bank, or by another; money received into
      // the owner's account; Kiswahili credit verbs of every noun class ("umeingia", "yamewekwa").
      {"Y'ello. UGX 200,000 has been sent to your Mobile Money account from Stanbic Bank A/C "
       "9030xxxx5678. New balance UGX 210,000. ID 21837466301",
       "transfer_in", "Stanbic Bank"},
      {"Payment of TZS 200,000 from PENDO MREMA has been received into your account ****345. "
       "Balance TZS 300,000",
       "income", "Pendo Mrema"},
      {"NMB: Mshahara wa TZS 1,200,000.00 umeingia kwenye akaunti yako 2021****345 tarehe "
       "17/12/2026. Salio TZS 1,300,000.00",
       "income", ""},
      {"Malipo ya mshahara TZS 1,200,000 yamewekwa kwenye akaunti yako ****345 tarehe 17/12/2026.",
       "income", ""},
      // More words of a reversal that gives money back, and of one that takes back money put in
      // by mistake (Kiswahili "zilizoingizwa … kimakosa zimerejeshwa").
      {"REVERSED.TID 128374661712.UGX 20,000 to OKELLO JAMES reversed.Bal UGX 116,000.",
       "transfer_in", "Okello James"},
      {"Reversal ya Tsh 5,000 imefanikiwa. Tsh 5,000 imerudi kwenye akaunti yako ya Tigo Pesa. "
       "Salio TSh 14,800.",
       "transfer_in", ""},
      {"Your transaction PP261217.1005.A12346 of Tsh 5,000 has been rolled back. New balance Tsh "
       "14,800.",
       "transfer_in", ""},
      {"TLH7X2ABGD Imethibitishwa. Muamala TLH7X2ABDC umebatilishwa mnamo 17/12/26 saa 7:00 PM na "
       "Ksh1,000.00 imewekwa kwenye akaunti yako ya M-PESA. Salio jipya la M-PESA ni Ksh2,000.00.",
       "transfer_in", ""},
      {"NMB: TZS 50,000 zilizoingizwa kwenye akaunti yako kimakosa zimerejeshwa. Salio TZS "
       "200,000.",
       "transfer_out", ""},
      // A receipt laid out in labels with no verb: the sender's label ("Sender:", Kiswahili
      // "Mtumaji:", "Kutoka:") says the money came in, the receiver's ("Mpokeaji:") that it
      // went out.
      {"Muamala: Kupokea Pesa\nKiasi: TSh 5,000\nMtumaji: NEEMA KIMARO\nNamba: "
       "0713000222\nSalio: TSh 14,700\nKumb: 12345679031",
       "income", "Neema Kimaro"},
      {"Kutoka: NEEMA KIMARO (0713000222)\nKiasi: TSh 5,000\nSalio jipya: TSh 14,700\nKumb: "
       "12345679033",
       "income", "Neema Kimaro"},
      {"Sender: NAMUGGA ROSE (256772111444) Amount: UGX 20,000 Bal: UGX 36,500 ID: 21837467501",
       "income", "Namugga Rose"},
      {"Muamala: Kutuma Pesa\nKiasi: TSh 5,000\nMpokeaji: NEEMA KIMARO\nSalio: TSh "
       "9,700\nKumb: 12345679034",
       "expense", "Neema Kimaro"},
      // Both sides labelled: the owner stands on one label, the other side on the other, as
      // the way the money went tells; a receipt's title ("PesaLink Credit") tells that way.
      {"Equity Bank\nFunds Transfer\nSender: NAKATO SARAH\nReceiver: OKELLO JAMES\nAmount: UGX "
       "150,000.00\nRef: FT26348KX01\nDate: 14/12/2026",
       "expense", "Okello James"},
      {"Debit Alert\nSender Name: NAKATO SARAH\nBeneficiary Name: OKELLO JAMES\nAmount: KES "
       "1,500.00\nRef: FT26348KX01\nAvail Bal: KES 3,000.00",
       "expense", "Okello James"},
      {"Credit Alert\nRemitter: OKELLO JAMES\nBeneficiary: NAKATO SARAH\nAmount: KES "
       "1,500.00\nRef: FT26348KX01\nAvail Bal: KES 3,000.00",
       "income", "Okello James"},
      {"PesaLink Credit\nSender: KEVIN OTIENO\nRecipient: FAITH ACHIENG\nAmount: KES "
       "7,500.00\nRef: 26348PL0212",
       "income", "Kevin Otieno"},
      {"NMB\nUmetuma pesa\nMtumaji: NEEMA JOSEPH\nMpokeaji: JOHN MREMA\nKiasi: TZS "
       "80,000\nKumbukumbu: 2634800417\nSalio: TZS 120,000",
       "expense", "John Mrema"},
      {"Transfer successful. From: NAKATO SARAH To: OKELLO JAMES Amount: UGX 150,000 Ref: "
       "FT26348KX01 Bal: UGX 300,000",
       "expense", "Okello James"},
      // The wallet's money taken or used to pay a loan or an overdraft back (Kiswahili "imekatwa
      // kulipa deni lako", has been deducted to pay your debt; "imetumika kulipa", has been used
      // to pay) is a repayment, not a reminder of one.
      {"Tsh 3,150 imekatwa kulipa deni lako la Songesha. Salio jipya la M-Pesa ni Tsh 10,000.",
       "transfer_out", "Songesha"},
      {"TLH7X2ABOG Imethibitishwa. Ksh151.50 kutoka kwa M-PESA yako imetumika kulipa Fuliza "
       "M-PESA. Salio jipya la M-PESA ni Ksh48.50.",
       "transfer_out", ""},
      // A label of several words between the name and its number ("Merchant Code", "Meter
      // No") is no part of the name.
      {"PAID.TID 128374661801.UGX 35,000 to CAFE JAVAS Merchant Code 500124.Charge UGX 0.Bal UGX "
       "23,000.",
       "expense", "Cafe Javas"},
      {"PAID.TID 128374661802.UGX 35,000 to UMEME YAKA Meter No 04231857612.Charge UGX 0.Bal UGX "
       "23,000.",
       "expense", "Umeme Yaka"},
      // Money paid into a loan from the wallet repays it; a loan credited to the wallet comes
      // in from it.
      {"TLH7X2ABIJ Confirmed. Ksh5,375.00 has been paid to your M-Shwari loan from M-PESA on "
       "17/12/26 at 10:00 AM. New M-PESA balance is Ksh1,000.00.",
       "transfer_out", "M-Shwari"},
      {"TLH7X2ABIK Confirmed. KCB M-PESA loan of Ksh3,000.00 credited to M-PESA on 17/12/26 at "
       "10:00 AM. New M-PESA balance is Ksh4,000.00.",
       "transfer_in", "Kcb M-Pesa"},
      // The payer after "by" in a bank's "paid in by NAME" and a wallet's "sent to your … account
      // by NAME".
      {"KES 5,000.00 paid in by KARIUKI JOHN via M-PESA to A/C 0160****789. Ref TLH7X2ABRC",
       "income", "Kariuki John"},
      {"UGX 50,000 has been sent to your Airtel Money account by OCHAN PETER. Bal UGX 55,000. TID "
       "128374660016",
       "income", "Ochan Peter"},
      // A deposit the owner pays into another's account is a payment, whatever its note says.
      {"Y'ello. You have paid UGX 20,000 to BETWAY UGANDA (Deposit). New balance UGX 80,000. ID "
       "21837467004",
       "expense", "Betway Uganda"},
      {"QK12AB34CD Confirmed. Ksh100.00 sent to SPORTPESA for account DEPOSIT on 17/12/26 at 10:00 "
       "AM. New M-PESA balance is Ksh500.00.",
       "expense", "Sportpesa"},
      // A loan sent to the owner's wallet comes in from their own loan account.
      {"Your Wewole loan of UGX 50,000 has been approved and sent to your Airtel Money account. "
       "TID 128374660015. Bal UGX 55,000. Repay by 14-Jan-2027.",
       "transfer_in", ""},
      // Kiswahili nouns of cash put in ("Uwekaji wa", the putting in of; "Kuweka pesa", to put
      // in money) are a deposit; a phrase joined to what follows ("bando la", a bundle of) is
      // no name.
      {"Kuweka pesa: TSh 50,000 kupitia wakala MAMA SHOP. Salio jipya TSh 99,000. Kumb "
       "12345678989",
       "transfer_in", "Mama Shop"},
      {"CRDB Wakala: Uwekaji wa TZS 100,000 kwenye akaunti 0150****700 umefanikiwa. Salio TZS "
       "148,000.",
       "transfer_in", ""},
      {"Umenunua bando la TSh 2,000. Salio lako jipya ni TSh 13,000. Kumb 8C12345773", "expense",
       ""},
      // Kiswahili "umepewa" (you were given) brings money in.
      {"Umepewa Tsh 2,000 bonasi. Salio jipya Tsh 71,500. Kumb: 8C12345796", "income", ""},
      // A plus sign says the money came in, a minus sign that it went out; the digits a masked
      // account shows before the currency are no amount.
      {"Transaction alert: Amount +5,000.00 UGX on A/C ***567. Narrative: MPESA. Balance "
       "100,000.00 UGX",
       "income", ""},
      {"A/C ***567 TZS +250,000.00 13/12/2026 TIPS TRANSFER. Bal TZS 300,000.00", "income", ""},
      {"A/C ***567 TZS -250,000.00 13/12/2026 TIPS TRANSFER. Bal TZS 50,000.00", "expense", ""},
      // The owner giving money back pays it out.
      {"You have refunded UGX 12,000 to JOHN DOE 256772123456. New balance UGX 18,000. TID "
       "12345670207",
       "expense", "John Doe"},
      // A sender known by a dotted code of the bank's switch keeps it whole: a word after a
      // full stop opens a sentence only when it ends at a blank.
      {"Transfer Successful. New balance is TSh 41,000. You have received TSh 40,000 from "
       "TIPS.NMB_BANK.3.Tigo, with TxnId: 25698400000123. 30/11/26 12:57.",
       "income", "TIPS.NMB_BANK.3.Tigo"},
      {"You have received TSh 40,000 from JUMA ALLY.Your new balance is TSh 41,000. TxnId: "
       "25698400000124.",
       "income", "Juma Ally"},
      // More labels of the other side: "Payee:", "Company:", Kiswahili "Mnufaika:"
      // (beneficiary), "Kampuni:" (company), "Mfanyabiashara:" (merchant), Kinyarwanda "Izina:"
      // (name).
      {"Payment successful. Payee: OKOA HARDWARE. Amount: UGX 35,000. Ref: 13600000790. "
       "Balance: UGX 5,000.",
       "expense", "Okoa Hardware"},
      {"Payment successful. Company: OKOA HARDWARE. Amount: KES 3,500. Ref: QK12ABC9ZA. Balance: "
       "KES 500.",
       "expense", "Okoa Hardware"},
      {"Malipo yamefanikiwa. Mnufaika: OKOA HARDWARE. Kiasi: TZS 35,000. Kumb: 7Q31RT5X9D. "
       "Salio: TZS 5,000.",
       "expense", "Okoa Hardware"},
      {"Malipo yamefanikiwa. Kampuni: OKOA HARDWARE. Kiasi: TZS 35,000. Kumb: 7Q31RT5X9E.",
       "expense", "Okoa Hardware"},
      {"Malipo yamefanikiwa. Mfanyabiashara: OKOA HARDWARE. Kiasi: TZS 35,000. Kumb: 7Q31RT5X9F.",
       "expense", "Okoa Hardware"},
      {"Izina: OKOA HARDWARE. Amafaranga: 3,500 RWF. ID: 13600000791. Asigaye: 500 RWF.", "expense",
       "Okoa Hardware"},
      // A receipt's "From:" label alone: money in.
      {"Transaction successful\nFrom: OKOA HARDWARE\nAmount: KES 3,500\nRef: QK12ABC9ZB\n"
       "Balance: KES 9,500",
       "income", "Okoa Hardware"},
      // The business after a paybill's or till's number.
      {"Payment of KES 3,500 to Paybill 400200 (OKOA HARDWARE) successful. Ref QK12ABC9ZC. Bal "
       "KES 500.",
       "expense", "Okoa Hardware"},
      {"Payment of KES 3,500 to Till 400200 OKOA HARDWARE successful. Ref QK12ABC9ZD. Bal KES 500.",
       "expense", "Okoa Hardware"},
      // Paid into the owner's account; a loan's disbursement; Kinyarwanda "yageze kuri konti
      // yawe" (has reached your account).
      {"Pension of UGX 250,000 paid into A/C 3100098765 on 04-12-2026. Bal UGX 1,250,000.",
       "income", ""},
      {"Loan disbursement of UGX 900,000 to A/C 3100098765 on 04-12-2026. Bal UGX 2,150,000.",
       "transfer_in", ""},
      {"Amafaranga 40,000 RWF yageze kuri konti yawe 4001239876. Asigaye: 140,000 RWF.", "income",
       ""},
      // The payer's phone between the name and its verb; a phone in square brackets.
      {"ATIENO GRACE (0712000321) has sent you KES 1,200. Ref QK12ABC9ZE. Bal KES 6,200.", "income",
       "Atieno Grace"},
      {"ATIENO GRACE 254712000321 has sent you KES 1,200. Ref QK12ABC9ZF. Bal KES 7,400.", "income",
       "Atieno Grace"},
      {"You have sent UGX 8,000 to OKOT JAMES [0772000321] on 04/12/2026. Fee UGX 500. Balance "
       "UGX 2,000. ID 13600000792",
       "expense", "Okot James"},
      // Kiswahili "kwa jina la NAME" (to the name of).
      {"Umetuma TSh 12,000 kwa jina la REHEMA SAIDI namba 0754000987. Ada TSh 300. Salio TSh "
       "3,000. Kumb 7Q31RT5X9G",
       "expense", "Rehema Saidi"},
      // A customer's payment to the owner's business, told from the business's side.
      {"QK12ABC9ZG Confirmed. Ksh750.00 paid to you by MUTUA PETER 254712000654 on 4/12/26 at "
       "11:00 AM. New balance is Ksh5,750.00.",
       "income", "Mutua Peter"},
      {"MUTUA PETER has paid UGX 7,500 for order 22. TID 13600000793. Bal UGX 57,500.", "income",
       "Mutua Peter"},
      // The plain past with the owner as its object; the role a till's receipt names its payer
      // by is no part of the name.
      {"OCHIENG PAUL paid UGX 6,500 to you. TID 13600000801. New balance UGX 16,500.", "income",
       "Ochieng Paul"},
      {"Customer AKINYI ROSE 0712000876 has paid KES 320.00 to your till 500123 on 4/12/26 at "
       "9:40 AM. New Till balance KES 2,320.00. Ref QK12ABC9ZK",
       "income", "Akinyi Rose"},
      // Kiswahili "Utumaji wa … kwa NAME" (the sending of … to); the holder after a bank
      // account's number, the slot's own words no name.
      {"Utumaji wa TSh 9,000 kwa REHEMA SAIDI umefanikiwa. Ada TSh 250. Salio TSh 1,000. Kumb "
       "7Q31RT5X9J",
       "expense", "Rehema Saidi"},
      {"You have sent KES 2,500.00 to bank account 0119283746 MUTUA PETER. Ref QK12ABC9ZL",
       "transfer_out", "Mutua Peter"},
      // Kiswahili "umehamisha … kwa NAME" (you have moved … to), "kulipia … kwa NAME" (to pay
      // for … to); a sender behind the network they sent from, after a comma.
      {"Umehamisha Tsh 5,000 kwa JOHN DOE 255713123456. Ada Tsh 300. Salio Tsh 15,000. Kumb "
       "12345678914",
       "expense", "John Doe"},
      {"Umefanikiwa kulipia Tsh 20,000 kwa AZAM TV akaunti 123456. Salio Tsh 5,000. Kumb "
       "12345678917",
       "expense", "Azam Tv"},
      {"Umepokea Tsh 5,000 kutoka AIRTEL MONEY, JOHN DOE 0784123456. Salio jipya ni Tsh 20,000. "
       "TID 12345678907",
       "income", "John Doe"},
      {"You have received TSh 5,000 from Airtel Money, New balance TSh 20,000. TxnId 12345678925",
       "income", ""},
      // A balance's label after a number with no name names no one.
      {"You have received TSh 5,000 from 0713123456, New balance TSh 20,000. TxnId 12345678927",
       "income", ""},
      {"You have received TSh 5,000 from 0713123456, Avail Bal TSh 20,000. TxnId 12345678928",
       "income", ""},
      // A currency written with a stop and a blank before the sum is no name of what was bought.
      {"QK12ABC9ZM confirmed. You bought Ksh. 20.00 of airtime on 4/12/26 at 9:00 AM. New M-PESA "
       "balance is Ksh80.00.",
       "expense", "Airtime"},
      // Kinyarwanda: the account "received" (yakiriye) money "sent by" (yoherejwe na) NAME;
      // money "coming from" (uvuye kwa) NAME; sent "to the account of" (kuri konti ya) NAME.
      {"Konti yawe 100012340000 yakiriye 40,000 RWF yoherejwe na MUGISHA ERIC. Ref FT26340RW9. "
       "Asigaye 90,000 RWF",
       "income", "Mugisha Eric"},
      {"Wakiriye 6,000 RWF uvuye kwa INGABIRE DIANE 0731000222. Amafaranga asigaye 9,000 RWF. "
       "TID 13600000831",
       "income", "Ingabire Diane"},
      {"Wohereje 40,000 RWF kuri konti ya MUGISHA ERIC 100012340001. Ref FT26340RW8. Asigaye "
       "50,000 RWF",
       "expense", "Mugisha Eric"},
      // French: "de NAME" (from), "à NAME" (to), an agent's deposit and withdrawal.
      {"Vous avez reçu 7000 RWF de MUGISHA ERIC (250788000333) le 04/12/2026. Nouveau solde: "
       "9000 RWF. ID: 13600000841",
       "income", "Mugisha Eric"},
      {"Vous avez payé 2500 RWF à BOULANGERIE NEZA le 04/12/2026. Nouveau solde: 6500 RWF. ID: "
       "13600000842",
       "expense", "Boulangerie Neza"},
      {"Dépôt de 10000 RWF effectué par l'agent INGABIRE DIANE. Nouveau solde: 16500 RWF. ID: "
       "13600000843",
       "transfer_in", "Ingabire Diane"},
      {"Retrait de 5000 RWF chez l'agent INGABIRE DIANE effectué. Frais 200 RWF. Solde: 11300 "
       "RWF. ID: 13600000844",
       "transfer_out", "Ingabire Diane"},
      // The receiver named before "received … from you" and Kiswahili "amepokea"; the sender
      // after "sent by" and Kiswahili "uliyotumiwa na" (which you were sent by).
      {"OKOT JAMES received UGX 9,000 from you. Bal UGX 1,000. TID 13600000852", "expense",
       "Okot James"},
      {"OKOT JAMES amepokea TSh 9,000 kutoka kwako. Salio TSh 1,000. Kumb 7Q31RT5X9R", "expense",
       "Okot James"},
      {"You have received KES 650.00 sent by WAMBUI ROSE. Ref QK12ABC9ZP. Balance KES 900.00",
       "income", "Wambui Rose"},
      {"Umepokea TSh 9,000 uliyotumiwa na REHEMA SAIDI. Salio TSh 19,000. Kumb 7Q31RT5X9S",
       "income", "Rehema Saidi"},
      // The owner's own plain past keeps its way.
      {"You paid UGX 6,500 to OCHIENG PAUL. TID 13600000802. New balance UGX 3,500.", "expense",
       "Ochieng Paul"},
      // A charge given back is money in, though no other sum stands beside it.
      {"Your transaction fee of UGX 1,500 has been refunded. New balance UGX 31,500. TID "
       "13600000794",
       "transfer_in", ""},
      {"Charges of KES 27.00 have been reversed to your M-PESA account. New M-PESA balance is Ksh "
       "1,027.00.",
       "transfer_in", ""},
      // Kiswahili "umepewa mkopo" (you were given a loan).
      {"Umepewa mkopo wa TSh 60,000 kupitia M-Pawa. Salio la M-Pesa TSh 65,000. Kumb 7Q31RT5X9H",
       "transfer_in", "M-Pawa"},
      // Kinyarwanda "wahawe inguzanyo" (you were given a loan).
      {"Y'ello. Wahawe inguzanyo ya RWF 10000 kuri konti yawe ya Mokash. Ref 29984107326",
       "transfer_in", "Mokash"},
      // "@" and "#" inside a till's name.
      {"QK12ABC9ZH Confirmed. Ksh450.00 paid to PIZZA INN @ JUNCTION. on 4/12/26 at 1:01 PM.New "
       "M-PESA balance is Ksh1,050.00. Transaction cost, Ksh0.00.",
       "expense", "Pizza Inn @ Junction"},
      {"You have paid UGX 12,000 to STALL #12 OWINO MARKET on 2026-12-04. Fee UGX 0. Balance UGX "
       "8,000. TID 13600000795",
       "expense", "Stall #12 Owino Market"},
      // The pocket a payment came into ends the payer's name; money moved from another of the
      // owner's pockets into M-PESA is money in.
      {"QK12ABC9ZI Confirmed. You have received Ksh650.00 from WAMBUI ROSE in your Pochi la "
       "Biashara on 4/12/26 at 2:01 PM. New Pochi la Biashara balance is Ksh2,650.00.",
       "income", "Wambui Rose"},
      {"QK12ABC9ZJ Confirmed. Ksh2,000.00 transferred from your Pochi la Biashara to M-PESA on "
       "4/12/26. M-PESA balance is Ksh2,370.00.",
       "transfer_in", ""},
      // Luganda "otadde" (you have put in) and "akuweerezza" (he has sent you).
      {"Otadde UGX 40,000 ku akawunti yo okuyita ku agent NALUBEGA SHOP. Bbalansi yo UGX 45,000. "
       "ID: 13600000796",
       "income", ""},
      {"NALUBEGA SARAH akuweerezza UGX 6,000. Bbalansi yo UGX 51,000. ID: 13600000797", "income",
       "Nalubega Sarah"},
      // M-PESA's Kiswahili deposit, its verb alone before the sum ("Weka", put in); money moved
      // out of the owner's M-Shwari ("imehamishwa kutoka (kwa) akaunti ya M-Shwari").
      {"QK12ABC9ZK Imethibitishwa tarehe 4/12/26 saa 10:30 AM Weka Ksh3,000.00 kwa 287400 - "
       "BARAKA AGENCIES Baki yako mpya ya M-PESA ni Ksh3,400.00.",
       "transfer_in", "Baraka Agencies"},
      {"QK12ABC9ZL Imethibitishwa. Ksh2,500.00 imehamishwa kutoka akaunti ya M-Shwari tarehe "
       "4/12/26 saa 9:40 PM. Baki yako mpya ya M-PESA ni Ksh5,900.00.",
       "transfer_in", "M-Shwari"},
      {"QK12ABC9ZM Imethibitishwa. Ksh2,500.00 imehamishwa kutoka kwa akaunti ya M-Shwari tarehe "
       "4/12/26 saa 9:40 PM. Baki yako mpya ya M-PESA ni Ksh5,900.00.",
       "transfer_in", "M-Shwari"},
      {"QK12ABC9ZN Imethibitishwa. Umehamisha Ksh1,500.00 kutoka kwa akaunti yako ya KCB M-PESA "
       "tarehe 4/12/26 saa 9:40 PM. Baki yako mpya ya M-PESA ni Ksh5,900.00.",
       "transfer_in", "Kcb M-Pesa"},
      // Money moved to the owner's own pocket, and an overdraft's money paid out to the wallet.
      {"TKM8U2S5TE Confirmed, Ksh1,000.00 has been moved from your M-PESA account to your Pochi "
       "account on 15/11/25 at 8:00 AM.. New M-PESA balance is Ksh370.00. New Pochi balance is "
       "Ksh2,210.00.",
       "transfer_out", "Pochi"},
      {"You have received 5000 RWF from MoMoAdvance (*********552) at 2026-10-28 21:14:06. "
       "Message from sender: K'Avance. Balance:5120 RWF. FT Id: 31508264173.",
       "transfer_in", "MoMoAdvance"},
      // A sentence saying how much the balance grew or shrank by: that sum moved.
      {"Salio lako limeongezeka kwa TSh 18,000. Salio jipya TSh 48,000. Kumb 7Q31RT5X9A", "income",
       ""},
      {"Salio lako limepungua kwa TSh 4,000. Salio jipya TSh 44,000. Kumb 7Q31RT5X9B", "expense",
       ""},
      {"Your balance has increased by UGX 18,000. New balance UGX 48,000. ID 13600000781", "income",
       ""},
      // Money "topped up" into or "added to" the owner's own account.
      {"Your account balance has been topped up with KES 1,500. New balance KES 4,500. Ref "
       "QK12ABC9ZZ",
       "income", ""},
      {"Akaunti yako imeongezewa TSh 18,000. Salio jipya TSh 48,000. Kumb 7Q31RT5X9C", "income",
       ""},
      // An agent's float in English nouns: a customer's cash-out fills it, a deposit empties it.
      {"Cash withdrawal of UGX 40,000 by OKOT JAMES (256772000999) was successful. Commission "
       "UGX 600. Float balance UGX 900,000. TID 13600000782",
       "transfer_in", "Okot James"},
      {"Cash deposit of KES 4,000 to WANJIKU ROSE 0712000999 was successful. New float balance "
       "KES 46,000. Ref QK12ABC9ZY",
       "transfer_out", "Wanjiku Rose"},
      // Kiswahili "umekopa" (you borrowed): a loan paid into the wallet.
      {"Umekopa TSh 40,000 kupitia Songesha. Salio jipya TSh 41,000. Kumb: 8Q12WE3R4T",
       "transfer_in", "Songesha"},
      {"JOHN DOE has transferred KES 2,000.00 to you. Ref QK12ABC3DE. Bal KES 5,000.00", "income",
       "John Doe"},
      {"Cashback of KES 50.00 has been credited to your M-PESA account. New balance KES 1,050.00.",
       "income", ""},
      {"Interest of UGX 1,250 has been credited to your savings account. Bal UGX 101,250", "income",
       ""},
      {"You have repaid UGX 50,000 of your MoKash loan. New balance UGX 5,000.", "transfer_out",
       ""},
      {"Debit Alert! Acct: ***1234 Amt: KES 5,000.00 Desc: MPESA B2C 254712345678 JANE DOE Date: "
       "12-12-2026 Bal: KES 4,000.00",
       "expense", "Jane Doe"},
      {"Dear Customer, Inward RTGS of KES 100,000.00 from ABC LIMITED credited to your account "
       "***1234 on 12-12-2026.",
       "income", "Abc Limited"},
      {"Your payment of KES 2,000 has been received by JOHN OMONDI. Ref QK12ABC3DE", "expense",
       "John Omondi"},
      {"Wabikije 20,000 RWF kuri konti yawe kuri agent JEAN (250788123456). Ubu ufite 25,000 RWF.",
       "transfer_in", "Jean"},
      {"Ndugu mteja, akaunti yako 0150xxxx1234 imetolewa TZS 10,000 kwa ajili ya malipo ya "
       "LUKU. Kumb: CRD1234567",
       "expense", "Luku"},
      {"Umepokea TZS 30,000 kutoka TIPS - JOHN MUSHI - NMB. Kumb: CRD1234567. Salio TZS 40,000",
       "income", "John Mushi"},
      {"Transaction alert: KES 3,000.00 withdrawn from ATM at KENCOM on 12/12/2026. Bal KES "
       "5,000.00",
       "transfer_out", "Cash withdrawal"},
      {"Y'ello. You have received UGX 100,000 from your bank account at CENTENARY BANK. New "
       "balance UGX 110,000. ID 12345678901",
       "transfer_in", ""},
      {"*162*TxId:29914500001*S*Your payment of 15000 RWF to Mokash Savings with token  and ET "
       "Id: 20260817000000008879200001 was completed at 2026-08-17 09:12:44. Fee 0 RWF.",
       "transfer_out", "Mokash Savings"},
      {"Card PAYMENT of KES 480.00 on QUICKMART LIMITED>Nairobi KE 12-06-2026 10:27 AM Avail Bal "
       "KES 45,320.00. Co-operative Bank.",
       "expense", "Quickmart Limited"},
      {"Card PAYMENT of USD 23.20 on GOOGLE *YOUTUBE PREM>+16502530000 US 01-JUL-2025 21:59:00 "
       "Avail Bal KES 45,320.00.",
       "expense", "Google *Youtube Prem"},
      {"UHP7K3N9AA Confirmed. You have purchased Ksh1,000.00 SAFARICOM DATA BUNDLES on 16/8/26 at "
       "11:30 AM. New M-PESA balance is Ksh12,980.00.",
       "expense", "Safaricom Data Bundles"},
      {"DKF4Q8ZP2AA imethibitishwa. Umepokea Tshs 35,000.00 kutoka BANK : 255754310000 - HALIMA "
       "JUMA SAIDI tarehe 30/10/2026 saa 14:59:30.",
       "income", "Halima Juma Saidi"},
      // A bank named by its short name alone, or with its country and company words, is the
      // owner's own account there; a shop that bears a bank's word is not.
      {"Y'ello. You have received UGX 100,000 from ABSA UGANDA on 2026-12-12 10:00:00. New "
       "balance UGX 110,000. Transaction ID 12345678901.",
       "transfer_in", "Absa"},
      {"Y'ello. You have received UGX 100,000 from EQUITY HARDWARE on 2026-12-12 10:00:00. New "
       "balance UGX 110,000. Transaction ID 12345678901.",
       "income", "Equity Hardware"},
      // What a bundle was bought for names no one.
      {"Umelipia tsh 5,000 kwa ajili ya kifurushi, salio lako jipya ni tsh 6,698.", "expense", ""},
  };
  expect_kinds_and_payees(cases);
  // Who speaks: a bank that opens with its name, MTN's own greeting before a bank's name.
  for (const auto& [text, provider] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Centenary: Dear JOHN, your A/C **517 has been credited with UGX 150,000 on 12-12-2026 "
            "being MTN MoMo deposit from 256772123456. Bal UGX 300,000",
            ""},
           {"Y'ello. You have transferred UGX 100,000 to your bank account 0123456789 at DFCU "
            "BANK. Fee UGX 1,000. New balance UGX 10,000. ID 12345678901",
            "MTN MoMo"},
           // The bank that holds the other side's account does not speak.
           {"*162*TxId:31702840001*S*Your payment of 3500 RWF to PATRICK NIYONZIMA at EQUITY BANK "
            "with token  was completed at 2026-11-03 19:42:18. Fee 20 RWF. Balance: 1863 RWF .",
            "MTN MoMo"},
       }) {
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(got->provider, provider) << text;
  }
  // A bank's note of a wallet transfer is the bank's message, and names the other side.
  const auto noted = parse_momo_sms(
      kToday,
      "Your A/c 0112****1234 has been credited with KES 5,000.00 Ref: FT2634612345 Narrative: "
      "MPESA C2B 254712345678 JOHN DOE. Avail Bal KES 9,000.00");
  ASSERT_TRUE(noted.has_value());
  EXPECT_EQ(noted->provider, "");
  EXPECT_EQ(noted->payee, "John Doe");
}

// A notice's word inside a name ("KAPINGA", "SHIPPING", "OFFERING") makes no notice of a
// movement that carries no code or balance to prove it.
TEST(SmsClasses, ANoticesWordInsideANameIsNoNotice) {
  const KindAndPayee cases[] = {
      {"Muamala umefanikiwa TZS12000 AIRTEL kwenda FARAJI KAPINGA 255754118203", "expense",
       "Faraji Kapinga"},
      {"Muamala umefanikiwa TZS320,000 NBC kwenda BOLLORE SHIPPING AGENCY LTD 011103004211",
       "expense", "Bollore Shipping Agency Ltd"},
      {"Muamala umefanikiwa TZS32,000 AIRTEL kwenda BONUS MWITA 255684118203", "expense",
       "Bonus Mwita"},
      {"Absa confirms a transfer of UGX 300,000.00 from Acc. ending ***47 to 0041203399 ST PAUL "
       "OFFERING ACCOUNT on 03/11/2026 at 10:00.",
       "expense", "St Paul Offering Account"},
      {"Absa confirms a transfer of UGX 300,000.00 from Acc. ending ***47 to 0041203399 KASI "
       "PROMOTIONS LTD on 03/11/2026 at 10:00.",
       "expense", "Kasi Promotions Ltd"},
  };
  expect_kinds_and_payees(cases);
  // The words themselves still mark their notices.
  for (const char* notice :
       {"Never share your PIN. Mpesa will never ask for it. Ksh 500 is the fee for a reset.",
        "Special offer! Get 1GB for UGX 5,000 today only. Hurry."}) {
    SCOPED_TRACE(notice);
    EXPECT_FALSE(parse_momo_sms(kToday, notice).has_value());
  }
}

// Words of a movement that stand in the other side's name or in the owner's own note are no
// verb: the confirmation's own verb gives the way.
TEST(SmsClasses, ANameOrANoteIsNoVerb) {
  const KindAndPayee cases[] = {
      {"QK41PL7XZA Confirmed. Ksh500.00 sent to RECEIVED  ODHIAMBO 0724111222 on 3/1/26 at 8:47 "
       "AM. New M-PESA balance is Ksh1,914.26. Transaction cost, Ksh7.00.",
       "expense", "Received Odhiambo"},
      {"QK41PL7XZB Confirmed.You have received Ksh4,425.00 from MOZZART WITHDRAWALS. on 5/10/26 "
       "at 6:34 PM.New M-PESA balance is Ksh4,523.11.",
       "income", "Mozzart Withdrawals"},
      {"Trans. ID: 2248310527700 You have sent 5,000.00Ksh to\nOTIENO in reference to rent "
       "deposit.\nYour available balance is\n105.00Ksh.",
       "expense", "Otieno"},
      {"QK41PL7XZC Confirmed. Ksh500.00 sent to MWANGI PROPERTIES for account received rent jan "
       "on 31/5/26 at 1:08 PM New M-PESA balance is Ksh0.54. Transaction cost, Ksh0.00.",
       "expense", "Mwangi Properties"},
      {"0426KNVK Accepted. You have sent TZS 80,000.00 to DEVOTHA LYIMO - Airtel Money "
       "(255694XXXXXX) for deposit ya nyumba on 2026-04-26 12:10. Charge is FREE. Updated balance "
       "is TZS 550.00.",
       "expense", "Devotha Lyimo"},
      // A payer's note that calls the money its withdrawal: the owner's winnings came in.
      {"Y'ello. You have received UGX 150,000 from SPORTYBET (Withdrawal). New balance UGX "
       "220,000. ID 21837466912",
       "income", "Sportybet"},
      // The same note glued after the payer's name by a comma, as Airtel writes it.
      {"RECEIVED UGX 64,000 from 256200300400,BETPAWA UGANDA LTD,Withdrawal. Balance UGX 326,450. "
       "Trans ID:158204183396.",
       "income", "Betpawa Uganda Ltd"},
      {"RECEIVED UGX 50,000 from 256704286153,GRACE NABWIRE,loan repayment. Balance UGX "
       "1,670,150. Trans ID:158204183414.",
       "income", "Grace Nabwire"},
      {"RECEIVED. TID 158204183423. UGX 50,000 from 704286153, GRACE NABWIRE,Withdrawal. Bal UGX "
       "1,670,150.",
       "income", "Grace Nabwire"},
      // A bank that signs the money taken: the narration after the balance is no verb of the
      // unsigned sum.
      {"CENTENARY: Dear AGNES, a trxn of 36,000 on your A/C **382 on 06-07-2026 at 16:11. "
       "Bal:5,829 (Funds Transfer/Sent by OKELLO). Call 0800200555",
       "income", "Okello"},
      {"CENTENARY: Dear AGNES, a trxn of 36,000 on your A/C **382 on 06-07-2026 at 16:11. "
       "Bal:5,829 (Withdrawal reversal). Call 0800200555",
       "income", "Withdrawal reversal"},
      {"CENTENARY: Dear AGNES, a trxn of -36,000 on your A/C **382 on 06-07-2026 at 16:11. "
       "Bal:5,829 (Funds Transfer/Sent by OKELLO). Call 0800200555",
       "expense", "Okello"},
      // The verb in the confirmation still speaks where the name repeats it.
      {"Withdraw Tsh42,000.00 kwa 123456 - WITHDRAW POINT SHOP. Salio jipya Tsh5,000.00. "
       "Kumbukumbu QK41PL7XZD",
       "transfer_out", "Withdraw Point Shop"},
  };
  expect_kinds_and_payees(cases);
}

// Where the owner's own account stands in the sentence gives the way: money moved "to your
// A/C" by another came in, money moved "from your account" went out, a wallet's money moved to
// the owner's account is their own; a debit said as a noun, a loan approved and paid out, a
// loan taken back, and interest earned say theirs.
TEST(SmsClasses, TheOwnersAccountInTheSentenceGivesTheWay) {
  const KindAndPayee cases[] = {
      {"KCB: Dear AISHA, TZS 600,000.00 has been transferred to your A/C ****5521 from MWANZA "
       "FISHING COMPANY LIMITED on 14/11/2026. Ref FT26318KC2.",
       "income", "Mwanza Fishing Company Limited"},
      {"Dear Customer, OKELLO JOHN has transferred UGX 200,000 to your A/C 3100****78 on "
       "13-12-2026. Bal: UGX 450,000.",
       "income", "Okello John"},
      {"Dear Customer, KES 10,000.00 has been transferred from your account 0110****567 to your "
       "M-PESA 0712345678 on 13/12/2026. Bal KES 2,000.00.",
       "expense", ""},
      {"BK: You have transferred RWF 20,000 from MoMo 250788415207 to your account 100172094813. "
       "Balance RWF 312,000",
       "transfer_in", ""},
      {"Your account 1002****551 has been credited with UGX 50,000.00 from MTN MOMO 256772418305 "
       "NAKATO SARAH. Ref FT26307ABCDS. Equity Bank",
       "income", "Nakato Sarah"},
      {"Dear Customer, a debit transaction of KES 5,000.00 has occurred on your account ****2207 "
       "on 14/12/2026. Bal KES 10,200.00",
       "expense", ""},
      {"UKM2B7D4QK Confirmed. Your KCB M-PESA loan of Ksh5,000.00 has been approved and disbursed "
       "to your M-PESA account on 13/12/26 at 9:20 AM. New M-PESA balance is Ksh5,150.00. Loan "
       "due on 12/1/27.",
       "transfer_in", "Kcb M-Pesa"},
      {"Y'ello. UGX 20,000 has been deducted from your Mobile Money account towards your overdue "
       "MoKash loan. Outstanding loan UGX 34,500. New balance: UGX 0. Transaction ID: "
       "42518830674.",
       "expense", ""},
      {"You have earned interest of UGX 1,250. New balance UGX 51,250. Transaction ID: "
       "28374650236.",
       "income", ""},
      {"Congratulations! You have earned KES 45.20 interest on your Airtel Money savings. New "
       "balance KES 1,045.20.",
       "income", ""},
  };
  expect_kinds_and_payees(cases);
}

// Kinyarwanda: a date's words after a name end it; words of money given, returned, deposited
// and withdrawn at an agent give the way; a government agency's "Wakala wa" and a bill's
// "control number" and "PRN" are read as a name's own and its end.
TEST(SmsClasses, KinyarwandaWordsAndBillersNamesEndTheirSlots) {
  const KindAndPayee cases[] = {
      {"Y'ello. Wakiriye amafaranga RWF 1500 kuva kuri Aline UWASE ku itariki 2026-10-12 saa "
       "10:20. Usigaranye RWF 4,000. Ref 29971904259",
       "income", "Aline UWASE"},
      {"*165* TID MP261030.0731.C20950*S* Kohereza Rwf 3000 kuri Jean Paul NIYONZIMA byakunze. "
       "Ubu mufite Rwf 4100. *KR#",
       "expense", "Jean Paul NIYONZIMA"},
      {"*164*S*Y'ello, Waguze 1,000 RWF y'ama inite kuri 0788415927 tariki 2026-10-27 09:12:44. "
       "Usigaranye 4,000 RWF. TxId: 31550000003.",
       "expense", "Airtime"},
      // "nomero" (number) before a phone names no one
      {"Yello, Wohereje RWF 2,000 kuri nomero 0788415207. Usigaranye RWF 4,000. TxId: "
       "31550000004.",
       "expense", ""},
      {"Y'ello. Uhawe RWF 8000 na Patrick BIZIMANA (250782311409) tariki 12/10/2026. Usigaranye "
       "RWF 26350. Ref 31331284080",
       "income", "Patrick BIZIMANA"},
      {"BK: Konti yawe 100172058346 yongereweho RWF 125,000 ku itariki 25/10/2026. Asigaye: RWF "
       "367,294",
       "income", ""},
      {"*165*R*Y'ello, MTN RWANDACELL LIMITED yagusubije 1000 RWF kuri konti yawe ya mobile money "
       "ku itariki 2026-10-29 14:28:09. Usigaranye:18501 RWF.*KR#",
       "transfer_in", "Mtn Rwandacell Limited"},
      {"*151*TID CI261030.1331.B11211*R* Kubitsa Rwf 10,000 kwa agent NIYONSABA Shop 0732118406 "
       "byakunze. Ubu mufite Rwf 24,100. *KR#",
       "transfer_in", "NIYONSABA Shop"},
      {"*154* TID CO261022.1012.A41731*S* Kubikuza Rwf 10,000 kwa agent MUKAMANA Store "
       "0733418206 byakunze. Ikiguzi Rwf 300. Ubu mufite Rwf 4,100. *KR#",
       "transfer_out", "MUKAMANA Store"},
      {"Malipo yamefanikiwa. Namba ya kudhibiti 991418203517. Kiasi TZS 20,000. Taasisi: WAKALA "
       "WA VIPIMO. Muamala BK41820307.",
       "expense", "Wakala Wa Vipimo"},
      {"KUMB:19ec71d3a04f5816 Muamala umefanikiwa TZS45000 DAWASA kwenda 991418203514 "
       "Risiti:003-19ec71d3a04f5816 2026-11-14 19:16:49  CRDB SIMBANKING APP",
       "expense", "Dawasa"},
      {"Payment of TZS 30,000.00 to TANESCO control number 994120338127 successful. Ref "
       "EX26111800143. Exim Bank",
       "expense", "Tanesco"},
      {"Dear Customer, your payment of UGX 1,200,000 to URA PRN 2260012345678 has been processed. "
       "Stanbic Bank",
       "expense", "Ura"},
  };
  expect_kinds_and_payees(cases);
}

// A bank's passive verb on the owner's account, a plus sign, or a "Cr"/"Dr" beside the amount
// gives the way, whatever the narration says; a credit "to" another is the owner's money out.
TEST(SmsClasses, ABanksOwnVerbOrMarkGivesTheWay) {
  const KindAndPayee cases[] = {
      {"Your account 731****052 has been debited with KES 5,000.00 on 06/02/2026 at 11:44 for "
       "Deposit on land. Ref: FTC260206KQWE. For queries, call 0711056444",
       "transfer_out", ""},
      {"ALERT: Your account no. 5XXXXX7302 has been credited with KES 5,000.00 for MPESA "
       "WITHDRAWAL on 06/04/2026.  DTB",
       "transfer_in", ""},
      {"A/C XXXX1234: Dr. KES 2,500.00 on 13-Dec-2026 MPESA DEPOSIT 254722418305. Avl Bal KES "
       "7,500.00",
       "transfer_out", ""},
      {"KES 2,500.00 CR on A/C XXXX1234 13-Dec-2026 CASH WITHDRAWAL REVERSAL. Avl Bal KES "
       "10,000.00",
       "transfer_in", ""},
      {"Transaction alert: Amount +50,000.00 UGX on A/C ***567. Narrative: MOMO WITHDRAWAL. "
       "Balance 95,000.00 UGX",
       "transfer_in", ""},
      {"Dear Client, KES 21340.50 Cr to your Acc. ending with 4182.", "income", ""},
      // Cash taken out of the account at a bank's agent (Kiswahili "imetolewa … kwa Wakala").
      {"Ndugu SELEMANI RAJABU ,TSH 200,000.00 imetolewa kwenye AC:050*****3862 kwa Wakala 51374 "
       "Tar 12-08-2026 17:08 REF:718306245093.",
       "transfer_out", "Cash withdrawal"},
      // A payment reversed, by its heading or by the merchant's own verb, comes back.
      {"REVERSED. TID 152347000111. UGX 35,000 to UMEME LIMITED  Mobile App Charge UGX 0. Bal UGX "
       "35,037. 23-July-2026 17:09",
       "transfer_in", "Umeme Limited"},
      {"Y'ello. JUMIAUG  has reversed UGX 36000 to your mobile money account. New balance is:UGX "
       "46458.",
       "transfer_in", "Jumiaug"},
      // A plus sign on a bank's bare sum; a card's refund by its label.
      {"CENTENARY: Dear AGNES, a trxn of +3,125 on your A/C **382 on 31-07-2026 at 23:59. "
       "Bal:5,829 (Interest Credit). Call 0800200555",
       "income", "Interest Credit"},
      {"Refund:NETFLIX.COM, NL USD 9.99 Card:4232***7316 Date:19.01.2517:39 Bal:TZS933041.06",
       "transfer_in", ""},
      {"Your transaction of Kshs. 4,500.0 has been credited to 254722318406 GRACE KAMAU. Ref: "
       "EQA0718C2D914B6",
       "expense", "Grace Kamau"},
      // a card's hold released brings the money back
      {"Dear JEAN, Auth Reversal for card 5198..3306 Date:2026-08-13 06:26:07 Amt: RWF 12 000.00 "
       "Details:SIMBA SUPERMARKET REMERA . Customer Care: +250788190000",
       "transfer_in", "Simba Supermarket Remera"},
      // the receiver labelled, their phone before the name
      {"MPESA payment accepted. Cust Ref: 0741604188 Amt KES: 80 Trans ID: 17915569418306 "
       "Recipient: 0741604188-DENNIS WEKESA WAFULA",
       "expense", "Dennis Wekesa Wafula"},
      // A payment cleared in from another bank is another's money, though it names no one; a
      // deposit that names no channel is the owner's own.
      {"Dear ROY : KES 47500 Inward Clg EFT has been deposited to account ending with 7860001 on "
       "4-10-2026 .For any queries call 0709800000",
       "income", ""},
      {"Dear ROY : KES 47500 has been deposited to account ending with 7860001 on 4-10-2026 .For "
       "any queries call 0709800000",
       "transfer_in", ""},
      // A bank's noun for the entry says the way where no verb does; the closing lines that ask
      // the owner to call or to reply name no other side.
      {"Dear Customer, a credit has been made to your account 0123****89 of UGX 500,000 on "
       "09/11/2026. For any enquiries call 0800100200.",
       "income", ""},
      {"Dear Customer, a debit has been made on your account 0123****89 of KES 2,000.00 on "
       "09/11/2026. Reply STOP to 22555 to end alerts.",
       "expense", ""},
      {"Dear Customer, your account 0123****89 has been debited with UGX 75,000 on 09/11/2026. Bal "
       "UGX 80,000 Reply STOP to End Alerts",
       "expense", ""},
      {"UGX 75,000 credited to A/C 0123****89 on 09/11/2026. For any enquiries call Stanbic "
       "Customer Care Centre on 0800250250",
       "income", ""},
      {"You have received UGX 5,000 from 256772000111 on 09/11/2026. For any enquiries call "
       "0800100200 or write to CARE DESK.",
       "income", ""},
      {"Dear Customer, UGX 50,000 has been credited to your account. Thank you for banking with "
       "us. For any enquiries please call 0800100200 or email to support",
       "income", ""},
      {"Your A/C 0123****89 has been credited with UGX 50,000 For any Enquiries call Customer Care "
       "on 0800100200",
       "income", ""},
  };
  expect_kinds_and_payees(cases);
}

// A receiver's or payer's name after a number written in groups, in square brackets or after the
// network's name in brackets; the bank in brackets after the holder's account; a merchant after
// its MoMoPay number.
TEST(SmsClasses, ANameBesideItsNumberInEveryForm) {
  const KindAndPayee cases[] = {
      {"UGX 20,000 received from 256772111222 [NAKATO SARAH] on Dec 15, 2026 2:23 PM. Balance "
       "UGX 61,000. ID 21837466507",
       "income", "Nakato Sarah"},
      {"Received UGX 20,000 from +256 772 111 222 NAKATO SARAH Bal UGX 61,000 TID 128374660901",
       "income", "Nakato Sarah"},
      {"You have sent UGX 20,000 to 256752111222 (Airtel) NAKATO SARAH Fee UGX 1,000 Bal UGX "
       "40,000 ID 21837466512",
       "expense", "Nakato Sarah"},
      {"dfcu: UGX 250,000.00 transferred to JOHN DOE A/C 01234567 (Stanbic) via EFT on "
       "15/12/2026. Ref FT26349AB003. Bal UGX 120,000.00",
       "expense", "John Doe"},
      {"Payment to MoMoPay 482910 CAFE JAVAS of UGX 35,000 successful. New balance UGX 6,000. ID "
       "21837466210",
       "expense", "Cafe Javas"},
      // "successful" after the number names no one.
      {"Airtime recharge of UGX 1,000 to 256772418305 successful. New balance UGX 34,000. ID "
       "21837466221",
       "expense", "Airtime"},
      // A help line after "Kwa" names no one.
      {"Umepokea TZS 100,000.0 kutoka ZAINABU ALLY AC: 11402958 kwenda AC:01527***3814 REF: "
       "19ec6b2e5f8a0d37 2026-06-15 07:41:19. Kwa msaada piga 0755197700",
       "income", "Zainabu Ally"},
      // A bank of three words, a sender's whole country before the service, a registered name
      // joined by a slash, a shop's own "'S", a network's own company.
      {"TJ58K2L7YH Confirmed.You have received Ksh425.00 from BANK OF AFRICA 972900 on 5/10/25 at "
       "6:34 PM New M-PESA balance is Ksh523.11.",
       "transfer_in", "Bank Of Africa"},
      {"UEUKB7RJEB confirmed. You have received Ksh12,852.00 from Mary Wambui in Saudi Arabia via "
       "Sendwave on 30/5/26 at 8:06 PM. New M-PESA balance is Ksh12,852.00.",
       "income", "Mary Wambui"},
      {"Dear OTIENO, online purchase of KES 149.00 has been made on your card 529058******7326 at "
       "APPLE.COM/BILL on 2026-06-02 11:49:30.  For queries, call 0709800000.",
       "expense", "Apple.com/Bill"},
      {"TJK4M8R2KE Confirmed. Ksh70.00 paid to KAMAU/NJERI STORES. on 20/10/24 at 4:21 PM.New "
       "M-PESA balance is Ksh123.12. Transaction cost, Ksh0.00.",
       "expense", "Kamau/Njeri Stores"},
      {"TJK4M8R2KF Confirmed. Ksh70.00 paid to MCDONALD'S. on 20/10/24 at 4:21 PM.New M-PESA "
       "balance is Ksh123.12. Transaction cost, Ksh0.00.",
       "expense", "Mcdonald's"},
      {"Z27KM419 Confirmed.\nYou have received Tsh1,000 from\nVODACOM TANZANIA\non 27/1/14 at "
       "1:19 PM\nNew M-PESA balance is Tsh214,676",
       "income", "Vodacom Tanzania"},
      // A bank's description of a transfer names its party after "from".
      {"ALERT: Your account no. XXXXXXX has been credited with TZS 500000 for FUNDS TRANSFER FROM "
       "JOHN MUSHI on 22/06/2026.Thank you. Diamond Trust Bank",
       "income", "John Mushi"},
      // The owner's card before the merchant: the slot after it names the merchant.
      {"Umelipa TZS 65000 kwa kadi inayoishia 4918 kwa GAME MLIMANI CITY, tar 18-05-2026 15:13.",
       "expense", "Game Mlimani City"},
      // A machine joined to its place is no name.
      {"Dear customer, your account ***123 has been debited with TZS 50,000 for ATM/ARUSHA on "
       "12/12/2026. Bal TZS 10,000",
       "expense", ""},
      // A bank's own collection account before the bank keeps the bank.
      {"RL34TY60AW Confirmed. You have received Ksh5,000.00 from Equity Bulk Account 300600 - "
       "EQUITY BANK on 3/12/26 at 6:01 PM New M-PESA balance is Ksh5,521.00.",
       "transfer_in", "Equity Bank"},
      // A business's name may open with a short number; a phone's or an amount's digits open
      // none.
      {"TLH7X2ABHQ Confirmed. Ksh350.00 sent to 24 HOUR PHARMACY 254722618304 on 3/12/26 at 1:04 "
       "PM. New M-PESA balance is Ksh2,000.00.",
       "expense", "24 Hour Pharmacy"},
      {"Y'ello. 1000 Hills Bakery has deducted UGX 36000 from your mobile money account. New "
       "balance is:UGX 10458.",
       "expense", "1000 Hills Bakery"},
      {"Ksh 7,000.00 sent to KCB account 7 HILLS HOTEL 8061952 has been received on 08/07/2026 at "
       "09:35 PM. M-PESA Ref UG7RK52HT4.",
       "expense", "7 Hills Hotel"},
      {"You have sent UGX 20,000 to 256 772 111222 on 12/12/2026. Fee UGX 500. Bal UGX 4,000. ID "
       "21837466513",
       "expense", ""},
      {"GWX_1780263915011.Umepokea Tsh 1,500 kupitia CRDB SIMBANKING 30/11/2026 06:57:39.",
       "income", "Crdb Simbanking"},
  };
  expect_kinds_and_payees(cases);
}

// Money into a savings pocket the wallet names by its product, and money the wallet says was
// sent to it with no bank behind it.
TEST(SmsClasses, PocketsAndPrizesByTheirWords) {
  const KindAndPayee cases[] = {
      {"Airtel Money: You have deposited UGX 20,000 to your Wewole Savings. TID 128374661001. Bal "
       "UGX 5,000.",
       "transfer_out", ""},
      {"Y'ello. You have saved UGX 20,000 to your MoMo Goal 'Christmas'. New balance UGX 5,000. ID "
       "21837466608",
       "transfer_out", ""},
      {"Y'ello! Congratulations! You have won UGX 100,000 in the MoMo Christmas Bonanza. The money "
       "has been sent to your MoMo account. New balance UGX 161,500. ID 21837468001",
       "income", ""},
      // A bank's own send to the wallet stays its money out.
      {"Stanbic: UGX 200,000 has been sent to your MTN MoMo account 256772418305. Ref "
       "MM26349001",
       "transfer_out", ""},
  };
  expect_kinds_and_payees(cases);
}

// A lender's own words, a bank that signs only the money taken, an instruction after "to", a
// sender's note glued after the name, and a label glued after a full stop.
TEST(SmsClasses, LendersBanksAndGluedNotes) {
  const KindAndPayee cases[] = {
      {"Success. Easyloan of UGX 5,000 disbursed. Please dial 185 to continue using Airtel "
       "Money.TID 161581660001",
       "transfer_in", "Easyloan"},
      {"Success! Easyloan UGX 4,900 deposited into your Airtel money account. Please dial *185# to "
       "complete your intended transaction. TID 153245590001",
       "transfer_in", "Easyloan"},
      {"Fast Loans has collected UGX 9,510 from your account. TxnID: 161829480001. Bal UGX 95,491",
       "transfer_out", "Fast Loans"},
      {"Mwanga Bank : A transaction of UGX 2,000,000.00, AccNr : XX1234 has been completed via "
       "CITY BRANCH on 04/08/26 08:47:56. IMMEDIATELY CALL 0800100100 TO REPORT PHONE THEFT!",
       "income", "City Branch"},
      {"Mwanga Bank : A transaction of UGX -750.00, AccNr : XX1234 has been completed via TOWN "
       "BRANCH on 05/08/26 17:38:35. IMMEDIATELY CALL 0800100100 TO REPORT PHONE THEFT!",
       "expense", "Town Branch"},
      {"RECEIVED UGX 1,000 from 256789400001,Grace Akello,Thanks for lunch. Balance UGX 4,613. "
       "TID:153038580001.",
       "income", "Grace Akello"},
      {"RECEIVED UGX 1,000 from 256789400001,GRACE AKELLO,thanks. Balance UGX 4,613.", "income",
       "Grace Akello"},
      {"You have received UGX 5000 from Airtel Money, 256770410001 on 2025-03-10 15:10:27. fee:0. "
       "Reason: x. New balance: UGX 5184. ID: 31568060001.",
       "income", "Airtel Money"},
      {"*161*TID CI261016.1422.B60001*R* You have received Rwf12000 from 418200 Nyabugogo Fresh "
       "Market.CHARGES Rwf0.BAL is Rwf 15600. *EN#",
       "income", "Nyabugogo Fresh Market"},
      // Money given back under a heading or a Kiswahili verb of its own: from the movement it
      // undoes, which names no one.
      {"Reversal: UGX 3,000 has been returned to your account from transaction 23456789012. Bal "
       "UGX 9,000.",
       "transfer_in", ""},
      {"Umerejeshewa TSh 4,000 kutoka muamala 23456789012. Salio TSh 9,000.", "transfer_in", ""},
      // The same verb with another subject ("your transaction has been returned"); the words in
      // small letters after the name in capitals are the sentence's.
      {"Muamala wako wa TSh 7,000 kwenda kwa REHEMA SAIDI umerudishwa. Salio jipya ni TSh 9,000. "
       "Kumbukumbu: 9K21LM4P7Q.",
       "transfer_in", "Rehema Saidi"},
      {"Malipo yako ya TSh 7,000 kwa DUKA LA MAMA yamerudishwa. Salio TSh 9,000.", "transfer_in",
       "Duka La Mama"},
      {"You have received UGX 15,000 from OKOT DENIS leo. New balance UGX 20,000. ID 23456789012.",
       "income", "Okot Denis"},
      // A bank's heading says the way when the slots after it seem to say the other.
      {"Credit: UGX 25,000 to A/C ***901. Sender: ATIM ROSE. Ref 2345678901. Bal UGX 80,000.",
       "income", "Atim Rose"},
      // A bundle paid for after a sum written number first; the label of the number paid for
      // is no name.
      {"You have paid 1,500 TSh for KOMBE BUNDLE. Fee TSh0.00. Balance 900.45 TSh. TID: "
       "BS260302.1000.B40000",
       "expense", "Kombe Bundle"},
      {"Transaction ID: 6061000111. You have paid 1,000 TZS for phone number 0621000111 of Buy "
       "Bundle",
       "expense", "Buy Bundle"},
      // Money put on the wallet's own card; money between two accounts named only by their
      // ends; a card's merchant after the sum taken from the card.
      {"You have successfully deposited 9,000.00 Tsh to Airtel Money Global Pay card.Charges 0.00 "
       "Tsh New Balance 100.45 Tsh. TID:XX260302.1000.S30000",
       "transfer_out", "Airtel Money Global Pay"},
      {"KES 5000.00 was transferred from Acc. ending with 1111 to Acc. ending with 2222.",
       "transfer_out", ""},
      {"SUCCESS! TID #572419 USD 8.49 STREAMFLIX *BASIC from your  card *6612 has been approved "
       "on 02-03-2026 10:00. Charge USD 8.49 Bal: 1,200.00.",
       "expense", "Streamflix *Basic"},
      // Money added to the wallet by a correction; a bank's road named as its heading with a
      // bare number sent to; cash taken at a bank's machine in the past tense; a line topped up.
      {"An adjustment has been made and 700 RWF has been added to your mobile money account "
       "20400111 at 2026-03-02 10:00:00",
       "transfer_in", ""},
      {"Bank to Airtel Money Transfer of KES 400.00 to 254733000111 successfully processed. "
       "Transaction Ref ID:884200011122. Airtel Money Ref ID:Z3KQAB12CDE.",
       "transfer_out", ""},
      {"Dear ANNE, you withdrew KES 9,000.00 on 2026-03-02 10:00:00 at MWANGAZA BANK MOI AVE KE 2 "
       "using MWANGAZA 5477********1111.",
       "transfer_out", "Cash withdrawal"},
      {"Top up of UGX 5,000 for 0752000111. Bal : UGX 9,000.", "expense", "Airtime"},
      // The agent who took the cash in.
      {"Cash deposit of UGX 15,000 by agent NAMU SHOP successful. New balance UGX 20,000. TID "
       "23456789013",
       "transfer_in", "Namu Shop"},
  };
  expect_kinds_and_payees(cases);
  // An approval the owner refused (Kiswahili), the overdraft's running sum alone, and airtime
  // received onto the line with its own balance move nothing in the wallet.
  for (const char* notice :
       {"Umekataa kuidhinisha amali ya KSH50.00. Baki yako ya M-PESA ni KSH263.47.",
        "UCJ5QY2KAA Confirmed. Fuliza M-PESA amount is Ksh 1165.45.",
        "Msg:207:You have received airtime worth UGX 2000/-.New Airtime balance is UGX 2113/-."
        "Transaction numberR260304.1412.22000b.AIRTEL"}) {
    EXPECT_FALSE(parse_momo_sms(kToday, notice).has_value()) << notice;
  }
  // Kiswahili "mjazo" (top-up) is airtime; M-Pesa Tanzania's code may open with a digit before
  // its Kiswahili word; its word to an agent on a customer's cash-out is money into the float.
  const auto topup = parse_momo_sms(
      kToday,
      "TAF8KD2MAA Umenunua Ksh5.00 ya mjazo siku 17/1/25 saa 7:21 PM.Baki mpya ya M-PESA "
      "ni Ksh41.62.");
  ASSERT_TRUE(topup.has_value());
  EXPECT_EQ(topup->payee, "Airtime");
  const auto cash_out = parse_momo_sms(
      kToday,
      "8D2760FB3AA imethibitishwa 1/4/21 saa 3:12 PM chukua Tsh2,500,000.00 toka 950617 - "
      "GRACE MWANAIDI KIMARO. Salio jipya ya akaunti yako ni Tsh6,418,550.00");
  ASSERT_TRUE(cash_out.has_value() && cash_out->kind.has_value());
  EXPECT_EQ(cash_out->provider, "M-PESA");
  EXPECT_EQ(*cash_out->kind, ImportKind::TransferIn);
  EXPECT_EQ(cash_out->payee, "Grace Mwanaidi Kimaro");
  // A warning's label before the code, with or without a greeting before it, and with text
  // beyond ASCII (read by the pattern, not by hand): the code is the reference.
  for (const char* text :
       {"Spam Alert: UKA6U7TS5Q Confirmed. Ksh250.00 paid to KIBE KIOSK. on 8/1/26 at 6:45 PM.",
        "Y'ello! Spam Alert: UKA6U7TS5Q Confirmed. Ksh250.00 paid to KIBE KIOSK. on 8/1/26.",
        "Dear Customer, Spam Alert: UKA6U7TS5Q Confirmed. Ksh250.00 paid to KIBE KIOSK. "
        "Caf\xc3\xa9"}) {
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(got->reference, "UKA6U7TS5Q") << text;
  }
  // A cash-out that waits for its secret code at the agent's has moved nothing yet.
  EXPECT_FALSE(parse_momo_sms(kToday,
                              "Withdrawal of UGX 15000 initiated. Secret Code: 830400. "
                              "Expires on 26-October-2026 20:48.")
                   .has_value());
}

// A bank's own message about money between the owner's wallet and someone else: read from the
// bank's words, whatever wallet and wallet code it quotes.
TEST(SmsClasses, ABanksMessageAboutAWalletsMoney) {
  const Reading cases[] = {
      // A third party's money the bank passed on to the owner's wallet; the bank's own
      // reference, not the wallet's receipt it quotes.
      {"MARY ATIENO has sent KShs. 1500.0 to your MPESA. The MPESA receipt number is QW12ER34TY "
       "and transaction reference is EQB12CD34EF56G.",
       "income", "Mary Atieno", "EQB12CD34EF56G"},
      {"JOHN KAMAU has transferred KES2000 to your MPESA ref: QX12AB34CD. Please await MPESA "
       "notification.",
       "income", "John Kamau", "QX12AB34CD"},
      // The owner's own bank sending to the owner's wallet or phone.
      {"KCB BANK has sent Ksh3,000.00 to your MPESA. The MPESA receipt number is QW12ER34TZ",
       "transfer_out", "", "QW12ER34TZ"},
      {"Never share your PIN with anyone, not even people who claim to be bank staff. "
       "Ref:AB12CD34EF57: Dear ALI, MPESA transfer of KES 200 to your mobile -2547XXXXXXXX at "
       "01-02-2026 10:00 AM was successful.MPESA Ref:QW12ER34TB.",
       "transfer_out", "", "AB12CD34EF57"},
      // A warning before the confirmation names no one ("to be bank staff").
      {"Never share your PIN with anyone, not even people who claim to be bank staff. "
       "Ref:AB12CD34EF56: Dear ALI, MPESA transfer of KES 300 to JANE AKINYI-254712000111 at "
       "01-02-2026 10:00 AM was successful.MPESA Ref:QW12ER34TA.",
       "expense", "Jane Akinyi", "AB12CD34EF56"},
      // The wallet named as the road of a bank's deposit.
      {"Ref: AB12CD34EF58. Dear ALI, your M-PESA to Account Deposit of KES 900 to account "
       "01109000000001 was successful. M-PESA Ref: QW12ER34TC.",
       "transfer_in", "", "AB12CD34EF58"},
      // Cash drawn from the account.
      {"Dear ANN KES 2000.00 has been drawn from your account 0170......1234 Ref:12345678 on "
       "01-FEB-2026 09:50:01 AM.",
       "transfer_out", "Cash withdrawal", "12345678"},
      // A card purchase with its currency glued to the word before, and a warning after.
      {"Dear ALI, You made a purchase ofKES 300.00 on 2026-02-01 10:00:00 at DUKA ONLINE using "
       "card 4111****1234. If you did not effect the transaction, contact us on 0711000000.",
       "expense", "Duka Online", ""},
  };
  // The bank's message, whatever wallet it names; the raw text as pasted.
  expect_readings(cases, [](const Reading& c, const ParsedMovement& got) {
    EXPECT_EQ(got.provider, "");
    EXPECT_EQ(got.raw, c.text);
  });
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

// Money that came back after a failure moved; so did airtime that Kiswahili calls "salio"
// (credit), the word a balance is given by too, and cash an agent put in.
TEST(SmsClasses, MoneyBackAfterAFailureAirtimeCalledCreditAndAnAgentsCashInAreMoney) {
  const KindAndPayee cases[] = {
      {"K4RFT82LMS4. Transaction of Ksh 500 to KPLC PREPAID failed. Ksh 500 has been refunded to "
       "your account. Bal: Ksh 3,508.0",
       "transfer_in", "Kplc Prepaid"},
      {"Muamala No. PP261105.1018.E29717 wa Tsh 20,000 haukufanikiwa. Tsh 20,000 zimerudishwa "
       "kwenye akaunti yako. Salio jipya Tsh 42,100.",
       "transfer_in", ""},
      {"Umenunua salio la Tsh 1,000.00 kwa namba 0784219630. Salio jipya la Airtel Money ni Tsh "
       "40,200.00. TID: RC261117.0926.A41856",
       "expense", "Airtime"},
      {"Umejiongezea salio la Tsh 500.00. Salio jipya la Airtel Money ni Tsh 38,700.00. TID: "
       "RC261117.0928.A41858",
       "expense", "Airtime"},
      {"Umemtumia 0689214306 salio la Tsh 500.00. Salio jipya ni Tsh 38,200.00. TID: "
       "RC261117.0929.A41859",
       "expense", "Airtime"},
      {"Ununuzi wa salio la TSh 1,000 kwa 0714208361 umefanikiwa. Salio jipya ni TSh 2,379. "
       "Muamala: 26109384517222. 08/06/26 18:47.",
       "expense", "Airtime"},
  };
  expect_kinds_and_payees(cases);
  // Cash an agent put in, said in Kiswahili as the agent's own act ("Wakala NAME ameweka",
  // the agent has put in; "NAME imeweka … kwenye akaunti yako", has put into your account).
  const KindAndPayee put_in[] = {
      {"K4RFT82LMW7. Wakala KAMAU AGENCIES ameweka Ksh 3,000 kwenye akaunti yako tarehe 23/11/26. "
       "Salio Ksh 14,558.0",
       "transfer_in", "Kamau Agencies"},
      {"Wakala JUMA SHOP (452318) amekuwekea Tsh 30,000.00 kwenye akaunti yako ya Airtel Money. "
       "Salio jipya Tsh 60,200.00. TID: CI261117.0935.A41865",
       "transfer_in", "Juma Shop"},
      {"JUMA SHOP imeweka Tsh 30,000.00 kwenye akaunti yako. Salio jipya Tsh 90,200.00. TID: "
       "CI261117.0936.A41866",
       "income", "Juma Shop"},
  };
  expect_kinds_and_payees(put_in);
  // A failure whose money is only promised back, and a balance answer, still move nothing.
  for (const char* notice :
       {"Transaction of Ksh 500 to KPLC PREPAID failed. Ksh 500 will be refunded to your account "
        "within 24 hours.",
        "Salio lako ni Tsh 40,200.00. Asante kwa kutumia Airtel Money."}) {
    SCOPED_TRACE(notice);
    EXPECT_FALSE(parse_momo_sms(kToday, notice).has_value());
  }
}

// A date in the future of the paste is no date the message could hold: of a day and month
// that read both ways, the reading not after the paste's day is taken.
TEST(SmsClasses, ADateIsNeverAfterThePaste) {
  const char* text =
      "Dear CLIENT : KES 900 , has been credited to account ending 1234567 on 5-3-2026 .";
  EXPECT_EQ(parse_momo_sms(Date{2026, 12, 13}, text)->date, "2026-05-03");
  EXPECT_EQ(parse_momo_sms(Date{2026, 3, 10}, text)->date, "2026-03-05");
}

// A long paste without a name end costs time in proportion to its length, not its square.
TEST(SmsClasses, ALongTextIsReadInOnePass) {
  // Names after "to" that never end, and bank slots ("1 for …") with no name at all.
  for (std::string_view repeat : {" to aaa", " 100 for at"}) {
    std::string text = "Sent UGX 5,000";
    while (text.size() < (512u << 10)) text += repeat;
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->amount, 5000);
  }
}

}  // namespace
}  // namespace tindo
