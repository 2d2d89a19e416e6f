#pragma once

#include <cstdint>
#include <string>

#include "base/db.hpp"
#include "base/json_read.hpp"

namespace tindo {

// Puts the transaction whose deletion is history entry `history_id` back under its old
// id, and redoes what its delete undid (the receivable payments it made, the stock its
// sales took), all or nothing; answers the transaction's id. Throws, in this order,
// Error("That history entry no longer exists"),
// Error("Only a deleted transaction can be put back"),
// Error("This transaction is already back"),
// Error("A transaction with the same transaction ID was saved again since, so this one
// is not needed"), Error("Its account has been removed, so it can't be put back"), then
// SQLite's message or a sentence naming the money owed or product that is gone.
int64_t restore_from_history(Db& db, int64_t history_id);

// Keeps what deleting transaction `transaction_id` is about to undo (its receivable
// payments and sale rows), so that putting it back can redo it. The delete calls this
// first, inside its own database transaction.
void keep_links_for_put_back(Db& db, int64_t transaction_id);

// Whether a transaction carries the reference `ref` (exact match).
bool ref_in_use(Db& db, const std::string& ref);

// Whether the account a snapshot names still has its row. A value that is not a 64-bit
// integer counts as existing; a failed look-up counts as missing.
bool account_exists(Db& db, const JsonValue& account_id);

}  // namespace tindo
