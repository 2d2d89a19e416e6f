// The forms a statement's details take around the other party, in the wordings of several
// wallets and banks, in English and Kiswahili: each form gives the name as the payee, whatever
// the name's length and letter case and wherever a phone, till or account number stands, and
// the kind its wording says.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "momo/import_kind.hpp"
#include "momo/statement/statement_cases.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo {
namespace {

// date, details, amount
const Mapping kDetailsAndAmount{0, 1, 2, {}, {}, {}, {}, {}};

// The names put in each form: as the statement writes them and as the payee reads.
constexpr std::pair<std::string_view, std::string_view> kNames[] = {
    {"AMINA", "Amina"},
    {"PETER KAMAU", "Peter Kamau"},
    {"Grace Akinyi Otieno", "Grace Akinyi Otieno"},
    {"MAMA NJERI SHOP LTD", "Mama Njeri Shop Ltd"},
};

// `{N}` stands for the name, `{P}` for a phone number, `{T}` for a till, agent or paybill
// number, `{A}` for a bank account number.
struct Form {
  const char* text;
  bool out;
  const char* kind;
};

std::string filled(std::string_view form, std::string_view name) {
  std::string text;
  for (size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '{' && i + 2 < form.size() && form[i + 2] == '}') {
      switch (form[i + 1]) {
        case 'N':
          text += name;
          break;
        case 'P':
          text += "254722618304";
          break;
        case 'T':
          text += "512749";
          break;
        case 'A':
          text += "0150099887766";
          break;
      }
      i += 2;
    } else {
      text += form[i];
    }
  }
  return text;
}

void expect_forms(std::initializer_list<Form> forms) {
  for (const Form& form : forms) {
    for (const auto& [written, payee] : kNames) {
      const std::string details = filled(form.text, written);
      SCOPED_TRACE(details);
      const auto got = parse_statement_row({"2025-06-02", details, form.out ? "-900" : "900"},
                                           kDetailsAndAmount);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->payee, payee);
      EXPECT_EQ(import_kind_text(*got->kind), std::string_view(form.kind));
    }
  }
}

TEST(StatementForms, WalletWordingsInEnglish) {
  expect_forms({
      {"Payment to {N}", true, "expense"},
      {"Payment to {N} {P}", true, "expense"},
      {"Payment to {P} {N}", true, "expense"},
      {"Merchant Payment to {N}", true, "expense"},
      {"Merchant Payment to {T} - {N}", true, "expense"},
      {"Customer Transfer to {P} - {N}", true, "expense"},
      {"Customer Transfer to {P}- {N}", true, "expense"},
      {"Customer Transfer to {P}-{N}", true, "expense"},
      {"Customer Payment to Small Business to {P} - {N}", true, "expense"},
      {"Pay Bill to {T} - {N} Acc. {A}", true, "expense"},
      {"Pay Bill Online to {T} - {N} Acc. 55", true, "expense"},
      {"Buy Goods to {T} - {N}", true, "expense"},
      {"Sent to {N} {P}", true, "expense"},
      {"Sent money to {P} {N}", true, "expense"},
      {"Sent Money to {P} - {N}", true, "expense"},
      {"Send Money to {N}", true, "expense"},
      {"Transfer to {N}", true, "expense"},
      {"Money transfer to {N} {P}", true, "expense"},
      {"Funds received from {N} - {P}", false, "income"},
      {"Funds received from {P} - {N}", false, "income"},
      {"Received from {N} {P}", false, "income"},
      {"Money received from {P} {N}", false, "income"},
      {"Payment received from {N}", false, "income"},
      {"Business Payment from {T} - {N}", false, "income"},
      // Paid for by the overdraft, to the one named.
      {"Merchant Payment Fuliza M-Pesa Online to {T} - {N}", true, "expense"},
      {"Pay Bill Fuliza M-Pesa to {T} - {N} Acc. {A}", true, "expense"},
      {"Customer Transfer Fuliza M-Pesa to - {P} {N}", true, "expense"},
      // Money a reversal sent back is the owner's own again.
      {"Send Money Reversal via API from - {N}", false, "transfer_in"},
      {"Send Money Reversal via API from - {P} {N}", false, "transfer_in"},
  });
}

// Cash taken out or put in at an agent is the owner's own money moving; the agent is the payee.
TEST(StatementForms, AgentsInEnglish) {
  expect_forms({
      {"Withdrawal at Agent {T} - {N}", true, "transfer_out"},
      {"Customer Withdrawal At Agent Till {T} - {N}", true, "transfer_out"},
      {"Cash Withdrawal at Agent {T} {N}", true, "transfer_out"},
      {"Cash Out at Agent {N}", true, "transfer_out"},
      {"Cash out to {N} {P}", true, "transfer_out"},
      {"Deposit of Funds at Agent Till {T} - {N}", false, "transfer_in"},
      {"Deposit at Agent {T} - {N}", false, "transfer_in"},
      {"Cash In from Agent {N}", false, "transfer_in"},
      {"Cash In from {N} {P}", false, "transfer_in"},
      {"Cash deposit at agent {N}", false, "transfer_in"},
  });
}

TEST(StatementForms, WalletWordingsInKiswahili) {
  expect_forms({
      {"Malipo kwa {N}", true, "expense"},
      {"Umetuma kwa {P} {N}", true, "expense"},
      {"Umelipa {N}", true, "expense"},
      {"Imetumwa kwa {N}", true, "expense"},
      {"Kutoa pesa kwa wakala {T} - {N}", true, "transfer_out"},
      {"Umepokea kutoka kwa {N} {P}", false, "income"},
      {"Kuweka pesa kwa wakala {N}", false, "transfer_in"},
      {"Umewekewa pesa na wakala {N}", false, "transfer_in"},
      {"Umetuma pesa kwa {N} {P}", true, "expense"},
      {"Kutuma pesa kwa {P} {N}", true, "expense"},
      {"Malipo ya bili kwa {N}", true, "expense"},
      {"Lipa kwa simu {N}", true, "expense"},
      {"Umetoa pesa kwa wakala {N} {T}", true, "transfer_out"},
      {"Umepokea pesa kutoka kwa {N}", false, "income"},
      {"Imepokelewa kutoka {N}", false, "income"},
      {"Pesa imepokelewa kutoka kwa {P} {N}", false, "income"},
  });
}

TEST(StatementForms, BankNarrations) {
  expect_forms({
      {"MPESA TRF TO {N}", true, "expense"},
      {"MPESA TRF FROM {N}", false, "income"},
      {"MPESA C2B {P} {N}", false, "income"},
      {"MPESA PAYBILL {T} - {N}", true, "expense"},
      {"MPESA PAYBILL {T} - {P} - {N}", false, "income"},
      {"RTGS/EFT {N}", true, "expense"},
      {"RTGS/EFT {N}", false, "income"},
      {"RTGS TO {N}", true, "expense"},
      {"RTGS FROM {N}", false, "income"},
      {"EFT TO {N} A/C {A}", true, "expense"},
      {"EFT FROM {N} A/C {A}", false, "income"},
      {"IB TRANSFER TO {N}", true, "expense"},
      {"INWARD TRF FROM {N}", false, "income"},
      {"PESALINK FROM {N}", false, "income"},
      {"STANDING ORDER TO {N}", true, "expense"},
      {"STANDING ORDER - {N} LOAN REPAYMENT", true, "expense"},
      {"EFT FROM {N} SALARY MAR 26", false, "income"},
      {"INWARD CLEARING CHQ 000418 {N}", true, "expense"},
      {"CHQ PAID {N}", true, "expense"},
      {"CASH DEPOSIT BY {N}", false, "transfer_in"},
      {"INTERNET BANKING PAYMENT TO {N}", true, "expense"},
      {"MOBILE BANKING TRF TO {P} {N}", true, "expense"},
      {"AIRTEL MONEY TRF TO {P} {N}", true, "expense"},
      {"POS PURCHASE {N} KAMPALA", true, "expense"},
      {"POS PURCHASE {N} NAIROBI KE", true, "expense"},
      {"CARD PURCHASE {N} DAR ES SALAAM TZ", true, "expense"},
      // A channel's code glued to its wording by a colon; fields parted by slashes, the purpose
      // after the name; a reference word before its number; the bank or wallet the money went
      // through after the name.
      {"TIPS:TRANSFER FROM {N} MPESA {P}", false, "income"},
      {"POS:{N} NAIROBI KE", true, "expense"},
      {"RTGS OUTWARD/{N}/HOUSE RENT", true, "expense"},
      {"EFT INWARD/{N}/INV 2231", false, "income"},
      {"INWARD EFT FROM {N} REF INV 2231", false, "income"},
      {"PESALINK TO {N} KCB", true, "expense"},
      {"TRANSFER FROM {N} TIGOPESA {P}", false, "income"},
      {"{N} PAYMENT METER 04123456789", true, "expense"},
      {"Paid to {N} MoMoPay {T}", true, "expense"},
  });
}

// Codes and references a bank or wallet writes beside the name: a wallet payment's code, phone,
// account and paybill joined by dashes, a card terminal's numbers and codes after the merchant,
// a deposit slip's reference before the depositor, and the owner's own number that bought a
// bundle after the seller, whose till number is glued to its name.
TEST(StatementForms, CodesAndReferencesBesideTheName) {
  expect_forms({
      {"QX4TB7LMZP-{P}-MPESAC2B_{T}-{N}", false, "income"},
      {"QX4TB7LMZP-{P}-{A}-MPESAC2B_{T}-{N}", false, "income"},
      {"QX4TB7LMZP-{P}-MPESAC2B_400 200-{N}", false, "income"},
      {"{N} {T} {A} QZ7K2PLM 88341902", true, "expense"},
      {"CASH DEP BY {N}", false, "transfer_in"},
      {"CASH DEP HSE-B7 {N}", false, "transfer_in"},
      {"DEPOSIT REF SLP40917 {N}", false, "income"},
      {"Customer Bundle Purchase to {T}{N} by - {P} JOAN OWINO", true, "expense"},
  });
}

// A name that begins with a word a channel's wording also uses, or ends with a number, is whole;
// details of nothing but the bank's wording name nobody and are the payee as they stand.
TEST(StatementForms, NamesThatOnlyLookLikeWording) {
  const std::pair<const char*, const char*> cases[] = {
      {"MOBILE WORLD LTD", "Mobile World Ltd"},
      {"M-PESA Overdraw", "M-PESA Overdraw"},
      {"Money Tree Traders", "Money Tree Traders"},
      {"Standing Room Cafe", "Standing Room Cafe"},
      {"Internet Cafe 24", "Internet Cafe 24"},
      {"Boda to town 17", "Boda to town 17"},
      {"Nairobi Java House", "Nairobi Java House"},
      {"Kampala Fresh Foods", "Kampala Fresh Foods"},
      {"Jean-Pierre Habimana-Uwase", "Jean-Pierre Habimana-Uwase"},
      {"Depot Hardware Ltd", "Depot Hardware Ltd"},
      {"SALARY BULK PAYMENT", "SALARY BULK PAYMENT"},
      {"CASH DEP", "CASH DEP"},
  };
  for (const auto& [details, payee] : cases) {
    SCOPED_TRACE(details);
    const auto got = parse_statement_row({"2025-06-02", details, "-900"}, kDetailsAndAmount);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
  }
}

// A loan the bank pays out or takes back without naming a lender, and a move to or from the
// owner's own account, are transfers that name nobody: their details, a transfer's leading words
// cut, are the payee; a lender named is paid as anyone is.
TEST(StatementForms, TheBanksOwnLoanAndTheOwnersOwnAccountNameNobody) {
  const struct {
    const char* details;
    const char* amount;
    const char* kind;
    const char* payee;
  } cases[] = {
      {"LOAN DISBURSEMENT", "1000000", "transfer_in", "LOAN DISBURSEMENT"},
      {"LOAN REPAYMENT", "-200000", "transfer_out", "LOAN REPAYMENT"},
      {"TRANSFER TO OWN ACCOUNT 0123456789", "-300000", "transfer_out", "OWN ACCOUNT 0123456789"},
      {"TRF FROM OWN A/C 0123456789", "300000", "transfer_in", "TRF FROM OWN A/C 0123456789"},
      {"CHEQUE DEPOSIT", "250000", "income", "CHEQUE DEPOSIT"},
      {"WALLET TO BANK 256772000111", "50000", "transfer_in", "WALLET TO BANK 256772000111"},
      {"Bank to Wallet Transfer", "-50000", "transfer_out", "Bank to Wallet Transfer"},
      {"STANDING ORDER - HELB LOAN REPAYMENT", "-3000", "expense", "Helb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.details);
    const auto got = parse_statement_row({"2025-06-02", c.details, c.amount}, kDetailsAndAmount);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(import_kind_text(*got->kind), std::string_view(c.kind));
    EXPECT_EQ(got->payee, c.payee);
  }
}

// A column that names the other party gives the payee beside details that name nobody,
// whatever name the export gives the column.
// A salary or a dividend a bank paid is earnings; other money from a bank is the owner's own. A
// party column that names a product of a wallet ("KCB M-PESA") keeps its whole name.
TEST(StatementForms, ABanksSalaryIsEarningsAndAProductKeepsItsWalletsName) {
  const StatementRead read = read_statement(
      "Receipt No.,Completion Time,Details,Other Party,Paid In,Withdrawn,Balance\n"
      "UA5HF2QW8N,2026-01-05 12:30:11,Salary Payment from 504900 - NCBA BANK via API,NCBA "
      "BANK,25000.00,,30000.00\n"
      "UA4HF2QW8M,2026-01-04 12:30:11,Funds received from 504900 - NCBA BANK,NCBA "
      "BANK,2000.00,,5000.00\n"
      "UA3HF2QW8L,2026-01-03 12:30:11,KCB M-PESA Withdraw,KCB M-PESA,1000.00,,3000.00\n",
      std::nullopt);
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.records[0].kind, ImportKind::Income);
  EXPECT_EQ(read.records[0].payee, "Ncba Bank");
  EXPECT_EQ(read.records[1].kind, ImportKind::TransferIn);
  EXPECT_EQ(read.records[2].kind, ImportKind::TransferIn);
  EXPECT_EQ(read.records[2].payee, "Kcb M-Pesa");
}

TEST(StatementForms, APartyColumnUnderOtherNamesGivesThePayee) {
  for (const char* header : {"Originator", "Payer", "Payer Name", "Mteja", "Jina la Mteja"}) {
    SCOPED_TRACE(header);
    const StatementRead read =
        read_statement(std::string("Date,Details,") + header +
                           ",Amount,Balance\n13/12/2026,Money received,OKELLO JAMES,20000,50000\n"
                           "13/12/2026,Money sent,NAKATO SARAH,-10000,40000\n",
                       std::nullopt);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].payee, "Okello James");
    EXPECT_EQ(read.records[1].payee, "Nakato Sarah");
  }
}

// The other party where a wallet's statement names more than it: a card gateway's merchant in
// its account field, an agent without the place its till stands, a fund without the wallet
// that runs it. The wording around each that is no such case keeps the name whole.
TEST(StatementForms, NamesInsideWhatTheWalletAddsAroundThem) {
  const struct {
    const char* details;
    bool out;
    const char* payee;
    const char* kind;
  } cases[] = {
      {"Card Pay Bill Online to 903470 - M-PESA GlobalPay Acc. Netflix NF7Q2K91 Los Gatos US", true,
       "Netflix", "expense"},
      {"Pay Bill Online to 903470 - M-PESA Global Pay Acc. Bolt Food BF55Z1X Tallinn EE", true,
       "Bolt Food", "expense"},
      {"Pay Bill Online to 888880 - KPLC PREPAID Acc. 01459027713", true, "Kplc Prepaid",
       "expense"},
      {"Customer Withdrawal At Agent Till 513377 - WANJOHI TRADERS Kitengela Namanga Road", true,
       "Wanjohi Traders", "transfer_out"},
      {"Deposit of Funds at Agent Till 402118 - AMANI MOBILE SHOP Kisumu Jubilee Market", false,
       "Amani Mobile Shop", "transfer_in"},
      {"Customer Withdrawal At Agent Till 513377 - JOSEPH MBUGUA Ltd", true, "JOSEPH MBUGUA Ltd",
       "transfer_out"},
      {"Customer Withdrawal At Agent Till 513377 - Kiprop Holdings ltd Eldoret", true,
       "Kiprop Holdings ltd Eldoret", "transfer_out"},
      {"Unit Trust Purchase to 4145555 - ZIIDI MMF by M-PESA UnitTrust", true, "Ziidi",
       "transfer_out"},
      {"Unit Trust Withdraw From 4145555 - ZIIDI by MPESA", false, "Ziidi", "transfer_in"},
      {"Pay Bill to 222111 - SOKO BY THE LAKE", true, "Soko By The Lake", "expense"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.details);
    const auto got =
        parse_statement_row({"2025-06-02", c.details, c.out ? "-900" : "900"}, kDetailsAndAmount);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, c.payee);
    EXPECT_EQ(import_kind_text(*got->kind), std::string_view(c.kind));
  }
}

TEST(StatementReader, PayeesLoseTheStatementsWordingAndNumbers) {
  const std::pair<const char*, const char*> cases[] = {
      {"Customer Transfer to - 2547***123 JOHN OTIENO", "John Otieno"},
      {"Merchant Payment to 123456 - CORNER SHOP", "Corner Shop"},
      {"Received from 0712345678, MARY AKINYI", "Mary Akinyi"},
      {"Funds received from - 2547******89 Peter Kamau", "Peter Kamau"},
      {"Pay Bill to 888880 - KPLC PREPAID Acc. 12345678", "Kplc Prepaid"},
      {"Business Payment from 300300 - ACME LTD via API. Original conversation ID is 123",
       "Acme Ltd"},
      {"Customer Withdrawal At Agent Till 123456 - MAMA MBOGA SHOP", "Mama Mboga Shop"},
      {"Buy Goods Online to 5544 - JAVA HOUSE", "Java House"},
      // A name beside a phone, till or account number is the payee, not the number.
      {"250788214907 Jean Bosco Niyonzima", "Jean Bosco Niyonzima"},
      {"Diane Ingabire 43862", "Diane Ingabire"},
      {"Agent Olivier 250788305126", "Agent Olivier"},
      {"MPESA C2B 254722618304 PETER KAMAU", "Peter Kamau"},
      {"EQUITEL SEND MONEY TO 0733416208 SIMON KARIUKI", "Simon Kariuki"},
      {"Money sent to 255748203615 ELIZABETH MBWAMBO", "Elizabeth Mbwambo"},
      {"Sent Money to 752904318 , KATO DENIS", "Kato Denis"},
      {"MOMO PUSH TO 250788214907 NIYONZIMA", "Niyonzima"},
      {"Yas PostPaid (100100)", "Yas PostPaid"},
      {"+256772000000", "+256772000000"},
      {"0722****903 - 256 772", "0722****903 - 256 772"},
      {"Shop 12 Kampala 2024", "Shop 12 Kampala 2024"},
      {"Towels and more", "Towels and more"},
      {"Boda to town", "Boda to town"},
      // Cash taken out where no agent is named.
      {"Cash out at agent till 5544", "Cash withdrawal"},
      {"Cash Out at the Agent", "Cash withdrawal"},
      {"Cash out at agent KATO STORES", "Kato Stores"},
  };
  for (const auto& [details, payee] : cases) {
    SCOPED_TRACE(details);
    const auto got = parse_statement_row({"2024-03-05", details, "-900"}, kAllColumns);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
  }
}

TEST(StatementReader, PayeesLoseTheWordingAroundTheName) {
  const std::pair<StatementRow, const char*> cases[] = {
      {{"2025-06-02", "ATM WDL KAMPALA ROAD", "-900"}, "Kampala Road"},
      {{"2025-06-02", "SALARY MARCH 2025 ZAWADI TRADERS LTD", "900"}, "Zawadi Traders Ltd"},
      {{"2025-06-02", "Cash Out at Agent HALIMA JUMA", "-900"}, "Halima Juma"},
      {{"2025-06-02", "Cash In from Agent MOSES OKELLO", "900"}, "Moses Okello"},
      {{"2025-06-02", "Interest from ACACIA SAVINGS", "900"}, "Acacia Savings"},
      {{"2025-06-02", "Bill payment Azam TV (200300)", "-900"}, "Azam TV"},
      {{"2025-06-02", "Received from NMB; ZUBERI ALLY", "900"}, "Zuberi Ally"},
      {{"2025-06-02", "MoKash Savings Deposit", "-900"}, "MoKash Savings"},
      {{"2025-06-02",
        "Business Payment from 300600 - Umoja Savings Account via API. Conversation 77", "900"},
       "Umoja Savings Account"},
      {{"2025-06-02", "Pay Bill to 888880 - KPLC PREPAID Account 54170", "-900"}, "Kplc Prepaid"},
      // Airtime, and cash taken out with no agent named, go by the names a message's do.
      {{"2025-06-02", "Airtime Purchase", "-900"}, "Airtime"},
      {{"2025-06-02", "Buy airtime for 0772123456", "-900"}, "Airtime"},
      {{"2025-06-02", "ATM WITHDRAWAL", "-900"}, "Cash withdrawal"},
      {{"2025-06-02", "Withdrawn at agent 445566", "-900"}, "Cash withdrawal"},
      // A charge names nobody the owner paid; wording alone names nobody: the details are the
      // payee as they stand.
      {{"2025-06-02", "SMS ALERT CHARGES", "-900"}, "SMS ALERT CHARGES"},
      {{"2025-06-02", "Transfer", "-900"}, "Transfer"},
      // A month, a link word or "Agent" starts no wording of its own.
      {{"2025-06-02", "May Nakato", "900"}, "May Nakato"},
      {{"2025-06-02", "Agent Halima 255754000111", "-900"}, "Agent Halima"},
      {{"2025-06-02", "In Touch Salon", "-900"}, "In Touch Salon"},
      {{"2025-06-02", "Kamau Hardware Payment", "-900"}, "Kamau Hardware"},
  };
  for (const auto& [row, payee] : cases) {
    SCOPED_TRACE(row[1]);
    const auto got = parse_statement_row(row, kAllColumns);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
  }
}

TEST(StatementReader, PayeesFromTheNarrationsOfBanksAndKiswahiliWallets) {
  const std::pair<StatementRow, const char*> cases[] = {
      // A narration of fields parted by a mark: the name is the field without digits.
      {{"2025-06-02", "GB#X0091827364510#KIVU TRADING COMPANY#INV20250044", "900"},
       "Kivu Trading Company"},
      {{"2025-06-02", "RTGS|FT2509112233|NEEMA HARDWARE LTD|SUPPLIES", "-900"},
       "Neema Hardware Ltd"},
      {{"2025-06-02", "#AMANI#", "900"}, "Amani"},
      // Slashes of a date or an account part no fields.
      {{"2025-06-02", "Paid to KAMAU/SONS 12/03", "-900"}, "Kamau/Sons 12/03"},
      // The wording and the dash before a name both go.
      {{"2025-06-02", "SALARY APRIL 2025 - BARAKA DAIRIES LTD", "900"}, "Baraka Dairies Ltd"},
      // After a number, a note of the date or of an id is no name: the details, their leading
      // words cut, are the payee.
      {{"2025-06-02", "Sent to 0772110220 on 02/06/2025", "-900"}, "0772110220 on 02/06/2025"},
      {{"2025-06-02", "Received from 200300400. Sender TID 88812", "900"},
       "200300400. Sender TID 88812"},
      {{"2025-06-02", "Sent to 0772110220 ROSE NAMUSOKE", "-900"}, "Rose Namusoke"},
      {{"2025-06-02", "Sent to ROSE NAMUSOKE on 02/06/2025", "-900"}, "Rose Namusoke"},
      {{"2025-06-02", "Paid to UMEME LTD Ref 55210", "-900"}, "Umeme Ltd"},
      {{"2025-06-02", "Paid to On The Go Salon", "-900"}, "On The Go Salon"},
      {{"2025-06-02", "Paid to JOHN DOE A/C 0123456789", "-900"}, "John Doe"},
      // A card payment's merchant without the place of its terminal.
      {{"2025-06-02", "POS PURCHASE AMANI MARKET KG 11 AVE", "-900"}, "Amani Market"},
      {{"2025-06-02", "CARD PURCHASE SHOPRITE LUGOGO UG", "-900"}, "Shoprite Lugogo"},
      {{"2025-06-02", "POS 0042 JAVA HOUSE WESTLANDS", "-900"}, "Java House Westlands"},
      {{"2025-06-02", "JAVA HOUSE 12 NAIROBI KE", "-900"}, "Java House 12 Nairobi Ke"},
      // A number masked with letters is a number too.
      {{"2025-06-02", "Received from 2567XXXXX412 ZAINA NAKITTO", "900"}, "Zaina Nakitto"},
      {{"2025-06-02", "MAXX 0722xxx903", "-900"}, "Maxx"},
      // Kiswahili wording before the name.
      {{"2025-06-02", "Malipo kwa JUMA ALLY", "-900"}, "Juma Ally"},
      {{"2025-06-02", "Umepokea kutoka kwa 255713000111 HALIMA MUSA", "900"}, "Halima Musa"},
      {{"2025-06-02", "Umetuma kwa - 0754000222 PETRO MASANJA", "-900"}, "Petro Masanja"},
      {{"2025-06-02", "Kwame Mensah", "-900"}, "Kwame Mensah"},
      {{"2025-06-02", "Kutoa pesa kwa wakala 445566 - NURU SHOP", "-900"}, "Nuru Shop"},
      {{"2025-06-02", "Kuweka pesa kwa wakala ZUBERI ALLY", "900"}, "Zuberi Ally"},
      {{"2025-06-02", "Nunua muda wa maongezi", "-900"}, "Airtime"},
  };
  for (const auto& [row, payee] : cases) {
    SCOPED_TRACE(row[1]);
    const auto got = parse_statement_row(row, kAllColumns);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
  }
}

}  // namespace
}  // namespace tindo
