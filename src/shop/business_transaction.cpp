/*
 * Fills in a transaction's input under the fixed "business" scope and returns it to the caller.
 */
#include "shop/business_transaction.hpp"

#include "books/categories.hpp"

namespace tindo {

TxInput business_transaction(Db& db, const std::string& date, TxKind kind, int64_t amount,
                             int64_t account_id, const char* category) {
  TxInput tx;
  tx.date = date;
  tx.kind = kind;
  tx.amount = amount;
  tx.account_id = account_id;
  // Callers pass a category name, resolved through `db` on each call, so no id is cached here.
  tx.category_id = category_id_by_name(db, category);
  tx.scope = "business";
  return tx;
}

}  // namespace tindo
