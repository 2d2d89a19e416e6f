#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "momo/import_records.hpp"
#include "momo/statement/cells.hpp"

// One row's reading: its date, amount, direction, fee, reference, kind and payee.
namespace tindo::statement {

// One data row as a parsed record, and whether the row is only a charge. `signed_amounts`: the
// amount column's own sign says which way each row went, whatever the direction column's words.
// Nothing when its date does not read or its amount is 0.
std::optional<ParsedMovement> parse_row(CellRow row, const Mapping& mapping, bool signed_amounts,
                                        bool month_first, bool& charge);

// A row's transaction id: the reference cell without the "REF:" some banks write before the id
// ("REF:19bd7c60dae84833"); empty where the bank wrote that the row has none ("N/A", "-").
std::string_view reference_of(CellRow row, const std::optional<int64_t>& column);

// The row's reference: its own, else one made of its date, amount and details, the same each
// time the statement is read.
std::string row_reference(CellRow row, const Mapping& mapping, const ParsedMovement& out,
                          std::string_view details);

// The digits of a whole number, appended.
void append_integer(std::string& out, int64_t value);

}  // namespace tindo::statement
