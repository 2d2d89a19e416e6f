#include "momo/statement/cells.hpp"

#include <algorithm>
#include <span>

#include "base/error.hpp"
#include "momo/statement/words.hpp"

namespace tindo {
namespace statement {
namespace {

// Reads a delimited text into a table, a cell at a time: double-quoted cells, the delimiter,
// any line end; cells trimmed; rows without a non-empty cell left out; every bound checked as
// the text is read. Its steps are kept in line: every byte of a statement passes through them.
class CellReader {
 public:
  CellReader(std::string_view text, char delimiter, CellTable& table)
      : text_(text), delimiter_(delimiter), table_(table) {}

  void read() {
    size_t i = 0;
    while (i < text_.size()) {
      if (in_quotes_) {
        if (!read_quoted(i)) break;
        continue;
      }
      size_t end = i;
      while (end < text_.size() && plain(text_[end])) ++end;
      if (end > i) {
        append(text_.substr(i, end - i));
        i = end;
        continue;
      }
      const char c = text_[i++];
      if (c == '"') {
        in_quotes_ = true;
      } else if (c == delimiter_) {
        end_cell();
      } else {
        // A carriage return ends a row as a line feed does; one right after it ends the same row.
        end_row();
        if (c == '\r' && i < text_.size() && text_[i] == '\n') ++i;
      }
    }
    end_row();
    table_.make_rows(row_ends_);
  }

 private:
  [[gnu::always_inline]] bool plain(char c) const {
    return c != '"' && c != delimiter_ && c != '\n' && c != '\r';
  }

  // Inside quotes from `i` on: answers false when the text ends there.
  [[gnu::always_inline]] bool read_quoted(size_t& i) {
    const size_t quote = text_.find('"', i);
    if (quote == std::string_view::npos) {
      append(text_.substr(i));
      return false;
    }
    append(text_.substr(i, quote - i));
    if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
      append(text_.substr(quote, 1));
      i = quote + 2;
      return true;
    }
    // A closing quote; what follows is read as outside quotes and joins the same cell.
    in_quotes_ = false;
    i = quote + 1;
    return true;
  }

  [[gnu::always_inline]] void append(std::string_view more) {
    if (more.empty()) return;
    cell_bytes_ += more.size();
    if (cell_bytes_ > kMaxStatementCellBytes) throw Error(kStatementRowTooWideText);
    if (pieces_ == 0) {
      piece_ = more;
    } else {
      if (pieces_ == 1) joined_.assign(piece_);
      joined_.append(more);
    }
    ++pieces_;
  }

  [[gnu::always_inline]] void end_cell() {
    if (table_.cells.size() - row_start_ == kMaxStatementCells) {
      throw Error(kStatementRowTooWideText);
    }
    if (pieces_ <= 1) {
      const std::string_view kept = trimmed_view(piece_);
      table_.cells.push_back(kept.empty() ? Cell{} : table_.of_text(kept));
    } else {
      table_.cells.push_back(table_.copy(trimmed_view(joined_)));
    }
    piece_ = {};
    pieces_ = 0;
    cell_bytes_ = 0;
  }

  [[gnu::always_inline]] void end_row() {
    end_cell();
    const auto row = std::span<const Cell>(table_.cells).subspan(row_start_);
    if (std::any_of(row.begin(), row.end(), [](const Cell& c) { return c.size > 0; })) {
      if (row_ends_.size() == kMaxTableRows) throw Error(kStatementTooLongText);
      row_ends_.push_back(table_.cells.size());
    } else {
      table_.cells.resize(row_start_);
    }
    row_start_ = table_.cells.size();
  }

  std::string_view text_;
  char delimiter_;
  CellTable& table_;
  std::vector<size_t> row_ends_;
  size_t row_start_ = 0;  // the current row's first cell
  // The current cell: one piece of the text, or pieces joined in `joined_`.
  std::string_view piece_;
  size_t pieces_ = 0;
  size_t cell_bytes_ = 0;
  std::string joined_;
  bool in_quotes_ = false;
};

}  // namespace

void read_cell_table(std::string_view text, char delimiter, CellTable& table) {
  table.text = text;
  // Room for every cell the text can hold at the most, one a delimiter or line end: reserved
  // once, so the cells are never moved; what no cell takes is never touched.
  table.cells.reserve(1 + static_cast<size_t>(std::count_if(text.begin(), text.end(), [&](char c) {
                        return c == delimiter || c == '\n' || c == '\r';
                      })));
  CellReader(text, delimiter, table).read();
}

void copy_rows(const std::vector<StatementRow>& rows, CellTable& table) {
  std::vector<size_t> row_ends;
  for (const StatementRow& row : rows) {
    for (const std::string& cell : row) table.cells.push_back(table.copy(cell));
    row_ends.push_back(table.cells.size());
  }
  table.make_rows(row_ends);
}

std::vector<StatementRow> rows_of(const CellTable& table) {
  std::vector<StatementRow> rows;
  rows.reserve(table.rows.size());
  for (const CellRow row : table.rows) rows.emplace_back(row.begin(), row.end());
  return rows;
}

std::string joined(CellRow row, std::string_view separator) {
  size_t size = row.empty() ? 0 : separator.size() * (row.size() - 1);
  for (std::string_view cell : row) size += cell.size();
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += separator;
    out += row[i];
  }
  return out;
}

}  // namespace statement

std::string first_lines(std::string_view text, size_t n) {
  size_t end = 0;
  for (size_t line = 0; line < n; ++line) {
    const size_t feed = text.find('\n', end);
    if (feed == std::string_view::npos) return std::string(text);
    end = feed + 1;
  }
  return std::string(text.substr(0, end == 0 ? 0 : end - 1));
}

char pick_delimiter(std::string_view sample) {
  size_t commas = 0, semicolons = 0, tabs = 0;
  for (char c : sample) {
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (tabs >= semicolons && tabs >= commas) return '\t';
  if (semicolons >= commas) return ';';
  return ',';
}

std::vector<StatementRow> read_statement_rows(std::string_view text, char delimiter) {
  statement::CellTable table;
  statement::read_cell_table(text, delimiter, table);
  return statement::rows_of(table);
}

}  // namespace tindo
