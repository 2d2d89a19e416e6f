// The parties of a message: the payer, payee, agent or merchant in the slots providers put them
// in.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "momo/message/read_message.hpp"
#include "momo/message/tables.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_parties {
namespace {

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

using message_tables::expect_kinds_and_payees;
using message_tables::KindAndPayee;

using NameAndTidy = std::pair<const char*, const char*>;

// Each name put in each slot's "NAME" reads as its tidied form.
void expect_names_in_slots(std::span<const char* const> slots, std::span<const NameAndTidy> names) {
  for (const char* slot : slots) {
    for (const auto& [name, tidy] : names) {
      std::string text = slot;
      text.replace(text.find("NAME"), 4, name);
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->payee, tidy);
    }
  }
}

TEST(SmsClasses, SlotsThatNameNoOtherSide) {
  for (const char* text : {
           // the owner's note after the time of a debit
           "Your account 700****111 has been debited with KES 9,000.00 on 02/01/2026 at 10:00 "
           "for School fees. Bank Ref: FT26002ABCDE.",
           // the owner, greeted, as the holder of the account credited
           "Dear PETER OTIENO, Your transaction of KES. 5,000.00 has successfully been deposited "
           "to Equity Account in favor of PETER OTIENO Ref. Number TKD1E2F3G4.",
           // the wallet's own name in its own message
           "TJT4R6M1PD Confirmed. Loan of Ksh 500.00 repaid from M-PESA on 2/1/26 at 9:41 AM. "
           "Loan balance is Ksh 575.00.",
           // a bank's deposit from the owner's own wallet, named alone
           "NMB: Deposit TZS 200,000.00 from MPESA. Available: TZS 450,000.00. Ref: NMB77120",
           // a number alone in the slot, with the sentence's next word after it
           "Umetuma Tsh 5,000 kwa 0754000111 tarehe 2/1/26 saa 10:00. Salio jipya Tsh 9,000. "
           "Muamala: 26100000000099.",
           "Umepokea Tsh 5,000 kutoka +255754000111 tarehe 2/1/26 saa 10:00. Salio jipya Tsh "
           "9,000.",
           "AB12CD34EF Imethibitishwa. Tsh5,000.00 imetumwa kwa 255754000111 mnamo 2/1/26 saa 4:00 "
           "PM. Salio lako jipya la M-Pesa ni Tsh9,000.00.",
           "*165* TID MP261107.1432.D58216*S* Kohereza Rwf 19,000 kuri 0786415237 muri MTN "
           "Byakunze. IGICIRO cya serivisi Rwf 20. *KR#",
           // the kind of movement where the name would stand
           "Your A/C XXXX1234 has been debited KES 2,000.00 for transfer to 0712345678 on "
           "03/12/2026. Ref FT26337XYZ. Bal KES 10,000.00",
           // a code where the name would stand
           "You have sent UGX 5,000 to QW12ER34TY on 2026-01-02 10:00:00. New balance: UGX 3,000. "
           "Transaction ID: 41863027514.",
           // the owner's own loan named only by its state
           "Rwf 4,000 has been deducted from your Mobile Money account to repay your overdue "
           "loan. Your current loan balance is now Rwf 1,000.",
           "UGX 15,000 has been taken from your account to repay your outstanding loan balance. "
           "New balance UGX 2,000. Transaction ID: 41863027999.",
       }) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, "");
  }
}

TEST(SmsClasses, PayeesFromTheSlotsProvidersUse) {
  const std::pair<const char*, const char*> cases[] = {
      // The merchant after the owner's card, past the date said as a sentence of its own.
      {"Umelipa TZS 8,200 kwa kadi inayoishia 4471. Tar 12-11-2026 18:02 kwa MLIMANI CITY "
       "PHARMACY. Lipia kwa Mastercard QR kupitia NMB Mkononi",
       "Mlimani City Pharmacy"},
      // The sender's own account after the name is no part of it.
      {"Ndugu Asha Omari, Kiasi cha TZS 150000 Kimewekwa kwenye Akaunti yako inayoishia 3847 "
       "kutoka kwa Juma Bakari Akaunti inayoishia 9106 kumb: AZN2611874",
       "Juma Bakari"},
      // An agent's name in capitals after its word, where the message writes its own small.
      {"New balance is Tsh 52,165. Cash-In of Tsh 50,000 successful. Agent HAMISI MKWAWA. TxnID: "
       "CI154311.1024.G02931.",
       "Hamisi Mkwawa"},
      // … but a label and its number after the word name no one.
      {"New balance is Tsh 52,165. Cash-In of Tsh 50,000 successful. Agent ID 123456. TxnID: "
       "CI154311.1024.G02932.",
       ""},
      {"Umepokea Tsh1,500.00, ZAWADI JUMA, 255700000000. Salio jipya ni Tsh2,000.00.",
       "Zawadi Juma"},
      // A paybill's name ends at its sentence's stop, before the account paid for.
      {"QW12ER34TY Confirmed. Ksh1,200.00 paid to NAIROBI WATER. Account Number 55012345. on "
       "2/1/26 at 9:00 AM. New M-PESA balance is Ksh300.00.",
       "Nairobi Water"},
      {"QW12ER34TZ Confirmed. Ksh800.00 paid to ST. ANNE CLINIC. on 2/1/26 at 9:10 AM. New M-PESA "
       "balance is Ksh100.00.",
       "St. Anne Clinic"},
      // The depositor after "by", before their note.
      {"KIGALI SACCO would like to notify you about a mobile Money deposit of 30,000 FRW by "
       "ALINE UWASE Msg:rent March BankRef: 2611020304",
       "Aline Uwase"},
      {"Umepokea kiasi cha TZS 90000 kwenye akaunti yako kutoka 0150000000000 HAMISI ALI Tar "
       "06.05.2023 11:59:08.",
       "Hamisi Ali"},
      {"Umetuma TZS 9,000.0 kutoka AC:0152***3814 kwenda PETRO JOHN AC: 11400000 REF: "
       "19ab6b2e5f8a0d34",
       "Petro John"},
      {"You have received UGX 9,000 from Airtel Money on 2026-01-02 10:00:00. fee:0. Reason: "
       "JANE ALOBO , 0700111222. New balance: UGX 10,000.",
       "Jane Alobo"},
      {"Cash Out of TSh 30,000 from Agent - MUSA ALLY is successful. TxnID: 26100000000.",
       "Musa Ally"},
      {"Tsh3,000.00 sent to business J4U SHOP on 24/7/23 at 5:15 PM.", "J4u Shop"},
      // The other side named as the one who received, in the payer's receipt.
      {"QW12ER34TY Confirmed. JOSEPH MWITA KIMARO has received Tsh 40000 on 2025-06-14 19:20:55.",
       "Joseph Mwita Kimaro"},
      {"Dear client, Umoja Traders has received UGX 15,000 from you. TID 9988776655. 1/2/25",
       "Umoja Traders"},
      {"Transfer to Own Account of KES 1,000.00 to A/c 0170000000 on 01/08/2026.", ""},
      // What a bank's debit was for, or the card merchant it went to.
      {"ALERT: Your account no. XXXX has been debited with TZS 2500 for WATER BILL on "
       "01/02/2026.Thank you.",
       "Water Bill"},
      {"Dear ANNA, online purchase of KES 99.00 has been made on your card 5290******1111 at "
       "SHOP *Online Ltd on 2026-01-02 10:00:00. For queries, call 0700000000.",
       "SHOP *Online Ltd"},
      {"Bank X: A transaction for TZS -5000.00, AccNr: XXXX99 completed via ATM MWANZA on "
       "1/2/25 10:00:00.Bal:TZS",
       "Atm Mwanza"},
      // A name before a masked number.
      {"You have received 500.00 KES from UMOJA TRADERS 0********9999 to your account "
       "0****1234. Ref. ABC1234567X on 2 Feb 2026",
       "Umoja Traders"},
      // The person behind a bank or wallet named as the other side.
      {"XY12AB34CD imethibitishwa. Umepokea Tshs 7,000.00 kutoka NMB Bank, Akaunti ****1111 - "
       "ASHA SALUM tarehe 02/02/2026 saa 10:00:00.",
       "Asha Salum"},
      {"Transfer Successful. New balance is TSh 9,000. You have received TSh 9,000 from NBC; "
       "PETER MSHANA with TxnId: 12345678901.",
       "Peter Mshana"},
      {"Umetuma TSH 20,000.00 kwenda Tigo Pesa, jina SALMA ALLY, gharama TSH 500.00", "Salma Ally"},
      // Kiswahili senders without a number before them, and "kutoka kwa".
      {"Umepokea 5,000 TZS kutoka HUSNA OMARY (0622000111). Salio jipya: 9,000.00 TZS",
       "Husna Omary"},
      {"BK11CD22EF Imethibitishwa Umepokea Tsh2,000 kutok kwa JUMA ALLY Tarehe 1/2/15 saa2:00pm "
       "salio lako la M-PESA ni Tsh9,000",
       "Juma Ally"},
      // A name before its verb, an agent's own name, a slot's next word that is no name.
      {"Mambo! Joyce Lema sent you TSh10,000.00 to your M-Pesa wallet using REMITCO", "Joyce Lema"},
      {"You Jean K (*****123) have via agent: Agent Paul (250788000999), withdrawn 5000 RWF "
       "from your mobile money account: 123 at 2025-01-02 10:00:00.",
       "Agent Paul"},
      {"*165*S*2000 RWF transferred to Aline Uwase (250788000222) from 11122233 at 2025-01-02 "
       "10:00:00 .",
       "Aline Uwase"},
      // A repayment's loan or overdraft.
      {"AB12CD34EF Confirmed. Tsh1,000.00 has been deducted from your M-Pesa account on 1/2/26 "
       "at 8:00 pm as a repayment of M-Pesa Overdraft service. New M-Pesa balance is Tsh5.00.",
       "M-Pesa Overdraft"},
      // The channel in the message's own small letters is no part of the name; in capitals it
      // is part of a registered name.
      {"UA11BC22DE Confirmed. Ksh50.00 paid to CANDY SHOP via Kopo Kopo. on 21/1/26 at 1:49 "
       "PM.New M-PESA balance is Ksh0.00.",
       "Candy Shop"},
      {"QL11AB22CD Confirmed. Ksh150.00 paid to APEX STATION VIA COOP BANK. on 27/12/22 at "
       "10:42 AM.New M-PESA balance is Ksh79.26.",
       "Apex Station Via Coop Bank"},
      // A name in brackets, and one before its verb with a stray full stop.
      {"You have received UGX 2,500,000 from (BRIAN OKELLO) 256772000111. Your new MoMoPay "
       "balance: 3026.53. Transaction ID: 43855000111.",
       "Brian Okello"},
      {"Y'ello. SAFEBODA . has deducted UGX 20000 from your mobile money account. New balance "
       "is:UGX 29608.",
       "Safeboda"},
      // The receiver's network, a merchant's "LIPA" and a number joined to the name.
      {"Umetuma kikamilifu TSh 5,000 kwenda kwa Vodacom LIPA ZAWADI ALLY-51000111. Jumla ya "
       "makato TSh 450. Salio jipya ni TSh120,550. Namba ya muamala: 26700000000111.",
       "Zawadi Ally"},
      {"You have sent TSh 2,000 to Vodacom receiver NEEMA JOHN - 255746000111. Charges TSh 100. "
       "New balance is TSh 0. TxnID: 26400000000111.",
       "Neema John"},
      {"Umetuma TSh 10,000 kwenda kwa mpokeaji wa Halo Pesa HALIMA SAID - 255621000111. Ada TSh "
       "495. Salio jipya ni TSh 243,000.",
       "Halima Said"},
      {"SUCCESSFUL!\nTnx 6260000000000077. Sent 1,000 TZS to M-Pesa, name LIPA ASHA ALI (Ref "
       "54000111), fee: 60 TZS at 22/09/2026 07:58:03.",
       "Asha Ali"},
      // A code glued to a word is no name.
      {"RECEIVED. TID150000000111 UGX 40,000 from 759000111 referenceAPCUG2179500000111. "
       "BalUGX 90,000.",
       ""},
      // A card merchant after "purchase at"; a charge's name keeps "CHARGES" or "FEE" when no
      // figure follows it.
      {"DTB 2500.00 KES has been debited from your account 5*****1111 for a card purchase at "
       "NAIVAS SUPERMARKET. WESTLANDS Ref. BB1CD234EF500 on 25 Jul 2026 at 12:05 EAT.",
       "Naivas Supermarket"},
      {"ALERT: Your account no. XXXX has been debited with TZS 1000 for MOBILE BANKING TXN "
       "CHARGES on 22/06/2026.Thank you.",
       "Mobile Banking Txn Charges"},
      {"ALERT: Your account no. XXXX has been debited with TZS 2360 for SMS ALERT FEE on "
       "22/06/2026.Thank you.",
       "Sms Alert Fee"},
      {"Your account has been debited with TZS 5000 for LEDGER FEE. Thank you.", "Ledger Fee"},
      {"Paid 1000.00 TZS to 255617000111 ESTHER MALLYA. Charges Tsh 45.00. Balance 7,910.00 Tsh.",
       "Esther Mallya"},
      // The holder of a bank account; a name before a masked account, a till joined to the
      // name before "from", the bank's reference label.
      {"Ksh 5000.00 sent to Equity account PETER OUMA 0123456 has been received on 02/01/2026.",
       "Peter Ouma"},
      {"KES 18,000 sent to JENGA BUILDERS LTD A/C ****0222. Pesalink is available 24/7.",
       "Jenga Builders Ltd"},
      {"KES 4500.00 Mpesa Payment to TOOLMART-800111 from NCBA Bank M-pesa - - 254711000333 was "
       "successful on 02/01/26 10:00 AM. REF TJ1AB2CD3E.",
       "Toolmart"},
      {"Mpesa Till transfer of KES 900 to 55100 Quickmart Ruaka BANK REF. FTX26001ABCDE MPESA "
       "REF. TKA1B2C3D4 was successful",
       "Quickmart Ruaka"},
      // A merchant after "by" and before its refund verb.
      {"*164*S*Y'ello,A transaction of 800 RWF by KIVU COFFEE Ltd was completed at 2026-08-01 "
       "10:00:00. Balance:200 RWF.",
       "KIVU COFFEE Ltd"},
      // A given name that is also a word of the message's ("Ada", fee).
      {"QMH4K75ZZC Confirmed.You have received Ksh850.00 from ADA  WANJIRU 0719243000 on 10/1/23 "
       "at 4:40 PM New M-PESA balance is Ksh1,850.00.",
       "Ada Wanjiru"},
      {"RKG9MF3X1W Imethibitishwa tarehe 17/3/24 saa 11:30 AM Toa Ksh2,000.00 kutoka 287000 - KWA "
       "NGINA AGENCY Baki yako mpya ya M-PESA ni Ksh5,496.00.",
       "Kwa Ngina Agency"},
      // A merchant that pulled the money names itself before its verb, whatever its note says.
      {"Y'ello. Netflix.com  has deducted UGX 18000 from your mobile money account. Message: "
       "payment to JUMIA for order 22. New balance is:UGX 10458. Be safe.",
       "Netflix.com"},
      // A biller whose name opens with Kiswahili "malipo ya" (payment of), in capitals.
      {"AGH9C3WEMM0 Imethibitishwa. Tsh85,000.00 imetumwa kwa MALIPO YA SERIKALI kwenye akaunti "
       "namba 994120038519 tarehe 17/7/23 saa 6:08 PM. Salio lako la M-Pesa ni Tsh0.93.",
       "Malipo Ya Serikali"},
      // A "by" in the sender's own note names no payer.
      {"You have received UGX 33000 from Ruth Nansubuga Kato, 256738000111 on 2021-07-08 "
       "16:30:20. Reason: sent to you by mum. New balance: UGX 359506. ID: 12991000111.",
       "Ruth Nansubuga Kato"},
      // A title with its stop goes on to the name ("MWL." teacher, "ENG."); a name in capitals
      // ends at the stop before a word of the message's own small letters.
      {"Transfer Successful. New balance is TSh 21,000. You have received TSh 1,000 from CRDB; "
       "MWL. HAMISI JUMA with TxnId: 7312000111.",
       "Mwl. Hamisi Juma"},
      {"You have received UGX 34,000 from 256752000111, OKELLO J.P. Your Balance is UGX 45,299. "
       "Trans ID: 56152000111.",
       "Okello J.P"},
      {"You have received 2000 RWF from J. B. Uwase (*********274) on your mobile money account "
       "at 2024-05-10 16:30:51. Your new balance:2000 RWF.",
       "J. B. Uwase"},
      // The verb after a receiver's masked number is no name.
      {"Dear HAMISI JUMA, TIPS transaction of TZS 120000.00 from XXXXXXX to 0150XXXXXXX has been "
       "successfully processed Ref 61847000",
       ""},
      // A shop's name may open with a slot's word, written with its capital.
      {"*164*S*Y'ello,A transaction of 1500 RWF by Kwa Mama Aline was completed at 2026-08-01 "
       "10:00:00. Balance:200 RWF.",
       "Kwa Mama Aline"},
      {"*165*R*Y'ello, SIMBA SUPERMARKET has successfully refunded 2500 RWF to your mobile money "
       "account at 2026-08-01 10:00:00. Your new balance:9000 RWF.",
       "Simba Supermarket"},
      // Kiswahili: a number joined to the name by a comma, and a service then the person.
      {"Umetuma 3,000.00 Tsh kwenda 780000111,ZUBERI ALLY.Kodi Tsh 0.00). Salio Jipya Tsh "
       "9,000.00Tsh .Muamala No. PP260101.1111.C22222",
       "Zuberi Ally"},
      // A masked number before the name; "kupitia" (through) when nothing else names a side.
      {"You have sent TSh 9,000 with CashOut fee TSh 900 to 255700XXXXXX - AMINA SAIDI. TxnID: "
       "27700000111. New balance is TSh 100.",
       "Amina Saidi"},
      {"GWX_1700000000111.Umepokea Tsh 20,000 kupitia CRDB Simbanking 02/01/2026 10:00:00.",
       "CRDB Simbanking"},
      {"Umepokea malipo TSh 4,000 kutoka kwa Airtel; 255680000111 - REHEMA JUMA Kumbukumbu No.: "
       "25400000000111. 2/1/26 10:00. Salio lako jipya ni TSh 9,000.",
       "Rehema Juma"},
      // "via POS at NAME", "by NAME" after the time, "from NAME" after the owner's "Acc.",
      // "to NAME Till No.", Kinyarwanda "kuva kuri NAME", another network's "receiver", and
      // Kiswahili "Taasisi:".
      {"Dear Customer, KES 950.00 has been debited from your A/C ...221 on 03/02/2026 at 18:02 "
       "via POS at QUICKMART KILIMANI. Avail Bal: KES 4,050.00.",
       "Quickmart Kilimani"},
      {"Dear Customer, KES 8,000.00 has been credited to your A/C ...221 on 04/02/2026 at 09:15 "
       "by JANE WAMBUI. Avail Bal: KES 12,050.00.",
       "Jane Wambui"},
      {"Dear Customer, KES 1,000.00 has been deposited to Acc. ending with 4455 from OMONDI "
       "JOSEPH. Available bal is KES 2,000.00. Ref FT22BC3DE.",
       "Omondi Joseph"},
      {"Confirmed. Payment of KES. 420.00 to CITY CHEMIST Till No. 6600112 has been received.",
       "City Chemist"},
      {"Y'ello. Wakiriye amafaranga RWF 900 kuva kuri Eric MUGABO. Ref 30011122244", "Eric MUGABO"},
      {"You have sent TSh 8,000 to Tigo receiver NEEMA SAIDI - 255710000222. Charges TSh 300. "
       "VAT TSh 45. New balance is TSh 1,000. TxnID: 26700000000888. 01/02/26 10:00.",
       "Neema Saidi"},
      {"Malipo yamefanikiwa. Namba ya kudhibiti 991100220033. Kiasi TZS 30,000. Taasisi: "
       "DODOMA CITY COUNCIL. Muamala BK11223344.",
       "Dodoma City Council"},
      // A comma between two parts of a name joins them; a name said twice is said once; a
      // product code after a merchant's name, "account" and its number, the receiver's network
      // and Kinyarwanda "Kode" (code) end a name.
      {"Y'ello. You have sent UGX 2,000 to 256752000111, RONALD,KATUSIIME. Fee:UGX 100.00. "
       "Transaction ID:40150000111.",
       "Ronald Katusiime"},
      {"CASH DEPOSIT of UGX 8,000 from  STANBIC BANK U LTD STANBIC BANK U LTD. Bal UGX 9,215. "
       "TID 138600000111.",
       "Stanbic Bank U Ltd"},
      {"Y'ello. MTN UGANDA LIMITED PAKABUN51 has deducted UGX 5,000 at a fee of UGX 0 Transaction "
       "ID: 41920000111 from your mobile money account.",
       "Mtn Uganda Limited"},
      {"Q3R58M2KDTG. Ksh 120 paid to DUKA LA JOY 1 account 482000 on 2/1/26 19:15. Fee Ksh 0. "
       "Bal:Ksh 109.0.",
       "Duka La Joy 1"},
      {"*164*TXN ID (MP260102.1234.Q52819)*S*Kwishyura RWF5000 kuri E Kash App Kode 240518 "
       "byagenze neza.Ubu mufite RWF100. *KR#",
       "E Kash App"},
      // A wallet named as the other side, then its number, then the person; a network's short
      // name and a dash before the person.
      {"NMB: Umetuma TZS 50,000 kwenda M-PESA 0754000111 JUMA ALI. Ref 998877. Salio TZS "
       "100,000.",
       "Juma Ali"},
      {"Dear Customer, you have received KES 5,000 from Airtel Money 254733000111 PAUL into your "
       "account 0123***. Ref AB12345.",
       "Paul"},
      {"BF12KQ34RTY Confirmed. Tsh5,000.00 sent to HALOTEL - JUMA ALI on 2/1/26 at 10:00 AM. Total "
       "fee Tsh300.00. Balance is Tsh1,000.00.",
       "Juma Ali"},
      // A status word after the name ends it; a "+" may stand in a name.
      {"Payment of TZS 20,000 to DSTV TANZANIA successful. Ref 998877665544. Balance TZS 5,000.",
       "Dstv Tanzania"},
      {"Y'ello. You have paid 3,000 RWF to CANAL+ RWANDA with token 1234-5678. Your new balance: "
       "2,000 RWF.",
       "Canal+ Rwanda"},
      // A card's merchant after "Details:"; a shop that deposited to the owner; the depositor
      // after "by".
      {"Ksh 3,000.00 deposited to your account 0123****89 by MARY AKINYI on 02/01/2026. Ref "
       "DP99887766.",
       "Mary Akinyi"},
      {"Dear PATRICK, Auth for card 5198..4417 Date:2026-01-02 18:02:04 Amt: RWF 6 500.00 "
       "Details:NAKUMATT REMERA . Customer Care: +250788000111",
       "Nakumatt Remera"},
      {"Mwangaza  General Shop has deposited Ksh 200 to your account on 2/1/26 07:11 PM.Bal: Ksh "
       "260.0. TID F3RBZ5138KR.",
       "Mwangaza General Shop"},
      // A till or phone number after the name is no part of it; nor is Kiswahili "kwa Wakala"
      // (at the agent) after it.
      {"AB12XY34ZQ Confirmed. Tsh8,000.00 sent to TUMAINI TRADERS 6620341 on 2/1/26 at 9:00 AM. "
       "New M-Pesa balance is Tsh1,000.00.",
       "Tumaini Traders"},
      {"AB12XY34ZR Imethibitishwa. Umelipa Tsh 5,000.00 kwenda NURU SALON kwa Wakala 440011. "
       "Ada Tsh 0. Salio jipya la M-Pesa ni Tsh 2,000.00.",
       "Nuru Salon"},
      // A card's merchant after "with" and the amount, with its web name whole.
      {"MPesa card transaction for TSH12500.0000 with SHOPIFY.COM     +16130000111 CA at 10:00 "
       "AM 02/01/2026",
       "Shopify.com"},
      // A bank or switch named first, then the person behind it.
      {"Umepokea Tsh 20,000.00 kutoka NMB - GRACE PETER LYIMO. Salio Tsh 25,000.00. "
       "TID:CI260102.1000.N11111",
       "Grace Peter Lyimo"},
      // The payer of a credit into the owner's account, after "by".
      {"Confirmed. KES. 4,000.00 to AMOSKIPROTICH A/C Ref. No. 110022 5 Via MPESA Ref "
       "UK9LM8NO7P by FAITH CHEPKOECH on 03-02-2026 at 08:30.Thank you.",
       "Faith Chepkoech"},
      // A merchant's till joined to its "LIPA" name.
      {"Umelipa 3,000 Tsh kwa VODALIPA TNQR.LIPA HALIMA SAID. 54000111, Makato Tsh 70.00. Salio "
       "1,000.00 Tsh. TID:MP260102.0900.A33333",
       "Halima Said"},
      // A full stop after an initial or a short title ends no sentence.
      {"XY98ZW76VU Confirmed. Ksh2,000.00 sent to JOHN K. MUTUA 0722000444 on 2/1/26 at 9:00 "
       "AM. New M-PESA balance is Ksh1,000.00.",
       "John K. Mutua"},
      {"You have received UGX 15,000 from ST. JUDE CLINIC (256772000111) on 2026-01-02 "
       "10:00:00. New balance: UGX 20,000. Transaction ID: 60606060606.",
       "St. Jude Clinic"},
      {"AB34CD56EF Confirmed. Ksh90.00 paid to MAMA PENDO SHOP B. on 2/1/26 at 9:00 AM.New "
       "M-PESA balance is Ksh10.00.",
       "Mama Pendo Shop B"},
      // A single name before the receiver's network is the person.
      {"0102ABCD Accepted. You have sent TZS 5,000.00 to JUMA - Mixx by Yas (Tigo Pesa) "
       "(25571XXXXXXX) on 2026-01-02 10:00. Updated balance is TZS 1,000.00.",
       "Juma"},
      // The sender's country before the service that brought the money.
      {"QA12WS34ED confirmed. You have received Ksh3,000.00 from Akinyi Odhiambo in UK via "
       "WorldRemit on 2/1/26 at 9:00 AM. New M-PESA balance is Ksh3,100.00.",
       "Akinyi Odhiambo"},
      // A bank's beneficiary label, and the head line of a bill payment, before the accounts.
      {"TRANSFER - BK Beneficiary: Eric NDAYISHIMIYE Credited account: 250788000333 Debited "
       "account: 1000000222 Amount:RWF 9000.00 Transaction Charge:RWF 20 Status: COMPLETED",
       "Eric NDAYISHIMIYE"},
      {"Water bill payment - Wasac Credited A/C: 1000000111 Debited A/C: 2000000222 Amount: RWF "
       "3,000 Status: COMPLETED",
       "Wasac"},
      // A bank's narration in brackets after the balance; the payer of an EFT order.
      {"CENTENARY: Dear RUTH, a trxn of 600,000 on your A/C **118 on 02-03-2026 at 11:00. "
       "Bal:650,000 ( EFT-ORDER KAMPALA TRADERS LTD/Main Branch). Call",
       "Kampala Traders Ltd"},
      {"CENTENARY: Dear RUTH, a trxn of -20,000 on your A/C **118 on 03-03-2026 at 11:00. "
       "Bal:630,000 (Funds Transfer (Mobile) /Ebanking). Call 0800",
       "Funds Transfer (Mobile) /Ebanking"},
      // The sender after a number, not "kwa kutumia" (for using) in the thanks after it.
      {"Umepokea Malipo ya TSh 30,000 kwenye Lipa namba 400000111 kutoka kwa 255700000444 - "
       "REHEMA JUMA. Kumbukumbu No.: 26700000000444 02/03/26 10:00. Salio lako jipya ni TSh "
       "90,000. Asante kwa kutumia Lipa Kwa Simu.",
       "Rehema Juma"},
      // The agent named after its number; a name that goes on after a dash and "SERVICE".
      {"Txn ID: PP260302.1000.B11111. You have withdrawn KES 1,000.00 from agent 51234 BAHATI "
       "CYBER SHOP. Charges KES 28.00. Your balance is KES 200.00.",
       "Bahati Cyber Shop"},
      {"Umetuma TSh 9,000 kwenda kwa mpokeaji wa Vodacom LIPA GAPCO ENERGY - TEGETA SERVICE "
       "STATION - 60000111. Ada TSh 500. Salio jipya ni TSh 1,000. Muamala: 26600000000111.",
       "Gapco Energy - Tegeta Service Station"},
      // A slot that only says what the movement was leaves the merchant to the next slot.
      {"Your A/C XXXX1234 is debited KES 2,500.00 for card purchase at JAVA HOUSE on "
       "12-11-2026. Bal KES 7,000.00",
       "Java House"},
      {"Your A/C XXXX1234 is debited KES 900.00 for POS purchase at NAIVAS WESTLANDS on "
       "12-11-2026.",
       "Naivas Westlands"},
      // The payer of a credit after the date, or after the account credited.
      {"Acct XXXX1234 credited with UGX 300,000 on 12-11-2026 by SALARY KAMPALA LTD. Bal UGX "
       "1,300,000. Ref 11223344",
       "Salary Kampala Ltd"},
      {"Dear Client, UGX 350,000.00 credited to your account 9030012345678 by OMEGA SUPPLIES LTD "
       "on 12-Nov-2026. Bal: UGX 1,200,000.00",
       "Omega Supplies Ltd"},
      // Kiswahili "to the account of NAME"; Kinyarwanda airtime ("inite", units).
      {"Umetuma TZS 40,000 kwenda akaunti ya JOHN PETER 0152000011. Ada TZS 500. Kumbukumbu "
       "99AA88BB80",
       "John Peter"},
      {"Kugura Inite ya Rwf 1000 byagenze neza. Ubu mufite Rwf 500. TID RC261107.1608.E37206",
       "Airtime"},
      // Names of one to four words, hyphens and apostrophes, with a phone, an account or nothing
      // after them.
      {"QX12AB34CF Confirmed. Ksh1,200.00 sent to Jean-Paul Mbugua Kariuki Otieno 0712345678 on "
       "3/4/25 at 9:00 AM. New M-PESA balance is Ksh800.00.",
       "Jean-Paul Mbugua Kariuki Otieno"},
      {"QX12AB34CM Confirmed. Ksh150.00 sent to Naomi on 3/4/25 at 9:00 AM. New M-PESA balance is "
       "Ksh100.00.",
       "Naomi"},
      {"Trans. ID: 2248310527694 You have sent 50.00Ksh to Mary O'Neil-Achieng in reference to "
       "rent. Your available balance is 105.00Ksh.",
       "Mary O'Neil-Achieng"},
      {"RECEIVED. TID 149736205421. UGX 27,200 from 752910384, Peter Paul Okot Ojok. Bal UGX "
       "332,358.",
       "Peter Paul Okot Ojok"},
      {"You have sent UGX 41,410 to SARAH N'GANGA, 256782604157 on 2026-06-27 16:56:59, fee: 0. "
       "New balance: 8953. ID :41662805739.",
       "Sarah N'ganga"},
      {"Umepokea Tsh1,000.00, Halima Said Mohamed Ally, 255756193820. Salio jipya ni "
       "Tsh26,684.00. Muamala No. MI240406.1141.Q58305",
       "Halima Said Mohamed Ally"},
      {"8000.00 RWF has been successfully sent to Jean-Paul 0*****4408 . Ref. B7KQDZTRMWEF on "
       "07/11/2026 at 12:49 CAT.",
       "Jean-Paul"},
      // A shop's branch after its dash stays with the shop, where a network's or bank's short
      // name before a dash gives way to the person after it.
      {"RC12CD34EH Confirmed. Ksh300.00 paid to QUICKMART - KILIMANI. on 1/12/26 at 3:00 PM.New "
       "M-PESA balance is Ksh100.00. Transaction cost, Ksh0.00.",
       "Quickmart - Kilimani"},
      {"Y'ello. You have paid UGX 8,000 to NWSC - KAMPALA WATER for account 2233445 on 2026-12-01 "
       "10:00:00. Fee UGX 0. New balance: UGX 5,000. Transaction ID: 41663300012.",
       "Nwsc - Kampala Water"},
      {"Umepokea TSh 9,000 kutoka HALOTEL - JUMA ALI. Salio jipya TSh 10,000. Kumbukumbu "
       "26700000000803",
       "Juma Ali"},
      // A Kiswahili title's full stop ends no name; a till's product before its number is no
      // holder.
      {"Umepokea Tsh 12,000 kutoka kwa Bi. Zainabu Ally 255713000111 tarehe 1/12/2026 saa 10:00. "
       "Salio jipya Tsh 14,000. Kumbukumbu 26700000000800",
       "Bi. Zainabu Ally"},
      {"Umelipa Tsh 12,000 kwa Lipa Namba 123456 - DUKA LA BARAKA tarehe 1/12/2026. Salio jipya "
       "Tsh 2,000. Kumbukumbu 26700000000802",
       "Duka La Baraka"},
      // The owner's account named after the sender ends the sender's name.
      {"Dear Customer, you have received TZS 50,000.00 from HAPPY-JOY TRADERS LTD to your account "
       "0150****01 on 02/12/2026. Ref 998877002",
       "Happy-Joy Traders Ltd"},
      // A phone cut to its leading "0" after the name.
      {"RE12CD34EF Confirmed. Ksh75.00 paid to MERCY ATIENO ODHIAMBO 0. on 13/5/26 at 12:39 "
       "PM.New M-PESA balance is Ksh269.30. Transaction cost, Ksh0.00.",
       "Mercy Atieno Odhiambo"},
      // What was bought, named before its price.
      {"SUCCESSFUL! Tnx 6260918270000001. Bought DAWASA MAJI 25,000 TZS for account 7788001 at "
       "20/09/2026 10:00:00. Fee: 80 TZS. New balance: 5,920.00 TZS.",
       "Dawasa Maji"},
      {"Umelipia LUKU TSh 12,000 mita 24318804127. Salio jipya TSh 3,000. Kumbukumbu "
       "26700000000781",
       "Luku"},
      {"Umetuma TSH 50,000.00 kwenye akaunti ya JOHN MREMA. Salio lako jipya ni TSH 4,815.00. Tnx "
       "6055518204417798",
       "John Mrema"},
      {"Dear Customer, Tsh 15,000 imetolewa kwenye akaunti yako 0152****00 kwenda kwa HALIMA JUMA "
       "tarehe 12/11/2026. Kumbukumbu 9911223348",
       "Halima Juma"},
      // The sender named in a remittance service's note; an agent's name said twice; a name
      // with "on" glued to its date.
      {"You have received 20000 RWF from MUKURU LTD (*********125) at 2026-11-09 14:02:31. "
       "Message from sender: JEAN PIERRE HABIMANA. Balance:27004 RWF. FT Id: 31822400001.",
       "Jean Pierre Habimana"},
      {"You have received 48250 RWF from ONAFRIQ (*********903) at 2026-10-19 09:14:27. Message "
       "from sender: JEAN CLAUDE MUGABO. Balance:51310 RWF. FT Id: 31327405918.",
       "Jean Claude Mugabo"},
      {"You have via agent: UWASE ALINE UWASE ALINE (*********336), withdrawn 5000 RWF at "
       "2026-02-03 18:21:47 Balance: 1146 RWF. Fee: 300 RWF. FT Id: 25781400001.",
       "Uwase Aline"},
      {"BC7KR513 Confirmed you have received Ksh 450 from MARY WANJIRU on8/4/11 at 6:15 pm your "
       "new M-PESA balance is Ksh900",
       "Mary Wanjiru"},
      // Luganda "eri" (to) and "okuva ku" (from).
      {"Oweerezza UGX 5,000 eri JOHN MUKASA 256772000111. Balance UGX 3,000. ID 12345678901",
       "John Mukasa"},
      {"Ofunye UGX 5,000 okuva ku SARAH NAMUGGA. Balance UGX 9,000. TID 12345678901",
       "Sarah Namugga"},
      // A bank's payment "in favour of" its receiver; a Kiswahili account word before the
      // receiver's number.
      {"Your payment of TZS 40,000 in favour of KAMAU HARDWARE LTD was successful on 02/01/2026. "
       "Ref FT26002ABCDE.",
       "Kamau Hardware Ltd"},
      {"NMB: Umetuma TZS 40,000 kwenda MARY AKELLO akaunti 2041****15 tarehe 02/01/2026. "
       "Kumbukumbu FT26002ABCDE.",
       "Mary Akello"},
      // Who deposited, named before the verb; the account after "to" is the owner's.
      {"Deposit Ref#:FTCM2600000001. Marie Uwase has deposited RWF 50000 to (Jean Habimana-"
       "100100000001). Agent KIGALI SHOP at /. Date: 2026-02-13 17:35. Status: SUCCESSFUL",
       "Marie Uwase"},
      // An agent's number before its name, after Kiswahili "kwa wakala"; a Kiswahili payment's
      // receiver before its completed verb, in any noun class; what was bought before "ya".
      {"Umetoa Tsh 10,000 kwa wakala 123456 - JUMA ALLY SHOP mnamo 2/1/26. Salio Tsh 5,000. "
       "Kumbukumbu 2610000000.",
       "Juma Ally Shop"},
      {"Malipo ya Tsh 5,000 kwa DAWASCO yamekamilika. Kumbukumbu 1234567890. Salio Tsh 9,000.",
       "Dawasco"},
      {"Umenunua LUKU ya Tsh 5,000 kwa mita 1234567890. Token 1234 5678. Salio Tsh 9,000.", "Luku"},
      // The receiver after a Kinyarwanda slot's number.
      {"Wohereje 5,000 RWF kuri 250788000111 JEAN UWASE. Usigaranye 2,425 RWF. TID 1234567890",
       "Jean Uwase"},
      // The holder in brackets after the phone or account the money went to.
      {"You have sent UGX 7,000 to 256700111222 (GRACE ATIM). Fee UGX 100. TID 12345678901",
       "Grace Atim"},
      {"Transfer of KES 3,000 to A/C 7654321 (OTIENO BRIAN) successful. Ref: TRX7654321.",
       "Otieno Brian"},
      {"You have sent Ksh 900.00 to Family Bank A/C 0987654321012 (WANJIRU ANN). Ref: 9876ZYXW54.",
       "Wanjiru Ann"},
      // The holder of the account the money came from; the sender behind a wallet, after its
      // phone or by label.
      {"Dear Customer, UGX 90,000 has been credited to your account from A/C of ODONGO PAUL on "
       "02/03/2026. Bal UGX 100,000",
       "Odongo Paul"},
      {"Your account has been credited with TZS 60,000.00 from the account of ZAINABU OMARI. Ref: "
       "8765432109.",
       "Zainabu Omari"},
      {"Umepokea TZS 12,000 kutoka Mixx by Yas, 255713000111 - HAMISI JUMA. Salio TZS 20,000.",
       "Hamisi Juma"},
      {"Umepokea TZS 12,000.00 kutoka HaloPesa. Mtumaji: HAMISI JUMA (255621000111). Salio jipya "
       "TZS 20,000.00.",
       "Hamisi Juma"},
      // Kiswahili: who put the money in after "na" (by); the agent after "kupitia wakala"
      // (through agent) and its number; a biller before the reference's short label; the
      // receiver right after "umemtumia" (you sent to him or her), before the sum.
      {"CRDB: Kiasi cha TZS 40,000.00 kimeingizwa kwenye akaunti yako 0152****11 na ZUBERI ALI. "
       "Salio TZS 90,000.00.",
       "Zuberi Ali"},
      {"Umetoa TZS 60,000.00 kwenye akaunti yako 2041****111 kupitia wakala 54321 - DUKA LA NEEMA. "
       "Ada TZS 1,000. Salio TZS 9,000.",
       "Duka La Neema"},
      {"Malipo ya TZS 30,000 kwa DAWASA kumb 24000111222 yamefanikiwa. Salio TZS 5,000.", "Dawasa"},
      {"Umemtumia ZAINABU OMARI TZS 9,000. Ada TZS 200. Salio TZS 1,000. Muamala 23456789016",
       "Zainabu Omari"},
      // A bank's short "FRM" (from) in its note; a name ends before the bank's word on the
      // order it carried out.
      {"Acc 0123XXX901 Cr UGX 50,000.00 on 02/03/26 Desc: TRF FRM OKOT DAVID Ref FT2606100001 "
       "Bal UGX 90,000.00",
       "Okot David"},
      {"Standing order of KES 2,000 to NAIROBI WATER executed on 02/03/2026. Bal KES 9,000.",
       "Nairobi Water"},
      // A remittance service named as the sender, the person in its note.
      {"You have received UGX 40,000 from CHIPPER CASH. Reason: Sent by OKELLO JAMES. New "
       "balance UGX 50,000. ID 23456789014.",
       "Okello James"},
      {"You have received UGX 40,000 from WENDI (256700000000). Reason: from ATIM ROSE. Your new "
       "balance: UGX 50,000. Transaction ID: 23456789015.",
       "Atim Rose"},
      // A service's name before the label of its number, the shop after the number; a
      // merchant's label word before its name.
      {"Payment of UGX 9,000 to MoMoPay merchant 654321 ROLEX CORNER was successful. ID "
       "23456789012",
       "Rolex Corner"},
      {"Umelipa TZS 7,000.00 kwa Selcom Pay namba 60654321 - DUKA LA MAMA. Salio TZS 3,000.",
       "Duka La Mama"},
      {"You have paid UGX 4,000 to Merchant BODA HUB, Merchant ID 654321. Txn ID 23456789013.",
       "Boda Hub"},
      // The verb after the payer's name ends it; a narration's channel and phone go before it.
      {"INCOMING TRANSFER: UGX 40,000 from OKOT DAVID received in your account ***901 on "
       "02/03/26. Ref: IFT987654321",
       "Okot David"},
      {"Your a/c XXXX9012 is credited by KES 4,000.00 on 02-03-2026. Info: MPESA-C2B-0722111222-"
       "ACHIENG ROSE. Avl Bal KES 9,000.00",
       "Achieng Rose"},
      // Names with digits, "&" and a title's full stop.
      {"QA11BB22CC Confirmed. Ksh1,000.00 paid to A1 SUPPLIES & HARDWARE. on 2/1/26 at 9:00 AM. "
       "New M-PESA balance is Ksh1,000.00.",
       "A1 Supplies & Hardware"},
      {"QA11BB22CC Confirmed. Ksh1,000.00 paid to ST. PETER'S SHOP. on 2/1/26 at 9:00 AM. New "
       "M-PESA balance is Ksh1,000.00.",
       "St. Peter's Shop"},
  };
  for (const auto& [text, payee] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
  }
}

// A name may end in the word of a charge ("WATER CHARGES", "TUITION FEE"): the till's or
// account's number after it is no fee, and the word stays in the name; a charge's own figure
// after a name still ends it.
TEST(SmsClasses, AChargesWordEndingANameBeforeItsNumber) {
  struct Case {
    const char* text;
    const char* payee;
    int64_t fee;
  };
  const Case cases[] = {
      {"You have paid TZS 35000 with account ending XXXX to DAWASA WATER CHARGES 15284681 on "
       "02-06-2026 07:00:00.",
       "Dawasa Water Charges", 0},
      {"KUMB:19ec6c91b0e47a52 Muamala umefanikiwa TZS30000 VODACOM kwenda LIPA UDSM TUITION FEE "
       "51473905 Risiti:003-19ec6c91b0e47a52 2026-06-14 16:44:48",
       "Udsm Tuition Fee", 0},
      {"Paid 1000.00 TZS to 255617000111 ESTHER MALLYA Charges 45.00. Balance 7,910.00 Tsh.",
       "Esther Mallya", 45},
      {"*162*TxId:28293342419*S*Your payment of 5000 RWF to KIVU SHOP Fee 100 RWF. Balance: 9855 "
       "RWF.",
       "Kivu Shop", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, c.payee);
    EXPECT_EQ(got->fee, c.fee);
  }
}

// A name in capitals may begin with a word that leads a slot in the message's own small letters
// ("to", "by", "kwa"): in a message whose case tells them apart, that word is the name's.
TEST(SmsClasses, ACapitalsNameMayBeginWithASlotWord) {
  const char* slots[] = {
      "You have sent UGX 5,000 to NAME on 2026-01-02 10:00:00. Fee: UGX 100. New balance: UGX "
      "3,000. Transaction ID: 41863027514.",
      "RECEIVED. TID 149736205418. UGX 27,200 from NAME. Bal UGX 332,358.",
      "TxId: 73218035926. Your payment of 1,000 RWF to NAME has been completed at 2024-05-10 "
      "16:31:39. Your new balance: 1,000 RWF. Fee was 0 RWF.",
      "Umetuma Tsh 5,000 kwa NAME tarehe 2/1/26 saa 10:00. Ada Tsh 300. Salio jipya Tsh 9,000. "
      "Muamala: 26100000000099.",
      "Umelipa Tsh 5,000 kwenda NAME. Makato Tsh 45.00. Salio 7,910.00 Tsh "
      "TID:MP260921.1940.C50362",
      "Y'ello. Wakiriye amafaranga RWF 1500 kuva kuri NAME. Ref 29971904258",
      "QA11BB22CC Confirmed. You have received Ksh500.00 from NAME 0712345678 on 2/1/26 at 9:00 "
      "AM New M-PESA balance is Ksh1,000.00.",
      // the name heading the message before its verb
      "NAME has deposited Ksh 350 to your account on 16/09/26 07:04 PM.Bal: Ksh 460.0. TID "
      "F3RDA7350MR.",
  };
  const std::pair<const char*, const char*> names[] = {
      {"BY GRACE HARDWARE", "By Grace Hardware"}, {"KWA MAMA SHOP", "Kwa Mama Shop"},
      {"ON THE GO CAFE", "On The Go Cafe"},       {"AT HOME SALON", "At Home Salon"},
      {"WITH LOVE BAKERY", "With Love Bakery"},   {"PAY LESS STORES", "Pay Less Stores"},
  };
  expect_names_in_slots(slots, names);
  // A message all in capitals tells a slot's word from a name's by nothing: there the word
  // leads the name after it ("TO NAIROBI WATER").
  const KindAndPayee capitals[] = {
      {"YOUR WATER BILL PAYMENT OF KES 800.00 FROM 118****512 TO NAIROBI WATER - 4410293 AT "
       "2026-01-05 09:12:10 AM HAS BEEN PROCESSED.",
       "expense", "Nairobi Water"},
      {"PAYMENT OF KES 800.00 FROM 118****512 TO NAIROBI WATER - 4410293 AT 2026-01-05 09:12:10 "
       "AM WAS SUCCESSFUL.",
       "expense", "Nairobi Water"},
  };
  expect_kinds_and_payees(capitals);
  // A name with its capitals heading the message before its verb.
  const KindAndPayee titled[] = {
      {"Kwa Mama Wanjiku Shop has deposited Ksh 500 to your account on 20/09/26 08:15 AM.Bal: Ksh "
       "2,410.0. TID F3RDA7350MR.",
       "transfer_in", "Kwa Mama Wanjiku Shop"},
  };
  expect_kinds_and_payees(titled);
}

// A name before its verb keeps a title or initials whose full stop follows the message's own
// stop, and the words before them.
TEST(SmsClasses, ANameBeforeItsVerbKeepsItsInitials) {
  const char* slots[] = {
      "Y'ello. NAME has deducted UGX 36000 from your mobile money account. New balance is:UGX "
      "10458.",
      "R3RCW4N61JA. NAME has deposited Ksh 350 to your account on 16/09/26 07:04 PM. Bal: Ksh "
      "460.0.",
      "DFE6D2K7QT Confirmed. NAME has received Tsh 40000 on 2026-06-14 19:20:55.",
  };
  const std::pair<const char*, const char*> names[] = {
      {"OKELLO J. PAUL", "Okello J. Paul"},
      {"ST. JUDE SHOP", "St. Jude Shop"},
      {"J.K. MWANGI", "J.K. Mwangi"},
      {"BODA RIDES", "Boda Rides"},
  };
  expect_names_in_slots(slots, names);
}

// A name ends at the next label or time glued on without a full stop or comma.
TEST(SmsClasses, ANameEndsAtTheNextLabelWithoutAStop) {
  const char* slots[] = {
      "SENT UGX 40,000 to NAMETAIL",      "RECEIVED UGX 40,000 from NAMETAIL",
      "Umetuma Tsh 5,000 kwa NAMETAIL",   "Umepokea Tsh 5,000 kutoka kwa NAMETAIL",
      "Wohereje 5,000 RWF kuri NAMETAIL", "PAID.TID 152347016392. UGX 1,000 to NAMETAIL",
  };
  const std::pair<const char*, const char*> names[] = {
      {"MARY AKELLO", "Mary Akello"},
      {"Upendo Enterprises", "Upendo Enterprises"},
      {"KAMAU SHOP LTD", "Kamau Shop Ltd"},
  };
  // The last ones: a date in the other forms providers write.
  const char* tails[] = {" Fee UGX 500. Bal UGX 3,000. TID 143772051846",
                         " Bal UGX 3,000 TID 143772051846",
                         " Avail Bal UGX 3,000",
                         " Charge UGX 0 Bal UGX 37",
                         " Charge UGX650. Bal UGX2,105.",
                         " TID 1234567890",
                         " TxnId: 1234567890",
                         " Txn ID 1234567890",
                         " Transaction ID: 1234567890",
                         " Muamala 1234567890",
                         " Ada Tsh 300 Salio Tsh 9,000",
                         " Usigaranye 2,000 RWF",
                         " Amount: UGX 5,000",
                         " Date 02/01/2026",
                         " 10:00 2/1/26",
                         " Reason: rent",
                         " 14-01-2026 4:53 PM",
                         " 14.01.2026 16:53",
                         " 14 Jan 2026 16:53",
                         " 14-JAN-26 16:53"};
  for (const char* slot : slots) {
    for (const auto& [name, tidy] : names) {
      for (const char* tail : tails) {
        std::string text = slot;
        text.replace(text.find("NAME"), 4, name);
        text.replace(text.find("TAIL"), 4, tail);
        SCOPED_TRACE(text);
        const auto got = parse_momo_sms(kToday, text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->payee, tidy);
      }
    }
  }
}

// Kinyarwanda: a date's words after a name end it; words of money given, returned, deposited
// and withdrawn at an agent give the way; a government agency's "Wakala wa" and a bill's
// "control number" and "PRN" are read as a name's own and its end.
TEST(SmsClasses, KinyarwandaWordsAndBillersNamesEndTheirSlots) {
  const KindAndPayee cases[] = {
      {"Y'ello. Wakiriye amafaranga RWF 1500 kuva kuri Aline UWASE ku itariki 2026-10-12 saa "
       "10:20. Usigaranye RWF 4,000. Ref 29971904259",
       "income", "Aline UWASE"},
      {"*165* TID MP261030.0731.C20950*S* Kohereza Rwf 3000 kuri Jean Paul NIYONZIMA byakunze. "
       "Ubu mufite Rwf 4100. *KR#",
       "expense", "Jean Paul NIYONZIMA"},
      {"*164*S*Y'ello, Waguze 1,000 RWF y'ama inite kuri 0788415927 tariki 2026-10-27 09:12:44. "
       "Usigaranye 4,000 RWF. TxId: 31550000003.",
       "expense", "Airtime"},
      // "nomero" (number) before a phone names no one
      {"Yello, Wohereje RWF 2,000 kuri nomero 0788415207. Usigaranye RWF 4,000. TxId: "
       "31550000004.",
       "expense", ""},
      {"Y'ello. Uhawe RWF 8000 na Patrick BIZIMANA (250782311409) tariki 12/10/2026. Usigaranye "
       "RWF 26350. Ref 31331284080",
       "income", "Patrick BIZIMANA"},
      {"BK: Konti yawe 100172058346 yongereweho RWF 125,000 ku itariki 25/10/2026. Asigaye: RWF "
       "367,294",
       "income", ""},
      {"*165*R*Y'ello, MTN RWANDACELL LIMITED yagusubije 1000 RWF kuri konti yawe ya mobile money "
       "ku itariki 2026-10-29 14:28:09. Usigaranye:18501 RWF.*KR#",
       "transfer_in", "Mtn Rwandacell Limited"},
      {"*151*TID CI261030.1331.B11211*R* Kubitsa Rwf 10,000 kwa agent NIYONSABA Shop 0732118406 "
       "byakunze. Ubu mufite Rwf 24,100. *KR#",
       "transfer_in", "NIYONSABA Shop"},
      {"*154* TID CO261022.1012.A41731*S* Kubikuza Rwf 10,000 kwa agent MUKAMANA Store "
       "0733418206 byakunze. Ikiguzi Rwf 300. Ubu mufite Rwf 4,100. *KR#",
       "transfer_out", "MUKAMANA Store"},
      {"Malipo yamefanikiwa. Namba ya kudhibiti 991418203517. Kiasi TZS 20,000. Taasisi: WAKALA "
       "WA VIPIMO. Muamala BK41820307.",
       "expense", "Wakala Wa Vipimo"},
      {"KUMB:19ec71d3a04f5816 Muamala umefanikiwa TZS45000 DAWASA kwenda 991418203514 "
       "Risiti:003-19ec71d3a04f5816 2026-11-14 19:16:49  CRDB SIMBANKING APP",
       "expense", "Dawasa"},
      {"Payment of TZS 30,000.00 to TANESCO control number 994120338127 successful. Ref "
       "EX26111800143. Exim Bank",
       "expense", "Tanesco"},
      {"Dear Customer, your payment of UGX 1,200,000 to URA PRN 2260012345678 has been processed. "
       "Stanbic Bank",
       "expense", "Ura"},
  };
  expect_kinds_and_payees(cases);
}

// A receiver's or payer's name after a number written in groups, in square brackets or after the
// network's name in brackets; the bank in brackets after the holder's account; a merchant after
// its MoMoPay number.
TEST(SmsClasses, ANameBesideItsNumberInEveryForm) {
  const KindAndPayee cases[] = {
      {"UGX 20,000 received from 256772111222 [NAKATO SARAH] on Dec 15, 2026 2:23 PM. Balance "
       "UGX 61,000. ID 21837466507",
       "income", "Nakato Sarah"},
      {"Received UGX 20,000 from +256 772 111 222 NAKATO SARAH Bal UGX 61,000 TID 128374660901",
       "income", "Nakato Sarah"},
      {"You have sent UGX 20,000 to 256752111222 (Airtel) NAKATO SARAH Fee UGX 1,000 Bal UGX "
       "40,000 ID 21837466512",
       "expense", "Nakato Sarah"},
      {"dfcu: UGX 250,000.00 transferred to JOHN DOE A/C 01234567 (Stanbic) via EFT on "
       "15/12/2026. Ref FT26349AB003. Bal UGX 120,000.00",
       "expense", "John Doe"},
      {"Payment to MoMoPay 482910 CAFE JAVAS of UGX 35,000 successful. New balance UGX 6,000. ID "
       "21837466210",
       "expense", "Cafe Javas"},
      // "successful" after the number names no one.
      {"Airtime recharge of UGX 1,000 to 256772418305 successful. New balance UGX 34,000. ID "
       "21837466221",
       "expense", "Airtime"},
      // A help line after "Kwa" names no one.
      {"Umepokea TZS 100,000.0 kutoka ZAINABU ALLY AC: 11402958 kwenda AC:01527***3814 REF: "
       "19ec6b2e5f8a0d37 2026-06-15 07:41:19. Kwa msaada piga 0755197700",
       "income", "Zainabu Ally"},
      // A bank of three words, a sender's whole country before the service, a registered name
      // joined by a slash, a shop's own "'S", a network's own company.
      {"TJ58K2L7YH Confirmed.You have received Ksh425.00 from BANK OF AFRICA 972900 on 5/10/25 at "
       "6:34 PM New M-PESA balance is Ksh523.11.",
       "transfer_in", "Bank Of Africa"},
      {"UEUKB7RJEB confirmed. You have received Ksh12,852.00 from Mary Wambui in Saudi Arabia via "
       "Sendwave on 30/5/26 at 8:06 PM. New M-PESA balance is Ksh12,852.00.",
       "income", "Mary Wambui"},
      {"Dear OTIENO, online purchase of KES 149.00 has been made on your card 529058******7326 at "
       "APPLE.COM/BILL on 2026-06-02 11:49:30.  For queries, call 0709800000.",
       "expense", "Apple.com/Bill"},
      {"TJK4M8R2KE Confirmed. Ksh70.00 paid to KAMAU/NJERI STORES. on 20/10/24 at 4:21 PM.New "
       "M-PESA balance is Ksh123.12. Transaction cost, Ksh0.00.",
       "expense", "Kamau/Njeri Stores"},
      {"TJK4M8R2KF Confirmed. Ksh70.00 paid to MCDONALD'S. on 20/10/24 at 4:21 PM.New M-PESA "
       "balance is Ksh123.12. Transaction cost, Ksh0.00.",
       "expense", "Mcdonald's"},
      {"Z27KM419 Confirmed.\nYou have received Tsh1,000 from\nVODACOM TANZANIA\non 27/1/14 at "
       "1:19 PM\nNew M-PESA balance is Tsh214,676",
       "income", "Vodacom Tanzania"},
      // A bank's description of a transfer names its party after "from".
      {"ALERT: Your account no. XXXXXXX has been credited with TZS 500000 for FUNDS TRANSFER FROM "
       "JOHN MUSHI on 22/06/2026.Thank you. Diamond Trust Bank",
       "income", "John Mushi"},
      // The owner's card before the merchant: the slot after it names the merchant.
      {"Umelipa TZS 65000 kwa kadi inayoishia 4918 kwa GAME MLIMANI CITY, tar 18-05-2026 15:13.",
       "expense", "Game Mlimani City"},
      // A machine joined to its place is no name.
      {"Dear customer, your account ***123 has been debited with TZS 50,000 for ATM/ARUSHA on "
       "12/12/2026. Bal TZS 10,000",
       "expense", ""},
      // A bank's own collection account before the bank keeps the bank.
      {"RL34TY60AW Confirmed. You have received Ksh5,000.00 from Equity Bulk Account 300600 - "
       "EQUITY BANK on 3/12/26 at 6:01 PM New M-PESA balance is Ksh5,521.00.",
       "transfer_in", "Equity Bank"},
      // A business's name may open with a short number; a phone's or an amount's digits open
      // none.
      {"TLH7X2ABHQ Confirmed. Ksh350.00 sent to 24 HOUR PHARMACY 254722618304 on 3/12/26 at 1:04 "
       "PM. New M-PESA balance is Ksh2,000.00.",
       "expense", "24 Hour Pharmacy"},
      {"Y'ello. 1000 Hills Bakery has deducted UGX 36000 from your mobile money account. New "
       "balance is:UGX 10458.",
       "expense", "1000 Hills Bakery"},
      {"Ksh 7,000.00 sent to KCB account 7 HILLS HOTEL 8061952 has been received on 08/07/2026 at "
       "09:35 PM. M-PESA Ref UG7RK52HT4.",
       "expense", "7 Hills Hotel"},
      {"You have sent UGX 20,000 to 256 772 111222 on 12/12/2026. Fee UGX 500. Bal UGX 4,000. ID "
       "21837466513",
       "expense", ""},
      {"GWX_1780263915011.Umepokea Tsh 1,500 kupitia CRDB SIMBANKING 30/11/2026 06:57:39.",
       "income", "Crdb Simbanking"},
  };
  expect_kinds_and_payees(cases);
}

// A long paste without a name end costs time in proportion to its length, not its square.
TEST(SmsClasses, ALongTextIsReadInOnePass) {
  // Names after "to" that never end, and bank slots ("1 for …") with no name at all.
  for (std::string_view repeat : {" to aaa", " 100 for at"}) {
    std::string text = "Sent UGX 5,000";
    while (text.size() < (512u << 10)) text += repeat;
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->amount, 5000);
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

// Names, numbers and codes below are invented.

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

}  // namespace
}  // namespace tindo::message_parties
