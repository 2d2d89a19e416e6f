#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/error.hpp"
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

}  // namespace
}  // namespace tindo
