// The kind and direction of a message, from its verbs, its speaker and a bank's marks.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "momo/import_kind.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/tables.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_kind {
namespace {

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

using message_tables::expect_kinds_and_payees;
using message_tables::KindAndPayee;

TEST(SmsClasses, TheDirectionComesFromTheConfirmationsVerb) {
  const std::pair<const char*, const char*> cases[] = {
      // Kiswahili: money put into the owner's account.
      {"Kiasi cha TZS 40000 kimewekwa kwenye akaunti yako inayoishia na 1234 tarehe 01-02-2025.",
       "income"},
      {"Mpendwa Mteja, Tshs . 5,500 imewekwa kwenye akaunti yako XX9876 tarehe 3-MAR-2025.",
       "income"},
      // Money taken out of it.
      {"Kiasi cha TZS 7,000 kimetolewa kwenye akaunti yako inayoishia na 4321. Ref 88AA77BB66",
       "expense"},
      // A "from" inside the name of the place a card paid at names no sender.
      {"Your card 4111****1234 was used for KES 800.00 at GIFT FROM HEAVEN STORES on "
       "01/02/2026. Avail bal KES 9,000.",
       "expense"},
      // Cash taken out at an agent, the sum written number first.
      {"Umefanikiwa Kutoa 15,000 TSh kwa Wakala MAMA NURU SHOP. Salio jipya TSh 4,000.",
       "transfer_out"},
      // A bank's "credited to" another account, said of money debited from the owner's.
      {"Your account 0099 has been debited KES 3,000.00 and credited to 254700111222 on "
       "01/02/2025. Ref: ZZ12345678",
       "expense"},
      {"Your account 0099 has been credited with KES 3,000.00 on 01/02/2025. Ref: ZZ12345679",
       "income"},
      // The other side named as the one who received: the payer's own receipt; the owner's
      // account named so is money in.
      {"QW12ER34TY Confirmed. JOSEPH MWITA KIMARO has received Tsh 40000 on 2025-06-14 19:20:55.",
       "expense"},
      {"Dear client, Umoja Traders has received UGX 15,000 from you. TID 9988776655. 1/2/25",
       "expense"},
      {"Your account 0099 has received KES 2,500.00 from PETER OTIENO on 01/02/2025. Ref: "
       "ZZ12345680",
       "income"},
      // A minus sign after the currency.
      {"Bank: A transaction for TZS -25000.00, AccNr: XXX99 completed via POS SHOP on 1/2/25.",
       "expense"},
      // A reversal gives the money back; repaying an overdraft moves it to the owner's loan.
      {"*143*S*Your transaction to PAUL K (250788000111) with 3000 RWF has been reversed at "
       "2025-01-02 10:00:00.",
       "transfer_in"},
      {"Confirmed. Ksh 120.00 from your M-PESA has been used to partially pay your outstanding "
       "Fuliza M-PESA. Your M-PESA balance is 0.00.",
       "transfer_out"},
      {"Umelipa Tsh 500 kama makato ya deni la SONGESHA. Salio la deni lako ni Tsh 2,000.",
       "transfer_out"},
      // "Credited to" a phone and a name is the owner's money gone there, even without
      // "debited"; "credited to account ending …" is the owner's own account.
      {"Your transaction of Kshs. 450.0 has been credited to 254722000111 Mary Njeri. Ref. "
       "EQB12345678 on 01/02/2026 at 10:00:00.",
       "expense"},
      // The owner's send, then the other side's receipt of it; a deposit into another's account.
      {"Ksh 5000.00 sent to Equity account PETER OUMA 0123456 has been received on 02/01/2026.",
       "expense"},
      {"Dear Account Holder, You have deposited KES900.0 MPESA ref UG1AB2CD3E to account XX1111 "
       "for UMOJA TRADERS LIMITED through Absa Bank Kenya PLC",
       "expense"},
      // Credited to the owner's account through the wallet: the owner's own money moved.
      {"Dear CLIENT : KES 900 , has been credited to account ending 1234567 through MPESA on "
       "3-2-2026 .",
       "transfer_in"},
      // A deposit made by someone who leaves the owner a note is their money; without a note
      // it may be the owner's own.
      {"KIGALI SACCO would like to notify you about a mobile Money deposit of 30,000 FRW by "
       "ALINE UWASE Msg:rent March BankRef: 2611020304",
       "income"},
      // The note is the payer's words, whatever it says of loans or withdrawals.
      {"UMWALIMU SACCO would like notify you about a mobile Money deposit of 50,000 FRW by "
       "CLAUDINE MUKAMANA Msg:Loan repayment BankRef: 2611240418",
       "income"},
      {"UMWALIMU SACCO would like notify you about a mobile Money deposit of 20,000 FRW by JEAN "
       "PAUL HABIMANA Msg:withdrawal BankRef: 2611250931",
       "income"},
      {"Your account has been credited with UGX 40,000 deposit by OKELLO JAMES Reason: shop "
       "stock. Ref 77881122",
       "income"},
      // The receiver of a send ("mpokeaji") is no credit; money sent to an agent is cash out.
      {"Umetuma TSh 6,000 kwenda kwa mpokeaji wa Halo Pesa ASHA MUSA - 255620111222. Ada TSh "
       "300. Salio jipya ni TSh 9,000. Muamala: 26100000000099. 1/2/26 10:00.",
       "expense"},
      {"Salio lako jipya ni TSh 5,000. Umetuma pesa kwa Wakala - JUMA SHOP, kiasi TSh 10,000. "
       "Jumla ya Makato TSh 900. Kumbukumbu No.: 26100000000098. 1/2/26 10:00.",
       "transfer_out"},
      // Money moved between accounts: in when it went to the owner's wallet, else out; a
      // money-market fund is the owner's savings.
      {"AB12CD34EF imethibitishwa.Tsh.90,000.00 zimehamishwa toka akaunti ya kikundi cha UMOJA "
       "kwenda kwenye akaunti ya mpesa 255713000111(ASHA ALI).Salio la akaunti ya kikundi ni "
       "Tsh.1,000.00 tarehe 2026-01-02 saa 10:00:00",
       "transfer_in"},
      {"AB12CD34EG imethibitishwa. Tsh 20,000.00 zimehamishwa kutoka akaunti yako ya M-Pesa "
       "kwenda akaunti ya benki CRDB 0150000000. tarehe 2026-01-02",
       "transfer_out"},
      {"UA12BC34DE Confirmed. Ksh20.00 sent to ZIIDI on 2/1/26 at 2:18 PM New M-PESA balance is "
       "Ksh32.95.",
       "transfer_out"},
      // The confirmation's verb, not an invitation after it.
      {"AB3C4567DE Confirmed. On 2/3/26, 9:10 am Receive Tsh20,000.00 from MOSI JUMA New "
       "balance is Tsh20,100.00. Send or receive money to 200 countries.",
       "income"},
      {"Mambo! Joyce Lema sent you TSh10,000.00 to your M-Pesa wallet using REMITCO", "income"},
      // A bank's own words with a signed number and no currency.
      {"BANK: Dear ANNA, a trxn of -20,000 on your A/C **111 on 01-02-2026 at 10:00. Bal:9,000",
       "expense"},
      // A bank's deposit into the owner's own account, from a named party or the owner's own;
      // its "Acc." is a short form, not a sentence's end.
      {"Dear Customer, KES 2,400.00 has been deposited to Acc. ending with 7781 from SAMWEL "
       "KIPTOO. Available bal is KES 9,100.00. Ref FT11AB2CD.",
       "income"},
      {"Dear ROSE, Your transaction of KES. 3,000.00 has successfully been deposited to Equity "
       "Account in favor of ROSE ACHIENG Ref. Number TLB2C3D4E5.",
       "transfer_in"},
      // Kinyarwanda "you received".
      {"Y'ello. Wakiriye amafaranga RWF 2500 kuva kuri Jean UWIMANA. Ref 30011122233", "income"},
      // The owner's payment, then said received by the other side, after a till's "No.".
      {"Confirmed. Payment of KES. 640.00 to MAMA OTIENO KIOSK Till No. 7711223 has been "
       "received.",
       "expense"},
      // Kiswahili "has been put in" and "we sent you" are money in; from the owner's own bank,
      // named by its short name, it is a transfer in.
      {"Mshahara wako wa Tsh 700,000 umeingizwa kwenye akaunti yako 0150****. Salio Tsh "
       "800,000.",
       "income"},
      {"Tumekutumia Tsh 10,000 kwenye akaunti yako ya M-Pesa kutoka CRDB. Salio jipya Tsh "
       "12,000.",
       "transfer_in"},
      {"Tumekutumia Tsh 10,000 kwenye akaunti yako ya M-Pesa kutoka JUMA HARDWARE. Salio jipya "
       "Tsh 12,000.",
       "income"},
      // A reversal of money received takes it away; "Reversal of" money sent gives it back.
      {"The transaction from ALICE NAMUTEBI (256772000333) with 40000 UGX has been reversed at "
       "2026-01-02 10:00:00. Your new balance is 5000 UGX. Financial Transaction Id: 1234567.",
       "transfer_out"},
      {"TB1CD2EF3G confirmed. Reversal of transaction TB0AA1BB2C has been completed successfully "
       "on 2/1/26 at 9:00 AM and Ksh 700.00 has been credited to your M-Pesa Account.",
       "transfer_in"},
      // Money received and sent back, a bank's credit taken back, and a reversal that says the
      // money was taken out of the owner's account take it away.
      {"The money you received UGX 50,000 from ATIM GRACE has been returned to the sender. New "
       "balance UGX 10,000. Transaction ID 28374650250.",
       "transfer_out"},
      {"Muamala wa TSh 20,000 uliotumiwa na JUMA HASSANI umerejeshwa kwa mtumaji. Salio lako "
       "jipya ni TSh 5,000. Kumbukumbu: HP26121300131.",
       "transfer_out"},
      {"Dear Customer, the credit of KES 3,450.00 to your account 0110****567 on 10/12/2026 has "
       "been reversed. Bal KES 500.00.",
       "transfer_out"},
      {"UKL3M8Q2RX imethibitishwa. Muamala UKL1P4W7ZG umerudishwa tarehe 12/11/26 saa 10:02 AM "
       "na Ksh800.00 imetolewa kwenye akaunti yako ya M-PESA. Salio lako jipya la M-PESA ni "
       "Ksh40.00.",
       "transfer_out"},
      // "kwa Mtumaji:" (to: the sender's label) is no sending back.
      {"Umepokea Ksh 500 kutoka kwa Mtumaji: JANE WANJIKU (0733987654). Salio Ksh 1,500. TID "
       "MP261217.1905.C12381",
       "income"},
      // Kiswahili's passive "has been received" is money in; "kupokea" (to receive) after an
      // order to click is no movement of the owner's.
      {"AB9CD8EF7G Imethibitishwa. Ksh1,200.00 imepokewa kutoka kwa ROSE ATIENO tarehe 2/1/26 "
       "saa 9:00 AM. Salio jipya la M-PESA ni Ksh1,500.00.",
       "income"},
      // A bank's word on a payment into the owner's account by a payer it names after "by".
      {"Confirmed KES. 3,250.00 to JANEWAMBUIKARIUKI A/C Ref.Number 3021 Via MPESA Ref "
       "UC1DE2FG3H by Peter Njoroge Phone 254711000999 on 05-02-2026 at 10:15.Thank you.",
       "income"},
      // A bank's word on the owner's transfer names both accounts: the owner's is the debited.
      {"School fees - KIGALI PARENTS SCHOOL Credited A/C: 4001122334 Debited A/C: 2009988776 "
       "Amount: RWF 40,000 Status: COMPLETED",
       "expense"},
      // A bank that signs the money taken leaves the money received unsigned.
      {"STANBIC: Dear ANN, a trxn of 250,000 on your A/C **771 on 02-03-2026 at 10:05. "
       "Bal:260,000 (Salary March /Ebanking). Call 0800",
       "income"},
      {"STANBIC: Dear ANN, a trxn of -12,000 on your A/C **771 on 03-03-2026 at 10:05. "
       "Bal:248,000 (Airtime /Ebanking). Call 0800",
       "expense"},
      // A card payment still waiting to settle is money spent.
      {"Dear JANE, your card trxn of KES 1,300 on A/C **902 has been registered on 2026-03-02 at "
       "09:11 now pending settlement. Available balance: KES 700.",
       "expense"},
      // A reversal that says the money was debited from the wallet takes it away.
      {"XY98ZT76QP confirmed. Reversal of transaction XY97ZT11AB has been successfully reversed "
       "on 2/3/26 at 8:00 AM and Ksh120.00 is debited from your M-PESA account. New M-PESA "
       "account balance is Ksh880.00.",
       "transfer_out"},
      // Kinyarwanda: "you sent"; interest given on the owner's savings.
      {"Wohereje 80 RWF kuri 250788000222. Usigaranye 1,920. Murakoze gukoresha MTN Mobile Money",
       "expense"},
      {"Mukiliya mwiza, Uhawe inyungu ya RWF 35 kuri MoKash. Ubwizigamire bwawe ni RWF 900.",
       "income"},
      // A bank's alert in Kiswahili: money come in, gone out, deducted; and in English by the
      // alert's own "Credit of" or "Debit of".
      {"TZS 200,000.00 imeingia kwenye akaunti yako 0150****01 kutoka kwa JOHN MUSHI. Salio TZS "
       "500,000.00. 01/12/2026",
       "income"},
      {"TZS 200,000.00 imetoka kwenye akaunti yako 0150****01 kwenda kwa JOHN MUSHI. Salio TZS "
       "300,000.00. 01/12/2026",
       "expense"},
      {"Akaunti yako 0150****01 imekatwa TZS 20,000.00 kwa malipo ya LUKU tarehe 01/12/2026. "
       "Kumbukumbu 1122334456",
       "expense"},
      {"Transaction Alert: Credit of KES 3,400.00 to your account ending 4567 from JOHN DOE on "
       "01/12/2026. Bal KES 13,400.00",
       "income"},
      {"Transaction Alert: Debit of KES 3,400.00 on your account ending 4567 at JAVA HOUSE on "
       "01/12/2026. Bal KES 10,000.00",
       "expense"},
      // Messages that look like notices but whose own sentence reports money moved: a loan
      // approved and paid into the wallet
      {"Your MoKash loan of UGX 100,000 has been approved and credited to your MoMo account. New "
       "balance: UGX 150,000. TID 150000000555.",
       "transfer_in"},
      // money put back after a failed payment
      {"Your payment of KES 500 to JAVA HOUSE failed and has been reversed. Ksh500.00 is credited "
       "to your M-PESA account. New M-PESA balance is Ksh1,500.00.",
       "transfer_in"},
      // a movement with a question, a warning or an offer after its code or new balance
      {"You have sent UGX 10,000 to JOHN DOE 256772000111. Fee UGX 500. New balance: UGX 4,000. "
       "TID 150000000666. Transaction failed? Call 100.",
       "expense"},
      {"Wakiriye 5,000 RWF kuva kuri ALINE UWASE (250788000111) ku wa 2026-01-02 10:00:00. "
       "Amafaranga usigaranye: 9,000 RWF. Ushobora kuguza kugeza 50,000 RWF kuri MoKash.",
       "income"},
      {"QB45CD67EF Confirmed. Ksh1,000.00 paid to NAIVAS KILIMANI on 4/1/26 at 2:00 PM. New M-PESA "
       "balance is Ksh300.00. Beware of conmen asking for your PIN.",
       "expense"},
      {"Umelipa Tsh 7,000 kwa DUKA LA MAMA. Kumbukumbu 9KL34MN56P. Salio jipya Tsh 2,000. "
       "Utapata bonus ukilipa tena leo.",
       "expense"},
      // a bank's loan paid out, and money received from a loan with the sum due after it
      {"Your loan of KES 20,000 has been disbursed to your account 0123. Ref FT26123ABCDE.",
       "transfer_in"},
      {"RK12ST34UV Confirmed. You have received Ksh5,000.00 from KCB M-PESA LOAN on 3/1/26 at "
       "10:00 AM. New M-PESA balance is Ksh5,300.00. Repay Ksh5,400.00 by 3/2/26.",
       "transfer_in"},
      // Luganda: "you received", "you sent", "you paid".
      {"Ofunye UGX 5,000 okuva ku JOHN MUKASA 256772000111. Balance UGX 9,000. TID 12345678901",
       "income"},
      {"Oweerezza UGX 5,000 eri JOHN MUKASA 256772000111. Balance UGX 3,000. ID 12345678901",
       "expense"},
      {"Osasudde UGX 12,000 eri UMEME LTD. Balance UGX 3,000. ID 12345678902", "expense"},
      // The one paid speaks of the owner's payment.
      {"We have received your payment of UGX 85,000 for account 3011223344. Ref 13600000811",
       "expense"},
      {"Thank you. We acknowledge receipt of your payment of KES 1,450.00 to ACME WATER. Ref "
       "QW12ER34TZ",
       "expense"},
      // The passive with its source named is money in; from the owner's own account it is not.
      {"UGX 12,000 transferred from OKOT JAMES. TID 13600000853. Bal UGX 22,000", "income"},
      {"KES 4,000.00 transferred from account ****3321 to AKINYI ROSE on 04/12/2026. Ref "
       "QW12ER34TB",
       "expense"},
      // Another named as the one who received it from the owner.
      {"Money sent! OKOT JAMES received UGX 9,000 from you. Fee UGX 300. Bal UGX 1,000. TID "
       "13600000851",
       "expense"},
      {"OKOT JAMES amepokea TSh 9,000 kutoka kwako. Ada TSh 300. Salio TSh 1,000. Kumb "
       "7Q31RT5X9P",
       "expense"},
      {"Pesa imepokelewa na REHEMA SAIDI. Kiasi TSh 9,000. Salio TSh 1,000. Kumb 7Q31RT5X9Q",
       "expense"},
      // The owner as the verb's object.
      {"ACME LTD has paid you KES 5,000. Ref QW12ER34TY. Bal KES 9,000", "income"},
      {"You have been paid KES 5,000 by ACME LTD. Ref QW12ER34TY. Bal KES 9,000", "income"},
      {"KES 5,000 was sent to you by JOHN DOE. Ref QW12ER34TY", "income"},
      {"Umetumiwa Tsh 5,000 na JOHN. Salio jipya Tsh 9,000. Kumbukumbu 1234567890", "income"},
      {"JOHN MUKASA has transferred UGX 5,000 to your account. New balance UGX 9,000. TID "
       "12345678901",
       "income"},
      // A bank's credit and debit alerts.
      {"Credit Alert: A/C 0150****00 Amt TZS 40,000 Desc: JOHN DOE Date 02/01/2026 Bal TZS "
       "90,000",
       "income"},
      {"Txn: CREDIT UGX 400,000 A/C 9030****12 02-01-2026 Ref FT26002ABCDE Bal UGX 900,000",
       "income"},
      {"Debit Alert: A/C 0150****00 Amt TZS 40,000 Desc: ATM WDL Date 02/01/2026 Bal TZS 9,000",
       "expense"},
      // Kinyarwanda "(it) was sent", Kiswahili "payment of".
      {"Amafaranga 5,000 RWF yoherejwe kuri JEAN. Ubu mufite 1,000 RWF. Ref 12345678", "expense"},
      {"Malipo ya LUKU Tsh 5,000 yamekamilika. Token 1234. Salio jipya Tsh 9,000.", "expense"},
      // No verb: a sender's slot alone is money in; a receiver's, or both sides, money out.
      {"UGX 5,000 from JOHN DOE 256772123456. ID: 12345678901", "income"},
      {"Tsh 25,000.00 kutoka SHABANI ALLY 0655123456. Salio jipya Tsh 30,000.00", "income"},
      {"UGX 5,000 to JOHN DOE 256772123456. ID: 12345678901", "expense"},
      {"Dear ANNA, TIPS transaction of TZS 9000.00 from XXXXXXX to 07XXXXXXXX has been "
       "processed Ref 61800001",
       "expense"},
      // a customer's payment into the owner's business account, received from them
      {"Your M-Pesa payment of KES 4,500.00 for account: SHOPNAME #a2 has been received from "
       "peter njoroge 072****551 on 11/12/2026 08:10 PM. M-Pesa Ref: UIC4K82MZR. NCBA, Go for it.",
       "income"},
      // A bank's transfer to the wallet that names no receiver went to the owner's own; one
      // that names the receiver is a payment.
      {"Dear Jane Wanjiru Mwangi, your MPESA transfer of KES. 4000.00 has been processed "
       "successfully. MPESA ref number UCB4T8VYR2. NCBA, Go for it.",
       "transfer_out"},
      {"Dear Jane Wanjiru Mwangi, your MPESA transfer of KES. 4000.00 to Paul Otieno "
       "(254722604977) has been processed successfully. MPESA ref number UCB4T8VYR3. NCBA, Go "
       "for it.",
       "expense"},
      // A token said generated for the meter paid for is the payment's, no bill to pay.
      {"Malipo yamekamilika. Token 1234 5678 9012 3456 7890 has been generated for meter "
       "04271938562. TZS 5,000. Kumb 8HG65FD43S",
       "expense"},
  };
  for (const auto& [text, kind] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(kind));
  }
}

// A bank's charge for a withdrawal or a deposit, named by what it was for, is paid to the bank:
// an expense named so, never cash the owner moved.
TEST(SmsClasses, ABanksChargeNamedForAWithdrawalIsAnExpense) {
  const KindAndPayee cases[] = {
      {"ALERT: Your account no. XXXX has been debited with TZS 1500 for ATM CASH WITHDRAWAL FEE "
       "on 22/06/2026.Thank you.",
       "expense", "Atm Cash Withdrawal Fee"},
      {"ALERT: Your account no. XXXX has been debited with TZS 2000 for CASH DEPOSIT CHARGES on "
       "22/06/2026.Thank you.",
       "expense", "Cash Deposit Charges"},
      {"ALERT: Your account no. XXXX has been debited with TZS 10000 for BANK STATEMENT FEE on "
       "22/06/2026.Thank you.",
       "expense", "Bank Statement Fee"},
      // The withdrawal itself is still the owner's cash.
      {"ALERT: Your account no. XXXX has been debited with TZS 180000 for ATM CASH WITHDRAWAL on "
       "06/10/2025.Thank you.",
       "transfer_out", "Cash withdrawal"},
  };
  expect_kinds_and_payees(cases);
}

// Who speaks decides the way: a biller that received "your payment" was paid, money "credited
// to your M-PESA" came in, a bank's "Debit Alert" went out; Kiswahili verbs for paying for,
// moving, taking cash, being refunded and succeeding in receiving; a loan repaid.
TEST(SmsClasses, TheSpeakerAndTheVerbSayTheWay) {
  const KindAndPayee cases[] = {
      // A short account label before the number ends the name; a bank's Kiswahili "kwa malipo ya"
      // (for the payment of) leads what was paid for.
      {"Equity Bank: Dear JOHN, KES 3,000 has been paid to KPLC PREPAID ACC 12345678901 from your "
       "A/C ***567. Ref: EQ12345. Bal KES 20,000",
       "expense", "Kplc Prepaid"},
      {"CRDB: Akaunti yako 0152****800 imetozwa TZS 20,000.00 kwa malipo ya DAWASA namba "
       "04271938. Kumb: CRDB998877. Salio TZS 80,000.00",
       "expense", "Dawasa"},
      // The merchant "by" whom the owner's approved payment was taken; the note's label "from
      // debit receiver" names no one.
      {"*164*S*Y'ello,A transaction of 900 RWF by KIGALI BOOKS LTD on your MOMO account was "
       "successfully completed at 2026-01-02 10:00:00. Message from debit receiver: School books. "
       "Your new balance:3000 RWF. Fee was 0 RWF. Financial Transaction Id: 13600000111.",
       "expense", "Kigali Books Ltd"},
      {"Tumepokea malipo yako ya Tsh 20,000 kwa ajili ya LUKU. Kumbukumbu 7012345678", "expense",
       "Luku"},
      {"Malipo yako ya Tsh 20,000 kwa DAWASA yamepokelewa. Kumbukumbu 7012345678. Salio Tsh "
       "5,000",
       "expense", "Dawasa"},
      {"Umelipia Tsh 10,000 kwa LUKU mita 12345678901. Salio jipya ni Tsh 5,000.", "expense",
       "Luku"},
      {"Umehamisha Tsh 100,000 kwenda akaunti yako ya benki CRDB 0150123456. Salio jipya Tsh "
       "5,000.",
       "transfer_out", ""},
      {"Umechukua Tsh 50,000 kutoka kwa wakala JUMA SHOP. Ada Tsh 1,500. Salio jipya Tsh 5,000.",
       "transfer_out", "Juma Shop"},
      {"Umerudishiwa Tsh 10,000 kutoka kwa JOHN DOE. Salio jipya Tsh 15,000.", "transfer_in",
       "John Doe"},
      {"Umefanikiwa kupokea Tsh 20,000 kutoka kwa JOHN DOE. Salio Tsh 25,000.", "income",
       "John Doe"},
      {"CRDB BANK: Akaunti yako 0150xxxx1234 imeingiziwa TZS 50,000.00 tarehe 12/12/2026 kutoka "
       "kwa JOHN DOE. Salio ni TZS 80,000.00",
       "income", "John Doe"},
      {"JOHN DOE amekutumia Tsh 10,000. Salio jipya ni Tsh 15,000.", "income", "John Doe"},
      {"HALIMA MUSA amekulipa TSh 12,000. Salio jipya TSh 20,000. Kumbukumbu 7Q31RT5X2M.", "income",
       "Halima Musa"},
      // The holder named after a bank account's masked number.
      {"Dear Customer, KES 7,500.00 has been transferred from your account 0113****642 to A/C "
       "0118****907 WEKESA BRIAN on 04/12/2026 at 11:02. Ref: FT26338QZ1M4.",
       "expense", "Wekesa Brian"},
      {"You have transferred KES 7,500.00 to account 0118****907 WEKESA BRIAN. Ref FT26338QZ1M5.",
       "expense", "Wekesa Brian"},
      // French "you have received … from".
      {"Vous avez reçu 15,000 RWF par HABIMANA OLIVIER (250788000111) le 2026-12-04 09:10:11. "
       "Nouveau solde: 40,000 RWF. ID: 13600000777.",
       "income", "Habimana Olivier"},
      // The reversal of money the owner received takes it back, whichever word leads.
      {"Reversal: UGX 9,000 received from AMONG GRACE on 03/12/2026 has been reversed. New "
       "balance UGX 1,000. TID 61234500077",
       "transfer_out", "Among Grace"},
      {"The transfer from PETER OKELLO of UGX 25,000 has been reversed. New balance: UGX 90,000.",
       "transfer_out", "Peter Okello"},
      {"Reversal of UGX 9,000 sent to AMONG GRACE on 03/12/2026 was successful. New balance UGX "
       "10,000. TID 61234500078",
       "transfer_in", "Among Grace"},
      // So does the reversal of money put in by mistake, and Kiswahili "uliopokea … umerudishwa"
      // (which you received … has been returned); what the owner sent comes back.
      {"Dear Customer, UGX 50,000 wrongly credited to your account on 10/12/2026 has been "
       "reversed. Bal UGX 100,000. Ref FT26347AB14",
       "transfer_out", ""},
      {"Muamala wa Tsh 5,000 uliopokea kutoka kwa JUMA ALLY umerudishwa. Salio jipya ni Tsh "
       "10,000. Kumb: 8C12345780",
       "transfer_out", "Juma Ally"},
      {"Muamala wa Tsh 5,000 uliotuma kwa JUMA ALLY umerudishwa. Salio jipya ni Tsh 20,000. Kumb: "
       "8C12345781",
       "transfer_in", "Juma Ally"},
      // Fees named by what they pay for ("school fees of", Kiswahili "ada ya shule") are the
      // money paid, not a charge: the charge is the fee after them.
      {"You have paid school fees of UGX 450,000 to ST. JUDE COLLEGE. New balance UGX 50,000. ID "
       "21837465601",
       "expense", "St. Jude College"},
      {"Umelipa ada ya shule Tsh 300,000 kwa SHULE YA MSINGI MAKOLE. Ada Tsh 2,000. Salio Tsh "
       "50,000. Kumb 12345678950",
       "expense", "Shule Ya Msingi Makole"},
      // A biller's receipt of the owner's payment ("Payment of … received for meter …",
      // Kiswahili "Malipo ya … kwa NAME yamepokelewa") is money out.
      {"UMEME: Payment of UGX 20,000 received for meter 04231857612. Token "
       "1234-5678-9012-3456-7890. Units 23.4",
       "expense", ""},
      {"Malipo ya TZS 30,000 kwa DAWASA yamepokelewa. Kumbukumbu 12345678943. Salio lako ni TZS "
       "10,000.",
       "expense", "Dawasa"},
      // Money the wallet says was sent to it from a bank, or by another; money received into
      // the owner's account; Kiswahili credit verbs of every noun class ("umeingia", "yamewekwa").
      {"Y'ello. UGX 200,000 has been sent to your Mobile Money account from Stanbic Bank A/C "
       "9030xxxx5678. New balance UGX 210,000. ID 21837466301",
       "transfer_in", "Stanbic Bank"},
      {"Payment of TZS 200,000 from PENDO MREMA has been received into your account ****345. "
       "Balance TZS 300,000",
       "income", "Pendo Mrema"},
      {"NMB: Mshahara wa TZS 1,200,000.00 umeingia kwenye akaunti yako 2021****345 tarehe "
       "17/12/2026. Salio TZS 1,300,000.00",
       "income", ""},
      {"Malipo ya mshahara TZS 1,200,000 yamewekwa kwenye akaunti yako ****345 tarehe 17/12/2026.",
       "income", ""},
      // More words of a reversal that gives money back, and of one that takes back money put in
      // by mistake (Kiswahili "zilizoingizwa … kimakosa zimerejeshwa").
      {"REVERSED.TID 128374661712.UGX 20,000 to OKELLO JAMES reversed.Bal UGX 116,000.",
       "transfer_in", "Okello James"},
      {"Reversal ya Tsh 5,000 imefanikiwa. Tsh 5,000 imerudi kwenye akaunti yako ya Tigo Pesa. "
       "Salio TSh 14,800.",
       "transfer_in", ""},
      {"Your transaction PP261217.1005.A12346 of Tsh 5,000 has been rolled back. New balance Tsh "
       "14,800.",
       "transfer_in", ""},
      {"TLH7X2ABGD Imethibitishwa. Muamala TLH7X2ABDC umebatilishwa mnamo 17/12/26 saa 7:00 PM na "
       "Ksh1,000.00 imewekwa kwenye akaunti yako ya M-PESA. Salio jipya la M-PESA ni Ksh2,000.00.",
       "transfer_in", ""},
      {"NMB: TZS 50,000 zilizoingizwa kwenye akaunti yako kimakosa zimerejeshwa. Salio TZS "
       "200,000.",
       "transfer_out", ""},
      // A receipt laid out in labels with no verb: the sender's label ("Sender:", Kiswahili
      // "Mtumaji:", "Kutoka:") says the money came in, the receiver's ("Mpokeaji:") that it
      // went out.
      {"Muamala: Kupokea Pesa\nKiasi: TSh 5,000\nMtumaji: NEEMA KIMARO\nNamba: "
       "0713000222\nSalio: TSh 14,700\nKumb: 12345679031",
       "income", "Neema Kimaro"},
      {"Kutoka: NEEMA KIMARO (0713000222)\nKiasi: TSh 5,000\nSalio jipya: TSh 14,700\nKumb: "
       "12345679033",
       "income", "Neema Kimaro"},
      {"Sender: NAMUGGA ROSE (256772111444) Amount: UGX 20,000 Bal: UGX 36,500 ID: 21837467501",
       "income", "Namugga Rose"},
      {"Muamala: Kutuma Pesa\nKiasi: TSh 5,000\nMpokeaji: NEEMA KIMARO\nSalio: TSh "
       "9,700\nKumb: 12345679034",
       "expense", "Neema Kimaro"},
      // Both sides labelled: the owner stands on one label, the other side on the other, as
      // the way the money went tells; a receipt's title ("PesaLink Credit") tells that way.
      {"Equity Bank\nFunds Transfer\nSender: NAKATO SARAH\nReceiver: OKELLO JAMES\nAmount: UGX "
       "150,000.00\nRef: FT26348KX01\nDate: 14/12/2026",
       "expense", "Okello James"},
      {"Debit Alert\nSender Name: NAKATO SARAH\nBeneficiary Name: OKELLO JAMES\nAmount: KES "
       "1,500.00\nRef: FT26348KX01\nAvail Bal: KES 3,000.00",
       "expense", "Okello James"},
      {"Credit Alert\nRemitter: OKELLO JAMES\nBeneficiary: NAKATO SARAH\nAmount: KES "
       "1,500.00\nRef: FT26348KX01\nAvail Bal: KES 3,000.00",
       "income", "Okello James"},
      {"PesaLink Credit\nSender: KEVIN OTIENO\nRecipient: FAITH ACHIENG\nAmount: KES "
       "7,500.00\nRef: 26348PL0212",
       "income", "Kevin Otieno"},
      {"NMB\nUmetuma pesa\nMtumaji: NEEMA JOSEPH\nMpokeaji: JOHN MREMA\nKiasi: TZS "
       "80,000\nKumbukumbu: 2634800417\nSalio: TZS 120,000",
       "expense", "John Mrema"},
      {"Transfer successful. From: NAKATO SARAH To: OKELLO JAMES Amount: UGX 150,000 Ref: "
       "FT26348KX01 Bal: UGX 300,000",
       "expense", "Okello James"},
      // The wallet's money taken or used to pay a loan or an overdraft back (Kiswahili "imekatwa
      // kulipa deni lako", has been deducted to pay your debt; "imetumika kulipa", has been used
      // to pay) is a repayment, not a reminder of one.
      {"Tsh 3,150 imekatwa kulipa deni lako la Songesha. Salio jipya la M-Pesa ni Tsh 10,000.",
       "transfer_out", "Songesha"},
      {"TLH7X2ABOG Imethibitishwa. Ksh151.50 kutoka kwa M-PESA yako imetumika kulipa Fuliza "
       "M-PESA. Salio jipya la M-PESA ni Ksh48.50.",
       "transfer_out", ""},
      // A label of several words between the name and its number ("Merchant Code", "Meter
      // No") is no part of the name.
      {"PAID.TID 128374661801.UGX 35,000 to CAFE JAVAS Merchant Code 500124.Charge UGX 0.Bal UGX "
       "23,000.",
       "expense", "Cafe Javas"},
      {"PAID.TID 128374661802.UGX 35,000 to UMEME YAKA Meter No 04231857612.Charge UGX 0.Bal UGX "
       "23,000.",
       "expense", "Umeme Yaka"},
      // Money paid into a loan from the wallet repays it; a loan credited to the wallet comes
      // in from it.
      {"TLH7X2ABIJ Confirmed. Ksh5,375.00 has been paid to your M-Shwari loan from M-PESA on "
       "17/12/26 at 10:00 AM. New M-PESA balance is Ksh1,000.00.",
       "transfer_out", "M-Shwari"},
      {"TLH7X2ABIK Confirmed. KCB M-PESA loan of Ksh3,000.00 credited to M-PESA on 17/12/26 at "
       "10:00 AM. New M-PESA balance is Ksh4,000.00.",
       "transfer_in", "Kcb M-Pesa"},
      // The payer after "by" in a bank's "paid in by NAME" and a wallet's "sent to your … account
      // by NAME".
      {"KES 5,000.00 paid in by KARIUKI JOHN via M-PESA to A/C 0160****789. Ref TLH7X2ABRC",
       "income", "Kariuki John"},
      {"UGX 50,000 has been sent to your Airtel Money account by OCHAN PETER. Bal UGX 55,000. TID "
       "128374660016",
       "income", "Ochan Peter"},
      // A deposit the owner pays into another's account is a payment, whatever its note says.
      {"Y'ello. You have paid UGX 20,000 to BETWAY UGANDA (Deposit). New balance UGX 80,000. ID "
       "21837467004",
       "expense", "Betway Uganda"},
      {"QK12AB34CD Confirmed. Ksh100.00 sent to SPORTPESA for account DEPOSIT on 17/12/26 at 10:00 "
       "AM. New M-PESA balance is Ksh500.00.",
       "expense", "Sportpesa"},
      // A loan sent to the owner's wallet comes in from their own loan account.
      {"Your Wewole loan of UGX 50,000 has been approved and sent to your Airtel Money account. "
       "TID 128374660015. Bal UGX 55,000. Repay by 14-Jan-2027.",
       "transfer_in", ""},
      // Kiswahili nouns of cash put in ("Uwekaji wa", the putting in of; "Kuweka pesa", to put
      // in money) are a deposit; a phrase joined to what follows ("bando la", a bundle of) is
      // no name.
      {"Kuweka pesa: TSh 50,000 kupitia wakala MAMA SHOP. Salio jipya TSh 99,000. Kumb "
       "12345678989",
       "transfer_in", "Mama Shop"},
      {"CRDB Wakala: Uwekaji wa TZS 100,000 kwenye akaunti 0150****700 umefanikiwa. Salio TZS "
       "148,000.",
       "transfer_in", ""},
      {"Umenunua bando la TSh 2,000. Salio lako jipya ni TSh 13,000. Kumb 8C12345773", "expense",
       ""},
      // Kiswahili "umepewa" (you were given) brings money in.
      {"Umepewa Tsh 2,000 bonasi. Salio jipya Tsh 71,500. Kumb: 8C12345796", "income", ""},
      // A plus sign says the money came in, a minus sign that it went out; the digits a masked
      // account shows before the currency are no amount.
      {"Transaction alert: Amount +5,000.00 UGX on A/C ***567. Narrative: MPESA. Balance "
       "100,000.00 UGX",
       "income", ""},
      {"A/C ***567 TZS +250,000.00 13/12/2026 TIPS TRANSFER. Bal TZS 300,000.00", "income", ""},
      {"A/C ***567 TZS -250,000.00 13/12/2026 TIPS TRANSFER. Bal TZS 50,000.00", "expense", ""},
      // The owner giving money back pays it out.
      {"You have refunded UGX 12,000 to JOHN DOE 256772123456. New balance UGX 18,000. TID "
       "12345670207",
       "expense", "John Doe"},
      // A sender known by a dotted code of the bank's switch keeps it whole: a word after a
      // full stop opens a sentence only when it ends at a blank.
      {"Transfer Successful. New balance is TSh 41,000. You have received TSh 40,000 from "
       "TIPS.NMB_BANK.3.Tigo, with TxnId: 25698400000123. 30/11/26 12:57.",
       "income", "TIPS.NMB_BANK.3.Tigo"},
      {"You have received TSh 40,000 from JUMA ALLY.Your new balance is TSh 41,000. TxnId: "
       "25698400000124.",
       "income", "Juma Ally"},
      // More labels of the other side: "Payee:", "Company:", Kiswahili "Mnufaika:"
      // (beneficiary), "Kampuni:" (company), "Mfanyabiashara:" (merchant), Kinyarwanda "Izina:"
      // (name).
      {"Payment successful. Payee: OKOA HARDWARE. Amount: UGX 35,000. Ref: 13600000790. "
       "Balance: UGX 5,000.",
       "expense", "Okoa Hardware"},
      {"Payment successful. Company: OKOA HARDWARE. Amount: KES 3,500. Ref: QK12ABC9ZA. Balance: "
       "KES 500.",
       "expense", "Okoa Hardware"},
      {"Malipo yamefanikiwa. Mnufaika: OKOA HARDWARE. Kiasi: TZS 35,000. Kumb: 7Q31RT5X9D. "
       "Salio: TZS 5,000.",
       "expense", "Okoa Hardware"},
      {"Malipo yamefanikiwa. Kampuni: OKOA HARDWARE. Kiasi: TZS 35,000. Kumb: 7Q31RT5X9E.",
       "expense", "Okoa Hardware"},
      {"Malipo yamefanikiwa. Mfanyabiashara: OKOA HARDWARE. Kiasi: TZS 35,000. Kumb: 7Q31RT5X9F.",
       "expense", "Okoa Hardware"},
      {"Izina: OKOA HARDWARE. Amafaranga: 3,500 RWF. ID: 13600000791. Asigaye: 500 RWF.", "expense",
       "Okoa Hardware"},
      // A receipt's "From:" label alone: money in.
      {"Transaction successful\nFrom: OKOA HARDWARE\nAmount: KES 3,500\nRef: QK12ABC9ZB\n"
       "Balance: KES 9,500",
       "income", "Okoa Hardware"},
      // The business after a paybill's or till's number.
      {"Payment of KES 3,500 to Paybill 400200 (OKOA HARDWARE) successful. Ref QK12ABC9ZC. Bal "
       "KES 500.",
       "expense", "Okoa Hardware"},
      {"Payment of KES 3,500 to Till 400200 OKOA HARDWARE successful. Ref QK12ABC9ZD. Bal KES 500.",
       "expense", "Okoa Hardware"},
      // Paid into the owner's account; a loan's disbursement; Kinyarwanda "yageze kuri konti
      // yawe" (has reached your account).
      {"Pension of UGX 250,000 paid into A/C 3100098765 on 04-12-2026. Bal UGX 1,250,000.",
       "income", ""},
      {"Loan disbursement of UGX 900,000 to A/C 3100098765 on 04-12-2026. Bal UGX 2,150,000.",
       "transfer_in", ""},
      {"Amafaranga 40,000 RWF yageze kuri konti yawe 4001239876. Asigaye: 140,000 RWF.", "income",
       ""},
      // The payer's phone between the name and its verb; a phone in square brackets.
      {"ATIENO GRACE (0712000321) has sent you KES 1,200. Ref QK12ABC9ZE. Bal KES 6,200.", "income",
       "Atieno Grace"},
      {"ATIENO GRACE 254712000321 has sent you KES 1,200. Ref QK12ABC9ZF. Bal KES 7,400.", "income",
       "Atieno Grace"},
      {"You have sent UGX 8,000 to OKOT JAMES [0772000321] on 04/12/2026. Fee UGX 500. Balance "
       "UGX 2,000. ID 13600000792",
       "expense", "Okot James"},
      // Kiswahili "kwa jina la NAME" (to the name of).
      {"Umetuma TSh 12,000 kwa jina la REHEMA SAIDI namba 0754000987. Ada TSh 300. Salio TSh "
       "3,000. Kumb 7Q31RT5X9G",
       "expense", "Rehema Saidi"},
      // A customer's payment to the owner's business, told from the business's side.
      {"QK12ABC9ZG Confirmed. Ksh750.00 paid to you by MUTUA PETER 254712000654 on 4/12/26 at "
       "11:00 AM. New balance is Ksh5,750.00.",
       "income", "Mutua Peter"},
      {"MUTUA PETER has paid UGX 7,500 for order 22. TID 13600000793. Bal UGX 57,500.", "income",
       "Mutua Peter"},
      // The plain past with the owner as its object; the role a till's receipt names its payer
      // by is no part of the name.
      {"OCHIENG PAUL paid UGX 6,500 to you. TID 13600000801. New balance UGX 16,500.", "income",
       "Ochieng Paul"},
      {"Customer AKINYI ROSE 0712000876 has paid KES 320.00 to your till 500123 on 4/12/26 at "
       "9:40 AM. New Till balance KES 2,320.00. Ref QK12ABC9ZK",
       "income", "Akinyi Rose"},
      // Kiswahili "Utumaji wa … kwa NAME" (the sending of … to); the holder after a bank
      // account's number, the slot's own words no name.
      {"Utumaji wa TSh 9,000 kwa REHEMA SAIDI umefanikiwa. Ada TSh 250. Salio TSh 1,000. Kumb "
       "7Q31RT5X9J",
       "expense", "Rehema Saidi"},
      {"You have sent KES 2,500.00 to bank account 0119283746 MUTUA PETER. Ref QK12ABC9ZL",
       "transfer_out", "Mutua Peter"},
      // Kiswahili "umehamisha … kwa NAME" (you have moved … to), "kulipia … kwa NAME" (to pay
      // for … to); a sender behind the network they sent from, after a comma.
      {"Umehamisha Tsh 5,000 kwa JOHN DOE 255713123456. Ada Tsh 300. Salio Tsh 15,000. Kumb "
       "12345678914",
       "expense", "John Doe"},
      {"Umefanikiwa kulipia Tsh 20,000 kwa AZAM TV akaunti 123456. Salio Tsh 5,000. Kumb "
       "12345678917",
       "expense", "Azam Tv"},
      {"Umepokea Tsh 5,000 kutoka AIRTEL MONEY, JOHN DOE 0784123456. Salio jipya ni Tsh 20,000. "
       "TID 12345678907",
       "income", "John Doe"},
      {"You have received TSh 5,000 from Airtel Money, New balance TSh 20,000. TxnId 12345678925",
       "income", ""},
      // A balance's label after a number with no name names no one.
      {"You have received TSh 5,000 from 0713123456, New balance TSh 20,000. TxnId 12345678927",
       "income", ""},
      {"You have received TSh 5,000 from 0713123456, Avail Bal TSh 20,000. TxnId 12345678928",
       "income", ""},
      // A currency written with a stop and a blank before the sum is no name of what was bought.
      {"QK12ABC9ZM confirmed. You bought Ksh. 20.00 of airtime on 4/12/26 at 9:00 AM. New M-PESA "
       "balance is Ksh80.00.",
       "expense", "Airtime"},
      // Kinyarwanda: the account "received" (yakiriye) money "sent by" (yoherejwe na) NAME;
      // money "coming from" (uvuye kwa) NAME; sent "to the account of" (kuri konti ya) NAME.
      {"Konti yawe 100012340000 yakiriye 40,000 RWF yoherejwe na MUGISHA ERIC. Ref FT26340RW9. "
       "Asigaye 90,000 RWF",
       "income", "Mugisha Eric"},
      {"Wakiriye 6,000 RWF uvuye kwa INGABIRE DIANE 0731000222. Amafaranga asigaye 9,000 RWF. "
       "TID 13600000831",
       "income", "Ingabire Diane"},
      {"Wohereje 40,000 RWF kuri konti ya MUGISHA ERIC 100012340001. Ref FT26340RW8. Asigaye "
       "50,000 RWF",
       "expense", "Mugisha Eric"},
      // French: "de NAME" (from), "à NAME" (to), an agent's deposit and withdrawal.
      {"Vous avez reçu 7000 RWF de MUGISHA ERIC (250788000333) le 04/12/2026. Nouveau solde: "
       "9000 RWF. ID: 13600000841",
       "income", "Mugisha Eric"},
      {"Vous avez payé 2500 RWF à BOULANGERIE NEZA le 04/12/2026. Nouveau solde: 6500 RWF. ID: "
       "13600000842",
       "expense", "Boulangerie Neza"},
      {"Dépôt de 10000 RWF effectué par l'agent INGABIRE DIANE. Nouveau solde: 16500 RWF. ID: "
       "13600000843",
       "transfer_in", "Ingabire Diane"},
      {"Retrait de 5000 RWF chez l'agent INGABIRE DIANE effectué. Frais 200 RWF. Solde: 11300 "
       "RWF. ID: 13600000844",
       "transfer_out", "Ingabire Diane"},
      // The receiver named before "received … from you" and Kiswahili "amepokea"; the sender
      // after "sent by" and Kiswahili "uliyotumiwa na" (which you were sent by).
      {"OKOT JAMES received UGX 9,000 from you. Bal UGX 1,000. TID 13600000852", "expense",
       "Okot James"},
      {"OKOT JAMES amepokea TSh 9,000 kutoka kwako. Salio TSh 1,000. Kumb 7Q31RT5X9R", "expense",
       "Okot James"},
      {"You have received KES 650.00 sent by WAMBUI ROSE. Ref QK12ABC9ZP. Balance KES 900.00",
       "income", "Wambui Rose"},
      {"Umepokea TSh 9,000 uliyotumiwa na REHEMA SAIDI. Salio TSh 19,000. Kumb 7Q31RT5X9S",
       "income", "Rehema Saidi"},
      // The owner's own plain past keeps its way.
      {"You paid UGX 6,500 to OCHIENG PAUL. TID 13600000802. New balance UGX 3,500.", "expense",
       "Ochieng Paul"},
      // A charge given back is money in, though no other sum stands beside it.
      {"Your transaction fee of UGX 1,500 has been refunded. New balance UGX 31,500. TID "
       "13600000794",
       "transfer_in", ""},
      {"Charges of KES 27.00 have been reversed to your M-PESA account. New M-PESA balance is Ksh "
       "1,027.00.",
       "transfer_in", ""},
      // Kiswahili "umepewa mkopo" (you were given a loan).
      {"Umepewa mkopo wa TSh 60,000 kupitia M-Pawa. Salio la M-Pesa TSh 65,000. Kumb 7Q31RT5X9H",
       "transfer_in", "M-Pawa"},
      // Kinyarwanda "wahawe inguzanyo" (you were given a loan).
      {"Y'ello. Wahawe inguzanyo ya RWF 10000 kuri konti yawe ya Mokash. Ref 29984107326",
       "transfer_in", "Mokash"},
      // "@" and "#" inside a till's name.
      {"QK12ABC9ZH Confirmed. Ksh450.00 paid to PIZZA INN @ JUNCTION. on 4/12/26 at 1:01 PM.New "
       "M-PESA balance is Ksh1,050.00. Transaction cost, Ksh0.00.",
       "expense", "Pizza Inn @ Junction"},
      {"You have paid UGX 12,000 to STALL #12 OWINO MARKET on 2026-12-04. Fee UGX 0. Balance UGX "
       "8,000. TID 13600000795",
       "expense", "Stall #12 Owino Market"},
      // The pocket a payment came into ends the payer's name; money moved from another of the
      // owner's pockets into M-PESA is money in.
      {"QK12ABC9ZI Confirmed. You have received Ksh650.00 from WAMBUI ROSE in your Pochi la "
       "Biashara on 4/12/26 at 2:01 PM. New Pochi la Biashara balance is Ksh2,650.00.",
       "income", "Wambui Rose"},
      {"QK12ABC9ZJ Confirmed. Ksh2,000.00 transferred from your Pochi la Biashara to M-PESA on "
       "4/12/26. M-PESA balance is Ksh2,370.00.",
       "transfer_in", ""},
      // Luganda "otadde" (you have put in) and "akuweerezza" (he has sent you).
      {"Otadde UGX 40,000 ku akawunti yo okuyita ku agent NALUBEGA SHOP. Bbalansi yo UGX 45,000. "
       "ID: 13600000796",
       "income", ""},
      {"NALUBEGA SARAH akuweerezza UGX 6,000. Bbalansi yo UGX 51,000. ID: 13600000797", "income",
       "Nalubega Sarah"},
      // M-PESA's Kiswahili deposit, its verb alone before the sum ("Weka", put in); money moved
      // out of the owner's M-Shwari ("imehamishwa kutoka (kwa) akaunti ya M-Shwari").
      {"QK12ABC9ZK Imethibitishwa tarehe 4/12/26 saa 10:30 AM Weka Ksh3,000.00 kwa 287400 - "
       "BARAKA AGENCIES Baki yako mpya ya M-PESA ni Ksh3,400.00.",
       "transfer_in", "Baraka Agencies"},
      {"QK12ABC9ZL Imethibitishwa. Ksh2,500.00 imehamishwa kutoka akaunti ya M-Shwari tarehe "
       "4/12/26 saa 9:40 PM. Baki yako mpya ya M-PESA ni Ksh5,900.00.",
       "transfer_in", "M-Shwari"},
      {"QK12ABC9ZM Imethibitishwa. Ksh2,500.00 imehamishwa kutoka kwa akaunti ya M-Shwari tarehe "
       "4/12/26 saa 9:40 PM. Baki yako mpya ya M-PESA ni Ksh5,900.00.",
       "transfer_in", "M-Shwari"},
      {"QK12ABC9ZN Imethibitishwa. Umehamisha Ksh1,500.00 kutoka kwa akaunti yako ya KCB M-PESA "
       "tarehe 4/12/26 saa 9:40 PM. Baki yako mpya ya M-PESA ni Ksh5,900.00.",
       "transfer_in", "Kcb M-Pesa"},
      // Money moved to the owner's own pocket, and an overdraft's money paid out to the wallet.
      {"TKM8U2S5TE Confirmed, Ksh1,000.00 has been moved from your M-PESA account to your Pochi "
       "account on 15/11/25 at 8:00 AM.. New M-PESA balance is Ksh370.00. New Pochi balance is "
       "Ksh2,210.00.",
       "transfer_out", "Pochi"},
      {"You have received 5000 RWF from MoMoAdvance (*********552) at 2026-10-28 21:14:06. "
       "Message from sender: K'Avance. Balance:5120 RWF. FT Id: 31508264173.",
       "transfer_in", "MoMoAdvance"},
      // A sentence saying how much the balance grew or shrank by: that sum moved.
      {"Salio lako limeongezeka kwa TSh 18,000. Salio jipya TSh 48,000. Kumb 7Q31RT5X9A", "income",
       ""},
      {"Salio lako limepungua kwa TSh 4,000. Salio jipya TSh 44,000. Kumb 7Q31RT5X9B", "expense",
       ""},
      {"Your balance has increased by UGX 18,000. New balance UGX 48,000. ID 13600000781", "income",
       ""},
      // Money "topped up" into or "added to" the owner's own account.
      {"Your account balance has been topped up with KES 1,500. New balance KES 4,500. Ref "
       "QK12ABC9ZZ",
       "income", ""},
      {"Akaunti yako imeongezewa TSh 18,000. Salio jipya TSh 48,000. Kumb 7Q31RT5X9C", "income",
       ""},
      // An agent's float in English nouns: a customer's cash-out fills it, a deposit empties it.
      {"Cash withdrawal of UGX 40,000 by OKOT JAMES (256772000999) was successful. Commission "
       "UGX 600. Float balance UGX 900,000. TID 13600000782",
       "transfer_in", "Okot James"},
      {"Cash deposit of KES 4,000 to WANJIKU ROSE 0712000999 was successful. New float balance "
       "KES 46,000. Ref QK12ABC9ZY",
       "transfer_out", "Wanjiku Rose"},
      // Kiswahili "umekopa" (you borrowed): a loan paid into the wallet.
      {"Umekopa TSh 40,000 kupitia Songesha. Salio jipya TSh 41,000. Kumb: 8Q12WE3R4T",
       "transfer_in", "Songesha"},
      {"JOHN DOE has transferred KES 2,000.00 to you. Ref QK12ABC3DE. Bal KES 5,000.00", "income",
       "John Doe"},
      {"Cashback of KES 50.00 has been credited to your M-PESA account. New balance KES 1,050.00.",
       "income", ""},
      {"Interest of UGX 1,250 has been credited to your savings account. Bal UGX 101,250", "income",
       ""},
      {"You have repaid UGX 50,000 of your MoKash loan. New balance UGX 5,000.", "transfer_out",
       ""},
      {"Debit Alert! Acct: ***1234 Amt: KES 5,000.00 Desc: MPESA B2C 254712345678 JANE DOE Date: "
       "12-12-2026 Bal: KES 4,000.00",
       "expense", "Jane Doe"},
      {"Dear Customer, Inward RTGS of KES 100,000.00 from ABC LIMITED credited to your account "
       "***1234 on 12-12-2026.",
       "income", "Abc Limited"},
      {"Your payment of KES 2,000 has been received by JOHN OMONDI. Ref QK12ABC3DE", "expense",
       "John Omondi"},
      {"Wabikije 20,000 RWF kuri konti yawe kuri agent JEAN (250788123456). Ubu ufite 25,000 RWF.",
       "transfer_in", "Jean"},
      {"Ndugu mteja, akaunti yako 0150xxxx1234 imetolewa TZS 10,000 kwa ajili ya malipo ya "
       "LUKU. Kumb: CRD1234567",
       "expense", "Luku"},
      {"Umepokea TZS 30,000 kutoka TIPS - JOHN MUSHI - NMB. Kumb: CRD1234567. Salio TZS 40,000",
       "income", "John Mushi"},
      {"Transaction alert: KES 3,000.00 withdrawn from ATM at KENCOM on 12/12/2026. Bal KES "
       "5,000.00",
       "transfer_out", "Cash withdrawal"},
      {"Y'ello. You have received UGX 100,000 from your bank account at CENTENARY BANK. New "
       "balance UGX 110,000. ID 12345678901",
       "transfer_in", ""},
      {"*162*TxId:29914500001*S*Your payment of 15000 RWF to Mokash Savings with token  and ET "
       "Id: 20260817000000008879200001 was completed at 2026-08-17 09:12:44. Fee 0 RWF.",
       "transfer_out", "Mokash Savings"},
      {"Card PAYMENT of KES 480.00 on QUICKMART LIMITED>Nairobi KE 12-06-2026 10:27 AM Avail Bal "
       "KES 45,320.00. Co-operative Bank.",
       "expense", "Quickmart Limited"},
      {"Card PAYMENT of USD 23.20 on GOOGLE *YOUTUBE PREM>+16502530000 US 01-JUL-2025 21:59:00 "
       "Avail Bal KES 45,320.00.",
       "expense", "Google *Youtube Prem"},
      {"UHP7K3N9AA Confirmed. You have purchased Ksh1,000.00 SAFARICOM DATA BUNDLES on 16/8/26 at "
       "11:30 AM. New M-PESA balance is Ksh12,980.00.",
       "expense", "Safaricom Data Bundles"},
      {"DKF4Q8ZP2AA imethibitishwa. Umepokea Tshs 35,000.00 kutoka BANK : 255754310000 - HALIMA "
       "JUMA SAIDI tarehe 30/10/2026 saa 14:59:30.",
       "income", "Halima Juma Saidi"},
      // A bank named by its short name alone, or with its country and company words, is the
      // owner's own account there; a shop that bears a bank's word is not.
      {"Y'ello. You have received UGX 100,000 from ABSA UGANDA on 2026-12-12 10:00:00. New "
       "balance UGX 110,000. Transaction ID 12345678901.",
       "transfer_in", "Absa"},
      {"Y'ello. You have received UGX 100,000 from EQUITY HARDWARE on 2026-12-12 10:00:00. New "
       "balance UGX 110,000. Transaction ID 12345678901.",
       "income", "Equity Hardware"},
      // What a bundle was bought for names no one.
      {"Umelipia tsh 5,000 kwa ajili ya kifurushi, salio lako jipya ni tsh 6,698.", "expense", ""},
  };
  expect_kinds_and_payees(cases);
  // Who speaks: a bank that opens with its name, MTN's own greeting before a bank's name.
  for (const auto& [text, provider] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Centenary: Dear JOHN, your A/C **517 has been credited with UGX 150,000 on 12-12-2026 "
            "being MTN MoMo deposit from 256772123456. Bal UGX 300,000",
            ""},
           {"Y'ello. You have transferred UGX 100,000 to your bank account 0123456789 at DFCU "
            "BANK. Fee UGX 1,000. New balance UGX 10,000. ID 12345678901",
            "MTN MoMo"},
           // The bank that holds the other side's account does not speak.
           {"*162*TxId:31702840001*S*Your payment of 3500 RWF to PATRICK NIYONZIMA at EQUITY BANK "
            "with token  was completed at 2026-11-03 19:42:18. Fee 20 RWF. Balance: 1863 RWF .",
            "MTN MoMo"},
       }) {
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(got->provider, provider) << text;
  }
  // A bank's note of a wallet transfer is the bank's message, and names the other side.
  const auto noted = parse_momo_sms(
      kToday,
      "Your A/c 0112****1234 has been credited with KES 5,000.00 Ref: FT2634612345 Narrative: "
      "MPESA C2B 254712345678 JOHN DOE. Avail Bal KES 9,000.00");
  ASSERT_TRUE(noted.has_value());
  EXPECT_EQ(noted->provider, "");
  EXPECT_EQ(noted->payee, "John Doe");
}

// Words of a movement that stand in the other side's name or in the owner's own note are no
// verb: the confirmation's own verb gives the way.
TEST(SmsClasses, ANameOrANoteIsNoVerb) {
  const KindAndPayee cases[] = {
      {"QK41PL7XZA Confirmed. Ksh500.00 sent to RECEIVED  ODHIAMBO 0724111222 on 3/1/26 at 8:47 "
       "AM. New M-PESA balance is Ksh1,914.26. Transaction cost, Ksh7.00.",
       "expense", "Received Odhiambo"},
      {"QK41PL7XZB Confirmed.You have received Ksh4,425.00 from MOZZART WITHDRAWALS. on 5/10/26 "
       "at 6:34 PM.New M-PESA balance is Ksh4,523.11.",
       "income", "Mozzart Withdrawals"},
      {"Trans. ID: 2248310527700 You have sent 5,000.00Ksh to\nOTIENO in reference to rent "
       "deposit.\nYour available balance is\n105.00Ksh.",
       "expense", "Otieno"},
      {"QK41PL7XZC Confirmed. Ksh500.00 sent to MWANGI PROPERTIES for account received rent jan "
       "on 31/5/26 at 1:08 PM New M-PESA balance is Ksh0.54. Transaction cost, Ksh0.00.",
       "expense", "Mwangi Properties"},
      {"0426KNVK Accepted. You have sent TZS 80,000.00 to DEVOTHA LYIMO - Airtel Money "
       "(255694XXXXXX) for deposit ya nyumba on 2026-04-26 12:10. Charge is FREE. Updated balance "
       "is TZS 550.00.",
       "expense", "Devotha Lyimo"},
      // A payer's note that calls the money its withdrawal: the owner's winnings came in.
      {"Y'ello. You have received UGX 150,000 from SPORTYBET (Withdrawal). New balance UGX "
       "220,000. ID 21837466912",
       "income", "Sportybet"},
      // The same note glued after the payer's name by a comma, as Airtel writes it.
      {"RECEIVED UGX 64,000 from 256200300400,BETPAWA UGANDA LTD,Withdrawal. Balance UGX 326,450. "
       "Trans ID:158204183396.",
       "income", "Betpawa Uganda Ltd"},
      {"RECEIVED UGX 50,000 from 256704286153,GRACE NABWIRE,loan repayment. Balance UGX "
       "1,670,150. Trans ID:158204183414.",
       "income", "Grace Nabwire"},
      {"RECEIVED. TID 158204183423. UGX 50,000 from 704286153, GRACE NABWIRE,Withdrawal. Bal UGX "
       "1,670,150.",
       "income", "Grace Nabwire"},
      // A bank that signs the money taken: the narration after the balance is no verb of the
      // unsigned sum.
      {"CENTENARY: Dear AGNES, a trxn of 36,000 on your A/C **382 on 06-07-2026 at 16:11. "
       "Bal:5,829 (Funds Transfer/Sent by OKELLO). Call 0800200555",
       "income", "Okello"},
      {"CENTENARY: Dear AGNES, a trxn of 36,000 on your A/C **382 on 06-07-2026 at 16:11. "
       "Bal:5,829 (Withdrawal reversal). Call 0800200555",
       "income", "Withdrawal reversal"},
      {"CENTENARY: Dear AGNES, a trxn of -36,000 on your A/C **382 on 06-07-2026 at 16:11. "
       "Bal:5,829 (Funds Transfer/Sent by OKELLO). Call 0800200555",
       "expense", "Okello"},
      // The verb in the confirmation still speaks where the name repeats it.
      {"Withdraw Tsh42,000.00 kwa 123456 - WITHDRAW POINT SHOP. Salio jipya Tsh5,000.00. "
       "Kumbukumbu QK41PL7XZD",
       "transfer_out", "Withdraw Point Shop"},
  };
  expect_kinds_and_payees(cases);
}

// A bank's passive verb on the owner's account, a plus sign, or a "Cr"/"Dr" beside the amount
// gives the way, whatever the narration says; a credit "to" another is the owner's money out.
TEST(SmsClasses, ABanksOwnVerbOrMarkGivesTheWay) {
  const KindAndPayee cases[] = {
      {"Your account 731****052 has been debited with KES 5,000.00 on 06/02/2026 at 11:44 for "
       "Deposit on land. Ref: FTC260206KQWE. For queries, call 0711056444",
       "transfer_out", ""},
      {"ALERT: Your account no. 5XXXXX7302 has been credited with KES 5,000.00 for MPESA "
       "WITHDRAWAL on 06/04/2026.  DTB",
       "transfer_in", ""},
      {"A/C XXXX1234: Dr. KES 2,500.00 on 13-Dec-2026 MPESA DEPOSIT 254722418305. Avl Bal KES "
       "7,500.00",
       "transfer_out", ""},
      {"KES 2,500.00 CR on A/C XXXX1234 13-Dec-2026 CASH WITHDRAWAL REVERSAL. Avl Bal KES "
       "10,000.00",
       "transfer_in", ""},
      {"Transaction alert: Amount +50,000.00 UGX on A/C ***567. Narrative: MOMO WITHDRAWAL. "
       "Balance 95,000.00 UGX",
       "transfer_in", ""},
      {"Dear Client, KES 21340.50 Cr to your Acc. ending with 4182.", "income", ""},
      // Cash taken out of the account at a bank's agent (Kiswahili "imetolewa … kwa Wakala").
      {"Ndugu SELEMANI RAJABU ,TSH 200,000.00 imetolewa kwenye AC:050*****3862 kwa Wakala 51374 "
       "Tar 12-08-2026 17:08 REF:718306245093.",
       "transfer_out", "Cash withdrawal"},
      // A payment reversed, by its heading or by the merchant's own verb, comes back.
      {"REVERSED. TID 152347000111. UGX 35,000 to UMEME LIMITED  Mobile App Charge UGX 0. Bal UGX "
       "35,037. 23-July-2026 17:09",
       "transfer_in", "Umeme Limited"},
      {"Y'ello. JUMIAUG  has reversed UGX 36000 to your mobile money account. New balance is:UGX "
       "46458.",
       "transfer_in", "Jumiaug"},
      // A plus sign on a bank's bare sum; a card's refund by its label.
      {"CENTENARY: Dear AGNES, a trxn of +3,125 on your A/C **382 on 31-07-2026 at 23:59. "
       "Bal:5,829 (Interest Credit). Call 0800200555",
       "income", "Interest Credit"},
      {"Refund:NETFLIX.COM, NL USD 9.99 Card:4232***7316 Date:19.01.2517:39 Bal:TZS933041.06",
       "transfer_in", ""},
      {"Your transaction of Kshs. 4,500.0 has been credited to 254722318406 GRACE KAMAU. Ref: "
       "EQA0718C2D914B6",
       "expense", "Grace Kamau"},
      // a card's hold released brings the money back
      {"Dear JEAN, Auth Reversal for card 5198..3306 Date:2026-08-13 06:26:07 Amt: RWF 12 000.00 "
       "Details:SIMBA SUPERMARKET REMERA . Customer Care: +250788190000",
       "transfer_in", "Simba Supermarket Remera"},
      // the receiver labelled, their phone before the name
      {"MPESA payment accepted. Cust Ref: 0741604188 Amt KES: 80 Trans ID: 17915569418306 "
       "Recipient: 0741604188-DENNIS WEKESA WAFULA",
       "expense", "Dennis Wekesa Wafula"},
      // A payment cleared in from another bank is another's money, though it names no one; a
      // deposit that names no channel is the owner's own.
      {"Dear ROY : KES 47500 Inward Clg EFT has been deposited to account ending with 7860001 on "
       "4-10-2026 .For any queries call 0709800000",
       "income", ""},
      {"Dear ROY : KES 47500 has been deposited to account ending with 7860001 on 4-10-2026 .For "
       "any queries call 0709800000",
       "transfer_in", ""},
      // A bank's noun for the entry says the way where no verb does; the closing lines that ask
      // the owner to call or to reply name no other side.
      {"Dear Customer, a credit has been made to your account 0123****89 of UGX 500,000 on "
       "09/11/2026. For any enquiries call 0800100200.",
       "income", ""},
      {"Dear Customer, a debit has been made on your account 0123****89 of KES 2,000.00 on "
       "09/11/2026. Reply STOP to 22555 to end alerts.",
       "expense", ""},
      {"Dear Customer, your account 0123****89 has been debited with UGX 75,000 on 09/11/2026. Bal "
       "UGX 80,000 Reply STOP to End Alerts",
       "expense", ""},
      {"UGX 75,000 credited to A/C 0123****89 on 09/11/2026. For any enquiries call Stanbic "
       "Customer Care Centre on 0800250250",
       "income", ""},
      {"You have received UGX 5,000 from 256772000111 on 09/11/2026. For any enquiries call "
       "0800100200 or write to CARE DESK.",
       "income", ""},
      {"Dear Customer, UGX 50,000 has been credited to your account. Thank you for banking with "
       "us. For any enquiries please call 0800100200 or email to support",
       "income", ""},
      {"Your A/C 0123****89 has been credited with UGX 50,000 For any Enquiries call Customer Care "
       "on 0800100200",
       "income", ""},
  };
  expect_kinds_and_payees(cases);
}

// A lender's own words, a bank that signs only the money taken, an instruction after "to", a
// sender's note glued after the name, and a label glued after a full stop.
TEST(SmsClasses, LendersBanksAndGluedNotes) {
  const KindAndPayee cases[] = {
      {"Success. Easyloan of UGX 5,000 disbursed. Please dial 185 to continue using Airtel "
       "Money.TID 161581660001",
       "transfer_in", "Easyloan"},
      {"Success! Easyloan UGX 4,900 deposited into your Airtel money account. Please dial *185# to "
       "complete your intended transaction. TID 153245590001",
       "transfer_in", "Easyloan"},
      {"Fast Loans has collected UGX 9,510 from your account. TxnID: 161829480001. Bal UGX 95,491",
       "transfer_out", "Fast Loans"},
      {"Mwanga Bank : A transaction of UGX 2,000,000.00, AccNr : XX1234 has been completed via "
       "CITY BRANCH on 04/08/26 08:47:56. IMMEDIATELY CALL 0800100100 TO REPORT PHONE THEFT!",
       "income", "City Branch"},
      {"Mwanga Bank : A transaction of UGX -750.00, AccNr : XX1234 has been completed via TOWN "
       "BRANCH on 05/08/26 17:38:35. IMMEDIATELY CALL 0800100100 TO REPORT PHONE THEFT!",
       "expense", "Town Branch"},
      {"RECEIVED UGX 1,000 from 256789400001,Grace Akello,Thanks for lunch. Balance UGX 4,613. "
       "TID:153038580001.",
       "income", "Grace Akello"},
      {"RECEIVED UGX 1,000 from 256789400001,GRACE AKELLO,thanks. Balance UGX 4,613.", "income",
       "Grace Akello"},
      {"You have received UGX 5000 from Airtel Money, 256770410001 on 2025-03-10 15:10:27. fee:0. "
       "Reason: x. New balance: UGX 5184. ID: 31568060001.",
       "income", "Airtel Money"},
      {"*161*TID CI261016.1422.B60001*R* You have received Rwf12000 from 418200 Nyabugogo Fresh "
       "Market.CHARGES Rwf0.BAL is Rwf 15600. *EN#",
       "income", "Nyabugogo Fresh Market"},
      // Money given back under a heading or a Kiswahili verb of its own: from the movement it
      // undoes, which names no one.
      {"Reversal: UGX 3,000 has been returned to your account from transaction 23456789012. Bal "
       "UGX 9,000.",
       "transfer_in", ""},
      {"Umerejeshewa TSh 4,000 kutoka muamala 23456789012. Salio TSh 9,000.", "transfer_in", ""},
      // The same verb with another subject ("your transaction has been returned"); the words in
      // small letters after the name in capitals are the sentence's.
      {"Muamala wako wa TSh 7,000 kwenda kwa REHEMA SAIDI umerudishwa. Salio jipya ni TSh 9,000. "
       "Kumbukumbu: 9K21LM4P7Q.",
       "transfer_in", "Rehema Saidi"},
      {"Malipo yako ya TSh 7,000 kwa DUKA LA MAMA yamerudishwa. Salio TSh 9,000.", "transfer_in",
       "Duka La Mama"},
      {"You have received UGX 15,000 from OKOT DENIS leo. New balance UGX 20,000. ID 23456789012.",
       "income", "Okot Denis"},
      // A bank's heading says the way when the slots after it seem to say the other.
      {"Credit: UGX 25,000 to A/C ***901. Sender: ATIM ROSE. Ref 2345678901. Bal UGX 80,000.",
       "income", "Atim Rose"},
      // A bundle paid for after a sum written number first; the label of the number paid for
      // is no name.
      {"You have paid 1,500 TSh for KOMBE BUNDLE. Fee TSh0.00. Balance 900.45 TSh. TID: "
       "BS260302.1000.B40000",
       "expense", "Kombe Bundle"},
      {"Transaction ID: 6061000111. You have paid 1,000 TZS for phone number 0621000111 of Buy "
       "Bundle",
       "expense", "Buy Bundle"},
      // Money put on the wallet's own card; money between two accounts named only by their
      // ends; a card's merchant after the sum taken from the card.
      {"You have successfully deposited 9,000.00 Tsh to Airtel Money Global Pay card.Charges 0.00 "
       "Tsh New Balance 100.45 Tsh. TID:XX260302.1000.S30000",
       "transfer_out", "Airtel Money Global Pay"},
      {"KES 5000.00 was transferred from Acc. ending with 1111 to Acc. ending with 2222.",
       "transfer_out", ""},
      {"SUCCESS! TID #572419 USD 8.49 STREAMFLIX *BASIC from your  card *6612 has been approved "
       "on 02-03-2026 10:00. Charge USD 8.49 Bal: 1,200.00.",
       "expense", "Streamflix *Basic"},
      // Money added to the wallet by a correction; a bank's road named as its heading with a
      // bare number sent to; cash taken at a bank's machine in the past tense; a line topped up.
      {"An adjustment has been made and 700 RWF has been added to your mobile money account "
       "20400111 at 2026-03-02 10:00:00",
       "transfer_in", ""},
      {"Bank to Airtel Money Transfer of KES 400.00 to 254733000111 successfully processed. "
       "Transaction Ref ID:884200011122. Airtel Money Ref ID:Z3KQAB12CDE.",
       "transfer_out", ""},
      {"Dear ANNE, you withdrew KES 9,000.00 on 2026-03-02 10:00:00 at MWANGAZA BANK MOI AVE KE 2 "
       "using MWANGAZA 5477********1111.",
       "transfer_out", "Cash withdrawal"},
      {"Top up of UGX 5,000 for 0752000111. Bal : UGX 9,000.", "expense", "Airtime"},
      // The agent who took the cash in.
      {"Cash deposit of UGX 15,000 by agent NAMU SHOP successful. New balance UGX 20,000. TID "
       "23456789013",
       "transfer_in", "Namu Shop"},
  };
  expect_kinds_and_payees(cases);
  // An approval the owner refused (Kiswahili), the overdraft's running sum alone, and airtime
  // received onto the line with its own balance move nothing in the wallet.
  for (const char* notice :
       {"Umekataa kuidhinisha amali ya KSH50.00. Baki yako ya M-PESA ni KSH263.47.",
        "UCJ5QY2KAA Confirmed. Fuliza M-PESA amount is Ksh 1165.45.",
        "Msg:207:You have received airtime worth UGX 2000/-.New Airtime balance is UGX 2113/-."
        "Transaction numberR260304.1412.22000b.AIRTEL"}) {
    EXPECT_FALSE(parse_momo_sms(kToday, notice).has_value()) << notice;
  }
  // Kiswahili "mjazo" (top-up) is airtime; M-Pesa Tanzania's code may open with a digit before
  // its Kiswahili word; its word to an agent on a customer's cash-out is money into the float.
  const auto topup = parse_momo_sms(
      kToday,
      "TAF8KD2MAA Umenunua Ksh5.00 ya mjazo siku 17/1/25 saa 7:21 PM.Baki mpya ya M-PESA "
      "ni Ksh41.62.");
  ASSERT_TRUE(topup.has_value());
  EXPECT_EQ(topup->payee, "Airtime");
  const auto cash_out = parse_momo_sms(
      kToday,
      "8D2760FB3AA imethibitishwa 1/4/21 saa 3:12 PM chukua Tsh2,500,000.00 toka 950617 - "
      "GRACE MWANAIDI KIMARO. Salio jipya ya akaunti yako ni Tsh6,418,550.00");
  ASSERT_TRUE(cash_out.has_value() && cash_out->kind.has_value());
  EXPECT_EQ(cash_out->provider, "M-PESA");
  EXPECT_EQ(*cash_out->kind, ImportKind::TransferIn);
  EXPECT_EQ(cash_out->payee, "Grace Mwanaidi Kimaro");
  // A warning's label before the code, with or without a greeting before it, and with text
  // beyond ASCII (read by the pattern, not by hand): the code is the reference.
  for (const char* text :
       {"Spam Alert: UKA6U7TS5Q Confirmed. Ksh250.00 paid to KIBE KIOSK. on 8/1/26 at 6:45 PM.",
        "Y'ello! Spam Alert: UKA6U7TS5Q Confirmed. Ksh250.00 paid to KIBE KIOSK. on 8/1/26.",
        "Dear Customer, Spam Alert: UKA6U7TS5Q Confirmed. Ksh250.00 paid to KIBE KIOSK. "
        "Caf\xc3\xa9"}) {
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(got->reference, "UKA6U7TS5Q") << text;
  }
  // A cash-out that waits for its secret code at the agent's has moved nothing yet.
  EXPECT_FALSE(parse_momo_sms(kToday,
                              "Withdrawal of UGX 15000 initiated. Secret Code: 830400. "
                              "Expires on 26-October-2026 20:48.")
                   .has_value());
}

// Money that came back after a failure moved; so did airtime that Kiswahili calls "salio"
// (credit), the word a balance is given by too, and cash an agent put in.
TEST(SmsClasses, MoneyBackAfterAFailureAirtimeCalledCreditAndAnAgentsCashInAreMoney) {
  const KindAndPayee cases[] = {
      {"K4RFT82LMS4. Transaction of Ksh 500 to KPLC PREPAID failed. Ksh 500 has been refunded to "
       "your account. Bal: Ksh 3,508.0",
       "transfer_in", "Kplc Prepaid"},
      {"Muamala No. PP261105.1018.E29717 wa Tsh 20,000 haukufanikiwa. Tsh 20,000 zimerudishwa "
       "kwenye akaunti yako. Salio jipya Tsh 42,100.",
       "transfer_in", ""},
      {"Umenunua salio la Tsh 1,000.00 kwa namba 0784219630. Salio jipya la Airtel Money ni Tsh "
       "40,200.00. TID: RC261117.0926.A41856",
       "expense", "Airtime"},
      {"Umejiongezea salio la Tsh 500.00. Salio jipya la Airtel Money ni Tsh 38,700.00. TID: "
       "RC261117.0928.A41858",
       "expense", "Airtime"},
      {"Umemtumia 0689214306 salio la Tsh 500.00. Salio jipya ni Tsh 38,200.00. TID: "
       "RC261117.0929.A41859",
       "expense", "Airtime"},
      {"Ununuzi wa salio la TSh 1,000 kwa 0714208361 umefanikiwa. Salio jipya ni TSh 2,379. "
       "Muamala: 26109384517222. 08/06/26 18:47.",
       "expense", "Airtime"},
  };
  expect_kinds_and_payees(cases);
  // Cash an agent put in, said in Kiswahili as the agent's own act ("Wakala NAME ameweka",
  // the agent has put in; "NAME imeweka … kwenye akaunti yako", has put into your account).
  const KindAndPayee put_in[] = {
      {"K4RFT82LMW7. Wakala KAMAU AGENCIES ameweka Ksh 3,000 kwenye akaunti yako tarehe 23/11/26. "
       "Salio Ksh 14,558.0",
       "transfer_in", "Kamau Agencies"},
      {"Wakala JUMA SHOP (452318) amekuwekea Tsh 30,000.00 kwenye akaunti yako ya Airtel Money. "
       "Salio jipya Tsh 60,200.00. TID: CI261117.0935.A41865",
       "transfer_in", "Juma Shop"},
      {"JUMA SHOP imeweka Tsh 30,000.00 kwenye akaunti yako. Salio jipya Tsh 90,200.00. TID: "
       "CI261117.0936.A41866",
       "income", "Juma Shop"},
  };
  expect_kinds_and_payees(put_in);
  // A failure whose money is only promised back, and a balance answer, still move nothing.
  for (const char* notice :
       {"Transaction of Ksh 500 to KPLC PREPAID failed. Ksh 500 will be refunded to your account "
        "within 24 hours.",
        "Salio lako ni Tsh 40,200.00. Asante kwa kutumia Airtel Money."}) {
    SCOPED_TRACE(notice);
    EXPECT_FALSE(parse_momo_sms(kToday, notice).has_value());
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

}  // namespace
}  // namespace tindo::message_kind
