// Rows of wallet and bank exports that their columns and layouts make easy to misread: a status
// or a levy written in Kiswahili, a column of the other party's details, details that a PDF's
// text carries on below the amounts, a narration that names an account before the name, and
// one signed amount column beside the fee columns.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "momo/import_kind.hpp"
#include "momo/statement/statement_cases.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo {
namespace {

// A row whose status says it failed, was cancelled or stopped moved no money, in English or in
// Kiswahili, under any of the names a status column goes by; a completed row is read.
TEST(StatementExports, AStatusThatSaysTheRowFailedMovedNoMoney) {
  const struct {
    const char* status;
    bool moved;
  } statuses[] = {
      {"Completed", true},      {"Imekamilika", true},    {"Imefanikiwa", true},
      {"IMEKAMILIKA", true},    {"Failed", false},        {"Cancelled", false},
      {"Imeshindwa", false},    {"IMESHINDWA", false},    {"Imeghairiwa", false},
      {"Imesitishwa", false},   {"Haikufanikiwa", false}, {"Muamala haukufanikiwa", false},
      {"Umeshindikana", false}, {"Imebatilishwa", false}, {"Imekataliwa", false},
  };
  for (const char* header : {"Status", "Transaction Status", "Hali", "Hali ya Muamala"}) {
    for (const auto& [status, moved] : statuses) {
      SCOPED_TRACE(std::string(header) + ": " + status);
      const StatementRead read = read_statement(
          std::string("Tarehe,Maelezo,") + header + ",Kiasi\n" +
              "2026-03-02,Umetuma kwa 0713000444 ZAWADI MREMA," + status + ",-2500\n",
          std::nullopt);
      EXPECT_EQ(read.records.size(), moved ? 1u : 0u);
      EXPECT_EQ(read.skipped, moved ? 0 : 1);
    }
  }
}

// The fee of a row is the sum of its fee-like columns: a charge, a fee and a government levy
// ("Tozo") or duty ("Ushuru"), whichever of them comes first and whatever language heads it.
TEST(StatementExports, ALevyColumnAddsToTheFee) {
  const struct {
    const char* header;
    const char* cells;  // after the date and the details
    const char* movement;
  } cases[] = {
      {"Date,Details,Amount,Tozo,Balance", "-4000,7,61000", "expense 4000 7 Zawadi Mrema"},
      {"Date,Details,Amount,Fee,Tozo,Balance", "-4000,30,7,61000", "expense 4000 37 Zawadi Mrema"},
      {"Date,Details,Amount,Tozo,Charges,Balance", "-4000,7,30,61000",
       "expense 4000 37 Zawadi Mrema"},
      {"Date,Details,Amount,Tozo,Excise Duty,Balance", "-4000,7,30,61000",
       "expense 4000 37 Zawadi Mrema"},
      {"Tarehe,Maelezo,Kiasi,Ada,Tozo,Salio", "-4000,30,7,61000", "expense 4000 37 Zawadi Mrema"},
      {"Tarehe,Maelezo,Kiasi,Tozo,Ada,Salio", "-4000,7,30,61000", "expense 4000 37 Zawadi Mrema"},
      {"Tarehe,Maelezo,Kiasi,Makato,Tozo la Serikali,Salio", "-4000,30,7,61000",
       "expense 4000 37 Zawadi Mrema"},
      {"Tarehe,Maelezo,Kiasi,Ushuru,Ada,Salio", "-4000,7,30,61000", "expense 4000 37 Zawadi Mrema"},
      {"Tarehe,Maelezo,Kiasi,Ada,Gharama,Tozo,Salio", "-4000,30,5,7,61000",
       "expense 4000 42 Zawadi Mrema"},
      // Money in that the levy column leaves empty.
      {"Date,Details,Amount,Fee,Tozo,Balance", "4000,,,61000", "income 4000 0 Zawadi Mrema"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const bool out = c.cells[0] == '-';
    EXPECT_EQ(
        movements_of(std::string(c.header) + "\n2026-03-02," + (out ? "Sent to" : "Received from") +
                     " 0713000444 ZAWADI MREMA," + c.cells + "\n"),
        std::vector<std::string>{c.movement});
  }
}

// A "Details" column beside a description of the row's type holds the other party: its name is
// the payee where the description names nobody; a description that names someone keeps its name,
// and a charge names nobody but keeps its own description as the payee.
TEST(StatementExports, ADetailsColumnBesideTheDescriptionGivesThePayee) {
  for (const char* description : {"Description", "Narration", "Transaction Description"}) {
    SCOPED_TRACE(description);
    EXPECT_EQ(movements_of(std::string("Date,") + description + ",Details,Amount\n" +
                           "2026-03-02,Send Money,254711222333 - KEZIA WAMALWA,-1500\n"
                           "2026-03-03,Funds Transfer,0722333444 OMONDI BARASA,900\n"
                           "2026-03-04,Payment to TUMAINI HARDWARE,Invoice 2231,-700\n"
                           "2026-03-05,Transaction charge,254711222333 - KEZIA WAMALWA,-30\n"),
              (std::vector<std::string>{
                  "expense 1500 0 Kezia Wamalwa", "income 900 0 Omondi Barasa",
                  "expense 700 0 Tumaini Hardware", "expense 30 0 Transaction charge"}));
  }
}

// A column of the other party's details gives the payee: the name, not the phone beside it,
// however the cell joins the two, also in a statement of a single row, too few to take its party
// for the owner's own number (which fills most cells of a till's statement).
TEST(StatementExports, TheOtherPartysColumnGivesTheNameBesideItsPhone) {
  const char* const cells[] = {
      "254711222333 - KEZIA WAMALWA", "0711222333 KEZIA WAMALWA",
      "KEZIA WAMALWA 0711222333",     "KEZIA WAMALWA - 0711222333",
      "+254711222333 KEZIA WAMALWA",  "0711***333 KEZIA WAMALWA",
      "254711222333-KEZIA WAMALWA",   "KEZIA WAMALWA",
  };
  for (const char* header :
       {"Other Party", "Other Party Info", "Counterparty", "Jina la Mhusika", "Mhusika"}) {
    for (const char* cell : cells) {
      SCOPED_TRACE(std::string(header) + ": " + cell);
      const std::string head = std::string("Date,Description,") + header + ",Amount\n";
      const std::string row = std::string(",Funds transfer,") + cell + ",";
      EXPECT_EQ(movements_of(head + "2026-03-02" + row + "-1500\n"),
                std::vector<std::string>{"expense 1500 0 Kezia Wamalwa"});
      EXPECT_EQ(
          movements_of(head + "2026-03-02" + row + "1500\n" +
                       "2026-03-09,Funds transfer,0733444555 - OMONDI BARASA,2500\n"),
          (std::vector<std::string>{"income 1500 0 Kezia Wamalwa", "income 2500 0 Omondi Barasa"}));
    }
  }
  // The details column itself holding the other party, under a type column.
  EXPECT_EQ(
      movements_of("Date,Transaction Type,Details,Amount\n"
                   "2026-03-02,Send Money,254711222333 - KEZIA WAMALWA,-1500\n"
                   "2026-03-03,Receive Money,0722333444 OMONDI BARASA,900\n"),
      (std::vector<std::string>{"expense 1500 0 Kezia Wamalwa", "income 900 0 Omondi Barasa"}));
}

// A narration that names the account the money went to or came from, then its holder: the
// holder is the payee, not the wording before the account nor its number; where no holder
// follows, or the name stands before the account, the name is read as before.
TEST(StatementExports, TheHolderAfterAnAccountNumberIsThePayee) {
  const Mapping details_and_amount{0, 1, 2, {}, {}, {}, {}, {}};
  const std::pair<std::string_view, std::string_view> names[] = {
      {"JANE WANJIKU", "Jane Wanjiku"},
      {"BARAKA", "Baraka"},
      {"Grace Akinyi Otieno", "Grace Akinyi Otieno"},
      {"TUMAINI HARDWARE LTD", "Tumaini Hardware Ltd"},
  };
  const struct {
    const char* form;  // {N}: the name
    const char* amount;
    const char* kind;
  } forms[] = {
      {"MOBILE TRANSFER TO ACCOUNT 0123456789 - {N}", "-2500", "expense"},
      {"KCB APP TO ACCOUNT 0123456789 - {N}", "-2500", "expense"},
      {"FT TO ACCOUNT 0123456789 - {N}", "-2500", "expense"},
      {"INTERNET BANKING TO ACCOUNT NO. 0123456789 - {N}", "-2500", "expense"},
      {"FUNDS TRANSFER TO ACC NO 123 - {N}", "-2500", "expense"},
      {"FUNDS TRANSFER TO ACC NO 123-{N}", "-2500", "expense"},
      {"FUNDS TRANSFER TO A/C 0150099887766 - {N}", "-2500", "expense"},
      {"Funds Transfer to Acc No: 0150099887766 {N}", "-2500", "expense"},
      {"FUNDS TRANSFER FROM ACC NO 123 - {N}", "2500", "income"},
      {"MOBILE TRANSFER FROM ACCOUNT 0123456789 - {N}", "2500", "income"},
      // The name before the account, as before.
      {"{N} Acc. 0150099887766", "-2500", "expense"},
      {"Pay Bill to 888880 - {N} Acc. 55", "-2500", "expense"},
  };
  for (const auto& form : forms) {
    for (const auto& [written, payee] : names) {
      std::string details = form.form;
      details.replace(details.find("{N}"), 3, written);
      SCOPED_TRACE(details);
      const auto got =
          parse_statement_row({"2026-03-02", details, form.amount}, details_and_amount);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->payee, payee);
      EXPECT_EQ(import_kind_text(*got->kind), std::string_view(form.kind));
    }
  }
  // No holder after the account, or only a note of the time: nobody named, and the payee is the
  // details, a transfer's leading words cut; the owner's own account stays a transfer.
  const struct {
    const char* details;
    const char* kind;
    const char* payee;
  } nameless[] = {
      {"FUNDS TRANSFER TO ACC NO 123", "expense", "FUNDS TRANSFER TO ACC NO 123"},
      {"MOBILE TRANSFER TO ACCOUNT 0123456789 on 12/03/2026", "expense",
       "MOBILE TRANSFER TO ACCOUNT 0123456789 on 12/03/2026"},
      {"TRANSFER TO OWN ACCOUNT 0123456789", "transfer_out", "OWN ACCOUNT 0123456789"},
  };
  for (const auto& [details, kind, payee] : nameless) {
    SCOPED_TRACE(details);
    const auto got = parse_statement_row({"2026-03-02", details, "-2500"}, details_and_amount);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
    EXPECT_EQ(import_kind_text(*got->kind), std::string_view(kind));
  }
}

// One signed amount column beside separate fee columns: the sign, however the export writes it
// (a minus before or after the sum, brackets), gives the direction, and the fee columns the fee.
TEST(StatementExports, OneSignedAmountColumnBesideTheFeeColumns) {
  for (const char* out : {"-1,500.00", "1,500.00-", "(1,500.00)", "1,500.00 -"}) {
    SCOPED_TRACE(out);
    EXPECT_EQ(
        movements_of(std::string("Date,Description,Amount,Fee,Excise Duty,Balance\n") +
                     "2026-03-02,Sent to 0713000444 ZAWADI MREMA,\"" + out +
                     "\",20.00,3.00,\"6,500.00\"\n"
                     "2026-03-03,Received from 0722333444 OMONDI BARASA,\"2,000.00\",0.00,"
                     "0.00,\"8,500.00\"\n"),
        (std::vector<std::string>{"expense 1500 23 Zawadi Mrema", "income 2000 0 Omondi Barasa"}));
    // Every row out, and a type column whose words say nothing of the way.
    EXPECT_EQ(movements_of(std::string("Date,Type,Details,Amount,Charges,Tozo\n") +
                           "2026-03-02,Transfer,Paid to KARIBU SUPPLIES,\"" + out + "\",25,5\n"),
              std::vector<std::string>{"expense 1500 30 Karibu Supplies"});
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

}  // namespace
}  // namespace tindo
