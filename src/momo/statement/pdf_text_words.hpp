#pragma once

#include <cstddef>
#include <string_view>

// The words of the one layout a wallet's PDF statement gives when its text is copied out: the
// M-PESA statement, in English. A layout in another language is a table beside this one.
namespace tindo::statement {

// The header line: its first and last words, and words it holds between them, lower-cased.
constexpr size_t kPdfHeaderLeastWords = 5;
constexpr std::string_view kPdfHeaderFirstWord = "receipt";
constexpr std::string_view kPdfHeaderLastWord = "balance";
constexpr std::string_view kPdfHeaderInnerWords[] = {"details", "status"};

// The headers the rows read from it stand under, in the order its columns are read.
constexpr std::string_view kPdfHeader[] = {
    "Receipt No.", "Completion Time", "Details", "Transaction Status",
    "Paid In",     "Withdrawn",       "Balance"};

// First words of a line that never carries a row's details on (any letter case): a page's
// footer, the header said again.
constexpr std::string_view kPdfFooterFirstWords[] = {"page", "receipt"};

}  // namespace tindo::statement
