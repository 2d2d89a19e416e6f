#include "base/pdf.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/text.hpp"

namespace tindo {
namespace {

constexpr float kRuleLeft = 48;
constexpr float kRuleRight = 547;
constexpr PdfColor kRuleColor{0.87f, 0.9f, 0.87f};

// Decodes the next Unicode scalar of UTF-8 text at `pos`; a malformed byte reads as U+FFFD.
char32_t next_scalar(std::string_view text, int32_t& pos) {
  UChar32 c;
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), pos, static_cast<int32_t>(text.size()), c);
  return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// The exact float written with `digits` decimals, correctly rounded, never with an exponent.
void append_fixed(std::string& out, float value, int digits) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  out.append(buffer, result.ptr);
}

// The shortest decimal text that reads back as the same float, without exponent.
void append_plain(std::string& out, float value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, result.ptr);
}

void append_color(std::string& out, const PdfColor& color) {
  append_fixed(out, color.red, 3);
  out += ' ';
  append_fixed(out, color.green, 3);
  out += ' ';
  append_fixed(out, color.blue, 3);
}

// WinAnsi has no minus sign; the fonts' encoding names Helvetica's own "minus" glyph at this
// unused code instead, so negatives read "−" as everywhere else in Tindo.
constexpr char kMinusCode = '\x81';
#define TINDO_PDF_ENCODING \
  "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [129 /minus] >>"
constexpr char kRegularFont[] =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica " TINDO_PDF_ENCODING " >>";
constexpr char kBoldFont[] =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold " TINDO_PDF_ENCODING " >>";
#undef TINDO_PDF_ENCODING

// Emoji and other pictures, and the joiners, selectors and skin tones that shape them: the
// fonts have no glyph for them, so they are left out rather than printed as "?".
bool left_out(char32_t c) {
  if (c == 0xFFFD) return false;  // a byte that was no character shows as "?"
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_OTHER_SYMBOL || type == U_FORMAT_CHAR || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

float char_width(char32_t c) {
  if (left_out(c)) return 0;
  if (c >= U'0' && c <= U'9') return 0.556f;
  if (c == 0x2212) return 0.584f;
  if (c == U' ' || c == U',' || c == U'.') return 0.278f;
  if (c == U'\'' || c == U'I' || c == U'i' || c == U'j' || c == U'l' || c == U'|') return 0.24f;
  if (c == U'M' || c == U'W' || c == U'm' || c == U'w') return 0.85f;
  if (c >= U'A' && c <= U'Z') return 0.68f;
  return 0.52f;
}

// The text as the inside of a PDF string: brackets and backslashes escaped, a few common
// characters folded to ASCII, Latin letters such as "é" as the fonts' own (WinAnsi is Latin-1
// from 0xA0 up), pictures left out, and everything else as "?".
void append_escaped(std::string& out, std::string_view text) {
  int32_t pos = 0;
  while (pos < static_cast<int32_t>(text.size())) {
    const char32_t c = next_scalar(text, pos);
    if (c == U'(' || c == U')' || c == U'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == 0xD7) {
      out += 'x';
    } else if (c == 0x2212) {
      out += kMinusCode;
    } else if (c == 0x2013 || c == 0x2014) {
      out += '-';
    } else if (c == 0x2018 || c == 0x2019) {
      out += '\'';
    } else if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
    } else if (!left_out(c)) {
      out += '?';
    }
  }
}

void append_object(std::string& out, std::vector<size_t>& offsets, std::string_view body) {
  offsets.push_back(out.size());
  out += std::to_string(offsets.size());
  out += " 0 obj\n";
  out += body;
  out += "\nendobj\n";
}

}  // namespace

PdfDocument pdf_new_document() {
  PdfDocument doc;
  doc.pages.emplace_back();
  return doc;
}

void pdf_add_page(PdfDocument& doc) { doc.pages.emplace_back(); }

void pdf_fill_rect(PdfDocument& doc, float x, float y, float width, float height,
                   const PdfColor& color) {
  std::string& page = doc.pages.back();
  append_color(page, color);
  page += " rg ";
  append_fixed(page, x, 1);
  page += ' ';
  append_fixed(page, kPdfPageHeight - y - height, 1);
  page += ' ';
  append_fixed(page, width, 1);
  page += ' ';
  append_fixed(page, height, 1);
  page += " re f\n";
}

void pdf_text(PdfDocument& doc, float x, float y, float size, PdfFont font, const PdfColor& color,
              std::string_view text) {
  std::string& page = doc.pages.back();
  page += font == PdfFont::Bold ? "BT /F2 " : "BT /F1 ";
  append_plain(page, size);
  page += " Tf ";
  append_color(page, color);
  page += " rg ";
  append_fixed(page, x, 1);
  page += ' ';
  append_fixed(page, kPdfPageHeight - y, 1);
  page += " Td (";
  append_escaped(page, text);
  page += ") Tj ET\n";
}

void pdf_rule(PdfDocument& doc, float y_left, float y_right, float line_width) {
  std::string& page = doc.pages.back();
  append_color(page, kRuleColor);
  page += " RG ";
  append_plain(page, line_width);
  page += " w ";
  append_fixed(page, kRuleLeft, 1);
  page += ' ';
  append_fixed(page, kPdfPageHeight - y_left, 1);
  page += " m ";
  append_fixed(page, kRuleRight, 1);
  page += ' ';
  append_fixed(page, kPdfPageHeight - y_right, 1);
  page += " l S\n";
}

float pdf_text_width(std::string_view text) {
  float width = 0;
  int32_t pos = 0;
  while (pos < static_cast<int32_t>(text.size())) width += char_width(next_scalar(text, pos));
  return width;
}

namespace {

// A word wider than the line, cut into pieces that each fit (at least one character each).
std::vector<std::string> break_word(const std::string& word, float size, float max_width) {
  std::vector<std::string> pieces;
  std::string piece;
  float width = 0;
  int32_t pos = 0;
  while (pos < static_cast<int32_t>(word.size())) {
    const int32_t start = pos;
    const float w = char_width(next_scalar(word, pos)) * size;
    if (!piece.empty() && width + w > max_width) {
      pieces.push_back(std::move(piece));
      piece.clear();
      width = 0;
    }
    piece.append(word, static_cast<size_t>(start), static_cast<size_t>(pos - start));
    width += w;
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

}  // namespace

std::vector<std::string> pdf_wrap_text(std::string_view text, float size, float max_width) {
  std::vector<std::string> lines;
  std::string line;
  std::vector<std::string> words;
  for (std::string& word : split_words(text)) {
    if (pdf_text_width(word) * size <= max_width) {
      words.push_back(std::move(word));
      continue;
    }
    for (std::string& piece : break_word(word, size, max_width)) words.push_back(std::move(piece));
  }
  for (std::string& word : words) {
    std::string candidate = line.empty() ? word : line + ' ' + word;
    if (!line.empty() && pdf_text_width(candidate) * size > max_width) {
      lines.push_back(std::move(line));
      line = std::move(word);
    } else {
      line = std::move(candidate);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> pdf_fit_lines(std::string_view text, float size, float max_width,
                                       size_t max_lines) {
  std::vector<std::string> lines = pdf_wrap_text(text, size, max_width);
  if (lines.size() <= max_lines || max_lines == 0) return lines;
  lines.resize(max_lines);
  std::string& last = lines.back();
  // Whole words go until "..." fits; only a lone word too wide is cut between its characters.
  while (!last.empty() && pdf_text_width(last + "...") * size > max_width) {
    const size_t space = last.rfind(' ');
    if (space != std::string::npos) {
      last.erase(space);
      continue;
    }
    last.pop_back();
    while (!last.empty() && (static_cast<unsigned char>(last.back()) & 0xC0) == 0x80)
      last.pop_back();
  }
  last += "...";
  return lines;
}

std::string pdf_finish_document(const PdfDocument& doc) {
  const size_t pages = doc.pages.size();
  const size_t objects = 4 + 2 * pages;
  std::string out = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  offsets.reserve(objects);

  append_object(out, offsets, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (size_t i = 0; i < pages; ++i) {
    if (i > 0) kids += ' ';
    kids += std::to_string(5 + 2 * i);
    kids += " 0 R";
  }
  append_object(out, offsets,
                "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  append_object(out, offsets, kRegularFont);
  append_object(out, offsets, kBoldFont);
  for (size_t i = 0; i < pages; ++i) {
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    append_plain(page, kPdfPageWidth);
    page += ' ';
    append_plain(page, kPdfPageHeight);
    page += "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents ";
    page += std::to_string(6 + 2 * i);
    page += " 0 R >>";
    append_object(out, offsets, page);
    const std::string& content = doc.pages[i];
    append_object(
        out, offsets,
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  }

  const size_t xref = out.size();
  out += "xref\n0 ";
  out += std::to_string(objects + 1);
  out += "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    std::string digits = std::to_string(offset);
    out.append(10 - std::min<size_t>(digits.size(), 10), '0');
    out += digits;
    out += " 00000 n \n";
  }
  out += "trailer\n<< /Size ";
  out += std::to_string(objects + 1);
  out += " /Root 1 0 R >>\nstartxref\n";
  out += std::to_string(xref);
  out += "\n%%EOF\n";
  return out;
}

}  // namespace tindo
