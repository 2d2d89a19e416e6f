#pragma once

#include <cstdint>

#include "books/money_fixture.hpp"

namespace tindo::testing {

// Books on the money fixture's day with clients and money owed written straight to the tables.
class OwedFixture : public MoneyTest {
 protected:
  int64_t client(const char* name, const char* phone = "", int archived = 0) {
    SQLite::Statement q(db(), "INSERT INTO clients(name, phone, archived) VALUES (?1,?2,?3)");
    q.bind(1, name);
    q.bind(2, phone);
    q.bind(3, archived);
    q.exec();
    return db().getLastInsertRowid();
  }
  int64_t owes(int64_t client_id, int64_t amount, const char* due, int64_t received = 0,
               const char* status = "open", const char* what = "") {
    SQLite::Statement q(db(),
                        "INSERT INTO receivables(client_id, description, amount, due_date, "
                        "received, status) VALUES (?1,?2,?3,?4,?5,?6)");
    q.bind(1, client_id);
    q.bind(2, what);
    q.bind(3, amount);
    q.bind(4, due);
    q.bind(5, received);
    q.bind(6, status);
    q.exec();
    return db().getLastInsertRowid();
  }
};

}  // namespace tindo::testing
