/*
 * Fills a database that already has its schema with repeatable books, in one transaction that
 * rolls back if anything throws before the commit. Accounts, budgets, goals, bills and settings
 * come first, then the transactions that refer to accounts and categories by number, then the
 * edits and deletes, and last the clients, receivables, orders and products. The random values
 * come from one generator in the order of the calls, so adding, removing or moving a pick changes
 * the data generated after it.
 */
#include "books_generator.hpp"

#include <SQLiteCpp/Transaction.h>

#include <random>
#include <string>

#include "base/dates.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

constexpr const char* kPayees[] = {
    "Mama Rose",
    "Boda Guy",
    "Shell Ntinda",
    "Capital Shoppers",
    "Nakumatt",
    "UMEME",
    "NWSC",
    "Landlord",
    "MTN Uganda",
    "Airtel",
    "Jumia",
    "Kikuubo Traders",
    "St. Luke Church",
    "Dr. Okello",
    "School Fees",
    "Owino Market",
    "Sarah N.",
    "John K.",
    "Grace A.",
    "Peter M.",
    "Mukwano",
    "Quality Supermarket",
    "Cafe Javas",
    "Total Energies",
    "Stanbic Bank",
};

constexpr char kInsert[] =
    "INSERT INTO transactions(date, kind, amount, fee, account_id, to_account_id, category_id, "
    "scope, payee, note, ref) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)";

}  // namespace

void generate_books(Db& db, int transactions) {
  // The fixed seed gives the same number sequence on each run. How the distribution below maps it
  // to a range is left to the standard library, so another library may produce other rows.
  std::mt19937_64 random(20261213);
  // Both bounds are included: pick(0, 99) has 100 outcomes.
  auto pick = [&](int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(random);
  };
  const Date end{2026, 12, 13};
  const int64_t first_day = day_number(add_months(end, -36));
  const int64_t last_day = day_number(end);

  SQLite::Transaction tx(db);
  db.exec(
      "INSERT INTO accounts(name, kind, opening_balance) VALUES ('Savings Box', 'savings', "
      "250000), ('Stanbic Current', 'bank', 1500000)");
  db.exec("UPDATE accounts SET opening_balance = 200000 WHERE id IN (1, 2, 3)");
  db.exec(
      "UPDATE categories SET monthly_budget = 300000 WHERE name IN ('Food & Groceries', "
      "'Transport & Fuel', 'Airtime', 'Utilities')");
  db.exec(
      "INSERT INTO goals(name, target, due_date, saved) VALUES ('New fridge', 1800000, "
      "'2027-06-30', 450000), ('School fees', 2400000, NULL, 900000)");
  db.exec(
      "INSERT INTO bills(name, amount, next_due, repeat_months, category_id, account_id, scope) "
      "VALUES ('Rent', 600000, '2026-12-31', 1, 1, 2, 'business'), ('Water', 45000, "
      "'2026-12-20', 1, 9, 1, 'personal'), ('Internet', 150000, '2027-01-05', 1, 4, 2, "
      "'business')");
  set_meta(db, meta::kBizName, "Mama Rose Shop");
  set_meta(db, meta::kBizKind, "shop");
  set_meta_flag(db, meta::kBizSetup, true);

  SQLite::Statement q(db, kInsert);
  // Accounts are picked by id from 1 to 6. Two are inserted above, so this counts on four start
  // accounts being there already.
  const int accounts = 6;
  for (int i = 0; i < transactions; ++i) {
    // Multiplying before dividing spreads the rows evenly and in date order. The span is 1,096
    // days, so with 100,000 transactions row 50,000 falls 548 days after the first day.
    const int64_t day = first_day + (last_day - first_day) * i / std::max(1, transactions);
    const int roll = static_cast<int>(pick(0, 99));
    // Rolls 0 to 29 make an income, 30 to 91 an expense and 92 to 99 a transfer: about 30, 62 and
    // 8 percent.
    const char* kind = roll < 30 ? "income" : roll < 92 ? "expense" : "transfer";
    const int64_t account = pick(1, accounts);
    const bool momo = account == 2 || account == 3;
    // Steps of 500 from 500 to 200,000; incomes are then tripled, up to 600,000.
    int64_t amount = pick(1, 400) * 500;
    if (roll < 30) amount *= 3;
    q.bind(1, date_text(date_from_day_number(day)));
    q.bind(2, kind);
    q.bind(3, amount);
    // Accounts 2 and 3 pay a fee of 100 to 3,000 on expenses and transfers, but not on incomes.
    q.bind(4, momo && roll >= 30 ? pick(1, 30) * 100 : 0);
    q.bind(5, account);
    if (std::string(kind) == "transfer") {
      // The next account round the ring, so a transfer never goes to its own account: 1 goes to 2,
      // and 6 goes back to 1.
      q.bind(6, account % accounts + 1);
      // Binding without a value binds NULL. It has to be explicit, because reset() keeps the
      // earlier bindings and the previous row's category would otherwise carry over.
      q.bind(7);
    } else {
      q.bind(6);
      // Incomes use category ids 17 to 19 and expenses 1 to 16, so the start categories must keep
      // that numbering.
      q.bind(7, roll < 30 ? pick(17, 19) : pick(1, 16));
    }
    q.bind(8, pick(0, 1) ? "business" : "personal");
    q.bind(9, std::string(kind) == "transfer" ? "" : kPayees[pick(0, std::size(kPayees) - 1)]);
    q.bind(10, roll % 7 == 0 ? "weekly stock" : "");
    if (momo) {
      q.bind(11, "MP" + std::to_string(100000000 + i));
    } else {
      q.bind(11);
    }
    q.exec();
    q.reset();
  }
  // Real books are edited and pruned: leave such rows in the history too.
  db.exec("UPDATE transactions SET note = 'checked' WHERE id % 20 = 0");
  // Runs after the edit, so a row whose id divides by both 20 and 97, such as 1940, is first
  // changed and then deleted.
  db.exec("DELETE FROM transactions WHERE id % 97 = 0");

  db.exec(
      "INSERT INTO clients(name, phone) VALUES ('Sarah N.', '0772123456'), "
      "('John K.', '0701234567'), ('Grace A.', '')");
  SQLite::Statement receivable(
      db,
      "INSERT INTO receivables(client_id, description, amount, due_date, received, status) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (int i = 0; i < 300; ++i) {
    const int64_t amount = pick(10, 400) * 1000;
    // The first 250 are paid in full; the last 50 stay open with a third received, rounded down.
    const bool paid = i < 250;
    receivable.bind(1, pick(1, 3));
    receivable.bind(2, "Order " + std::to_string(i + 1));
    receivable.bind(3, amount);
    // One falls due every three days. The last is due 927 days after the first day, well before
    // the books end, so the open ones are all overdue by then.
    receivable.bind(4, date_text(date_from_day_number(first_day + i * 3 + 30)));
    receivable.bind(5, paid ? amount : amount / 3);
    receivable.bind(6, paid ? "paid" : "open");
    receivable.exec();
    receivable.reset();
  }
  SQLite::Statement order(
      db,
      "INSERT INTO orders(date, customer, product, qty, sale_total, supplier_cost, "
      "delivery_cost, status) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  for (int i = 0; i < 2000; ++i) {
    const int64_t total = pick(20, 300) * 1000;
    order.bind(1, date_text(date_from_day_number(first_day + (last_day - first_day) * i / 2000)));
    order.bind(2, kPayees[pick(0, std::size(kPayees) - 1)]);
    order.bind(3, i % 3 == 0 ? "Sugar 1kg" : i % 3 == 1 ? "Soap bar" : "Cooking oil 1L");
    order.bind(4, pick(1, 5));
    order.bind(5, total);
    order.bind(6, total * 7 / 10);
    order.bind(7, pick(0, 5) * 1000);
    // Dates rise with i, so the 50 pending orders are the newest ones.
    order.bind(8, i < 1950 ? "delivered" : "pending");
    order.exec();
    order.reset();
  }
  db.exec(
      "INSERT INTO products(name, price, stock, low_at) VALUES ('Sugar 1kg', 5000, 40, 10), "
      "('Soap bar', 3000, 8, 10), ('Cooking oil 1L', 9000, NULL, 0)");
  tx.commit();
}

}  // namespace tindo
