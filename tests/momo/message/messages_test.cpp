// Whole real messages read end to end, each checked in many fields at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "momo/import_kind.hpp"
#include "momo/message/read_message.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_messages {
namespace {

// What the owner's books must get from one real-shaped message.
struct Expected {
  // The raw message, which also serves as the label of a failing row. Rows are filled by position
  // and neighbouring fields share types, so swapping amount with fee, or payee with date, still
  // compiles and checks the wrong values.
  const char* text;
  // Empty where the message is not put down to a wallet provider. Merely naming a wallet is not
  // enough: the bank debit "to M-PESA 254712345678" expects an empty provider, because M-PESA is
  // where the money went and not who wrote the message.
  const char* provider;
  // Transfers are movements between the owner's own places, such as cash at an agent, a savings
  // pocket or a loan, while income and expense have another party. So a withdrawal at an agent is
  // transfer_out, although the agent is still named as payee.
  const char* kind;
  // Whole currency units, with the fraction dropped and not rounded: "1,999.99" in kReadings must
  // give 1999. The same holds for balances, where "2,340.50" gives 2340.
  int64_t amount;
  // Zero stands both for a stated cost of nothing ("Transaction cost, Ksh0.00") and for a message
  // that mentions no cost at all. Unlike the balance, the two cases are not told apart.
  int64_t fee;
  // No value means that the message states no wallet balance. That differs from a balance of 0, so
  // a row must use std::nullopt and not zero when the text is silent.
  std::optional<int64_t> balance;
  // Names written all in capitals are expected in title case ("KPLC PREPAID" becomes "Kplc
  // Prepaid"), while mixed spellings such as "ACME Bank Transfers" or "M-Shwari" stay as written.
  // Phone and till numbers beside the name are left out. Empty means that no other side was named.
  const char* payee;
  // Written year-month-day. Slashed dates are read day first, so "4/3/25" is 2025-03-04. A message
  // that gives no day expects 2026-12-13, the day passed in as kToday.
  const char* date;
  // The provider's code for the movement, kept letter for letter, dots included. Account numbers
  // and agent numbers do not count, so a message that has just those expects std::nullopt.
  std::optional<std::string> reference;
};

// Shared by the five SmsRealMessages tests, so a field added to Expected needs one new check here.
// It has to return void, because ASSERT_TRUE leaves the function with a plain return.
void check_readings(const std::vector<Expected>& table) {
  for (const Expected& e : table) {
    // The trace lasts for one pass of the loop and adds the message to any failure in it. Without
    // it a failure would show this helper's line but not which row broke.
    SCOPED_TRACE(e.text);
    // The day is passed in and not taken from the clock, which keeps the rows without a date
    // giving the same result whenever the tests run.
    const auto got = parse_momo_sms(kToday, e.text);
    // A hard stop is needed because the lines below read through got, and reading an empty
    // optional is undefined. The return also skips the remaining rows of this table, so one
    // refused message can hide later failures. The EXPECT checks below let the loop go on.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->provider, e.provider);
    // The table spells kinds as plain words, and read_import_kind turns them into the value the
    // parser's result is compared with.
    EXPECT_EQ(got->kind, read_import_kind(e.kind));
    EXPECT_EQ(got->amount, e.amount);
    EXPECT_EQ(got->fee, e.fee);
    // An expected std::nullopt equals no number, not even 0, so a parser that filled in zero for
    // an unstated balance would fail here.
    EXPECT_EQ(got->balance, e.balance);
    EXPECT_EQ(got->payee, e.payee);
    EXPECT_EQ(got->date, e.date);
    EXPECT_EQ(got->reference, e.reference);
  }
}

// Who sent the money decides the kind. Money from "500100 - ACME Bank Transfers" is a transfer_in,
// while the same wording with JANE and a phone number is income. The code before "Confirmed" is
// the reference, and an airtime purchase gets "Airtime" as its payee because no seller is named.
TEST(SmsRealMessages, MpesaKenyaInEnglish) {
  // The two M-Shwari rows put the balances in opposite orders: the first states M-Shwari's 2,000
  // before the wallet's 4,100, the second the wallet's 3,100 before M-Shwari's 3,000. Taking
  // simply the first or the last balance would therefore fail one of them. Another row writes the
  // currency after the sum, "50.00Ksh".
  check_readings({
      {"RTY3UI4OPQ Confirmed. You bought Ksh80.00 of airtime on 4/3/25 at 9:15 AM. New M-PESA "
       "balance is Ksh1,230.00. Transaction cost, Ksh0.00.",
       "M-PESA", "expense", 80, 0, 1230, "Airtime", "2025-03-04", "RTY3UI4OPQ"},
      {"QB45TY901 Confirmed. Ksh2,500.00 paid to NAIVAS SUPERMARKET. on 12/6/24 at 6:40 PM. New "
       "M-PESA balance is Ksh7,410.00. Transaction cost, Ksh13.00.",
       "M-PESA", "expense", 2500, 13, 7410, "Naivas Supermarket", "2024-06-12", "QB45TY901"},
      {"SFK2AB3CD4 Confirmed. You have received Ksh3,200.00 from 500100 - ACME Bank Transfers "
       "on 3/1/25 at 11:02 AM New M-PESA balance is Ksh9,100.00.",
       "M-PESA", "transfer_in", 3200, 0, 9100, "ACME Bank Transfers", "2025-01-03", "SFK2AB3CD4"},
      {"QB45TY902 Confirmed. You have received 50.00Ksh from JANE 0722000111 on 6/2/25 at 1:00 "
       "PM New M-PESA balance is Ksh150.00.",
       "M-PESA", "income", 50, 0, 150, "Jane", "2025-02-06", "QB45TY902"},
      // Savings into the wallet is money in; the wallet's balance is kept, not M-Shwari's.
      {"TGH5JK6LMN Confirmed. You have transferred Ksh500.00 from your M-Shwari account on "
       "5/3/25 at 8:00 AM. M-Shwari balance is Ksh2,000.00. M-PESA balance is Ksh4,100.00. "
       "Transaction cost Ksh.0.00.",
       "M-PESA", "transfer_in", 500, 0, 4100, "M-Shwari", "2025-03-05", "TGH5JK6LMN"},
      {"UJK7LM8NOP Confirmed. Ksh1,000.00 transferred to M-Shwari account on 6/3/25 at 7:30 PM. "
       "M-PESA balance is Ksh3,100.00. New M-Shwari saving account balance is Ksh3,000.00. "
       "Transaction cost Ksh.0.00.",
       "M-PESA", "transfer_out", 1000, 0, 3100, "M-Shwari", "2025-03-06", "UJK7LM8NOP"},
      // The bank's message about money sent to a wallet is the bank's; to a wallet's number
      // that names no one, it went to the owner's own wallet.
      {"Dear JOHN, KES 2,000.00 has been debited from your account ...1234 to M-PESA "
       "254712345678 on 12/03/2025. Ref: S1234567. Available balance KES 8,000.00",
       "", "transfer_out", 2000, 0, 8000, "", "2025-03-12", "S1234567"},
  });
}

// M-PESA confirmations in Kiswahili from Kenya and Tanzania, sharing one provider name whether the
// text spells it "M-PESA" or "M-Pesa". The day follows "tarehe" or "mnamo", the balance "Baki" or
// "Salio", and the cost "Gharama ya kutuma" or "Gharama ya muamala", so support for one wording
// does not cover the other.
TEST(SmsRealMessages, MpesaInKiswahili) {
  check_readings({
      {"RTY3UI4OPQ Imethibitishwa. Ksh1,500.00 imetumwa kwa ACME TRADERS 0712345678 tarehe "
       "3/5/24 saa 10:15 AM. Baki yako mpya ya M-PESA ni Ksh2,340.50. Gharama ya kutuma ni "
       "Ksh23.00.",
       "M-PESA", "expense", 1500, 23, 2340, "Acme Traders", "2024-05-03", "RTY3UI4OPQ"},
      {"SDF4GH5JKL Imethibitishwa. Umepokea Ksh2,000.00 kutoka kwa MARY WANJIKU 254712345678 "
       "tarehe 4/5/24 saa 9:01 AM. Baki yako mpya ya M-PESA ni Ksh4,340.50.",
       "M-PESA", "income", 2000, 0, 4340, "Mary Wanjiku", "2024-05-04", "SDF4GH5JKL"},
      // Tanzanian codes have eight characters.
      {"QB45TY90 Imethibitishwa. Tsh20,000.00 imetumwa kwa JOHN MUSHI 255754123456 mnamo "
       "3/1/25 saa 2:15 PM. Salio lako jipya la M-Pesa ni Tsh50,000.00. Gharama ya muamala ni "
       "Tsh500.00.",
       "M-PESA", "expense", 20000, 500, 50000, "John Mushi", "2025-01-03", "QB45TY90"},
      {"9CE12AB3 Imethibitishwa. Umetoa Tsh100,000.00 kutoka kwa wakala JUMA SHOP 12345 tarehe "
       "7/2/25 saa 5:00 PM. Salio jipya la M-Pesa ni Tsh15,000.00. Gharama ya muamala ni "
       "Tsh2,500.00.",
       "M-PESA", "transfer_out", 100000, 2500, 15000, "Juma Shop", "2025-02-07", "9CE12AB3"},
  });
}

// Two of the Rwandan messages carry neither "Y'ello" nor the provider's name and must still be
// read as MTN MoMo; both do have a "Financial Transaction Id". A plain "Transaction ID" without
// other signs is not enough, as the first row of kReadings expects an empty provider.
TEST(SmsRealMessages, MtnMomoUgandaAndRwanda) {
  // The rows vary where things stand. The payee may follow a phone number, precede one in
  // brackets, or come before the verb ("BODA RIDES has deducted"). Currency stands on either side
  // of the sum. Where several identifiers appear, the movement's own wins: 10293847561 and not the
  // external "-", 12121212121 and not agent 441234.
  check_readings({
      {"Y'ello. You have sent UGX 30,000 to 256771234567, MARY AKELLO on 2025-03-02 14:10. Fee "
       "UGX 500. Your new balance: UGX 120,500. Transaction ID: 48293751604.",
       "MTN MoMo", "expense", 30000, 500, 120500, "Mary Akello", "2025-03-02", "48293751604"},
      {"Y'ello. You have received UGX 75,000 from PETER OKELLO (256702345678) on 2025-02-14 "
       "09:31:07. Your new balance: UGX 210,000. Financial Transaction Id: 51234098765.",
       "MTN MoMo", "income", 75000, 0, 210000, "Peter Okello", "2025-02-14", "51234098765"},
      {"Y'ello. BODA RIDES has deducted UGX 8,000 from your mobile money account. Your new "
       "balance: UGX 92,000. Fee UGX 0. TxId: 61234509876.",
       "MTN MoMo", "expense", 8000, 0, 92000, "Boda Rides", "2026-12-13", "61234509876"},
      {"MTN MoMo: You have paid UGX 95,000 for CITY POWER. Fee was: 1,500 UGX. Trans ID: "
       "73829104756.",
       "MTN MoMo", "expense", 95000, 1500, std::nullopt, "City Power", "2026-12-13", "73829104756"},
      {"Your payment of 20,000 RWF to Jane Mukamana 12845 has been completed at 2025-04-01 "
       "10:20:11. Your new balance: 45,000 RWF. Fee was 0 RWF. Financial Transaction Id: "
       "10293847561. External Transaction Id: -.",
       "MTN MoMo", "expense", 20000, 0, 45000, "Jane Mukamana", "2025-04-01", "10293847561"},
      {"You have received 35,000 RWF from Eric Habimana (*********123) at 2025-04-02 08:00:00. "
       "New balance: 80,000 RWF. Financial Transaction Id: 10293847999.",
       "MTN MoMo", "income", 35000, 0, 80000, "Eric Habimana", "2025-04-02", "10293847999"},
      {"Y'ello, your payment of 5,000 RWF to CANAL PLUS 4567 has been completed at 2025-04-03 "
       "12:00:00. Fee paid: 350 RWF. Your new balance: 39,650 RWF. Financial Transaction Id: "
       "10293848000.",
       "MTN MoMo", "expense", 5000, 350, 39650, "Canal Plus", "2025-04-03", "10293848000"},
      {"Y'ello. Cash-Out of UGX 50,000 at agent KATO STORES successful on 2025-01-10. Fee UGX "
       "1,100. New balance UGX 10,000. Transaction ID: 12121212121. Agent ID: 441234",
       "MTN MoMo", "transfer_out", 50000, 1100, 10000, "Kato Stores", "2025-01-10", "12121212121"},
  });
}

// Airtel texts run words together and still have to be split: "SENT.TID 12345678901" holds a
// reference and "ChargeUGX 7,000" a fee of 7000. An agent known just by a phone number gives the
// payee "Cash withdrawal", whereas "AGENT MOSES SHOP" gives the name without the word agent.
TEST(SmsRealMessages, AirtelMoneyUgandaAndKenya) {
  // The last row guards the reference "CI210525.1410.A12345": its dots are part of it, and its
  // digits must not be taken for a date, so the day expected is still 2026-12-13.
  check_readings({
      {"SENT.TID 12345678901. UGX 20,000 to GRACE NAMBI 0751234567. Fee UGX 500. Bal UGX "
       "80,000. Date 06-March-2025 10:12. Airtel Money",
       "Airtel Money", "expense", 20000, 500, 80000, "Grace Nambi", "2025-03-06", "12345678901"},
      // The agent's number is no reference: the next deposit at the same agent is no duplicate.
      {"CASH DEPOSIT of UGX 100,000 from AGENT MOSES SHOP. Agent ID: 441234. TID: 98765432101. "
       "Bal UGX 180,000. Airtel Money 07-03-2025",
       "Airtel Money", "transfer_in", 100000, 0, 180000, "Moses Shop", "2025-03-07", "98765432101"},
      {"Airtel Money: Agent ID: 558877 Cash deposit UGX 60,000. Bal UGX 70,000.", "Airtel Money",
       "transfer_in", 60000, 0, 70000, "", "2026-12-13", std::nullopt},
      {"Withdrawn UGX 300,000 from agent 0701234567. ChargeUGX 7,000. Bal UGX 50,000. TID "
       "88899900011. Airtel Money",
       "Airtel Money", "transfer_out", 300000, 7000, 50000, "Cash withdrawal", "2026-12-13",
       "88899900011"},
      // A withdrawal charge paid for the receiver leaves a send a send.
      {"Sent UGX 100,000 to 256701112223, ALICE AUMA. CashOut fee UGX 3,500. Bal UGX 5,000. TID "
       "55544433322. Airtel Money",
       "Airtel Money", "expense", 100000, 3500, 5000, "Alice Auma", "2026-12-13", "55544433322"},
      {"Airtel Money: You have received KES 1,200.00 from 0733123456, PAUL MWANGI. Trans ID: "
       "CI210525.1410.A12345. Bal KES 3,450.00.",
       "Airtel Money", "income", 1200, 0, 3450, "Paul Mwangi", "2026-12-13",
       "CI210525.1410.A12345"},
  });
}

// None of these messages is put down to a wallet provider, so all rows expect an empty one while
// the other fields are still read in full. English and Kiswahili mix inside one message, as in
// "Cash-In of TSh 100,000 ... Salio jipya ni TSh 150,000", so the language cannot be settled once
// for the whole text.
TEST(SmsRealMessages, TanzanianWalletsAndBanks) {
  // Bank rows often name no other side, and then the payee stays empty: "POS SUPERMARKET" after a
  // debit is not taken as one, but "paid to KPLC PREPAID" is. The account number is not a
  // reference either, which is why the DR row expects std::nullopt.
  check_readings({
      {"Cash-In of TSh 100,000 from agent 71234567 MAMA SHOP successful. Salio jipya ni TSh "
       "150,000. TxnId: 8A1B2C3D4E. 12/03/25",
       "", "transfer_in", 100000, 0, 150000, "Mama Shop", "2025-03-12", "8A1B2C3D4E"},
      {"Umepokea TSh 20,000 kutoka kwa JUMA ALLY 255713000111. Salio lako jipya ni TSh 45,000. "
       "Muamala No: TP12345678. 15/03/2025",
       "", "income", 20000, 0, 45000, "Juma Ally", "2025-03-15", "TP12345678"},
      {"Umetuma amount : 20,000 Tsh kwa HALIMA SAID 0713222333. Ada: Tsh 300. Salio ni 5,000 "
       "Tsh. TxId: 7766554433",
       "", "expense", 20000, 300, 5000, "Halima Said", "2026-12-13", "7766554433"},
      {"Umetuma Tsh 5,000 kwa ASHA JUMA 0754111222. Ada: Tsh 200. Salio jipya: Tsh 3,000. "
       "Kumb: 7700112233",
       "", "expense", 5000, 200, 3000, "Asha Juma", "2026-12-13", "7700112233"},
      {"Dear Customer, your account 01xxxxxx89 has been credited with UGX 500,000.00 on "
       "10-Mar-2025. Ref: FT25069ABCD. Avail Bal: UGX 1,250,000.00",
       "", "income", 500000, 0, 1250000, "", "2025-03-10", "FT25069ABCD"},
      // A bank's CR and DR marks say the direction.
      {"Acc 0123456 CR UGX 500,000 on 10/03/2025. Bal UGX 1,000,000. Ref FT2506912345", "",
       "income", 500000, 0, 1000000, "", "2025-03-10", "FT2506912345"},
      {"Acc 0123456 DR UGX 45,000 on 11/03/2025 POS SUPERMARKET. Bal UGX 955,000.", "", "expense",
       45000, 0, 955000, "", "2025-03-11", std::nullopt},
      {"Acc 0123 debited KES 4,500.00 paid to KPLC PREPAID on 14/03/2025. Charge KES 30.00. "
       "Ref FT25073XYZ1. Bal KES 12,000.00",
       "", "expense", 4500, 30, 12000, "Kplc Prepaid", "2025-03-14", "FT25073XYZ1"},
  });
}

// Expected with two more results, the guessed category and the parser's confidence. Fields are
// again filled by position, so the order here has to match the rows of kReadings.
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
  // A category guessed from the payee or the message's own words: "SHELL KAMPALA" gives "Transport
  // & Fuel" and "for rent" gives "Rent". The income rows here expect "Client Payments". Transfers
  // and sends to a person without such words expect no value.
  std::optional<std::string> hint;
  // In this table the confident rows are exactly those with a reference. The send to AMINA has
  // neither date nor balance but has an ID and is true; the airtime row has a balance but no ID
  // and is false.
  bool confident;
};

// Fee and tax given apart are added: 500 + 100 = 600 for MARY NAKATO, 200 + 20 = 220 for AMINA.
// "750 inclusive of 0.5 percent tax" stays 750, since the tax is already inside. In the "Kato" row
// the words "Fee charge" have no sum of their own, so the fee is 0 and 12,000 goes to the balance.
// "Fee: 150" counts even without a currency.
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

// Repeats the checks of check_readings because Reading is a separate type, and adds the hint and
// the confidence. A new field in the parser's result has to be added in both places to be covered
// by both sets of tables.
TEST(SmsParser, ReadsEachProviderAndKindOfMessage) {
  for (const Reading& r : kReadings) {
    SCOPED_TRACE(r.text);
    const auto got = parse_momo_sms(kToday, r.text);
    // Failing here ends the whole test, so the rows after a refused message are not tried.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->provider, r.provider);
    EXPECT_EQ(got->kind, read_import_kind(r.kind));
    EXPECT_EQ(got->amount, r.amount);
    EXPECT_EQ(got->fee, r.fee);
    EXPECT_EQ(got->balance, r.balance);
    EXPECT_EQ(got->payee, r.payee);
    EXPECT_EQ(got->date, r.date);
    EXPECT_EQ(got->reference, r.reference);
    // Both sides may be without a value, so a row with std::nullopt fails if the parser guesses
    // any category, even an empty one.
    EXPECT_EQ(got->category_hint, r.hint);
    EXPECT_EQ(got->confident, r.confident);
  }
}

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

// A Kiswahili confirmation read whole: its kind, other side, code, sums and day, whatever person,
// tense and labels the provider words it with. The government's levy ("Tozo") is a cost of the
// movement and adds to its fee.
TEST(SmsClasses, KiswahiliConfirmationsReadWhole) {
  // Holds no provider, hint or confidence, so a change in those goes unnoticed by this test. The
  // order differs from Expected: payee and reference come before the sums, and rows cannot be
  // copied between the tables unchanged.
  struct Case {
    const char* text;
    const char* kind;
    const char* payee;
    // Empty when the message gives no code. A plain string is enough because the check below turns
    // a missing reference into an empty one.
    const char* reference;
    int64_t amount;
    // Cost and levy together: 1,000 + 130 gives 1130 for the withdrawal at MAMA ZUHURA DUKA. In
    // "Jumla ya Ada Tsh 690.00" the bracket 600 + 90 just explains the total, so 690 is expected
    // and not 780 or 1380.
    int64_t fee;
    // The wallet's or account's own balance. A debt does not count: with "Salio la deni ni Tsh
    // 5,100" and "Salio jipya la M-Pesa ni Tsh 7,000" the row expects 7000, and where a debt of
    // 6,100 is the one other sum it expects no balance.
    std::optional<int64_t> balance;
    // Digits inside a reference are not a date. "PP240312.1615.A12345" comes with no other day, so
    // that row expects 2026-12-13 and not 2024-03-12.
    const char* date;
  };
  // Long digit runs are the main trap in these rows: phone numbers, masked accounts, meter
  // numbers, tokens and payment numbers stand near the sums and codes. In the LUKU row the amount
  // is 25000 and the reference 77665544, while the meter number and the token must end up in no
  // field.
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
    // Guards the reads through got below and, being in the test body itself, ends the test at the
    // first message that is refused.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->payee, c.payee);
    // A missing reference is compared as an empty string, so unlike in the tables above, no value
    // and an empty value count as the same here.
    EXPECT_EQ(got->reference.value_or(""), c.reference);
    EXPECT_EQ(got->amount, c.amount);
    EXPECT_EQ(got->fee, c.fee);
    EXPECT_EQ(got->balance, c.balance);
    EXPECT_EQ(got->date, c.date);
  }
}

}  // namespace
}  // namespace tindo::message_messages
