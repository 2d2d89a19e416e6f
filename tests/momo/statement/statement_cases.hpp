#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "momo/import_kind.hpp"
#include "momo/statement/statement_reader.hpp"

// What the statement reader's tests share: rows written as tables, a mapping of every role,
// and a statement's movements in a line each.
namespace tindo {
namespace {

using Rows = std::vector<StatementRow>;

// date, details, amount, money in, money out, direction, fee, reference
const Mapping kAllColumns{0, 1, 2, 3, 4, 5, 6, 7};

// One statement's movements as "kind amount fee payee", in row order, and its skipped rows.
std::pair<std::vector<std::string>, int64_t> read_movements(std::string_view text) {
  const StatementRead read = read_statement(text, std::nullopt);
  std::vector<std::string> movements;
  for (const ParsedMovement& m : read.records) {
    movements.push_back(std::string(import_kind_text(*m.kind)) + " " + std::to_string(m.amount) +
                        " " + std::to_string(m.fee) + " " + m.payee);
  }
  return {movements, read.skipped};
}

// The same, the movements alone.
std::vector<std::string> movements_of(std::string_view text) { return read_movements(text).first; }

}  // namespace
}  // namespace tindo
