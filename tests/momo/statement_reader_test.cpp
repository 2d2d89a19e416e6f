#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "momo/statement_reader.hpp"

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
  };
  for (const auto& [details, payee] : cases) {
    SCOPED_TRACE(details);
    const auto got = parse_statement_row({"2024-03-05", details, "-900"}, kAllColumns);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->payee, payee);
  }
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
