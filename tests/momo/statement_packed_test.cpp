// Bank narrations that pack the other party among codes: fields parted by slashes after the
// channel's code, a payer's name and account between colons, an agent's deposit that names the
// depositor after "=>", a card terminal's number before the merchant, a transaction code before
// or after the name, the bank or wallet the party uses after its name, the card that paid after
// the merchant, and an id written after "REF:" in the reference column.
#include <gtest/gtest.h>

#include <string>

#include "momo/import_kind.hpp"
#include "momo/statement_reader.hpp"

namespace tindo {
namespace {

// date, details, amount, reference
const Mapping kWithReference{0, 1, 2, {}, {}, {}, {}, 3};

struct Packed {
  const char* details;
  const char* payee;
};

TEST(StatementPackedNarrations, NameThePartyAmongTheCodes) {
  const Packed cases[] = {
      // Slashes after a channel's code: the bank or number, the party, the note.
      {"EFT/ABSA/KATUSIIME GRACE/TUITION T2", "Katusiime Grace"},
      {"IFT/MUGISHA ROBERT PAUL/LOAN REPAYMENT", "Mugisha Robert Paul"},
      {"MOMO/256701223344/NAKAYIZA ESTHER/RENT", "Nakayiza Esther"},
      {"RTGS/CR/BUKOTO TRADERS LTD/INV 0412", "Bukoto Traders Ltd"},
      {"MMP/RKD3L9Q2ZX/0700112233/OTIENO BRIAN", "Otieno Brian"},
      {"nip/kuda/Chidi Obi/transfer", "Chidi Obi"},
      // A payer's name and account between colons, after the account paid into.
      {"TIPS TRANSFER TO KILIMO CO:Zuhura ally salum:961100223344 N/A", "Zuhura ally salum"},
      {"TO KILIMO CO:BARAKA J. MOSHI:01522334455 N/A", "Baraka J. Moshi"},
      // An agent's deposit: the depositor after "=>".
      {"Cash Deposit - 301 - WAKALA TEMEKE - Agency Banking Description MC118XYZ @20633445566@ => "
       "REHEMA SAIDI",
       "Rehema Saidi"},
      {"Funds Transfer - Mobile Banking Description 5566 => Daudi Mollel", "Daudi Mollel"},
      // A card terminal's number, two dashes, the merchant, then the padded town.
      {"POS Loc-330912847561--JAVA HOUSE ACACIA   KAMPALA      UG", "Java House Acacia"},
      // The sender after a reference, and a transaction code after the name.
      {"MPESA REF SGH27KD4LP FROM 254711098765 ROSE WAIRIMU", "Rose Wairimu"},
      {"MPESA PAYMENT TO 254711098765 ROSE WAIRIMU SGH27KD4LP", "Rose Wairimu"},
      // The bank or wallet the party uses after a dash, its account in brackets; the card
      // that paid after the merchant.
      {"Received from ASHA OMARI - CRDB (0152XXXXXXX)", "Asha Omari"},
      {"Sent to JUMA ALLY - Mixx by Yas (Tigo Pesa) (25571XXXXXXX)", "Juma Ally"},
      {"Sent to Eliya Mosha - Airtel Money (255694XXXXXX)", "Eliya Mosha"},
      {"Paid to NETFLIXCOM using card ending 4411", "Netflixcom"},
      {"Paid to DUKA LA DAWA using your card ending 4411", "Duka La Dawa"},
      // A wallet's business named after "business", an account number after "for account".
      {"Sent to business AZAM-TV 3", "Azam-Tv 3"},
      {"Sent to TIPS-NMB for account 07XXXXXXXX", "Tips-Nmb"},
      // Other texts with slashes or colons keep reading as before.
      {"AIRTIME//0772112233//MTN", "Airtime"},
      {"PAYMENT TO JOHN DOE/0772123456", "John Doe"},
      {"PAYMENT TO AZAM-TV 3/0772123456", "Azam-Tv 3"},
  };
  for (const Packed& c : cases) {
    for (const char* amount : {"-1500", "1500"}) {
      const auto record =
          parse_statement_row({"2026-03-02", c.details, amount, "FT2606"}, kWithReference);
      ASSERT_TRUE(record) << c.details;
      EXPECT_EQ(record->payee, c.payee) << c.details << " " << amount;
    }
  }
}

// Money that came in with a payer's note of fees is the payer's, not a charge of the bank's;
// the bank's own charges and interest name nobody.
TEST(StatementPackedNarrations, FeesPaidInAreNoCharge) {
  const auto in = parse_statement_row(
      {"2026-03-02", "MOMO/256701223344/NAMAGANDA JOY/SCHOOL FEES", "240000", "MM1"},
      kWithReference);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->payee, "Namaganda Joy");
  EXPECT_EQ(in->kind, ImportKind::Income);
  // The bank's own charges and interest name nobody, a slash after the charge's word or not.
  for (const char* details : {"SMS ALERT CHARGES", "LEDGER FEES/APR 26", "EXCISE DUTY/EFT"}) {
    const auto charge =
        parse_statement_row({"2026-03-02", details, "-2500", "CH1"}, kWithReference);
    ASSERT_TRUE(charge) << details;
    EXPECT_EQ(charge->payee, "") << details;
    EXPECT_EQ(charge->kind, ImportKind::Expense) << details;
  }
  for (const char* details : {"CREDIT INTEREST", "Interest Earned"}) {
    const auto interest =
        parse_statement_row({"2026-03-02", details, "1840", "IN1"}, kWithReference);
    ASSERT_TRUE(interest) << details;
    EXPECT_EQ(interest->payee, "") << details;
  }
}

TEST(StatementPackedNarrations, ReferenceLosesTheRefLabel) {
  const struct {
    const char* cell;
    const char* id;
  } cases[] = {
      {"REF:19bd7c60dae84833", "19bd7c60dae84833"},
      {"ref:A1B2C3", "A1B2C3"},
      {"REFUND42", "REFUND42"},
      {"REF:", "REF:"},
      {"FT26061Q7K2M", "FT26061Q7K2M"},
  };
  for (const auto& c : cases) {
    const auto record =
        parse_statement_row({"2026-03-02", "Payment to SHOP", "-1500", c.cell}, kWithReference);
    ASSERT_TRUE(record) << c.cell;
    EXPECT_EQ(record->reference.value_or(""), c.id) << c.cell;
  }
}

}  // namespace
}  // namespace tindo
