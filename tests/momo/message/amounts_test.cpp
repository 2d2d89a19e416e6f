// The amounts of a message: the money moved with its currency, the fee, tax and balance, the
// forms numbers are written in, and real messages with their amounts rewritten in every form.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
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
#include "momo/paste_day.hpp"

namespace tindo::message_amounts {
namespace {

// The forms an amount is written in: currency before or after, signs, "/=", decimals, thousands
// split by commas or blanks, a currency touching its label, and numbers that are part of a code.
struct AmountForm {
  const char* text;
  int64_t amount;
  int64_t fee;
  std::optional<int64_t> balance;
};

const AmountForm kAmountForms[] = {
    {"You have sent UGX 20,000 to JOHN DOE on 09/11/2026. Fee UGX 500. Balance UGX 1,930,000.",
     20000, 500, 1930000},
    {"You have sent RWF 6 500.50 to Jean on 02/11/2026. Fee RWF 100. Balance RWF 12 000 500.", 6500,
     100, 12000500},
    {"You have sent 50 RWF to Jean on 02/11/2026.", 50, 0, std::nullopt},
    {"Received 15,000/= from PAUL on 03/11/2026. Bal 40,500/=", 15000, 0, 40500},
    {"TZS -150,000.00 debited from your account on 04/11/2026", 150000, 0, std::nullopt},
    {"Ref SH52TKQ7MZ. You have received Ksh 1,000 from MARY on 05/11/2026", 1000, 0, std::nullopt},
    {"Code UJ5N18VSH9 5,000. You have received Ksh 2,000 from MARY on 05/11/2026", 2000, 0,
     std::nullopt},
    {"Dear customer, Avail: KES 2,500.00. You paid KES 300.00 to SHOP on 06/11/2026", 300, 0, 2500},
    {"Umetuma Tsh 5,000 kwa JUMA tarehe 7/11/2026. Gharama ya muamala ni Tsh 100. Salio jipya ni "
     "Tsh 20,000.",
     5000, 100, 20000},
    {"You have received Airtime of 50.00Ksh from your account on 08/11/2026", 50, 0, std::nullopt},
    {"Withdrawn UGX 100,000 from agent KATO on 09/11/2026. ChargeUGX 7,000. BalanceUGX 5,000",
     100000, 7000, 5000},
    {"You have sent USh.2,500 to JOHN on 09/11/2026. Fees: USh 150. New balance: USh 9,000", 2500,
     150, 9000},
    // the currency in a label, with its colon or its brackets
    {"MPESA payment accepted. Amt KES: 80 Trans ID: 17915569418306 Fee KES: 5", 80, 5,
     std::nullopt},
    {"Amount (KES): 1,500.00 received from JOHN DOE on 09/11/2026. Balance (KES): 9,000.00", 1500,
     0, 9000},
    {"Paid Kshs 1,250 to SHOP on 09/11/2026. Transaction cost, Kshs 13.00. Available balance "
     "Kshs 700",
     1250, 13, 700},
    // a charge later in the text that is the whole sum restates it: no fee
    {"Y'ello. SAFEBODA . has deducted UGX 20000 from your mobile money account. Message: charge "
     "for 20000 UGX. New balance is:UGX 29608.",
     20000, 0, 29608},
};

void expect_amounts(const std::string& text, const AmountForm& f) {
  SCOPED_TRACE(text);
  const auto got = parse_momo_sms(kToday, text);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->amount, f.amount);
  EXPECT_EQ(got->fee, f.fee);
  EXPECT_EQ(got->balance, f.balance);
}

TEST(SmsAmountForms, ReadsEveryForm) {
  for (const AmountForm& f : kAmountForms) expect_amounts(f.text, f);
}

// A character beyond ASCII anywhere in the message changes how its amounts are searched for,
// never what they are.
TEST(SmsAmountForms, ReadsTheSameBeyondAscii) {
  for (const AmountForm& f : kAmountForms) {
    expect_amounts(std::string(f.text) + " Merci \xc3\xa9t\xc3\xa9.", f);
  }
}

// The amounts of an all-ASCII message are read by hand, of any other by the patterns: both must
// agree on every real message of the work corpus, and on the same with its letters raised.
TEST(SmsAmountForms, HandAndPatternsAgreeOnRealMessages) {
  std::ifstream in(testing::corpus_folder() / "messages_work.jsonl");
  std::string line;
  int read = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::string text = nlohmann::json::parse(line)["text"];
    for (int raised = 0; raised < 2; ++raised) {
      if (raised) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      SCOPED_TRACE(text);
      const auto plain = parse_momo_sms(kToday, text);
      const auto beyond = parse_momo_sms(kToday, text + " Merci \xc3\xa9t\xc3\xa9.");
      ASSERT_EQ(plain.has_value(), beyond.has_value());
      EXPECT_EQ(has_sms_amount(text), has_sms_amount(text + " \xc3\xa9"));
      if (!plain) continue;
      EXPECT_EQ(plain->amount, beyond->amount);
      EXPECT_EQ(plain->fee, beyond->fee);
      EXPECT_EQ(plain->balance, beyond->balance);
    }
    ++read;
  }
  EXPECT_GT(read, 500);
}

TEST(SmsAmountForms, TellsWhereAnAmountStands) {
  const struct {
    const char* text;
    bool amount;
  } kCases[] = {
      {"Sent 50 RWF", true},   {"Sent 1.5 ugx", true},   {"UGX.500 sent", true},
      {"USD 500 sent", true},  {"500 USD sent", true},   {"Code AB12UGX", false},
      {"Sent 1 RWFX", false},  {"Sent 12 FRW.", true},   {"Sent 123 FRW", true},
      {"Sent UGX", false},     {"Sent UGX -", false},    {"Sent 7,000 Tshs", true},
      {"Sent 12.50Ksh", true}, {"no money here", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(has_sms_amount(c.text), c.amount);
  }
}

// Every form an amount is written in, in each of several providers' frames, in the place of the
// money moved, of the fee and of the balance: the figure read never changes, and a character
// beyond ASCII (which has the patterns read the text rather than the hand readers) changes
// nothing either.
struct Written {
  const char* text;
  int64_t value;
};

// 25,000 in every form: currency before or after, glued or not, in any case and abbreviation,
// thousands split by commas, full stops, blanks or apostrophes, with or without cents, a sign,
// "/=" or "/-", and a word for the amount before it.
const Written kMoved[] = {
    {"UGX 25,000", 25000},
    {"25,000 UGX", 25000},
    {"UGX25,000", 25000},
    {"25,000UGX", 25000},
    {"USh.25,000", 25000},
    {"Ush 25,000", 25000},
    {"ugx 25'000", 25000},
    {"UGX 25.000", 25000},
    {"UGX 25.000,00", 25000},
    {"UGX 25 000.00", 25000},
    {"25 000 UGX", 25000},
    {"25'000 UGX", 25000},
    {"25.000 UGX", 25000},
    {"25.000,50 UGX", 25000},
    {"25,000/=", 25000},
    {"25,000/-", 25000},
    {"Shs 25,000", 25000},
    {"$25,000", 25000},
    {"$ 25,000.00", 25000},
    {"USD 25,000", 25000},
    {"25,000.00 USD", 25000},
    {"UGX +25,000", 25000},
    {"-UGX 25,000", 25000},
    {"UGX -25,000", 25000},
    {"+25,000 UGX", 25000},
    {"KES 25,000.00", 25000},
    {"KSh25,000", 25000},
    {"Kshs 25,000", 25000},
    {"Ksh. 25,000", 25000},
    {"kes25000", 25000},
    {"TSh 25,000", 25000},
    {"Tsh.25,000", 25000},
    {"tzs 25,000", 25000},
    {"25,000 TSh", 25000},
    {"RWF 25,000", 25000},
    {"25,000 Frw", 25000},
    {"RwF 25,000", 25000},
    {"25000 FRW", 25000},
    {"25000,00 RWF", 25000},
    {"amount UGX 25,000", 25000},
    {"kiasi TSh 25,000", 25000},
    {"Amt 25,000 KES", 25000},
    // A few shillings of Kenya or francs of Rwanda are money.
    {"50 KES", 50},
    {"50 RWF", 50},
    {"50/=", 50},
};

// 500 and 1,930,000 in the forms a fee and a balance are written in after their labels.
const Written kFees[] = {
    {"UGX 500", 500},    {"500 UGX", 500}, {"500/=", 500},      {"Ksh 500.00", 500},
    {"500,00 TZS", 500}, {"RWF500", 500},  {"$500", 500},       {"TSh 500", 500},
    {"50 UGX", 50},      {"9 TZS", 9},     {"UGX 1'500", 1500}, {"1.500 TZS", 1500},
};
const Written kBalances[] = {
    {"UGX 1,930,000", 1930000},    {"1,930,000 UGX", 1930000}, {"UGX 1'930'000", 1930000},
    {"1.930.000,00 TZS", 1930000}, {"1 930 000 RWF", 1930000}, {"1,930,000/=", 1930000},
    {"KES1,930,000.00", 1930000},  {"$1,930,000", 1930000},    {"0 TZS", 0},
    {"1,930,000.00 USD", 1930000},
};

// Frames of several providers and languages: {A} the money moved, {F} the fee, {B} the balance.
constexpr const char* kFrames[] = {
    "You have sent {A} to JOHN DOE on 09/11/2026. Fee {F}. Balance {B}. Transaction ID: "
    "12345678901",
    "QAB1CD2EF3 Confirmed. {A} sent to MARY WANJIKU 0722000000 on 9/11/26 at 10:15 AM. New M-PESA "
    "balance is {B}. Transaction cost, {F}.",
    "Umetuma {A} kwa JUMA HASSANI 255712000000 tarehe 9/11/2026. Ada {F}. Salio jipya ni {B}. "
    "Kumbukumbu: 7X9KQ2LM",
    "*150*TID 62918374052*S* Sent {A} to Eric Nshuti 0733418290. Fee {F}. BAL {B}. *EN#",
};

std::string framed(std::string frame, std::string_view amount, std::string_view fee,
                   std::string_view balance) {
  for (const auto& [mark, text] : {std::pair<std::string_view, std::string_view>{"{A}", amount},
                                   {"{F}", fee},
                                   {"{B}", balance}}) {
    frame.replace(frame.find(mark), mark.size(), text);
  }
  return frame;
}

void expect_read(const std::string& text, int64_t amount, int64_t fee, int64_t balance) {
  for (const std::string& t : {text, text + " Merci \xc3\xa9t\xc3\xa9."}) {
    SCOPED_TRACE(t);
    const auto got = parse_momo_sms(kToday, t);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->amount, amount);
    EXPECT_EQ(got->fee, fee);
    EXPECT_EQ(got->balance, balance);
  }
}

TEST(SmsAmountForms, EveryFormOfTheMoneyMovedInEveryFrame) {
  for (const char* frame : kFrames) {
    for (const Written& a : kMoved) {
      expect_read(framed(frame, a.text, "UGX 500", "UGX 1,930,000"), a.value, 500, 1930000);
    }
  }
}

TEST(SmsAmountForms, EveryFormOfTheFeeAndBalanceInEveryFrame) {
  for (const char* frame : kFrames) {
    for (const Written& f : kFees) {
      expect_read(framed(frame, "UGX 25,000", f.text, "UGX 1,930,000"), 25000, f.value, 1930000);
    }
    for (const Written& b : kBalances) {
      expect_read(framed(frame, "UGX 25,000", "UGX 500", b.text), 25000, 500, b.value);
    }
  }
}

// What stands beside an amount and is no money moved: a currency word right after a number is
// that number's, so an account number or a date after it is no amount; value added tax and the
// bracketed parts of a fee are charges; a total that the lines above it add up to is the money
// moved, but not a total of the amount and its fee.
TEST(SmsAmountForms, TellsTheMoneyMovedFromWhatStandsBesideIt) {
  const struct {
    const char* text;
    int64_t amount;
    int64_t fee;
  } kCases[] = {
      {"You have just received 15,000 RWF 4002000000000, REF S3817204 04 Nov 2026 on eKash. Your "
       "new balance is RWF 48002.00",
       15000, 0},
      {"Paid electricity TOTAL 3,000 TZS 2026-06-15 07:08. Ref 9007261660794318265", 3000, 0},
      {"Debit alert on 17/01/2026 TZS 50,000 from your account. Ref FT26017ABC", 50000, 0},
      {"You have sent 52,000 TZS to Vodacom receiver ERASTO MINJA - 255742806193. Charges TSh "
       "1,125. VAT TSh 172. New balance is TSh 0. TxnID: 26495380417762.",
       52000, 1125},
      {"DFG3A5EQKM Confirmed. On 15/6/26 at 8:08 pm Withdraw 100,000 TZS from 452917 - MWANAISHA "
       "SUPPLY Total fee Tsh4,357.00 (M-Pesa fee Tsh3,650.00 + Government levy Tsh707.00). Balance "
       "is Tsh0.36.",
       100000, 4357},
      {"Cash Out of 10,000 TZS from Agent - JOSEPHINE MASSAWE is successful. Total Charges TSh "
       "1,000.(Fees TSh 850, Levy TSh 150). TxnID: 26115820364917. New balance is TSh 4,879.",
       10000, 1000},
      {"LUKU\nMeter 04271938562\nToken 4821 7730 1952 6608 3147\nCOST TZS 16,393.45\nVAT 18% TZS "
       "2,950.81\nEWURA 1% TZS 163.93\nREA 3% TZS 491.81\nTOTAL TZS 20,000\nReference 2853071946",
       20000, 0},
      {"LUKU\nCOST TZS 16,393.45\nVAT 18% TZS 2,950.81\nEWURA 1% TZS 163.93\nREA 3% TZS "
       "491.81\nTOTAL 20,000 TZS\nReference 2853071946",
       20000, 0},
      {"You have sent UGX 10,000 to JOHN DOE on 09/11/2026. Fee UGX 500. Total UGX 10,500. "
       "Transaction ID: 12345678901",
       10000, 500},
  };
  for (const auto& c : kCases) {
    for (const std::string& t : {std::string(c.text), std::string(c.text) + " \xc3\xa9"}) {
      SCOPED_TRACE(t);
      const auto got = parse_momo_sms(kToday, t);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->amount, c.amount);
      EXPECT_EQ(got->fee, c.fee);
    }
  }
}

// Names, numbers and codes below are invented.

// Charges a bank lists one by one are the fee together; a total after them is the fee; a
// breakdown in brackets repeats the fee's parts and adds nothing. None of them is the amount.
TEST(SmsCharges, ChargesListedApartAreOneFee) {
  struct Case {
    const char* charges;
    int64_t fee;
  };
  const Case cases[] = {
      {"Transaction Charge: {C} 20.00. Notification Charge: {C} 20.00.", 40},
      {"Transaction Charge: {C} 0.00. Notification Charge: {C} 20.00.", 20},
      {"Transaction Charge: {C} 500.00. SMS Charge: {C} 20.00. Excise Charge: {C} 5.00.", 525},
      {"Fee: {C} 300. Commission: {C} 50.", 350},
      {"Charges {C} 45.00 (Service charge {C} 40.00 + Excise charge {C} 5.00).", 45},
      {"Service Fee: {C} 100. SMS Fee: {C} 10. Total charges: {C} 110.", 110},
      {"Total charges {C} 110 (Service Fee {C} 100, SMS Fee {C} 10).", 110},
      {"Transaction Charge: {C} 20.00.", 20},
      // A cash-out fee paid with a send, so that the receiver takes the cash out free, is charged
      // beside the send's own charges: their total leaves it.
      {"CashOut fee {C} 1,450. Total Charges {C} 300.(Fees {C} 300, Levy {C} 0).", 1750},
      {"Cash out fee: {C} 700. Total charges: {C} 1,200 (Service Fee {C} 1,100, SMS Fee {C} 100).",
       1900},
      {"Withdrawal fee: {C} 700. Total charges: {C} 1,200.", 1200},
  };
  const char* const forms[] = {
      "Dear JOHN DOE, your account 4******318 has been debited {C} 30,000.00. Ref: FT26201K7WQX "
      "on 20 JUL 2026-19:28:17 at Kaka Bank. {CHARGES} Your balance is {C} 267,506.00.",
      "Your account 01*****7731 was credited with {C} 30,000.00 from ASHA ALI. {CHARGES} Avail "
      "Bal: {C} 81,200.00. Ref 7731KB2026.",
  };
  for (const char* currency : {"RWF", "UGX", "TZS", "KES"}) {
    for (const char* form : forms) {
      for (const Case& c : cases) {
        std::string charges = c.charges;
        for (size_t at; (at = charges.find("{C}")) != std::string::npos;) {
          charges.replace(at, 3, currency);
        }
        std::string text = put(form, "{CHARGES}", charges);
        for (size_t at; (at = text.find("{C}")) != std::string::npos;)
          text.replace(at, 3, currency);
        SCOPED_TRACE(text);
        const auto got = parse_momo_sms(kToday, text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->amount, 30000);
        EXPECT_EQ(got->fee, c.fee);
      }
    }
  }
}

// A cost said with its taxes in it is the fee.
TEST(SmsCharges, ACostWithItsTaxIsTheFee) {
  for (const char* cost : {"Cost KES 33.00 Incl. Tax.", "Cost KES 33.00 incl tax."}) {
    const std::string text =
        std::string("KES 2,500.00 sent from 128****406 to 254****208 on 2026-11-12 06:40:11 PM. ") +
        cost + " T-KASH REF: 915632207";
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->amount, 2500);
    EXPECT_EQ(got->fee, 33);
  }
}

// What the other side writes in its note ("Reason: fees balance UGX 300000.") is no fee or
// balance of the movement, which are read past it.
TEST(SmsCharges, ASendersNoteHoldsNoFeeOrBalance) {
  struct Case {
    const char* text;
    int64_t amount;
    int64_t fee;
    int64_t balance;
  };
  const Case cases[] = {
      {"You have received UGX 150000 from KABUGO ISAAC, 256782640193 on 2026-10-14 09:12:03. "
       "fee:0. Reason: fees balance UGX 300000. New balance: UGX 171205. ID: 42979103826.",
       150000, 0, 171205},
      {"SENT UGX 80,000 to SARAH NANYONGA on 256751904382. Reason: Rent balance. Fee UGX 1,000 "
       "Bal UGX 6,320. TID 157835207.",
       80000, 1000, 6320},
      {"SENT UGX 80,000 to SARAH NANYONGA on 256751904382. Reason: Rent 300000 balance. Fee UGX "
       "1,000 Bal UGX 14,210. TID 157835208.",
       80000, 1000, 14210},
      // A note with no sum in it changes nothing.
      {"SENT UGX 80,000 to SARAH NANYONGA on 256751904382. Reason: Rent. Fee UGX 1,000 Bal UGX "
       "6,320. TID 157835209.",
       80000, 1000, 6320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->amount, c.amount);
    EXPECT_EQ(got->fee, c.fee);
    EXPECT_EQ(got->balance, c.balance);
  }
}

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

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

// A charge read as the money moved is no fee on top of it.
TEST(SmsDirectionFrames, AChargeTakenAloneIsTheAmount) {
  const auto item = parse_momo_sms(
      kToday, "Ledger fee of UGX 10,000 charged on A/C ***221 on 30/11/2026. Bal UGX 20,000");
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->amount, 10000);
  EXPECT_EQ(item->fee, 0);
  EXPECT_EQ(item->balance, 20000);
}

TEST(SmsParser, NumbersYearsAndNames) {
  const std::pair<const char*, std::optional<int64_t>> numbers[] = {
      {"1,999.99", 1999},
      {"1,500", 1500},
      {"+12", 12},
      {"-12", -12},
      {"", std::nullopt},
      {".5", std::nullopt},
      {"12a", std::nullopt},
      {"+-1", std::nullopt},
      {"9223372036854775807", 9223372036854775807},
      {"9223372036854775808", std::nullopt},
  };
  for (const auto& [text, value] : numbers) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_sms_number(text), value);
  }
  const std::pair<const char*, int32_t> years[] = {
      {"24", 2024}, {"2024", 2024}, {"x", 2000}, {"99", 2099}, {"100", 100}};
  for (const auto& [text, year] : years) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_sms_year(text), year);
  }
  const std::pair<const char*, const char*> names[] = {
      {"JOHN DOE.", "John Doe"},
      {"John DOE", "John DOE"},
      {"ACME LTD -", "Acme Ltd"},
      {" MAMA ROSE .,-", "Mama Rose"},
      {"\u00c9LISE  NAKATO", "\u00c9lise Nakato"},
      {"123", "123"},
      {"", ""},
      // Each part of a joined name keeps its capital; an apostrophe joins no parts but after an
      // O or a D that opens one.
      {"JEAN-PIERRE I&M (U) S/O", "Jean-Pierre I&M (U) S/O"},
      {"NG'ANG'A O'NEIL", "Ng'ang'a O'Neil"},
      {"D'SOUZA N'GWANA JOHNO'S", "D'Souza N'gwana Johno's"},
      {"ÉLISE-MARIE I&M", "Élise-Marie I&M"},
      {"JOSÉ-ÉMILE", "José-Émile"},
  };
  for (const auto& [text, name] : names) {
    SCOPED_TRACE(text);
    EXPECT_EQ(clean_payee_name(text), name);
  }
}

}  // namespace
}  // namespace tindo::message_amounts

namespace tindo::testing::message_amounts {
namespace {

// A real movement gives its item whatever form its amounts are written in: every money message of
// the corpus's work part that the reader reads right is read again with its amount, its fee and
// its balance each rewritten in every form providers write them in (the figure kept), with its
// code or its balance left out, and with its line breaks made blanks and its blanks line breaks.

using nlohmann::json;

struct Reading {
  int64_t amount = 0;
  int64_t fee = 0;
  std::optional<int64_t> balance;
};

// The one item of a text, or nothing when it gives none or several.
std::optional<Reading> reading_of(const std::string& text) {
  const auto items = parse_sms_messages(split_sms_messages(text), kToday);
  if (items.size() != 1) return std::nullopt;
  return Reading{items.front().amount, items.front().fee, items.front().balance};
}

// Where a written amount of the figure `value` stands: a currency before or after a number whose
// whole units are `value`.
struct Place {
  size_t begin = 0;
  size_t end = 0;
};
std::vector<Place> places_of(const std::string& text, int64_t value) {
  static const std::regex kWritten(
      R"(((?:UGX|USh|Ushs|Kshs|Ksh|KES|Tshs|Tsh|TZS|RWF|FRW|USD|Shs|Sh)\.?\s?)?([0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)(\.[0-9]{1,2})?(\s?(?:(?:UGX|USh|Ushs|Kshs|Ksh|KES|Tshs|Tsh|TZS|RWF|FRW|Shs)\b|/=|/-))?)",
      std::regex::icase);
  auto word_byte = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  std::vector<Place> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kWritten);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const size_t begin = static_cast<size_t>(m.position(0));
    const size_t end = begin + static_cast<size_t>(m.length(0));
    if (!m[1].matched && !m[4].matched) continue;
    if (begin > 0 && word_byte(text[begin - 1])) continue;
    if (end < text.size() && word_byte(text[end]) && !m[4].matched) continue;
    std::string digits;
    for (char c : m[2].str()) {
      if (c != ',') digits += c;
    }
    if (digits.size() < 16 && std::stoll(digits) == value) out.push_back({begin, end});
  }
  return out;
}

// One way of writing a figure.
struct Form {
  std::string currency;
  bool after = false;
  bool glued = false;
  char thousands = ',';
  const char* cents = "";
  const char* suffix = "";
  const char* sign = "";
  bool sign_after_currency = false;
  const char* word = "";
};

std::string written(int64_t value, const Form& f) {
  const std::string digits = std::to_string(value);
  std::string number;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (f.thousands && i > 0 && (digits.size() - i) % 3 == 0) number += f.thousands;
    number += digits[i];
  }
  number += f.cents;
  const std::string blank = f.glued || f.currency.empty() ? "" : " ";
  std::string out = *f.word ? std::string(f.word) + " " : "";
  if (f.after) return out + f.sign + number + blank + f.currency + f.suffix;
  if (!f.sign_after_currency) out += f.sign;
  out += f.currency + blank;
  if (f.sign_after_currency) out += f.sign;
  return out + number + f.suffix;
}

std::vector<std::string> currencies(const std::string& country) {
  if (country == "UG") return {"UGX", "Ush", "Shs", "USh.", "ugx", "UShs"};
  if (country == "KE") return {"KES", "KSh", "Ksh.", "Kshs", "kes", "KSH"};
  if (country == "TZ") return {"TZS", "TSh", "Tsh.", "tzs", "TSH", "Tshs"};
  return {"RWF", "Frw", "RwF", "FRW", "rwf"};
}

// Every form, each named by the class it varies.
std::vector<std::pair<std::string, Form>> forms(const std::string& country, bool money_out,
                                                bool moved) {
  std::vector<std::pair<std::string, Form>> out;
  const Form plain{currencies(country).front()};
  for (const std::string& c : currencies(country)) {
    for (bool after : {false, true}) {
      for (bool glued : {false, true}) {
        if (after && glued && c.back() == '.') continue;
        Form f = plain;
        f.currency = c;
        f.after = after;
        f.glued = glued;
        out.push_back({"currency", f});
      }
    }
  }
  for (const char* c : {"USD", "$", "usd"}) {
    for (bool glued : {false, true}) {
      Form f = plain;
      f.currency = c;
      f.glued = glued;
      out.push_back({"dollars", f});
    }
  }
  for (char thousands : {'\0', ',', '.', ' ', '\''}) {
    for (const char* cents : {"", ".00", ".50"}) {
      for (bool after : {false, true}) {
        Form f = plain;
        f.thousands = thousands;
        f.cents = thousands == '.' && *cents ? (cents[1] == '0' ? ",00" : ",50") : cents;
        f.after = after;
        out.push_back({"thousands and cents", f});
      }
    }
  }
  for (const char* suffix : {"/=", "/-"}) {
    for (bool alone : {false, true}) {
      Form f = plain;
      f.suffix = suffix;
      if (alone) f.currency.clear();
      f.after = alone;
      out.push_back({"shilling marks", f});
    }
  }
  if (!moved) return out;
  for (bool sign_after_currency : {false, true}) {
    for (bool after : {false, true}) {
      Form f = plain;
      f.sign = money_out ? "-" : "+";
      f.sign_after_currency = sign_after_currency;
      f.after = after;
      out.push_back({"signs", f});
    }
  }
  for (const char* word : {"amount", "Amount:", "kiasi", "Kiasi cha", "Amt:", "Amt"}) {
    Form f = plain;
    f.word = word;
    out.push_back({"amount words", f});
  }
  return out;
}

// Counts the rewritten messages that give no item or read a figure wrong, by class, and shows
// the first few of each.
class Faults {
 public:
  void check(const std::string& what, const std::string& id, const std::string& text,
             const Reading& want) {
    ++pairs_;
    const std::optional<Reading> got = reading_of(text);
    const bool none = !got;
    const bool wrong =
        got && (got->amount != want.amount || got->fee != want.fee || got->balance != want.balance);
    if (!none && !wrong) return;
    ++(none ? none_ : wrong_)[what];
    if (none_[what] + wrong_[what] <= 2) {
      std::printf("%s %s: %s\n", none ? "no item" : "wrong", id.c_str(), text.c_str());
    }
  }
  int none(const std::string& what) const { return count(none_, what); }
  int wrong(const std::string& what) const { return count(wrong_, what); }
  int pairs() const { return pairs_; }
  void show() const {
    for (const auto* counts : {&none_, &wrong_}) {
      for (const auto& [what, n] : *counts) {
        if (n == 0) continue;
        std::printf("  %4d %s %s\n", n, counts == &none_ ? "no item" : "wrong", what.c_str());
      }
    }
  }

 private:
  static int count(const std::map<std::string, int>& counts, const std::string& what) {
    const auto it = counts.find(what);
    return it == counts.end() ? 0 : it->second;
  }
  std::map<std::string, int> none_;
  std::map<std::string, int> wrong_;
  int pairs_ = 0;
};

std::string replaced(const std::string& text, const Place& p, const std::string& with) {
  return text.substr(0, p.begin) + with + text.substr(p.end);
}

TEST(SmsAmountRewrites, EveryFormOfARealMovementsAmountsGivesItsItem) {
  Faults faults;
  int records = 0;
  for (const json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (!message_faults(r).empty() || !r["money"].get<bool>()) continue;
    const std::string text = r["text"].get<std::string>();
    const std::string id = r["id"].get<std::string>();
    const std::string country = r["country"].get<std::string>();
    Reading want{r["amount"].get<int64_t>(), r["fee"].get<int64_t>(), std::nullopt};
    if (!r["balance"].is_null()) want.balance = r["balance"].get<int64_t>();
    const std::optional<Reading> before = reading_of(text);
    // Only what the reader reads right: each figure that it reads wrong is left as it is read.
    if (!before || before->amount != want.amount) continue;
    ++records;
    const bool money_out = r["direction"] == "out";
    const std::vector<Place> moved = places_of(text, want.amount);
    if (!moved.empty()) {
      for (const auto& [what, f] : forms(country, money_out, true)) {
        faults.check("amount: " + what, id, replaced(text, moved.front(), written(want.amount, f)),
                     *before);
      }
    }
    if (want.balance && before->balance == want.balance) {
      const std::vector<Place> at = places_of(text, *want.balance);
      if (!at.empty() && (moved.empty() || at.back().begin != moved.front().begin)) {
        for (const auto& [what, f] : forms(country, false, false)) {
          faults.check("balance: " + what, id, replaced(text, at.back(), written(*want.balance, f)),
                       *before);
        }
      }
    }
    if (want.fee > 0 && before->fee == want.fee) {
      for (const Place& p : places_of(text, want.fee)) {
        if (!moved.empty() && p.begin == moved.front().begin) continue;
        for (const auto& [what, f] : forms(country, false, false)) {
          faults.check("fee: " + what, id, replaced(text, p, written(want.fee, f)), *before);
        }
        break;
      }
    }
    // A code or a balance alone still marks a movement.
    if (!r["reference"].is_null() && want.balance && before->balance == want.balance) {
      const std::vector<Place> at = places_of(text, *want.balance);
      std::string lower = text;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!at.empty()) {
        // From the balance's label to its figure.
        size_t label = std::string::npos;
        for (const char* word : {"balance", "bal", "salio", "baki", "avail", "mufite"}) {
          const size_t w = lower.rfind(word, at.back().begin);
          if (w != std::string::npos && at.back().begin - w < 40 &&
              (label == std::string::npos || w > label)) {
            label = w;
          }
        }
        if (label != std::string::npos) {
          Reading without = *before;
          without.balance.reset();
          faults.check("balance left out", id, replaced(text, {label, at.back().end}, ""), without);
        }
      }
    }
    if (!r["reference"].is_null() && want.balance) {
      const std::string code = r["reference"].get<std::string>();
      if (const size_t at = text.find(code); at != std::string::npos) {
        Reading without = *before;
        faults.check("code left out", id, replaced(text, {at, at + code.size()}, ""), without);
      }
    }
    std::string joined = text;
    for (char& c : joined) c = c == '\n' ? ' ' : c;
    if (joined != text) faults.check("line breaks made blanks", id, joined, *before);
    std::string broken = text;
    for (size_t i = 1; i < broken.size(); ++i) {
      if (broken[i] == ' ' && broken[i - 1] == '.') broken[i] = '\n';
    }
    if (broken != text) faults.check("sentences on lines of their own", id, broken, *before);
    // A run of blanks is one break: two would make a blank line, which parts two messages.
    std::string lines;
    for (const char c : text) {
      if (c != ' ') {
        lines += c;
      } else if (lines.empty() || lines.back() != '\n') {
        lines += '\n';
      }
    }
    faults.check("every blank a line break", id, lines, *before);
  }
  std::printf("Amount rewrites: %d records read right, %d texts\n", records, faults.pairs());
  faults.show();
  EXPECT_GT(records, 500);
  EXPECT_GT(faults.pairs(), 40000);
  // Measured when these bounds were set; the goal is none, and the bounds only fall. Before the
  // readers knew every form of an amount, 4,519 texts gave no item and 14,601 read a figure
  // wrong; when the bounds were set, 86 and 195.
  const struct {
    const char* what;
    int none;
    int wrong;
  } kBounds[] = {
      {"amount: currency", 45, 42},
      {"amount: dollars", 6, 0},
      {"amount: thousands and cents", 17, 60},
      {"amount: shilling marks", 0, 8},
      {"amount: signs", 8, 10},
      {"amount: amount words", 6, 6},
      {"balance: currency", 0, 0},
      {"balance: dollars", 0, 0},
      {"balance: thousands and cents", 0, 0},
      {"balance: shilling marks", 0, 0},
      {"fee: currency", 0, 0},
      {"fee: dollars", 0, 0},
      {"fee: thousands and cents", 0, 0},
      {"fee: shilling marks", 0, 0},
      {"code left out", 0, 0},
      {"balance left out", 1, 1},
      {"line breaks made blanks", 0, 0},
      {"sentences on lines of their own", 1, 1},
      {"every blank a line break", 0, 5},
  };
  for (const auto& b : kBounds) {
    EXPECT_LE(faults.none(b.what), b.none) << b.what;
    EXPECT_LE(faults.wrong(b.what), b.wrong) << b.what;
  }
}

}  // namespace
}  // namespace tindo::testing::message_amounts
