// The codes of a message: transaction codes and references.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "momo/fill_form.hpp"
#include "momo/message/read_message.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_codes {
namespace {

// Names, numbers and codes below are invented.

const char* const kForms[] = {
    "{CODE} Confirmed. Ksh{AMT} sent to GRACE AKINYI 0712408361 on 20/10/24 at 4:21 PM. New "
    "M-PESA balance is Ksh123.12. Transaction cost, Ksh0.00.",
    "{CODE} confirmed. You have received a payment of Tsh{AMT} from 922750 - TIPS-AIRTELMONEY on "
    "28/6/24 at 11:38 PM. New M-Pesa balance is Tsh2,027.00",
    "{CODE} Imethibitishwa. Umepokea Tsh{AMT} kutoka 255754318270 - ASHA ALI tarehe 22/3/26 saa "
    "10:56 PM. Salio lako la M-Pesa ni Tsh9,000.00.",
    "{CODE} imethibitishwa. Umepokea Tshs {AMT} kutoka CRDB Bank, Akaunti ****5829 - YOHANA "
    "MWAKALINGA tarehe 13/01/2025 saa 11:12:05.",
};

// The paste reader reads `text` as one movement whose reference is `reference`.
void expect_reference(const std::string& text, std::optional<std::string_view> reference) {
  SCOPED_TRACE(text);
  const auto got = parse_momo_sms(kToday, text);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->reference, reference);
}

// An M-PESA code opens its confirmation whether or not its random part holds a digit: a code of
// capitals only is dated as the others (year, month from A to L, day from 1 to 9 or A to V).
TEST(SmsCodes, AnMpesaCodeOfLettersOnlyIsStillTheCode) {
  const char* codes[] = {"BFS6DODFC2W", "BFSDOBYUIWK", "TJK6H7T3GA", "TJKHABCDEF",
                         "DCMQWERTYUP", "CAD0G9NVNK8", "UELKBMBQJS"};
  for (const char* form : kForms) {
    for (const char* amount : {"1,000.00", "45,500.00"}) {
      for (const char* code : codes) {
        const std::string text = put(put(form, "{CODE}", code), "{AMT}", amount);
        expect_reference(text, code);
      }
    }
  }
}

// A word before "Confirmed" is no code: its small letters, or letters that date no day.
TEST(SmsCodes, AWordBeforeConfirmedIsNoCode) {
  for (const char* word : {"TRANSACTION", "Transfer", "PAYMENTNOW", "TRANSFERRED", "MOBILEMONEY"}) {
    const std::string text = put(kForms[0], "{AMT}", "70.00").replace(0, 6, word);
    expect_reference(text, std::nullopt);
  }
}

// A short code of six or seven letters and digits opens its confirmation too ("QRM5TZ
// Imethibitishwa"); a word of that length before "Confirmed" is no code.
TEST(SmsCodes, AShortCodeOpensItsConfirmation) {
  for (const char* form : kForms) {
    for (const char* amount : {"1,000.00", "45,500.00"}) {
      for (const char* code : {"QRM5TZ", "4KX9P2", "QK7M2P1", "A1B2C3D"}) {
        const std::string text = put(put(form, "{CODE}", code), "{AMT}", amount);
        expect_reference(text, code);
      }
      for (const char* word : {"SALARY", "Refund", "PAYMENT", "Deposit"}) {
        const std::string text = put(put(form, "{CODE}", word), "{AMT}", amount);
        expect_reference(text, std::nullopt);
      }
    }
  }
}

// A bank's own code that opens its message right before the amount is the movement's
// reference; the other service's code after its label is not. A word or a code without its
// amount after it opens nothing.
TEST(SmsCodes, ABanksOwnCodeBeforeTheAmountIsTheReference) {
  const std::pair<const char*, const char*> cases[] = {
      {"KCB2610264417203  KES 1,000.00 sent from 118****204 to 254****613 - LUCY WAIRIMU on "
       "2026-10-26 09:15:00 AM. M-PESA REF: TJQ5H28LMA",
       "KCB2610264417203"},
      {"FT26300AB12CD UGX 50,000 sent to 256772000111 - JOHN OKELLO on 26/10/2026. Ref: "
       "77123456789",
       "FT26300AB12CD"},
      {"KCB2610264417203 sent KES 1,000.00 to 254****613 - LUCY WAIRIMU. M-PESA REF: TJQ5H28LMA",
       "TJQ5H28LMA"},
      {"TRANSFERRED KES 1,000.00 to 254****613 - LUCY WAIRIMU. M-PESA REF: TJQ5H28LMA",
       "TJQ5H28LMA"},
  };
  for (const auto& [text, reference] : cases) expect_reference(text, reference);
}

TEST(SmsParser, References) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Sent UGX 5,000 Ref: AB12", std::nullopt},
      {"Sent UGX 5,000 Ref: ab12cd34", "ab12cd34"},
      {"qab1cd2ef3 confirmed. mpesa Ksh 500 sent", "QAB1CD2EF3"},
      // A code that opens a confirmation is the movement's own, whoever sends it.
      {"QAB1CD2EF3 Confirmed. Sent UGX 500. TID 99887766", "QAB1CD2EF3"},
      {"0426KMRW Accepted. Sent UGX 500.", "0426KMRW"},
      {"Transfer Confirmed. Sent UGX 500.", std::nullopt},
  };
  for (const auto& [text, reference] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->reference, reference);
  }
}

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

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

// A code's label is read by hand too, each of its ways in the pattern's order: a part left out
// where what follows it needs it gone ("Ref.(", "Ref Nos"), a full stop that ends a label only
// where a word begins after it ("Ref.ABC…"), and "TID" glued to its code.
TEST(SmsHandParts, CodeLabelsReadAsThePatternReadsThem) {
  struct Case {
    const char* label;
    const char* reference;  // "" for none
  };
  const Case cases[] = {
      {"Ref.", "QK4821ZT"},
      {"Ref. ", "QK4821ZT"},
      {"Ref.(", "QK4821ZT"},
      {"REF#", "QK4821ZT"},
      {"Ref No.", "QK4821ZT"},
      {"Ref Nos ", ""},
      {"Reference number is ", "QK4821ZT"},
      {"BankRef ", "QK4821ZT"},
      {"Trans. ID: ", "QK4821ZT"},
      {"TransID:", "QK4821ZT"},
      {"Transaction Code ", "QK4821ZT"},
      {"Financial Transaction Id: ", "QK4821ZT"},
      {"TX ID ", "QK4821ZT"},
      {"Tnx ", "QK4821ZT"},
      {"TID", "QK4821ZT"},
      {"Receipt number is ", "QK4821ZT"},
      {"Kumbukumbu namba ya malipo ", "QK4821ZT"},
      {"Kumb No. ", "QK4821ZT"},
      {"Muamala No. ", "QK4821ZT"},
      {"Igikorwa ", "QK4821ZT"},
      {"ID:(", "QK4821ZT"},
  };
  for (const Case& c : cases) {
    std::string text =
        "You have sent UGX 20,000 to JOHN OKELLO on 09/11/2026. Fee UGX 500. Balance UGX 100,000. ";
    text += c.label;
    text += "QK4821ZT";
    SCOPED_TRACE(text);
    const auto read = parse_momo_sms(Date{2026, 12, 13}, text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->reference.value_or(""), c.reference);
  }
}

}  // namespace
}  // namespace tindo::message_codes
