#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"

namespace tindo {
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
    {"Paid Kshs 1,250 to SHOP on 09/11/2026. Transaction cost, Kshs 13.00. Available balance "
     "Kshs 700",
     1250, 13, 700},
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
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "corpus" /
                   "messages_work.jsonl");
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
      {"USD 500 sent", true},  {"500 USD sent", false},  {"Code AB12UGX", false},
      {"Sent 1 RWFX", false},  {"Sent 12 FRW.", true},   {"Sent 123 FRW", true},
      {"Sent UGX", false},     {"Sent UGX -", false},    {"Sent 7,000 Tshs", true},
      {"Sent 12.50Ksh", true}, {"no money here", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(has_sms_amount(c.text), c.amount);
  }
}

}  // namespace
}  // namespace tindo
