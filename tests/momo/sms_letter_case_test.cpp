// A message written all in capitals (as some banks send them) or all in small letters (as an
// owner may retype one) reads the same payee, reference, date and fee as the message in its
// mixed case: where the case of a word would end a name or mark a code, such a message is read
// by other marks. Each form below is read as written, in capitals and in small letters.

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/text.hpp"
#include "momo/corpus_records.hpp"
#include "momo/fill_form.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"
#include "momo/sms_paste.hpp"

// The helpers have names of their own: the test sources are built together.
namespace tindo::letter_case_test {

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

}  // namespace tindo::letter_case_test
