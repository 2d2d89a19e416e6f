#include "owed/owed_view.hpp"

#include <nlohmann/json.hpp>

#include "base/dates.hpp"
#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "books/lists.hpp"

namespace tindo {
namespace {

constexpr char kOwedItems[] =
    "SELECT r.id, r.client_id, c.name, c.phone, r.description, r.amount, r.due_date, "
    "r.received, r.status FROM receivables r JOIN clients c ON c.id = r.client_id "
    "WHERE r.status <> 'cancelled' ORDER BY (r.status = 'paid'), r.due_date, r.id";
constexpr char kOwedCount[] = "SELECT COUNT(*) FROM receivables WHERE status <> 'cancelled'";
constexpr char kClients[] =
    "SELECT id, name, phone, note FROM clients WHERE archived=0 ORDER BY name COLLATE NOCASE";

}  // namespace

std::vector<OwedItem> owed_items(Db& db, const std::string& today) {
  const auto today_date = parse_date(today);
  std::vector<OwedItem> items;
  // One allocation for the whole list: large books hold thousands of items.
  {
    Query count(db, kOwedCount);
    count.executeStep();
    items.reserve(static_cast<size_t>(count.getColumn(0).getInt64()));
  }
  Query q(db, kOwedItems);
  while (q.executeStep()) {
    OwedItem item;
    item.id = q.getColumn(0).getInt64();
    item.client_id = q.getColumn(1).getInt64();
    item.client = q.getColumn(2).getString();
    item.phone = q.getColumn(3).getString();
    item.description = q.getColumn(4).getString();
    item.amount = q.getColumn(5).getInt64();
    item.due_date = q.getColumn(6).getString();
    item.received = q.getColumn(7).getInt64();
    item.status = q.getColumn(8).getString();
    const int64_t left = checked_sub(item.amount, item.received);
    item.outstanding = left > 0 ? left : 0;
    const auto due = parse_date(item.due_date);
    if (due && today_date) item.days_left = day_number(*due) - day_number(*today_date);
    item.overdue = item.days_left < 0 && left > 0;
    items.push_back(std::move(item));
  }
  return items;
}

OwedPage owed_page(Db& db, const std::string& today) {
  OwedPage page;
  page.items = owed_items(db, today);
  for (const OwedItem& item : page.items) {
    if (item.outstanding <= 0) continue;
    ++page.open_count;
    page.total_outstanding = checked_add(page.total_outstanding, item.outstanding);
    if (item.overdue) {
      ++page.overdue_count;
      page.overdue_total = checked_add(page.overdue_total, item.outstanding);
    }
  }
  Query q(db, kClients);
  while (q.executeStep()) {
    page.clients.push_back(Client{q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                                  q.getColumn(2).getString(), q.getColumn(3).getString()});
  }
  return page;
}

Json owed_item_json(const OwedItem& item) {
  // Thousands of items: one allocation for each item's members, not five.
  Json out = json_object_with_room(12);
  add_new_member(out, "id", item.id);
  add_new_member(out, "client_id", item.client_id);
  add_new_member(out, "client", item.client);
  add_new_member(out, "phone", item.phone);
  add_new_member(out, "description", item.description);
  add_new_member(out, "amount", item.amount);
  add_new_member(out, "due_date", item.due_date);
  add_new_member(out, "received", item.received);
  add_new_member(out, "outstanding", item.outstanding);
  add_new_member(out, "status", item.status);
  add_new_member(out, "overdue", item.overdue);
  add_new_member(out, "days_left", item.days_left);
  return out;
}

Json client_json(const Client& client) {
  Json out = json_object_with_room(4);
  out["id"] = client.id;
  out["name"] = client.name;
  out["phone"] = client.phone;
  out["note"] = client.note;
  return out;
}

Json owed_page_json(const OwedPage& page) {
  Json out = json_object_with_room(6);
  out["items"] = json_list(page.items, owed_item_json);
  out["clients"] = json_list(page.clients, client_json);
  out["total_outstanding"] = page.total_outstanding;
  out["overdue_total"] = page.overdue_total;
  out["overdue_count"] = page.overdue_count;
  out["open_count"] = page.open_count;
  return out;
}

}  // namespace tindo
