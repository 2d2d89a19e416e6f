/*
 * Checks the rules for making invoices against a test database: which lines are kept, how bad
 * input is refused, how numbers run on and how dates are written. An invoice is a receivable plus
 * a number, an issue date, a note and lines; the receivable keeps supplying the client, total and
 * due date, while the lines stay as first made. Most checks create through a command and then read
 * back through invoice_messages, which also makes the invoice for a receivable that has none.
 */
#include <gtest/gtest.h>

#include "books/money_fixture.hpp"
#include "shop/invoices.hpp"

namespace tindo::testing {
namespace {

class InvoicesTest : public MoneyTest {
 protected:
  static JsonValue line(const char* description, int64_t qty, int64_t unit_price) {
    return {{"description", description}, {"qty", qty}, {"unit_price", unit_price}};
  }
  // The note is padded on both sides, and the first test expects it back as "Thanks". The defaults
  // give a valid date and client, so a test overrides just what it is about.
  static JsonValue invoice(JsonValue lines, const char* due = "2025-03-31",
                           const char* client = "Amina") {
    return {{"client", client},
            {"phone", "0772 123456"},
            {"due_date", due},
            {"lines", std::move(lines)},
            {"note", "  Thanks  "}};
  }
  int64_t create(const JsonValue& input) { return ok("create_invoice", {{"invoice", input}}); }
  // Not a pure read: for a receivable without an invoice this call creates one and uses up a
  // number.
  Json invoice_of(int64_t receivable) {
    return ok("invoice_messages", {{"id", receivable}})["invoice"];
  }
  // A table name cannot be a bound parameter, so it is joined into the SQL; callers pass fixed
  // names.
  int64_t count(const char* table) { return scalar(std::string("SELECT COUNT(*) FROM ") + table); }
  // Saves a receivable alone, with no invoice behind it until one is first asked for.
  int64_t receivable(const char* description, int64_t amount) {
    return ok("save_receivable", {{"receivable",
                                   {{"client", "Kato"},
                                    {"description", description},
                                    {"amount", amount},
                                    {"due_date", "2025-04-01"}}}});
  }
};

TEST_F(InvoicesTest, CreatesTheReceivableAndTheInvoiceFromTheKeptLines) {
  // The blank line with no price is dropped, so the description is built from "Logo design" and
  // the total is 2 x 50000.
  const int64_t id = create(invoice({line("", 1, 0), line("Logo design", 2, 50000)}));
  EXPECT_EQ(text("SELECT description || '|' || amount || '|' || due_date FROM receivables"),
            "INV-0001: Logo design|100000|2025-03-31");
  // The whole object is compared, so a field added to or removed from the answer has to be changed
  // here too.
  EXPECT_EQ(invoice_of(id), Json::parse(R"({"receivable_id": 1, "number": "INV-0001",
      "issued": "2025-03-10", "due_date": "2025-03-31", "client": "Amina",
      "phone": "0772 123456",
      "lines": [{"description": "Logo design", "qty": 2, "unit_price": 50000, "total": 100000}],
      "note": "Thanks", "total": 100000, "received": 0, "outstanding": 100000,
      "business": {"name": "", "kind": "", "owner": "", "phone": "", "pay_to": "",
                   "setup_done": false}})"));

  // Quantities of 0 and -3 both become 1, giving 20000 + 5000 + 3 x 1000 = 28000. With several
  // lines the receivable is named after the first, "and more", and the short date is stored with
  // its zeros.
  const int64_t second = create(invoice(
      {line(" Poster ", 0, 20000), line("Flyers", -3, 5000), line("Cards", 3, 1000)}, "2025-4-2"));
  EXPECT_EQ(text("SELECT description || '|' || amount || '|' || due_date FROM receivables WHERE "
                 "id=2"),
            "INV-0002: Poster and more|28000|2025-04-02");
  const Json lines = invoice_of(second)["lines"];
  EXPECT_EQ(lines, Json::parse(R"([
      {"description": "Poster", "qty": 1, "unit_price": 20000, "total": 20000},
      {"description": "Flyers", "qty": 1, "unit_price": 5000, "total": 5000},
      {"description": "Cards", "qty": 3, "unit_price": 1000, "total": 3000}])"));
}

TEST_F(InvoicesTest, RefusesBadInvoicesAndKeepsNothing) {
  struct Case {
    JsonValue input;
    const char* sentence;
  };
  // The "bad" dates show that lines are checked before the date. The fifth case has a wrong price
  // first and a blank description second, and the description is what gets reported, so
  // descriptions are checked over the whole list before prices. A quantity alone does not keep a
  // line, but a price does. For the limits, 2 x (INT64_MAX / 2 + 1) is one more than INT64_MAX,
  // and so is INT64_MAX + 1 across two lines. A no-break space counts as blank in the client's
  // name.
  const Case cases[] = {
      {invoice({line("  ", 1, 0), line("", 3, 0)}, "bad"), "Add at least one line to the invoice"},
      {invoice(JsonValue::array(), "bad"), "Add at least one line to the invoice"},
      {invoice({line("Logo", 1, 0)}, "bad"), "Every line needs a price"},
      {invoice({line(" \t", 1, 500)}, "bad"), "Say what each line is for"},
      {invoice({line("Logo", 1, -5), line(" ", 1, 500)}, "bad"), "Say what each line is for"},
      {invoice({line("Logo", 1, 500)}, "2025-02-30"), "Invalid date: 2025-02-30"},
      {invoice({line("Logo", 2, INT64_MAX / 2 + 1)}), "That amount is too large"},
      {invoice({line("Logo", 1, INT64_MAX), line("More", 1, 1)}), "That amount is too large"},
      {invoice({line("Logo", 1, 500)}, "2025-03-31", " \u00a0"), "Enter the client's name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.dump());
    EXPECT_EQ(error("create_invoice", {{"invoice", c.input}}), c.sentence);
  }
  // Clients are counted as well, so a refusal may not leave a new client behind.
  for (const char* table : {"receivables", "clients", "invoices", "invoice_lines"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(count(table), 0);
  }
  // Refused attempts use up no number: the first invoice that succeeds is still INV-0001.
  create(invoice({line("Logo", 1, 500)}));
  EXPECT_EQ(text("SELECT number FROM invoices"), "INV-0001");
}

TEST_F(InvoicesTest, ReadsTheInvoiceAsAnObjectOrAnArray) {
  // In the array form, values go by position: client, phone, due date, lines, note. The note may
  // be left off the end and reads as empty, but stopping before the lines is an error, as the last
  // case below shows.
  const int64_t id = create(
      JsonValue::array({"Amina", "", "2025-03-31", JsonValue::array({line("Logo", 1, 500)})}));
  EXPECT_EQ(invoice_of(id)["note"], "");
  const std::pair<JsonValue, const char*> unreadable[] = {
      {{{"client", "A"}, {"due_date", "2025-03-31"}}, "missing field `lines`"},
      {{{"client", "A"}, {"due_date", "2025-03-31"}, {"lines", {{{"qty", 1}, {"unit_price", 1}}}}},
       "missing field `description`"},
      {JsonValue::array({"A", "", "2025-03-31"}),
       "invalid length 3, expected struct InvoiceInput with 5 elements"},
  };
  for (const auto& [input, message] : unreadable) {
    SCOPED_TRACE(input.dump());
    EXPECT_EQ(error("create_invoice", {{"invoice", input}}),
              std::string("invalid args `invoice` for command `create_invoice`: ") + message);
  }
}

TEST_F(InvoicesTest, NumbersFollowTheInvoiceMadeLast) {
  const int64_t other = receivable("Website", 1000);
  struct Case {
    const char* last;
    const char* next;
  };
  // The number is what follows the prefix, plus one, padded to four places: 41 gives 0042 and 9999
  // widens to 10000. A repeated prefix is stripped as well, and a sign is read as part of the
  // number, so -5 gives -4, written -004. Where no number can be read, or it is too big for 64
  // bits, counting starts again at 0001.
  const Case cases[] = {
      {"INV-0041", "INV-0042"},
      {"INV-9999", "INV-10000"},
      {"INV-0500", "INV-0501"},
      {"INV-INV-7", "INV-0008"},
      {"Bill 12", "INV-0001"},
      {"INV-+12", "INV-0013"},
      {"INV--5", "INV--004"},
      {"INV-", "INV-0001"},
      {"INV-99999999999999999999", "INV-0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    // Emptied for each case, so the row inserted next is the invoice made last.
    db().exec("DELETE FROM invoice_lines; DELETE FROM invoices");
    SQLite::Statement q(
        db(), "INSERT INTO invoices(receivable_id, number, issued) VALUES (?1, ?2, '2025-01-01')");
    q.bind(1, other);
    q.bind(2, c.last);
    q.exec();
    EXPECT_EQ(next_invoice_number(db()), c.next);
  }
}

TEST_F(InvoicesTest, ReceivablesWithoutAnInvoiceGetOneOnFirstUse) {
  const int64_t website = receivable("Website, first half", 600000);
  const int64_t blank = receivable("  ", 5000);
  // Made third but numbered first, since the two receivables before it have no invoice yet; the
  // website then gets INV-0002.
  create(invoice({line("Logo", 1, 500)}));

  const Json first = invoice_of(website);
  EXPECT_EQ(first["number"], "INV-0002");
  EXPECT_EQ(first["issued"], "2025-03-10");
  EXPECT_EQ(first["note"], "");
  EXPECT_EQ(first["lines"], Json::parse(R"([{"description": "Website, first half", "qty": 1,
      "unit_price": 600000, "total": 600000}])"));
  EXPECT_EQ(invoice_of(website), first);  // made once
  // A blank description cannot stand on an invoice line, so a fixed wording takes its place.
  EXPECT_EQ(invoice_of(blank)["lines"][0]["description"], "Work done");
  EXPECT_EQ(count("invoices"), 3);

  // The invoice shows the receivable as it is now, and its lines as they were made.
  ok("save_receivable", {{"receivable",
                          {{"id", website},
                           {"client", "Kato Musa"},
                           {"description", "Website"},
                           {"amount", 700000},
                           {"due_date", "2025-05-01"}}}});
  // The total follows the receivable to 700000 while the line still says 600000, so the two need
  // not add up after an edit.
  const Json edited = invoice_of(website);
  EXPECT_EQ(edited["client"], "Kato Musa");
  EXPECT_EQ(edited["total"], 700000);
  EXPECT_EQ(edited["due_date"], "2025-05-01");
  EXPECT_EQ(edited["lines"][0]["unit_price"], 600000);

  ok("cancel_receivable", {{"id", website}});
  ok("cancel_receivable", {{"id", blank}});
  const int64_t fresh = receivable("Fresh", 100);
  ok("cancel_receivable", {{"id", fresh}});
  // Three ways to be missing with one message: cancelled after getting an invoice, cancelled
  // before, and an id that was not saved. The list needs one type throughout, hence the explicit
  // int64_t.
  for (int64_t id : {website, fresh, int64_t{999}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(error("invoice_messages", {{"id", id}}), "That payment was not found");
    EXPECT_EQ(error("save_invoice_pdf", {{"id", id}}), "That payment was not found");
  }
  // Still the three from before: cancelling deletes no invoice, and the refused calls make none.
  EXPECT_EQ(count("invoices"), 3);
}

TEST_F(InvoicesTest, DatesAreWrittenForPeople) {
  // A real date loses its leading zeros and may be given without them. Text that is no date, such
  // as 30 February, comes back unchanged instead of failing.
  const std::pair<const char*, const char*> cases[] = {
      {"2026-03-05", "5 Mar 2026"},
      {"2025-12-25", "25 Dec 2025"},
      {"2025-1-9", "9 Jan 2025"},
      {"2025-02-30", "2025-02-30"},
      {"", ""},
      {"soon", "soon"},
  };
  for (const auto& [date, text] : cases) {
    SCOPED_TRACE(date);
    EXPECT_EQ(invoice_date_text(date), text);
  }
}

}  // namespace
}  // namespace tindo::testing
