#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"
#include "momo/sms_paste.hpp"

namespace tindo {
namespace {

// What the owner's books must get from one real-shaped message.
struct Expected {
  const char* text;
  const char* provider;
  const char* kind;
  int64_t amount;
  int64_t fee;
  std::optional<int64_t> balance;
  const char* payee;
  const char* date;
  std::optional<std::string> reference;
};

void check_readings(const std::vector<Expected>& table) {
  for (const Expected& e : table) {
    SCOPED_TRACE(e.text);
    const auto got = parse_momo_sms(kToday, e.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->provider, e.provider);
    EXPECT_EQ(got->kind, read_import_kind(e.kind));
    EXPECT_EQ(got->amount, e.amount);
    EXPECT_EQ(got->fee, e.fee);
    EXPECT_EQ(got->balance, e.balance);
    EXPECT_EQ(got->payee, e.payee);
    EXPECT_EQ(got->date, e.date);
    EXPECT_EQ(got->reference, e.reference);
  }
}

TEST(SmsRealMessages, MpesaKenyaInEnglish) {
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

TEST(SmsRealMessages, MtnMomoUgandaAndRwanda) {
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

TEST(SmsRealMessages, AirtelMoneyUgandaAndKenya) {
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

TEST(SmsRealMessages, TanzanianWalletsAndBanks) {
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

TEST(SmsRealMessages, NoticesThatMoveNoMoneyGiveNothing) {
  for (const char* text : {
           "Failed. M-PESA cannot complete this payment of Ksh250.00 right now. Try again later.",
           "Hakuna pesa za kutosha kwenye akaunti yako ya M-PESA kutuma Ksh5,000.00.",
           "Y'ello. You have requested a withdrawal of UGX 40,000 from AGENT NAME. Dial *165# to "
           "approve. Transaction ID 10293847561",
           "Baki yako ya M-PESA ni Ksh1,204.50 tarehe 4/3/25 saa 9:15 AM.",
           "Your M-PESA balance was Ksh1,204.50 on 4/3/25 at 9:15 AM. Transaction cost, Ksh0.00.",
           "Y'ello. Your balance is UGX 52,300.",
           "Dear customer, your available balance on account 0123456 is UGX 500,000.00",
           "QWE1RT2YUI Confirmed. Fuliza M-PESA amount is Ksh 300.00. Access Fee charged Ksh "
           "3.00. Total Fuliza M-PESA outstanding amount is Ksh 303.00 due on 02/05/26.",
           "Your MoKash loan of UGX 200,000 is due on 30/04/2025. Outstanding amount UGX 210,000.",
           "Buy 10GB at only 20,000 shs! Dial *150#",
           "Get 2GB for only UGX 5,000! Dial *175# now.",
           "Transaction failed. Insufficient funds to send UGX 50,000 to JOHN. Airtel Money",
           "Your transfer of 10,000 RWF to ERIC was not successful. Please try again.",
           "You are about to pay UGX 15,000 to UMEME. Enter your PIN to confirm.",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

TEST(SmsRealMessages, ALineWithoutMoneyOfItsOwnStaysWithItsMessage) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"RTY3UI4OPQ Confirmed. You bought Ksh80.00 of airtime on 4/3/25 at 9:15 AM\nNew M-PESA "
       "balance is Ksh1,230.00. Transaction cost, Ksh0.00.",
       {"RTY3UI4OPQ Confirmed. You bought Ksh80.00 of airtime on 4/3/25 at 9:15 AM\nNew M-PESA "
        "balance is Ksh1,230.00. Transaction cost, Ksh0.00."}},
      {"Sent UGX 1,000 to A\nBal UGX 9,000\nSent UGX 2,000 to B\nFee UGX 100. Bal UGX 6,900",
       {"Sent UGX 1,000 to A\nBal UGX 9,000", "Sent UGX 2,000 to B\nFee UGX 100. Bal UGX 6,900"}},
      {"Ksh500.00 sent to JOE\nAmount you can transact within the day is Ksh 299,500.00",
       {"Ksh500.00 sent to JOE\nAmount you can transact within the day is Ksh 299,500.00"}},
      {"Sent UGX 1,000 to A\nSent 2,000/= to B", {"Sent UGX 1,000 to A", "Sent 2,000/= to B"}},
      // Unicode white space inside a line reads as a blank.
      {"Sent UGX\u00a01,000 to A\nSent UGX\u20032,000 to B",
       {"Sent UGX\u00a01,000 to A", "Sent UGX\u20032,000 to B"}},
  };
  for (const auto& [text, messages] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(split_sms_messages(text), messages);
  }
  // The joined message keeps its balance, reference and payee.
  const auto parsed = parse_sms_messages(split_sms_messages(cases[0].first), kToday);
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].balance, 1230);
  EXPECT_EQ(parsed[0].reference, "RTY3UI4OPQ");
  EXPECT_EQ(parsed[0].payee, "Airtime");
}

TEST(SmsRealMessages, OneTransactionReportedTwiceIsOneItem) {
  const auto parsed = parse_sms_messages(
      {"Bank: your account has been debited UGX 50,000.00 on 01/03/2025. Ref: 77665544332",
       "MTN MoMo: You have received UGX 50,000 from ACME BANK on 01/03/2025. New balance: UGX "
       "80,000. Transaction ID: 77665544332",
       "Sent UGX 2,000 to B. TID 11223344556", "Sent UGX 2,000 to B. TID 11223344556"},
      kToday);
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].amount, 50000);
  EXPECT_EQ(parsed[0].reference, "77665544332");
  EXPECT_EQ(parsed[0].balance, 80000);
  EXPECT_EQ(parsed[0].provider, "MTN MoMo");
  EXPECT_EQ(parsed[1].reference, "11223344556");
}

}  // namespace
}  // namespace tindo
