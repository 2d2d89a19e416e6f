// Money moved between the owner's own places (cash taken by card, their own card, savings or
// wallet) is a transfer; money paid to another at a bank, a bank's agent or a named wallet is
// not. And the service that sent a message is known by its own forms: Airtel Kenya's numbered
// codes, a bank's reference beside the wallet's, a message written all in small letters. Each
// class is stated by several messages (names, codes and numbers invented).

#include <gtest/gtest.h>

#include <string>

#include "momo/import_kind.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"

namespace tindo::own_places {
namespace {

struct KindCase {
  const char* text;
  const char* kind;
};

void expect_kinds(std::initializer_list<KindCase> cases) {
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto item = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(import_kind_text(*item->kind), std::string(c.kind));
    EXPECT_TRUE(item->confident);
  }
}

TEST(SmsOwnPlaces, CashTakenByCardOrAtABranchIsTakenOut) {
  expect_kinds({
      {"Dear KIPROTICH, Card CASH transaction dated 31-OCT-2026 17:47:25 of KES 40000  MOI "
       "AVENUE ATM01>NAIROBI KE Was Successful.Enquiries 0703027000.",
       "transfer_out"},
      {"Dear AMINA, card cash transaction of UGX 200,000 at KAMPALA RD ATM02 on 02/11/2026 was "
       "successful. Ref 88213.",
       "transfer_out"},
      {"KES 2,000.00 transaction made on KCB card 4187***2206 at ATM KENCOM BRANCH on "
       "25/01/2026 10:00. Avail balance KES 10,000.00",
       "transfer_out"},
      {"TZS 150,000.00 transaction made on your card 5521***9012 at ATM MLIMANI CITY on "
       "03/02/2026 18:20. Available balance TZS 420,000.00",
       "transfer_out"},
      {"Dear GRACE, you have been debited with RWF 400000 Charge 0 ref 60318275 from CENTRAL "
       "BRANCH On: 19-Jan-26 07:21:04 balance 121900.6 Thank you for banking with us",
       "transfer_out"},
      {"Dear PETER, your account has been debited with UGX 1,500,000 from KAMPALA ROAD BRANCH "
       "on 04-Feb-26. Ref 77120. Balance UGX 300,000",
       "transfer_out"},
      // a payment said debited stays a payment
      {"Dear PETER, your account has been debited with UGX 150,000 for payment to UMEME LTD "
       "on 04-Feb-26. Ref 77121.",
       "expense"},
  });
}

TEST(SmsOwnPlaces, MoneyMovedToTheOwnersCardOrSavingsIsATransfer) {
  expect_kinds({
      {"You have successfully transferred KES 5,000.00 from 1184203617 to card no. "
       "4187***2206 reference number TSA3D8F1K6.",
       "transfer_out"},
      {"You have transferred UGX 80,000 from 0140233318 to your card ending 4410. Ref "
       "AB12CD34.",
       "transfer_out"},
      {"ARN6Y0F1B5 Confirmed. Ksh10.00 transfered to Lock Savings Account on 10/7/24 at 11:01 "
       "PM. M-PESA balance is Ksh97.18. Lock Savings Account balance is Ksh10.00.",
       "transfer_out"},
      {"QWE1R2T3Y4 Confirmed. Ksh2,500.00 sent to Goal Savings Account on 3/3/26 at 9:10 AM. "
       "New M-PESA balance is Ksh400.00.",
       "transfer_out"},
      {"QWE1R2T3Y5 Confirmed. Ksh2,000.00 sent to XtraCash on 3/3/26 at 9:10 AM. New M-PESA "
       "balance is Ksh400.00.",
       "transfer_out"},
      {"QWE1R2T3Y6 Confirmed. You have received Ksh3,000.00 from XTRA CASH on 3/3/26 at 9:10 "
       "AM. New M-PESA balance is Ksh3,400.00.",
       "transfer_in"},
  });
  // The owner's own card is no other side.
  const auto item =
      parse_momo_sms(kToday,
                     "You have successfully transferred KES 5,000.00 from 1184203617 to card no. "
                     "4187***2206 reference number TSA3D8F1K6.");
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->payee, "");
}

TEST(SmsOwnPlaces, ABanksTransferNamingBothAccountsSaysWhoseTheCreditedIs) {
  expect_kinds({
      // to the owner's wallet: named as mobile money, or a phone number
      {"TRANSFER - MTN mobile money Credited account: 250785317402  Debited account: "
       "100172058346  Amount: RWF 75,000 Transaction Charge: RWF 0 Event #: FTCM26156QW8KDLRT  "
       "Status: COMPLETED Date: 6/5/26, 1:47 AM  Channel:MOBILE Available Balance: RWF 287,294",
       "transfer_out"},
      {"TRANSFER - AIRTEL Credited account: 250733410200 Debited account: 100172099001 Amount: "
       "RWF 12,000 Event #: FTCM26157AB12CD Status: COMPLETED",
       "transfer_out"},
      {"TRANSFER - MTN mobile money  Konti ihabwa amafr: 250784203917  Konti ivaho amafr: "
       "100172058346  Umubare:RWF 60000.0  Igikorwa #: FTCM24124KQ3ZNBA  Status: COMPLETED "
       "Itariki: 2026-05-03 11:39",
       "transfer_out"},
      // to another's: a bank's account, or a wallet with its beneficiary named
      {"TRANSFER - I&M BANK Credited account: 20148305716 Debited account: 100172058346 "
       "Amount: RWF 250,000 Event #: FTCM27317HN4XPC2M Status: COMPLETED Date: 5/18/26, 8:15 AM",
       "expense"},
      {"TRANSFER - EKASH Beneficiary: Aline MUKESHIMANA Credited account: 250788316402 Debited "
       "account: 1004182736 Amount:RWF 15000.00 Transaction Charge:RWF 20 Event "
       "#:FTCM2620429HT Status: COMPLETED",
       "expense"},
  });
}

TEST(SmsOwnPlaces, ABanksSendToAWalletNumberIsTheOwnersUnlessItNamesSomeone) {
  expect_kinds({
      {"1000.00 RWF was successfully sent to  250788415207. MTN Ref. AB1947F2CD6E3 on 20/10/26 "
       "at 13:42:21 CAT.",
       "transfer_out"},
      {"KES 2,500.00 sent from 1284****307 to MPESA 0711 482 960 on 14/11/26 at 09:02. Ref "
       "TKE5521903.",
       "transfer_out"},
      {"UGX 50,000 sent from 0140****318 to 256772410300 on 14/11/26. Ref BK4402211.",
       "transfer_out"},
      {"KCB2610264417203  KES 1,000.00 sent from 118****204 to 254****613 - MERCY CHEBET on "
       "2026-10-26 09:15:00 AM. M-PESA REF: TJQ5H28LMA",
       "expense"},
      {"KES 3,000.00 sent from 1284****307 to 0722 410 552 PAUL KAMAU on 14/11/26. Ref "
       "TKE5521904.",
       "expense"},
      // debited to a wallet's number, in English and Kiswahili ("taken from your account to")
      {"Dear Customer, UGX 250,000 has been debited from your account 0140****555 to MTN Mobile "
       "Money 256772111222 on 12/11/2026. Ref FT26316KLM15. Avail Bal UGX 1,100,000",
       "transfer_out"},
      {"Kiasi Tsh 30,000 kimetolewa kwenye akaunti yako kwenda AIRTEL MONEY 255689123456 tarehe "
       "12/11/2026. Salio Tsh 50,000. Kumb FT26316KLM13",
       "transfer_out"},
      {"Kiasi Tsh 30,000 kimetolewa kwenye akaunti yako kwenda 255689123456 ASHA JUMA tarehe "
       "12/11/2026. Salio Tsh 50,000. Kumb FT26316KLM17",
       "expense"},
  });
}

TEST(SmsOwnPlaces, PaymentsToABanksAgentAndDepositsByAnotherAreNoOwnMoves) {
  expect_kinds({
      {"H3RBQ7WN2LC Confirmed. Ksh 400 successfully paid to KCB BANK AGENT on 16/09/26 at 07:07 "
       "PM. Fee: Ksh 0.0. Bal: Ksh 60.0.",
       "expense"},
      {"K7TRQ2WN5LD Confirmed. Ksh 1,250 successfully paid to EQUITY BANK AGENT on 17/09/26 at "
       "10:15 AM. Fee: Ksh 0.0. Bal: Ksh 900.0.",
       "expense"},
      // another person deposited at an agent into the owner's account
      {"Deposit Ref#:FTCM2544K7RQWTZB. Josiane Ingabire has deposited RWF 450000 to (Patrick "
       "Nshimiyimana-100183620471). Agent KIGALI STAR ELECTRONICS at /. Date: 2026-02-13 17:35. "
       "Status: SUCCESSFUL",
       "income"},
      {"Deposit Ref#:FTCM2601AB12CD34. Eric Mugabo has deposited RWF 20000 to (Alice "
       "Uwase-100199001122). Agent DUKA RIZIKI at /. Date: 2026-03-01 09:10. Status: SUCCESSFUL",
       "income"},
      // an agent or shop that deposits is the owner's own cash coming in
      {"R3RCW4N61JA. KCB BANK AGENT has deposited Ksh 350 to your account on 16/09/26 07:04 PM. "
       "Bal: Ksh 460.0.",
       "transfer_in"},
  });
}

TEST(SmsOwnPlaces, TheSenderIsKnownByItsOwnForms) {
  const std::pair<const char*, const char*> cases[] = {
      // Airtel Kenya's codes numbered by service, under Kenyan shillings
      {"Payment of Ksh220.00 to KILIMANI CYBER successful. Transaction ID CI4827QK. Fee: "
       "Ksh0.00. Balance: Ksh3,139.00.",
       "Airtel Money"},
      {"You have sent Ksh200.00 to DENNIS KIPKEMBOI(0733614208). Transaction ID PP20417A. Fee: "
       "Ksh10.00. Balance: Ksh2,300.00.",
       "Airtel Money"},
      {"You have purchased Airtime worth KES 100.00. Txn ID: MP260914.1735.C40217. Balance: KES "
       "2,351.00.",
       "Airtel Money"},
      {"You have paid Ksh 500 to NAIVAS. Transaction ID BP51230K. Balance: Ksh 1,000.",
       "Airtel Money"},
      // the same shape of code under another currency says nothing of the sender
      {"You have paid TZS 500 to DUKA. Transaction ID BP51230K. Balance: TZS 1,000.", ""},
      // a bank's reference beside the wallet's: the bank speaks
      {"Dear WANJIKU, You have received Kes 45000 on your M-pesa from NEEMA COMMUNITY "
       "CHURCH.Bank Ref:CBK260311847205.Mpesa Ref:TJB4K71QXZ.",
       ""},
      {"Dear OTIENO, KES 12,000 has been sent to your M-PESA 0722***410. Bank Ref: FT26110ABC. "
       "Mpesa Ref: UAB1C2D3E4.",
       ""},
      // a message all in small letters keeps its sender
      {"ea82pl316 confirmed. on 28/9/13 at 1:14 pm ksh50.00 received from 254715820493 grace w. "
       "new account balance is ksh54.00",
       "M-PESA"},
      {"sent ugx 40,000 to godfrey opio mukasa on 256772031946. fee ugx 500.0 bal ugx 276,767.",
       "Airtel Money"},
      {"q3r58m2kdte. ksh 120 paid to neema general mini supermarket on 11/09/2026 19:15. fee "
       "ksh 0. bal:ksh 109.0.",
       "Airtel Money"},
      // MTN's words in shillings of Kenya are another's; in Uganda's, MTN's
      {"Dear PETER, KES 950.00 has been sent to your mobile money account from HUSTLER FUND. Ref "
       "QK12AB34CD.",
       ""},
      {"Dear PETER, UGX 950 has been sent to your mobile money account from ACME LTD. Ref "
       "12345678901.",
       "MTN MoMo"},
      // a bank's send to a wallet, quoting the wallet's code under its name
      {"Completed. Your SEND TO AIRTEL MONEY request of KES 1,000.00 from 1184203617 to "
       "254733418506 - KEVIN OUMA at 2026-01-28 08:40:00 AM has been processed. AIRTEL MONEY "
       "REF: Z3KQXUL9PMB. Transaction cost KES 15.00.",
       ""},
      // an agent's business move under M-PESA's code
      {"NLV93KRXT6 Business Deposit Confirmed on 31/12/19 at 3:43 PM. Take Ksh20,100.00 cash "
       "from 105306 - Kamau Comms Kariobangi North Shop 12 Nairobi. Your Float balance is "
       "Ksh51,617.00",
       "M-PESA"},
      // a SACCO heads its alert with its name, whatever wallet's marks follow
      {"NYAKATO TEACHERS SACCO: Your Account has been Debited UGX. 80000 Reason:Cash withdraw. "
       "For Any Inquiries Call: 0772418305",
       ""},
      // an "AcctId:" in the sender's note is no Airtel "TID:"
      {"You have received 25000 RWF from ERIC MUGABO (*****418) at 2026-11-02 10:14:07. Message "
       "from sender: Sender:ERIC MUGABO,AcctId:100048213377,FSP:Bank of Kigali. Balance:31200 "
       "RWF. FT Id: 27310582290.",
       "MTN MoMo"},
      {"TID:W3KHP5QRT90. Received Ksh 1,500 from JANE WAIRIMU 0733104392. Bal: Ksh 2,100.",
       "Airtel Money"},
  };
  for (const auto& [text, provider] : cases) {
    SCOPED_TRACE(text);
    const auto item = parse_momo_sms(kToday, text);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->provider, provider);
  }
}

}  // namespace
}  // namespace tindo::own_places
