#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "momo/fill_form.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"

namespace tindo {
namespace {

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

// A wallet named as the other side's network ("mpokeaji wa Airtel", "AIRTEL kwenda NAME") is no
// sign of whose message it is, even where the receipt has that wallet's shape; named as the
// channel ("via Airtel Money"), it is the message's own.
TEST(SmsNetworks, ANetworkNamedForTheOtherSideIsNotTheProvider) {
  struct Case {
    const char* text;
    const char* provider;
  };
  const Case cases[] = {
      {"Umetuma kikamilifu kwenda kwa mpokeaji wa Airtel NEEMA JUMA - 255786304917. Kiasi TSh "
       "450,000. Jumla ya Makato TSh 3,886. Salio jipya ni TSh 62,857. Muamala: 35619742108. "
       "Risiti: MI220722.1611.O18352. 22/07/22 16:11.",
       ""},
      {"Umepokea TSh 20,000 kutoka kwa mtumaji wa Airtel JUMA ALLY - 255786111222. Salio jipya ni "
       "TSh 82,857. Muamala: 35619742999. Risiti: MI220722.1700.O18399.",
       ""},
      {"Muamala umefanikiwa TZS40000 AIRTEL kwenda SHABANI ALLY 255686417203", ""},
      {"Muamala umefanikiwa TZS40000 kwenda AIRTEL SHABANI ALLY 255686417203", ""},
      {"B3R61TQZ904. Ksh 1,250 paid to Lipa Na Mpesa via Airtel Money on 10/09/26 at 10:49 AM. "
       "Fee: Ksh 0. Bal: Ksh 833.0.",
       "Airtel Money"},
      {"Umetuma TSh 5,000 kwenda JUMA ALLY 255786111222. Salio jipya ni TSh 2,000. Muamala No: "
       "PP211006.1842.E29713.",
       "Airtel Money"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->provider, c.provider);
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

// An agent's float message in the agent's own words: cash paid out ("umetoa") came back into the
// float, cash put in for a customer ("umeweka") left it.
TEST(SmsNetworks, AnAgentsFloatInTheAgentsOwnWords) {
  struct Case {
    const char* verb;
    ImportKind kind;
  };
  const Case cases[] = {{"Umeweka", ImportKind::TransferOut},
                        {"Umetoa", ImportKind::TransferIn},
                        {"Imewekwa", ImportKind::TransferOut},
                        {"Imetoa", ImportKind::TransferIn}};
  for (const Case& c : cases) {
    for (const char* amount : {"500.00", "12,000.00"}) {
      const std::string text =
          std::string("Utambulisho wa Muamala: 2676714083. ") + c.verb + " TSH " + amount +
          " kwa BARNABA PETRO MOSHA, 255628417305 wakati 2024/10/14 06:57:24, kamisheni: TSH "
          "23.00. Salio jipya la floti ni TSH 99,600.00. Asante!";
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->kind, c.kind);
    }
  }
}

// A Kiswahili confirmation that opens with its verb alone ("Toa", withdraw; "Weka", deposit)
// names the agent after "kwa", whatever follows it.
TEST(SmsNetworks, AVerbAloneNamesTheAgentAfterKwa) {
  for (const char* verb : {"Toa", "Weka"}) {
    for (const char* name : {"HAPPINESS JOSEPHAT MREMA", "JUMA SHOP"}) {
      for (const char* after : {"", " Asante."}) {
        const std::string text = std::string("AGN3B8QPK2D Imethibitishwa mnamo 23/7/23, 8:34 PM ") +
                                 verb + " Tsh42,000.00 kwa " + name +
                                 " Salio lako ni Tsh42,000.93." + after;
        SCOPED_TRACE(text);
        const auto got = parse_momo_sms(kToday, text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->payee, clean_payee_name(name));
      }
    }
  }
}

// The word that tells whoever holds the wallet to hand cash over ("Give", Kiswahili "Toa … kwa",
// give out to) says the wallet's money came in: an agent paid a customer's withdrawal, or the
// owner deposited cash. "Toa … kutoka" (take out from) is a withdrawal, and "Take … cash from" a
// deposit that left an agent's float. An agent's commission paid to it is money earned.
TEST(SmsNetworks, AnAgentsWordsToHandCashOver) {
  struct Case {
    const char* text;
    ImportKind kind;
    int64_t amount;
    int64_t fee;
    const char* payee;
  };
  const Case cases[] = {
      {"PBN5TRW2QH Confirmed. on 23/1/20 at 7:51 PM Give Ksh1,530.00 to JOSEPH KARIUKI "
       "0712406258. New M-PESA float balance is Ksh28,297.00",
       ImportKind::TransferIn, 1530, 0, "Joseph Kariuki"},
      {"AGP6L3QWT84 Confirmed. On 25/7/23, 7:57 PM Give Tsh10,000.00 to IDDI FADHILI MOSHA New "
       "balance is Tsh10,118.00. Send or receive money to 200 countries.",
       ImportKind::TransferIn, 10000, 0, "Iddi Fadhili Mosha"},
      {"BD73R5YLN2Q Imethibitishwa mnamo 4/4/24, 6:40 PM Toa Tsh15,000.00 kwa JUMA SELEMANI "
       "MREMA Salio lako ni Tsh15,120.50.",
       ImportKind::TransferIn, 15000, 0, "Juma Selemani Mrema"},
      {"RKG9MF3X1S Imethibitishwa tarehe 17/3/24 saa 11:30 AM Toa Ksh2,000.00 kutoka 287431 - "
       "MWANGI COMMUNICATIONS Baki yako mpya ya M-PESA ni Ksh3,496.00. Gharama ya kutuma ni "
       "Ksh29.00.",
       ImportKind::TransferOut, 2000, 29, "Mwangi Communications"},
      {"PBQ7KWN3LR Confirmed. On 24/1/20 at 8:26 AM Take Ksh1,100.00 cash from WANJIKU N KAMAU "
       "Your M-PESA float balance is Ksh27,197.00.",
       ImportKind::TransferOut, 1100, 0, "Wanjiku N Kamau"},
      {"PB1834MVQK confirmed. Commission of Ksh17,807.19 paid to your Working account. Working "
       "Balance is Ksh16,968.03 on 1/1/20 at 2:10 AM",
       ImportKind::Income, 17807, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, c.kind);
    EXPECT_EQ(got->amount, c.amount);
    EXPECT_EQ(got->fee, c.fee);
    EXPECT_EQ(got->payee, c.payee);
  }
}

}  // namespace
}  // namespace tindo
