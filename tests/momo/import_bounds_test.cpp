#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

constexpr char kPasteTooLong[] =
    "That is too much to read at once: paste up to 20,000 messages (4 MB of text) at a time.";
constexpr char kStatementTooLong[] =
    "That statement is too long to read at once: up to 100,000 rows (32 MB) can be read at a "
    "time.";
constexpr char kRowTooWide[] =
    "That statement has a row too wide to read: a row can have up to 1,000 cells of up to 64 KB "
    "each.";

constexpr size_t kMB = size_t{1} << 20;

std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out.append(piece);
  return out;
}

// `count` pasted messages that carry no money, each a block of its own.
std::string messages(size_t count) { return repeated("Your bundle is ready\n\n", count); }

// A paste of exactly `bytes` bytes in 16,384 messages, far fewer than the messages' bound.
std::string paste_of_bytes(size_t bytes) {
  const size_t block = bytes / 16384;
  std::string out = repeated(std::string(block - 2, 'x') + "\n\n", 16384);
  out.append(bytes - out.size(), 'x');
  return out;
}

// `titles` title lines, a header row when asked, then `rows` data rows whose amount is 0, so
// every one is read and counted as skipped without reaching the matcher.
std::string statement_rows(size_t rows, bool header, size_t titles = 0) {
  std::string out = repeated("Account,ACME BANK\n", titles);
  if (header) out += "Date,Details,Amount\n";
  return out + repeated("2025-03-01,Boda,0\n", rows);
}

// A statement of exactly `bytes` bytes: a header and rows of long details.
std::string statement_of_bytes(size_t bytes) {
  std::string out = "Date,Details,Amount\n";
  const std::string row = "2025-03-01," + std::string(1000, 'd') + ",0\n";
  while (out.size() + 2 * row.size() < bytes) out += row;
  const size_t rest = bytes - out.size() - std::string_view("2025-03-01,,0\n").size();
  return out + "2025-03-01," + std::string(rest, 'd') + ",0\n";
}

class ImportBoundsTest : public MoneyTest {};

// Each bound at its value is read, and one past it is refused with the owner's sentence; a
// bound moved by one either way fails one of the two rows of its pair.
TEST_F(ImportBoundsTest, EachBoundReadsAtItsValueAndRefusesOneMore) {
  const struct {
    const char* what;
    std::function<std::string(size_t)> text;
    size_t bound;
    const char* command;
    const char* refusal;
  } cases[] = {
      {"pasted messages", messages, 20000, "parse_sms", kPasteTooLong},
      {"paste bytes", paste_of_bytes, 4 * kMB, "parse_sms", kPasteTooLong},
      {"statement rows below a header", [](size_t n) { return statement_rows(n, true); }, 100000,
       "parse_statement", kStatementTooLong},
      {"statement rows below a header and 24 title lines",
       [](size_t n) { return statement_rows(n, true, 24); }, 100000, "parse_statement",
       kStatementTooLong},
      {"statement rows without a header", [](size_t n) { return statement_rows(n, false); }, 100000,
       "parse_statement", kStatementTooLong},
      {"statement bytes", statement_of_bytes, 32 * kMB, "parse_statement", kStatementTooLong},
      {"cells in a row", [](size_t n) { return repeated("a,", n - 1) + "a\n"; }, 1000,
       "parse_statement", kRowTooWide},
      {"bytes in a cell", [](size_t n) { return "2025-03-01,\"" + std::string(n, 'q') + "\",5\n"; },
       64 * 1024, "parse_statement", kRowTooWide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const size_t n : {c.bound, c.bound + 1}) {
      SCOPED_TRACE(n);
      Json args = {{"text", c.text(n)}};
      if (std::string_view(c.command) == "parse_statement") args["accountId"] = kBank;
      const Reply reply = run_command(*find_command(c.command), app(), args);
      if (n == c.bound) {
        EXPECT_TRUE(reply.ok) << reply.error;
      } else {
        EXPECT_EQ(reply.error, c.refusal);
      }
    }
  }
}

TEST_F(ImportBoundsTest, AStatementAtItsRowBoundIsReadWhole) {
  const Json reply =
      ok("parse_statement", {{"text", statement_rows(100000, true, 3)}, {"accountId", kBank}});
  EXPECT_EQ(reply["headers"], Json::parse(R"(["Date","Details","Amount"])"));
  EXPECT_EQ(reply["skipped"], 100000);
}

// Texts within the size bound whose rows, cells or cell would each take many times their size
// to read: each is refused as its bound is passed, before the rest is read.
TEST_F(ImportBoundsTest, TextsThatWouldTakeManyTimesTheirSizeAreRefusedAsTheyAreRead) {
  const std::pair<std::string, const char*> cases[] = {
      {repeated("x\r", 16 * kMB), kStatementTooLong},        // a lone carriage return ends a row
      {repeated("x\n", 16 * kMB), kStatementTooLong},        //
      {std::string(32 * kMB, ','), kRowTooWide},             // one row of commas
      {"\"" + std::string(32 * kMB - 1, 'a'), kRowTooWide},  // one quoted cell never closed
      {std::string(32 * kMB, 'a'), kRowTooWide},             // one cell
  };
  for (const auto& [text, refusal] : cases) {
    SCOPED_TRACE(text.substr(0, 4));
    ASSERT_EQ(text.size(), 32 * kMB);
    EXPECT_EQ(error("parse_statement", {{"text", text}, {"accountId", kBank}}), refusal);
  }
}

}  // namespace
}  // namespace tindo::testing
