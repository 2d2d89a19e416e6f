// Rows of wallet and bank exports that their columns and layouts make easy to misread: a status
// or a levy written in Kiswahili, a column of the other party's details, details that a PDF's
// text carries on below the amounts, a narration that names an account before the name, and
// one signed amount column beside the fee columns.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "momo/import_kind.hpp"
#include "momo/statement_reader.hpp"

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
      {"Completed", true},    {"Imekamilika", true},    {"Imefanikiwa", true},
      {"IMEKAMILIKA", true},  {"Failed", false},        {"Cancelled", false},
      {"Imeshindwa", false},  {"IMESHINDWA", false},    {"Imeghairiwa", false},
      {"Imesitishwa", false}, {"Haikufanikiwa", false},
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

}  // namespace
}  // namespace tindo
