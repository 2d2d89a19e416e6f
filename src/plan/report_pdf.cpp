/*
 * Draws a finished business report onto a PDF page and returns its bytes. Positions are fixed
 * numbers in page units, with y growing downward from the top and text placed by its baseline.
 * Heading, boxes, chart and table have fixed starting places; the table answers where it stopped,
 * and the plain-word sentences flow on from there. Apart from the chart's scaling no figures are
 * worked out here: totals and sentences arrive in the report.
 */
#include "plan/report_pdf.hpp"

#include <algorithm>

#include "base/date_labels.hpp"
#include "base/money.hpp"
#include "base/pdf.hpp"
#include "base/text.hpp"
#include "books/locale.hpp"

namespace tindo {
namespace {

constexpr PdfColor kReportGreen{0.06f, 0.48f, 0.31f};
constexpr PdfColor kInk{0.08f, 0.13f, 0.10f};
constexpr PdfColor kReportGrey{0.39f, 0.44f, 0.42f};
constexpr PdfColor kPale{0.89f, 0.95f, 0.92f};
constexpr PdfColor kOrange{0.76f, 0.25f, 0.05f};
constexpr PdfColor kReportRed{0.73f, 0.11f, 0.11f};

// The content runs from 48 to 547, which is the 499 of kReportContentWidth; changing one of the
// three means changing another.
constexpr float kReportLeft = 48;
constexpr float kRight = 547;
constexpr float kReportContentWidth = 499;
constexpr float kChartBaseline = 314;
constexpr float kChartHeight = 110;
constexpr float kTableFirstRow = 390;
constexpr float kRowStep = 20;
constexpr float kSentenceWidth = 485;
constexpr float kFooterTop = 790;

// Bold glyphs run wider than the regular widths the estimate is made for.
float width_factor(PdfFont font) { return font == PdfFont::Bold ? 1.05f : 1.0f; }

// Right-aligned by estimate: pdf_text_width answers the width at size 1, so it is scaled by the
// size and the bold factor, and the text starts that far left of `right`.
void report_text_right(PdfDocument& doc, float right, float y, float size, PdfFont font,
                       const PdfColor& color, const std::string& text) {
  pdf_text(doc, right - pdf_text_width(text) * size * width_factor(font), y, size, font, color,
           text);
}

const PdfColor& money_color(int64_t value) { return value < 0 ? kReportRed : kInk; }

// An amount as the page writes it: a loss with the minus sign "−", not a hyphen.
std::string report_money(int64_t value) {
  std::string text = format_money(value);
  if (value < 0 && text.starts_with("-")) text.replace(0, 1, "\u2212");
  return text;
}

// The business name beside "BUSINESS REPORT" and its dates: up to two lines, the second cut
// short with "..." when the name is longer still.
constexpr float kNameWidth = 300;
constexpr float kNameSize = 20;
constexpr float kNameStep = 22;

void draw_heading(PdfDocument& doc, const BusinessReport& r) {
  pdf_fill_rect(doc, 0, 0, kPdfPageWidth, 8, kReportGreen);
  // The size is passed 5% larger, 21 for 20, because the fit is estimated with regular widths; the
  // text itself is drawn at 20.
  const std::vector<std::string> name =
      pdf_fit_lines(business_display_name(r.business.name), kNameSize * width_factor(PdfFont::Bold),
                    kNameWidth, 2);
  float y = 60;
  for (const std::string& line : name) {
    pdf_text(doc, kReportLeft, y, kNameSize, PdfFont::Bold, kInk, line);
    y += kNameStep;
  }
  // y has already moved past the last name line, so one step is taken back: a one-line name puts
  // the owner at 78, two lines at 100, above the boxes that begin at 110.
  const float owner_y = y - kNameStep + 18;
  std::string owner;
  for (const std::string& part : {trim(r.business.owner), trim(r.business.phone)}) {
    if (part.empty()) continue;
    if (!owner.empty()) owner += ", ";
    owner += part;
  }
  if (!owner.empty())
    pdf_text(doc, kReportLeft, owner_y, 10, PdfFont::Regular, kReportGrey, "Owner: " + owner);
  report_text_right(doc, kRight, 60, 12, PdfFont::Bold, kReportGreen, "BUSINESS REPORT");
  report_text_right(doc, kRight, 78, 10, PdfFont::Regular, kReportGrey,
                    long_date_label(date_text(r.from)) + " to " + long_date_label(date_text(r.to)));
}

void draw_boxes(PdfDocument& doc, const BusinessReport& r) {
  struct Box {
    const char* label;
    int64_t value;
  };
  const Box boxes[] = {
      {"MONEY IN, 6 MONTHS", r.total_in},
      {"MONEY OUT, 6 MONTHS", r.total_out},
      {"PROFIT, 6 MONTHS", r.total_profit},
      {"PROFIT A MONTH", r.average_profit},
  };
  // Four boxes of 117.25 with three gaps of 10 fill the content width of 499 exactly, hence the
  // step of 127.25; a fifth box would need new widths.
  for (int i = 0; i < 4; ++i) {
    const float x = kReportLeft + static_cast<float>(i) * 127.25f;
    pdf_fill_rect(doc, x, 110, 117.25f, 52, kPale);
    pdf_text(doc, x + 8, 128, 8, PdfFont::Bold, kReportGrey, boxes[i].label);
    pdf_text(doc, x + 8, 148, 12, PdfFont::Bold, money_color(boxes[i].value),
             report_money(boxes[i].value));
  }
}

void draw_chart(PdfDocument& doc, const BusinessReport& r) {
  pdf_text(doc, kReportLeft, 190, 11, PdfFont::Bold, kInk,
           "Money in and out each month (business)");
  // Both series share one scale, the largest single amount of either, so bars can be compared
  // across months. The tallest bar is 110 high and reaches up to 204.
  int64_t largest = 0;
  for (const ReportMonth& m : r.months)
    largest = std::max({largest, m.business_in, m.business_out});
  // Keeps the divisions below from being by zero when no month has money; the amounts then scale
  // to height 0.
  const float scale = largest < 2 ? 1.0f : static_cast<float>(largest);
  // With six months a slot is about 83 wide: a fifth of it left blank, then two bars of about 23
  // with 3 between them.
  const float slot = kReportContentWidth / static_cast<float>(r.months.size());
  const float bar = 0.28f * slot;
  for (size_t k = 0; k < r.months.size(); ++k) {
    const ReportMonth& m = r.months[k];
    const float x = kReportLeft + static_cast<float>(k) * slot + 0.2f * slot;
    const float in = static_cast<float>(m.business_in) / scale * kChartHeight;
    // The rectangle is given by its top edge, so the bar starts its own height above the baseline.
    // A month with nothing still gets a sliver 0.5 high.
    pdf_fill_rect(doc, x, kChartBaseline - in, bar, std::max(in, 0.5f), kReportGreen);
    const float out = static_cast<float>(m.business_out) / scale * kChartHeight;
    pdf_fill_rect(doc, x + bar + 3, kChartBaseline - out, bar, std::max(out, 0.5f), kOrange);
    pdf_text(doc, x, 328, 8.5f, PdfFont::Regular, kReportGrey, month_label(m.month));
  }
  pdf_rule(doc, kChartBaseline, kChartBaseline, 0.8f);

  pdf_fill_rect(doc, kReportLeft, 337, 8, 8, kReportGreen);
  pdf_text(doc, 60, 344, 8.5f, PdfFont::Regular, kReportGrey, "Money in");
  pdf_fill_rect(doc, 118, 337, 8, 8, kOrange);
  pdf_text(doc, 130, 344, 8.5f, PdfFont::Regular, kReportGrey, "Money out");
}

// Answers the baseline below the last row.
float draw_table(PdfDocument& doc, const BusinessReport& r) {
  pdf_fill_rect(doc, kReportLeft, 355, kReportContentWidth, 20, kPale);
  pdf_text(doc, 56, 368, 8.5f, PdfFont::Bold, kInk, "MONTH");
  report_text_right(doc, 300, 368, 8.5f, PdfFont::Bold, kInk, "MONEY IN");
  report_text_right(doc, 400, 368, 8.5f, PdfFont::Bold, kInk, "MONEY OUT");
  report_text_right(doc, 539, 368, 8.5f, PdfFont::Bold, kInk, "PROFIT");
  float y = kTableFirstRow;
  for (const ReportMonth& m : r.months) {
    pdf_text(doc, 56, y, 10, PdfFont::Regular, kInk, month_label(m.month));
    report_text_right(doc, 300, y, 10, PdfFont::Regular, kInk, report_money(m.business_in));
    report_text_right(doc, 400, y, 10, PdfFont::Regular, kInk, report_money(m.business_out));
    report_text_right(doc, 539, y, 10, PdfFont::Bold, money_color(m.profit),
                      report_money(m.profit));
    pdf_rule(doc, y + 7, y + 7, 0.6f);
    y += kRowStep;
  }
  // Six rows start at 390 and leave y at 510, where draw_words picks up.
  return y;
}

void draw_words(PdfDocument& doc, const BusinessReport& r, float y) {
  y += 14;
  pdf_text(doc, kReportLeft, y, 11, PdfFont::Bold, kInk, "In plain words");
  y += 16;
  for (const std::string& sentence : r.sentences) {
    bool first = true;
    for (const std::string& line : pdf_wrap_text(sentence, 10, kSentenceWidth)) {
      // Only the first line of a wrapped sentence gets the green square, so the lines after it
      // read as the same point.
      if (first) pdf_fill_rect(doc, kReportLeft, y - 6, 4, 4, kReportGreen);
      first = false;
      pdf_text(doc, 60, y, 10, PdfFont::Regular, kInk, line);
      y += 13;
    }
    y += 3;
  }
  y += 6;
  const std::string made_on = long_date_label(date_text(r.made_on));
  pdf_text(doc, kReportLeft, y, 10, PdfFont::Regular, kReportGrey,
           "Money in all accounts on " + made_on + ": " + report_money(r.balance_now));

  // The currency is settled before wrapping, since said_for_currency may change the words whose
  // widths are measured.
  const std::string footer =
      said_for_currency("Made with Tindo on " + made_on +
                            " from the owner's own records. Business money only: money tagged "
                            "personal is left out. Figures are in Uganda shillings.",
                        r.currency);
  float footer_y = kFooterTop;
  for (const std::string& line : pdf_wrap_text(footer, 8.5f, kReportContentWidth)) {
    pdf_text(doc, kReportLeft, footer_y, 8.5f, PdfFont::Regular, kReportGrey, line);
    footer_y += 11;
  }
}

}  // namespace

std::string business_report_pdf(const BusinessReport& report) {
  PdfDocument doc = pdf_new_document();
  draw_heading(doc, report);
  draw_boxes(doc, report);
  draw_chart(doc, report);
  draw_words(doc, report, draw_table(doc, report));
  return pdf_finish_document(doc);
}

}  // namespace tindo
