#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/db.hpp"

namespace tindo {

// One customer of the credit book.
struct CreditCustomer {
  int64_t client_id = 0;
  std::string name;
  std::string phone;
  int64_t balance = 0;      // what is still owed on open receivables
  int64_t oldest_days = 0;  // days since the oldest such receivable was made, never below 0
};

struct CreditBook {
  std::vector<CreditCustomer> customers;  // owing first, larger balance first, then by name
  int64_t total = 0;
  int64_t owing = 0;  // customers whose balance is above 0
};

// Every client that is not archived, with what they owe on `today` ("YYYY-MM-DD").
// Throws Error("That amount is too large") or SQLite's message.
CreditBook credit_book(Db& db, const std::string& today);

// Whether `a` comes before `b` in the credit book; `lower_a`/`lower_b` are the names
// lower-cased.
bool credit_customer_order(const CreditCustomer& a, const std::string& lower_a,
                           const CreditCustomer& b, const std::string& lower_b);

// Records goods given on credit as a receivable due 30 days after `today`; answers its id.
// Opens no transaction. Throws the receivable save's sentences.
int64_t credit_give(Db& db, const std::string& client, const std::optional<std::string>& phone,
                    int64_t amount, const std::optional<std::string>& what,
                    const std::string& today);

// Books one business income and spreads it over the client's open receivables, earliest due
// first, all or nothing; answers the income's id. Throws Error("Amount must be more than
// zero"), Error("Invalid date: …"), Error("That customer was not found"),
// Error("NAME does not owe anything"), Error("That is more than NAME owes (UGX …)"),
// Error("That amount is too large"), the transaction writer's sentences or SQLite's message.
int64_t credit_pay(Db& db, int64_t client_id, int64_t account_id, int64_t amount,
                   const std::string& date);

// The book as the page's reply, in JSON text.
std::string credit_book_text(const CreditBook& book);

}  // namespace tindo
