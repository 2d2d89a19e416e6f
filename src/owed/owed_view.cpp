/*
 * Reads the receivables that are not cancelled, works out what is left and how late each one is,
 * and delivers the page either as structs or as JSON text. Both forms run the same two queries,
 * put each row through item_figures and add the results up in OwedTotals, so their numbers agree.
 * The struct form holds the items in memory before summing them, while the text form sums and
 * writes each row as it is read. Columns are read by position, so a change to a query has to reach
 * both readers.
 */
#include "owed/owed_view.hpp"

#include "base/dates.hpp"
#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "books/lists.hpp"

namespace tindo {
namespace {

// The sort key (r.status = 'paid') is 0 or 1 in SQLite, which puts open rows before paid ones; the
// id settles equal due dates so the order does not vary between reads.
constexpr char kOwedItems[] =
    "SELECT r.id, r.client_id, c.name, c.phone, r.description, r.amount, r.due_date, "
    "r.received, r.status FROM receivables r JOIN clients c ON c.id = r.client_id "
    "WHERE r.status <> 'cancelled' ORDER BY (r.status = 'paid'), r.due_date, r.id";
constexpr char kOwedCount[] = "SELECT COUNT(*) FROM receivables WHERE status <> 'cancelled'";
constexpr char kClients[] =
    "SELECT id, name, phone, note FROM clients WHERE archived=0 ORDER BY name COLLATE NOCASE";

struct ItemFigures {
  int64_t outstanding = 0;
  bool overdue = false;
  int64_t days_left = 0;
};

// With 20,000 received on 50,000 due 2025-03-05, seen on 2025-03-08, outstanding is 30,000,
// days_left is -3 and overdue is true. Had 60,000 been received, left would be -10,000, so
// outstanding is 0 and overdue false, though days_left is still -3.
ItemFigures item_figures(int64_t amount, int64_t received, std::string_view due_date,
                         const std::optional<Date>& today) {
  ItemFigures out;
  const int64_t left = checked_sub(amount, received);
  out.outstanding = left > 0 ? left : 0;
  const auto due = parse_date(due_date);
  if (due && today) out.days_left = day_number(*due) - day_number(*today);
  // A date that does not read leaves days_left at 0, so such an item does not count as overdue;
  // nor does one due today.
  out.overdue = out.days_left < 0 && left > 0;
  return out;
}

// Counts without the join to clients, which is enough because the result only sizes buffers and
// decides no content.
size_t owed_count(Db& db) {
  Query count(db, kOwedCount);
  count.executeStep();
  return static_cast<size_t>(count.getColumn(0).getInt64());
}

// What the page's totals add up, item by item.
struct OwedTotals {
  int64_t total_outstanding = 0;
  int64_t overdue_total = 0;
  int64_t overdue_count = 0;
  int64_t open_count = 0;

  void add(int64_t outstanding, bool overdue) {
    // Settled items add nothing, so open_count follows the money left and not the stored status.
    if (outstanding <= 0) return;
    ++open_count;
    total_outstanding = checked_add(total_outstanding, outstanding);
    if (overdue) {
      ++overdue_count;
      overdue_total = checked_add(overdue_total, outstanding);
    }
  }
};

}  // namespace

std::vector<OwedItem> owed_items(Db& db, const std::string& today) {
  const auto today_date = parse_date(today);
  std::vector<OwedItem> items;
  // One allocation for the whole list: large books hold thousands of items.
  items.reserve(owed_count(db));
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
    const ItemFigures figures = item_figures(item.amount, item.received, item.due_date, today_date);
    item.outstanding = figures.outstanding;
    item.overdue = figures.overdue;
    item.days_left = figures.days_left;
    items.push_back(std::move(item));
  }
  return items;
}

OwedPage owed_page(Db& db, const std::string& today) {
  OwedPage page;
  page.items = owed_items(db, today);
  OwedTotals totals;
  for (const OwedItem& item : page.items) totals.add(item.outstanding, item.overdue);
  page.total_outstanding = totals.total_outstanding;
  page.overdue_total = totals.overdue_total;
  page.overdue_count = totals.overdue_count;
  page.open_count = totals.open_count;
  Query q(db, kClients);
  while (q.executeStep()) {
    page.clients.push_back(Client{q.getColumn(0).getInt64(), q.getColumn(1).getString(),
                                  q.getColumn(2).getString(), q.getColumn(3).getString()});
  }
  return page;
}

std::string owed_page_text(Db& db, const std::string& today) {
  const auto today_date = parse_date(today);
  // About 300 bytes an item, written straight from the rows.
  JsonText out(owed_count(db) * 320 + 4096);
  OwedTotals totals;
  out.raw("{\"items\":[");
  {
    Query q(db, kOwedItems);
    while (q.executeStep()) {
      const int64_t amount = q.getColumn(5).getInt64();
      const int64_t received = q.getColumn(7).getInt64();
      // This is a view and not a copy, so it has to be used before the next executeStep moves to
      // another row.
      const std::string_view due_date = text_view(q, 6);
      const ItemFigures figures = item_figures(amount, received, due_date, today_date);
      totals.add(figures.outstanding, figures.overdue);
      out.raw("{\"id\":").integer(q.getColumn(0).getInt64());
      out.raw(",\"client_id\":").integer(q.getColumn(1).getInt64());
      out.raw(",\"client\":").text(text_view(q, 2));
      out.raw(",\"phone\":").text(text_view(q, 3));
      out.raw(",\"description\":").text(text_view(q, 4));
      out.raw(",\"amount\":").integer(amount);
      out.raw(",\"due_date\":").text(due_date);
      out.raw(",\"received\":").integer(received);
      out.raw(",\"outstanding\":").integer(figures.outstanding);
      out.raw(",\"status\":").text(text_view(q, 8));
      out.raw(",\"overdue\":").boolean(figures.overdue);
      out.raw(",\"days_left\":").integer(figures.days_left);
      // Each object ends in a comma, the last one too, which is why the array is ended with close
      // and not with raw.
      out.raw("},");
    }
  }
  out.close(']').raw(",\"clients\":[");
  {
    Query q(db, kClients);
    while (q.executeStep()) {
      out.raw("{\"id\":").integer(q.getColumn(0).getInt64());
      out.raw(",\"name\":").text(text_view(q, 1));
      out.raw(",\"phone\":").text(text_view(q, 2));
      out.raw(",\"note\":").text(text_view(q, 3));
      out.raw("},");
    }
  }
  out.close(']');
  // The totals come after the items because they are complete only once the item loop has run.
  out.raw(",\"total_outstanding\":").integer(totals.total_outstanding);
  out.raw(",\"overdue_total\":").integer(totals.overdue_total);
  out.raw(",\"overdue_count\":").integer(totals.overdue_count);
  out.raw(",\"open_count\":").integer(totals.open_count);
  out.raw("}");
  return out.take();
}

}  // namespace tindo
