#include <gtest/gtest.h>

#include <string>

#include "momo/sms_parser.hpp"

namespace tindo {
namespace {

// The label and number before a name and the code after a transaction label are read by hand
// in ASCII text; each row is read as the patterns read it: a phone number with "+", masked
// digits ("X", "x", "*", also in the number's middle), a comma or dash after it, an agent's or
// till's word, Kinyarwanda and Luganda labels of two words, a bracket before the name, and codes
// given back to their last letter or digit, or too short to be one.
TEST(SmsHandParts, NamesAndCodesReadAsThePatternsReadThem) {
  struct Case {
    const char* text;
    const char* payee;
    const char* reference;  // "" for none
  };
  const Case cases[] = {
      {"You have sent UGX 20,000 to +256772123456, MARY AKELLO on 09/11/2026. Fee UGX 500. "
       "Transaction ID: AB12.CD34.",
       "Mary Akello", "AB12.CD34"},
      {"You have sent UGX 20,000 to 2557XXXXXX - MARY AKELLO on 09/11/2026. Transaction ID: "
       "12345.",
       "Mary Akello", ""},
      {"You have sent UGX 20,000 to 2557xx** MARY AKELLO on 09/11/2026. Ref: ABCDEF", "Mary Akello",
       ""},
      {"You have sent UGX 20,000 to agent 123456 KATO STORES on 09/11/2026. Ref: A.B.C.D.E.F.",
       "Kato Stores", ""},
      // The agent's number between its slot and its name, after "agent" or "Agent:".
      {"You have withdrawn Tsh 50,000 at agent 452318 JUMA SHOP. Fee Tsh 2,000. Balance Tsh "
       "34,400. TID: CO261101.1017.B41825",
       "Juma Shop", "CO261101.1017.B41825"},
      {"Cash deposit of KES 3,000 by agent:  400719\nKAMAU AGENCIES on 13/11/26. Bal: KES "
       "3,382.0. Ref: R4RCW4N61JF",
       "Kamau Agencies", "R4RCW4N61JF"},
      {"Received 30,000 TSh from Agent: 452318 JUMA SHOP. Balance: 138400.45 TSh. TID: "
       "CI261102.0916.S48220",
       "Juma Shop", "CI261102.0916.S48220"},
      {"Cash Out of UGX 40,000 at agent 223344 successful. Fee UGX 1,000. Bal UGX 21,000. TID "
       "128374650201.",
       "Cash withdrawal", "128374650201"},
      {"Umetuma Tsh 5,000 kwa lipa namba 123456 DUKA LA JUMA. Kumbukumbu: QWE123RTY",
       "Duka La Juma", "QWE123RTY"},
      // A number masked in its middle, with two digits at least on each side of two marks.
      {"KES 1,000.00 sent from 118****204 to 254****613 - MARY AKELLO on 2026-10-26 09:15:00 AM.",
       "Mary Akello", ""},
      {"You have sent UGX 20,000 to 25xx61 JOHN DOE on 09/11/2026. Transaction ID: 123456",
       "John Doe", "123456"},
      // Three digits are no number before a name: they open a shop's.
      {"Umetuma Tsh 5,000 kwa 123 DUKA LA JUMA. Kumbukumbu: QWE12", "123 Duka La Juma", ""},
      {"You have sent UGX 20,000 to 1234 ,JOHN DOE on 09/11/2026. Transaction ID: 123456",
       "John Doe", "123456"},
      {"Wohereje 5,000 RWF kuva kuri (JEAN BOSCO on 09/11/2026. TxId: 987654321", "Jean Bosco",
       "987654321"},
      {"Ofunye UGX 5,000 okuva ku  JOHN DOE on 09/11/2026. ID: XYZ99...", "John Doe", ""},
      {"You have received UGX 5,000 FROM PETER OKELLO on 09/11/2026. TID 55555", "Peter Okello",
       ""},
      // "From:" is a label of its own, read by the label slot.
      {"You have received UGX 5,000 from: PETER OKELLO on 09/11/2026.", "Peter Okello", ""},
      {"You have sent UGX 20,000 tojohn doe on 09/11/2026.", "", ""},
      {"You have sent UGX 20,000 to JOHN DOE on 09/11/2026. Transaction ID: AB1234.", "John Doe",
       "AB1234"},
      {"You have sent UGX 20,000 to JOHN DOE on 09/11/2026. Transaction ID: 1234567.89", "John Doe",
       "1234567.89"},
      {"You have sent UGX 20,000 to JOHN DOE on 09/11/2026. Transaction ID: AB1.", "John Doe", ""},
      {"You have sent UGX 20,000 to\tJOHN DOE (256772000000) on 09/11/2026. Transaction ID: "
       "12345678901",
       "John Doe", "12345678901"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = parse_momo_sms(Date{2026, 12, 13}, c.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->payee, c.payee);
    EXPECT_EQ(read->reference.value_or(""), c.reference);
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

// The slot before a bank's payee, what was bought and the number a bill was paid for are read
// by hand too: "via POS at", "via POS" and "via" tried in that order, so that the words of a
// name that opens with "POS" stay in it; a thing bought ends where a price first follows it,
// with or without "ya", a currency and a full stop; a number's label or its holder's name comes
// before the biller.
TEST(SmsHandParts, PayeeSlotsReadAsThePatternsReadThem) {
  struct Case {
    const char* text;
    const char* payee;
  };
  const Case cases[] = {
      {"Your account has been debited with TZS 1,000 via POS AT TAMU MALL on 09/11/2026. Ref "
       "FT12345678",
       "Tamu Mall"},
      {"Your account has been debited with TZS 1,000 via POS POS AT TAMU MALL on 09/11/2026. Ref "
       "FT12345678",
       "Pos At Tamu Mall"},
      {"Your account has been debited with TZS 1,000 VIA  POS  AT TAMU GROCERS on 09/11/2026. "
       "Ref FT12345678",
       "Tamu Grocers"},
      {"Your account has been debited with TZS 1,000 Via Pos TAMU GROCERS on 09/11/2026. Ref "
       "FT12345678",
       "Tamu Grocers"},
      {"Your account has been debited with TZS 1,000 FOR POS AT TAMU MALL on 09/11/2026. Ref "
       "FT12345678",
       "Pos At Tamu Mall"},
      {"Your account has been debited with TZS 1,000 at   TAMU GROCERS on 09/11/2026. Ref "
       "FT12345678",
       "Tamu Grocers"},
      {"Umenunua LUKU TZS. 500. Salio lako ni TZS 2,000.", "Luku"},
      {"Umenunua Data Bundle 1GB Ksh 50.00. Salio lako ni TZS 2,000.", "Data Bundle"},
      {"Umenunua TOKEN (UMEME) ya ya TZS 1,000. Salio lako ni TZS 2,000.", "Token (Umeme)"},
      {"You have bought O'Neil & Sons UGX 4,567 for 0772123456. Your balance is UGX 12,000.",
       "O'Neil & Sons"},
      {"You have paid 2,000 TZS for meter no. 04123456 of LUKU. Balance TZS 5,000. Ref AB12CD34EF",
       "Luku"},
      {"You have paid 2,000 TZS for customer number +255712345 of JUMA HAMISI. Balance TZS 5,000. "
       "Ref AB12CD34EF",
       "Juma Hamisi"},
      // A holder's name of 41 characters at most stands before the dash and number.
      {"You have paid 2,000 TZS for MWANZA GENERAL HARDWARE AND BUILDING TOOL - 99491234 of "
       "TANESCO. Balance TZS 5,000. Ref AB12CD34EF",
       "Tanesco"},
      {"You have paid 2,000 TZS for MWANZA GENERAL HARDWARE AND BUILDING TOOLS - 99491234 of "
       "TANESCO. Balance TZS 5,000. Ref AB12CD34EF",
       "Mwanza General Hardware And Building Tools"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = parse_momo_sms(Date{2026, 12, 13}, c.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->payee, c.payee);
  }
}

// An agent's slot before the name is read by hand too: each of its labels, blanks of any kind and
// number, and a colon after "agent" with or without blanks; "agents" is no slot.
TEST(SmsHandParts, AgentSlotsReadAsThePatternReadsThem) {
  struct Case {
    const char* slot;
    const char* payee;
  };
  const Case cases[] = {
      {"at agent ", "Kato Stores"},     {"via Agent: ", "Kato Stores"},
      {"with agent   ", "Kato Stores"}, {"through AGENT:", "Kato Stores"},
      {"BY\tagent\t", "Kato Stores"},   {"at agents ", "Cash withdrawal"},
  };
  for (const Case& c : cases) {
    std::string text = "You have withdrawn UGX 50,000 ";
    text += c.slot;
    text +=
        "KATO STORES on 09/11/2026. Fee UGX 1,500. Balance UGX 100,000. Transaction ID: "
        "12345678901";
    SCOPED_TRACE(text);
    const auto read = parse_momo_sms(Date{2026, 12, 13}, text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->payee, c.payee);
  }
}

}  // namespace
}  // namespace tindo
