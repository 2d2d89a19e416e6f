#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "books/share_links.hpp"

namespace tindo {

// One line of a customer's account: goods taken on credit, or one payment.
struct StatementLine {
  std::string date;  // "YYYY-MM-DD"
  std::string kind;  // "took" or "paid"
  int64_t amount = 0;
  std::string what;     // the receivable's description; empty for payments
  int64_t balance = 0;  // the running amount owed after this line
};

struct CreditStatement {
  int64_t client_id = 0;
  std::string name;
  std::string phone;
  std::vector<StatementLine> lines;  // oldest first
  int64_t balance = 0;               // what is owed now, from the receivables themselves
  ShareMessage message;
};

// The client's account with its ready message. Throws Error("That customer was not found"),
// Error("That amount is too large") or SQLite's message.
CreditStatement credit_statement(Db& db, int64_t client_id);

// What the client still owes on open receivables.
int64_t client_open_balance(Db& db, int64_t client_id);

// "5 Mar" for "2025-03-05"; any other text unchanged.
std::string statement_date_label(const std::string& date);

// The message sent to the customer: a greeting, the last 12 lines and what is owed now.
std::string statement_message_text(const std::string& business, const std::string& pay_to,
                                   const std::string& client,
                                   const std::vector<StatementLine>& lines, int64_t balance);

Json credit_statement_json(const CreditStatement& statement);

}  // namespace tindo
