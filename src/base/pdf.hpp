#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tindo {

// A small writer of plain PDF 1.4 documents: A4 portrait pages, the two standard Helvetica
// fonts, filled rectangles, text lines and rules. Positions are points with x from the left
// edge and y down from the top edge; the writer turns them into PDF coordinates.

constexpr float kPdfPageWidth = 595;
constexpr float kPdfPageHeight = 842;

// Red, green and blue, each from 0 to 1.
struct PdfColor {
  float red = 0;
  float green = 0;
  float blue = 0;
};

enum class PdfFont { Regular, Bold };  // F1 Helvetica, F2 Helvetica-Bold

// The pages in order, each the ASCII text of its content stream. Drawing appends to the last
// page; a document always has at least one.
struct PdfDocument {
  std::vector<std::string> pages;
};

// A document of one empty page.
PdfDocument pdf_new_document();

// Appends an empty page; what is drawn next goes there.
void pdf_add_page(PdfDocument& doc);

// A filled rectangle whose top edge is at `y`.
void pdf_fill_rect(PdfDocument& doc, float x, float y, float width, float height,
                   const PdfColor& color);

// One line of text with its baseline at `y`. Characters outside printable ASCII are folded
// (dashes to "-", curly single quotes to "'", the multiplication sign to "x"), kept when Latin-1,
// left out when a picture (emoji), or become "?".
void pdf_text(PdfDocument& doc, float x, float y, float size, PdfFont font, const PdfColor& color,
              std::string_view text);

// A light rule across the content width (x 48 to 547), from `y_left` to `y_right`.
void pdf_rule(PdfDocument& doc, float y_left, float y_right, float line_width);

// The estimated width of UTF-8 text in em; multiply by the font size for points.
float pdf_text_width(std::string_view text);

// The text's words broken into lines no wider than `max_width` points at `size`; a word
// wider than that on its own is cut between its characters, so nothing runs off the page.
// No words, no lines.
std::vector<std::string> pdf_wrap_text(std::string_view text, float size, float max_width);

// `pdf_wrap_text`'s lines, at most `max_lines` of them: when there are more, the last line
// kept ends with "...", cut after a whole word.
std::vector<std::string> pdf_fit_lines(std::string_view text, float size, float max_width,
                                       size_t max_lines);

// The bytes of the finished file. The document is left as it was.
std::string pdf_finish_document(const PdfDocument& doc);

}  // namespace tindo
