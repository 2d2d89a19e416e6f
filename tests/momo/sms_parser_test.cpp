#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"

namespace tindo {
namespace {

struct Reading {
  const char* text;
  const char* provider;
  const char* kind;
  int64_t amount;
  int64_t fee;
  std::optional<int64_t> balance;
  const char* payee;
  const char* date;
  std::optional<std::string> reference;
  std::optional<std::string> hint;
  bool confident;
};

const Reading kReadings[] = {
    {"You have sent UGX 20,000 to JOHN DOE (256772000000) on 09/11/2026. Fee UGX 500. "
     "Balance UGX 1,930,000. Transaction ID: 12345678901",
     "", "expense", 20000, 500, 1930000, "John Doe", "2026-11-09", "12345678901", std::nullopt,
     true},
    {"QAB1CD2EF3 Confirmed. Ksh1,500.00 sent to ACME TRADERS on 3/5/24 at 10:15 AM. New M-PESA "
     "balance is Ksh2,340.50. Transaction cost, Ksh23.00.",
     "M-PESA", "expense", 1500, 23, 2340, "Acme Traders", "2024-05-03", "QAB1CD2EF3", std::nullopt,
     true},
    {"QXY9ZZ8AB7 Confirmed. On 4/5/24 at 9:01 AM you have received Ksh2,000.00 from "
     "254712345678 - MARY WANJIKU New M-PESA balance is Ksh4,340.50.",
     "M-PESA", "income", 2000, 0, 4340, "Mary Wanjiku", "2024-05-04", "QXY9ZZ8AB7",
     "Client Payments", true},
    {"Y'ello. You have received UGX 50,000 from MAMA ROSE (256701234567) on 2026-12-01 10:22. "
     "Your new balance is UGX 75,000. Fee UGX 0. Financial Transaction Id: 9876543210.",
     "MTN MoMo", "income", 50000, 0, 75000, "Mama Rose", "2026-12-01", "9876543210",
     "Client Payments", true},
    {"Airtel Money: Cash Out of UGX 100,000 at agent KATO STORES. Charges UGX 2,500. "
     "Bal UGX 40,000. TID 55667788AB. 05-Dec-2026",
     "Airtel Money", "transfer_out", 100000, 2500, 40000, "Kato Stores", "2026-12-05", "55667788AB",
     std::nullopt, true},
    {"You have bought airtime of UGX 5,000 for 0772123456. Your balance is UGX 12,000.", "",
     "expense", 5000, 0, 12000, "Airtime", "2026-12-13", std::nullopt, "Airtime", false},
    {"MTN MoMo: You have deposited UGX 200,000 via agent. New balance: UGX 260,000. "
     "ID: 77665544332 on 12/12/2026",
     "MTN MoMo", "transfer_in", 200000, 0, 260000, "", "2026-12-12", "77665544332", std::nullopt,
     true},
    {"MoMoPay payment of UGX 10,000 to CAFE JAVAS. Fee: 150", "MTN MoMo", "expense", 10000, 150,
     std::nullopt, "Cafe Javas", "2026-12-13", std::nullopt, "Food & Groceries", false},
    {"You received 25,000 UGX from ACME. Bonus UGX 3,000", "", "income", 3000, 0, std::nullopt,
     "Acme", "2026-12-13", std::nullopt, "Client Payments", false},
    {"Paid UGX 1,999.99 to SHELL KAMPALA", "", "expense", 1999, 0, std::nullopt, "Shell Kampala",
     "2026-12-13", std::nullopt, "Transport & Fuel", false},
    {"  Received   7,500/= from\n  Kato.  Fee charge  Bal: 12,000  ", "", "income", 7500, 0, 12000,
     "Kato", "2026-12-13", std::nullopt, "Client Payments", false},
    // The provider's own fee and tax lines say what it took, never what the money went to: a
    // send to a person guesses no category; the payee and the movement's own words still do.
    {"You have sent UGX 20,000 to MARY NAKATO 256772000111 on 2026-11-09 10:00:00. Fee UGX 500. "
     "Tax UGX 100. Balance UGX 50,000. Transaction ID 12345678901",
     "", "expense", 20000, 600, 50000, "Mary Nakato", "2026-11-09", "12345678901", std::nullopt,
     true},
    {"Y'ello. You have sent UGX 20,000 to JOHN OKELLO (256772000111) on 2026-11-09. Fee was UGX "
     "500. Tax was UGX 100. Your new balance: UGX 5,000. Financial Transaction Id: 12345678902.",
     "MTN MoMo", "expense", 20000, 600, 5000, "John Okello", "2026-11-09", "12345678902",
     std::nullopt, true},
    {"You have paid UGX 30,000 to KATO HARDWARE on 2026-11-09. The total fee is UGX 750 inclusive "
     "of 0.5 percent tax. ID 12345678903",
     "", "expense", 30000, 750, std::nullopt, "Kato Hardware", "2026-11-09", "12345678903",
     std::nullopt, true},
    {"You have paid UGX 50,000 to URA on 2026-11-09. Fee: UGX 500, Tax: UGX 250. ID 12345678904",
     "", "expense", 50000, 750, std::nullopt, "Ura", "2026-11-09", "12345678904", "Fees & Tax",
     true},
    {"Sent UGX 8,000 to AMINA for rent, fee UGX 200, excise duty UGX 20. ID 12345678905", "",
     "expense", 8000, 220, std::nullopt, "Amina", "2026-12-13", "12345678905", "Rent", true},
};

TEST(SmsParser, ReadsEachProviderAndKindOfMessage) {
  for (const Reading& r : kReadings) {
    SCOPED_TRACE(r.text);
    const auto got = parse_momo_sms(kToday, r.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->provider, r.provider);
    EXPECT_EQ(got->kind, read_import_kind(r.kind));
    EXPECT_EQ(got->amount, r.amount);
    EXPECT_EQ(got->fee, r.fee);
    EXPECT_EQ(got->balance, r.balance);
    EXPECT_EQ(got->payee, r.payee);
    EXPECT_EQ(got->date, r.date);
    EXPECT_EQ(got->reference, r.reference);
    EXPECT_EQ(got->category_hint, r.hint);
    EXPECT_EQ(got->confident, r.confident);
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

TEST(SmsParser, TextsWithoutAnAmountYieldNothing) {
  for (const char* text :
       {"", "   \n\t ", "Fee UGX 500. Balance UGX 10,000", "You received UGX 0", "Paid 50 UGX",
        "Hello, your bundle expires today", "You received UGX 99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

TEST(SmsParser, KindAndConfidenceComeFromKeywordSubstrings) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"I consent to UGX 1,000. Ref: ABC12345", "expense", true},
      {"UGX 5,000 withdrawn, received", "transfer_out", false},
      {"UGX 5,000 cash\n  out", "transfer_out", false},
      {"UGX 5,000 cashout 01/02/2026", "transfer_out", true},
      {"UGX 5,000 deposited to your account. Received from JOHN", "income", false},
      {"Cash to agent UGX 5,000", "expense", false},
      {"M-PESA cash to agent Ksh 5,000", "transfer_in", false},
      {"You got UGX 5,000 on 2026-12-01", "income", true},
      {"UGX 5,000 bundle", "expense", false},
      {"UGX 5,000 on 01/02/2026 TID 12345678", "expense", false},
  };
  for (const auto& [text, kind, confident] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(kind));
    EXPECT_EQ(got->confident, confident);
  }
}

TEST(SmsParser, ProviderWordsAreSubstringsInAFixedOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"MoMoPay sent UGX 1,000", "MTN MoMo"},
      {"MTN and Airtel: sent UGX 1,000", "Airtel Money"},
      {"Airtel mpesa sent UGX 1,000", "M-PESA"},
      {"Yello sent UGX 1,000", "MTN MoMo"},
      {"Bank: sent UGX 1,000", ""},
  };
  for (const auto& [text, provider] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->provider, provider);
  }
}

TEST(SmsParser, TakesTheFirstFormThatGivesARealDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sent UGX 5,000 on 2026-02-30 and 5 Mar 26", "2026-03-05"},
      {"Sent UGX 5,000 on 9 Sept 2026", "2026-09-09"},
      {"Sent UGX 5,000 on 09/11/26", "2026-11-09"},
      {"Sent UGX 5,000 on 31/04/2026", "2026-12-13"},
      {"Sent UGX 5,000 on 1.2.2026", "2026-02-01"},
      {"Sent UGX 5,000 on 3 Foo 2026", "2026-12-13"},
  };
  for (const auto& [text, date] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->date, date);
  }
}

// Dates in plain ASCII text are read by hand; a text with a character beyond ASCII goes
// through the full patterns. Both must find the same date at the edges of each form.
TEST(SmsParser, DatesReadTheSameInAsciiAndInWiderText) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sent UGX 5,000 on 2026-3-7", "2026-03-07"},
      {"Sent UGX 5,000 on 2026-03-071", "2026-12-13"},
      {"Sent UGX 5,000 on 12026-03-07 or 4/5/26", "2026-05-04"},
      {"Sent UGX 5,000 on 2026-03-07x", "2026-12-13"},
      {"Sent UGX 5,000 on 7-March, 2024.", "2024-03-07"},
      {"Sent UGX 5,000 on 7 Ma 2024", "2026-12-13"},
      {"Sent UGX 5,000 on x7 Mar 2024 and 8 DEC -, 25", "2025-12-08"},
      {"Sent UGX 5,000 on 7 Mar 20245", "2026-12-13"},
      {"Sent UGX 5,000 on 7 Mar 1999 or 1/2/1999 or 3/4/99", "2099-04-03"},
      {"Sent UGX 5,000 on 123/4/26 then 12/4/26_", "2026-12-13"},
      {"Sent UGX 5,000 on 1-2-2026", "2026-02-01"},
      {"Sent UGX 5,000 on 29/2/2024 29/2/2025", "2024-02-29"},
      {"Sent UGX 5,000 on 29/2/2025 1/3/2025", "2026-12-13"},
  };
  for (const auto& [text, date] : cases) {
    SCOPED_TRACE(text);
    const auto ascii = parse_momo_sms(kToday, text);
    const auto wider = parse_momo_sms(kToday, std::string(text) + " \u00e9");
    ASSERT_TRUE(ascii.has_value());
    ASSERT_TRUE(wider.has_value());
    EXPECT_EQ(ascii->date, date);
    EXPECT_EQ(wider->date, date);
  }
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

TEST(SmsParser, DefaultPayees) {
  const std::pair<const char*, const char*> cases[] = {
      {"Withdrawn UGX 5,000", "Cash withdrawal"},
      {"Withdrawn UGX 5,000 for airtime", "Airtime"},
      {"Airtime UGX 5,000", "Airtime"},
      {"Received UGX 5,000", ""},
  };
  for (const auto& [text, payee] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
  }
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
}  // namespace tindo
