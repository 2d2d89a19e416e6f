#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/error.hpp"
#include "momo/import_kind.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo {
namespace {

using Rows = std::vector<StatementRow>;

// date, details, amount, money in, money out, direction, fee, reference
const Mapping kAllColumns{0, 1, 2, 3, 4, 5, 6, 7};

TEST(StatementReader, PicksTheMostFrequentDelimiter) {
  const std::pair<const char*, char> cases[] = {
      {"a,b,c;d;e;f", ';'},  // equal counts: the later one
      {"a,b,c,d;e", ','},   {"a\tb;c", '\t'}, {"nothing here", '\t'}, {"", '\t'},
  };
  for (const auto& [sample, delimiter] : cases) {
    SCOPED_TRACE(sample);
    EXPECT_EQ(pick_delimiter(sample), delimiter);
  }
  EXPECT_EQ(first_lines("1\n2\n3\n4", 2), "1\n2");
  EXPECT_EQ(first_lines("1\n2", 5), "1\n2");
}

TEST(StatementReader, ReadsQuotedCellsAndLineEnds) {
  const std::pair<const char*, Rows> cases[] = {
      {"a,,b", {{"a", "", "b"}}},
      {"\"x, y\nz\",2", {{"x, y\nz", "2"}}},
      {"\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
      {"\"quoted\" after,2", {{"quoted after", "2"}}},
      {"pre\"mid,dle\"post,2", {{"premid,dlepost", "2"}}},
      {"a,b\r\nc,d\re,f\n", {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
      {"a\n\n,,\n  ,  \nb", {{"a"}, {"b"}}},
      {"  padded  ,\"  quoted  \"", {{"padded", "quoted"}}},
      {"last,row", {{"last", "row"}}},
      {"\"open at the end", {{"open at the end"}}},
      {"\"closed at the end\"", {{"closed at the end"}}},
  };
  for (const auto& [text, rows] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(read_statement_rows(text, ','), rows);
  }
}

TEST(StatementReader, GuessesColumnsFromHeaderTexts) {
  // Columns of date, details, amount, money in, money out, direction, fee and reference.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"Date", "Description", "Amount", "Balance"}, "[0,1,2,null,null,null,null,null]"},
      {{"Completion Time", "Details", "Paid In", "Withdrawn", "Balance"},
       "[0,1,null,2,3,null,null,null]"},
      // "Debit/Credit" says which way each row went.
      {{"Transaction ID", "Date", "Debit/Credit", "Total", "Charges"},
       "[1,3,null,null,null,2,4,0]"},
      {{"Date", "Credit/Debit", "Amount", "Details"}, "[0,3,2,null,null,1,null,null]"},
      {{"ID", "TYPE", "Value Date", "Value", "Fee"}, "[2,null,3,null,null,1,4,0]"},
      {{"Date", "Date", " ", "Cr", "Dr", "Narration", "Ref No"}, "[0,5,null,3,4,null,null,6]"},
      {{"Date", "Value Date", "Transaction Details", "Ref Number", "Money In", "Money Out"},
       "[0,2,null,4,5,null,null,3]"},
      {{"Column 1", "Column 2"}, "[null,null,null,null,null,null,null,null]"},
  };
  for (const auto& [headers, mapping] : cases) {
    SCOPED_TRACE(headers.front() + "...");
    EXPECT_EQ(mapping_json(guess_statement_columns(headers)),
              mapping_json(read_mapping(JsonValue::parse(mapping))));
  }
}

TEST(StatementReader, FindsTheHeaderRowWithinTheFirst25Rows) {
  Rows rows = {{"ACME BANK"}, {"Statement for", "May"}, {"Date", "Details", "Amount"}};
  EXPECT_EQ(find_header_row(rows), 2u);
  rows = {{"Date", "Details"}, {"Date", "Money in"}};
  EXPECT_EQ(find_header_row(rows), 1u);
  Rows late(25, StatementRow{"title"});
  late.push_back({"Date", "Amount"});
  EXPECT_EQ(find_header_row(late), std::nullopt);
  EXPECT_EQ(default_column_headers(3),
            (std::vector<std::string>{"Column 1", "Column 2", "Column 3"}));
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

// One statement's movements as "kind amount fee payee", in row order, and its skipped rows.
std::pair<std::vector<std::string>, int64_t> read_movements(std::string_view text) {
  const StatementRead read = read_statement(text, std::nullopt);
  std::vector<std::string> movements;
  for (const ParsedMovement& m : read.records) {
    movements.push_back(std::string(import_kind_text(*m.kind)) + " " + std::to_string(m.amount) +
                        " " + std::to_string(m.fee) + " " + m.payee);
  }
  return {movements, read.skipped};
}

TEST(StatementReader, ReadsWhatTheColumnsBesideTheRolesSay) {
  const struct {
    const char* what;
    const char* text;
    std::vector<std::string> movements;
    int64_t skipped;
  } cases[] = {
      {"rows that failed or were undone moved no money",
       "Receipt,Date,Details,Transaction Status,Amount\n"
       "R1,2025-01-02,Sale,Completed,500\n"
       "R2,2025-01-02,Sale,Failed,600\n"
       "R3,2025-01-03,Sale,Declined,700\n"
       "R4,2025-01-03,Sale,Transaction Unsuccessful,800\n"
       "R5,2025-01-03,Sale,Transaction Successful,900\n"
       "R6,2025-01-04,Sale,Reversed,100\n"
       "R7,2025-01-04,Sale,Cancelled,100\n",
       {"income 500 0 Sale", "income 900 0 Sale"},
       5},
      {"the name beside each of From and To, not the number",
       "Id,Date,Type,From,From Name,To,To Name,Amount,Fee\n"
       "1,2025-02-01,Transfer,FRI:256700111222/MSISDN,Brian Okello,FRI:256700999888/MSISDN,"
       "Ruth Nakato,-5000,100\n"
       "2,2025-02-02,Transfer,FRI:256700333444/MSISDN,John Ssali,FRI:256700111222/MSISDN,"
       "Brian Okello,7000,0\n"
       "3,2025-02-03,Cash out,FRI:256700111222/MSISDN,Brian Okello,FRI:256700555666/MSISDN,"
       "Kisenyi Agents,-20000,400\n",
       {"expense 5000 100 Ruth Nakato", "income 7000 0 John Ssali",
        "transfer_out 20000 400 Kisenyi Agents"},
       0},
      {"the name beside the number and the wallet's account id, not the id",
       "Id,Date,From,From account,From name,Amount\n"
       "7001,03/05/2025 08:15,FRI:256701234567/MSISDN,FRI:88001234/MM,OKWIR SAMUEL,\"4,000\"\n"
       "7002,03/05/2025 11:40,FRI:256709876543/MSISDN,FRI:88005678/MM,Harriet Kyomugisha,500\n",
       {"income 4000 0 Okwir Samuel", "income 500 0 Harriet Kyomugisha"},
       0},
      {"the owner's own name cut short after a deposit's codes names nobody",
       "Account Name:,UPENDO WOMEN GROUP\n"
       "Date,Details,Amount\n"
       "2025-05-01,MPS KQ82HD71LA UPENDO,3000\n"
       "2025-05-02,USSD/254700111222/629100200300/254711000999/ UPENDO,1500\n"
       "2025-05-03,MPS 254733000111 KQ90PL22XZ ROSE ATIENO,2000\n"
       "2025-05-04,USSD/254700111222/629100200301/254722000888/ WANJALA,900\n",
       {"income 3000 0 MPS KQ82HD71LA UPENDO",
        "income 1500 0 USSD/254700111222/629100200300/254711000999/ UPENDO",
        "income 2000 0 Rose Atieno", "income 900 0 Wanjala"},
       0},
      {"names only: the owner's own is the one in most rows",
       "Date,Sender Name,Receiver Name,Amount\n"
       "2025-02-01,AMINA SAIDI,ZUBERI ALLY,-4000\n"
       "2025-02-02,HALIMA JUMA,AMINA SAIDI,9000\n",
       {"expense 4000 0 Zuberi Ally", "income 9000 0 Halima Juma"},
       0},
      {"money in that nobody sent is the owner's own cash",
       "Date\tType\tAmount\tSender\tReceiver\n"
       "2025-04-01\tDEPOSIT\t30000\t\t250788000111\n"
       "2025-04-02\tDEPOSIT\t20000\t250788222333 Alice Mukamana\t250788000111\n"
       "2025-04-03\tTRANSFER\t-5000\t250788000111\t250788444555 Eric Gasana\n",
       {"transfer_in 30000 0 ", "income 20000 0 Alice Mukamana", "expense 5000 0 Eric Gasana"},
       0},
      {"a bank on the other side is the owner's own account there",
       "Date,Details,Amount\n"
       "2025-03-01,Received From 100101373 STANBIC BANK UGANDA,200000\n"
       "2025-03-02,Sent to 0772000111 BANKOLE ADE,-5000\n"
       "2025-03-03,Paid to 4391279 Equity Bank Kenya Limited,-10000\n",
       {"transfer_in 200000 0 Stanbic Bank Uganda", "expense 5000 0 Bankole Ade",
        "transfer_out 10000 0 Equity Bank Kenya Limited"},
       0},
      {"a tax or duty column is a fee, with or without a fee column",
       "Date,Details,Amount,Excise Duty,Tax\n"
       "2025-01-05,Sent to 0772000111 OKELLO JAMES,-10000,15,5\n",
       {"expense 10000 20 Okello James"},
       0},
      {"a counterparty column names the payee; a charge keeps none",
       "Date,Narration,Counterparty,Money In,Money Out\n"
       "2025-03-01,Transfer,0712000111 - GRACE WANJIRU,1500,\n"
       "2025-03-02,Transaction charge,EQUITY BANK,,30\n",
       {"income 1500 0 Grace Wanjiru", "expense 30 0 Transaction charge"},
       0},
      {"a party's number or short name beside its name column is no payee",
       "Transaction ID,Date,Transaction Type,Receiver/Sender Mobile,Receiver/Sender Name,Amount\n"
       "101,2026-12-12,Money Received,256752123456,JOHN DOE,50000\n"
       "102,2026-12-12,Bill Payment,UMEME,UMEME LTD,-15000\n",
       {"income 50000 0 John Doe", "expense 15000 0 Umeme Ltd"},
       0},
      {"Kiswahili columns of money put in and taken out, and the wording around the name",
       "Tarehe,Maelezo,Kumbukumbu,Kutoa,Kuweka,Salio\n"
       "12/12/2026,Uhamisho kutoka JOHN MUSHI,CRD1234561,,50000,60000\n"
       "12/12/2026,TIPS TRANSFER FROM JANE MUSHI/NMB,CRD1234563,,30000,90000\n"
       "12/12/2026,Malipo kwa LUKU 12345678901,CRD1234562,20000,,70000\n",
       {"income 50000 0 John Mushi", "income 30000 0 Jane Mushi", "expense 20000 0 Luku"},
       0},
      {"French wording around the name, and a withdrawal",
       "Date,Libellé,Débit,Crédit,Solde\n"
       "12/12/2026,Virement reçu de JEAN BOSCO,,50000,60000\n"
       "12/12/2026,Paiement à SIMBA SUPERMARKET,20000,,40000\n"
       "12/12/2026,Retrait GAB KIGALI,10000,,30000\n",
       {"income 50000 0 Jean Bosco", "expense 20000 0 Simba Supermarket",
        "transfer_out 10000 0 Retrait GAB KIGALI"},
       0},
      {"a card issuer's narration: the merchant after the network's reference",
       "Posting Date,Details,Debit,Credit\n"
       "08/07/2025,VISA IssuerPOS Purchase610001:22025070702410484009260001MICROSOFT#G1003"
       "28343MSBILL.INFO       IE,25.00,\n"
       "28/07/2025,VISA IssuerPOS Purchase840001:220250728001604840JE5Y9B5XZOHO-ZOHO CORP      "
       "SINGAPORE         SG,212.40,\n",
       {"expense 25 0 Microsoft", "expense 212 0 Zoho Corp"},
       0},
      {"a party's number gives way to the name the details give",
       "Date,Details,Other Party,Amount\n"
       "2026-12-12,Received from JOHN DOE,256752123456,50000\n",
       {"income 50000 0 John Doe"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [movements, skipped] = read_movements(c.text);
    EXPECT_EQ(movements, c.movements);
    EXPECT_EQ(skipped, c.skipped);
  }
}

TEST(StatementReader, GuessesTheHeadersOfMoreExports) {
  // Columns of date, details, amount, money in, money out, direction, fee and reference.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"Date", "Transaction Details", "Withdrawals", "Deposits", "Balance"},
       "[0,1,null,3,2,null,null,null]"},
      {{"Value Date", "Narrative", "Outflow", "Inflow"}, "[0,1,null,3,2,null,null,null]"},
      {{"Txn Date", "Txn Type", "Account Type", "Amount", "Transaction Cost"},
       "[0,null,3,null,null,1,4,null]"},
      {{"Completion Time", "Details", "Paid In", "Withdrawn", "Reason Type"},
       "[0,1,null,2,3,null,null,null]"},
      {{"Tarehe", "Maelezo", "Kumbukumbu", "Kiasi", "Ada", "Salio"}, "[0,1,3,null,null,null,4,2]"},
      {{"Tran Date", "Particulars", "Withdrawals", "Lodgements", "D/C"},
       "[0,1,null,3,2,4,null,null]"},
      {{"Value Dt", "Narration", "Amount"}, "[0,1,2,null,null,null,null,null]"},
      {{"Namba ya Muamala", "Tarehe na Muda", "Aina ya Muamala", "Kiasi (TZS)", "Makato"},
       "[1,null,3,null,null,2,4,0]"},
      // "ada" inside an English word is no fee.
      {{"Date", "Canada Branch", "Amount"}, "[0,null,2,null,null,null,null,null]"},
  };
  for (const auto& [headers, mapping] : cases) {
    SCOPED_TRACE(headers.front() + "...");
    EXPECT_EQ(mapping_json(guess_statement_columns(headers)),
              mapping_json(read_mapping(JsonValue::parse(mapping))));
  }
  const auto [movements, skipped] = read_movements(
      "Tarehe;Maelezo;Kumbukumbu;Kiasi;Ada;Salio\n"
      "01/05/2025;Malipo kwa JUMA ALLY;TX1;-15,000;500;85,000\n");
  EXPECT_EQ(movements.size(), 1u);
  EXPECT_TRUE(movements[0].starts_with("expense 15000 500 ")) << movements[0];
  EXPECT_EQ(skipped, 0);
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

// A transfer that names both its sides: the payee is the side that is not the owner's, and one
// party on both sides is the owner moving money between its own accounts.
TEST(StatementReader, ReadsBothSidesOfATransfer) {
  const struct {
    StatementRow row;
    const char* kind;
    const char* payee;
  } cases[] = {
      {{"2025-06-02", "IB FT FROM ZAWADI TO ZAWADI TRADERS LIMITED  Transfer t", "-900"},
       "transfer_out",
       "Zawadi Traders Limited"},
      {{"2025-06-02", "FT REF 55 FROM ZAWADI TRADERS LIMITED TO ZAWADI", "900"},
       "transfer_in",
       "Zawadi Traders Limited"},
      {{"2025-06-02", "TRANSFER FROM JOHN KAMAU TO ZAWADI TRADERS", "900"}, "income", "John Kamau"},
      {{"2025-06-02", "TRANSFER FROM ZAWADI TRADERS TO JOHN OTIENO", "-900"},
       "expense",
       "John Otieno"},
      {{"2025-06-02", "Transfer from M-Shwari to M-PESA", "900"}, "transfer_in", "M-Shwari"},
      // "from" or "to" alone names one side only.
      {{"2025-06-02", "Cash In from Agent MOSES OKELLO", "900"}, "transfer_in", "Moses Okello"},
      {{"2025-06-02", "Boda to town", "-900"}, "expense", "Boda to town"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row[1]);
    const auto got = parse_statement_row(c.row, kAllColumns);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->payee, c.payee);
  }
}

TEST(StatementReader, ReadsKiswahiliColumnsAndTypes) {
  const std::pair<std::vector<std::string>, const char*> headers[] = {
      {{"Tarehe", "Maelezo", "Imetolewa", "Imewekwa", "Salio"}, "[0,1,null,3,2,null,null,null]"},
      {{"Tarehe", "Maelezo", "Mapato", "Matumizi"}, "[0,1,null,2,3,null,null,null]"},
  };
  for (const auto& [names, mapping] : headers) {
    SCOPED_TRACE(names[2]);
    EXPECT_EQ(mapping_json(guess_statement_columns(names)),
              mapping_json(read_mapping(JsonValue::parse(mapping))));
  }
  const std::pair<StatementRow, const char*> rows[] = {
      {{"2025-06-02", "JUMA ALLY", "5000", "", "", "Kutuma pesa"}, "expense"},
      {{"2025-06-02", "JUMA ALLY", "-5000", "", "", "Kupokea pesa"}, "income"},
      {{"2025-06-02", "JUMA ALLY", "-5000", "", "", "Umetumiwa"}, "income"},
      {{"2025-06-02", "Wakala 4455", "5000", "", "", "Kutoa pesa"}, "transfer_out"},
      {{"2025-06-02", "Wakala 4455", "-5000", "", "", "Kuweka pesa"}, "transfer_in"},
      {{"2025-06-02", "Duka", "5000", "", "", "Kununua"}, "expense"},
  };
  for (const auto& [row, kind] : rows) {
    SCOPED_TRACE(row[5]);
    const auto got = parse_statement_row(row, kAllColumns);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(kind));
  }
}

TEST(StatementReader, ReadsWhatTheWholeStatementSays) {
  const struct {
    const char* what;
    const char* text;
    std::vector<std::string> movements;
  } cases[] = {
      {"a column with signs of its own says the way, whatever the type's words",
       "Id,Date,Type,From Name,To Name,Amount\n"
       "1,2025-02-01,Payment,Rehema Salum,Mama Lishe Foods,12000\n"
       "2,2025-02-02,Debit,Tatu Mwinyi,Mama Lishe Foods,8000\n"
       "3,2025-02-03,Payment,Mama Lishe Foods,Kariakoo Traders,-5000\n",
       {"income 12000 0 Rehema Salum", "income 8000 0 Tatu Mwinyi",
        "expense 5000 0 Kariakoo Traders"}},
      {"without a sign of its own, the type still says the way",
       "Date,Details,Type,Amount\n"
       "2025-02-01,Rehema Salum,Payment,12000\n"
       "2025-02-02,Tatu Mwinyi,Received,8000\n",
       {"expense 12000 0 Rehema Salum", "income 8000 0 Tatu Mwinyi"}},
      {"a lone party column: the owner's own name in most of its rows is nobody's payee",
       "Date,Details,Sender,Amount\n"
       "2025-03-01,Sale,ZUBERI ALLY,4000\n"
       "2025-03-02,Stock,DUKA LA AMANI,-9000\n"
       "2025-03-03,Rent,DUKA LA AMANI,-20000\n",
       {"income 4000 0 Zuberi Ally", "expense 9000 0 Stock", "expense 20000 0 Rent"}},
      {"money sent to or received from the name the title lines give the owner is a transfer",
       "M-PESA STATEMENT\nCustomer Name:,WANJIRU NJERI KAMAU\n"
       "Receipt No.,Completion Time,Details,Paid In,Withdrawn\n"
       "R1,2025-04-01,Customer Transfer to - 0722****111 WANJIRU NJERI,,-500\n"
       "R2,2025-04-02,Funds received from - 0711****222 WANJIRU KAMAU,900,\n"
       "R3,2025-04-03,Funds received from - 0711****333 WANJIRU OTIENO,700,\n",
       {"transfer_out 500 0 Wanjiru Njeri", "income 900 0 Wanjiru Kamau",
        "income 700 0 Wanjiru Otieno"}},
      {"a name column beside the details names the payee; a VAT column adds to the fee",
       "Date,Description,Name,Amount,Fee,VAT\n"
       "2025-03-01,Collection,ASHA JUMA,4000,,\n"
       "2025-03-02,Transfer,0754000111 OMARI SALIM,-9000,100,18\n",
       {"income 4000 0 Asha Juma", "expense 9000 118 Omari Salim"}},
      {"without receipts, a charge at its payment's very time is that payment's fee",
       "Completion Time,Details,Amount\n"
       "2025-04-02 18:42:10,Customer Transfer of Funds Charge,-13\n"
       "2025-04-02 18:42:10,Customer Transfer to - 0722****111 ANN WAMBUI,-1000\n"
       "2025-04-02 18:42:10,Customer Transfer of Funds Charge,-7\n"
       "2025-04-03 09:00:01,Pay Bill to 888880 - KPLC PREPAID Acc. 5417,-500\n"
       "2025-04-03 09:00:01,Pay Bill Charge,-5\n"
       "2025-04-03 09:00:02,Withdrawal Charge,-29\n",
       {"expense 1000 13 Ann Wambui", "expense 7 0 Customer Transfer of Funds Charge",
        "expense 500 5 Kplc Prepaid", "expense 29 0 Withdrawal Charge"}},
      {"a charge with a receipt of its own joins the payment its linked id names",
       "Receipt No.,Completion Time,Details,Paid In,Withdrawn,Linked Transaction ID\n"
       "RK2,2025-04-02 10:00:01,Business Payment Charge,,-15,RK1\n"
       "RK1,2025-04-02 10:00:00,Business Payment to 2547***915 - ESTHER WAIRIMU,,-3000,\n"
       "RK3,2025-04-02 11:00:00,Business Payment Charge,,-15,\n",
       {"expense 3000 15 Esther Wairimu", "expense 15 0 Business Payment Charge"}},
      {"an excise duty or VAT row under the payment's receipt is part of its fee",
       "Receipt,Date,Details,Amount\n"
       "TX7,2025-04-02,Sent to 0772000111 OKELLO JAMES,-10000\n"
       "TX7,2025-04-02,Transfer fee,-500\n"
       "TX7,2025-04-02,Excise Duty,-75\n"
       "TX8,2025-04-03,VAT on charges,-18\n",
       {"expense 10000 575 Okello James", "expense 18 0 VAT on charges"}},
      {"a bank's fee of the same day but no time is its own",
       "Date,Details,Amount\n"
       "2025-04-03,ATM WITHDRAWAL KAHAWA,-2000\n"
       "2025-04-03,ATM WITHDRAWAL CHARGES,-35\n",
       {"transfer_out 2000 0 Kahawa", "expense 35 0 ATM WITHDRAWAL CHARGES"}},
      {"a recipient column names the payee of each row",
       "Date,Details,Recipient,Amount\n"
       "2025-03-01,Send money,0712000111 - GRACE WANJIRU,-1500\n"
       "2025-03-02,Send money,0722000333 - PAUL MUTUA,-700\n",
       {"expense 1500 0 Grace Wanjiru", "expense 700 0 Paul Mutua"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read_movements(c.text).first, c.movements);
  }
}

// The first date that reads only one way decides how the whole column reads.
TEST(StatementReader, ReadsADateColumnWrittenMonthFirst) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Date,Details,Amount\n03/05/2025,Sale,100\n03/14/2025,Sale,200\n04/01/2025,Sale,300\n",
       {"2025-03-05", "2025-03-14", "2025-04-01"}},
      {"Date,Details,Amount\n03/05/2025,Sale,100\n14/03/2025,Sale,200\n04/01/2025,Sale,300\n",
       {"2025-05-03", "2025-03-14", "2025-01-04"}},
      {"Date,Details,Amount\n03-May-2025,Sale,100\n2025-03-14,Sale,200\n",
       {"2025-05-03", "2025-03-14"}},
  };
  for (const auto& [text, dates] : cases) {
    SCOPED_TRACE(text);
    const StatementRead read = read_statement(text, std::nullopt);
    std::vector<std::string> got;
    for (const ParsedMovement& m : read.records) got.push_back(m.date);
    EXPECT_EQ(got, dates);
  }
}

// A column its header ties to the transaction and that holds a code in every row is each
// row's transaction id: charges join their payments under it.
TEST(StatementReader, TakesTheTransactionCodesColumnAsTheReference) {
  const struct {
    const char* text;
    std::optional<int64_t> column;
    std::vector<std::string> references;
  } cases[] = {
      {"Date,Transaction,Details,Amount\n"
       "2025-05-02,TB4RT8W2QA,Customer Transfer to - 0722****111 ANN WAMBUI,-500\n"
       "2025-05-02,TB4RT8W2QA,Customer Transfer of Funds Charge,-7\n"
       "2025-05-03,TB5KP1Z9XC,Funds received from - 0711****222 ELI KOECH,900\n",
       1,
       {"TB4RT8W2QA", "TB5KP1Z9XC"}},
      // Every payment with its charge: each code stands twice, once for a charge.
      {"Date,Transaction,Details,Amount\n"
       "2025-05-02,TC1QW2ER3T,Customer Transfer to - 0722****111 ANN WAMBUI,-500\n"
       "2025-05-02,TC1QW2ER3T,Customer Transfer of Funds Charge,-7\n"
       "2025-05-03,TC2AS3DF4G,Pay Bill Online to 888880 - KPLC PREPAID,-900\n"
       "2025-05-03,TC2AS3DF4G,Pay Bill Charge,-10\n",
       1,
       {"TC1QW2ER3T", "TC2AS3DF4G"}},
      // A transaction's type, or one code on every row, is no id.
      {"Date,Transaction Type,Details,Amount\n2025-05-02,Send Money,ANN WAMBUI,-500\n",
       std::nullopt,
       {"st-2025-05-02-500-"}},
      {"Date,Branch Code,Details,Amount\n"
       "2025-05-02,BR0042,Sale,500\n2025-05-03,BR0042,Sale,600\n",
       std::nullopt,
       {"st-2025-05-02-500-", "st-2025-05-03-600-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const StatementRead read = read_statement(c.text, std::nullopt);
    EXPECT_EQ(read.mapping.reference, c.column);
    ASSERT_EQ(read.records.size(), c.references.size());
    for (size_t i = 0; i < c.references.size(); ++i) {
      EXPECT_TRUE(read.records[i].reference->starts_with(c.references[i]))
          << *read.records[i].reference;
    }
  }
  const StatementRead joined = read_statement(cases[0].text, std::nullopt);
  EXPECT_EQ(joined.records[0].fee, 7);
  const StatementRead paired = read_statement(cases[1].text, std::nullopt);
  EXPECT_EQ(paired.records[0].fee, 7);
  EXPECT_EQ(paired.records[1].fee, 10);
  // The owner's mapping is taken as given.
  EXPECT_EQ(read_statement(cases[0].text,
                           read_mapping(JsonValue::parse("[0,2,3,null,null,null,null,null]")))
                .mapping.reference,
            std::nullopt);
}

// An overdraft draw under the receipt of the payment it paid for is a movement from the
// wallet's overdraft; the payment keeps the receipt, in whichever order the two rows stand.
TEST(StatementReader, AnOverdraftDrawLeavesTheReceiptToItsPayment) {
  const std::string head = "Receipt No.,Completion Time,Details,Paid In,Withdrawn\n";
  const std::string draw = "QX41,2025-06-01 08:00:00,OverDraft of Credit Party,80.00,\n";
  const std::string payment =
      "QX41,2025-06-01 08:00:00,Merchant Payment Fuliza M-Pesa Online to 555111 - MAMA "
      "OLIECH HOTEL,,-80.00\n";
  for (const std::string& text : {head + draw + payment, head + payment + draw}) {
    SCOPED_TRACE(text);
    const StatementRead read = read_statement(text, std::nullopt);
    ASSERT_EQ(read.records.size(), 2u);
    for (const ParsedMovement& m : read.records) {
      if (m.kind == ImportKind::TransferIn) {
        EXPECT_EQ(m.payee, "Fuliza M-PESA");
        EXPECT_EQ(m.reference.value_or(""), "QX41-2");
      } else {
        EXPECT_EQ(m.payee, "Mama Oliech Hotel");
        EXPECT_EQ(m.reference.value_or(""), "QX41");
        EXPECT_EQ(*m.kind, ImportKind::Expense);
      }
    }
  }
}

// A statement copied as text out of its PDF: no delimiter parts its columns, a row's details
// may run over lines, and a summary, page footers and the header said again stand among the
// rows. Each row is read from its receipt, date and time to its status, amount and balance.
TEST(StatementReader, ReadsAStatementCopiedOutOfItsPdf) {
  const std::string head =
      "M-PESA FULL STATEMENT\nCustomer Name: JOSEPH MUTHOMI\nSUMMARY\nTRANSACTION TYPE PAID IN "
      "PAID OUT\nSEND MONEY: 0.00 1,200.00\nTOTAL: 3,000.00 1,213.00\nDETAILED STATEMENT\n"
      "Receipt No. Completion Time Details Transaction Status Paid In Withdrawn Balance\n";
  const std::string rows =
      "UA6JT4XZ1B 2026-01-06 19:02:55 Customer Transfer of Funds Charge Completed -13.00 "
      "1,787.00\n"
      "UA6JT4XZ1B 2026-01-06 19:02:55 Customer Transfer to -\n2547******361 ONESMO\nMUTUA\n"
      "Completed -1,200.00 1,800.00\n"
      "Page 1 of 2\n"
      "Receipt No. Completion Time Details Transaction Status Paid In Withdrawn Balance\n"
      // a row whose end never came, then one read whole on its line
      "UA5HF2QW8X 2026-01-05 10:00:00 Customer Transfer to - 0722***111 LOST\n"
      "UA3KD7PL2M 2026-01-03 08:12:40 Funds received from - 07******418 Calvin Otieno Completed "
      "3,000.00 3,000.00\n";
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const char c : head + rows) {
      if (c == '\n') {
        text += end;
      } else {
        text += c;
      }
    }
    SCOPED_TRACE(end);
    const StatementRead read = read_statement(text, std::nullopt);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].payee, "Onesmo Mutua");
    EXPECT_EQ(read.records[0].amount, 1200);
    EXPECT_EQ(read.records[0].fee, 13);
    EXPECT_EQ(read.records[0].reference.value_or(""), "UA6JT4XZ1B");
    EXPECT_EQ(*read.records[0].kind, ImportKind::Expense);
    EXPECT_EQ(read.records[1].payee, "Calvin Otieno");
    EXPECT_EQ(read.records[1].amount, 3000);
    EXPECT_EQ(*read.records[1].kind, ImportKind::Income);
    EXPECT_EQ(read.records[1].date, "2026-01-03");
  }
  // Rows with both money columns filled, and the same header in a delimited file, which is no
  // such text.
  const std::pair<const char*, int64_t> single[] = {
      {"Receipt No. Completion Time Details Transaction Status Paid In Withdrawn Balance\n"
       "UA1KD7PL2M 2026-01-01 08:00:00 Funds received from - PETER KAMAU Completed 500.00 0.00 "
       "500.00\n",
       500},
      {"Receipt No.,Completion Time,Details,Transaction Status,Paid In,Withdrawn,Balance\n"
       "UA1KD7PL2M,2026-01-01 08:00:00,Funds received from - PETER KAMAU,Completed,\"1,500.00\","
       ",500.00\n",
       1500},
  };
  for (const auto& [text, amount] : single) {
    SCOPED_TRACE(text);
    const StatementRead read = read_statement(text, std::nullopt);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].amount, amount);
    EXPECT_EQ(read.records[0].payee, "Peter Kamau");
  }
  // A row that never ends is refused once it is longer than a row may be.
  const std::string endless =
      "Receipt No. Completion Time Details Transaction Status Paid In Withdrawn Balance\n"
      "UA1KD7PL2M 2026-01-01 08:00:00 " +
      std::string(4 << 20, 'x');
  EXPECT_THROW((void)read_statement(endless, std::nullopt), Error);
}

TEST(StatementReader, ReadsTheOwnersMapping) {
  const Mapping m = read_mapping(JsonValue::parse(R"({"date":0,"amount":3,"fee":null,"other":9})"));
  EXPECT_EQ(mapping_json(m).dump(),
            R"({"date":0,"details":null,"amount":3,"money_in":null,"money_out":null,)"
            R"("direction":null,"fee":null,"reference":null})");
  EXPECT_EQ(mapping_json(read_mapping(JsonValue::parse("[1,null,2,null,null,null,null,0]"))),
            Json::parse(R"({"date":1,"details":null,"amount":2,"money_in":null,"money_out":null,
                            "direction":null,"fee":null,"reference":0})"));
  for (const char* bad : {R"({"date":-1})", R"({"date":"0"})", R"({"date":1.5})", "[0,1]",
                          "[0,1,2,3,4,5,6,7,8]", "\"date\"", "7"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)read_mapping(JsonValue::parse(bad)), JsonMismatch);
  }
}

}  // namespace
}  // namespace tindo
