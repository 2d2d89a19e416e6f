// The notices: messages that move no money (bills, offers, limits, failures, requests still
// waiting) and the marks that tell them.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/import_kind.hpp"
#include "momo/message/paste.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/tables.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_notices {
namespace {

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

using message_tables::expect_kinds_and_payees;
using message_tables::KindAndPayee;

// Kiswahili notices move no money: a request or a transfer still waiting ("inasubiri",
// "unasubiri") or being handled, a reminder to pay a debt, a failure, an offer, a limit, a
// cheat's message.
TEST(SmsClasses, KiswahiliNoticesGiveNothing) {
  const char* const notices[] = {
      "Muamala wako wa Tsh 30,000 kwenda ASHA ALI unasubiri kuthibitishwa.",
      "Ombi la malipo la TSh 15,000 kutoka DUKA LA ZUBERI linasubiri uthibitisho wako.",
      "Tafadhali lipa deni lako la Songesha la Tsh 12,000 kabla ya tarehe 15/03/2024 ili "
      "kuepuka adhabu.",
      "Muamala haukufanikiwa. Salio lako halitoshi kutuma Tsh 50,000. Tafadhali ongeza salio.",
      "Ndugu mteja, unastahili kupata mkopo wa Songesha hadi Tsh 150,000. Piga *150*00# "
      "kujiunga.",
      // A request being handled, a debt's or a limit's sum, a cheat's "sent by mistake".
      "Mkopo wako wa TZS 200,000 unashughulikiwa. Utapokea ujumbe mara utakapoidhinishwa.",
      "Deni lako la Songesha ni Tsh 15,300. Litakatwa utakapopokea pesa kwenye akaunti yako.",
      "Songesha: Umeunganishwa na huduma ya Songesha. Kiwango chako ni Tsh 30,000. Tumia "
      "Songesha kukamilisha malipo yako.",
      "NIMEKUTUMIA TSH 50,000 KIMAKOSA NAOMBA UNIRUDISHIE KWA NAMBA HII 0754000999",
      // A transfer not yet completed, though it gives a code and a balance.
      "Muamala haujakamilika. Kiasi TZS 15,000 kwenda ASHA ALI. Kumbukumbu: 26123456789040. "
      "Salio jipya TZS 5,000.",
      // Airtime someone sent to the owner's line, with the airtime's own balance.
      "Umepokea muda wa maongezi wa Tsh 1,000 kutoka 0754111222. Salio la muda wa maongezi ni "
      "Tsh 1,200.",
      // The overdraft's use, whose spend has its own message.
      "SEF1GH2IJ5 Imethibitishwa. Fuliza M-PESA imetumika Ksh 150.00 kulipa. Ada ya matumizi ni "
      "Ksh 1.50. Jumla ya deni la Fuliza ni Ksh 151.50.",
  };
  for (const char* text : notices) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

TEST(SmsClasses, NoticesOfEveryClassGiveNothing) {
  for (const char* text : {
           // a bill issued or a renewal due, its number or day to pay by
           "Dear Taxpayer, PRN 2260018472390 for UGX 85,000 has been generated. Pay by "
           "21/12/2026 via Mobile Money or any bank.",
           "Dear Customer, your GOtv Max subscription for IUC 4023845196 expires on 20/12/2026. "
           "Pay KES 1,700 via M-PESA Paybill 423655 to stay connected.",
           // Kiswahili "the time to repay … has come", after the lender's own number
           "801NDGL260240033 Mpendwa Mteja,  Muda wa kurejesha  Kiasi cha TZS 12,400.00 "
           "ulichopokea kupitia Mshiko Fasta umefika.",
           // a loan the line qualified for; a loan the owner guaranteed for another
           "EQUITY BANK Dear customer, your line has qualified for EQUITY SOFT LOAN of Ksh. 50,000 "
           "to Ksh. 500,000 @ 0.05% interest rate. For more information call 0780112099",
           "Dear Member, You have guaranteed MNo: 01234-PETER KAMAU Development Loan of Kes "
           "150000. If in dispute call 0709000000",
           // a payment that waits for the owner to approve it on their phone
           "KAMPALA CODERS: To complete your payment of UGX 90,000 for \"Excel Basics\", please "
           "dial *165# (MTN) or *185# (Airtel) and approve the transaction. Ref: TXN-8842190",
           // failed, with the receiver's phone and mixed-case name; Kiswahili "was not put in"
           "Your transaction of Kshs. 200.0 to  254711836452  Grace Wanjiru has failed. Ref.  "
           "EQA3184705296328. on  13/09/2026 at 16:13:44.",
           "Kiasi cha TZS 500000 hakijawekwa kwenye akaunti yako inayoishia na 62094 tarehe "
           "28-07-2026 kwa sababu ya hitilafu. NMB Karibu yako",
           // Kiswahili "you did not succeed", "you cannot", "you have stopped"
           "Hukufanikiwa kutuma Tsh 10,000 kwa BARAKA MOSHI 0754000111. Salio lako ni Tsh 3,000.",
           "Huwezi kutoa Tsh 500,000 kwa siku moja. Kiwango cha juu ni Tsh 300,000.",
           "Umesitisha muamala wa kutuma Tsh 10,000 kwa BARAKA MOSHI.",
           // a bank's field of the outcome; Kiswahili "(it) will be put in"; interest to be paid
           "TRANSFER - KCB BANK Credited account: 20148305716 Debited account: 100172058346 "
           "Amount: RWF 250,000 Event #: FTCM27317HN4XPC2N Status: FAILED Date: 5/18/26, 8:15 AM",
           "Bill payment - Cash Power Credited account: 04218836150 Debited account: "
           "100183047721 Amount: RWF 15,000 Event #: FTCM26201KQ7BX3ZQ Status: PENDING",
           "Mpendwa mteja, mshahara wako wa TZS 1,850,000 utaingizwa kwenye akaunti yako tarehe "
           "25/11/2026. CRDB Bank",
           "Dear Customer, you have earned TSh 414 as your Mixx interest this quarter. It will be "
           "paid on 12/09/26.",
           // held, still to come back, in progress, set up for later, a request acknowledged
           "Y'ello. UGX 20,000 will be refunded to your account within 24 hours. Ref 26349G02.",
           "UGX 50,000 sent to you by OCHAN PETER is on hold pending verification. Ref 26349G03",
           "Your transaction of UGX 200,000 to Stanbic Bank is in progress. Ref 26349G04",
           "Standing order of KES 5,000.00 to MUTHONI GRACE set up successfully. First payment "
           "01/01/2027.",
           "Your request to reverse transaction of TSh 5,000 has been received. Reference "
           "12345679060",
           "Tumepokea ombi lako la kurudisha muamala QLH1CD2EF5 wa Tsh 5,000.",
           // a sum due or not paid
           "Your contribution of KES 500 for December 2026 is due. Pay via Paybill 200222.",
           "Y'ello. You have not paid your MoKash loan of UGX 109,000. Pay now to avoid penalties.",
           // points or free SMS earned and what they are worth
           "Y'ello. You have earned 120 MoMo Points worth UGX 1,200.",
           "Bonga points: You have 1,250 points. Redeem for Ksh 250 airtime. Dial *126#.",
           "Y'ello. You have received 50 free SMS worth UGX 1,000. Valid for 7 days.",
           // a balance as at a day; a prize to claim
           "Dear Customer, your account 9030xxxx5678 balance as at 15/12/2026 is UGX 1,234,000.00.",
           "Dear Customer, you have been selected to receive KES 50,000 cash back! Click "
           "http://bit.ly/xyz to claim.",
           // received, but no money: airtime another sent, a request, a bill, a limit, an offer
           "Y'ello. Me2U: You have received UGX 1,000 airtime from 256772111222.",
           "You have received a money request of Ksh 500.00 from KAMAU JOHN 0712000111. Dial *334# "
           "to pay.",
           "You have received a bill of TZS 45,000 from DAWASA. Control number 991234567899.",
           "Hongera! Umepokea kiwango cha Fuliza M-PESA cha Ksh 3,000.00.",
           "Umepokea ankara ya Tsh 45,000 kutoka DAWASA. Namba ya malipo 991234567899.",
           // failed and cancelled
           "*143*R*Y'ello, the transaction with amount 9000 RWF for ACME LTD failed at "
           "2025-01-02 10:00:00 .",
           "The amount you are trying to transfer is less than the minimum amount of 50.00Ksh "
           "allowed.",
           // a debit still to come; a payment request in Kiswahili ("ombi la malipo")
           "Dear customer, KES 2,000.00 will be debited from your account on 20/12/2026 for your "
           "standing order to ACME LTD.",
           "Umepokea ombi la malipo la TSh 7,000 kutoka kwa REHEMA SAIDI. Piga *150*00# "
           "kuthibitisha.",
           // balance answers, with or without a code
           "QW12ER34TY Confirmed. Your account balance was: M-PESA Account : Ksh1,000.00 on "
           "1/2/25 at 9:00 AM. Transaction cost, Ksh0.00.",
           "Salio lako ni TSh 4,000. Asante.",
           // loan and overdraft notices
           "Your MoKash loan of UGX 50,000 is due on 01/02/2026. Outstanding amount UGX 52,000.",
           // a cheat's money "sent by mistake", to be sent back
           "You have received Ksh 3,850 from GRACE NJERI which I sent by mistake, kindly reverse "
           "to 0701418306",
           "Hello, I have sent you Ksh 2,000 to the wrong number. Please reverse it to 0712345678.",
           // the same plea after a "received" the cheat wrote, with a code or none, and in
           // Kiswahili
           "Confirmed. You have received Ksh 3,850 from GRACE NJERI. Wait, I sent by mistake to "
           "wrong number, kindly reverse to 0701418306.",
           "UBD82L4N3P Confirmed. You have received Ksh25,000.00 from ESTHER WAMBUI. Kindly "
           "reverse the amount sent in error to this number",
           "Umepokea Ksh12,000 kutoka kwa PETER. Tuma kwa namba hii 0711418306 kwa makosa, asante",
           "Hello, I have mistakenly sent UGX 80,000 to your MTN number. Please send it back to "
           "0772418306.",
           // a cheat's copy of a confirmation, which cannot show the owner's balance
           "TK6R2WQ8NB Confirmed. You have received Ksh13,000.00 from DAVID KIPRONO 0745180936 on "
           "28/10/26 at 5:20 PM New M-PESA balance is *LOCKED*.",
           "MPESA ODG1LIPNX1 Confirmed.You have received Ksh 8,500 from JOHN MWANGI 06/05/26 New "
           "M-PESA balance is *(LOCKED)*",
           "RECEIVED UGX 250,000 from 256754218930,NAKATO SARAH. Balance *LOCKED*. "
           "TID:157402918365.",
           // a prize draw the owner is entered into (English, Kiswahili)
           "M-PESA Shinda Mamilioni: You have been entered into the draw to win Ksh 1,000,000. "
           "Keep "
           "transacting to increase your chances.",
           "Hongera! Umeingia kwenye droo ya kushinda Tsh 10,000,000 ya M-Pesa. Endelea kufanya "
           "miamala.",
           // a bill received, a loan's repayment still to come (Kiswahili "unatakiwa
           // kurejeshwa", is to be repaid), a card's hold, a list of past movements, a reversal
           // asked for
           "Dear Customer, your KPLC postpaid bill for account 2045871 is KES 1,845.00 due on "
           "15/11/2026. Pay via M-PESA Paybill 888880.",
           "Mkopo wako wa Timiza wa Tsh 10,000 unatakiwa kurejeshwa tarehe 20/11/2026. Piga "
           "*150*60# kulipa.",
           "Dear Customer, a pre-authorisation of KES 5,000.00 has been placed on your card ending "
           "4417 at TOTALENERGIES WESTLANDS on 12/11/2026. The amount will be released within 7 "
           "days if not claimed.",
           "TJ52LM8SWY Confirmed. Your Fuliza M-PESA mini statement is as follows: 12/10/26 Fuliza "
           "M-PESA Ksh250.00, 14/10/26 Repaid Ksh252.50.",
           "JOHN OKELLO, 256704182935 has initiated a reversal of UGX 30,000 wrongly sent to you.",
           // airtime another bought for the owner's line
           "You have received Airtime Topup of UGX 3,000 from EDWIN ISABIRYE. Dial *185# for more "
           "AirtelMoney transactions.",
           // promotions, a prize draw's prize among them (English, Kiswahili)
           "Get 1GB for only UGX 2,000! Dial *150# now.",
           "Stand a chance to win Ksh1,000,000! Transact with M-PESA today. T&Cs apply.",
           "You could win UGX 100,000 in the weekly draw. Keep using MoMo.",
           "Tumia Tigo Pesa upate nafasi ya kushinda Tsh 1,000,000. Vigezo na masharti "
           "kuzingatiwa.",
           // a reward put in a bonus pocket, not the wallet
           "Hongera! You have received KES 12.40 in your BONUS wallet. To use your bonus dial "
           "*334#.",
           "Well done! UGX 500 has been added to your bonus account. Check it on *185*9#.",
           // requests waiting for approval
           "You are about to pay UGX 5,000 to WATER CO. Enter your PIN to confirm.",
           "Dear JUMA, your Instant Payment transfer request for TZS 50,000.00 from XXXX to "
           "07XXXX, has been received successfully and is being processed. Ref No: 12345678.",
           // a payment only started, and a debt said overdue
           "You have initiated a payment of KES 1,000.00 to MAMA MBOGA STORES. Authorization "
           "code 482917.",
           "Your transfer of UGX 200,000 to JOHN OKELLO has been initiated. We will notify you "
           "once it is done.",
           "your KCB Mobile Loan repayment of KES 14522.94 is overdue since 31/07/2025 please pay "
           "to avoid penalties.",
           "Dear customer, your loan installments of UGX 60,000 are overdue. Pay now.",
           // reminders of a sum due, in Kiswahili
           "Unakumbushwa kurejesha deni lako la Tsh 5000 la MKOPO. Ili kulipa deni weka pesa "
           "kwenye akaunti yako.",
           "999NDGL000111222 Mpendwa Mteja. umebakiwa na Siku 3 kurejesha TZS 10,000.00 "
           "uliyopokea kupitia Mkopo Haraka.",
           // a send refused before it started; a withdrawal or a request waiting; a code for the
           // machine
           "Y'ello. You cannot send UGX 5,000 to 256704000111, MOSESKATO. Insufficient funds. Your "
           "Mobile Money balance is now UGX 3,853.01.",
           "You have a pending withdrawal of UGX 50,000 with Agent ID: 240916. Dial *185*9# to "
           "approve. TID 142301000111.",
           "PETER  OTIENO 0712***678 has sent you a request of Ksh300.00. Dial *334# to pay.",
           "UG9KT9R1A2 Confirmed. You have sent a request of Ksh300.00 to PETER  OTIENO 0712***678 "
           "on 12/6/26 at 3:40 PM.",
           "UG2KM2K1A1 Confirmed. Your ATM authorization code for withdrawal of Ksh2,000.00 from "
           "ATM "
           "286286 is 482913. Valid for 10 minutes.",
           "999NDGL000111223 Mpendwa Mteja. leo ni siku ya mwisho kurejesha TZS 1,263.36 "
           "uliyopokea kupitia Mkopo Haraka.",
           "999NDGL000111224 Mpendwa Mteja. mkopo wako wa TZS 52,500.00 uliyopokea kupitia Mkopo "
           "Haraka umechelewa kwa siku 2. Rejesha sasa.",
           // and in English, from a bank
           "Dear WANJIRU, your E-loan repayment of KES 33,000.00 is due on 19-JAN-26. Kindly "
           "make arrangement to clear on or before due date. Ignore if you have already paid.",
           // cancelled, expired or refused attempts, in English and Kiswahili
           "You have cancelled the transaction of KSH1,200.00. Your M-PESA balance is Ksh50.00.",
           "Your request to send UGX 15,000 to PAUL OKELLO has expired. TID 150000000222.",
           "Invalid PIN. Your transaction of UGX 8,000 could not be processed.",
           "Muamala wako wa Tsh 12,000 kwenda ASHA ALI haukufanikiwa. Tafadhali jaribu tena.",
           // an overdraft used by a payment that has its own message
           "Ksh300.00 has been used from your Fuliza M-PESA limit.",
           // waiting to be done, or for a one-time code
           "Use OTP 482913 to confirm your payment of KES 2,500 to JAVA HOUSE. Do not share it.",
           "Your transaction of UGX 40,000 to KATO STORES is pending. TID 150000000333.",
           "Ndugu mteja, ombi lako la kutuma Tsh 7,000 kwa JUMA ALI linashughulikiwa.",
           // no movement word at all, an invitation to dial (English, Kinyarwanda)
           "Your 1000Frw pack expires today. Dial *255# to renew it.",
           "Gura iminota 60 ku 300 RWF! Kanda *140# ubu.",
           // an attempt the service could not carry out, in its own words
           "Dear customer, you do not have sufficient funds to complete this transaction. Ksh "
           "900.00",
           "M-PESA is unable to process your request. Ksh 2,000.00",
           "Your card no... payment to SPOTIFY of KES 390.00 has failed due to insufficient "
           "funds.",
           // an offer of money not yet moved: up to a sum, a charge to come, a condition
           "Habari, salio lako halitoshi! Jibu YES upate mkopo wa muda wa maongezi mpaka Tsh "
           "3000.",
           "Jiunge na huduma ya habari za mpira. Utatozwa Tsh 150 kila siku baada ya siku mbili "
           "za bure.",
           "Good news! You qualify for an M-Shwari loan of up to Ksh 4,500. Apply on the menu.",
           "If you send KES 1,000 or more this weekend you will receive 50 bonus points.",
           // requests waiting for a reply or an approval said after them
           "Confirm payment of TZS 12,000 to DAWASA. Reply 1 to accept or 2 to reject.",
           "Airtel Money: Request to pay TZS 2,500 from ZAWADI SHOP. Enter PIN to approve.",
           "Payment of KES 1,300 to NAIVAS KILIMANI. Enter your PIN to approve.",
           "Dear Customer, your request to withdraw UGX 70,000 has been received and will be "
           "processed shortly.",
           // failures said as not completed or with a call to try again (English, Kiswahili,
           // Kinyarwanda)
           "Transaction of UGX 9,000 to SARAH AUMA was not completed. Please try again.",
           "Umeshindwa kutuma Tsh 6,000 kwa HAMISI. Jaribu tena baadaye.",
           "Muamala wa Tsh 4,000 umesitishwa. Hakuna makato yaliyofanyika.",
           "Ntibishobotse kohereza 1500 RWF kuri Aline. Ongera ugerageze nyuma.",
           // an approval waited for, an attempt by another that failed, an advance's fee
           "Dial *165# and select My Approvals to allow payment of UGX 2,500 to KIKUUBO STORES.",
           "SARAH NANTEZA failed to send 6000000 UGX from your account (FRI:1/MM). Maximum amount "
           "to send per transaction is 5000000 UGX.",
           "You have used UGX 2000 with access fee UGX 56 on 2026-01-02 14:37:15 from MOMOADVANCE. "
           "Your available MOMOADVANCE balance is UGX 8000. Transaction Id: 41920000222.",
           // cancelled or not completed, in Kiswahili; a cheque still being processed
           "Muamala wako wa Ksh 1,000.00 kwa JOHN KAMAU umebatilishwa. Pesa zako zimerudishwa.",
           "Samahani, huduma haipatikani kwa sasa. Muamala wa Tsh 5,000 haukukamilika.",
           "Dear Customer, your cheque of KES 50,000.00 has been received for processing. Funds "
           "will be available in 3 days.",
           // what the owner can get or borrow (English, Luganda)
           "You can borrow up to UGX 200,000 from MoKash today. Dial *165*5#.",
           "Osobola okwewola UGX 100,000 ku MoKash. Kuba *165*5#.",
           // a debt overdue or owed
           "Your loan of UGX 80,000 is overdue. Pay now to avoid penalties.",
           "Mkopo wako wa Tsh 15,000 unadaiwa tarehe 20/01/2026. Tafadhali lipa kwa wakati.",
           // a prize to be claimed by sending money first
           "Hongera! Umeshinda Tsh 200,000. Tuma Tsh 3,000 kwa namba 0713000222 kupokea zawadi.",
           "Get Ksh 50 cashback when you pay with Lipa na M-PESA this month!",
           // a scam's invitation to click, with no code or new balance
           "Zawadi ya sikukuu: M-Pesa inatoa Tsh 50,000 kwa kila mteja. Bonyeza link kupokea.",
           // a bargain offered without an invitation to dial (Kiswahili, English)
           "Halotel nafuu! Pata SMS 500 kwa Tsh 300 tu.",
           "Enjoy a discount of KES 50 on your next ride this weekend only.",
           // one-time codes
           "Never share this code with anyone. Use code 482913 to send 300.00 KES to "
           "254700111222 via MPesa.",
           "Use code 7781 to pay TZS 5,000 to DUKA LA MAMA. It expires in 5 minutes.",
           // a send that failed and charged nothing
           "SENT UGX 5,000 to PETER OCHOLA failed. You have not been charged. TID 150000000222.",
           "PAID KES 700 to JAVA HOUSE failed, you were not charged. TID 150000000333.",
           // Each class again in another provider's or language's words.
           "Muamala wako wa Tsh 10,000 kwenda JUMA ALLY umeshindikana. Salio lako ni Tsh 3,000.",
           "Ntibyakunze. Ntabwo ufite amafaranga ahagije yo kohereza 5,000 RWF.",
           "Transaction of UGX 15,000 to 256772000111 was not successful due to insufficient "
           "balance. TID 143772051900.",
           "Salio lako la M-PESA ni Tsh 12,500.00.",
           "Your account balance is TZS 450,000.00 as at 12/12/2026. Thank you for banking with "
           "CRDB.",
           "Your Fuliza M-PESA amount is Ksh 120.00. Access Fee charged Ksh 1.20. Total Fuliza "
           "M-PESA outstanding amount is Ksh 121.20 due on 1/1/27.",
           "Dear Customer, you are eligible for a loan of up to KES 50,000. Dial *247# to apply.",
           "Airtel Money: Never share your PIN. Airtel staff will never ask you for it. Report "
           "fraud on 100. Send up to UGX 5,000,000 a day.",
           "Pata GB 2 kwa Tsh 2,000 tu! Piga *149*99#",
           "Y'ello. You have a payment request of UGX 20,000 from KAMPALA SHOP. Dial *165# and "
           "select My Approvals to approve.",
           "Umeomba kutoa Tsh 50,000 kwa wakala JUMA SHOP. Ingiza namba ya siri kuthibitisha.",
           "Your OTP is 839201 for a transaction of KES 12,000.00. Do not share.",
           // a reminder of a debt "to be paid", and a loan approved but not yet paid out
           "Ndugu mteja, deni lako la Tsh 5,000 la SONGESHA linatakiwa kulipwa tarehe 20/12/2026.",
           "Dear Customer, your loan of KES 20,000 has been approved and will be disbursed "
           "shortly.",
           // a loan application approved, a loan closed, a limit changed: no money moved yet
           "Your loan application of 25,000 RWF with id 99120 created 2026-03-01 10:00:00 for "
           "QuickCash Loans has been successfully completed and approved.",
           "Your loan QUICK-LOANS-14 days-15000 with id 5511 of 15000 RWF has been closed.",
           "Your M-Shwari loan limit has been reduced to Ksh1,000.",
           // a request under review or awaiting approval, a cheque not yet cleared, a payment
           // asked of the owner in Kinyarwanda, money said not enough
           "You have reversed the transaction of Ksh 1,000 sent to JOHN. The request is under "
           "review.",
           "Dear customer, a payment request of TZS 15,000 from DUKA LA MAMA is awaiting your "
           "approval. Dial *150*00#.",
           "Your cheque of KES 50,000 has been received and will be credited after clearing.",
           "Mwasabwe kwishyura 5,000 RWF na SIMBA LTD. Emeza ukoresheje *182*7*1#.",
           "Ntabwo mufite amafaranga ahagije. Amafaranga ari kuri konti ni 1,000 RWF.",
           // a service notice that names a price
           "Dear Member, the app will be unavailable tonight. UGX 500 per transaction applies at "
           "branches.",
           // Every class once more, in words no earlier row uses: an attempt that did not go
           // through, in English, Kiswahili and Kinyarwanda, even with its code
           "Sorry, your payment of KES 1,500 to NAIVAS did not go through. Ref QWE1R2TY34.",
           "Y'ello. We could not send UGX 20,000 to 256772000111. TID 150000000444.",
           "Your transfer of TZS 30,000 to JUMA ALLY could not be processed at this time.",
           "Malipo ya Tsh 8,000 kwa LUKU hayakufanikiwa. Kumbukumbu 8HG12KL9PQ.",
           "Kohereza 5,000 RWF kuri ALINE UWASE ntibyagenze neza. Ref 77120033.",
           // balance answers in other words
           "Baki ya akaunti yako ni Tsh 15,000.00. Asante kwa kutumia huduma zetu.",
           "Amafaranga asigaye kuri konti yawe ni 12,000 RWF.",
           "Dear Customer, Avail Bal for A/C 01XXXX4412 is KES 23,400.50 as at 14/12/2026.",
           // a limit raised or stated, a minimum or maximum, a loan approved but not paid out
           "Kikomo chako cha Songesha kimeongezwa hadi Tsh 20,000. Tumia sasa.",
           "Your Airtel Money overdraft limit: UGX 50,000. Use it anytime.",
           "The minimum withdrawal amount at an agent is UGX 5,000.",
           "The maximum amount you can send per day is TZS 5,000,000.",
           "Hongera! Mkopo wako wa Tsh 50,000 umeidhinishwa.",
           "Your loan of UGX 300,000 has been approved. The funds will be sent to your wallet "
           "within 24 hours.",
           "Umestahili kupata mkopo wa Tsh 40,000 kupitia M-Pawa.",
           "Ushobora kuguza kugeza 50,000 RWF kuri MoKash.",
           // what is to come, said in a future form
           "Utapokea Tsh 2,000 ukijiunga na huduma ya akiba leo.",
           "From 1st January, sending Ksh 101 to Ksh 500 will cost Ksh 7.",
           "Kuanzia tarehe 1/1/2027 kutuma Tsh 10,000 kutagharimu Tsh 300.",
           "M-PESA services will be down from 2am to 4am. Payments above Ksh 1,000 will not be "
           "possible.",
           // an invitation that opens the message, in each language, with no dial code
           "Buy 2GB at KES 99 valid for 24 hours on the My Safaricom App.",
           "Nunua bando la siku GB 1 kwa Tsh 1,000 leo.",
           "Okoa Jahazi: borrow airtime of Ksh 50 now and pay later.",
           "Gula data ya 1GB ku UGX 1,000. Kuba *150*1#.",
           "Tsindira 500,000 RWF ukoresheje MoMo Pay uyu munsi!",
           // a question put to the owner
           "Did you send UGX 30,000 to 0772000111? Reply 1 for YES or 2 for NO.",
           "Je, umetuma Tsh 10,000 kwa JUMA ALLY? Jibu 1 kukubali au 2 kukataa.",
           // a warning with an amount in it, though it names money received
           "Beware of conmen asking you to send back Ksh 2,000 received by mistake.",
           "Jihadhari na matapeli wanaodai wamekutumia Tsh 5,000 kimakosa.",
           "Ntuzigere uha umuntu umubare w'ibanga. Ntawe uzakwaka 1,000 RWF ngo agufashe.",
           // a request from another, waiting for the owner
           "JOHN DOE has sent you a request for KES 1,200. Reply 1 to pay.",
           "JUMA ALI anaomba umtumie Tsh 3,000. Jibu 1 kukubali.",
           "ALINE UWASE arasaba ko umwoherereza 2,000 RWF. Kanda 1 wemeze.",
           // a one-time code in Kiswahili and Kinyarwanda, a bill due
           "Namba yako ya uthibitisho ni 4821 kwa malipo ya Tsh 10,000 kwa DUKA.",
           "Kode yawe ni 4821. Ntuyihe undi muntu. Kwishyura 5,000 RWF kuri SIMBA.",
           "Ankara yako ya maji ya Tsh 23,000 inatakiwa kulipwa kabla ya 20/12/2026.",
           // a bound set on the owner's sending, a bill ready to pay, an offer to be sent money
           "Dear Customer, your daily transaction limit has been set to KES 150,000.",
           "Your UMEME bill of UGX 45,000 is ready. Pay via MoMo before 20/12/2026.",
           "JOHN DOE wants to send you KES 500 on M-PESA. Accept?",
           "Y'ello! You have been awarded a UGX 5,000 airtime bonus. Use it before 31/12/2026.",
           // data given as a gift, with a price to buy more after it
           "Congratulations! You have received 1GB bonus data valid for 7 days. Buy more bundles "
           "at UGX 5,000. Dial *150#",
           // a request refused in Kiswahili, whatever its noun class, even with its number
           "Ombi lako la kutuma Tsh 5,000 kwa JOHN limekataliwa. Kumbukumbu 1234567890",
           "Malipo ya Tsh 5,000 kwa DAWASCO yamekataliwa.",
           // a payment waiting for the PIN, in English and Kiswahili
           "You have a pending payment of Tsh 5,000 to DUKA LA MAMA. Enter PIN to confirm.",
           "Malipo ya Tsh 5,000 kwa DUKA LA MAMA. Ingiza PIN kuthibitisha.",
           // a reminder to pay, in English and Kiswahili
           "Kumbuka kulipa mkopo wako wa Tsh 20,000 kabla ya 10/01/2026.",
           "Remember to repay your loan of KES 2,000 before 10/01/2026.",
           // an instruction taken but not carried out yet, or set for a later day, even with its
           // number
           "Your request to withdraw UGX 50,000 has been received. You will receive an SMS "
           "shortly. TID 12345678901",
           "Your standing order of UGX 100,000 to JOHN will be executed on 10/01/2026. Ref "
           "FT26002ABCDE",
           "Dear customer, a payment of KES 1,000 to KPLC is scheduled for 10/01/2026. Ref "
           "QW12ER34TY",
           "Dear customer, KES 500 will be deducted from your account for SMS alerts. Ref "
           "QW12ER34TY",
           "Kiasi cha Tsh 5,000 kitakatwa kwenye akaunti yako tarehe 10/01/2026 kwa ajili ya "
           "mkopo.",
           "Ombi lako la mkopo wa Tsh 50,000 limepokelewa. Utapokea ujumbe hivi karibuni. "
           "Kumbukumbu 1234567890",
           // another's request to be paid, in Kiswahili, even with its number
           "JOHN DOE anakuomba Tsh 5,000. Jibu 1 kukubali. Kumbukumbu 1234567890",
           // a savings balance with the interest it earned, which no word says was paid, even
           // with its code (English, Kinyarwanda, Kiswahili)
           "Your M-Shwari savings balance is Ksh 5,000.00. Interest earned this month Ksh 12.50.",
           "QW12ER34TZ Confirmed. Your M-Shwari savings account balance is Ksh 5,000.00 and "
           "interest earned is Ksh 12.50.",
           "Ubwizigamire bwawe kuri MoKash ni RWF 1,500, harimo inyungu ya RWF 71.",
           "Salio la akiba yako ni Tsh 80,000. Riba uliyopata mwezi huu ni Tsh 400.",
           // a failure said in another noun class
           "Malipo yako ya Tsh 4,000 kwa LUKU yameshindikana. Salio lako ni Tsh 9,000.",
           // a list of past movements, each of which had its own message
           "Mini Statement: 09/11 Sent UGX 5,000 to JOHN; 08/11 Received UGX 10,000 from ANNE; "
           "07/11 Paid UGX 2,000 to SHOP. Bal UGX 50,000",
           "Your last 3 transactions: 1. 09/11/2026 Received UGX 10,000 from ANNE 2. 08/11/2026 "
           "Sent UGX 5,000 to JOHN 3. 07/11/2026 Bought airtime UGX 1,000. Balance UGX 40,000.",
           "Recent transactions on A/C 0123****89: 09/11 CR KES 10,000.00 08/11 DR KES 2,500.00. "
           "Avail Bal KES 40,000.00",
           // a savings fund's own word on the owner's money it took in, which the wallet or bank
           // it left reports
           "Dear Member, your deposit of UGX 100,000 to KAWEMPE SAVINGS FUND has been received on "
           "09/11/2026. Your savings balance is UGX 1,200,000.",
           "Your contribution of KES 1,000 to Jijenge Fund has been received. Fund balance KES "
           "20,000. Ref FND123456",
           "Dear Investor, we have received your investment of UGX 200,000 in the Pearl Unit Trust "
           "on 09/11/2026. Units allotted 1,523.40.",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

// An amount with its currency and a code or a new balance is money moved unless the message is
// positively a notice: it gives an item, and one whose direction no word tells is not
// confident, so the owner chooses it.
// A company's "LIMITED" is no limit: a payment to it with neither code nor balance is a
// payment still, while a limit itself stays a notice.
TEST(SmsClasses, ALimitedCompanyIsNoLimit) {
  for (const char* text : {
           "Card purchase of KES 4,000.00 at UPENDO LIMITED on 02/01/2026.",
           "KES 4,000.00 spent at UPENDO LIMITED on 02/01/2026 with card ending 1234.",
           "Your card 1234 was used for KES 4,000.00 at UPENDO LIMITED on 02/01/2026.",
           "Purchase: KES 4,000.00 at UPENDO LIMITED, card 4232***7316, 02/01/2026.",
           "Paid:UPENDO LIMITED KES 4,000.00 Card:4232***7316 Date:17.01.25",
           "You have paid UGX 12,000 to ROSA TRADERS LIMITED on 2026-01-02.",
       }) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, ImportKind::Expense);
  }
  for (const char* text : {
           "Your loan limit is UGX 200,000.",
           "Your M-Shwari limit has been increased to Ksh 5,000.00.",
           "Daily limits: you can send up to KES 500,000.00.",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

TEST(SmsClasses, AnAmountWithACodeOrANewBalanceIsNeverDropped) {
  struct Case {
    const char* text;
    bool confident;
  };
  const Case cases[] = {
      // no verb the reader knows, a code
      {"UGX 5,000 JOHN DOE 256772123456. ID: 12345678901", false},
      {"AB12CD34EF. Tsh 25,000.00 SHABANI ALLY 0655123456 tarehe 3/3/25", false},
      // no verb, a new balance
      {"TZS 10,000 SHABANI ALLY. New balance TZS 50,000", false},
      {"Ksh1,200.00 JOHN KAMAU 0711222333. Salio jipya Ksh3,000.00", false},
      {"KES 700.00 own account 0123. Your new balance is KES 1,500.00", false},
      // no verb, both
      {"RWF 8,000 MARIE UWASE. Ref AB12345678. New balance RWF 20,000", false},
      // a minus sign after the currency, a code
      {"TZS -150,000.00 CRDB 0150000000. Ref FT26123ABCDE. New balance TZS 10,000.00", true},
      // a balance answer's words and a movement with its code
      {"Your balance is UGX 9,000 after UGX 3,000 to KATO STORES. TID 99887766554", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->confident, c.confident);
  }
  // Without a code or a new balance, a balance answer gives nothing; with them, a notice of
  // its own class still does.
  for (const char* text : {
           "Your balance is UGX 9,000. Minimum UGX 500 kept.",
           "Transaction failed: UGX 5,000 to JOHN DOE. ID 12345678901. New balance UGX 9,000",
           "You are about to send UGX 5,000 to JOHN DOE. Ref AB12345678. Enter your PIN to confirm",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
}

// A notice's word inside a name ("KAPINGA", "SHIPPING", "OFFERING") makes no notice of a
// movement that carries no code or balance to prove it.
TEST(SmsClasses, ANoticesWordInsideANameIsNoNotice) {
  const KindAndPayee cases[] = {
      {"Muamala umefanikiwa TZS12000 AIRTEL kwenda FARAJI KAPINGA 255754118203", "expense",
       "Faraji Kapinga"},
      {"Muamala umefanikiwa TZS320,000 NBC kwenda BOLLORE SHIPPING AGENCY LTD 011103004211",
       "expense", "Bollore Shipping Agency Ltd"},
      {"Muamala umefanikiwa TZS32,000 AIRTEL kwenda BONUS MWITA 255684118203", "expense",
       "Bonus Mwita"},
      {"Absa confirms a transfer of UGX 300,000.00 from Acc. ending ***47 to 0041203399 ST PAUL "
       "OFFERING ACCOUNT on 03/11/2026 at 10:00.",
       "expense", "St Paul Offering Account"},
      {"Absa confirms a transfer of UGX 300,000.00 from Acc. ending ***47 to 0041203399 KASI "
       "PROMOTIONS LTD on 03/11/2026 at 10:00.",
       "expense", "Kasi Promotions Ltd"},
  };
  expect_kinds_and_payees(cases);
  // The words themselves still mark their notices.
  for (const char* notice :
       {"Never share your PIN. Mpesa will never ask for it. Ksh 500 is the fee for a reset.",
        "Special offer! Get 1GB for UGX 5,000 today only. Hurry."}) {
    SCOPED_TRACE(notice);
    EXPECT_FALSE(parse_momo_sms(kToday, notice).has_value());
  }
}

// The mirror of the unknown-verb table: every notice of the corpus's work part that the reader
// reads as a notice is read again with its marking words written in other forms or languages,
// with an unknown verb added, and with its marks swapped for a word the reader does not know.
// A notice that keeps a notice's marks, in whatever form, moves no money; one that lost them
// still moves none where it carries no code and no balance.

using nlohmann::json;
using testing::corpus_folder;
using testing::message_faults;
using testing::read_records;

std::vector<json> work_notices() {
  std::vector<json> out;
  for (json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (message_faults(r).empty() && !r["money"].get<bool>()) out.push_back(std::move(r));
  }
  return out;
}

size_t items_of(const std::string& text) {
  return parse_sms_messages(split_sms_messages(text), kToday).size();
}

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Every place `word` stands as a whole word, in the case written.
std::vector<size_t> whole_words(std::string_view text, std::string_view word) {
  std::vector<size_t> out;
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    if ((at == 0 || !letter(text[at - 1])) &&
        (at + word.size() == text.size() || !letter(text[at + word.size()]))) {
      out.push_back(at);
    }
  }
  return out;
}

// Counts the variants that gave an item, and shows the first few.
struct Tally {
  int variants = 0;
  int items = 0;
  void check(const std::string& id, const std::string& text) {
    ++variants;
    if (items_of(text) == 0) return;
    if (++items <= 12) std::printf("  %s: %s\n", id.c_str(), text.c_str());
  }
  // Prints the figures and holds them to the least counts and the bound on items.
  void report(const char* what, int notices, int least_notices, int least_variants,
              int still_items) const {
    std::printf("%s: %d notices, %d variants, %d gave an item\n", what, notices, variants, items);
    EXPECT_GT(notices, least_notices);
    EXPECT_GT(variants, least_variants);
    EXPECT_LE(items, still_items);
  }
};

// A notice's marks, each with other forms and languages it is written in: a notice still.
struct OtherForms {
  const char* mark;
  std::vector<const char*> forms;
};

TEST(SmsNoticeWords, ANoticesMarksInOtherFormsStillMoveNoMoney) {
  const OtherForms kForms[] = {
      {"failed",
       {"was unsuccessful", "did not go through", "could not be processed", "has not succeeded",
        "haikufanikiwa", "imeshindikana"}},
      {"Failed", {"Unsuccessful", "Not successful", "Imeshindikana"}},
      {"insufficient", {"not sufficient", "not enough", "haitoshi"}},
      {"Insufficient", {"Not enough"}},
      {"cancelled", {"canceled", "imeghairiwa"}},
      {"declined", {"rejected", "refused", "imekataliwa"}},
      {"pending", {"awaiting approval", "waiting for approval", "inasubiri"}},
      {"approve", {"authorise", "authorize", "thibitisha"}},
      {"reversed", {"cancelled", "rolled back"}},
      {"offer", {"promotion", "promo", "ofa"}},
      {"PIN", {"secret code", "namba ya siri"}},
  };
  Tally tally;
  int notices = 0;
  for (const json& r : work_notices()) {
    const std::string text = r["text"].get<std::string>();
    if (items_of(text) != 0) continue;
    ++notices;
    const std::string id = r["id"].get<std::string>();
    for (const OtherForms& f : kForms) {
      const std::string_view mark = f.mark;
      for (size_t at : whole_words(text, mark)) {
        for (const char* form : f.forms) {
          std::string changed = text;
          changed.replace(at, mark.size(), form);
          tally.check(id, changed);
        }
      }
    }
    // An unknown verb said beside the notice.
    tally.check(id, "Processed: " + text);
    tally.check(id, text + " Processed.");
  }
  // Measured when this bound was last lowered; the goal is none, and the bound only falls.
  constexpr int kStillItems = 1;
  tally.report("Notice marks in other forms", notices, 150, 400, kStillItems);
}

// Whether the text carries what marks a movement: a code (a word of six or more letters and
// digits with a digit among them) or a balance.
bool carries_code_or_balance(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view word : {"bal", "salio", "baki", "usigaranye", "mufite"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  size_t run = 0;
  bool digit = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (std::isalnum(static_cast<unsigned char>(c))) {
      ++run;
      digit = digit || std::isdigit(static_cast<unsigned char>(c));
      continue;
    }
    if (run >= 6 && digit) return true;
    run = 0;
    digit = false;
  }
  return false;
}

// A notice whose marks are swapped for a word the reader does not know has nothing left that
// says it is a notice; with no code and no balance, it still moves no money.
TEST(SmsNoticeWords, ANoticeWithoutItsMarksNorACodeMovesNoMoney) {
  constexpr const char* kMarks[] = {
      "failed", "Failed", "insufficient", "cancelled", "declined", "pending", "approve", "offer",
      "PIN",    "loan",   "limit",        "expired",   "reminder", "bonus",   "dial",    "Dial"};
  Tally tally;
  int notices = 0;
  for (const json& r : work_notices()) {
    const std::string text = r["text"].get<std::string>();
    if (items_of(text) != 0 || carries_code_or_balance(text)) continue;
    ++notices;
    for (std::string_view mark : kMarks) {
      for (size_t at : whole_words(text, mark)) {
        std::string changed = text;
        changed.replace(at, mark.size(), "blorked");
        tally.check(r["id"].get<std::string>(), changed);
      }
    }
  }
  // Measured when this bound was last lowered; the goal is none, and the bound only falls.
  constexpr int kStillItems = 4;
  tally.report("Notice marks swapped", notices, 40, 40, kStillItems);
}

// Confirmations that carry a code or a new balance, with their kind and amount: some say the
// movement with a verb, some name it only ("Payment of …", "Cash out …").
struct Confirmation {
  const char* text;
  const char* kind;
  int64_t amount;
};
const Confirmation kCodedConfirmations[] = {
    {"You have sent UGX 10,000 to JOHN DOE 256772000111. Fee UGX 500. New balance: UGX 4,000. "
     "TID 150000000666.",
     "expense", 10000},
    {"QB45CD67EF Confirmed. Ksh1,000.00 paid to NAIVAS KILIMANI on 4/1/26 at 2:00 PM. New M-PESA "
     "balance is Ksh300.00.",
     "expense", 1000},
    {"You have received UGX 25,000 from MARY ROE 256701000222. Your new balance is UGX 30,000. "
     "TID 150000000777.",
     "income", 25000},
    {"Umelipa Tsh 7,000 kwa DUKA LA MAMA. Kumbukumbu 9KL34MN56P. Salio jipya Tsh 2,000.", "expense",
     7000},
    {"Payment of UGX 50,000 to UMEME LTD. TID 150000000888. New balance UGX 4,000.", "expense",
     50000},
    {"Cash out UGX 20,000 at AGENT 123456. Fee UGX 500. Bal UGX 5,000. TID 1500000009.",
     "transfer_out", 20000},
    {"Deposit of UGX 30,000 by AGENT JANE. Balance UGX 45,000. TID 150000000999.", "transfer_in",
     30000},
    {"Transfer to JOHN DOE UGX 10,000. ID 150000001111. Bal UGX 4,000.", "expense", 10000},
    {"UGX 10,000 to JOHN DOE 256772000111. TID 150000000666. Bal UGX 4,000.", "expense", 10000},
    {"Malipo ya Tsh 7,000 kwa DUKA LA MAMA. Kumbukumbu 9KL34MN56P. Salio jipya Tsh 2,000.",
     "expense", 7000},
    {"Y'ello. Payment of 5,000 RWF to ACME LTD. Balance: 9,000 RWF. FT Id: 1234567890.", "expense",
     5000},
};

// Sentences a wallet appends after its confirmation that hold a failure word of their own: they
// ask, explain or warn, and report nothing of the movement before them.
const char* const kFailureSentencesAfter[] = {
    "Transaction failed? Call 100.",
    "If a transaction has failed, call 100.",
    "Report a transaction that was not successful to 100.",
    "Unsuccessful transactions are never charged.",
    "Declined payments are never charged.",
    "Transactions that were declined are reversed the same day.",
    "A payment that could not complete is returned within 24 hours.",
    "Report a payment that was cancelled to 100.",
    "Payments that timed out are reversed.",
    "A transfer that did not go through is reversed.",
    "Kama muamala umeshindikana piga 100.",
    "Muamala ambao haukufanikiwa utarudishwa.",
};

// A failure word after a coded confirmation's own sentence leaves it a movement: the
// confirmation reports the money moved, in every wallet's shape and language.
TEST(SmsFailureSentences, AFailureWordAfterACodedConfirmationsOwnSentenceMakesNoNotice) {
  for (const Confirmation& c : kCodedConfirmations) {
    for (const char* after : kFailureSentencesAfter) {
      const std::string text = std::string(c.text) + " " + after;
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      if (!got) {
        ADD_FAILURE() << "read as a notice";
        continue;
      }
      EXPECT_EQ(got->kind, read_import_kind(c.kind));
      EXPECT_EQ(got->amount, c.amount);
    }
  }
}

// The same failure words in the confirmation's own sentence, code and balance beside it, make
// the message a notice of money that did not move.
TEST(SmsFailureSentences, AFailureWordInTheConfirmationsOwnSentenceMakesANotice) {
  const char* const failed[] = {
      "Transaction failed: you have sent UGX 10,000 to JOHN DOE 256772000111. New balance: UGX "
      "14,000. TID 150000000666.",
      "You have sent UGX 10,000 to JOHN DOE 256772000111 but the transaction has failed. New "
      "balance: UGX 14,000. TID 150000000666.",
      "QB45CD67EF. Your payment of Ksh1,000.00 to NAIVAS KILIMANI was not successful. M-PESA "
      "balance is Ksh1,300.00.",
      "Your payment of Ksh1,000.00 to NAIVAS KILIMANI was declined. QB45CD67EF. M-PESA balance "
      "is Ksh1,300.00.",
      "Malipo ya Tsh 7,000 kwa DUKA LA MAMA yameshindikana. Kumbukumbu 9KL34MN56P. Salio Tsh "
      "9,000.",
  };
  for (const char* text : failed) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value()) << "read as a movement";
  }
}

// A label is read only where a word begins: wherever the label stands in the text (the words'
// beginnings are found eight bytes at a time), and never inside a word, after a letter, a digit
// or "_". A fee alone moves no money; a "fee" inside a word labels nothing.
TEST(SmsWordStarts, LabelsAreReadAtEveryPlaceAWordBegins) {
  struct Form {
    const char* before;  // glued to the label
    bool moves_money;
  };
  const Form forms[] = {{" ", false}, {"x", true}, {"9", true}, {"_", true}, {",", false}};
  for (size_t length = 0; length <= 17; ++length) {
    for (const Form& form : forms) {
      const std::string text = std::string(length, 'a') + form.before + "Fee UGX 500";
      SCOPED_TRACE(text);
      EXPECT_EQ(sms_moves_money(text), form.moves_money);
    }
  }
  EXPECT_FALSE(sms_moves_money("Fee UGX 500"));
  EXPECT_TRUE(sms_moves_money("Coffee UGX 500"));
}

TEST(SmsParser, TextsWithoutAnAmountYieldNothing) {
  for (const char* text :
       {"", "   \n\t ", "Fee UGX 500. Balance UGX 10,000", "You received UGX 0", "Paid 50 UGX",
        "Hello, your bundle expires today", "You received UGX 99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_momo_sms(kToday, text).has_value());
  }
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

// A bank's notice that moves no money gives no item.
TEST(SmsDirectionFrames, ABanksNoticeGivesNothing) {
  for (const char* notice : {
           "Equity: Your OTP is 482913. Do not share it with anyone. Equity Bank.",
           "KCB: Login to KCB App on 05/11/2026 at 10:00. If this was not you call 0711087000.",
           "Stanbic: Your account balance as at 05/11/2026 is UGX 1,200,000.00. Thank you.",
           "CRDB: Your transaction of TZS 50,000 has failed due to insufficient funds. Balance "
           "TZS 20,000.",
           "Absa: Card transaction of KES 5,000.00 at JUMIA was DECLINED. Avail Bal KES 1,000.00",
           "KCB: You qualify for a KCB M-PESA loan of up to KES 20,000.00. Dial *844# to borrow.",
       }) {
    EXPECT_FALSE(parse_momo_sms(kToday, notice).has_value()) << notice;
  }
}

}  // namespace
}  // namespace tindo::message_notices
