/*
 * Checks the PDF writer from single drawing calls up to a whole file. Drawing functions append
 * operators as text to the document's last page, and pdf_finish_document turns the pages into
 * numbered objects with a cross-reference table. The tests compare the operators and objects as
 * exact text, check text folding, measuring and line breaking, follow the offsets in the table,
 * and last have outside tools read a finished file back.
 */
#include "base/pdf.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/pdf_tools.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

constexpr PdfColor kGreen{0.06f, 0.48f, 0.31f};
constexpr PdfColor kDark{0.08f, 0.13f, 0.1f};

// The operators drawn onto a fresh document's only page.
template <class Draw>
std::string drawn(Draw draw) {
  // Only the newest page is returned, so the page count is checked as well: a drawing call that
  // opened a page of its own would hide what came before it.
  PdfDocument doc = pdf_new_document();
  draw(doc);
  EXPECT_EQ(doc.pages.size(), 1u);
  return doc.pages.back();
}

TEST(PdfWriter, DrawingOperatorsAreWrittenExactly) {
  struct Case {
    const char* name;
    std::string got;
    const char* expected;
  };
  // Callers measure y down from the top of an 842 point page, while PDF measures up from the
  // bottom. A rectangle is placed by its lower edge, so the box at 106 with height 22 is written
  // at 842 - 106 - 22 = 714. Text has no height to take off: 64 becomes 778.
  const Case cases[] = {
      {"band at the top edge",
       drawn([](PdfDocument& d) { pdf_fill_rect(d, 0, 0, 595, 8, kGreen); }),
       "0.060 0.480 0.310 rg 0.0 834.0 595.0 8.0 re f\n"},
      {"box below the top", drawn([](PdfDocument& d) {
         pdf_fill_rect(d, 48, 106, 499, 22, {0.89f, 0.95f, 0.92f});
       }),
       "0.890 0.950 0.920 rg 48.0 714.0 499.0 22.0 re f\n"},
      {"bold text",
       drawn([](PdfDocument& d) { pdf_text(d, 48, 64, 22, PdfFont::Bold, kDark, "My shop"); }),
       "BT /F2 22 Tf 0.080 0.130 0.100 rg 48.0 778.0 Td (My shop) Tj ET\n"},
      {"regular text at a fractional size", drawn([](PdfDocument& d) {
         pdf_text(d, 56.25f, 146.5f, 10.5f, PdfFont::Regular, {0, 0, 0}, "Logo");
       }),
       "BT /F1 10.5 Tf 0.000 0.000 0.000 rg 56.2 695.5 Td (Logo) Tj ET\n"},
      {"rule", drawn([](PdfDocument& d) { pdf_rule(d, 100, 100, 0.8f); }),
       "0.870 0.900 0.870 RG 0.8 w 48.0 742.0 m 547.0 742.0 l S\n"},
      {"sloping rule", drawn([](PdfDocument& d) { pdf_rule(d, 0, 842, 2); }),
       "0.870 0.900 0.870 RG 2 w 48.0 842.0 m 547.0 0.0 l S\n"},
      {"halfway values round to even", drawn([](PdfDocument& d) {
         // These values are exact in binary, so they are true ties: -1.25 gives -1.2 and 0.75
         // gives 0.8, 0.0625 gives 0.062 and 0.1875 gives 0.188. The y is 842 - 0.25 - 1 = 840.75,
         // written as 840.8.
         pdf_fill_rect(d, -1.25f, 0.25f, 0.75f, 1, {0.0625f, 0.1875f, 1});
       }),
       "0.062 0.188 1.000 rg -1.2 840.8 0.8 1.0 re f\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(PdfWriter, TextIsEscapedAndFoldedToAscii) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Brackets and backslashes are escaped because they delimit a PDF string. The minus sign U+2212
  // becomes byte 0x81, which is 129, the code that the fonts' /Differences entry names /minus. A
  // character that cannot be written becomes one question mark, however many bytes it had.
  const Case cases[] = {
      {"Pay (now) \\ later", "Pay \\(now\\) \\\\ later"},
      {"((\\))", "\\(\\(\\\\\\)\\)"},
      {"2 \u00d7 3 \u2013 4 \u2014 5 \u2212 6", "2 x 3 - 4 - 5 \x81 6"},
      {"\u2018ok\u2019 \u201cok\u201d", "'ok' ?ok?"},
      {"caf\u00e9 \u00c0 \u00a3", "caf\xe9 \xc0 \xa3"},
      {"line\nbreak\ttab\x7f", "line?break?tab?"},
      // A picture is left out, with what shapes it (a skin tone, a joiner, a selector).
      {"\U0001F600 \u4e2d", " ?"},
      {"Mama \U0001F44B\U0001F3FD Rose \u2764\ufe0f\u200d\U0001F525!", "Mama  Rose !"},
      {"~ ok!", "~ ok!"},
      {"bad \xff byte", "bad ? byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string page = drawn([&](PdfDocument& d) {
      pdf_text(d, 0, 0, 10, PdfFont::Regular, {0, 0, 0}, c.text);
    });
    EXPECT_EQ(page, std::string("BT /F1 10 Tf 0.000 0.000 0.000 rg 0.0 842.0 Td (") + c.written +
                        ") Tj ET\n");
  }
}

TEST(PdfWriter, MeasuresTextByItsCharacters) {
  struct Case {
    const char* text;
    float em;
  };
  // Widths are in units of the font size, and text is counted by characters, not bytes: the
  // accented e and the euro sign take five bytes but add two widths. Pictures, selectors and
  // joiners add nothing, in line with their being left out when drawn.
  const Case cases[] = {
      {"", 0},
      {"Ml1", 0.85f + 0.24f + 0.556f},
      {"0123456789", 5.56f},
      {" ,.", 3 * 0.278f},
      {"'Iijl|", 6 * 0.24f},
      {"MWmw", 4 * 0.85f},
      {"AZ", 2 * 0.68f},
      {"az?", 3 * 0.52f},
      {"\u00e9\u20ac", 2 * 0.52f},
      {"a\U0001F600\ufe0f\u200d", 0.52f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(pdf_text_width(c.text), c.em);
  }
  // A width times the font size gives points: 0.85 + 0.24 + 0.556 = 1.646, so 16.46 at size 10.
  EXPECT_FLOAT_EQ(pdf_text_width("Ml1") * 10, 16.46f);
  EXPECT_FLOAT_EQ(pdf_text_width("aaa bbb") * 10, 33.98f);
  EXPECT_FLOAT_EQ(pdf_text_width("aaa") * 10, 15.6f);
}

TEST(PdfWriter, FitsLinesCuttingAfterAWholeWord) {
  struct Case {
    const char* text;
    size_t max_lines;
    std::vector<std::string> lines;
  };
  // 10 points a line of at most 60: "aaa bbb" is 33.98 wide, "aaa bbb ccc" 52.36.
  const Case cases[] = {
      {"aaa bbb", 2, {"aaa bbb"}},
      {"aaa bbb ccc ddd eee fff", 2, {"aaa bbb ccc", "ddd eee fff"}},
      // "ddd eee fff..." would not fit, "ddd eee ff..." would: the whole word goes instead.
      {"aaa bbb ccc ddd eee fff ggg", 2, {"aaa bbb ccc", "ddd eee..."}},
      // A lone word too wide is cut between its characters.
      {"aaa bbb ccc dddddddddddd eee", 2, {"aaa bbb ccc", "ddddddddd..."}},
      {"aaa bbb ccc ddd", 0, {"aaa bbb ccc", "ddd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A limit of 0 means no limit. The dots count towards the width: "ddd eee fff..." comes to
    // 60.7 points and is too wide, and for the lone word nine letters with dots take 55.14 where
    // ten would take 60.34.
    const std::vector<std::string> lines = pdf_fit_lines(c.text, 10, 60, c.max_lines);
    EXPECT_EQ(lines, c.lines);
    for (const std::string& line : lines) EXPECT_LE(pdf_text_width(line) * 10, 60.0f) << line;
  }
}

TEST(PdfWriter, WrapsWordsIntoLines) {
  struct Case {
    const char* text;
    float size;
    float max;
    std::vector<std::string> lines;
  };
  // A run of blanks counts as one space, including the no-break space and the wide U+3000. For the
  // cut words at size 10 and width 20, "Sup" is 17.2 wide and one more letter would make 22.4. The
  // last piece "c" can share its line, as "c aa" is 18.38 wide.
  const Case cases[] = {
      {"aaa bbb", 10, 30, {"aaa", "bbb"}},
      {"aaa bbb", 10, 40, {"aaa bbb"}},
      {"  aaa \t\n\u00a0\u3000 bbb  ", 10, 40, {"aaa bbb"}},
      {"aaa\u2028bbb\u2003ccc", 10, 40, {"aaa bbb", "ccc"}},
      // A word wider than the line is cut where the line is full; its last piece is a word like
      // any other.
      {"Supercalifragilistic aa", 10, 20, {"Sup", "erc", "alif", "ragi", "listi", "c aa"}},
      {"aa Supercalifragilistic", 10, 20, {"aa", "Sup", "erc", "alif", "ragi", "listi", "c"}},
      {"0772123456789 x", 10, 40, {"0772123", "456789", "x"}},
      {"", 10, 40, {}},
      {" \n\t ", 10, 40, {}},
      {"one two three four five six", 10.5f, 60, {"one two", "three four", "five six"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(pdf_wrap_text(c.text, c.size, c.max), c.lines);
  }
}

TEST(PdfWriter, AnEmptyDocumentIsOnePageOfSixObjects) {
  const std::string pdf = pdf_finish_document(pdf_new_document());
  // Objects 1 and 2 are the catalog and the page tree, 3 and 4 the two fonts. Each page then takes
  // two numbers, one for itself and one for its content, so the first page is 5 and 6.
  EXPECT_TRUE(pdf.starts_with("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"));
  EXPECT_NE(pdf.find("2 0 obj\n<< /Type /Pages /Kids [5 0 R] /Count 1 >>\nendobj\n"),
            std::string::npos);
  EXPECT_NE(pdf.find("3 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << "
                     "/Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [129 /minus] "
                     ">> >>\nendobj\n"),
            std::string::npos);
  EXPECT_NE(pdf.find("4 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold "
                     "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences "
                     "[129 /minus] >> >>\nendobj\n"),
            std::string::npos);
  EXPECT_NE(pdf.find("5 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources "
                     "<< /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents 6 0 R >>\nendobj\n"),
            std::string::npos);
  // The table counts seven entries for six objects because entry 0 is the head of the free list.
  EXPECT_NE(pdf.find("6 0 obj\n<< /Length 0 >>\nstream\nendstream\nendobj\nxref\n0 7\n"
                     "0000000000 65535 f \n"),
            std::string::npos);
  EXPECT_NE(pdf.find("trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n"), std::string::npos);
  EXPECT_TRUE(pdf.ends_with("\n%%EOF\n"));
}

// Every cross-reference entry and startxref point at what they name.
void expect_offsets_point_at_objects(const std::string& pdf, size_t objects) {
  // "startxref" also contains this text, but it stands after the table, so the first match is the
  // table as long as no page text holds the same word.
  const size_t xref = pdf.find("xref\n");
  ASSERT_NE(xref, std::string::npos);
  const size_t startxref = pdf.rfind("startxref\n");
  EXPECT_EQ(std::stoul(pdf.substr(startxref + 10)), xref);
  const std::string header = "xref\n0 " + std::to_string(objects + 1) + "\n";
  ASSERT_EQ(pdf.substr(xref, header.size()), header);
  // Entries have a fixed length of 20 bytes, line end included, which is why they can be stepped
  // over without parsing.
  size_t at = xref + header.size() + 20;  // the free entry
  for (size_t k = 1; k <= objects; ++k, at += 20) {
    SCOPED_TRACE(k);
    const std::string entry = pdf.substr(at, 20);
    ASSERT_TRUE(std::regex_match(entry, std::regex("[0-9]{10} 00000 n \n"))) << entry;
    const size_t offset = std::stoul(entry.substr(0, 10));
    // The 7 is the length of " 0 obj\n". The number before it is compared too, so an offset that
    // leads to another object fails.
    EXPECT_EQ(pdf.substr(offset, std::to_string(k).size() + 7), std::to_string(k) + " 0 obj\n");
  }
  // The trailer right behind the last entry shows that the table has no more entries than were
  // counted.
  EXPECT_EQ(pdf.substr(at, 8), "trailer\n");
}

TEST(PdfWriter, SeveralPagesAreAssembledInOrder) {
  PdfDocument doc = pdf_new_document();
  pdf_text(doc, 48, 60, 12, PdfFont::Bold, kDark, "first page");
  // Two pages are added in a row so that the middle one stays empty, and the text drawn next must
  // land on the third.
  pdf_add_page(doc);
  pdf_add_page(doc);
  pdf_text(doc, 48, 60, 12, PdfFont::Regular, kDark, "third page");
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_TRUE(doc.pages[1].empty());

  const std::string pdf = pdf_finish_document(doc);
  EXPECT_EQ(pdf_finish_document(doc), pdf);  // finishing leaves the document as it was
  // Page k is object 3 + 2k and its content the number after it, so the third page is 9 with its
  // content in 10, and the empty second page has its content in 8.
  EXPECT_NE(pdf.find("<< /Type /Pages /Kids [5 0 R 7 0 R 9 0 R] /Count 3 >>"), std::string::npos);
  const std::string third = "BT /F1 12 Tf 0.080 0.130 0.100 rg 48.0 782.0 Td (third page) Tj ET\n";
  EXPECT_NE(pdf.find("10 0 obj\n<< /Length " + std::to_string(third.size()) + " >>\nstream\n" +
                     third + "endstream\nendobj\n"),
            std::string::npos);
  EXPECT_NE(pdf.find("8 0 obj\n<< /Length 0 >>\nstream\nendstream\n"), std::string::npos);
  EXPECT_NE(pdf.find("trailer\n<< /Size 11 /Root 1 0 R >>"), std::string::npos);
  expect_offsets_point_at_objects(pdf, 10);
  expect_offsets_point_at_objects(pdf_finish_document(pdf_new_document()), 6);
}

TEST(PdfWriter, ToolsReadTheFileBack) {
  if (!testing::pdf_tools_installed()) GTEST_SKIP() << "qpdf and poppler-utils are not installed";
  PdfDocument doc = pdf_new_document();
  pdf_fill_rect(doc, 0, 0, 595, 8, kGreen);
  pdf_text(doc, 48, 64, 22, PdfFont::Bold, kDark, "Brackets (and) back\\slash");
  float y = 100;
  const auto note = pdf_wrap_text(
      "A long note that wraps over several lines of the page at this small width", 10, 200);
  ASSERT_GT(note.size(), 1u);
  for (const std::string& line : note) {
    pdf_text(doc, 48, y, 10, PdfFont::Regular, kDark, line);
    y += 13;
  }
  pdf_rule(doc, y, y, 0.8f);
  pdf_add_page(doc);
  pdf_text(doc, 48, 60, 10, PdfFont::Regular, kDark, "Second page \u2013 2 \u00d7 3");

  testing::TempFolder folder;
  const auto path = folder.path() / "doc.pdf";
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before the tools open it.
  std::ofstream(path, std::ios::binary) << pdf_finish_document(doc);
  const auto reading = testing::read_pdf(path, folder.path() / "pages");
  EXPECT_TRUE(reading.checks) << reading.check_output;
  EXPECT_EQ(reading.pages, 2);
  EXPECT_EQ(reading.rendered_pages, 2);
  EXPECT_EQ(reading.page_size, "595 x 842 pts (A4)");
  // The note is looked up line by line, as it was drawn in separate pieces. The second page's text
  // is expected in its folded form, with a plain hyphen and an x.
  std::vector<std::string> lines = note;
  lines.insert(lines.end(), {"Brackets (and) back\\slash", "Second page - 2 x 3"});
  for (const std::string& line : lines) {
    EXPECT_NE(reading.text.find(line), std::string::npos) << line << "\n" << reading.text;
  }
}

}  // namespace
}  // namespace tindo
