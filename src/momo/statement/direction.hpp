#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "momo/statement/cells.hpp"

// The direction of a row: which way its money went, from its direction or type cell.
namespace tindo::statement {

// The sign a direction text gives: -1 out, 1 in, 0 when it says neither ("Transfer").
int direction_sign(std::string_view d);

// A row's direction or type cell, lower-cased, its type code's underscores read as blanks
// ("CASH_OUT", "BILL_PAYMENT").
std::string direction_text(CellRow row, const Mapping& m);

// Direction words turn the sign; an unclear direction leaves it.
int64_t apply_direction(int64_t amount, std::string_view d);

// Whether a direction cell is a debit or credit mark ("DR", "Cr.", a "D/C" column's letters):
// that says the sign outright, even where the amount carries one of its own. A wallet's type
// named "Debit" (a payment the wallet pulled from a customer) is no such mark.
bool is_debit_credit_mark(std::string_view d);

}  // namespace tindo::statement
