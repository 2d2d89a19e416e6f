#pragma once

#include "base/db.hpp"

namespace tindo {

// The date the generated books end on; benchmarks set the clock to it.
constexpr char kBenchNow[] = "2026-12-13 12:00:00";

// Fills books (schema already made) with realistic data: `transactions` incomes, expenses
// and transfers spread over the three years before kBenchNow, Mobile Money references and
// fees, payees, budgets, goals, bills, clients with money owed, orders and products; edits
// and deletes leave their rows in the change history as real use does. Deterministic.
void generate_books(Db& db, int transactions);

}  // namespace tindo
