#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/error.hpp"
#include "momo/statement/statement_cases.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo {
namespace {

constexpr size_t kCellBound = size_t{64} << 10;

constexpr char kPdfColumns[] =
    "Receipt No. Completion Time Details Transaction Status Paid In Withdrawn Balance\n";

// A row of a statement copied out of its PDF, from its receipt to its details' first word.
constexpr char kPdfRowStart[] = "UA1KD7PL2M 2026-01-01 08:00:00 Funds received from -";
constexpr char kPdfRowEnd[] = "Completed 500.00 500.00";

// A text of words of letters making up exactly `bytes` bytes, a blank between words.
std::string letters(size_t bytes) {
  std::string out;
  while (out.size() < bytes) out += out.size() % 100 == 99 ? ' ' : 'q';
  if (!out.empty() && out.back() == ' ') out.back() = 'q';
  return out;
}

// A row of `start`, `middle` and `end` on one line whose bytes, without its line end, are `n`.
std::string pdf_line_of(size_t n) {
  const size_t fixed = std::string_view(kPdfRowStart).size() + std::string_view(kPdfRowEnd).size();
  return std::string(kPdfRowStart) + " " + letters(n - fixed - 2) + " " + kPdfRowEnd;
}

// How a text of one cell, or one PDF row, of `n` bytes fares: how many records it gave, or the
// refusal it met.
std::string outcome(const std::string& text) {
  try {
    return std::to_string(read_statement(text, std::nullopt).records.size()) + " read";
  } catch (const Error& e) {
    return e.what();
  }
}

// A cell, and a row of text copied out of a PDF (where the row, not a cell, is what is counted),
// are read at exactly their byte bound, however they are written, and refused one byte past it.
TEST(StatementCellBounds, ACellOrAPdfRowAtItsBoundIsReadAndOneByteMoreRefused) {
  const struct {
    const char* what;
    std::function<std::string(size_t)> text;  // for a cell or a row of `n` bytes
  } cases[] = {
      {"a plain cell",
       [](size_t n) { return "Date,Details,Amount\n2025-03-01," + letters(n) + ",5\n"; }},
      {"a plain cell, its blanks counted before trimming",
       [](size_t n) { return "Date,Details,Amount\n2025-03-01,  " + letters(n - 4) + "  ,5\n"; }},
      {"a quoted cell",
       [](size_t n) { return "Date,Details,Amount\n2025-03-01,\"" + letters(n) + "\",5\n"; }},
      {"a quoted cell holding the delimiter, a line break and a doubled quote",
       [](size_t n) {
         return "Date,Details,Amount\n2025-03-01,\"a,\n\"\"" + letters(n - 4) + "\",5\n";
       }},
      {"a cell quoted in part, its text after the quote in the same cell",
       [](size_t n) {
         return "Date,Details,Amount\n2025-03-01,\"" + letters(n / 2) + "\"" + letters(n - n / 2) +
                ",5\n";
       }},
      {"a cell of the last line, the text ending without a line break",
       [](size_t n) { return "Date;Amount;Details\n2025-03-01;5;" + letters(n); }},
      {"a PDF row on one line", [](size_t n) { return kPdfColumns + pdf_line_of(n) + "\n"; }},
      {"a PDF row over three lines",
       [](size_t n) {
         const size_t ends =
             std::string_view(kPdfRowStart).size() + std::string_view(kPdfRowEnd).size();
         return kPdfColumns + std::string(kPdfRowStart) + "\n" + letters(n - ends) + "\r\n" +
                kPdfRowEnd + "\n";
       }},
      {"a PDF row whose details carry on below its amounts",
       [](size_t n) {
         const std::string first = pdf_line_of(200);
         return kPdfColumns + first + "\n" + letters(n - first.size() - 5) + "\nMUTUA\n";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(outcome(c.text(kCellBound)), "1 read");
    EXPECT_EQ(outcome(c.text(kCellBound + 1)), kStatementRowTooWideText);
  }
}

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

}  // namespace
}  // namespace tindo
