#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "momo/statement/statement_reader.hpp"

// Rows and cells: a statement's delimited text read into a table of cells that point into it.
namespace tindo::statement {

constexpr size_t kSampleLines = 20;
constexpr size_t kHeaderSearchRows = 25;
// The largest statement with its header row in the last place it may stand.
constexpr size_t kMaxTableRows = kMaxStatementRows + kHeaderSearchRows;

// A statement's cells as the reader keeps them: where each stands in the statement's text, or
// in the table's own copies where a cell is not one piece of it ("a ""quoted"" word"). A
// statement's cells are most of its bytes: each held as a string of its own, in a vector a row,
// a text of one-byte cells took some thirty times its size; so they take 8 bytes each.
struct Cell {
  uint32_t at = 0;  // kCopied set: in `copied`
  uint32_t size = 0;
};
constexpr uint32_t kCopied = uint32_t{1} << 31;
static_assert(kMaxStatementBytes < kCopied);

class CellTable;

// One row of a table: its cells, read as texts.
class CellRow {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    Iterator() = default;
    Iterator(const CellRow* row, size_t i) : row_(row), i_(i) {}
    std::string_view operator*() const { return (*row_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const CellRow* row_ = nullptr;
    size_t i_ = 0;
  };

  CellRow(const CellTable& table, size_t first, size_t count)
      : table_(&table), first_(first), count_(count) {}
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](size_t i) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }

 private:
  const CellTable* table_;
  size_t first_;
  size_t count_;
};

// A statement's rows. Must stay where it is made while its rows are read (they point to it),
// and the text it was read from must outlive it.
class CellTable {
 public:
  CellTable() = default;
  CellTable(const CellTable&) = delete;
  CellTable& operator=(const CellTable&) = delete;

  std::string_view text;
  std::vector<Cell> cells;
  std::string copied;  // what cells that are not one piece of the text hold
  std::vector<CellRow> rows;

  std::string_view cell(const Cell& c) const {
    return (c.at & kCopied) != 0 ? std::string_view(copied).substr(c.at & ~kCopied, c.size)
                                 : text.substr(c.at, c.size);
  }
  // A cell of the text; `piece` must be part of it.
  Cell of_text(std::string_view piece) const {
    return {static_cast<uint32_t>(piece.data() - text.data()), static_cast<uint32_t>(piece.size())};
  }
  Cell copy(std::string_view piece) {
    const Cell c{static_cast<uint32_t>(copied.size()) | kCopied,
                 static_cast<uint32_t>(piece.size())};
    copied.append(piece);
    return c;
  }
  // Rows of `ends`, the end of each row's cells in turn.
  void make_rows(const std::vector<size_t>& ends) {
    rows.reserve(ends.size());
    size_t begin = 0;
    for (const size_t end : ends) {
      rows.emplace_back(*this, begin, end - begin);
      begin = end;
    }
  }
};

inline std::string_view CellRow::operator[](size_t i) const {
  return table_->cell(table_->cells[first_ + i]);
}

// The cell of a column; empty when the row has no such column or the role none.
inline std::string_view cell_of(CellRow row, const std::optional<int64_t>& column) {
  if (!column || static_cast<size_t>(*column) >= row.size()) return {};
  return row[static_cast<size_t>(*column)];
}

// The rows of a statement's text as views (see read_statement_rows). The text must outlive the
// table.
void read_cell_table(std::string_view text, char delimiter, CellTable& table);

// A table of rows read otherwise, its cells copied into it.
void copy_rows(const std::vector<StatementRow>& rows, CellTable& table);

std::vector<StatementRow> rows_of(const CellTable& table);

// The cells of a row joined with `separator`.
std::string joined(CellRow row, std::string_view separator);

}  // namespace tindo::statement
