#pragma once

#include <cstdint>
#include <string>

#include "books/money_fixture.hpp"

namespace tindo::testing {

// Fresh books on 10 March 2025 with rows the planning screens read, written straight to the
// tables (bills and receivables as any stored state may hold them).
class PlanTest : public MoneyTest {
 protected:
  int64_t bill(const char* name, int64_t amount, const char* next_due, int64_t repeat_months,
               int active = 1) {
    SQLite::Statement q(db(),
                        "INSERT INTO bills(name, amount, next_due, repeat_months, active) "
                        "VALUES (?1,?2,?3,?4,?5)");
    q.bind(1, name);
    q.bind(2, amount);
    q.bind(3, next_due);
    q.bind(4, repeat_months);
    q.bind(5, active);
    q.exec();
    return db().getLastInsertRowid();
  }

  // A receivable of a new client named `client`.
  int64_t owes(const char* client, int64_t amount, const char* due, int64_t received = 0,
               const char* status = "open") {
    SQLite::Statement c(db(), "INSERT INTO clients(name) VALUES (?1)");
    c.bind(1, client);
    c.exec();
    SQLite::Statement q(db(),
                        "INSERT INTO receivables(client_id, amount, due_date, received, status) "
                        "VALUES (?1,?2,?3,?4,?5)");
    q.bind(1, db().getLastInsertRowid());
    q.bind(2, amount);
    q.bind(3, due);
    q.bind(4, received);
    q.bind(5, status);
    q.exec();
    return db().getLastInsertRowid();
  }

  // A transaction row as stored, past the writer's checks.
  void raw_tx(const char* date, const char* kind, int64_t amount, int64_t fee,
              const char* scope = "personal", const char* note = "", const char* ref = nullptr,
              int64_t account = 1) {
    SQLite::Statement q(db(),
                        "INSERT INTO transactions(date, kind, amount, fee, account_id, scope, "
                        "note, ref) VALUES (?1,?2,?3,?4,?8,?5,?6,?7)");
    q.bind(1, date);
    q.bind(2, kind);
    q.bind(3, amount);
    q.bind(4, fee);
    q.bind(5, scope);
    q.bind(6, note);
    if (ref) {
      q.bind(7, ref);
    } else {
      q.bind(7);
    }
    q.bind(8, account);
    q.exec();
  }

  void set_opening(int64_t account, int64_t amount) {
    SQLite::Statement q(db(), "UPDATE accounts SET opening_balance=?1 WHERE id=?2");
    q.bind(1, amount);
    q.bind(2, account);
    q.exec();
  }
};

}  // namespace tindo::testing
