#pragma once

#include <string>

#include "shop/invoices.hpp"

namespace tindo {

// The bytes of the invoice laid out on A4 pages: header, client block, the lines (running on
// to further pages when long), totals, how to pay, the note and the footer.
std::string invoice_pdf(const Invoice& invoice);

// The invoice number and ".pdf", with path separators and control characters replaced, so
// whatever the books hold names one file in the folder it is saved to.
std::string invoice_file_name(const std::string& number);

}  // namespace tindo
