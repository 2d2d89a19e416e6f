// The provider of a message: which service sent it.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "momo/message/read_message.hpp"
#include "momo/message/tables.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_provider {
namespace {

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

using message_tables::expect_readings;
using message_tables::Reading;

TEST(SmsClasses, TheProviderIsTheServiceWhoseConfirmationItIs) {
  const std::pair<const char*, const char*> cases[] = {
      // A bank's name signing the message, as a sentence of its own or as its last words.
      {"Dear PAUL, you have transferred KES 800.00 from your MPESA to account: 12XXXX34. Mpesa Ref "
       "No: QW12ER34TY. NCBA.Download our app today.",
       ""},
      {"Dear Customer,you have sent KES 700.0 to 254700111222 with M-PESA Reference QW12ER34TY "
       "Equity Bank",
       ""},
      // A service named in a counterparty's slot is not the sender.
      {"You have received UGX 9,000 from Airtel Money on 2026-01-02 10:00:00. fee:0. Reason: "
       "JANE ALOBO , 0700111222. New balance: UGX 10,000.",
       "MTN MoMo"},
      {"CASH DEPOSIT of UGX 3,000 from MTN MOBILE MONEY UGANDA LTD. Bal UGX 9,000. TID "
       "140000000001.",
       "Airtel Money"},
      {"You have sent TZS 8,000.00 to ALI SEIF - Airtel Money (255600000000) on 2025-01-02 "
       "10:00. Updated balance is TZS 100.00.",
       ""},
      {"You have sent KES 400.00 to 0700000000 - Ruth W. Fee:KES.5.00. LOOP Ref NHAB12CD34EF, "
       "M-Pesa Ref, UH1AB2CD3E on 02/08/2026 17:25:08.",
       ""},
      // The receiver's network after the receiver's phone, in brackets.
      {"Tnx 6061000111222333. Umetuma 5,000 TZS kwa ASHA JUMA (0746000111, M-Pesa) tarehe "
       "02/03/2026 10:00:00. Ada: 100 TZS. Salio jipya: 900.00 TZS.",
       ""},
      // The mark that closed the message before, left at the start by a paste.
      {"*EN#Your payment of 900 RWF to Aline Uwase 204617 was completed at 2026-03-02 10:00:00. "
       "Balance: 1,000 RWF. Fee 0 RWF. TxId:30000111222*",
       "MTN MoMo"},
      // A bank's service named by the road the money took.
      {"Bank to Airtel Money Transfer of KES 400.00 to 254733000111 successfully processed. "
       "Transaction Ref ID:884200011122. Airtel Money Ref ID:Z3KQAB12CDE.",
       ""},
      // The card the wallet holds for the owner names the wallet.
      {"Payment to Airtel Money Global Pay is successful. Transaction Amt: 2,000 TSh, Bal: 900.00 "
       "TSh.TID: VD260302.1000.OG1234",
       "Airtel Money"},
      // A bank's note of the road the money took names a wallet, not the speaker.
      {"Your a/c XXXX9012 is credited by KES 4,000.00 on 02-03-2026. Info: MPESA-C2B-0722111222-"
       "ACHIENG ROSE. Avl Bal KES 9,000.00",
       ""},
      // No name, but one provider's unmistakable form.
      {"AB12CD34EF Confirmed. Tsh2,000.00 sent to JUMA ALI on 1/2/25 at 3:00 PM.", "M-PESA"},
      {"Trans. ID: 1234567890123 You have sent 50.00Ksh to KAMAU.", "Airtel Money"},
      {"TxId: 12345678901. Your payment of 1,000 RWF to Eric K 12903 has been completed at "
       "2025-01-02 10:00:00. Your new balance: 500 RWF.",
       "MTN MoMo"},
      {"Umepokea Tsh1,000.00, 700000000 Saidi Ali. Salio jipya ni Tsh2,000.00. Muamala No. "
       "MI250101.1010.A12345",
       "Airtel Money"},
      {"Bank: sent UGX 1,000 to JOHN. Ref FT12345678", ""},
      // A bank named twice in the sender's slot, or speaking of what it sent to the owner's
      // wallet, is the other side.
      {"You have received UGX 150,000 from STANBIC BANK UGANDA LIMITED STANBIC BANK ACC on "
       "2026-09-02 10:00:00. Reason: school fees. New balance: UGX 160,000. Transaction ID: "
       "43800000222.",
       "MTN MoMo"},
      {"You have received KES 1,500.00 from EQUITY BANK KENYA LIMITED EQUITY BANK A/C 0170123 on "
       "2/3/26 at 10:00 AM. New Airtel Money balance is KES 2,000.00. TID: MP260302.1000.A12345",
       "Airtel Money"},
      {"STANBIC BANK has sent UGX 200,000 to your mobile money account 256772000111. New "
       "balance: UGX 250,000. Transaction ID: 43800000333.",
       "MTN MoMo"},
      // A bank that names itself, about money paid through a wallet, is the sender.
      {"Your M-Pesa payment of KES 500.00 to 0311000222 was successful on 01/02/26 10:00 AM. "
       "M-Pesa Ref: UAB1C2D3E4. Coast Bank. For queries call 0700000000",
       ""},
      {"Mambo! Joyce Lema sent you TSh10,000.00 to your M-Pesa wallet using REMITCO", ""},
      {"*150*TID 11122233344*S* Sent Rwf 2,000 to Alice Mutesi 0733000111. Fee Rwf 50. BAL Rwf "
       "900. *EN#",
       "Airtel Money"},
      {"Umelipa Tsh 500 kama makato ya deni la SONGESHA.", "M-PESA"},
      // MTN Uganda's full time after "at" beside its "Transaction ID"; Airtel's "TID" label.
      {"You have sent UGX 300,000 to ROSE ATIENO 256704000111 at 2026-09-29 09:00:00. Fee: "
       "1,000. Transaction ID: 43800000111.",
       "MTN MoMo"},
      {"Paid 1000.00 TZS to 255617000111 ESTHER MALLYA. Charges Tsh 45.00 (Service charge Tsh "
       "45.00 + Govt Levy Tsh 0.00). Balance 7,910.00 Tsh. TID:MP260921.1940.C50000",
       "Airtel Money"},
      // MTN Rwanda's service marks, "FT Id" and payments "with token", with no name.
      {"TxId:30100000111*S*Your payment of 700 RWF to Moses 1800111 was completed at "
       "2026-08-01 10:00:00. Balance: 1,000 RWF. Fee 0 RWF.*EN#",
       "MTN MoMo"},
      {"You have received 900 RWF from Diane KAYITESI (*********333) at 2026-08-02 09:00:00 . "
       "Balance:1900 RWF. FT Id: 30900000111",
       "MTN MoMo"},
      {"TransactionId: 30300000111 Your payment of 2000 RWF to ALINE MUKAMANA with token and ET "
       "Id:  SUCCESSFUL at 2026-08-03T10:00:00.000+02:00.Fee:20 RWF. Balance 5000 RWF.",
       "MTN MoMo"},
      // Airtel Tanzania's "Muamala No" beside "Salio jipya", with or without "ni".
      {"Umepokea Tsh8,000.00 kutoka 780000111,ZUBERI ALLY. Salio jipya Tsh9,000.00.Muamala No: "
       "PP260101.1010.B12345",
       "Airtel Money"},
      // A bank's word on a move through the wallet names the wallet only as its channel: "your
      // MPESA transfer", "Mpesa Till transfer", "Mpesa Payment", "MPESA ref", "Bank M-pesa".
      {"Dear Account Holder, your MPESA transfer of KES. 2500.00 to Rose Wairimu (254711000222) "
       "has been processed successfully. MPESA ref number UB1AA2BB3C. NCBA, Go for it.",
       ""},
      {"Mpesa Till transfer of KES 900 to 55100 Quickmart Ruaka BANK REF. FTX26001ABCDE MPESA "
       "REF. TKA1B2C3D4 was successful",
       ""},
      {"KES 4500.00 Mpesa Payment to TOOLMART-800111 from NCBA Bank M-pesa - - 254711000333 was "
       "successful on 02/01/26 10:00 AM. REF TJ1AB2CD3E.",
       ""},
      // "A bank deposit" is what the money came by: the message is MoMo's.
      {"*113*R*A bank deposit of 5000 RWF has been added to your mobile money account at "
       "2025-02-03 10:00:00. Your NEW BALANCE :7000 RWF. Cash Deposit::CASH::::0::250788000111."
       "Thank you for using MTN MobileMoney.*EN#",
       "MTN MoMo"},
      // A wallet the books do not name, speaking of itself, under a code shaped like M-PESA's.
      {"CAT1KQWER9Z Imethibitishwa. Umepokea TSh 3,000 kutoka 0620000111 ASHA. Salio lako "
       "HaloPesa ni TSh 4,000",
       ""},
      // Airtel's own id form with no name: two letters, date and time, a letter and five digits;
      // Tigo Pesa's old messages wrote the same shape after "TxnId".
      {"Muamala umekamilika. Umepokea TZS 6,000 kutoka kwa JUMA HAJI (0780000111). Kumbukumbu: "
       "AM260102.0930.B12345. Salio lako ni TZS 9,000.",
       "Airtel Money"},
      {"New balance is Tsh 7,000. You have received Tsh 2,000 from ANNA JOHN, 0713000111. "
       "02/01/2014 10:00 AM; with TxnId: PP140102.1000.C12345.",
       ""},
      // Airtel Kenya opens with its code and a full stop, or with digits before "Confirmed", and
      // its lettered codes before "Confirmed" have 11 characters, where M-PESA's have 10.
      {"K7RBX2M4N1P. Ksh 80 sent to ANN MUTHONI 254721000111 on 2/1/26 11:20 AM. Bal:Ksh 20.0",
       "Airtel Money"},
      {"58200000111 Confirmed. Airtime of Ksh 20 bought for 0736000111 on 2/1/26 at 11:02 AM. "
       "Bal: Ksh 12.0.",
       "Airtel Money"},
      {"H3RBQ7WN2LD Confirmed. Ksh 150 successfully paid to MAMA MBOGA on 2/1/26 at 07:07 PM. "
       "Fee: Ksh 0.0. Bal: Ksh 60.0.",
       "Airtel Money"},
      // A bank's agent is the other side, and another service's id or till product is another's.
      {"R3RCW4N61JB. KCB BANK AGENT has deposited Ksh 350 to your account on 2/1/26 07:04 PM. "
       "Bal: Ksh 460.0.",
       "Airtel Money"},
      {"B3R61TQZ905. Ksh 1,250 paid to Lipa Na Mpesa via Airtel Money on 2/1/26 at 10:49 AM. "
       "Fee: Ksh 0. Bal: Ksh 833.0. MPESA ID: UIAS5R2H7D",
       "Airtel Money"},
      // The receiver's network in Kinyarwanda or English is not the sender.
      {"*165* TXN ID MP260102.1311.D71931*S*  Money successfully sent to Eric Habimana  in MTN . "
       "Amount RWF 1500. CHARGES RWF 30. Your NEW BALANCE is RWF 305. *EN#",
       "Airtel Money"},
      // Airtel Uganda's id labels beside shillings.
      {"RECEIVED UGX 2,500 from 256778000111,JOAN AKELLO,1234. Balance UGX 9,452. Trans "
       "ID:145900000111.",
       "Airtel Money"},
      // Airtel's "TransID" label.
      {"You have paid 20000 TZS for  ASHA SHOP - 99400011 - TANZANIA ELECTRIC SUPPLY. "
       "02-01-2026 10:00:00. New Balance  4,000.00 . TransID MP260102.1000.A11111.",
       "Airtel Money"},
      // Airtel's id with its date and time together; an insurer's or bank's own account, whose
      // balance label a wallet also writes; MTN's savings pocket named in its slot.
      {"Umetuma Tshs40,000.00 kwa 689000111 NURU ALLY MSHANA. Salio Tshs9,000.00.Muamala "
       "No.PP2603021015.C12345.Tuma Pesa BURE na Airtel APP",
       "Airtel Money"},
      {"Dear JOHN OKOTH, your Jijenge account - JJ2000000111, has been credited with UGX.540 "
       "interest for 2026-02. New Balance: UGX.20540. Thank you.",
       ""},
      {"Mukiliya mwiza, Uhawe inyungu ya RWF 35 kuri MoKash. Ubwizigamire bwawe ni RWF 900.",
       "MTN MoMo"},
      // MTN Uganda's "New balance is:" with a bare number.
      {"You have paid UGX 12,000 to NAKASERO MARKET STALL on 2026-10-01 10:00:00. New balance "
       "is: 8,000. ID: 42800000001.",
       "MTN MoMo"},
      // Airtel Kenya's shillings after the cents, whatever its id is called.
      {"Transaction ID: 2248310527999 You have sent 500.00Ksh to JOHN DOE. Your available "
       "balance is 100.00Ksh.",
       "Airtel Money"},
      // M-PESA Tanzania's Kiswahili form: its date and then its hour, or its code straight
      // before the verb.
      {"Umetuma Tsh 8,000.00 kwa ANNA MOSHI - 0754000111 tarehe 2/12/2026 saa 10:00. Salio "
       "jipya ni Tsh 2,000.00.",
       "M-PESA"},
      {"GH26120233445 Umepokea Tsh 3,000.00 kutoka BARAKA JUMA - 0755000111 tarehe 02/12/2026. "
       "Salio jipya ni Tsh 9,000.00.",
       "M-PESA"},
      // A bank that names a mobile money account as where it sent the money names no provider
      // and has none's form.
      {"Dear Customer, UGX 50,000 has been transferred from your account 0123****89 to mobile "
       "money account 256772000111 on 09/11/2026. Ref 44556677.",
       ""},
  };
  for (const auto& [text, provider] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->provider, provider);
  }
}

// A bank's own message about money between the owner's wallet and someone else: read from the
// bank's words, whatever wallet and wallet code it quotes.
TEST(SmsClasses, ABanksMessageAboutAWalletsMoney) {
  const Reading cases[] = {
      // A third party's money the bank passed on to the owner's wallet; the bank's own
      // reference, not the wallet's receipt it quotes.
      {"MARY ATIENO has sent KShs. 1500.0 to your MPESA. The MPESA receipt number is QW12ER34TY "
       "and transaction reference is EQB12CD34EF56G.",
       "income", "Mary Atieno", "EQB12CD34EF56G"},
      {"JOHN KAMAU has transferred KES2000 to your MPESA ref: QX12AB34CD. Please await MPESA "
       "notification.",
       "income", "John Kamau", "QX12AB34CD"},
      // The owner's own bank sending to the owner's wallet or phone.
      {"KCB BANK has sent Ksh3,000.00 to your MPESA. The MPESA receipt number is QW12ER34TZ",
       "transfer_out", "", "QW12ER34TZ"},
      {"Never share your PIN with anyone, not even people who claim to be bank staff. "
       "Ref:AB12CD34EF57: Dear ALI, MPESA transfer of KES 200 to your mobile -2547XXXXXXXX at "
       "01-02-2026 10:00 AM was successful.MPESA Ref:QW12ER34TB.",
       "transfer_out", "", "AB12CD34EF57"},
      // A warning before the confirmation names no one ("to be bank staff").
      {"Never share your PIN with anyone, not even people who claim to be bank staff. "
       "Ref:AB12CD34EF56: Dear ALI, MPESA transfer of KES 300 to JANE AKINYI-254712000111 at "
       "01-02-2026 10:00 AM was successful.MPESA Ref:QW12ER34TA.",
       "expense", "Jane Akinyi", "AB12CD34EF56"},
      // The wallet named as the road of a bank's deposit.
      {"Ref: AB12CD34EF58. Dear ALI, your M-PESA to Account Deposit of KES 900 to account "
       "01109000000001 was successful. M-PESA Ref: QW12ER34TC.",
       "transfer_in", "", "AB12CD34EF58"},
      // Cash drawn from the account.
      {"Dear ANN KES 2000.00 has been drawn from your account 0170......1234 Ref:12345678 on "
       "01-FEB-2026 09:50:01 AM.",
       "transfer_out", "Cash withdrawal", "12345678"},
      // A card purchase with its currency glued to the word before, and a warning after.
      {"Dear ALI, You made a purchase ofKES 300.00 on 2026-02-01 10:00:00 at DUKA ONLINE using "
       "card 4111****1234. If you did not effect the transaction, contact us on 0711000000.",
       "expense", "Duka Online", ""},
  };
  // The bank's message, whatever wallet it names; the raw text as pasted.
  expect_readings(cases, [](const Reading& c, const ParsedMovement& got) {
    EXPECT_EQ(got.provider, "");
    EXPECT_EQ(got.raw, c.text);
  });
}

// Names, numbers and codes below are invented.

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

// The service that sent a message is known by its own forms: Airtel Kenya's numbered codes, a
// bank's reference beside the wallet's, a message written all in small letters.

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
}  // namespace tindo::message_provider
