/*
 * Checks how an invoice is drawn as a PDF, first from Invoice values built in memory and then from
 * files saved through the app's commands. The in-memory tests cut the content stream of each page
 * out of the finished bytes and search it for exact drawing operators, so a moved baseline or a
 * changed colour fails. The file tests compare saved bytes and then have external PDF tools read
 * the file back, a step skipped where those tools are not installed. Coordinates in the expected
 * operators count up from the bottom of a page 842 points high.
 */
#include "shop/invoice_pdf.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/files.hpp"
#include "books/money_fixture.hpp"
#include "support/pdf_tools.hpp"

namespace tindo::testing {
namespace {

// The content streams of a finished file, in page order.
std::vector<std::string> page_texts(const std::string& pdf) {
  std::vector<std::string> pages;
  size_t at = 0;
  // The search works on the raw bytes, so it needs streams that are written uncompressed, and it
  // takes each stream as a page: an embedded font or image would add to the count.
  while ((at = pdf.find("stream\n", at)) != std::string::npos) {
    // "endstream" followed by a newline contains the same seven characters, so a hit with "end"
    // right before it closes a stream and is stepped over.
    if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) {
      at += 7;
      continue;
    }
    const size_t start = at + 7;
    const size_t end = pdf.find("endstream", start);
    pages.push_back(pdf.substr(start, end - start));
    // The next hit is then the tail of this "endstream", which the check above skips. With no end
    // found, the rest of the file is taken and a search from npos ends the loop.
    at = end;
  }
  return pages;
}

// Moves on by one character after a hit, so overlapping matches count separately: "aa" is found
// twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Each line is 2 x 1500 = 3000, so two lines total 6000. The sums are set by hand because the
// struct goes straight to invoice_pdf, with no command in between to work them out.
Invoice sample_invoice(size_t lines) {
  Invoice invoice;
  invoice.receivable_id = 1;
  invoice.number = "INV-0007";
  invoice.issued = "2026-03-05";
  invoice.due_date = "2026-03-31";
  invoice.client = "Amina (Kampala)";
  invoice.total = 0;
  for (size_t i = 0; i < lines; ++i) {
    invoice.lines.push_back({"Item " + std::to_string(i + 1), 2, 1500, 3000});
    invoice.total += 3000;
  }
  invoice.outstanding = invoice.total;
  return invoice;
}

TEST(InvoicePdf, LaysOutTheHeaderClientBlockAndRows) {
  publish_currency("UGX");
  Invoice invoice = sample_invoice(2);
  // Long enough for three lines of the description column, which shows both the wrapping and how a
  // tall row pushes its rule down.
  invoice.lines[1].description =
      "A long description of the work that was done for the client in March, which wraps over "
      "three lines of the table";
  const auto pages = page_texts(invoice_pdf(invoice));
  ASSERT_EQ(pages.size(), 1u);
  const std::string& page = pages[0];
  // Heights are 842 less the distance from the top: baseline 206 gives 636, its rule 8 lower gives
  // 628, and the next row gives 636 - 24 = 612. The wrapped lines step down by 13, to 599 and 586,
  // and the rule follows at 586 - 8 = 578. The brackets in the client's name must come out
  // escaped. The Total label is matched in two pieces that carry no position.
  const char* drawn[] = {
      "0.060 0.480 0.310 rg 0.0 834.0 595.0 8.0 re f\n",
      "BT /F2 22 Tf 0.080 0.130 0.100 rg 48.0 778.0 Td (My business) Tj ET\n",
      "BT /F2 22 Tf 0.060 0.480 0.310 rg 457.4 778.0 Td (INVOICE) Tj ET\n",
      "BT /F2 9 Tf 0.390 0.440 0.420 rg 48.0 722.0 Td (BILL TO) Tj ET\n",
      "BT /F2 9 Tf 0.390 0.440 0.420 rg 420.0 722.0 Td (PLEASE PAY BY) Tj ET\n",
      "BT /F2 12 Tf 0.080 0.130 0.100 rg 48.0 706.0 Td (Amina \\(Kampala\\)) Tj ET\n",
      "BT /F1 11 Tf 0.080 0.130 0.100 rg 300.0 706.0 Td (5 Mar 2026) Tj ET\n",
      "BT /F2 11 Tf 0.080 0.130 0.100 rg 420.0 706.0 Td (31 Mar 2026) Tj ET\n",
      "0.890 0.950 0.920 rg 48.0 654.0 499.0 22.0 re f\n",
      "BT /F2 9 Tf 0.080 0.130 0.100 rg 56.0 661.0 Td (WHAT) Tj ET\n",
      // The first row: baseline 206, rule 8 below, the next row 24 after it.
      "BT /F1 10.5 Tf 0.080 0.130 0.100 rg 56.0 636.0 Td (Item 1) Tj ET\n",
      "0.870 0.900 0.870 RG 0.8 w 48.0 628.0 m 547.0 628.0 l S\n",
      "rg 56.0 612.0 Td (A long description of the work that was done for) Tj ET\n",
      "rg 56.0 599.0 Td (the client in March, which wraps over three lines) Tj ET\n",
      "rg 56.0 586.0 Td (of the table) Tj ET\n",
      // Three lines take 26 more before the rule.
      "0.870 0.900 0.870 RG 0.8 w 48.0 578.0 m 547.0 578.0 l S\n",
      "BT /F1 11 Tf 0.390 0.440 0.420 rg ",
      "Td (Total) Tj ET\n",
      "BT /F1 9 Tf 0.390 0.440 0.420 rg 48.0 42.0 Td (Thank you for your business. Made with "
      "Tindo.) Tj ET\n",
  };
  // Each fragment may match anywhere on the page, so the order of drawing is not checked. The
  // trace names the fragment that failed.
  for (const char* part : drawn) {
    SCOPED_TRACE(part);
    EXPECT_NE(page.find(part), std::string::npos) << page;
  }
  // With nothing received and no payment details set, these three labels must be left out
  // altogether.
  for (const char* absent : {"Paid so far", "Still to pay", "HOW TO PAY"}) {
    EXPECT_EQ(page.find(absent), std::string::npos) << absent;
  }
}

// One invoice of 3000 is drawn twice: 1000 received leaves 2000 to pay in red, and 3000 received
// leaves 0 in green.
TEST(InvoicePdf, ShowsWhatIsStillToPayInItsColour) {
  publish_currency("UGX");
  Invoice invoice = sample_invoice(1);
  invoice.business.name = "Mama Rose";
  // The padding around the phone numbers and payment details must be gone in the drawn text.
  invoice.business.phone = " 0772 000111 ";
  invoice.business.pay_to = " MTN MoMo 0772 000111 ";
  invoice.phone = " 0700 123456 ";
  invoice.note = "Thank you";
  struct Case {
    int64_t received;
    const char* colour;
  };
  for (const Case c : {Case{1000, "0.730 0.110 0.110"}, Case{3000, "0.060 0.480 0.310"}}) {
    SCOPED_TRACE(c.received);
    invoice.received = c.received;
    // Outstanding has to be set again along with received, since the drawing is given both figures
    // as separate fields.
    invoice.outstanding = invoice.total - c.received;
    const std::string page = page_texts(invoice_pdf(invoice))[0];
    EXPECT_NE(page.find("Td (Paid so far) Tj"), std::string::npos);
    EXPECT_NE(page.find("BT /F2 11 Tf 0.080 0.130 0.100 rg"), std::string::npos);
    // The client's name is also in F2 at 12 points but in the dark text colour, so it is the
    // colour here that tells the amount apart.
    EXPECT_NE(page.find(std::string("BT /F2 12 Tf ") + c.colour + " rg"), std::string::npos);
    EXPECT_NE(page.find("48.0 760.0 Td (0772 000111) Tj"), std::string::npos);
    EXPECT_NE(page.find("48.0 746.0 Td (MTN MoMo 0772 000111) Tj"), std::string::npos);
    // The same height as in the layout test: the two lines now under the business name, at 760 and
    // 746, do not push the client block down.
    EXPECT_NE(page.find("48.0 722.0 Td (BILL TO) Tj"), std::string::npos);
    EXPECT_NE(page.find("48.0 692.0 Td (0700 123456) Tj"), std::string::npos);
    EXPECT_NE(page.find("Td (HOW TO PAY) Tj"), std::string::npos);
    EXPECT_NE(page.find("Td (Thank you) Tj"), std::string::npos);
  }
}

TEST(InvoicePdf, LongTablesRunOnToNewPages) {
  publish_currency("UGX");
  // Rows start at 206 and take 24 each: the twentieth ends past 680 and the rest move on.
  const auto pages = page_texts(invoice_pdf(sample_invoice(21)));
  ASSERT_EQ(pages.size(), 2u);
  // The twentieth baseline is 206 + 19 x 24 = 662 from the top, which is 842 - 662 = 180 here.
  EXPECT_NE(pages[0].find("56.0 180.0 Td (Item 20) Tj"), std::string::npos);
  EXPECT_EQ(pages[0].find("Item 21"), std::string::npos);
  // A later page opens directly with a row, 60 from the top (842 - 782), with no coloured band and
  // no table heading repeated.
  EXPECT_TRUE(pages[1].starts_with("BT /F1 10.5 Tf 0.080 0.130 0.100 rg 56.0 782.0 Td (Item 21)"));
  EXPECT_EQ(pages[1].find("WHAT"), std::string::npos);
  // The closing line belongs to the last page alone, so it is counted over both pages and then
  // looked for on the second.
  EXPECT_EQ(occurrences(pages[0] + pages[1], "Made with Tindo"), 1u);
  EXPECT_NE(pages[1].find("Made with Tindo"), std::string::npos);

  // Later pages hold 26 rows: 20 + 6 x 26 + 24.
  EXPECT_EQ(page_texts(invoice_pdf(sample_invoice(200))).size(), 8u);
}

TEST(InvoicePdf, FileNamesAreSafe) {
  // Slashes, backslashes and control characters, DEL included, each turn into one underscore.
  // Dots, spaces and accented letters stay, so "../../etc/x" keeps its dots but can no longer name
  // another folder.
  const std::pair<const char*, const char*> cases[] = {
      {"INV-0007", "INV-0007.pdf"}, {"../../etc/x", ".._.._etc_x.pdf"},
      {"a\\b", "a_b.pdf"},          {"line\nbreak\t", "line_break_.pdf"},
      {"INV-\x7f", "INV-_.pdf"},    {"Fak\u00e9 1", "Fak\u00e9 1.pdf"},
  };
  for (const auto& [number, name] : cases) {
    SCOPED_TRACE(number);
    EXPECT_EQ(invoice_file_name(number), name);
  }
}

// Makes real invoices through the commands. The description holds brackets and a backslash, which
// have a meaning of their own inside PDF strings, and 2 x 50000 gives the 100,000 looked for
// later.
class InvoicePdfFileTest : public MoneyTest {
 protected:
  int64_t make_invoice(const char* client = "Amina") {
    return ok("create_invoice",
              {{"invoice",
                {{"client", client},
                 {"due_date", "2025-03-31"},
                 {"lines",
                  {{{"description", "Logo (final) \\ v2"}, {"qty", 2}, {"unit_price", 50000}}}}}}});
  }
};

TEST_F(InvoicePdfFileTest, SavesToDownloadsOrTheChosenPlace) {
  const int64_t id = make_invoice();
  const std::string saved = ok("save_invoice_pdf", {{"id", id}});
  EXPECT_EQ(saved, (home_.downloads() / "INV-0001.pdf").string());
  const auto bytes = read_file(saved);
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->starts_with("%PDF-1.4\n"));

  const auto chosen = home_.root() / "chosen" / "amina.pdf";
  // The folder has to be there before saving, as a destination in a missing folder is refused
  // further down.
  std::filesystem::create_directories(chosen.parent_path());
  EXPECT_EQ(ok("save_invoice_pdf", {{"id", id}, {"dest", chosen.string()}}), chosen.string());
  // Equal bytes also show that the output does not change from one save to the next, so nothing
  // like a random id may go into it.
  EXPECT_EQ(read_file(chosen), bytes);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(chosen.parent_path()),
                          std::filesystem::directory_iterator()),
            1);

  EXPECT_EQ(error("save_invoice_pdf",
                  {{"id", id}, {"dest", (home_.root() / "missing" / "x.pdf").string()}})
                .empty(),
            false);

  // Skipping returns from the test, so it comes after the checks that need no tools.
  if (!pdf_tools_installed()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  const auto reading = read_pdf(saved, home_.root() / "pages");
  EXPECT_TRUE(reading.checks) << reading.check_output;
  EXPECT_EQ(reading.rendered_pages, 1);
  EXPECT_EQ(reading.page_size, "595 x 842 pts (A4)");
  for (const char* line :
       {"My business", "INVOICE", "INV-0001", "BILL TO", "Amina", "10 Mar 2025", "31 Mar 2025",
        "PRICE (UGX)", "AMOUNT (UGX)", "Logo (final) \\ v2", "50,000", "100,000", "UGX 100,000",
        "Thank you for your business. Made with Tindo."}) {
    EXPECT_NE(reading.text.find(line), std::string::npos) << line << "\n" << reading.text;
  }
}

TEST_F(InvoicePdfFileTest, EveryLongInvoiceReadsBack) {
  if (!pdf_tools_installed()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  ok("save_business_profile", {{"profile",
                                {{"name", "Mama Rose (Bakery)"},
                                 {"phone", "0772 000111"},
                                 {"pay_to", "MTN MoMo 0772 000111 \u2013 Rose"}}}});
  // Every tenth line gets the longer description, so 4 of the 45 rows are taller and the page
  // breaks do not fall at an even row count.
  JsonValue lines = JsonValue::array();
  for (int i = 1; i <= 45; ++i) {
    lines.push_back({{"description", "Cake number " + std::to_string(i) +
                                         (i % 10 == 0 ? " with a description long enough to "
                                                        "wrap over more than one line"
                                                      : "")},
                     {"qty", i},
                     {"unit_price", 1000 * i}});
  }
  const int64_t id =
      ok("create_invoice", {{"invoice",
                             {{"client", "Amina"},
                              {"due_date", "2025-03-31"},
                              {"lines", lines},
                              {"note", "Pay half now (50%) and half on delivery."}}}});
  // Sets the part payment straight in the table, which holds just this one receivable. Without it
  // the paid and still-to-pay rows would not be drawn.
  db().exec("UPDATE receivables SET received=1000");
  const std::string saved = ok("save_invoice_pdf", {{"id", id}});
  const auto reading = read_pdf(saved, home_.root() / "pages");
  EXPECT_TRUE(reading.checks) << reading.check_output;
  EXPECT_EQ(reading.pages, 3);
  EXPECT_EQ(reading.rendered_pages, 3);
  // The en dash saved in the payment details is expected back as a plain hyphen.
  for (const char* line :
       {"Mama Rose (Bakery)", "MTN MoMo 0772 000111 - Rose", "Cake number 1", "Cake number 45",
        "Paid so far", "Still to pay", "HOW TO PAY", "Pay half now (50%) and half on delivery."}) {
    EXPECT_NE(reading.text.find(line), std::string::npos) << line << "\n" << reading.text;
  }
}

}  // namespace
}  // namespace tindo::testing
