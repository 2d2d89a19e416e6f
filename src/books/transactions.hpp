#pragma once

#include <cstdint>

#include "base/db.hpp"

namespace tindo {

// Deletes transaction `id` after giving back what it recorded elsewhere: its payments on
// money owed (each receivable's received total falls by the payment, never below 0, and an
// open or paid status follows it; cancelled stays cancelled) and the stock its sales took.
// All or nothing: opens its own database transaction, so call it outside one. An id that
// matches no transaction changes nothing.
// Throws Error("That amount is too large") or SQLite's message.
void delete_transaction(Db& db, int64_t id);

}  // namespace tindo
