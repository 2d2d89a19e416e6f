#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/db.hpp"
#include "base/json_read.hpp"

namespace tindo {

// A new or edited expected payment, as the page, invoices and the credit book hand it over.
struct ReceivableInput {
  std::optional<int64_t> id;  // nothing: a new receivable
  std::string client;
  std::string phone;  // empty keeps a known client's stored number
  std::string description;
  int64_t amount = 0;
  std::string due_date;
};

// Reads the page's `receivable` record: `client`, `amount` and `due_date` are required,
// `id` may be null, other keys are ignored. Throws JsonMismatch.
ReceivableInput read_receivable_input(const JsonValue& value);

// Saves the receivable and finds (or creates) its client by name, case of ASCII letters
// ignored; brings an archived client back. Answers the receivable's id. Opens no
// transaction: callers that must not leave a new client behind run it inside theirs.
// Throws, in this order: Error("Amount must be more than zero"), Error("Invalid date: …"),
// Error("Enter the client's name"), Error("That payment was not found") for an edit of a
// missing id, or SQLite's message.
int64_t save_receivable(Db& db, const ReceivableInput& input);

// Records `amount` paid against the receivable by income `tx_id` on `date` (stored as
// check_date writes it), raising `received` and setting the status. Opens no transaction.
// Throws Error("That payment was not found"), Error("This payment was cancelled"),
// Error("That is more than what is still owed (UGX …)") for an amount below 1 or above what
// is left, Error("Invalid date: …"), or SQLite's message.
void apply_receivable_payment(Db& db, int64_t receivable_id, int64_t tx_id, int64_t amount,
                              const std::string& date);

// Stops expecting the receivable; its payments stay. A missing id changes nothing.
void cancel_receivable(Db& db, int64_t id);

// Books the payment as a business income into `account_id` and applies it to the
// receivable, all or nothing; answers the income's id. Throws
// Error("Amount must be more than zero"), Error("Invalid date: …"),
// Error("That payment was not found"), Error("This payment was cancelled"),
// Error("This is already fully paid"), Error("That is more than what is still owed (…)"),
// the transaction writer's sentences, or SQLite's message.
int64_t record_receivable_payment(Db& db, int64_t receivable_id, int64_t account_id, int64_t amount,
                                  const std::string& date);

}  // namespace tindo
