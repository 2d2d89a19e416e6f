#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "momo/statement/statement_reader.hpp"

// The layouts copied as text out of a statement's PDF, where no delimiter parts the columns.
namespace tindo::statement {

// A statement copied as text out of its PDF ("Receipt No. Completion Time Details Transaction
// Status Paid In Withdrawn Balance"), where no delimiter parts the columns and a row's details
// may run over several lines: its table rows, or nothing when the text is not one. A row opens
// with its receipt, its date and its time, and closes with its status, its amount (signed, or
// paid in and withdrawn) and the balance; the words between are its details, and so are the
// words of the lines right below its close that carry them on, where the PDF put the amounts
// beside the details' first line. Lines outside a row (a summary's totals, a page's footer, the
// header said again) are no part of the table.
std::optional<std::vector<StatementRow>> pdf_text_rows(std::string_view text);

}  // namespace tindo::statement
