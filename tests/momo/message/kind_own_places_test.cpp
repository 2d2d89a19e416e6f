// The kind of a message between the owner's own places: their cards, savings and accounts, and
// cash handed over at an agent's.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "momo/import_kind.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/tables.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_kind_own_places {
namespace {

// Money moved between the owner's own places (cash taken by card, their own card, savings or
// wallet) is a transfer; money paid to another at a bank, a bank's agent or a named wallet is
// not. Each class is stated by several messages (names, codes and numbers invented).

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

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

using message_tables::expect_kinds_and_payees;
using message_tables::KindAndPayee;

// Money between the owner's wallet and their bank account, savings or loan account moves
// between their own places; a withdrawal names no payee unless it names its agent, and no
// other move between own places is a withdrawal.
TEST(SmsClasses, MovesBetweenTheOwnersOwnPlacesAreTransfers) {
  struct Case {
    const char* text;
    const char* kind;
    const char* payee;
  };
  const Case cases[] = {
      // The owner's bank account to the owner's own wallet, named by the wallet's name, or by
      // the service's heading with a bare number; a wallet-to-bank move names no other side.
      {"You have transferred UGX 80,000 from your Stanbic account to your MTN Mobile Money "
       "256700111222. Ref 2345678901. 02/03/2026",
       "transfer_out", ""},
      {"Bank to Wallet: UGX 80,000 sent to 256700111222 from A/C ***901. Ref FT26061ABCDE.",
       "transfer_out", ""},
      {"Wallet to Bank transfer of KES 2,000 to A/C 0987654321 successful. Ref 2345678. Balance "
       "KES 1,000",
       "transfer_out", ""},
      {"Dear Customer, UGX 60,000 has been transferred from your account 9030098765432 to MTN "
       "Mobile Money 256701234567. Ref FT26311QWERT. Stanbic Bank.",
       "transfer_out", ""},
      // Another pocket of the owner's into the wallet; a loan repaid from the wallet; a savings
      // fund or cooperative paid into; a bank account sent to.
      {"TA1BC2DE3F Confirmed, Ksh 900.00 has been moved from your Pochi account to your M-PESA "
       "account on 2/1/26 at 9:00 AM. New M-PESA balance is Ksh 1,000.00.",
       "transfer_in", "Pochi"},
      {"TA1BC2DE3G Confirmed. Loan of Ksh 300.00 repaid from M-PESA on 2/1/26 at 9:00 AM. Loan "
       "balance is Ksh 100.00.",
       "transfer_out", ""},
      {"Dear Customer, your Airtel Money loan of UGX 50,000 has been fully repaid. Your balance "
       "is UGX 5,000. TID 48212345692",
       "transfer_out", ""},
      {"You have repaid KES 2,500.00 of your Fuliza M-PESA outstanding amount. Your M-PESA "
       "balance is KES 120.00.",
       "transfer_out", ""},
      {"TK72ABCD1C Confirmed. Overdraft of Ksh300.00 cleared. New M-PESA balance is Ksh50.00.",
       "transfer_out", ""},
      {"TA1BC2DE3H Confirmed. Ksh5,000.00 sent to SAFARI MONEY MARKET FUND for account 0001-22 on "
       "2/1/26 at 9:00 AM New M-PESA balance is Ksh1,000.00.",
       "transfer_out", "Safari Money Market Fund"},
      {"TA1BC2DE3J Confirmed. Ksh1,000.00 sent to WALIMU SACCO for account 9911-DEP on 2/1/26 at "
       "9:00 AM New M-PESA balance is Ksh500.00.",
       "transfer_out", "Walimu Sacco"},
      {"You have transferred UGX 90,000 from your account to your mobile money 256772000111. Ref "
       "5566778800.",
       "transfer_out", ""},
      // Kinyarwanda "you withdrew".
      {"Wabikuje 10,000 RWF kwa agent Eric. Asigaye 500 RWF. Ref 30011122257", "transfer_out",
       "Eric"},
      {"You have sent Amount: UGX 7,000 to Bank Account: 1047000111222. Txn ID: 142000000111. "
       "Bal UGX 3,000",
       "transfer_out", ""},
      // A bank or a bank's collection account as the other side.
      {"AB12CD34EF Confirmed. You have received Ksh2,000.00 from EQUITY BANK on 2/1/26 at 10:00 "
       "AM. New M-PESA balance is Ksh2,100.00.",
       "transfer_in", "Equity Bank"},
      {"You have received UGX 80000 from Housing Finance Bank . on 2026-01-02 10:00:00. fee:0. "
       "Reason: . New balance: UGX 90000.",
       "transfer_in", "Housing Finance Bank"},
      {"AB12CD34EG Confirmed. Ksh3,000.00 sent to Coop Paybill Account for account 0711000222 "
       "on 2/1/26 at 10:00 AM New M-PESA balance is Ksh100.00.",
       "transfer_out", "Coop Paybill Account"},
      // A bank named only as the channel of a payment is no bank move.
      {"AB12CD34EH Confirmed. Ksh90.00 paid to RIVER SIDE SHOP VIA FAMILY BANK. on 2/1/26 at "
       "10:00 AM.New M-PESA balance is Ksh10.00.",
       "expense", "River Side Shop Via Family Bank"},
      // The bank's own words: to the owner's own account, credited through the wallet, the
      // owner's M-Pesa payment into the account, cash put in at an agent.
      {"Transfer to Own Account of KES 2,000.00 to A/c 0170000111 on 02/01/2026 10:00 processed "
       "successfully.",
       "transfer_out", ""},
      {"Bank payment successfull. The details are : TxnId: BP260102.1000.A11111, transaction "
       "amount : 20,000 Tsh , charges: 0 Tsh,new balance :1,000 Tsh, Bank Name : NMB",
       "transfer_out", "Nmb"},
      {"You have transferred 9000 RWF to Eric MUGABO (250788******) from your mobile money "
       "account 100******** bkbank.bank at 2026-01-02 10:00:00. Financial Transaction Id: "
       "16400000111",
       "transfer_in", "Eric MUGABO"},
      {"Dear ANNA : KES 600 , has been credited to account ending 7000111 through MPESA Mobile "
       "Banking Terminal on 2-1-2026 .",
       "transfer_in", ""},
      {"Your M-Pesa payment of KES 700.00 to 0322000111 was successful on 02/01/26 10:00 AM. "
       "M-Pesa Ref: UAB1C2D3E5. Coast Bank.",
       "transfer_in", ""},
      {"Ndugu ASHA ALI ,TSH 300,000.00 imewekwa kwenye AC:050*****1111 kutoka Wakala 50111 Tar "
       "02-01-2026 10:00 REF:700000000111.",
       "transfer_in", ""},
      // A loan paid out into the wallet, and its repayment; savings and their account's name.
      {"UC11AB22CD Confirmed. Your M-Shwari loan has been approved on 2/1/26 10:00 AM and "
       "Ksh900.00 less excise duty has been deposited to your M-PESA account. New M-PESA "
       "balance is Ksh950.00.",
       "transfer_in", "M-Shwari"},
      {"5000 RWF has been used to pay your loan at 2026-01-02 10:00:00. Your new balance: 100 "
       "RWF. Financial Transaction Id: 31000000111",
       "transfer_out", ""},
      {"Y'ello. Umaze kohereza RWF 2000 kuva kuri konti Mokash tariki 02/01/2026 saa 10:00 AM. "
       "Ref 29900000111",
       "transfer_in", "Mokash"},
      // A refund gives money back.
      {"*165*R*Y'ello, SIMBA SUPERMARKET has successfully refunded 2500 RWF to your mobile money "
       "account at 2026-08-01 10:00:00. Your new balance:9000 RWF.",
       "transfer_in", "Simba Supermarket"},
      // Cash out: through an ATM, and Kiswahili "Pokea kiasi" at a named agent with its fee.
      {"Bank Y: A transaction for TZS -40000.00, AccNr: XXXX11 completed via ATM DODOMA on "
       "2/1/26 10:00:00.",
       "transfer_out", "Atm Dodoma"},
      // The bank's channel said before the other side names no one.
      {"Bank Y: A transaction for TZS 200000.00, AccNr: XXXX11 completed via IB TRF FROM "
       "MOHAMED ALLY on 2/1/26 10:00:00.",
       "income", "Mohamed Ally"},
      {"Bank Y: A transaction for TZS -35000.00, AccNr: XXXX11 completed via MB TRANSFER TO "
       "ZAWADI PETER on 2/1/26 10:00:00.",
       "expense", "Zawadi Peter"},
      {"AB12CD34EFG Imethibitishwa tarehe 2/1/26 saa 10:00 AM Pokea kiasi cha Tsh20,000.00 "
       "kutoka kwa 100111 - DUKA LA MAMA Jumla ya Ada Tsh1,000.00. Salio ni Tsh5.00.",
       "transfer_out", "Duka La Mama"},
      // A bank's send to the owner's own wallet, and between two of their masked accounts.
      {"EQUITY BANK has sent Ksh2,500.00 to your MPESA. The MPESA receipt number is TKB1C2D3E4",
       "transfer_out", ""},
      {"500.00 KES has been successfully sent from 1********2233 to 7********8899. Ref. "
       "AC12DE345F67G",
       "transfer_out", ""},
      // Paying "your" balance of a loan; the loan's outstanding balance is not the wallet's.
      {"You have successfully paid your Kopa Haraka Balance by TSh 20,500.00. Your outstanding "
       "balance: TSh 1,200.00. New balance: TSh 3,000. TxnID: 26100000000777. 01/02/26 10:00.",
       "transfer_out", "Kopa Haraka"},
      // A fund the owner invests in, and a pocket withdrawn from into the wallet: the pocket is
      // named only beside its balance.
      {"You have successfully invested Ksh. 2,500.00 of transaction code UCC1DD2EE3. Your Ziidi "
       "balance is Ksh. 2,600.00",
       "transfer_out", ""},
      {"You have successfully withdrawn Ksh. 300.00 of transaction code UDD2EE3FF4. Your new "
       "Ziidi balance is Ksh. 100.00.",
       "transfer_in", ""},
      // A loan account paid or sent to, in English and Kiswahili; savings put away in
      // Kinyarwanda, named as written.
      {"TF1GH2JK3L Confirmed. You have sent Ksh500.00 to Hustler Fund on 2/3/26 at 10:00 AM. New "
       "M-PESA balance is Ksh100.00.",
       "transfer_out", "Hustler Fund"},
      {"Malipo yamekamilika kwenda Nivushe Plus, Kiasi Tsh20,000. Salio jipya ni Tsh 5,000. "
       "Kumbukumbu no.26300000000111. 02/03/26 10:00.",
       "transfer_out", "Nivushe Plus"},
      {"Y'ello. Umaze kubitsa RWF 2,000 kuri MoKash kuva kuri konti yawe ya Mobile Money. Ubu "
       "ufite RWF 2,100 kuri MoKash.Ref 29400000111",
       "transfer_out", "MoKash"},
      // A bank's paybill named by its short name and number.
      {"TK5LM6NP7Q Confirmed.You have received Ksh3,000.00 from EQUITY 2 247247 on 2/3/26 at "
       "9:46 AM New M-PESA balance is Ksh3,200.00.",
       "transfer_in", "Equity"},
      // An agent's float: the cash paid out to a customer comes back into the float, the cash
      // taken in leaves it; the agent is named after its label, up to the sentence going on.
      {"Utambulisho wa muamala:771100222.WAKALA:Amina Said,namba ya simu 255700111222 imetoa TSH "
       "50,000 wakati 03/04/2026 10:00:00. Kamisheni: TSH 0.Salio jipya la floti ni TSH 500,000.",
       "transfer_in", "Amina Said"},
      {"Utambulisho wa muamala:771100223.TSH 30,000 imewekwa kwa WAKALA:Juma Ally Hamisi,"
       "utambulisho 12345 wakati 03/04/2026 11:00:00. Kamisheni: TSH 0.Salio jipya la floti ni "
       "TSH 470,000.",
       "transfer_out", "Juma Ally Hamisi"},
      // Cash taken out at an agent's, said in Kiswahili with no name.
      {"Umefanikiwa Kutoa TSh40,000 kwa Wakala. Balance: TZS 10,000.00", "transfer_out",
       "Cash withdrawal"},
      {"Umefanikiwa kuweka TSh 100,000 kwa wakala. Salio: TZS 161,300.00. Kumbukumbu 99AA12BB",
       "transfer_in", ""},
      // A loan said repaid, in the lender's words.
      {"Your loan of Ksh 2,000 has been repaid in full. Thank you.", "transfer_out", ""},
      // The other side named with every word of the owner's greeted name, either way; a
      // bank's transfer to a bare number by PesaLink or with the wallet's reference; cash put
      // into the wallet itself.
      {"Dear Mary akello , you have transferred KES 900.00 to MARY ATIENO AKELLO 254700111222. "
       "Ref No: 123456789. XYZ Bank.",
       "transfer_out", "Mary Atieno Akello"},
      {"Dear MARY AKELLO, you have received KES 300 in your account 12XXXX34 from "
       "254700111222-MARY ATIENO AKELLO. Ref QW12ER34TY.",
       "transfer_in", "Mary Atieno Akello"},
      {"Dear JOHN OTIENO, you have received KES 300 in your account 12XXXX34 from "
       "254700111222-MARY ATIENO AKELLO. Ref QW12ER34TY.",
       "income", "Mary Atieno Akello"},
      {"PesaLink transfer of KES 2,000.00 to 254700111222 on 02/01/2026 10:00 processed "
       "successfully. Transaction Ref ID: 012345678901",
       "transfer_out", ""},
      {"Dear Customer, you have sent KES 500.0 to 254700111222 with M Pesa Reference Number "
       "QW12ER34TY XYZ Bank",
       "transfer_out", ""},
      {"QW12ER34TY Confirmed. You have deposited Ksh2,000.00 to your M-PESA account on 2/1/26 at "
       "9:00 AM. New M-PESA balance is Ksh2,500.00.",
       "transfer_in", ""},
      // A bank's word on money it took from the owner's wallet into the account.
      {"Dear PAUL, you have transferred KES 800.00 from your MPESA to account: 12XXXX34. Mpesa Ref "
       "No: QW12ER34TY. NCBA.",
       "transfer_in", ""},
      // Cash put in through an agent, said as received from them; the wallet's money sent to
      // the owner's account at a bank that it names.
      {"Umepokea TZS 30,000 kutoka kwa wakala ZAWADI SHOP 12345. Salio jipya TZS 90,000. Kumb "
       "9AB12CD34K",
       "transfer_in", "Zawadi Shop"},
      {"You have transferred UGX 100,000 from Mobile Money to your Stanbic account 9030***678. Fee "
       "UGX 1,000. New balance UGX 50,000. Transaction ID 12345678909",
       "transfer_out", ""},
      // Another's account credited from the owner's.
      {"Dear Customer, KES 2,500.00 has been credited to account 0123456789 of JOHN KAMAU from "
       "your account ***456 on 03/12/2026. Ref FT123456. Bal KES 7,500.00",
       "expense", "John Kamau"},
      // The wallet's own card topped up.
      {"Y'ello. MTN MOMO VIRTUAL CARD has deducted UGX 20000 at a fee of UGX 0 Transaction ID: "
       "41234567890 from your mobile money account. Message: Card top up. New balance is:UGX "
       "5000.",
       "transfer_out", "Mtn Momo Virtual Card"},
      // Paid back, in English and Kiswahili; the loan's kind alone is no other side.
      {"TA1BC2DE3J Confirmed. You have paid back Ksh 1,050.00 for your Fuliza M-PESA. New M-PESA "
       "balance is Ksh 200.00.",
       "transfer_out", "Fuliza M-PESA"},
      {"Umelipa deni la M-PAWA Tsh 10,000. Salio jipya Tsh 3,000. Kumbukumbu 9AB12CD34G",
       "transfer_out", "M-Pawa"},
      {"Songesha: Umelipa Tsh 5,000 ya deni lako. Salio jipya Tsh 2,000. Kumbukumbu 9AB12CD34H",
       "transfer_out", ""},
      {"Y'ello. You have repaid UGX 50,000 of your MoKash loan. Outstanding loan UGX 0. Your new "
       "balance: UGX 12,000. Transaction ID: 45678901234.",
       "transfer_out", ""},
      // A lender's loan paid into the wallet; a bank that holds the account paid into.
      {"You have received 30000 RWF from QuickCash Loans (*********111) on your mobile money "
       "account at 2026-03-01 10:00:00. Your new balance:30500 RWF. Financial Transaction Id: "
       "31000000111.",
       "transfer_in", "QuickCash Loans"},
      {"Umetuma TSH 100,000.00 kwenye akaunti namba 0150022 ya CRDB BANK. Salio lako jipya ni "
       "TSH 4,000.00. Tnx 60555100001",
       "transfer_out", "Crdb Bank"},
      // A loan paid into the wallet, said in Kiswahili in any noun class.
      {"Umepokea mkopo wa Tsh 50,000 kutoka M-PAWA. Salio jipya Tsh 52,000. Kumbukumbu "
       "9AB12CD34E",
       "transfer_in", "M-Pawa"},
      {"Mkopo wa Tsh 40,000 umeingizwa kwenye akaunti yako. Salio jipya ni Tsh 41,000. "
       "Kumbukumbu 1234567890",
       "transfer_in", ""},
      {"Mkopo wako wa Tsh 50,000 umewekwa kwenye akaunti yako ya M-Pesa. Salio jipya Tsh 52,000. "
       "Kumbukumbu 9AB12CD34E",
       "transfer_in", ""},
      // A loan paid through a lender whose repayment date follows its name.
      {"301NDGL261630999. Umepokea kiasi cha TZS 100,000.00 kupitia Mshiko Fasta Kulipwa hadi "
       "10-OCT-26. Gharama 9,000.00",
       "transfer_in", "Mshiko Fasta"},
      // Out of a pocket named only after "transferred from", or from one of the owner's places
      // into M-Pesa itself in Kiswahili; out of M-Pesa the other way.
      {"SK41TB72QX Confirmed. Ksh2,500.00 transferred from Goal Savings Account on 4/2/26 at 9:10 "
       "AM. New M-PESA balance is Ksh3,100.00.",
       "transfer_in", "Goal Savings Account"},
      {"DF52KQ81XZ Imethibitishwa. Umehamisha Tsh40,000.00 kutoka Akiba ya Kikundi kwenda M-Pesa "
       "tarehe 5/2/26 saa 10:00 AM. Salio jipya ni Tsh45,000.00.",
       "transfer_in", ""},
      {"DF52KQ81XY Imethibitishwa. Umehamisha Tsh40,000.00 kutoka M-Pesa kwenda akaunti yako ya "
       "CRDB tarehe 5/2/26 saa 10:05 AM. Salio jipya ni Tsh5,000.00.",
       "transfer_out", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->payee, c.payee);
  }
}

// Where the owner's own account stands in the sentence gives the way: money moved "to your
// A/C" by another came in, money moved "from your account" went out, a wallet's money moved to
// the owner's account is their own; a debit said as a noun, a loan approved and paid out, a
// loan taken back, and interest earned say theirs.
TEST(SmsClasses, TheOwnersAccountInTheSentenceGivesTheWay) {
  const KindAndPayee cases[] = {
      {"KCB: Dear AISHA, TZS 600,000.00 has been transferred to your A/C ****5521 from MWANZA "
       "FISHING COMPANY LIMITED on 14/11/2026. Ref FT26318KC2.",
       "income", "Mwanza Fishing Company Limited"},
      {"Dear Customer, OKELLO JOHN has transferred UGX 200,000 to your A/C 3100****78 on "
       "13-12-2026. Bal: UGX 450,000.",
       "income", "Okello John"},
      {"Dear Customer, KES 10,000.00 has been transferred from your account 0110****567 to your "
       "M-PESA 0712345678 on 13/12/2026. Bal KES 2,000.00.",
       "expense", ""},
      {"BK: You have transferred RWF 20,000 from MoMo 250788415207 to your account 100172094813. "
       "Balance RWF 312,000",
       "transfer_in", ""},
      {"Your account 1002****551 has been credited with UGX 50,000.00 from MTN MOMO 256772418305 "
       "NAKATO SARAH. Ref FT26307ABCDS. Equity Bank",
       "income", "Nakato Sarah"},
      {"Dear Customer, a debit transaction of KES 5,000.00 has occurred on your account ****2207 "
       "on 14/12/2026. Bal KES 10,200.00",
       "expense", ""},
      {"UKM2B7D4QK Confirmed. Your KCB M-PESA loan of Ksh5,000.00 has been approved and disbursed "
       "to your M-PESA account on 13/12/26 at 9:20 AM. New M-PESA balance is Ksh5,150.00. Loan "
       "due on 12/1/27.",
       "transfer_in", "Kcb M-Pesa"},
      {"Y'ello. UGX 20,000 has been deducted from your Mobile Money account towards your overdue "
       "MoKash loan. Outstanding loan UGX 34,500. New balance: UGX 0. Transaction ID: "
       "42518830674.",
       "expense", ""},
      {"You have earned interest of UGX 1,250. New balance UGX 51,250. Transaction ID: "
       "28374650236.",
       "income", ""},
      {"Congratulations! You have earned KES 45.20 interest on your Airtel Money savings. New "
       "balance KES 1,045.20.",
       "income", ""},
  };
  expect_kinds_and_payees(cases);
}

// Money into a savings pocket the wallet names by its product, and money the wallet says was
// sent to it with no bank behind it.
TEST(SmsClasses, PocketsAndPrizesByTheirWords) {
  const KindAndPayee cases[] = {
      {"Airtel Money: You have deposited UGX 20,000 to your Wewole Savings. TID 128374661001. Bal "
       "UGX 5,000.",
       "transfer_out", ""},
      {"Y'ello. You have saved UGX 20,000 to your MoMo Goal 'Christmas'. New balance UGX 5,000. ID "
       "21837466608",
       "transfer_out", ""},
      {"Y'ello! Congratulations! You have won UGX 100,000 in the MoMo Christmas Bonanza. The money "
       "has been sent to your MoMo account. New balance UGX 161,500. ID 21837468001",
       "income", ""},
      // A bank's own send to the wallet stays its money out.
      {"Stanbic: UGX 200,000 has been sent to your MTN MoMo account 256772418305. Ref "
       "MM26349001",
       "transfer_out", ""},
  };
  expect_kinds_and_payees(cases);
}

// Names, numbers and codes below are invented.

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
}  // namespace tindo::message_kind_own_places
