#pragma once

#include <string>

#include "plan/business_report.hpp"

namespace tindo {

// The report laid out as a one-page A4 PDF for a lender or a savings group: totals, a chart
// and a table of the six months, the sentences, and where the figures come from. Answers the
// file's bytes; touches no disk.
std::string business_report_pdf(const BusinessReport& report);

}  // namespace tindo
