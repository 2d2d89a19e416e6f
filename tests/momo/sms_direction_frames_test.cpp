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

}  // namespace
}  // namespace tindo::direction_frames
