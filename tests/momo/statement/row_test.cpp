// Bank narrations that pack the other party among codes: fields parted by slashes after the
// channel's code, a payer's name and account between colons, an agent's deposit that names the
// depositor after "=>", a card terminal's number before the merchant, a transaction code before
// or after the name, the bank or wallet the party uses after its name, the card that paid after
// the merchant, a savings group's deposits and agents' slips, cheques, a bank's own words for
// reversals, sweeps and charges, and an id written after "REF:" or a word for none in the
// reference column.
#include <gtest/gtest.h>

#include <string>

#include "momo/import_kind.hpp"
#include "momo/statement/statement_cases.hpp"
#include "momo/statement/statement_reader.hpp"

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
      // A savings group's deposits: the wallet's code, the payer's number, the wallet's
      // transaction code and the member's number around a name cut short or run together.
      {"MPS 254733102948 TK71PQZ3AB Grace akinyi otieno 044", "Grace akinyi otieno"},
      {"MPS 254790215836 TK28MWQ5RD 001932# PETER K MAINA", "Peter K Maina"},
      {"MPS 254728330194 TK94LDX7HE WAFULAJOHNBARA", "Wafulajohnbara"},
      {"MPS 254110947263", "MPS 254110947263"},
      {"EAZZY-FUNDS TRNSF FRM ALICE WANJIKU NDERITU", "Alice Wanjiku Nderitu"},
      {"APP/DANIEL OMONDI OCHIENG/", "Daniel Omondi Ochieng"},
      {"EAZZYPAY/254719284650/07STK/22418093/100947216538/",
       "EAZZYPAY/254719284650/07STK/22418093/100947216538/"},
      // An agent's deposit: the depositor before "T-BY:" or a glued "TBY:", the slip after.
      {"KARIUKI JAMES T-BY:/139482016573/03-08-", "Kariuki James"},
      {"MUTUA HARDWARETBY:/436118204957/11-08-2026 09:41", "Mutua Hardware"},
      {"PAYED BY:PLOT-4B/250519382740/12-08-2026 14:05:10",
       "PAYED BY:PLOT-4B/250519382740/12-08-2026 14:05:10"},
      // A phone paid from the bank, a dash, then a name or a note that names nobody.
      {"BANK TO MOBILE 254722904183-MRS WANJIRU KA", "Mrs Wanjiru Ka"},
      {"BANK TO MOBILE 254722904183-RENT PAYMENT", "BANK TO MOBILE 254722904183-RENT PAYMENT"},
      // Cheques: a presented cheque names nobody; a cheque's number joined to its word, the
      // drawer, then the bank's code.
      {"ChequeNo.000154 Presented-CHQ-154", "ChequeNo.000154 Presented-CHQ-154"},
      {"CHQ:004512 TUMAINI WHOLESALERS", "Tumaini Wholesalers"},
      {"CHQ:000288 BAHATI STORES B7731902", "Bahati Stores"},
      // The code after the wording, a payer named alone after a USSD transfer, a bulk payout
      // and an overdraft's sweep that name nobody.
      {"REVERSED QWE7RT2093KL KAMAU HARDWARE", "Kamau Hardware"},
      {"USSD/KILIMO BORA ENTERPRISES/", "Kilimo Bora Enterprises"},
      {"07199000111 EAZZYBIZ TRSF MPESA", "07199000111 EAZZYBIZ TRSF MPESA"},
      {"SWEEP TRF FROM: 204OD00001837", "SWEEP TRF FROM: 204OD00001837"},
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
// the bank's own charges and interest name nobody and keep their details as the payee.
TEST(StatementPackedNarrations, FeesPaidInAreNoCharge) {
  const auto in = parse_statement_row(
      {"2026-03-02", "MOMO/256701223344/NAMAGANDA JOY/SCHOOL FEES", "240000", "MM1"},
      kWithReference);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->payee, "Namaganda Joy");
  EXPECT_EQ(in->kind, ImportKind::Income);
  // The bank's own charges and interest name nobody, a slash after the charge's word or not:
  // their details are the payee.
  for (const char* details : {"SMS ALERT CHARGES", "LEDGER FEES/APR 26", "EXCISE DUTY/EFT",
                              "DEBIT ALERT CRG RT0912345", "INT.COLL 01-06-2026 TO 30-06-2026"}) {
    const auto charge =
        parse_statement_row({"2026-03-02", details, "-2500", "CH1"}, kWithReference);
    ASSERT_TRUE(charge) << details;
    EXPECT_EQ(charge->payee, details) << details;
    EXPECT_EQ(charge->kind, ImportKind::Expense) << details;
  }
  for (const char* details : {"CREDIT INTEREST", "Interest Earned"}) {
    const auto interest =
        parse_statement_row({"2026-03-02", details, "1840", "IN1"}, kWithReference);
    ASSERT_TRUE(interest) << details;
    EXPECT_EQ(interest->payee, details) << details;
  }
}

// What a bank's own words say of the kind: a reversal and an overdraft's sweep bring the
// owner's money back, an agent's withdrawal is the owner's cash, "Agent" alone begins a name.
TEST(StatementPackedNarrations, BankWordsSayTheKind) {
  const struct {
    const char* details;
    const char* amount;
    ImportKind kind;
    const char* payee;
  } cases[] = {
      {"REVERSED QWE7RT2093KL KAMAU HARDWARE", "2500", ImportKind::TransferIn, "Kamau Hardware"},
      {"SWEEP TRF FROM: 204OD00001837", "3000", ImportKind::TransferIn,
       "SWEEP TRF FROM: 204OD00001837"},
      {"AGENT WDL KT41ZQ88LMN2", "-5000", ImportKind::TransferOut, "Cash withdrawal"},
      {"BANK TO MOBILE 254722904183-RENT PAYMENT", "-8000", ImportKind::Expense,
       "BANK TO MOBILE 254722904183-RENT PAYMENT"},
      {"Agent Olivier Habimana", "-4000", ImportKind::Expense, "Agent Olivier Habimana"},
      {"REVERSED QWE7RT2093KL KAMAU HARDWARE", "-2500", ImportKind::Expense, "Kamau Hardware"},
  };
  for (const auto& c : cases) {
    const auto record =
        parse_statement_row({"2026-03-02", c.details, c.amount, "FT2606"}, kWithReference);
    ASSERT_TRUE(record) << c.details;
    EXPECT_EQ(record->kind, c.kind) << c.details << " " << c.amount;
    EXPECT_EQ(record->payee, c.payee) << c.details << " " << c.amount;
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
      // A bank's word for no id leaves the row's own.
      {"N/A", ""},
      {"n/a", ""},
      {"-", ""},
      {"NA", "NA"},
  };
  for (const auto& c : cases) {
    const auto record =
        parse_statement_row({"2026-03-02", "Payment to SHOP", "-1500", c.cell}, kWithReference);
    ASSERT_TRUE(record) << c.cell;
    if (*c.id) {
      EXPECT_EQ(record->reference.value_or(""), c.id) << c.cell;
    } else {
      // The row's own id, made from its date, amount and details, stands in.
      EXPECT_TRUE(record->reference.value_or("").starts_with("st-")) << c.cell;
    }
  }
}

struct RowCase {
  StatementRow row;
  const char* kind;  // nullptr: the row is skipped
  int64_t amount;
  std::optional<std::string> hint;
};

TEST(StatementReader, ReadsAmountsDirectionsKindsAndHints) {
  const RowCase cases[] = {
      {{"2024-03-05", "Sale", "0", "500"}, "income", 500, std::nullopt},
      {{"2024-03-05", "Airtime", "", "", "1,000"}, "expense", 1000, "Airtime"},
      {{"2024-03-05", "Both", "", "500", "700"}, "income", 500, std::nullopt},
      {{"2024-03-05", "Stock", "5000", "", "", "DR"}, "expense", 5000, std::nullopt},
      {{"2024-03-05", "Refund", "-5000", "", "", "CR"}, "income", 5000, std::nullopt},
      {{"2024-03-05", "Refund", "-5000", "", "", "Payment received"}, "income", 5000, std::nullopt},
      {{"2024-03-05", "Refund", "-5000", "", "", "Incoming"}, "income", 5000, std::nullopt},
      {{"2024-03-05", "Move", "-5000", "", "", "Transfer"}, "expense", 5000, std::nullopt},
      {{"2024-03-05", "Move", "5000", "", "", "Transfer"}, "income", 5000, std::nullopt},
      // A wallet's transaction types name the way too.
      {{"2024-03-05", "Okello", "5000", "", "", "Send Money"}, "expense", 5000, std::nullopt},
      {{"2024-03-05", "Shop", "5000", "", "", "Buy Goods"}, "expense", 5000, std::nullopt},
      {{"2024-03-05", "Kiosk", "500", "", "", "Airtime Purchase"}, "expense", 500, std::nullopt},
      {{"2024-03-05", "Okello", "-5000", "", "", "Receive Money"}, "income", 5000, std::nullopt},
      {{"2024-03-05", "Okello", "5000", "", "", "D"}, "expense", 5000, std::nullopt},
      {{"2024-03-05", "Okello", "-5000", "", "", "C"}, "income", 5000, std::nullopt},
      {{"2024-03-05", "Odd", "5000", "", "", "Paid In"}, "expense", 5000, std::nullopt},
      {{"2024-03-05", "Fee for transfer", "", "", "100"}, "expense", 100, "Fees & Tax"},
      {{"2024-03-05", "Fee: transfer", "", "", "100"}, "expense", 100, std::nullopt},
      {{"2024-03-05", "Transfer fee", "", "", "100"}, "expense", 100, std::nullopt},
      {{"2024-03-05", "Fee for transfer", "", "100"}, "income", 100, std::nullopt},
      {{"2024-03-05", "", "-100", "", "", "levy"}, "expense", 100, "Fees & Tax"},
      {{"2024-03-05", "Cash withdrawal at agent", "", "", "20,000"},
       "transfer_out",
       20000,
       std::nullopt},
      {{"2024-03-05", "Agent", "", "", "20,000", "cash out"}, "transfer_out", 20000, std::nullopt},
      {{"2024-03-05", "Cash deposit", "", "20,000"}, "transfer_in", 20000, std::nullopt},
      {{"2024-03-05", "Deposit at agent", "", "20,000"}, "transfer_in", 20000, std::nullopt},
      {{"2024-03-05", "Deposit", "", "20,000"}, "income", 20000, std::nullopt},
      {{"2024-03-05", "Umeme token", "(45,000.50)"}, "expense", 45001, "Utilities"},
      {{"not a date", "Sale", "500"}, nullptr, 0, std::nullopt},
      {{"2024-03-05", "Sale", "", "", ""}, nullptr, 0, std::nullopt},
      {{"2024-03-05", "Sale", "abc"}, nullptr, 0, std::nullopt},
      {{"2024-03-05"}, nullptr, 0, std::nullopt},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.row.size() > 1 ? c.row[1] : c.row[0]);
    const auto got = parse_statement_row(c.row, kAllColumns);
    if (c.kind == nullptr) {
      EXPECT_FALSE(got.has_value());
      continue;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->amount, c.amount);
    EXPECT_EQ(got->category_hint, c.hint);
    EXPECT_TRUE(got->confident);
    EXPECT_EQ(got->provider, "");
    EXPECT_FALSE(got->balance.has_value());
  }
}

TEST(StatementReader, FillsTheRestOfTheRecord) {
  const struct {
    StatementRow row;
    const char* payee;
    const char* reference;
    int64_t fee;
    const char* raw;
  } cases[] = {
      {{"05/03/2024 10:00", "", "-15000"},
       "",
       "st-2024-03-05-15000-811c9dc5",
       0,
       "05/03/2024 10:00 |  | -15000"},
      {{"2024-03-05", "Airtime", "-500", "", "", "", "(250)"},
       "Airtime",
       "st-2024-03-05-500-a76d56a6",
       250,
       "2024-03-05 | Airtime | -500 |  |  |  | (250)"},
      // Names are tidied as a message's are.
      {{"2024-03-05", "Payment received from JOHN DOE", "", "7,000", "", "", "", "TX99"},
       "John Doe",
       "TX99",
       0,
       "2024-03-05 | Payment received from JOHN DOE |  | 7,000 |  |  |  | TX99"},
      {{"2024-03-05", "TO  Mama Rose ", "900"}, "Mama Rose", "st-2024-03-05-900-", 0, nullptr},
      {{"2024-03-05", "fromage", "900"}, "fromage", nullptr, 0, nullptr},
      {{"2024-03-05",
        "Paid to A very long business name that goes on and on and on past sixty characters",
        "-900"},
       "A very long business name that goes on and on and on past si",
       nullptr,
       0,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row[1]);
    const auto got = parse_statement_row(c.row, kAllColumns);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, c.payee);
    EXPECT_EQ(got->fee, c.fee);
    EXPECT_EQ(got->date, "2024-03-05");
    if (c.reference != nullptr) {
      EXPECT_TRUE(got->reference->starts_with(c.reference)) << *got->reference;
    }
    if (c.raw != nullptr) {
      EXPECT_EQ(got->raw, c.raw);
    }
  }
}

// Cash moved at an agent or a cash machine, and money moved to or from the owner's savings,
// loan or overdraft account, stays the owner's; a charge is always spent.
TEST(StatementReader, MovesBetweenTheOwnersOwnPlacesAreTransfers) {
  const std::pair<StatementRow, const char*> cases[] = {
      {{"2025-06-02", "M-Shwari Deposit", "", "", "2,000"}, "transfer_out"},
      {{"2025-06-02", "M-Shwari Withdraw", "", "2,000"}, "transfer_in"},
      {{"2025-06-02", "OverDraft of Credit Party", "", "450"}, "transfer_in"},
      {{"2025-06-02", "OD Loan Repayment to 232323 - M-PESA Overdraw", "-300"}, "transfer_out"},
      {{"2025-06-02", "KCB M-PESA Target Deposit", "-1000"}, "transfer_out"},
      {{"2025-06-02", "Loan from MoKash", "15000"}, "transfer_in"},
      {{"2025-06-02", "Songesha repayment", "-8000"}, "transfer_out"},
      {{"2025-06-02", "ATM WDL GARDEN CITY", "-50000"}, "transfer_out"},
      {{"2025-06-02", "CASH DEPOSIT ATM 0042", "80000"}, "transfer_in"},
      {{"2025-06-02", "Kampala Road", "60000", "", "", "Cash In"}, "transfer_in"},
      {{"2025-06-02", "FUNDS TRANSFER TO OWN ACCOUNT 0150099887766", "-90000"}, "transfer_out"},
      {{"2025-06-02", "FT FROM OWN A/C 0150099887766", "90000"}, "transfer_in"},
      // Words that only hold "atm" are no cash machine; a charge is never a transfer.
      {{"2025-06-02", "POS TREATMENT ROOM", "-50000"}, "expense"},
      {{"2025-06-02", "ATM CHARGE GARDEN CITY", "-35"}, "expense"},
      {{"2025-06-02", "Withdrawal Charge", "-29"}, "expense"},
      {{"2025-06-02", "Loan from Kiva Traders", "15000"}, "income"},
      {{"2025-06-02", "Deposit", "15000"}, "income"},
  };
  for (const auto& [row, kind] : cases) {
    SCOPED_TRACE(row[1]);
    const auto got = parse_statement_row(row, kAllColumns);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(kind));
  }
}

}  // namespace
}  // namespace tindo
