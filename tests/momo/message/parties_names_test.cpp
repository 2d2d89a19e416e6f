// The parties of a message, their names: where a name begins and ends, and the shapes names
// have.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/fill_form.hpp"
#include "momo/import_kind.hpp"
#include "momo/message/paste.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/readings.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_parties_names {
namespace {

// Names, numbers and codes below are invented.

// The paste reader reads `text` as one movement whose payee is `payee`.
void expect_payee(const std::string& text, std::string_view payee) {
  SCOPED_TRACE(text);
  const auto got = parse_momo_sms(kToday, text);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->payee, payee);
}

using Names = std::initializer_list<std::pair<const char*, const char*>>;
using Words = std::initializer_list<const char*>;

// Every form filled with every amount ("{AMT}"), every value of `key` and every name ("{NAME}")
// reads the name's tidy form as its payee.
void expect_payees(Words forms, Words amounts, std::string_view key, Words values, Names names) {
  for (const char* form : forms) {
    for (const char* amount : amounts) {
      for (const char* value : values) {
        for (const auto& [name, tidy] : names) {
          expect_payee(put(put(put(form, "{AMT}", amount), "{NAME}", name), key, value), tidy);
        }
      }
    }
  }
}

// A name after its label, on the label's line or the next, ends at the next label or line,
// whatever label leads it and whatever follows.
TEST(SmsNames, ANameAfterItsLabelEndsAtTheNextLabelOrLine) {
  const char* heads[] = {
      "Payment successful\nAmount: UGX 50,000\n",
      "Money received\nAmount: KES 5,000.00\n",
      "Malipo yamekamilika\nKiasi: TSh 5,000\n",
  };
  const char* labels[] = {
      "To:",      "From:",   "Recipient:", "Sender:", "Beneficiary:", "Merchant:",
      "Agent:",   "Name:",   "Jina:",      "Kwa:",    "Kutoka:",      "Mpokeaji:",
      "Mtumaji:", "Wakala:", "Payer:",     "Biller:", "Receiver:",    "A/C Name:"};
  const char* gaps[] = {" ", "\n", "  "};
  const std::pair<const char*, const char*> names[] = {
      {"MARY AKELLO", "Mary Akello"},
      {"Grace Wanjiku Kamau", "Grace Wanjiku Kamau"},
      {"KAMAU HARDWARE LTD", "Kamau Hardware Ltd"},
      {"J. K. MWANGI", "J. K. Mwangi"},
      {"AISHA", "Aisha"},
  };
  const char* follows[] = {"",
                           "\nPhone: 0712345678",
                           "\nTransaction ID: 41863027514",
                           "\nRef: AB12CD34EF",
                           " Txn ID: 41863027514",
                           "\nDate: 02/01/2026 10:00",
                           "\nFee: UGX 500",
                           "\nBalance: UGX 3,000",
                           "\nStatus: SUCCESSFUL",
                           "\nSimu: 0712345678",
                           "\nTarehe: 02/01/2026",
                           ". Thank you for using our service.",
                           "\n0712345678"};
  for (const char* head : heads) {
    for (const char* label : labels) {
      for (const char* gap : gaps) {
        for (const auto& [name, tidy] : names) {
          for (const char* follow : follows) {
            const std::string text = std::string(head) + label + gap + name + follow;
            expect_payee(text, tidy);
          }
        }
      }
    }
  }
}

// A receipt's label without its colon leads the name after it, in capitals or in title case,
// where both open with a capital as a heading's do, on a line of its own after the sum too; the
// same word in a sentence leads none.
TEST(SmsNames, ALabelWithoutItsColonLeadsTheName) {
  expect_payees(
      {"You have sent UGX {AMT}. {LABEL} {NAME} 256772418305. Fee UGX 500. Bal UGX 3,000.",
       "Transfer successful\nAmount: KES {AMT}\n{LABEL} {NAME}\nRef: FT26002ABCDE",
       "Payment received. Amount: UGX {AMT}. {LABEL} {NAME}. Txn ID: 41863027517.",
       "Money received\nAmount: KES {AMT}.00\n{LABEL} {NAME}"},
      {"20,000", "1,500"}, "{LABEL}",
      {"Receiver", "Recipient", "Payer", "Beneficiary", "Sender", "A/C Name", "Account Name",
       "Sender Name", "Beneficiary Name"},
      {{"OKELLO JAMES", "Okello James"},
       {"Grace Atim", "Grace Atim"},
       {"KAMPALA FRESH MART LTD", "Kampala Fresh Mart Ltd"}});
  expect_payee("You have sent UGX 20,000. The receiver JOHN will be notified. Fee UGX 500.", "");
}

// A word that ends names in a sentence ("total", "saa", "from", "kwa") may be the last word of
// a name in capitals, right before the name's phone, bracketed or not.
TEST(SmsNames, ASentencesWordMayEndANameBeforeItsPhone) {
  expect_payees(
      {"Y'ello. You have received UGX {AMT} from {NAME} {PHONE} on your mobile money account at "
       "2026-10-01 09:15:00. Your new balance: UGX 90,000.",
       "QK72H5N38T Confirmed. Ksh{AMT} sent to {NAME} {PHONE} on 12/11/26 at 9:18 AM. New "
       "M-PESA balance is Ksh100.00."},
      {"2,000", "45,000"}, "{PHONE}", {"(256772418305)", "0712418305", "+256772418305"},
      {{"ASHA TOTAL", "Asha Total"},
       {"OMARI SAA", "Omari Saa"},
       {"PETER FROM", "Peter From"},
       {"MOSES KWA", "Moses Kwa"}});
}

// A payer named before the verb keeps initials spaced by their stops and a firm's "& Co." and
// "(U)", and a first word that opens with a digit.
TEST(SmsNames, ANameBeforeItsVerbKeepsItsInitialsAndFirmWords) {
  const char* forms[] = {
      "Y'ello. {NAME} has deducted UGX {AMT} from your mobile money account. New balance is:UGX "
      "10,458.",
      "{NAME} has sent KShs. {AMT} to your MPESA. The MPESA receipt number is QK72H5N38T.",
      "Mambo! {NAME} sent you TSh{AMT} to your M-Pesa wallet."};
  const std::pair<const char*, const char*> names[] = {
      {"J. K. OKELLO", "J. K. Okello"},
      {"Mary J. K. Wanjiru", "Mary J. K. Wanjiru"},
      {"OKELLO & CO. ADVOCATES", "Okello & Co. Advocates"},
      {"KAMPALA TRADERS (U) LTD", "Kampala Traders (U) Ltd"},
      {"2B SUPERMARKET", "2b Supermarket"}};
  for (const char* form : forms) {
    for (const char* amount : {"3,000", "36000"}) {
      for (const auto& [name, tidy] : names) {
        expect_payee(put(put(form, "{AMT}", amount), "{NAME}", name), tidy);
      }
    }
  }
}

// A number's label alone after "to" ("to merchant 554433 NAME") leads the name after the number;
// with none there, nothing names the other side, not the label.
TEST(SmsNames, ALabelAloneLeadsTheNameAfterItsNumber) {
  for (const auto& [text, payee] : Names{
           {"Paid UGX 20,000 to merchant 554433 KAMPALA FRESH MART. Bal UGX 3,000",
            "Kampala Fresh Mart"},
           {"You have paid KES 2,000 to till 5512034 Mama Mboga Shop. Balance KES 3,000",
            "Mama Mboga Shop"},
           {"You have paid KES 2,000 to paybill 888880 KPLC PREPAID. Balance KES 3,000",
            "Kplc Prepaid"},
           {"You have sent UGX 20,000 to number 0772418305 OKELLO JAMES. Fee UGX 500.",
            "Okello James"},
           {"Paid UGX 20,000 to merchant 554433. Bal UGX 3,000", ""},
           {"You have sent UGX 20,000 to number 0772418305. Fee UGX 500.", ""},
       }) {
    expect_payee(text, payee);
  }
}

// A slot that names the owner ("yourself", "Self", "your account", "own account") names no
// other side, whichever label or verb leads it.
TEST(SmsNames, ASlotThatNamesTheOwnerGivesNoPayee) {
  for (const char* text : {
           "You have sent UGX 20,000 to yourself. Fee UGX 500. Bal UGX 3,000. TID 51830274619.",
           "Confirmed. KES 2,000.00 sent to YOURSELF on 3/2/26 at 9:00 AM. New balance KES 900.",
           "Transfer successful\nAmount: UGX 50,000\nRecipient: Self\nTxn ID: 41863027516",
           "Payment received\nAmount: RWF 5,000\nPayer: SELF\nRef: 88120934",
           "Transfer successful\nAmount: KES 5,000.00\nBeneficiary: Own account\nRef: FT26002XYZ",
           "You have transferred UGX 20,000 to your account 0123456789. Bal UGX 500.",
       }) {
    expect_payee(text, "");
  }
}

// A bank's narration names the other side inside its own words: after "TRF FROM", "PAYMENT
// FROM" or "TRANSFER TO", between a wallet's name and the sender's phone, or before the
// payment's own code.
TEST(SmsNames, ABanksNarrationNamesTheOtherSide) {
  const char* shells[] = {
      "Your account 0123****89 has been credited with KES 5,000.00 on 02/01/2026. Narration: "
      "NARRATION. Bal KES 9,000.00",
      "Acc 12****34 debited TZS 20,000.00 on 02-01-2026 Desc: NARRATION Avail Bal TZS 80,000.00",
      "Dear Customer, UGX 50,000 has been credited to your account 30****12 on "
      "02/01/2026.\nDetails: NARRATION\nBal: UGX 90,000",
  };
  const char* narrations[] = {"TRF FROM NAME", "PAYMENT FROM NAME", "TRANSFER TO NAME",
                              "MPESA-NAME-0712345678", "NAME/FT26002ABCDE"};
  const std::pair<const char*, const char*> names[] = {
      {"MARY AKELLO", "Mary Akello"},
      {"KAMAU HARDWARE LTD", "Kamau Hardware Ltd"},
      {"Grace Wanjiku", "Grace Wanjiku"},
  };
  for (const char* shell : shells) {
    for (const char* narration : narrations) {
      for (const auto& [name, tidy] : names) {
        const std::string text = put(shell, "NARRATION", put(narration, "NAME", name));
        expect_payee(text, tidy);
      }
    }
  }
}

// Forms of their own, each stated by several messages.
TEST(SmsNames, PayeesOfFormsOfTheirOwn) {
  const std::pair<const char*, const char*> cases[] = {
      // the channel after a dash is no part of the bank's name
      {"UIGS2T9MXD Confirmed. You have received Ksh4,500.00 from IM BANK LIMITED- APP on 16/9/26 "
       "at 8:29 PM. New M-PESA balance is Ksh4,620.00.",
       "Im Bank Limited"},
      {"QK11ZZ22XY Confirmed. You have received Ksh2,000.00 from EQUITY BANK - MOBILE on 3/2/26 "
       "at 9:00 AM. New M-PESA balance is Ksh9,000.00.",
       "Equity Bank"},
      {"QK11ZZ22XZ Confirmed. You have received Ksh2,000.00 from FAMILY BANK-ONLINE on 3/2/26 at "
       "9:00 AM. New M-PESA balance is Ksh9,000.00.",
       "Family Bank"},
      // the sender behind a remittance service, without the place they sent from
      {"You have received UGX 310000 from WORLDREMIT . on 2026-07-11 10:04:03. fee:0. Reason: From "
       "Sarah in London. New balance: UGX 361250.",
       "Sarah"},
      {"You have received 85000 RWF from SENDWAVE (*********274) at 2026-10-25 10:16:51. Message "
       "from sender: From MUGISHA ERIC in Canada. Balance:167519 RWF. FT Id: 31506518850.",
       "Mugisha Eric"},
      // a business's account and the payer's reference after it; a bank's account and its
      // holder
      {"K4RFT82LMT1. Ksh 15,000 paid to STAREHE BOYS CENTRE account ADM4521 on 19/11/26 at 10:12 "
       "AM. Fee Ksh 0. Bal:Ksh 2,000.0. MPESA ID:UK9RT5HX1D",
       "Starehe Boys Centre"},
      {"V4QHU2LRB7E. Ksh 250 paid to KIRINYAGA HARDWARE LTD account rent on 27/08/2026 08:12. Fee "
       "Ksh 0. Bal:Ksh 175.0. MPESA ID:UHRS05KM3R",
       "Kirinyaga Hardware Ltd"},
      {"K4RFT82LMV1. Ksh 500 paid to NHIF account ID23456789 on 19/11/26 at 10:12 AM. Fee Ksh 0. "
       "Bal:Ksh 2,000.0. MPESA ID:UK9RT5HX1F",
       "Nhif"},
      {"QK11ZZ22YA Confirmed. Ksh3,250.00 sent to KCB account GRACE MUTHONI 8050478 on 17/12/26 "
       "at 12:50 PM. New M-PESA balance is Ksh0.00.",
       "Grace Muthoni"},
      {"QK11ZZ22YB Confirmed. Ksh3,250.00 sent to EQUITY BANK KENYA account JOHN DOE 0170123 on "
       "17/12/26 at 12:50 PM. New M-PESA balance is Ksh0.00.",
       "John Doe"},
      // the biller named after the number the payment was for
      {"Transaction ID: 6061842714. You have paid 2,000 TZS for phone number 0621583048 of Buy "
       "Bundle",
       "Buy Bundle"},
      {"Transaction ID: 6061842715. You have paid 15,000 TZS for meter number 04212345678 of LUKU",
       "Luku"},
      {"Transaction ID: 6061842716. You have paid 30,000 TZS for account 1234567 of DAWASA.",
       "Dawasa"},
      {"You have paid 55000 TZS for  BAHATI TRADERS – 994944718206 – TANZANIA TELECOMMUNICATION "
       "CORPORATION. 17-07-2026 12:17:40. New Balance  44,202.04 . TransID MP260717.1217.W58121.",
       "Tanzania Telecommunication Corporation"},
      {"You have paid 20000 TZS for JUMA SHOP - 400123456 - DAWASCO. 1-2-2026 10:00:00. TransID "
       "MP260201.1000.A11111.",
       "Dawasco"},
      // money from a group's account names the group
      {"AG58B41HVEF imethibitishwa.Tsh.250,000.00 zimehamishwa toka akaunti ya kikundi cha "
       "BrotherHood kwenda kwenye akaunti ya mpesa 25571384265(BAHATI KILEO).Salio la akaunti ya "
       "kikundi ni Tsh.4,950,840.00 tarehe 2023-07-05 saa 10:21:33",
       "BrotherHood"},
      {"AB12CD34EG imethibitishwa. Tsh50,000.00 zimehamishwa kutoka akaunti ya kikundi cha UPENDO "
       "WOMEN GROUP kwenda kwenye akaunti ya mpesa 255713000111(ASHA ALI). tarehe 2026-01-02 saa "
       "10:00:00",
       "Upendo Women Group"},
      // an interbank switch named alone is the road, not the other side
      {"Umelipa 1,000.00 Tsh kwenda TIPS TIPS. Makato Tsh 45.00. Salio 7,910.00 Tsh "
       "TID:MP260921.1940.C50363",
       ""},
      {"You have sent KES 3,000.00 to PESALINK on 2/1/26 at 10:00. Ref TKE5521904.", ""},
      // a label of two words ends the name before its first word; a slash that joins two
      // things, and a narration that says what the movement was, name no one
      {"You have sent Amount: UGX 7,000 to Bank Account: 1047260193853. Txn ID: 142002518631. "
       "Bal UGX 14,000",
       ""},
      {"You have sent UGX 7,000 to JOHN DOE Phone Number: 0772000111. Txn ID: 142002518632.",
       "John Doe"},
      {"CRDB: Withdrawal TZS 150,000.00 at ATM/Mwanza. Available: TZS 500,000.00. Ref: CRDB418",
       "Cash withdrawal"},
      {"NBC: TZS 200,000.00 credited to acct ****5128. Desc: SALARY. Bal: TZS 650,000.00", ""},
      // a slash between the parts of a name
      {"AGH7C2W4ZK8 Imethibitishwa tarehe 17/7/23 saa 4:23 PM Pokea kiasi cha Tsh15,000.00 "
       "kutoka kwa 100421 - Salum Bakari Omari H/O TILL Jumla ya Ada Tsh1,645.00 (M-Pesa Ada "
       "Tsh1,450.00 + TOZO ya Serikali Tsh195.00). Salio ni Tsh0.93.",
       "Salum Bakari Omari H/O TILL"},
      {"Umepokea Tsh 5,000 kutoka kwa 100422 - JUMA ALI S/O TILL tarehe 2/1/26 saa 10:00.",
       "Juma Ali S/O Till"},
      // a bank's head line names the side a transfer went to, unless a label names the person;
      // a help note after "For" names no one
      {"TRANSFER - I&M BANK Credited account: 20148305716 Debited account: 100172058346 Amount: "
       "RWF 250,000 Event #: FTCM27317HN4XPC2N Status: COMPLETED",
       "I&M Bank"},
      {"TRANSFER - I&M BANK Amount: RWF 75,000 Event #: FTCM26156QW8KDLRU Status: COMPLETED "
       "Available Balance: RWF 287,294 For enquiry call BK",
       "I&M Bank"},
      {"TRANSFER - EQUITY BANK RWANDA Credited account: 4002000111 Debited account: 100172000111 "
       "Amount: RWF 40,000 Event #: FTCM27317HN4XPC2P Status: COMPLETED",
       "Equity Bank Rwanda"},
      {"TRANSFER - MTN mobile money Credited account: 250785317403 Debited account: 100172058346 "
       "Amount: RWF 75,000 Event #: FTCM26156QW8KDLRV Status: COMPLETED",
       ""},
      {"TRANSFER - EKASH Beneficiary: Aline MUKESHIMANA Credited account: 250788316403 Debited "
       "account: 1004182736 Amount:RWF 15000.00 Status: COMPLETED",
       "Aline MUKESHIMANA"},
      // a purchase with the card the wallet keeps for the owner names the merchant it paid; a
      // business of that name paid for a number stays itself
      {"UK12AB34CD Confirmed. Ksh1,200.00 paid to M-PESA GlobalPay Card for account SPOTIFY "
       "4085551234 on 12/11/26 at 9:15 PM. New M-PESA balance is Ksh3,400.00. Transaction cost, "
       "Ksh0.00.",
       "Spotify"},
      {"UK12AB34CE Confirmed. Ksh650.00 paid to M-PESA Visa Card for account GOOGLE CLOUD on "
       "12/11/26 at 9:15 PM. New M-PESA balance is Ksh2,750.00.",
       "Google Cloud"},
      {"UK12AB34CF Confirmed. Ksh650.00 paid to PESA CARD SUPPLIES for account 1234567 on "
       "12/11/26 at 9:15 PM. New M-PESA balance is Ksh2,750.00.",
       "Pesa Card Supplies"},
  };
  for (const auto& [text, payee] : cases) {
    expect_payee(text, payee);
  }
}

// A school's or a firm's kind cut short, or the year a company was registered, stays inside the
// name; a sender's note that says what the money is for names no sender.
TEST(SmsNames, ShortPartsInsideANameAndANoteOfPurpose) {
  const std::pair<const char*, const char*> cases[] = {
      {"You have sent UGX 80,000 to ST. MARY'S PRI. SCHOOL 256772000111 at 2026-09-02 10:00:00. "
       "Fee: 1,000. Transaction ID: 43800000555.",
       "St. Mary's Pri. School"},
      {"You have sent UGX 80,000 to KAMAU TRADERS (2019) LTD 256772000111 at 2026-09-02 "
       "10:00:00. Fee: 1,000. Transaction ID: 43800000556.",
       "Kamau Traders (2019) Ltd"},
      {"You have received UGX 250,000 from WORLDREMIT on 2026-07-11 10:04:03. fee:0. Reason: "
       "School fees term 3. New balance: UGX 300,000. Transaction ID: 43800000557.",
       "Worldremit"},
      {"You have received UGX 90,000 from WORLDREMIT on 2026-07-11 10:04:03. fee:0. Reason: "
       "Rent August. New balance: UGX 300,000. Transaction ID: 43800000558.",
       "Worldremit"},
  };
  for (const auto& [text, payee] : cases) expect_payee(text, payee);
}

// The receiver's bank or network after a dash at the name's end ("NAME - NMB (2011…)") is where
// the money went, whichever way it went and whatever number follows; a shop's branch after its
// dash is the shop's.
TEST(SmsNames, ABankOrNetworkAfterTheNameIsNoPartOfIt) {
  expect_payees(
      {"0426KQTB Confirmed. You have received TZS {AMT} from {NAME} - {NET} on 2025-04-26 11:50. "
       "Updated balance is TZS 175,000.00. Help 0800 714 888 / 0800 784 888",
       "0426KQTC Accepted. You have sent TZS {AMT} to {NAME} - {NET} on 2025-04-26 11:56. Total "
       "charges TZS 550.00 (Fee 424, VAT 84, Ex Duty 42). Updated balance is TZS 124,450.00."},
      {"50,000.00", "1,250.00"}, "{NET}",
      {"NMB (201100XXXXX)", "CRDB (01520071234)", "NBC", "Equity Bank (3001XXXXXXX)",
       "Airtel Money (255694XXXXXX)", "Mixx by Yas (Tigo Pesa) (25571XXXXXXX)", "M-Pesa"},
      {{"JOSEPHAT MREMA", "Josephat Mrema"},
       {"Asha Ali Juma", "Asha Ali Juma"},
       {"NEEMA", "Neema"}});
  const std::pair<const char*, const char*> shops[] = {
      {"0517FRL2X Accepted. You have sent TZS 24,000.00 to DUKA LA DAWA - MBEZI on 2026-05-17 "
       "17:58:34. Charge is FREE. Updated balance is TZS 319.85.",
       "Duka La Dawa - Mbezi"},
      {"0517FRL2Y Accepted. You have sent TZS 24,000.00 to KAMAU STORES - BANK STREET on "
       "2026-05-17 17:58:34. Charge is FREE. Updated balance is TZS 319.85.",
       "Kamau Stores - Bank Street"},
  };
  for (const auto& [text, payee] : shops) {
    expect_payee(text, payee);
  }
}

// The receiver's network in one word after "mpokeaji wa" (receiver of) is no part of the name,
// as the wallets' longer names are not.
TEST(SmsNames, TheReceiversNetworkIsNoPartOfTheName) {
  const char* form =
      "Umetuma kikamilifu kwenda kwa mpokeaji wa {NET} {NAME} - {PHONE}. Kiasi TSh {AMT}. Ada TSh "
      "50. VAT TSh 8. Salio jipya ni TSh 120,178. Muamala: 93685417260. Risiti: 481752093. "
      "18/09/20 11:26.";
  const std::pair<const char*, const char*> names[] = {
      {"BARAKA JUMA MSELE", "Baraka Juma Msele"},
      {"NEEMA MWAMBENE", "Neema Mwambene"},
      {"Rehema Ally", "Rehema Ally"},
  };
  for (const char* network :
       {"Airtel", "Halotel", "Vodacom", "TTCL", "Halo Pesa", "Airtel Money"}) {
    for (const char* phone : {"0625813047", "255786304917"}) {
      for (const char* amount : {"1,500", "450,000"}) {
        for (const auto& [name, tidy] : names) {
          const std::string text =
              put(put(put(put(form, "{NET}", network), "{NAME}", name), "{PHONE}", phone), "{AMT}",
                  amount);
          expect_payee(text, tidy);
        }
      }
    }
  }
}

// Another network's wallet writes the other side's network before the person and their phone:
// the person. A business that bears the network's word keeps it.
TEST(SmsNames, TheOtherSidesNetworkBeforeThePersonIsNoPartOfTheName) {
  const std::pair<const char*, const char*> cases[] = {
      {"K4RFT82LMQ2. Ksh 1,200 received from M-PESA GRACE AKINYI 254722814306 on 02/11/26 08:14 "
       "PM. Bal:Ksh 1,640.0. MPESA ID: UK2RT5HX8R",
       "Grace Akinyi"},
      {"K4RFT82LMR8. Ksh 300 sent to M-PESA FAITH MORAA 254712201944 on 16/11/26 at 08:05 AM. "
       "Fee: Ksh 6. Bal: Ksh 2,702.0. MPESA ID: UK0RT5HX1C",
       "Faith Moraa"},
      {"*165* TID MP261104.1316.K71935*S* Money successfully sent to MTN Patrick HAKIZIMANA "
       "0788218540. Amount RWF 1500. CHARGES RWF 30. Your NEW BALANCE is RWF 48510. *EN#",
       "Patrick HAKIZIMANA"},
      {"Umepokea Tsh 5,000 kutoka M-PESA - JOHN DOE 255754123456. Salio jipya ni Tsh 20,000. "
       "TxnID 12345678908",
       "John Doe"},
      {"*162*TxId:14108392651*S*Your payment of 4000 RWF to MTN Cash Power with token "
       "51830-42967-30158-72649 has been completed at 2024-05-26 13:31:00. Fee was 0 RWF. Your "
       "new balance: 800 RWF",
       "MTN Cash Power"},
      // a channel in the first slot, a dash before the name in the next
      {"KES 4,250.00 SEND TO PESALINK from 120****929 to - GRACE WAIRIMU NJOROGE 011****782 on "
       "2026-10-19 08:07:33 AM. Cost KES 20.00 incl. Tax.",
       "Grace Wairimu Njoroge"},
      // a recharge is airtime
      {"New balance is Tsh 1,266. Your recharge request is successful for amount Tsh 2,000. TxnId "
       ": RC140320.1332.D09811.",
       "Airtime"},
      {"Umetuma kikamilifu TSh 7,000 kwenda kwa Airtel ZUHURA MSHAMU-255786410277. Jumla ya makato "
       "TSh 350. Salio jipya ni TSh48,600. Namba ya muamala: 26718830242013. 12/09/26 16:04.",
       "Zuhura Mshamu"},
      {"Umepokea TSh 15,000 kutoka Tigo Pesa: NEEMA JOSEPH 255713456789. Kumbukumbu 7GH54RT32Y. "
       "Salio jipya TSh 45,000.",
       "Neema Joseph"},
  };
  for (const auto& [text, payee] : cases) expect_payee(text, payee);
}

// A till's number before its name, and a Kiswahili verb of the outcome after a number, are no
// part of the payee.
TEST(SmsNames, ANumberOrAVerbBesideTheNameIsNoPartOfIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"EF21UZ611 confirmed. Your Pay Shop transaction EF09UT742 of 120Ksh has been refunded by "
       "864213 - KAMAU HARDWARE. Please contact 864213 - KAMAU HARDWARE for more information.  "
       "Your account balance is now 470Ksh.",
       "Kamau Hardware"},
      {"Muamala No. PP250814.1102.A27733 wa Tsh 8,000.00 kwenda 0784221950 umerudishwa. Salio "
       "jipya Tsh 12,640.00.",
       ""},
  };
  for (const auto& [text, payee] : cases) expect_payee(text, payee);
}

// A payee in capitals between the verb and the sum is the payee where the message writes its
// own words small; a currency there, or a message all in capitals, names no one.
TEST(SmsNames, APayeeInCapitalsBeforeTheSum) {
  const std::pair<const char*, const char*> cases[] = {
      {"Paid DAWASA 25,000 TZS for control number 991234567890 on 12/11/2026. Ref 9KJ8HG7F6D. "
       "Balance TZS 40,500.",
       "Dawasa"},
      {"Umelipa DUKA LA JUMA TSh 12,000 kupitia Lipa Namba 123456. Kumb: 8HG65FD43S. Salio jipya "
       "ni TSh 30,000.",
       "Duka La Juma"},
      {"Paid KES 2,500 on 12/11/2026. Ref 9KJ8HG7F6D. Balance KES 40,500.", ""},
      {"PAID FUNDI MAKINI 25,000 TZS ON 12/11/2026. REF 9KJ8HG7F6D. BALANCE TZS 40,500.", ""},
  };
  for (const auto& [text, payee] : cases) expect_payee(text, payee);
}

// A phone written in groups after the name ("0711 482 906") is no part of it, however it is cut;
// a short number alone may be part of a till's name.
TEST(SmsNames, APhoneWrittenInGroupsIsNoPartOfTheName) {
  expect_payees(
      {"TJK3P8W2MQ Confirmed. Ksh{AMT} sent to {NAME} {PHONE} on 20/10/24 at 6:27 PM. New M-PESA "
       "balance is Ksh123.12. Transaction cost, Ksh0.00.",
       "TJF4Q2H71E Confirmed.You have received Ksh{AMT} from {NAME} {PHONE} on 15/10/24 at 12:16 "
       "PM  New M-PESA balance is Ksh123.12."},
      {"50.00", "2,300.00"}, "{PHONE}",
      {"0711 482 906", "0711 482906", "254 711 482 906", "+254 711 482 906", "0711482906"},
      {{"KEVIN OMONDI", "Kevin Omondi"},
       {"Winnie Achieng", "Winnie Achieng"},
       {"MARY W. NJERI", "Mary W. Njeri"}});
  expect_payee(
      "TJD6H78J2L Confirmed. Ksh1,120.00 paid to JOYCE WAMBUI 1. on 13/10/24 at 8:01 PM.New "
      "M-PESA balance is Ksh123.12. Transaction cost, Ksh0.00.",
      "Joyce Wambui 1");
}

// A phone glued to the name's last word, with no blank ("OKELLO JAMES0772418305"), is no part of
// the name, however the phone opens; a name of one word so glued may as well be a code.
TEST(SmsNames, APhoneGluedToTheNameIsNoPartOfIt) {
  expect_payees(
      {"You have received UGX {AMT} from {NAME}{PHONE}. Bal UGX 500. TID 51830274620.",
       "QK72H5N38T Confirmed. Ksh{AMT} sent to {NAME}{PHONE} on 12/11/26 at 9:18 AM. New M-PESA "
       "balance is Ksh100.00."},
      {"2,000", "450"}, "{PHONE}", {"0772418305", "256772418305"},
      {{"OKELLO JAMES", "Okello James"},
       {"Grace Atim", "Grace Atim"},
       {"MARY J. AKELLO", "Mary J. Akello"}});
}

// One word said twice is a person's first and family name ("MSHAMU MSHAMU"); a name of several
// words said twice is said once.
TEST(SmsNames, OneWordSaidTwiceIsAName) {
  const std::pair<const char*, const char*> names[] = {
      {"MSHAMU MSHAMU", "Mshamu Mshamu"},
      {"JUMA JUMA", "Juma Juma"},
      {"ASHA ALI ASHA ALI", "Asha Ali"},
  };
  for (const char* network : {"AIRTEL", "HALOTEL", "VODACOM"}) {
    for (const char* amount : {"40000", "2500"}) {
      for (const auto& [name, tidy] : names) {
        const std::string text = std::string("Muamala umefanikiwa TZS") + amount + " " + network +
                                 " kwenda " + name + " 255686417203";
        expect_payee(text, tidy);
      }
    }
  }
}

// A bank named after the time in its own alert ("on 20 JUL 2026-19:28:17 at BPR Bank") is where
// the owner's account is held, whichever way the money went; a shop there is the other side.
TEST(SmsNames, ABankAfterItsAlertsTimeIsNoOtherSide) {
  const char* form =
      "Dear UWAMAHORO DIANE, your account 4******318 has been {WAY} RWF {AMT}. Ref: FT26201K7WQX "
      "on "
      "{WHEN} at {AT}. Transaction Charge: RWF 20.00. Your balance is RWF 267,506.00. For inquiry "
      "call 250788140000";
  const std::pair<const char*, const char*> places[] = {
      {"BPR Bank", ""},
      {"Bank of Kigali", ""},
      {"I&M Bank", ""},
      {"SIMBA SUPERMARKET", "Simba Supermarket"},
      {"Kigali Heights Pharmacy", "Kigali Heights Pharmacy"},
  };
  for (const char* way : {"debited", "credited"}) {
    for (const char* amount : {"30,000.00", "1,250.00"}) {
      for (const char* when : {"20 JUL 2026-19:28:17", "2026-07-20 19:28:17"}) {
        for (const auto& [place, payee] : places) {
          const std::string text = put(
              put(put(put(form, "{WAY}", way), "{AMT}", amount), "{WHEN}", when), "{AT}", place);
          expect_payee(text, payee);
        }
      }
    }
  }
}

// An agent's deposit for a customer names the customer after "Umeweka … kwa" (you deposited …
// for), whatever follows the name; a deposit to the owner's own account names no one.
TEST(SmsNames, TheCustomerADepositWasMadeForIsThePayee) {
  expect_payees(
      {"Utambulisho wa Muamala: 2676714083. Umeweka TSH {AMT} kwa {NAME}{AFTER} wakati 2024/10/14 "
       "06:57:24, kamisheni: TSH 23.00. Salio jipya la floti ni TSH 99,600.00. Asante!",
       "Umeweka Tsh {AMT} kwa {NAME}{AFTER} tarehe 14/10/2024. Salio jipya ni Tsh 99,600.00."},
      {"500.00", "150,000.00"}, "{AFTER}", {", 255628417305", " - 0628417305", ", 0628417305"},
      {{"BARNABA PETRO MOSHA", "Barnaba Petro Mosha"},
       {"Rehema Ally", "Rehema Ally"},
       {"JUMA", "Juma"}});
  expect_payee(
      "Umeweka TSH 100,000.00 kwenye akaunti yako ya HaloPesa. Salio jipya ni TSH 180,000.00", "");
}

// Where a name's slot holds a label, a number or a card network's field, the name is read from
// it whole and nothing after it.
TEST(SmsNames, NamesInTheirSlotsOfEachForm) {
  const std::pair<const char*, const char*> cases[] = {
      // a till's receipt names the receiver after its label
      {"UFAM582KRT Confirmed. You sent: Ksh2,000.00. Received by: Baraka Petrol. TILL: 5182093. "
       "Date: 2026-06-10 at 14:56:38.",
       "Baraka Petrol"},
      {"UFAM582KRT Confirmed. You sent: Ksh450.00. Received by: MAMA NJERI HOTEL. TILL: 771204. "
       "Date: 2026-06-10 at 14:56:38.",
       "Mama Njeri Hotel"},
      // a number where the name would stand is followed by the next slot, which names the side
      {"Completed. Your SEND TO M-PESA request of KES 3,000.00 from 1184203617 to 254712408316 - "
       "AMOS KIPRONO at 2026-01-26 09:15:00 AM has been processed. M-PESA REF: TSW7K2P9LD.",
       "Amos Kiprono"},
      {"KES 1,000.00 sent from 118****204 to 254****613 - LUCY WAIRIMU on 2026-10-26 09:15:00 AM. "
       "M-PESA REF: TJQ5H28LMA",
       "Lucy Wairimu"},
      {"You have successfully transferred KES 5,000.00 from 1184203617 to card no. 4187***2206 "
       "reference number TSA3D8F1K6.",
       ""},
      // a card network's merchant field: the name, its town and country
      {"Dear OWNER, Card PAYMENT transaction dated 27-OCT-2026 19:17:46 of KES 1790  UPENDO "
       "MEDICAL>NAIROBI KE Was Successful.",
       "Upendo Medical"},
      {"Dear OWNER, Card PAYMENT transaction dated 02-NOV-2026 10:01:02 of KES2,450.00 JAVA HOUSE "
       "& CO>MOMBASA KE Was Successful.",
       "Java House & Co"},
      // a cash machine's terminal is no merchant: the owner took cash
      {"Dear OWNER, Card CASH transaction dated 31-OCT-2026 17:47:25 of KES 40000  KENYATTA AVE "
       "ATM03>NAIROBI KE Was Successful.",
       "Cash withdrawal"},
      // what the payer paid is no part of its name
      {"TCR111DDD4 Confirmed.  You have received a dividend payment from SAFARICOM PLC INTERIM "
       "DIVIDEND 2025 of Ksh1,234.56 on 26/3/25  at 8:28 AM. Your new Account balance is "
       "Ksh2,000.00.",
       "Safaricom Plc"},
      {"TCR111DDD5 Confirmed.  You have received a dividend payment from EAST AFRICAN BREWERIES "
       "FINAL DIVIDEND 2024 of Ksh560.00 on 26/3/25  at 8:28 AM.",
       "East African Breweries"},
      {"TCR111DDD6 Confirmed.  You have received a dividend payment from JAMII BANK DIVIDEND of "
       "Ksh80.00 on 26/3/25  at 8:28 AM.",
       "Jamii Bank"},
      // the agent a cash-in went through
      {"You have deposited Ksh2,000.00 via Agent SHOP417. Transaction ID CI20422G. Balance: "
       "Ksh2,824.00.",
       "Shop417"},
      {"You have deposited Ksh500.00 via Agent MWANGI STORES. Transaction ID CI20422H. Balance: "
       "Ksh824.00.",
       "Mwangi Stores"},
  };
  for (const auto& [text, payee] : cases) expect_payee(text, payee);
}

// Initials joined by their stops and a name's own short number stay with the name, in each slot.
TEST(SmsNames, InitialsAndANamesOwnNumberStayWithIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"Transaction ID: 6061842713. You have paid 2,000 TZS for phone number 0621583047 of J.K. "
       "MWANGI",
       "J.K. Mwangi"},
      {"Dear Account Holder, You have deposited KES18250.0 MPESA ref UG4JTB7PDW to account XX3082 "
       "for A.B.C. TRADERS through Absa Bank Kenya PLC",
       "A.B.C. Traders"},
      {"Y'ello. J.K. MWANGI has deducted UGX 36000 from your mobile money account. New balance "
       "is:UGX 10458.",
       "J.K. Mwangi"},
      {"DFE6D2K7QT Confirmed. J.K. Mwangi has received Tsh 40000 on 2026-06-14 19:20:55.",
       "J.K. Mwangi"},
      {"QK72H5N38T Confirmed. Tsh15,000.00 sent to SHOP 24 7731204 on 12/11/26 at 9:18 AM. New "
       "M-Pesa balance is Tsh86,500.00.",
       "Shop 24"},
      {"TJK3P8W2MQ Confirmed. Ksh50.00 sent to SHOP 24 0711 482 906 on 20/10/24 at 6:27 PM. New "
       "M-PESA balance is Ksh123.12.",
       "Shop 24"},
      {"TJK3P8W2MQ Confirmed. Ksh50.00 sent to KEVIN OMONDI 254 711 482 906 on 20/10/24 at 6:27 "
       "PM. New M-PESA balance is Ksh123.12.",
       "Kevin Omondi"},
  };
  for (const auto& [text, payee] : cases) expect_payee(text, payee);
}

// A payer named where a passive or third-person sentence puts them: after "by" or Kiswahili and
// Kinyarwanda "na", as the subject of "paid you", or before the "of" that leads the amount. The
// direction comes with it: every one of these is money in.
TEST(SmsNames, APayerNamedByThePassiveOrAsTheSubject) {
  const std::pair<const char*, const char*> cases[] = {
      {"You have been paid UGX 25,000 by ACME LTD. Transaction ID: FT26002ABCDE.", "Acme Ltd"},
      {"KES 1,500.00 has been sent to you by MARY WANJIKU. New balance: KES 9,000.",
       "Mary Wanjiku"},
      {"FT26002ABCDE Confirmed. JOHN MUKASA has paid you UGX 25,000. New balance: UGX 90,000.",
       "John Mukasa"},
      {"Grace Atim paid you UGX25,000.00. Transaction ID: 78120044519.", "Grace Atim"},
      {"Umetumiwa Tsh 25,000 na JOHN MUSHI. Salio jipya ni Tsh 90,000.", "John Mushi"},
      {"Umelipwa Tsh25,000.00 na DUKA LA MAMA. Kumb: QK7ABC123D.", "Duka La Mama"},
      {"Woherejwe 25,000 RWF na JEAN UWIMANA. Usigaranye 90,000 RWF.", "Jean Uwimana"},
      {"Wohererejwe 25,000 RWF na Claudine UWERA. TxId: 8812345670.", "Claudine UWERA"},
      {"JOHN MUKASA has sent UGX 50,000 to your account 0123456789 on 12-Dec-2026. Ref 12345678.",
       "John Mukasa"},
      // "from NAME to your account" names both sides: the owner received.
      {"Transfer of RWF 20,000 from Eric MUGISHA to your account 4001234567 was successful. Ref: "
       "BK123456789",
       "Eric MUGISHA"},
      {"Funds transfer of TZS 20,000 from JOHN MUSHI to your a/c 0150012345 completed.",
       "John Mushi"},
      // the sender straight after the sum, before the phone; another wallet's name before the
      // sender
      {"BJ27LW600 Confirmed. You have received Ksh1,235 JOHN MUTUKU 254721600001 on 3/5/11 at "
       "10:35 PM New M-PESA balance Ksh1,236",
       "John Mutuku"},
      {"Umepokea TZS 20,000 kutoka kwa AzamPesa JOHN MUSHI. Salio jipya TZS 25,000.", "John Mushi"},
      {"Pesa imeingia! Umepokea TZS 15,000.00 kutoka kwa Halotel JOHN MUSHI 0621123456. Salio lako "
       "ni TZS 20,000.00.",
       "John Mushi"},
      // no payer named: the owner's account "has been paid into"
      {"Akaunti yako imewekewa Tsh 25,000. Salio jipya ni Tsh 90,000.", ""},
  };
  for (const auto& [text, payee] : cases) {
    expect_payee(text, payee);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value() && got->kind.has_value());
    EXPECT_TRUE(*got->kind == ImportKind::Income || *got->kind == ImportKind::TransferIn) << text;
  }
  // The agent a cash-out or a deposit went through is its payee; an agent known only by its
  // number names no one.
  for (const auto& [text, payee] : Names{
           {"Cash Out of UGX 100,000 at agent KATO STORES. Charges UGX 2,500. Bal UGX 40,000.",
            "Kato Stores"},
           {"Cash deposit of UGX 50,000 with agent JOHN MUKASA. Bal UGX 60,000", "John Mukasa"},
           {"Cash withdrawal of UGX400,000 with Agent ID: 22290317465.ChargeUGX7,000. Bal UGX "
            "9,762.TID: 57806124930.",
            "Cash withdrawal"},
           {"Cash out of UGX 50,000 at agent 123456 successful. Bal UGX 5,000", "Cash withdrawal"},
       }) {
    expect_payee(text, payee);
  }
  // The sender as Kiswahili and English write it when the owner sends.
  expect_payee("Umefanikiwa kutuma Tsh 25,000 kwa JOHN MUSHI. Salio jipya ni Tsh 90,000.",
               "John Mushi");
}

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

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

}  // namespace
}  // namespace tindo::message_parties_names

namespace tindo::testing::message_parties_names {
namespace {

// A payee is read whole whatever its shape: every money message of the corpus's work part whose
// payee stands written in its text, and which the reader reads right, is read again with that
// name replaced by names of the shapes owners' counterparties have (one word, two to four words,
// initials joined or spaced, apostrophes, "Mc" and hyphens, businesses with "&", "Co.", "(U)",
// "Ltd", "Limited", "Enterprises", a number before, inside or opening it, a Kiswahili name), in
// Title case and in CAPITALS. The name must come back as the label would tidy it: what ends a name
// in each provider's form must not cut it or run past it.

using nlohmann::json;

// One shape of name as a message writes it in Title case and in CAPITALS, with the payee the
// label gives for each.
struct Shape {
  const char* title;
  const char* title_payee;
  const char* capitals;
  const char* capitals_payee;
};

constexpr Shape kShapes[] = {
    {"Wanjiku", "Wanjiku", "WANJIKU", "Wanjiku"},
    {"Peter Otieno", "Peter Otieno", "PETER OTIENO", "Peter Otieno"},
    {"Grace Akinyi Odhiambo", "Grace Akinyi Odhiambo", "GRACE AKINYI ODHIAMBO",
     "Grace Akinyi Odhiambo"},
    {"Mary Nakato Sserwadda Kizito", "Mary Nakato Sserwadda Kizito", "MARY NAKATO SSERWADDA KIZITO",
     "Mary Nakato Sserwadda Kizito"},
    {"J.K. Mwangi", "J.K. Mwangi", "J.K. MWANGI", "J.K. Mwangi"},
    {"J K Mwangi", "J K Mwangi", "J K MWANGI", "J K Mwangi"},
    {"Joseph Ng'ang'a", "Joseph Ng'ang'a", "JOSEPH NG'ANG'A", "Joseph Ng'ang'a"},
    {"Jean-Pierre Habimana", "Jean-Pierre Habimana", "JEAN-PIERRE HABIMANA",
     "Jean-Pierre Habimana"},
    {"Mama & Sons Traders", "Mama & Sons Traders", "MAMA & SONS TRADERS", "Mama & Sons Traders"},
    {"K&M Hardware", "K&M Hardware", "K&M HARDWARE", "K&M Hardware"},
    {"Upendo Traders Ltd", "Upendo Traders Ltd", "UPENDO TRADERS LTD", "Upendo Traders Ltd"},
    {"Baraka Enterprises", "Baraka Enterprises", "BARAKA ENTERPRISES", "Baraka Enterprises"},
    {"Shop 24", "Shop 24", "SHOP 24", "Shop 24"},
    {"Duka la Mama", "Duka la Mama", "DUKA LA MAMA", "Duka La Mama"},
    {"J. K. Okello", "J. K. Okello", "J. K. OKELLO", "J. K. Okello"},
    {"Mary J. K. Wanjiru", "Mary J. K. Wanjiru", "MARY J. K. WANJIRU", "Mary J. K. Wanjiru"},
    {"Brian O'Neill", "Brian O'Neill", "BRIAN O'NEILL", "Brian O'Neill"},
    {"James McDonald", "James McDonald", "JAMES MCDONALD", "James Mcdonald"},
    {"Kampala Traders (U) Ltd", "Kampala Traders (U) Ltd", "KAMPALA TRADERS (U) LTD",
     "Kampala Traders (U) Ltd"},
    {"Okello & Co. Advocates", "Okello & Co. Advocates", "OKELLO & CO. ADVOCATES",
     "Okello & Co. Advocates"},
    {"Nile Foods Limited", "Nile Foods Limited", "NILE FOODS LIMITED", "Nile Foods Limited"},
    {"2B Supermarket", "2B Supermarket", "2B SUPERMARKET", "2b Supermarket"},
    {"Halima Said-Juma", "Halima Said-Juma", "HALIMA SAID-JUMA", "Halima Said-Juma"},
    {"Club 254 Lounge", "Club 254 Lounge", "CLUB 254 LOUNGE", "Club 254 Lounge"},
    {"7 Hills Hotel", "7 Hills Hotel", "7 HILLS HOTEL", "7 Hills Hotel"},
};

// How many misses of each shape are shown.
constexpr int kShownEach = 3;

bool letter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Where `name` stands in `text` as whole words; empty when nowhere.
std::vector<size_t> places_of(std::string_view text, std::string_view name) {
  std::vector<size_t> places;
  for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) {
      places.push_back(at);
    }
  }
  return places;
}

std::string with_name(std::string text, std::string_view was, std::string_view name) {
  const std::vector<size_t> places = places_of(text, was);
  for (auto at = places.rbegin(); at != places.rend(); ++at) text.replace(*at, was.size(), name);
  return text;
}

// Whether the text outside the name has small letters: a message all in capitals writes its
// names in capitals too.
bool has_small_letters(std::string_view text, std::string_view name) {
  const std::string rest = with_name(std::string(text), name, "");
  for (char c : rest) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

std::string payee_of(const std::string& text) {
  const auto items = parse_sms_messages(split_sms_messages(text), kToday);
  return items.size() == 1 ? items.front().payee : "<" + std::to_string(items.size()) + " items>";
}

TEST(SmsNameShapes, EveryShapeOfNameIsReadBackWhole) {
  int records = 0;
  int pairs = 0;
  int wrong = 0;
  std::map<std::string, int> by_shape;
  for (const json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (!message_faults(r).empty() || !r["money"].get<bool>()) continue;
    const std::string label = r["payee"].get<std::string>();
    const std::string text = r["text"].get<std::string>();
    // Moves between the owner's own places name a pocket, bank or agent, not a counterparty.
    const std::string kind = r["kind"].get<std::string>();
    if (kind == "transfer_in" || kind == "transfer_out") continue;
    if (label.size() < 3 || label == "Airtime" || label == "Cash withdrawal") continue;
    if (payee_of(text) != label) continue;
    // The name as written: the label itself, or its capitals where the label was tidied.
    std::string written = label;
    if (places_of(text, written).empty()) written = ascii_upper(label);
    const std::vector<size_t> places = places_of(text, written);
    // A pocket of the owner's named by its product ("from your M-SHWARI account") is no
    // counterparty's slot.
    if (places.empty() || std::any_of(places.begin(), places.end(), [&](size_t at) {
          return at >= 5 && text.compare(at - 5, 5, "your ") == 0;
        })) {
      continue;
    }
    // A name said twice in a row is read once ("EQUITY BANK U LTD EQUITY BANK U LTD"), where a
    // one-word name said twice is a first and family name.
    if (text.find(written + " " + written) != std::string::npos ||
        text.find(written + "  " + written) != std::string::npos) {
      continue;
    }
    ++records;
    const bool small_letters = has_small_letters(text, written);
    for (const Shape& shape : kShapes) {
      auto check = [&](const char* name, const char* payee) {
        // A name the message already holds may be the owner's, greeted by it.
        if (!places_of(ascii_upper(text), ascii_upper(name)).empty()) return;
        ++pairs;
        const std::string changed = with_name(text, written, name);
        const std::string got = payee_of(changed);
        if (got == payee) return;
        ++wrong;
        if (++by_shape[name] <= kShownEach) {
          std::printf("%s: want '%s' got '%s'\n  %s\n", r["id"].get<std::string>().c_str(), payee,
                      got.c_str(), changed.c_str());
        }
      };
      check(shape.capitals, shape.capitals_payee);
      if (small_letters) check(shape.title, shape.title_payee);
    }
  }
  std::printf("Name shapes: %d records, %d pairs, %d not read back\n", records, pairs, wrong);
  for (const auto& [name, count] : by_shape) std::printf("  %4d %s\n", count, name.c_str());
  EXPECT_GT(records, 300);
  // Measured when this bound was last lowered; the goal is none, and the bound falls but for a
  // new shape. The six left stand where a product bought is named before its price, a slot where
  // a number in the name is ambiguous ("Bought SHOP 24 4,000 TZS", "Bought CLUB 254 LOUNGE 4,000
  // TZS", "Bought 7 HILLS HOTEL 4,000 TZS").
  constexpr int kStillWrong = 6;
  EXPECT_LE(wrong, kStillWrong);
}

using readings::Copied;
using readings::expect_readings;
using readings::read_alone;
using readings::Reading;
using readings::reading_of;
using readings::shown;

// The currency written in any of its forms, before the number or after it, glued or apart
// ("Frw 4,500", "RWF4500", "Ushs 2,000", "4,200 UGX"), is no name: the payee read beside it stays.
TEST(SmsSurroundings, ACurrencysFormIsNoName) {
  expect_readings({
      {"*164*S*Y'ello, A transaction of Frw 4,500 by NYAMIRAMBO FRESH FOODS Ltd was completed at "
       "2026-04-11 10:05:12. Balance:8120 RWF. Fee 0 RWF. FT Id: 31022048815.*EN#",
       {"expense", 4500, "NYAMIRAMBO FRESH FOODS Ltd", "31022048815"}},
      {"*164*S*Y'ello, A transaction of RWF4500 by NYAMIRAMBO FRESH FOODS Ltd was completed at "
       "2026-04-11 10:05:12. Balance:8120 RWF. Fee 0 RWF. FT Id: 31022048815.*EN#",
       {"expense", 4500, "NYAMIRAMBO FRESH FOODS Ltd", "31022048815"}},
      {"*164*S*Y'ello, You have bought Frw 1,000 of airtime for 0788112233 at 2026-04-11 "
       "10:05:12. Fee was 0 RWF. Your new balance: 7,120 RWF. TxId: 31022048816.",
       {"expense", 1000, "Airtime", "31022048816"}},
      {"You have bought Ushs 2,000 airtime. New MoMo balance: UGX 15,300.",
       {"expense", 2000, "Airtime", std::nullopt}},
      {"Your repayment of Frw 12000 for loan id 5512 to MoFaya has been successfully completed "
       "2026-03-02 09:10:11.",
       {"transfer_out", 12000, "MoFaya", std::nullopt}},
      {"Success. Quickloan of UGX7,500 disbursed. Please dial 185 to continue using Airtel "
       "Money.TID 160311829475",
       {"transfer_in", 7500, "Quickloan", "160311829475"}},
      {"Success! Quickloan 4,200 UGX deposited into your Airtel money account. TID 160311829476",
       {"transfer_in", 4200, "Quickloan", "160311829476"}},
  });
}

}  // namespace
}  // namespace tindo::testing::message_parties_names
