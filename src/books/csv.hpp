#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/db.hpp"
#include "books/query.hpp"

namespace tindo {

// The transactions as CSV text for the export, and the export's file name.

constexpr char kCsvHeader[] =
    "Date,Type,Amount (UGX),Fee (UGX),Account,To account,Category,Business/Personal,Payee,Note,"
    "Transaction ID";

// At most this many transactions go into one export.
constexpr int64_t kCsvExportLimit = 1000000;

// `text` with every double quote doubled, between one pair of double quotes.
std::string csv_quote(std::string_view text);

// Every transaction of the books (newest first) as CSV text. Throws SQLite's message.
std::string export_transactions_csv(Db& db);

// "Tindo-transactions-YYYYMMDD-HHMM.csv" at the local minute.
std::string csv_file_name();

}  // namespace tindo
