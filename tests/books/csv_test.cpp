/*
 * Runs the export_csv command on a test's books and compares the file it leaves with literal text,
 * so a change in quoting, column order or row order fails. Rows go in through write_transaction,
 * the export goes through the command, and the result is read back from disk. The command answers
 * with its destination, which is checked apart from the content. Tests that rely on the default
 * file name pin the clock first, because that name is built from the local time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/clock.hpp"
#include "base/files.hpp"
#include "books/csv.hpp"
#include "books/transaction_writer.hpp"
#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;

constexpr char kHeaderLine[] =
    "Date,Type,Amount (UGX),Fee (UGX),Account,To account,Category,Business/Personal,Payee,Note,"
    "Transaction ID\n";

class ExportCsvTest : public testing::BooksTest {
 protected:
  // Writes through write_transaction instead of a command, so the test controls each column. An
  // empty optional stands for a column without a value, which the export shows as an empty quoted
  // cell.
  void add(const char* date, const char* kind, int64_t amount, int64_t fee, int64_t account,
           std::optional<int64_t> to, std::optional<int64_t> category, const char* scope,
           const char* payee, const char* note, std::optional<std::string> reference) {
    TxInput tx;
    tx.date = date;
    tx.kind = read_tx_kind(kind);
    tx.amount = amount;
    tx.fee = fee;
    tx.account_id = account;
    tx.to_account_id = to;
    tx.category_id = category;
    tx.scope = scope;
    tx.payee = payee;
    tx.note = note;
    tx.reference = std::move(reference);
    write_transaction(db(), tx);
  }

  std::string file(const std::filesystem::path& path) { return read_file(path).value_or("<none>"); }
};

TEST_F(ExportCsvTest, EmptyBooksGiveTheHeaderInDownloads) {
  // The name is cut to the minute: 14:03:09 becomes 1403 and the seconds are dropped.
  Clock::set_local_now("2026-11-05 14:03:09");
  const Json path = ok("export_csv", {{"dest", nullptr}});
  const auto expected = home_.downloads() / "Tindo-transactions-20261105-1403.csv";
  EXPECT_EQ(path, expected.string());
  EXPECT_EQ(file(expected), kHeaderLine);
  // An absent dest is the same as null.
  EXPECT_EQ(ok("export_csv"), expected.string());
}

TEST_F(ExportCsvTest, WritesEveryTransactionByteForByte) {
  // Seeded ids: Cash 1, MTN MoMo 2, Bank 4; Rent 1, Sales 18.
  ok("save_account",
     {{"id", 4}, {"name", "=HYPERLINK(\"x\")"}, {"kind", "bank"}, {"openingBalance", 0}});
  // Rows go in by rising date, while the file must list them newest first. The two rows of
  // 2026-11-03 also come out in reverse order of writing, so the later one leads within a day.
  add("2026-11-01", "expense", 1500000, 500, 1, std::nullopt, 1, "personal", "Say \"hi\" Ltd", "",
      "MP1");
  add("2026-11-02", "transfer", 20000, 0, 1, 2, std::nullopt, "business", "", "line one\nline two",
      std::nullopt);
  add("2026-11-03", "income", 7000, 0, 2, std::nullopt, 18, "business", "+256 700 000000",
      "-5 discount", std::nullopt);
  add("2026-11-03", "expense", 10, 0, 4, std::nullopt, std::nullopt, "personal", "@home",
      "plain, with comma", "=1+2");

  const auto dest = home_.root() / "books.csv";
  EXPECT_EQ(ok("export_csv", {{"dest", dest.string()}}), dest.string());
  // Text cells starting with =, +, - or @ get an apostrophe inside the quotes, so a spreadsheet
  // reads them as text and not as a formula. Inner quotes are doubled, and a line break stays raw
  // within its quoted cell. Date, type, amounts and scope stand without quotes.
  EXPECT_EQ(file(dest), std::string(kHeaderLine) +
                            "2026-11-03,expense,10,0,\"'=HYPERLINK(\"\"x\"\")\",\"\",\"\",personal,"
                            "\"'@home\",\"plain, with comma\",\"'=1+2\"\n"
                            "2026-11-03,income,7000,0,\"MTN MoMo\",\"\",\"Sales\",business,"
                            "\"'+256 700 000000\",\"'-5 discount\",\"\"\n"
                            "2026-11-02,transfer,20000,0,\"Cash\",\"MTN MoMo\",\"\",business,\"\","
                            "\"line one\nline two\",\"\"\n"
                            "2026-11-01,expense,1500000,500,\"Cash\",\"\",\"Rent\",personal,"
                            "\"Say \"\"hi\"\" Ltd\",\"\",\"MP1\"\n");
}

TEST_F(ExportCsvTest, HeaderSaysUgxWhateverTheCurrency) {
  // The currency changes neither the header nor the number: 2500 is written as 2500, with no
  // conversion.
  ok("save_locale", {{"currency", "KES"}, {"language", "en"}});
  add("2026-11-01", "expense", 2500, 0, 1, std::nullopt, std::nullopt, "personal", "", "",
      std::nullopt);
  const auto dest = home_.root() / "kes.csv";
  ok("export_csv", {{"dest", dest.string()}});
  EXPECT_EQ(file(dest),
            std::string(kHeaderLine) +
                "2026-11-01,expense,2500,0,\"Cash\",\"\",\"\",personal,\"\",\"\",\"\"\n");
}

TEST_F(ExportCsvTest, DestinationRules) {
  const auto target = home_.root() / "a b.csv";
  std::filesystem::create_directories(home_.root());
  {
    SCOPED_TRACE("an existing file is replaced whole");
    // The old content is far longer than the header, so an export that only overwrote the start
    // would leave a tail of x and fail.
    write_file_replacing(target, std::string(5000, 'x'), FileMode::OwnerChosen);
    ok("export_csv", {{"dest", target.string()}});
    EXPECT_EQ(file(target), kHeaderLine);
  }
  {
    SCOPED_TRACE("a file URL answers the URL unchanged");
    // Without this removal the file from the block before would satisfy the check below even if
    // the URL wrote nothing.
    std::filesystem::remove(target);
    // The %20 must be decoded to a space to reach "a b.csv", yet the answer keeps the URL in its
    // encoded form.
    const std::string url = "file://" + (home_.root() / "a%20b.csv").string();
    EXPECT_EQ(ok("export_csv", {{"dest", url}}), url);
    EXPECT_EQ(file(target), kHeaderLine);
  }
  {
    SCOPED_TRACE("a web address writes nothing");
    EXPECT_EQ(error("export_csv", {{"dest", "https://example.com/x.csv"}}),
              "cannot use a URL to load files on desktop and iOS");
  }
  {
    SCOPED_TRACE("a missing folder is not made");
    const auto missing = home_.root() / "no such folder" / "x.csv";
    // Only the presence of a message is checked, not its wording. The second check makes sure the
    // parent folder was not created along the way.
    EXPECT_FALSE(error("export_csv", {{"dest", missing.string()}}).empty());
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
  }
  {
    SCOPED_TRACE("dest must be text");
    EXPECT_EQ(error("export_csv", {{"dest", 5}}),
              "invalid args `dest` for command `export_csv`: invalid type: integer `5`, expected "
              "a string");
  }
}

TEST_F(ExportCsvTest, TwoExportsInOneMinuteShareTheFile) {
  // The clock stays fixed for both exports, so both names end in 0915. The row added in between
  // shows that the second export replaced the first one's content.
  Clock::set_local_now("2026-11-05 09:15:00");
  const std::string first = ok("export_csv").get<std::string>();
  add("2026-11-05", "expense", 42, 0, 1, std::nullopt, std::nullopt, "personal", "", "",
      std::nullopt);
  const std::string second = ok("export_csv").get<std::string>();
  EXPECT_EQ(first, second);
  EXPECT_EQ(file(second),
            std::string(kHeaderLine) +
                "2026-11-05,expense,42,0,\"Cash\",\"\",\"\",personal,\"\",\"\",\"\"\n");
}

// Tests the quoting step alone. A single quote character becomes four: one pair for the doubled
// character and one pair around it. "=1+2" gets no apostrophe here, so that guard belongs to the
// export and not to csv_quote.
TEST(CsvQuote, DoublesQuotesAndWraps) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "\"\""},       {"plain", "\"plain\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""}, {"=1+2", "\"=1+2\""},  // quoting alone changes nothing else
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(csv_quote(text), expected);
  }
}

}  // namespace
}  // namespace tindo
