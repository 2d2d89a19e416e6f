#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"

namespace tindo {

// Bills that repeat: the record, its reader and writer, the list, saving, stopping and paying.

struct Bill {
  int64_t id = 0;
  std::string name;
  int64_t amount = 0;
  std::string next_due;
  int64_t repeat_months = 1;
  std::optional<int64_t> category_id;
  std::optional<int64_t> account_id;
  std::string scope;
  std::string note;
};

std::vector<Bill> list_bills(Db& db);  // active, by next due date
Json bill_json(const Bill& b);

// The note of the expense a bill's payment records. The forecast leaves these out of
// everyday spending, since it counts the bills on their own.
inline constexpr char kBillPaymentNote[] = "Bill payment";

// Reads the page's `bill` record; only `category_id` and `account_id` may be null or missing.
Bill read_bill(const JsonValue& value);

// Creates the bill (id below 1, running) or rewrites it (a stopped bill stays stopped);
// answers its id. Throws Error("A bill needs a name and an amount") or check_date's text.
int64_t save_bill(Db& db, const Bill& bill);

// Stops the bill; its row and history stay.
void delete_bill(Db& db, int64_t id);

// Records the payment as an expense and moves the bill on by its repeat (a one-off bill
// stops), all or nothing; answers the new transaction's id. Throws Error("Bill not found")
// for a bill that is not running, the transaction writer's sentences, the date reader's
// text for a stored due date that does not read, and
// Error("The next due date would be too far ahead").
int64_t pay_bill(Db& db, int64_t id, int64_t account_id, int64_t amount, const std::string& date);

}  // namespace tindo
