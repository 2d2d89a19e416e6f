#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/db.hpp"

namespace tindo {

// One receivable that is not cancelled, with its client.
struct OwedItem {
  int64_t id = 0;
  int64_t client_id = 0;
  std::string client;
  std::string phone;
  std::string description;
  int64_t amount = 0;
  std::string due_date;
  int64_t received = 0;
  int64_t outstanding = 0;  // amount - received, never below 0
  std::string status;       // "open" or "paid"
  bool overdue = false;
  int64_t days_left = 0;  // due date minus today; 0 when the due date does not read
};

// A client that is not archived, for the page's picker.
struct Client {
  int64_t id = 0;
  std::string name;
  std::string phone;
  std::string note;
};

struct OwedPage {
  std::vector<OwedItem> items;  // open and paid
  std::vector<Client> clients;  // by name, case of ASCII letters ignored
  int64_t total_outstanding = 0;
  int64_t overdue_total = 0;
  int64_t overdue_count = 0;
  int64_t open_count = 0;  // items with something outstanding
};

// The receivables that are not cancelled: unpaid ones first, each group by due date and
// id. `today` is "YYYY-MM-DD". Throws Error("That amount is too large") for sums that leave
// 64 bits, or SQLite's message.
std::vector<OwedItem> owed_items(Db& db, const std::string& today);

// The items, the clients and the totals of what is still outstanding.
OwedPage owed_page(Db& db, const std::string& today);

// The page's reply as JSON text, written straight from the rows: the items, the clients
// and the totals, as owed_page reads them.
std::string owed_page_text(Db& db, const std::string& today);

}  // namespace tindo
