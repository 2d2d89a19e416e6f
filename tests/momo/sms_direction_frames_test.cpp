// The direction of a movement, built from the sentence frames providers and banks say it in
// (first person, third person, passive, a bank's account credited or debited, a reversal, in
// English, Kiswahili, Kinyarwanda and Luganda), each with several amount forms and with a code,
// a new balance, both or neither. Every frame that carries a code or a balance gives one item,
// and no item is ever sure of the wrong direction.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.hpp"
#include "momo/import_kind.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"

namespace tindo::direction_frames {
namespace {

enum class Way { in, out };

// "{A}" stands for the amount, "{C}" for its currency alone (for the balance).
struct Frame {
  const char* text;
  Way way;
};

// The amount forms a language's providers write, with the currency their balance is given in.
struct AmountForm {
  const char* amount;
  const char* currency;
};

constexpr AmountForm kEnglishAmounts[] = {{"UGX 25,000", "UGX"},   {"UGX25,000.00", "UGX"},
                                          {"KES 1,500.00", "KES"}, {"Ksh1,500.00", "Ksh"},
                                          {"25,000 RWF", "RWF"},   {"TZS 25,000", "TZS"}};
constexpr AmountForm kSwahiliAmounts[] = {
    {"Tsh 25,000", "Tsh"}, {"Tsh25,000.00", "Tsh"}, {"TZS 25,000", "TZS"}, {"Ksh 1,500", "Ksh"}};
constexpr AmountForm kRwandaAmounts[] = {
    {"25,000 RWF", "RWF"}, {"RWF 25,000", "RWF"}, {"25000 RWF", "RWF"}};
constexpr AmountForm kLugandaAmounts[] = {{"UGX 25,000", "UGX"}, {"UGX25,000", "UGX"}};

constexpr Frame kEnglishFrames[] = {
    // the owner as the subject
    {"You have received {A} from JOHN MUKASA 0772000111.", Way::in},
    {"You have sent {A} to JOHN MUKASA 0772000111.", Way::out},
    {"You have paid {A} to ROSA CAFE.", Way::out},
    {"You have transferred {A} to JOHN MUKASA.", Way::out},
    {"You have withdrawn {A} from agent JOHN MUKASA.", Way::out},
    {"You have deposited {A} via agent JOHN MUKASA.", Way::in},
    {"You have been paid {A} by ACME LTD.", Way::in},
    {"You have been credited with {A}.", Way::in},
    {"You have been debited with {A}.", Way::out},
    {"Dear GRACE, you have been debited with {A} from CENTRAL BRANCH.", Way::out},
    // a third person as the subject
    {"JOHN MUKASA has sent you {A}.", Way::in},
    {"JOHN MUKASA has paid you {A}.", Way::in},
    {"JOHN MUKASA has sent {A} to your account.", Way::in},
    {"JOHN MUKASA has received {A} from you.", Way::out},
    {"Confirmed. JOHN MUKASA has received {A}.", Way::out},
    // the amount as the subject
    {"{A} sent to JOHN MUKASA 0772000111.", Way::out},
    {"{A} paid to ROSA CAFE.", Way::out},
    {"{A} received from JOHN MUKASA.", Way::in},
    {"{A} has been received from JOHN MUKASA.", Way::in},
    {"{A} has been sent to you by JOHN MUKASA.", Way::in},
    {"{A} has been transferred to JOHN MUKASA.", Way::out},
    {"{A} has been credited to your account 12**34.", Way::in},
    {"{A} credited to A/C ...1234.", Way::in},
    {"{A} has been debited from your account 12**34.", Way::out},
    {"{A} debited from your account for payment to ROSA CAFE.", Way::out},
    {"{A} has been deposited to your account.", Way::in},
    {"{A} has been refunded to your account.", Way::in},
    {"{A} withdrawn at ATM KENCOM BRANCH.", Way::out},
    // a bank's account as the subject
    {"Your account ...1234 has been credited with {A}.", Way::in},
    {"Your A/C XXXX1234 has been credited with {A} by JOHN MUKASA.", Way::in},
    {"Your account ...1234 has been debited with {A}.", Way::out},
    {"Account 0012***441 has been debited {A}.", Way::out},
    // a reversal that gives the money back
    {"Your transaction of {A} to JOHN MUKASA has been reversed.", Way::in},
    {"The payment of {A} to ROSA CAFE was reversed.", Way::in},
    // nouns with no verb
    {"Payment of {A} to ROSA CAFE successful.", Way::out},
    {"Cash withdrawal of {A} at agent JOHN MUKASA.", Way::out},
    {"Cash deposit of {A} with agent JOHN MUKASA.", Way::in},
    {"Cash out of {A} to agent JOHN MUKASA successful.", Way::out},
    {"Transfer of {A} to JOHN MUKASA successful.", Way::out},
    // short forms with no auxiliary, or no subject
    {"You received {A} from JOHN MUKASA.", Way::in},
    {"You sent {A} to JOHN MUKASA.", Way::out},
    {"You paid {A} to ROSA CAFE.", Way::out},
    {"You've received {A} from JOHN MUKASA.", Way::in},
    {"You've sent {A} to JOHN MUKASA.", Way::out},
    {"Received {A} from JOHN MUKASA.", Way::in},
    {"Sent {A} to JOHN MUKASA.", Way::out},
    {"Paid {A} to ROSA CAFE.", Way::out},
    {"JOHN MUKASA sent you {A}.", Way::in},
    {"JOHN MUKASA paid you {A}.", Way::in},
    {"JOHN MUKASA has deposited {A} to your account.", Way::in},
    {"JOHN MUKASA has deposited {A} to (PATRICK NSHIMIYIMANA-100183620471). Agent SHOP 417.",
     Way::in},
    // a bank's alerts
    {"Credit Alert: {A} has been credited to your account.", Way::in},
    {"Debit Alert: {A} has been debited from your account.", Way::out},
    {"{A} has been credited to A/C ...1234 from JOHN MUKASA.", Way::in},
    {"{A} has been deducted from your account.", Way::out},
    {"Your A/C 12**34 was debited {A}.", Way::out},
    {"Your a/c 12**34 is credited with {A}.", Way::in},
    {"A/C ...1234 Cr {A}.", Way::in},
    {"A/C ...1234 Dr {A}.", Way::out},
    {"{A} transferred from your account to JOHN MUKASA.", Way::out},
    {"You have successfully transferred {A} from 1184203617 to card no. 4187***2206.", Way::out},
    {"{A} withdrawn from your account at ATM MOI AVENUE.", Way::out},
    {"Card cash transaction of {A} at MOI AVENUE ATM01 was successful.", Way::out},
    // reversals both ways
    {"Reversal of {A} to your account.", Way::in},
    {"The transaction from JOHN MUKASA of {A} has been reversed.", Way::out},
};

constexpr Frame kSwahiliFrames[] = {
    {"Umepokea {A} kutoka kwa JOHN MUSHI 0754000111.", Way::in},
    {"Umetuma {A} kwa JOHN MUSHI 0754000111.", Way::out},
    {"Umelipa {A} kwa LUKU.", Way::out},
    {"Umetumiwa {A} na JOHN MUSHI.", Way::in},
    {"Umetoa {A} kwa wakala JOHN MUSHI.", Way::out},
    {"Umeweka {A} kwa wakala JOHN MUSHI.", Way::in},
    {"{A} imewekwa kwenye akaunti yako.", Way::in},
    {"{A} imetolewa kwenye akaunti yako.", Way::out},
    {"{A} zimetumwa kwa JOHN MUSHI.", Way::out},
    {"{A} imepokelewa kutoka kwa JOHN MUSHI.", Way::in},
    {"Umefanikiwa kutuma {A} kwa JOHN MUSHI.", Way::out},
    {"Umelipwa {A} na DUKA LA MAMA.", Way::in},
    {"Akaunti yako imewekewa {A}.", Way::in},
    {"{A} zimeingizwa kwenye akaunti yako.", Way::in},
    {"{A} imekatwa kwenye akaunti yako.", Way::out},
    {"Tumekutumia {A}.", Way::in},
    {"Umenunua muda wa maongezi wa {A}.", Way::out},
};

constexpr Frame kRwandaFrames[] = {
    {"Wakiriye {A} kuva kuri JEAN UWIMANA.", Way::in},
    {"Wohereje {A} kuri JEAN UWIMANA.", Way::out},
    {"Wishyuye {A} kuri SIMBA LTD.", Way::out},
    {"Woherejwe {A} na JEAN UWIMANA.", Way::in},
    {"Wabikuje {A} kuri agent JEAN.", Way::out},
    {"Wakiriye amafaranga {A} kuva kuri JEAN UWIMANA.", Way::in},
    {"Wohereje amafaranga {A} kuri JEAN UWIMANA.", Way::out},
    {"Wohererejwe {A} na JEAN UWIMANA.", Way::in},
};

constexpr Frame kLugandaFrames[] = {
    {"Ofunye {A} okuva ku JOHN MUKASA.", Way::in},
    {"Oweerezza {A} eri JOHN MUKASA.", Way::out},
    {"Osasudde {A} eri UMEME LTD.", Way::out},
    {"Oweerezeddwa {A} okuva ku JOHN MUKASA.", Way::in},
    {"Osasuddwa {A} okuva ku JOHN MUKASA.", Way::in},
};

std::string replaced(std::string text, std::string_view mark, std::string_view by) {
  replace_all(text, mark, by);
  return text;
}

struct Outcome {
  int rows = 0;
  int failures = 0;
};

// Reads every frame with every amount form and every evidence around it; prints the failures.
template <size_t F, size_t A>
void read_all(const Frame (&frames)[F], const AmountForm (&amounts)[A], Outcome& outcome) {
  for (const Frame& frame : frames) {
    for (const AmountForm& form : amounts) {
      const std::string sentence = replaced(frame.text, "{A}", form.amount);
      const std::string balance = std::string(" New balance: ") + form.currency + " 90,000.";
      const std::string code = " Transaction ID: FT26002ABCDE.";
      struct Evidence {
        std::string text;
        bool marks_movement;
      };
      const Evidence evidences[] = {
          {sentence + code, true},
          {sentence + balance, true},
          {"FT26002ABCDE Confirmed. " + sentence + balance, true},
          {sentence, false},
      };
      for (const Evidence& e : evidences) {
        ++outcome.rows;
        const auto item = parse_momo_sms(kToday, e.text);
        std::string fault;
        if (!item) {
          if (e.marks_movement) fault = "no item";
        } else {
          const bool in =
              *item->kind == ImportKind::Income || *item->kind == ImportKind::TransferIn;
          if (item->confident && in != (frame.way == Way::in)) {
            fault = std::string("sure of the wrong direction: ") + import_kind_text(*item->kind);
          }
        }
        if (!fault.empty()) {
          ++outcome.failures;
          ADD_FAILURE() << fault << ": " << e.text;
        }
      }
    }
  }
}

TEST(SmsDirectionFrames, EveryFrameGivesItsDirectionOrIsNotSure) {
  Outcome outcome;
  read_all(kEnglishFrames, kEnglishAmounts, outcome);
  read_all(kSwahiliFrames, kSwahiliAmounts, outcome);
  read_all(kRwandaFrames, kRwandaAmounts, outcome);
  read_all(kLugandaFrames, kLugandaAmounts, outcome);
  std::printf("Direction frames: %d rows, %d failing\n", outcome.rows, outcome.failures);
  EXPECT_GT(outcome.rows, 600);
}

// A bank's alert of every form, with the way the money went relative to the owner's own account
// and the other side it names ("" for none).
struct BankAlert {
  const char* text;
  Way way;
  const char* payee;
};

constexpr BankAlert kBankAlerts[] = {
    // The way as the value of a type field.
    {"NMB: Txn type: CREDIT. Amount: TZS 150,000. A/C: ****2094. Date: 17/07/2026. Bal: TZS "
     "400,000",
     Way::in, ""},
    {"Txn Type: Debit Amount: UGX 50,000 Account: ***221 Date: 05/11/2026 Narration: SALARY "
     "ADVANCE Balance: UGX 30,000",
     Way::out, ""},
    {"Transaction Type: CR. Amount: RWF 50,000. Account: ****12. Balance: RWF 150,000.", Way::in,
     ""},
    // A heading word that says the way, with the sender before the owner's account.
    {"I&M: Incoming transfer of RWF 40,000 from UWERA CLAUDINE to A/C ****221 on 17/11/2026. Bal "
     "RWF 90,000",
     Way::in, "Uwera Claudine"},
    {"Money In: KES 4,000.00 from OTIENO BRIAN to A/C ***407 on 05/11/2026. Avail Bal KES 10,000",
     Way::in, "Otieno Brian"},
    {"Incoming Pesalink of KES 4,000.00 to your A/C ***407 on 05/11/2026. Ref PL2611.", Way::in,
     ""},
    {"Money out: UGX 45,000 from A/C ****4521 on 03/11/2026. Bal UGX 50,000", Way::out, ""},
    {"Stanbic Tanzania: Outward transfer of TZS 300,000 from A/C ****2751 to AC 0150****3700 on "
     "17/07/2026. Bal TZS 100,000",
     Way::out, ""},
    // French.
    {"Cogebanque: Votre compte 123****789 a ete credite de 75,000 RWF le 17/11/2026. Solde "
     "175,000 RWF.",
     Way::in, ""},
    {"Cogebanque: Votre compte 123****789 a été débité de 15,000 RWF le 17/11/2026. Solde 160,000 "
     "RWF.",
     Way::out, ""},
    {"BPR: Retrait de RWF 20,000 au GAB/ATM KIMIRONKO sur le compte ****318 le 17/11/2026. Solde "
     "RWF 70,000.",
     Way::out, "Cash withdrawal"},
    // The owner's account debited and another's credited, or another's debited and the owner's
    // credited.
    {"Your a/c ending 0418 has been debited KES 3,000.00 and credited to a/c 0110****3321 on "
     "20/11/2026. Ref KCB261121.",
     Way::out, ""},
    {"DTB: Dear Customer, KES 2,500.00 has been debited from WAFULA JAMES's account and credited "
     "to your account 5*****4102 on 05/11/2026. Ref AB12. Thank you. DTB For help call 0719031888",
     Way::in, "Wafula James"},
    {"Funds transfer: KES 2,000.00 debited from your A/C ****213 and credited to A/C 0110****221 "
     "on 05/11/2026.",
     Way::out, ""},
    {"KES 2,000.00 has been credited to ONYANGO KEVIN's account 0110****221 from your account "
     "0170****213. Ref EQ2612.",
     Way::out, "Onyango Kevin"},
    {"Dear Customer, KES 3,000.00 has been credited to yr a/c ***0418 on 20/11/2026. Ref KCB2611.",
     Way::in, ""},
    {"Dear Customer, KES 3,000.00 from NJERI ALICE has been credited to yr a/c ***0418 on "
     "20/11/2026.",
     Way::in, "Njeri Alice"},
    {"NAKUMATT TRADERS has credited your a/c ending 407 with KES 900.00 on 05/11/2026. Ref "
     "12345678.",
     Way::in, "Nakumatt Traders"},
    // Kiswahili: the name ends before the owner's account it came from.
    {"CRDB: Umetoa TZS 45,000 kwenda kwa NEEMA MOSHA kutoka akaunti yako ****3700 tarehe "
     "17/07/2026. Salio TZS 255,000.",
     Way::out, "Neema Mosha"},
    {"Umelipa TZS 40,000 kwa JUMA KIBWANA kutoka akaunti yako ****3700. Kumb: CR260718. Salio TZS "
     "408,000.",
     Way::out, "Juma Kibwana"},
    {"NMB: Akaunti yako ****2094 imeingiziwa TZS 20,000 na MWITA ZAKARIA tarehe 17/07/2026. Salio "
     "TZS 120,000.",
     Way::in, "Mwita Zakaria"},
    {"CRDB: Umehamisha TZS 50,000 kutoka akaunti yako ****3700 kwenda akaunti 0152****811 ya "
     "SAADA MREMA. Kumb: CR2607. Salio TZS 50,000.",
     Way::out, "Saada Mrema"},
    {"NBC: Makato ya mkopo TZS 150,000 yamekatwa kwenye akaunti yako ****5127 tarehe 30/11/2026. "
     "Salio TZS 750,000.",
     Way::out, ""},
    // The owner's own deposit named in the details.
    {"Dear Customer, your account 9030****678 has been credited with UGX 500,000. Details: Cash "
     "deposit by self. Ref FT2630ABH.",
     Way::in, ""},
    // Cash taken at a bank's machine: the machine, by its place or its bank, or the bank's
    // narration, is the other side.
    {"PostBank: ATM withdrawal of UGX 200,000 on A/C ***332 at ATM KITINTALE RD on 04/11/2026. Bal "
     "UGX 90,000",
     Way::out, "Atm Kitintale Rd"},
    {"Dear Customer, you withdrew TZS 100,000 at NMB ATM UBUNGO on 17/07/2026. Salio TZS 50,000",
     Way::out, "Nmb Atm Ubungo"},
    {"Family Bank: KES 1,500.00 has been withdrawn from your A/C 045****781 at FAMILY BANK ATM "
     "THIKA RD on 05/11/2026.",
     Way::out, "Family Bank Atm Thika Rd"},
    {"CENTENARY: Dear GODFREY, a trxn of -60,000 on your A/C **204 on 20-04-2026 at 17:43. "
     "Bal:96,349 (ATM WITHDRAWAL VISA /Ebanking). Call 0800200555",
     Way::out, "ATM WITHDRAWAL VISA /Ebanking"},
    // A narration that names a business; a card's merchant after its channel's word.
    {"Txn Type: Debit Amount: UGX 50,000 Account: ***221 Date: 05/11/2026 Narration: LWERA "
     "WATER LTD Balance: UGX 30,000",
     Way::out, "Lwera Water Ltd"},
    {"Debit Alert. Acct: ****4521 Amt: UGX 15,000 Details: POS MENGO PHARMACY Date: 03/11/2026 "
     "Bal: UGX 485,000",
     Way::out, "Mengo Pharmacy"},
    // A charge taken from the account with no other sum: the charge is the money moved.
    {"Ledger fee of UGX 10,000 charged on A/C ***221 on 30/11/2026. Bal UGX 20,000", Way::out, ""},
    {"SMS charges of TZS 1,500 have been deducted from your account ****2094. Salio TZS 20,000",
     Way::out, ""},
    {"Monthly maintenance fee of KES 200.00 has been debited from your account ending 407 on "
     "30/11/2026.",
     Way::out, ""},
};

TEST(SmsDirectionFrames, ABanksAlertGivesTheWayAndTheOtherSide) {
  for (const BankAlert& alert : kBankAlerts) {
    SCOPED_TRACE(alert.text);
    const auto item = parse_momo_sms(kToday, alert.text);
    ASSERT_TRUE(item.has_value() && item->kind.has_value());
    const bool in = *item->kind == ImportKind::Income || *item->kind == ImportKind::TransferIn;
    EXPECT_EQ(in, alert.way == Way::in);
    EXPECT_EQ(item->payee, alert.payee);
  }
}

// A charge read as the money moved is no fee on top of it.
TEST(SmsDirectionFrames, AChargeTakenAloneIsTheAmount) {
  const auto item = parse_momo_sms(
      kToday, "Ledger fee of UGX 10,000 charged on A/C ***221 on 30/11/2026. Bal UGX 20,000");
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->amount, 10000);
  EXPECT_EQ(item->fee, 0);
  EXPECT_EQ(item->balance, 20000);
}

// What a bank writes after its sign-off (its name, a help line, an advert that speaks of sending,
// receiving or paying) changes neither the way nor the other side of the alert before it.
TEST(SmsDirectionFrames, TextAfterABanksSignOffChangesNothing) {
  const char* alerts[] = {
      "Your a/c XXXX7730 has been credited with KES 2,000.00 from KAMAU PETER. Ref 6612.",
      "Your a/c XXXX7730 has been debited with KES 2,000.00. Ref 6613.",
      "TZS 50,000 imetolewa kwenye akaunti yako ****3700 tarehe 17/07/2026. Salio TZS 100,000.",
      "Akaunti yako ****3700 imewekewa TZS 80,000 kutoka kwa HALIMA SEIF tarehe 17/07/2026.",
      "Your account 000400****12 has been credited with RWF 50,000 on 17/11/2026. Balance RWF "
      "150,000.",
  };
  const char* sign_offs[] = {
      " Thank you. DTB For help call 0719031888 Send money home with DTB Diaspora",
      " Equity Bank. Call 0763000000. Get paid by your clients via Equity Till",
      " CRDB Bank. Pokea pesa kutoka nje ya nchi kupitia CRDB",
      " Bank of Kigali. Received money? Save it with BK",
      " Thank you for banking with Housing Finance Bank. Deposit into your account at any agent",
      // "You received this message because you joined SimBanking": a verb of its own.
      " CRDB Benki. Umepokea ujumbe huu kwa sababu umejiunga na SimBanking",
      " NCBA, Go for it. You have received this alert as a registered customer",
  };
  for (const char* alert : alerts) {
    const auto alone = parse_momo_sms(kToday, alert);
    ASSERT_TRUE(alone.has_value()) << alert;
    for (const char* sign_off : sign_offs) {
      const std::string text = std::string(alert) + sign_off;
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->kind, alone->kind);
      EXPECT_EQ(got->payee, alone->payee);
      EXPECT_EQ(got->amount, alone->amount);
    }
  }
}

// A provider's general note after the confirmation (what happens to failed transactions,
// reversals, refunds, its terms) speaks of no movement of its own: the way and the kind stay
// the ones the confirmation's own sentence gives, and a real refund still comes in.
TEST(SmsDirectionFrames, AGeneralNoteAfterTheMovementChangesNothing) {
  struct Confirmation {
    const char* text;
    Way way;
  };
  const Confirmation confirmations[] = {
      {"Transfer to JOHN MUKASA UGX 10,000. ID 150000001111. Bal UGX 4,000.", Way::out},
      {"You have sent UGX 25,000 to ROSA NAKATO 0772000111. ID 150000002222. New balance UGX "
       "90,000.",
       Way::out},
      {"QAB1CD2EF3 Confirmed. Ksh1,500.00 paid to ROSA CAFE on 5/11/26 at 10:00 AM. New M-PESA "
       "balance is Ksh9,000.00.",
       Way::out},
      {"You have received UGX 40,000 from PETER OKELLO 0701000222. ID 150000003333. Bal UGX "
       "60,000.",
       Way::in},
      {"Umetuma Tsh 20,000 kwa HALIMA SEIF 0713000111. Kumbukumbu 12345678. Salio Tsh 50,000.",
       Way::out},
      {"Umepokea Tsh 20,000 kutoka kwa HALIMA SEIF 0713000111. Salio jipya Tsh 70,000.", Way::in},
      // a refund's own sentence: money in, with or without the note
      {"UGX 10,000 has been refunded to your account. ID 150000004444. Bal UGX 14,000.", Way::in},
      {"Your payment of UGX 10,000 to ROSA CAFE has been reversed. ID 150000005555. Bal UGX "
       "14,000.",
       Way::in},
  };
  const char* notes[] = {
      " Unsuccessful transactions are refunded within 24 hours.",
      " Failed transactions are refunded to the sender.",
      " All reversals of transfers made in error are subject to our terms.",
      " Any refund of a failed payment is made within 24 hours.",
      " If a payment fails, the money is refunded.",
      " Note: money sent to an unregistered number is returned to your account after 7 days.",
      " Failed transactions are reversed automatically within 48 hours.",
      " Money sent to a wrong number can be reversed by calling 100.",
      " Refunds are processed within 3 working days. Terms apply.",
      " Reversals will be processed within 24hrs.",
      " Transactions that fail will be refunded to your account.",
      " Funds sent in error may be returned to the sender on request.",
      " Miamala isiyofanikiwa hurudishwa ndani ya saa 24.",
      " Pesa za muamala usiofanikiwa zimerudishwa kwa wateja wote ndani ya saa 24.",
      " Muamala ukishindikana, pesa itarejeshwa kwenye akaunti yako.",
  };
  for (const Confirmation& c : confirmations) {
    const auto alone = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(alone.has_value()) << c.text;
    ASSERT_TRUE(alone->kind.has_value()) << c.text;
    const bool in = *alone->kind == ImportKind::Income || *alone->kind == ImportKind::TransferIn;
    EXPECT_EQ(in, c.way == Way::in) << c.text;
    for (const char* note : notes) {
      const std::string text = std::string(c.text) + note;
      SCOPED_TRACE(text);
      const auto got = parse_momo_sms(kToday, text);
      if (!got) {
        ADD_FAILURE() << "no item";
        continue;
      }
      EXPECT_EQ(got->kind, alone->kind);
      EXPECT_EQ(got->amount, alone->amount);
    }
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
}  // namespace tindo::direction_frames
