/*
 * Checks the business report's PDF at two levels. The first tests build a report in memory with
 * six_months, pass it to business_report_pdf and search the returned bytes for exact drawing
 * operators, so colours, coordinates and number formats are all pinned and a change of layout
 * needs new numbers here. The command tests record transactions, save a file through
 * save_business_report and read it back with outside PDF tools. The currency set by
 * publish_currency outlasts a test, so the test that goes through other currencies ends by
 * publishing UGX again.
 */
#include "plan/report_pdf.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "base/files.hpp"
#include "plan/plan_fixture.hpp"
#include "support/pdf_tools.hpp"

namespace tindo::testing {
namespace {

// Six months from June 2026, as the report of a day in December 2026 has them.
BusinessReport six_months(const std::vector<std::pair<int64_t, int64_t>>& in_out) {
  BusinessReport r;
  r.made_on = *parse_date("2026-12-11");
  r.from = *parse_date("2026-06-01");
  r.to = *parse_date("2026-11-30");
  for (size_t k = 0; k < 6; ++k) {
    ReportMonth m;
    m.month = month_text(add_months(r.from, static_cast<int>(k)));
    // Pairs are money in, then money out, from June on. Months past the end of the list keep their
    // default amounts, and pairs after the sixth are ignored.
    if (k < in_out.size()) std::tie(m.business_in, m.business_out) = in_out[k];
    m.profit = m.business_in - m.business_out;
    r.total_in += m.business_in;
    r.total_out += m.business_out;
    r.months.push_back(m);
  }
  r.total_profit = r.total_in - r.total_out;
  // Integer division drops the fraction towards zero: a total of -1000 gives -166.
  r.average_profit = r.total_profit / 6;
  r.sentences = {"First sentence.", "Second sentence."};
  return r;
}

bool has(const std::string& pdf, const std::string& line) {
  return pdf.find(line) != std::string::npos;
}

TEST(ReportPdf, BarsScaleToTheLargestAmount) {
  publish_currency("UGX");
  const std::string pdf = business_report_pdf(six_months({{200000, 100000}, {0, 0}}));
  // slot 499/6, bar 0.28 of it; the largest bar is 110 high with its top at y 204.
  EXPECT_TRUE(has(pdf, "0.060 0.480 0.310 rg 64.6 528.0 23.3 110.0 re f\n")) << pdf;
  // 100,000 is half of the largest amount, so this bar is 55 high. PDF y grows upwards: the tall
  // bar ends at 528 + 110 = 638, which is 204 below the top of a page 842 high.
  EXPECT_TRUE(has(pdf, "0.760 0.250 0.050 rg 90.9 528.0 23.3 55.0 re f\n"));
  // A month without money keeps a 0.5 stub of each colour on the baseline.
  EXPECT_TRUE(has(pdf, "0.060 0.480 0.310 rg 147.8 527.5 23.3 0.5 re f\n"));
  // Both stubs sit one slot, 499 / 6 = 83.2, to the right of June's bars: 64.6 becomes 147.8 and
  // 90.9 becomes 174.1.
  EXPECT_TRUE(has(pdf, "0.760 0.250 0.050 rg 174.1 527.5 23.3 0.5 re f\n"));
  EXPECT_TRUE(has(pdf, "0.870 0.900 0.870 RG 0.8 w 48.0 528.0 m 547.0 528.0 l S\n"));
  EXPECT_TRUE(has(pdf, "(Jun 2026) Tj")) << pdf;
}

TEST(ReportPdf, LossesAreRed) {
  publish_currency("UGX");
  // June loses 3,000 and July earns 2,000, so the table shows both signs, while the total of 4,000
  // in and 5,000 out puts a loss of 1,000 in the box.
  const std::string pdf = business_report_pdf(six_months({{1000, 4000}, {3000, 1000}}));
  // The profit box (third) and the month with a loss in red, the good month in ink.
  // A loss is written with the minus sign, the code the fonts give Helvetica's "minus" glyph.
  EXPECT_TRUE(has(pdf, "BT /F2 12 Tf 0.730 0.110 0.110 rg 310.5 694.0 Td (\x81UGX 1,000) Tj ET"))
      << pdf;
  // The escape \x81 ends before the U only because U is not a hex digit. A currency code starting
  // with A to F would be read as part of it and would need a split string.
  EXPECT_TRUE(has(pdf, "BT /F2 10 Tf 0.730 0.110 0.110 rg 482.3 452.0 Td (\x81UGX 3,000) Tj ET"))
      << pdf;
  EXPECT_FALSE(has(pdf, "(-UGX")) << pdf;
  EXPECT_TRUE(has(pdf, "BT /F2 10 Tf 0.080 0.130 0.100 rg 488.4 432.0 Td (UGX 2,000) Tj ET"))
      << pdf;
}

TEST(ReportPdf, OwnerLineAndName) {
  struct Case {
    const char* name;
    const char* owner;
    const char* phone;
    const char* heading;
    const char* owner_line;        // "" for none
    const char* second_line = "";  // the name's second line, "" for none
    // The defaults let rows with a name of one line leave out the last two fields. A second name
    // line at y 760 pushes the owner line down by the same 22 points, from 764 to 742.
    const char* owner_at = "48.0 764.0 Td ";
  };
  // The rows cover a missing name, blanks trimmed at both ends, parentheses escaped as PDF strings
  // need, either half of the owner line alone, and names too long for one line. What does not fit
  // on the second line is cut and ends in three dots.
  const Case cases[] = {
      {"", "", "", "(My business) Tj", ""},
      {"  Rose (Kisenyi) ", " Rose ", " 0772123456 ", "(Rose \\(Kisenyi\\)) Tj",
       "(Owner: Rose, 0772123456) Tj"},
      {"Shop", "", "0772123456", "(Shop) Tj", "(Owner: 0772123456) Tj"},
      {"Shop", "Rose", "", "(Shop) Tj", "(Owner: Rose) Tj"},
      {"Nakawa Market Wholesale Hardware Suppliers", "Rose", "", "(Nakawa Market Wholesale) Tj",
       "(Owner: Rose) Tj", "48.0 760.0 Td (Hardware Suppliers) Tj", "48.0 742.0 Td "},
      {"Kisenyi Wholesale Hardware Spare Parts and Building Materials Company Limited", "Rose", "",
       "(Kisenyi Wholesale Hardware) Tj", "(Owner: Rose) Tj",
       "48.0 760.0 Td (Spare Parts and Building...) Tj", "48.0 742.0 Td "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BusinessReport r = six_months({});
    r.business.name = c.name;
    r.business.owner = c.owner;
    r.business.phone = c.phone;
    const std::string pdf = business_report_pdf(r);
    EXPECT_TRUE(
        has(pdf, std::string("BT /F2 20 Tf 0.080 0.130 0.100 rg 48.0 782.0 Td ") + c.heading));
    if (*c.second_line) {
      EXPECT_TRUE(has(pdf, c.second_line)) << pdf;
    }
    if (*c.owner_line) {
      EXPECT_TRUE(has(pdf, std::string(c.owner_at) + c.owner_line)) << pdf;
    } else {
      // With neither owner nor phone the whole line must be gone, not just its values, so the
      // search is for the label.
      EXPECT_FALSE(has(pdf, "(Owner:"));
    }
  }
}

// Every text the page shows, in order, joined by blanks: a sentence wrapped over lines reads
// whole again.
std::string shown_words(const std::string& pdf) {
  std::string words;
  const std::string open = ") Tj";
  for (size_t end = pdf.find(open); end != std::string::npos; end = pdf.find(open, end + 1)) {
    // Searching backwards from the closing parenthesis finds where the text opens. A parenthesis
    // inside a text is written with a backslash, so a blank followed directly by an opening one
    // does not occur there.
    const size_t start = pdf.rfind(" (", end);
    if (start == std::string::npos) continue;
    words += (words.empty() ? "" : " ") + pdf.substr(start + 2, end - start - 2);
  }
  return words;
}

TEST(ReportPdf, TheFooterNamesTheBooksCurrency) {
  const std::pair<const char*, const char*> cases[] = {
      {"UGX", "Figures are in Uganda shillings."},
      {"KES", "Figures are in Kenya shillings."},
      {"TZS", "Figures are in Tanzania shillings."},
      {"RWF", "Figures are in Rwanda francs."},
  };
  for (const auto& [code, footer] : cases) {
    SCOPED_TRACE(code);
    publish_currency(code);
    BusinessReport r = six_months({{200000, 100000}});
    // The code is set in both places, the published currency and the report's own field, so that
    // they agree.
    r.currency = code;
    const std::string words = shown_words(business_report_pdf(r));
    // The footer may be wrapped over lines, so it is looked for in the joined words and not in the
    // raw bytes.
    EXPECT_NE(words.find(footer), std::string::npos) << words;
    EXPECT_NE(words.find(std::string(code) + " 200,000"), std::string::npos) << words;
  }
  publish_currency("UGX");
}

class ReportPdfCommand : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    // A skip in SetUp keeps the test body from running, so these tests do not fail on a machine
    // without the tools.
    if (!pdf_tools_installed()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  }
};

TEST_F(ReportPdfCommand, SavesToDownloadsOrTheChosenPlace) {
  ok("save_business_profile",
     {{"profile", {{"name", "Mama Rose Shop"}, {"owner", "Rose"}, {"phone", "0772123456"}}}});
  record(Tx("2024-12-03", "income", 1500000, kMtn).scope("business").reference("MP1"));
  record(Tx("2025-01-20", "expense", 2000000, kCash).scope("business"));
  record(Tx("2025-02-20", "income", 3000000, kCash).scope("business"));

  // A null dest means the Downloads folder, with a name made from the fixture's date and time.
  const std::string path = ok("save_business_report", {{"dest", nullptr}});
  EXPECT_EQ(path, path_text(home_.downloads() / "Tindo-business-report-20250310-0900.pdf"));
  const auto reading = read_pdf(path, home_.root() / "pages");
  EXPECT_TRUE(reading.checks) << reading.check_output;
  EXPECT_EQ(reading.pages, 1);
  EXPECT_EQ(reading.rendered_pages, 1);
  EXPECT_EQ(reading.page_size, "595 x 842 pts (A4)");
  for (const char* text :
       {"Mama Rose Shop", "BUSINESS REPORT", "Owner: Rose, 0772123456",
        "1 September 2024 to 28 February 2025", "MONEY IN, 6 MONTHS", "UGX 4,500,000",
        "Money in and out each month (business)", "Dec 2024", "Jan 2025", "\u2212UGX 2,000,000",
        "In plain words", "Best month: Feb 2025 (UGX 3,000,000).",
        "Money in all accounts on 10 March 2025: UGX 2,500,000",
        "Made with Tindo on 10 March 2025"}) {
    // The loss is expected as the real minus sign U+2212, so the byte the page uses for it must
    // read back as that character. The account total is 1,500,000 - 2,000,000 + 3,000,000 =
    // 2,500,000.
    EXPECT_NE(reading.text.find(text), std::string::npos) << text << "\n" << reading.text;
  }

  const std::string chosen = (home_.root() / "for the bank.pdf").string();
  EXPECT_EQ(ok("save_business_report", {{"dest", chosen}}), chosen);
  EXPECT_TRUE(read_pdf(chosen, home_.root() / "pages2").checks);
  const std::string url = "file://" + (home_.root() / "by%20url.pdf").string();
  // The answer repeats the URL as it was given, while the file itself lands at the decoded path,
  // with a blank for %20.
  EXPECT_EQ(ok("save_business_report", {{"dest", url}}), url);
  EXPECT_TRUE(std::filesystem::exists(home_.root() / "by url.pdf"));
  // Written through a sibling and renamed: nothing else is left beside the files.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(home_.downloads())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

TEST_F(ReportPdfCommand, RefusesWhatCannotBeWritten) {
  EXPECT_EQ(error("save_business_report", {{"dest", "https://example.com/report.pdf"}}),
            "cannot use a URL to load files on desktop and iOS");
  // Only some error text is required here, as its wording is not pinned.
  EXPECT_FALSE(error("save_business_report",
                     {{"dest", (home_.root() / "no such folder" / "r.pdf").string()}})
                   .empty());
}

}  // namespace
}  // namespace tindo::testing
