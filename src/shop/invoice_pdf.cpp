/*
 * Draws an invoice as a PDF from top to bottom. invoice_pdf passes a height y from one drawing
 * step to the next; each step returns where the following one starts, so the order of calls is the
 * layout and long texts push the rest down. y grows towards the foot of the page. The table is the
 * step that adds pages, and the footer comes last at a fixed height.
 */
#include "shop/invoice_pdf.hpp"

#include <algorithm>

#include "base/money.hpp"
#include "base/pdf.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

constexpr PdfColor kGreen{0.06f, 0.48f, 0.31f};
constexpr PdfColor kDark{0.08f, 0.13f, 0.1f};
constexpr PdfColor kGrey{0.39f, 0.44f, 0.42f};
constexpr PdfColor kTint{0.89f, 0.95f, 0.92f};
constexpr PdfColor kRed{0.73f, 0.11f, 0.11f};

constexpr float kLeft = 48;
// kLeft plus this is 547, the right edge the header's right-aligned texts use; change them
// together.
constexpr float kContentWidth = 499;
constexpr float kLastRowTop = 680;  // a row ending below this moves the rest to a new page
constexpr float kNextPageTop = 60;
constexpr float kFooterY = 800;

// Bold right-aligned texts are measured 5 % wider, so Helvetica-Bold never runs past the edge.
constexpr float kBoldMargin = 1.05f;

// pdf_text_width is scaled by `size` here to get the text's width. A width of 4 at size 10 starts
// the text 40 left of `right`, or 42 with kBoldMargin.
void text_right(PdfDocument& doc, float right, float y, float size, PdfFont font,
                const PdfColor& color, const std::string& text, float margin = 1) {
  pdf_text(doc, right - size * pdf_text_width(text) * margin, y, size, font, color, text);
}

// Digits grouped by "," with no currency code: the table header carries it.
std::string plain_amount(int64_t amount) { return trim(format_amount("", amount)); }

float draw_header(PdfDocument& doc, const Invoice& invoice) {
  pdf_fill_rect(doc, 0, 0, kPdfPageWidth, 8, kGreen);
  pdf_text(doc, kLeft, 64, 22, PdfFont::Bold, kDark, business_display_name(invoice.business.name));
  float y = 82;
  for (const std::string& line : {trim(invoice.business.phone), trim(invoice.business.pay_to)}) {
    // A blank phone or pay_to takes no height, so the other one moves up instead of leaving a gap.
    if (line.empty()) continue;
    pdf_text(doc, kLeft, y, 10, PdfFont::Regular, kGrey, line);
    y += 14;
  }
  text_right(doc, 547, 64, 22, PdfFont::Bold, kGreen, "INVOICE", kBoldMargin);
  text_right(doc, 547, 82, 10, PdfFont::Regular, kGrey, invoice.number);
  // y is 82, 96 or 110 after none, one or two lines, so the client block starts at 120 in each
  // case.
  return std::max(y, 110.0f) + 10;
}

// Returns the height of the client's name, not of the phone 14 below it; draw_table's first step
// of 44 leaves room for that phone.
float draw_client_block(PdfDocument& doc, const Invoice& invoice, float y) {
  pdf_text(doc, kLeft, y, 9, PdfFont::Bold, kGrey, "BILL TO");
  pdf_text(doc, 300, y, 9, PdfFont::Bold, kGrey, "DATE");
  pdf_text(doc, 420, y, 9, PdfFont::Bold, kGrey, "PLEASE PAY BY");
  y += 16;
  pdf_text(doc, kLeft, y, 12, PdfFont::Bold, kDark, invoice.client);
  pdf_text(doc, 300, y, 11, PdfFont::Regular, kDark, invoice_date_text(invoice.issued));
  pdf_text(doc, 420, y, 11, PdfFont::Bold, kDark, invoice_date_text(invoice.due_date));
  const std::string phone = trim(invoice.phone);
  if (!phone.empty()) pdf_text(doc, kLeft, y + 14, 10, PdfFont::Regular, kGrey, phone);
  return y;
}

float draw_table(PdfDocument& doc, const Invoice& invoice, float y) {
  y += 44;
  pdf_fill_rect(doc, kLeft, y - 14, kContentWidth, 22, kTint);
  const std::string currency = current_currency();
  pdf_text(doc, 56, y + 1, 9, PdfFont::Bold, kDark, "WHAT");
  text_right(doc, 350, y + 1, 9, PdfFont::Bold, kDark, "QTY", kBoldMargin);
  text_right(doc, 450, y + 1, 9, PdfFont::Bold, kDark, "PRICE (" + currency + ")", kBoldMargin);
  text_right(doc, 539, y + 1, 9, PdfFont::Bold, kDark, "AMOUNT (" + currency + ")", kBoldMargin);
  y += 26;

  for (const InvoiceLine& line : invoice.lines) {
    // From x 56 a width of 250 ends at 306, which keeps the description clear of the quantities
    // that end at 350.
    const auto wrapped = pdf_wrap_text(line.description, 10.5f, 250);
    // The description runs down on its own height, while y stays on the first line for the
    // quantity and amounts.
    float line_y = y;
    for (const std::string& text : wrapped) {
      pdf_text(doc, 56, line_y, 10.5f, PdfFont::Regular, kDark, text);
      line_y += 13;
    }
    text_right(doc, 350, y, 10.5f, PdfFont::Regular, kDark, std::to_string(line.qty));
    text_right(doc, 450, y, 10.5f, PdfFont::Regular, kDark, plain_amount(line.unit_price));
    text_right(doc, 539, y, 10.5f, PdfFont::Regular, kDark, plain_amount(line.total));
    // y moves past the extra description lines only. Three lines add 26, so the rule lies 34 below
    // the row's first line and the next row 50 below it; with one line these are 8 and 24.
    if (wrapped.size() > 1) y += 13 * static_cast<float>(wrapped.size() - 1);
    y += 8;
    pdf_rule(doc, y, y, 0.8f);
    y += 16;
    // Checked after each row, the last one too, so the totals open the new page when the table
    // ends low.
    if (y > kLastRowTop) {
      pdf_add_page(doc);
      y = kNextPageTop;
    }
  }
  return y;
}

float draw_totals(PdfDocument& doc, const Invoice& invoice, float y) {
  y += 10;
  text_right(doc, 450, y, 11, PdfFont::Regular, kGrey, "Total");
  text_right(doc, 539, y, 11, PdfFont::Bold, kDark, format_money(invoice.total), kBoldMargin);
  // With nothing received the total is also what is left to pay, so both extra lines are dropped.
  if (invoice.received > 0) {
    y += 18;
    text_right(doc, 450, y, 11, PdfFont::Regular, kGrey, "Paid so far");
    text_right(doc, 539, y, 11, PdfFont::Regular, kDark, format_money(invoice.received));
    y += 18;
    text_right(doc, 450, y, 11, PdfFont::Bold, kDark, "Still to pay", kBoldMargin);
    text_right(doc, 539, y, 12, PdfFont::Bold, invoice.outstanding > 0 ? kRed : kGreen,
               format_money(invoice.outstanding), kBoldMargin);
  }
  return y + 40;
}

float draw_payment_and_note(PdfDocument& doc, const Invoice& invoice, float y) {
  const std::string pay_to = trim(invoice.business.pay_to);
  if (!pay_to.empty()) {
    // The box reaches from 14 above y to 26 below it; the step of 46 leaves 20 between its foot
    // and the note. Without pay_to the note takes the box's place.
    pdf_fill_rect(doc, kLeft, y - 14, kContentWidth, 40, kTint);
    pdf_text(doc, 58, y + 1, 9, PdfFont::Bold, kGrey, "HOW TO PAY");
    pdf_text(doc, 58, y + 16, 11, PdfFont::Bold, kDark, pay_to);
    y += 46;
  }
  for (const std::string& line : pdf_wrap_text(trim(invoice.note), 10, kContentWidth)) {
    pdf_text(doc, kLeft, y, 10, PdfFont::Regular, kGrey, line);
    y += 13;
  }
  return y;
}

}  // namespace

std::string invoice_pdf(const Invoice& invoice) {
  PdfDocument doc = pdf_new_document();
  float y = draw_header(doc, invoice);
  y = draw_client_block(doc, invoice, y);
  y = draw_table(doc, invoice, y);
  y = draw_totals(doc, invoice, y);
  draw_payment_and_note(doc, invoice, y);
  pdf_text(doc, kLeft, kFooterY, 9, PdfFont::Regular, kGrey,
           "Thank you for your business. Made with Tindo.");
  return pdf_finish_document(doc);
}

std::string invoice_file_name(const std::string& number) {
  std::string name = number;
  for (char& c : name) {
    // A plain char may be signed, and the bytes of UTF-8 letters would then be negative and pass
    // as control characters. The cast keeps such letters, while "A/7" becomes "A_7.pdf".
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) c = '_';
  }
  return name + ".pdf";
}

}  // namespace tindo
