#include "momo/statement/pdf_text.hpp"

#include <algorithm>
#include <string>

#include "base/error.hpp"
#include "base/text.hpp"
#include "momo/statement/cell_values.hpp"
#include "momo/statement/cells.hpp"
#include "momo/statement/pdf_text_words.hpp"
#include "momo/statement/words.hpp"

namespace tindo::statement {
namespace {

// The details column wraps a long name over a few lines, no more.
constexpr size_t kMaxCarriedLines = 3;

// Whether a word is an amount as a statement copied from its PDF writes it: digits with their
// group commas and stop, a sign before them allowed ("-1,200.00").
bool is_amount_word(std::string_view word) {
  if (word.starts_with('-') || word.starts_with('+')) word.remove_prefix(1);
  return !word.empty() && ascii_digit(word.front()) && ascii_digit(word.back()) &&
         std::all_of(word.begin(), word.end(),
                     [](char c) { return ascii_digit(c) || c == ',' || c == '.'; });
}

// Whether a word is a time of day ("19:02:55", "07:20").
bool is_time_word(std::string_view word) {
  return (word.size() == 5 || word.size() == 8) && ascii_digit(word.front()) && word[2] == ':' &&
         std::all_of(word.begin(), word.end(), [](char c) { return ascii_digit(c) || c == ':'; });
}

// Whether a word is an amount with its cents, as a statement's PDF writes every sum ("420.00",
// "-1,200.00"); a bare number ("5731904", a till) is none.
bool is_money_word(std::string_view word) {
  return is_amount_word(word) && word.size() >= 4 && word[word.size() - 3] == '.';
}

// Whether a PDF statement's line (its words, `words`), below a row's amounts, carries on that
// row's details: not blank, no date nor sum in it, and neither a page's footer nor the header
// said again.
bool continues_details(std::string_view line, const std::vector<std::string_view>& words) {
  // Room for the longest date a word can begin ("30 September 2026"), so that a long line costs
  // no more than its length.
  constexpr size_t kDateRoom = 32;
  if (words.empty() || is_any_ignoring_case(words.front(), kPdfFooterFirstWords)) return false;
  return std::none_of(words.begin(), words.end(), [&](std::string_view w) {
    return is_money_word(w) ||
           parse_date_text(line.substr(static_cast<size_t>(w.data() - line.data()), kDateRoom))
               .has_value();
  });
}

// Calls `visit` with each line of the text until it answers false.
template <class Visit>
void each_line(std::string_view text, Visit&& visit) {
  for (size_t begin = 0; begin < text.size();) {
    size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    if (!visit(text.substr(begin, end - begin))) return;
    // A carriage return and a line feed end one line: no blank line stands between them.
    begin = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
  }
}

// Whether a line without a delimiter is the layout's header (see kPdfHeader).
bool is_pdf_header(std::string_view line) {
  const std::string lower = ascii_lower(line);
  const auto words = words_of(lower);
  return words.size() >= kPdfHeaderLeastWords && words.front() == kPdfHeaderFirstWord &&
         words.back() == kPdfHeaderLastWord &&
         std::all_of(std::begin(kPdfHeaderInnerWords), std::end(kPdfHeaderInnerWords),
                     [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

// The header, among the first lines, with no delimiter in it.
bool has_pdf_header(std::string_view text) {
  bool header = false;
  size_t seen = 0;
  each_line(text, [&](std::string_view line) {
    if (line.find_first_of(",;\t|") == std::string_view::npos) header = is_pdf_header(line);
    return !header && ++seen < kSampleLines + kHeaderSearchRows;
  });
  return header;
}

// Reads the rows of the layout line by line: a row opens, gathers its lines' words and closes
// on its amounts; the lines just below a close may carry its details on.
class PdfRows {
 public:
  std::vector<StatementRow> rows{StatementRow(std::begin(kPdfHeader), std::end(kPdfHeader))};

  bool line(std::string_view line) {
    const auto words = words_of(line);
    const bool opens = words.size() >= 3 && is_code(words[0]) &&
                       parse_date_text(words[1]).has_value() && is_time_word(words[2]);
    // A row that never closed before the next one opens is left out.
    if (opens) {
      open_.clear();
      open_bytes_ = 0;
    }
    if (opens || !open_.empty()) {
      count_bytes(line);
      open_.insert(open_.end(), words.begin(), words.end());
      carried_ = kMaxCarriedLines;
      if (close()) {
        open_.clear();
        carried_ = 0;
      }
      return true;
    }
    if (carried_ < kMaxCarriedLines && continues_details(line, words)) {
      count_bytes(line);
      std::string& details = rows.back()[2];
      for (const std::string_view word : words) {
        if (!details.empty()) details += ' ';
        details.append(word);
      }
      ++carried_;
    } else {
      carried_ = kMaxCarriedLines;
    }
    return true;
  }

 private:
  void count_bytes(std::string_view line) {
    open_bytes_ += line.size();
    if (open_bytes_ > kMaxStatementCellBytes) throw Error(kStatementRowTooWideText);
  }

  // Up to three amounts at the end, the balance last; the status before them.
  bool close() {
    size_t amounts = 0;
    while (amounts < 3 && amounts < open_.size() &&
           is_amount_word(open_[open_.size() - 1 - amounts])) {
      ++amounts;
    }
    if (amounts < 2 || open_.size() < amounts + 4) return false;
    const std::string_view status = open_[open_.size() - 1 - amounts];
    if (!std::all_of(status.begin(), status.end(), ascii_letter)) return false;
    const std::string_view balance = open_.back();
    std::string paid_in, withdrawn;
    if (amounts == 3) {
      paid_in = open_[open_.size() - 3];
      withdrawn = open_[open_.size() - 2];
    } else if (open_[open_.size() - 2].starts_with('-')) {
      withdrawn = open_[open_.size() - 2];
    } else {
      paid_in = open_[open_.size() - 2];
    }
    std::string details;
    for (size_t i = 3; i + amounts + 1 < open_.size(); ++i) {
      if (!details.empty()) details += ' ';
      details.append(open_[i]);
    }
    if (rows.size() == kMaxTableRows) throw Error(kStatementTooLongText);
    rows.push_back({std::string(open_[0]), std::string(open_[1]) + " " + std::string(open_[2]),
                    std::move(details), std::string(status), std::move(paid_in),
                    std::move(withdrawn), std::string(balance)});
    return true;
  }

  std::vector<std::string_view> open_;  // the words of the row read so far
  size_t open_bytes_ = 0;
  size_t carried_ = kMaxCarriedLines;  // lines carried on below the last row's close
};

}  // namespace

std::optional<std::vector<StatementRow>> pdf_text_rows(std::string_view text) {
  if (!has_pdf_header(text)) return std::nullopt;
  PdfRows reader;
  each_line(text, [&](std::string_view line) { return reader.line(line); });
  if (reader.rows.size() == 1) return std::nullopt;
  return std::move(reader.rows);
}

}  // namespace tindo::statement
