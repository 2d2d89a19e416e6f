#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "momo/fill_form.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"

namespace tindo {
namespace {

// Names, numbers and codes below are invented.

const char* const kForms[] = {
    "{CODE} Confirmed. Ksh{AMT} sent to GRACE AKINYI 0712408361 on 20/10/24 at 4:21 PM. New "
    "M-PESA balance is Ksh123.12. Transaction cost, Ksh0.00.",
    "{CODE} confirmed. You have received a payment of Tsh{AMT} from 922750 - TIPS-AIRTELMONEY on "
    "28/6/24 at 11:38 PM. New M-Pesa balance is Tsh2,027.00",
    "{CODE} Imethibitishwa. Umepokea Tsh{AMT} kutoka 255754318270 - ASHA ALI tarehe 22/3/26 saa "
    "10:56 PM. Salio lako la M-Pesa ni Tsh9,000.00.",
    "{CODE} imethibitishwa. Umepokea Tshs {AMT} kutoka CRDB Bank, Akaunti ****5829 - YOHANA "
    "MWAKALINGA tarehe 13/01/2025 saa 11:12:05.",
};

// The paste reader reads `text` as one movement whose reference is `reference`.
void expect_reference(const std::string& text, std::optional<std::string_view> reference) {
  SCOPED_TRACE(text);
  const auto got = parse_momo_sms(kToday, text);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->reference, reference);
}

// An M-PESA code opens its confirmation whether or not its random part holds a digit: a code of
// capitals only is dated as the others (year, month from A to L, day from 1 to 9 or A to V).
TEST(SmsCodes, AnMpesaCodeOfLettersOnlyIsStillTheCode) {
  const char* codes[] = {"BFS6DODFC2W", "BFSDOBYUIWK", "TJK6H7T3GA", "TJKHABCDEF",
                         "DCMQWERTYUP", "CAD0G9NVNK8", "UELKBMBQJS"};
  for (const char* form : kForms) {
    for (const char* amount : {"1,000.00", "45,500.00"}) {
      for (const char* code : codes) {
        const std::string text = put(put(form, "{CODE}", code), "{AMT}", amount);
        expect_reference(text, code);
      }
    }
  }
}

// A word before "Confirmed" is no code: its small letters, or letters that date no day.
TEST(SmsCodes, AWordBeforeConfirmedIsNoCode) {
  for (const char* word : {"TRANSACTION", "Transfer", "PAYMENTNOW", "TRANSFERRED", "MOBILEMONEY"}) {
    const std::string text = put(kForms[0], "{AMT}", "70.00").replace(0, 6, word);
    expect_reference(text, std::nullopt);
  }
}

// A short code of six or seven letters and digits opens its confirmation too ("QRM5TZ
// Imethibitishwa"); a word of that length before "Confirmed" is no code.
TEST(SmsCodes, AShortCodeOpensItsConfirmation) {
  for (const char* form : kForms) {
    for (const char* amount : {"1,000.00", "45,500.00"}) {
      for (const char* code : {"QRM5TZ", "4KX9P2", "QK7M2P1", "A1B2C3D"}) {
        const std::string text = put(put(form, "{CODE}", code), "{AMT}", amount);
        expect_reference(text, code);
      }
      for (const char* word : {"SALARY", "Refund", "PAYMENT", "Deposit"}) {
        const std::string text = put(put(form, "{CODE}", word), "{AMT}", amount);
        expect_reference(text, std::nullopt);
      }
    }
  }
}

// A bank's own code that opens its message right before the amount is the movement's
// reference; the other service's code after its label is not. A word or a code without its
// amount after it opens nothing.
TEST(SmsCodes, ABanksOwnCodeBeforeTheAmountIsTheReference) {
  const std::pair<const char*, const char*> cases[] = {
      {"KCB2610264417203  KES 1,000.00 sent from 118****204 to 254****613 - LUCY WAIRIMU on "
       "2026-10-26 09:15:00 AM. M-PESA REF: TJQ5H28LMA",
       "KCB2610264417203"},
      {"FT26300AB12CD UGX 50,000 sent to 256772000111 - JOHN OKELLO on 26/10/2026. Ref: "
       "77123456789",
       "FT26300AB12CD"},
      {"KCB2610264417203 sent KES 1,000.00 to 254****613 - LUCY WAIRIMU. M-PESA REF: TJQ5H28LMA",
       "TJQ5H28LMA"},
      {"TRANSFERRED KES 1,000.00 to 254****613 - LUCY WAIRIMU. M-PESA REF: TJQ5H28LMA",
       "TJQ5H28LMA"},
  };
  for (const auto& [text, reference] : cases) expect_reference(text, reference);
}

}  // namespace
}  // namespace tindo
