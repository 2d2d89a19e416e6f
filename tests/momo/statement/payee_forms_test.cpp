// The forms a statement's details take around the other party, in the wordings of several
// wallets and banks, in English and Kiswahili: each form gives the name as the payee, whatever
// the name's length and letter case and wherever a phone, till or account number stands, and
// the kind its wording says.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "momo/import_kind.hpp"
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

}  // namespace
}  // namespace tindo
