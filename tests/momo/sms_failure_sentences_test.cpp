#include <gtest/gtest.h>

#include <string>

#include "momo/import_kind.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"

namespace tindo {
namespace {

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

}  // namespace
}  // namespace tindo
