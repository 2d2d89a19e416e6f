// Rows of wallet and bank exports that their columns and layouts make easy to misread: a status
// or a levy written in Kiswahili, a column of the other party's details, details that a PDF's
// text carries on below the amounts, a narration that names an account before the name, and
// one signed amount column beside the fee columns.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "momo/import_kind.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo {
namespace {

// One statement's movements as "kind amount fee payee", in row order.
std::vector<std::string> movements_of(std::string_view text) {
  const StatementRead read = read_statement(text, std::nullopt);
  std::vector<std::string> movements;
  for (const ParsedMovement& m : read.records) {
    movements.push_back(std::string(import_kind_text(*m.kind)) + " " + std::to_string(m.amount) +
                        " " + std::to_string(m.fee) + " " + m.payee);
  }
  return movements;
}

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

constexpr char kPdfHeader[] =
    "M-PESA FULL STATEMENT\nCustomer Name: HALIMA CHEPKOECH\nDETAILED STATEMENT\n"
    "Receipt No. Completion Time Details Transaction Status Paid In Withdrawn Balance\n";

// A statement's PDF copied as text may put a row's amounts beside the first line of its details
// and carry the details on below: those lines join the row's details, and are no row of their
// own, whether they come after the amounts alone or on both sides of them.
TEST(StatementExports, PdfDetailsCarriedOnBelowTheAmountsJoinTheirRow) {
  const std::string rows =
      "TBJ4KQ8ZP2 2026-02-18 09:05:27 Merchant Payment to 5731904 - MAMA PIMA Completed -420.00 "
      "8,418.00\n"
      "GENERAL STORES LIMITED\n"
      "TBH2LW6NX5 2026-02-15 10:40:02 Customer Transfer to - Completed -1,200.00 8,838.00\n"
      "2547******361 JUMA\nWEKESA\n"
      "TBH2LW6NX5 2026-02-15 10:40:02 Customer Transfer of Funds Completed -13.00 10,038.00\n"
      "Charge\n"
      "TBF7RD3MC1 2026-02-10 08:12:40 Funds received from -\n"
      "07******418 Nafula Completed 3,000.00 10,051.00\n"
      "Auma\n"
      "Page 1 of 2\n"
      "Receipt No. Completion Time Details Transaction Status Paid In Withdrawn Balance\n"
      "TBD5MN2QA8 2026-02-08 13:44:09 Pay Bill Online to 888880 - KPLC Completed -500.00 7,051.00\n"
      "PREPAID Acc. 01459027713\n";
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const char c : std::string(kPdfHeader) + rows) {
      if (c == '\n') {
        text += end;
      } else {
        text += c;
      }
    }
    SCOPED_TRACE(std::string(end) == "\n" ? "LF" : std::string(end) == "\r" ? "CR" : "CR LF");
    EXPECT_EQ(movements_of(text),
              (std::vector<std::string>{"expense 420 0 Mama Pima General Stores Limited",
                                        "expense 1200 13 Juma Wekesa", "income 3000 0 Nafula Auma",
                                        "expense 500 0 Kplc Prepaid"}));
  }
}

// Lines below a row that carry no details of it stay out of it: a page's footer, the header said
// again, a line of a date or of sums, and anything after a blank line or past the few lines a
// name wraps over.
TEST(StatementExports, PdfLinesThatAreNoDetailsStayOutOfTheRowAbove) {
  const std::string row =
      "TBJ4KQ8ZP2 2026-02-18 09:05:27 Customer Transfer to - 0711***222 ROSE Completed -420.00 "
      "8,418.00\n";
  const std::pair<const char*, const char*> cases[] = {
      {"Page 1 of 3\n", "expense 420 0 Rose"},
      {"Receipt No. Completion Time Details Transaction Status Paid In Withdrawn Balance\n",
       "expense 420 0 Rose"},
      {"Statement Period: 01 Feb 2026 - 28 Feb 2026\n", "expense 420 0 Rose"},
      {"TOTAL 3,000.00 1,213.00\n", "expense 420 0 Rose"},
      {"\nDisclaimer\n", "expense 420 0 Rose"},
      {"NJERI\nKARIUKI\nMWANGI\nEND OF STATEMENT\n", "expense 420 0 Rose Njeri Kariuki Mwangi"},
  };
  for (const auto& [below, movement] : cases) {
    SCOPED_TRACE(below);
    EXPECT_EQ(movements_of(std::string(kPdfHeader) + row + below),
              std::vector<std::string>{movement});
  }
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

}  // namespace
}  // namespace tindo
