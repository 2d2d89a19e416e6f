#pragma once

#include <cstdint>
#include <string>

#include "base/db.hpp"
#include "books/transaction_writer.hpp"

namespace tindo {

// A new business income or expense for the shop's writers, in the category named
// `category` when the books have it (`category_id_by_name`), else in none.
TxInput business_transaction(Db& db, const std::string& date, TxKind kind, int64_t amount,
                             int64_t account_id, const char* category);

}  // namespace tindo
