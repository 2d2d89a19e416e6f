// The kind and direction of a message, from the frames a direction is said in, and what is left
// when the verb is unknown.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/text.hpp"
#include "momo/corpus_records.hpp"
#include "momo/import_kind.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/readings.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_kind_frames {
namespace {

// The direction of a movement, built from the sentence frames providers and banks say it in
// (first person, third person, passive, a bank's account credited or debited, a reversal, in
// English, Kiswahili, Kinyarwanda and Luganda), each with several amount forms and with a code,
// a new balance, both or neither. Every frame that carries a code or a balance gives one item,
// and no item is ever sure of the wrong direction.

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

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

// With a verb the reader does not know ("effected"), the rest of the confirmation still gives
// the direction: a payment's sender, money said moved into or out of the owner's account, an
// amount sent to another who received it. Where only a guess is left, the item is not sure.
TEST(SmsClasses, AnUnknownVerbLeavesTheDirectionToTheRest) {
  struct Case {
    const char* text;
    const char* kind;  // nullptr: any kind, as a guess
    bool confident;
  };
  const Case cases[] = {
      // a payment with its sender and no receiver
      {"You have effected a payment of UGX 4,000 from JOHN DOE 256772123456. TID 12345678901",
       "income", false},
      {"Effected Malipo ya TSh 8,000 kutoka kwa 255774120596 - ASHA JUMA. Kumbukumbu No.: "
       "26793041852209. Salio lako jipya ni TSh 9,000.",
       "income", false},
      // cash from an agent: put in when received, else unsure
      {"You have received UGX 50,000 from agent 48215 MAMA SHOP. TID 12345678901", "transfer_in",
       true},
      {"You have effected UGX 50,000 from agent 48215 MAMA SHOP. TID 12345678901", "transfer_in",
       false},
      // a reversal whose money is taken from the owner's account, or put back in it
      {"AB12CD34EF confirmed. Reversal of transaction CD34EF56GH has been reversed on 3/3/26 and "
       "Ksh60.00 is effected from your M-PESA account. New M-PESA balance is Ksh2,000.00.",
       "transfer_out", true},
      {"AB12CD34EF confirmed. Reversal of transaction CD34EF56GH has been reversed on 3/3/26 and "
       "Ksh60.00 is credited to your M-PESA account. New M-PESA balance is Ksh2,000.00.",
       "transfer_in", true},
      // sent to another, who received it
      {"Ksh 5,000.00 effected to KCB account JOHN DOE 8061952 has been received on 08/07/2026. "
       "M-PESA Ref AB12CD34EF.",
       "expense", true},
      // a loan paid out into the wallet
      {"AB12CD34EF Confirmed. Your M-Shwari loan has been approved on 7/3/26 and Ksh1,000.00 has "
       "been effected to your M-PESA account. New M-PESA balance is Ksh1,200.00.",
       "transfer_in", true},
      // a done movement in its own sentence, a loan's words after it
      {"You have successfully effected your Bustisha Balance by TSh 10,000. Your outstanding "
       "balance: TSh 800. New balance: TSh 0. TxnID: 26794215730418. Loan ID: 2026060818441.",
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    if (c.kind) {
      EXPECT_STREQ(import_kind_text(*got->kind), c.kind);
    }
    EXPECT_EQ(got->confident, c.confident);
  }
}

}  // namespace
}  // namespace tindo::message_kind_frames

namespace tindo::testing::message_kind_frames {
namespace {

using readings::label_of;
using readings::read_alone;
using readings::Reading;
using readings::reading_of;
using readings::shown;
using readings::work_records;

using nlohmann::json;

// How many of the pairs still read wrong are shown.
constexpr int kShown = 10;

// Whether `word` stands at `at` as a whole word.
bool whole_word_at(std::string_view text, size_t at, std::string_view word) {
  auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  return text.substr(at, word.size()) == word && (at == 0 || !letter(text[at - 1])) &&
         (at + word.size() == text.size() || !letter(text[at + word.size()]));
}

// A confirmation whose verb the reader does not know, with its amount and a code or a new
// balance, still gives its item, never nothing; and an item sure of its kind has it right.
TEST(SmsSurroundings, AnUnknownVerbStillGivesAnItem) {
  constexpr std::string_view kKnownVerbs[] = {
      "received",  "sent",     "paid",     "credited", "debited",  "transferred", "withdrawn",
      "deposited", "bought",   "Umepokea", "umepokea", "Umetuma",  "umetuma",     "Umelipa",
      "umelipa",   "imetumwa", "Wakiriye", "Wohereje", "wohereje", "Ofunye",      "Oweerezza"};
  constexpr std::string_view kUnknownVerbs[] = {"processed", "effected", "completed",
                                                "imefanikiwa"};
  int pairs = 0;
  int wrong = 0;
  for (const json& r : work_records(true)) {
    if (r["reference"].is_null() && r["balance"].is_null()) continue;
    const std::string text = r["text"].get<std::string>();
    const std::optional<Reading> before = reading_of(text);
    if (!before || before != label_of(r)) continue;
    for (std::string_view verb : kKnownVerbs) {
      size_t at = text.find(verb);
      while (at != std::string::npos && !whole_word_at(text, at, verb))
        at = text.find(verb, at + 1);
      if (at == std::string::npos) continue;
      for (std::string_view unknown : kUnknownVerbs) {
        std::string changed = text;
        changed.replace(at, verb.size(), unknown);
        ++pairs;
        const auto items = read_alone(changed);
        const bool right =
            items.size() == 1 && items.front().amount == before->amount &&
            (!items.front().confident || import_kind_text(*items.front().kind) == before->kind);
        if (!right && ++wrong <= kShown) {
          std::printf("  %s: %s\n", r["id"].get<std::string>().c_str(), changed.c_str());
        }
      }
    }
  }
  std::printf("Unknown verbs: %d pairs, %d without their one item or sure of a wrong kind\n", pairs,
              wrong);
  EXPECT_GT(pairs, 1000);
  // Measured when this bound was last lowered; the goal is none, and the bound only falls.
  constexpr int kStillWrong = 4;
  EXPECT_LE(wrong, kStillWrong);
}

// The direction of every form a provider or a bank writes the movement in, taken as the owner's
// account sees it: each subject (the owner, the owner's account, an account of theirs by its
// masked number, the amount, a named person) with each verb it takes and each object (the
// owner, their account, another account, a named person), in English, Kiswahili, Kinyarwanda and
// Luganda.
TEST(SmsSurroundings, TheDirectionIsTheOwnersAccountsSide) {
  struct Form {
    const char* verb;
    const char* object;
    const char* direction;
  };
  // The owner's account as the subject: "{subject} has been {verb} UGX 25,000".
  constexpr const char* kOwnAccounts[] = {"Your account", "Your account 12**34",
                                          "Account 0012***441", "Your A/C 12**34"};
  constexpr Form kAccountForms[] = {{"credited with", "", "in"}, {"debited with", "", "out"}};
  // The amount as the subject: "UGX 25,000 has been {verb} {object}".
  constexpr Form kAmountForms[] = {
      {"credited", "to your account", "in"},
      {"credited", "to account 12**34", "in"},
      {"credited", "to you", "in"},
      {"credited", "to JOHN MUKASA 256772000111", "out"},
      {"sent", "to you", "in"},
      {"sent", "to your account", "in"},
      {"sent", "to JOHN MUKASA 256772000111", "out"},
      {"paid", "to you", "in"},
      {"paid", "to your account", "in"},
      {"paid", "to JOHN MUKASA 256772000111", "out"},
      {"transferred", "to you", "in"},
      {"transferred", "to your account", "in"},
      {"transferred", "to JOHN MUKASA 256772000111", "out"},
      {"deposited", "to your account", "in"},
      {"deposited", "to account 12**34", "in"},
      {"refunded", "to your account", "in"},
      {"reversed", "to your account", "in"},
      {"debited", "from your account", "out"},
      {"debited", "from account 12**34", "out"},
      {"withdrawn", "from your account", "out"},
  };
  // A named person as the subject: "JOHN MUKASA has {verb} UGX 25,000 {object}".
  constexpr Form kPersonForms[] = {
      {"sent", "to you", "in"},
      {"sent", "to your account", "in"},
      {"sent", "to your account 12**34", "in"},
      {"paid", "to you", "in"},
      {"paid", "to your account", "in"},
      {"transferred", "to you", "in"},
      {"transferred", "to your account", "in"},
      {"deposited", "to your account", "in"},
  };
  // The owner as the subject: "You have {verb} UGX 25,000 {object}".
  constexpr Form kOwnerForms[] = {
      {"received", "from JOHN MUKASA 256772000111", "in"},
      {"sent", "to JOHN MUKASA 256772000111", "out"},
      {"sent", "to account 0012345678", "out"},
      {"paid", "to JOHN MUKASA 256772000111", "out"},
      {"transferred", "to JOHN MUKASA 256772000111", "out"},
      {"deposited", "", "in"},
      {"withdrawn", "", "out"},
      {"been credited with", "", "in"},
      {"been debited with", "", "out"},
      {"been refunded", "", "in"},
      {"been paid", "by JOHN MUKASA", "in"},
  };
  const std::string tail = " on 02/01/2026. Ref FT26002ABCDE.";
  std::vector<std::pair<std::string, std::string>> cases;
  for (const char* subject : kOwnAccounts) {
    for (const Form& f : kAccountForms) {
      cases.emplace_back(std::string(subject) + " has been " + f.verb + " UGX 25,000" + tail,
                         f.direction);
    }
  }
  for (const Form& f : kAmountForms) {
    cases.emplace_back(std::string("UGX 25,000 has been ") + f.verb + " " + f.object + tail,
                       f.direction);
  }
  for (const Form& f : kPersonForms) {
    cases.emplace_back(std::string("JOHN MUKASA has ") + f.verb + " UGX 25,000 " + f.object + tail,
                       f.direction);
  }
  for (const Form& f : kOwnerForms) {
    std::string text = std::string("You have ") + f.verb + " UGX 25,000";
    if (*f.object) text += std::string(" ") + f.object;
    cases.emplace_back(text + tail, f.direction);
  }
  // Kiswahili, Kinyarwanda and Luganda verbs of the owner as subject or object.
  const std::pair<const char*, const char*> kOtherLanguages[] = {
      {"Umepokea Tsh 25,000 kutoka kwa JOHN MUSHI 0754000111.", "in"},
      {"Umetuma Tsh 25,000 kwa JOHN MUSHI 0754000111.", "out"},
      {"Umelipa Tsh 25,000 kwa LUKU.", "out"},
      {"Umeweka Tsh 25,000 kwa wakala JOHN MUSHI.", "in"},
      {"Umetoa Tsh 25,000 kwa wakala JOHN MUSHI.", "out"},
      {"Umewekewa Tsh 25,000 kwenye akaunti yako.", "in"},
      {"Umetumiwa Tsh 25,000 na JOHN MUSHI.", "in"},
      {"Umelipwa Tsh 25,000 na DUKA LA MAMA.", "in"},
      {"Tsh 25,000 zimetumwa kwa JOHN MUSHI.", "out"},
      {"Tsh 25,000 imepokelewa kutoka kwa JOHN MUSHI.", "in"},
      {"Tsh 25,000 imewekwa kwenye akaunti yako.", "in"},
      {"Tsh 25,000 imetolewa kwenye akaunti yako.", "out"},
      {"Wakiriye 25,000 RWF kuva kuri JEAN UWIMANA.", "in"},
      {"Wohereje 25,000 RWF kuri JEAN UWIMANA.", "out"},
      {"Wishyuye 25,000 RWF kuri SIMBA LTD.", "out"},
      {"Woherejwe 25,000 RWF na JEAN UWIMANA.", "in"},
      {"Wabikuje 25,000 RWF kuri agent JEAN.", "out"},
      {"Ofunye UGX 25,000 okuva ku JOHN MUKASA.", "in"},
      {"Oweerezza UGX 25,000 eri JOHN MUKASA.", "out"},
      {"Osasudde UGX 25,000 eri UMEME LTD.", "out"},
      {"Oweerezeddwa UGX 25,000 okuva ku JOHN MUKASA.", "in"},
      {"Osasuddwa UGX 25,000 okuva ku JOHN MUKASA.", "in"},
  };
  for (const auto& [text, direction] : kOtherLanguages) {
    cases.emplace_back(std::string(text) + " Ref FT26002ABCDE.", direction);
  }
  for (const auto& [text, direction] : cases) {
    SCOPED_TRACE(text);
    const auto items = read_alone(text);
    EXPECT_EQ(items.size(), 1u);
    if (items.empty()) continue;
    EXPECT_EQ(direction_of(import_kind_text(*items.front().kind)), direction);
  }
}

}  // namespace
}  // namespace tindo::testing::message_kind_frames
