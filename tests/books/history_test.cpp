/*
 * Checks the history command from stored rows to the page the owner reads: paging, filtering,
 * summaries, field changes and the right to restore. Some rows come from real commands, others are
 * inserted directly with snapshots in odd shapes. A snapshot is the JSON text of a record before
 * or after a change; it is parsed, matched with names from the current tables, and turned into
 * sentences and lists of changes. The last tests compare the page's text writer with a reference
 * built from JSON values, and try the small helpers alone.
 */
#include <gtest/gtest.h>

#include "books/history.hpp"
#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

class HistoryTest : public MoneyTest {
 protected:
  // A history row as a trigger would write it, for tables whose writers live elsewhere.
  int64_t add_row(const char* action, const char* tbl, int64_t row_id, const char* before,
                  const char* after) {
    // Goes around the commands, so a test can store an action, table name or snapshot that no
    // writer would produce.
    SQLite::Statement q(
        db(), "INSERT INTO history(action, tbl, row_id, before, after) VALUES (?1,?2,?3,?4,?5)");
    q.bind(1, action);
    q.bind(2, tbl);
    q.bind(3, row_id);
    // A null pointer is bound as SQL NULL: an "add" has no before and a "delete" has no after.
    before ? q.bind(4, before) : q.bind(4);
    after ? q.bind(5, after) : q.bind(5);
    q.exec();
    return db().getLastInsertRowid();
  }
  // The defaults ask for the first page without a filter. A value for before is the id below which
  // the page starts.
  Json page(JsonValue before = nullptr, JsonValue filter = nullptr) {
    return ok("history", {{"before", before}, {"filter", filter}});
  }
  // Relies on the page putting the latest row first, so it must be called right after the row
  // under test is added.
  Json newest() { return page()["entries"][0]; }
  // Leaves out due_date, which the command accepts. Each call adds one row to the history, so the
  // number of goals sets the number of entries.
  void add_goal(int i) {
    ok("save_goal",
       {{"goal",
         {{"id", 0}, {"name", "Goal " + std::to_string(i)}, {"target", 100}, {"saved", 0}}}});
  }
};

TEST_F(HistoryTest, PagesOfSixtyNewestFirst) {
  // Exactly one full page. A full page alone must not promise another one, so more stays null
  // here.
  for (int i = 1; i <= 60; ++i) add_goal(i);
  Json first = page();
  EXPECT_EQ(first["entries"].size(), 60u);
  EXPECT_EQ(first["more"], nullptr);

  // With 62 rows the first page holds goals 62 down to 3, which leaves 2 and 1 for the next.
  add_goal(61);
  add_goal(62);
  first = page();
  ASSERT_EQ(first["entries"].size(), 60u);
  EXPECT_EQ(first["entries"][0]["summary"], "Goal 62: UGX 0 saved of UGX 100");
  // The marker is the id of the last entry shown, and the next page starts strictly below it. An
  // inclusive bound would show Goal 3 twice.
  EXPECT_EQ(first["more"], first["entries"][59]["id"]);
  const Json second = page(first["more"]);
  ASSERT_EQ(second["entries"].size(), 2u);
  EXPECT_EQ(second["entries"][0]["summary"], "Goal 2: UGX 0 saved of UGX 100");
  EXPECT_EQ(second["entries"][1]["summary"], "Goal 1: UGX 0 saved of UGX 100");
  EXPECT_EQ(second["more"], nullptr);
}

TEST_F(HistoryTest, FilterNarrowsToOneTable) {
  // The transaction sits between the two goals, so a filter has to skip a row in the middle and
  // not just cut off an end.
  add_goal(1);
  record(Tx("2025-03-01", "expense", 10, kCash));
  add_goal(2);
  struct Case {
    JsonValue filter;
    std::vector<std::string> tables;
  };
  // Null and an empty string both mean no filter. A table without entries gives an empty page and
  // not an error.
  const Case cases[] = {
      {nullptr, {"goals", "transactions", "goals"}},
      {"", {"goals", "transactions", "goals"}},
      {"transactions", {"transactions"}},
      {"goals", {"goals", "goals"}},
      {"bills", {}},
      {"meta", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter.dump());
    const Json p = page(nullptr, c.filter);
    std::vector<std::string> tables;
    for (const Json& e : p["entries"]) tables.push_back(e["tbl"]);
    EXPECT_EQ(tables, c.tables);
    EXPECT_EQ(p["more"], nullptr);
  }
  // The filter and the page boundary together.
  const Json older = page(scalar("SELECT MAX(id) FROM history"), "goals");
  ASSERT_EQ(older["entries"].size(), 1u);
  EXPECT_EQ(older["entries"][0]["summary"], "Goal 1: UGX 0 saved of UGX 100");
}

TEST_F(HistoryTest, EntriesCarryLabelAndReadableSummary) {
  // Kato gets client id 1, which the snapshots below refer to. Client 9 does not exist and is
  // called "A client".
  db().exec("INSERT INTO clients(name) VALUES ('Kato')");
  struct Case {
    const char* tbl;
    const char* snapshot;
    const char* what;
    const char* summary;
  };
  // Snapshots hold ids, and the names are looked up in the current tables. A category that is gone
  // is left out of the sentence. An amount such as 1.5 is no integer and reads as 0, an unknown
  // kind is shown as it stands, and a date that cannot be parsed is printed raw. A table without a
  // label of its own shows its bare name and an empty summary, and text that is not a JSON object
  // reads like an empty record.
  const Case cases[] = {
      {"transactions",
       R"({"date":"2025-03-02","kind":"expense","amount":5000,"payee":"corner shop","category_id":2})",
       "Transaction", "Money out UGX 5,000 to corner shop (Food & Groceries), 2 Mar"},
      {"transactions",
       R"({"date":"2025-01-06","kind":"transfer","amount":20000,"account_id":2,"to_account_id":1})",
       "Transaction", "Moved UGX 20,000 from MTN MoMo to Cash, 6 Jan"},
      // A transfer whose account is gone names none.
      {"transactions",
       R"({"date":"2025-01-05","kind":"transfer","amount":10000,"payee":"","account_id":99,"to_account_id":1})",
       "Transaction", "Moved UGX 10,000, 5 Jan"},
      {"transactions",
       R"({"date":"2025-01-05","kind":"income","amount":700,"payee":"Kato","category_id":99})",
       "Transaction", "Money in UGX 700 from Kato, 5 Jan"},
      {"transactions", R"({"date":"2025-01-05","kind":"gift","amount":1.5,"payee":"Aunt"})",
       "Transaction", "gift UGX 0 to Aunt, 5 Jan"},
      {"transactions", R"({"date":"someday","kind":"income","amount":1})", "Transaction",
       "Money in UGX 1, someday"},
      {"receivables",
       R"({"client_id":1,"description":"chairs","amount":50000,"due_date":"2025-04-01"})",
       "Money owed", "Kato owes UGX 50,000 for chairs, due 1 Apr"},
      {"receivables", R"({"client_id":9,"description":"","amount":5,"due_date":"2025-04-01"})",
       "Money owed", "A client owes UGX 5 for , due 1 Apr"},
      {"clients", R"({"name":"Nakato","phone":""})", "Client", "Nakato"},
      {"orders", R"({"product":"Shoes","qty":2,"customer":"Amina","sale_total":80000})", "Order",
       "Shoes x2 for Amina, UGX 80,000"},
      {"accounts", R"({"name":"Stanbic","opening_balance":-1250})", "Account",
       "Stanbic (starting balance -UGX 1,250)"},
      {"bills", R"({"name":"Rent","amount":300000,"next_due":"2025-04-01"})", "Bill",
       "Rent UGX 300,000, next due 1 Apr"},
      {"goals", R"({"name":"Laptop","saved":20000,"target":900000})", "Goal",
       "Laptop: UGX 20,000 saved of UGX 900,000"},
      {"invoices", R"({"number":"INV-0007","issued":"2025-03-01"})", "Invoice",
       "INV-0007 issued 1 Mar"},
      {"products", R"({"name":"Soap"})", "products", ""},
      {"goals", "not json", "Goal", ": UGX 0 saved of UGX 0"},
      {"goals", "[1,2]", "Goal", ": UGX 0 saved of UGX 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snapshot);
    // An "add" has nothing to compare with, so its list of changes is empty, and it cannot be
    // restored because nothing was removed.
    add_row("add", c.tbl, 7, nullptr, c.snapshot);
    const Json e = newest();
    EXPECT_EQ(e["what"], c.what);
    EXPECT_EQ(e["summary"], c.summary);
    EXPECT_EQ(e["changes"], Json::array());
    EXPECT_EQ(e["can_restore"], false);
    // A delete is described by the row as it was.
    add_row("delete", c.tbl, 7, c.snapshot, nullptr);
    EXPECT_EQ(newest()["summary"], c.summary);
  }
}

// The page says each summary in the owner's language from its key and values: names the
// program may have given and dates are marked, so the page can show them its own way.
TEST_F(HistoryTest, SummaryLinesCarryTheKeyAndTheValues) {
  db().exec("INSERT INTO clients(name) VALUES ('Kato')");
  struct Case {
    const char* tbl;
    const char* snapshot;
    const char* line;
  };
  // The key is a sentence with placeholders, and parts without a value change the key itself: an
  // income without a payee loses the "from" part. Account and category names come wrapped in a
  // name object, while payee, client and description stay plain text. A transfer that names no
  // accounts falls back to the general form, with "Moved" as its kind.
  const Case cases[] = {
      {"transactions",
       R"({"date":"2025-01-06","kind":"transfer","amount":20000,"account_id":2,"to_account_id":1})",
       R"json({"key": "Moved {amount} from {account} to {to_account}, {date}",
           "values": {"amount": "UGX 20,000", "date": {"date": "2025-01-06"},
                      "account": {"name": "MTN MoMo"}, "to_account": {"name": "Cash"}}})json"},
      {"transactions",
       R"({"date":"2025-03-02","kind":"expense","amount":5000,"payee":"corner shop","category_id":2})",
       R"json({"key": "Money out {amount} to {payee} ({category}), {date}",
           "values": {"amount": "UGX 5,000", "date": {"date": "2025-03-02"},
                      "payee": "corner shop", "category": {"name": "Food & Groceries"}}})json"},
      {"transactions", R"({"date":"2025-03-02","kind":"income","amount":5,"category_id":18})",
       R"json({"key": "Money in {amount} ({category}), {date}",
           "values": {"amount": "UGX 5", "date": {"date": "2025-03-02"},
                      "category": {"name": "Sales"}}})json"},
      {"transactions", R"({"date":"2025-03-02","kind":"transfer","amount":5})",
       R"json({"key": "{kind} {amount}, {date}",
           "values": {"amount": "UGX 5", "date": {"date": "2025-03-02"},
                      "kind": {"name": "Moved"}}})json"},
      {"receivables",
       R"({"client_id":1,"description":"chairs","amount":50000,"due_date":"2025-04-01"})",
       R"json({"key": "{client} owes {amount} for {description}, due {due}",
           "values": {"amount": "UGX 50,000", "description": "chairs",
                      "due": {"date": "2025-04-01"}, "client": "Kato"}})json"},
      {"accounts", R"({"name":"Cash","opening_balance":500})",
       R"json({"key": "{name} (starting balance {amount})",
           "values": {"name": {"name": "Cash"}, "amount": "UGX 500"}})json"},
      {"products", R"({"name":"Soap"})", R"json({"key": "", "values": {}})json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snapshot);
    add_row("add", c.tbl, 7, nullptr, c.snapshot);
    // Parsing the expected text first removes the line breaks and indentation that the literals
    // have only for reading.
    EXPECT_EQ(newest()["summary_line"], Json::parse(c.line));
  }
}

TEST_F(HistoryTest, EditsListTheChangedFieldsInLabelOrder) {
  const int64_t tx = record(Tx("2025-03-01", "expense", 5000, kCash).category(kFood).payee("Shop"));
  // Carries the id of the first record, so this is an edit. Date and payee stay equal on purpose
  // and must not appear among the changes.
  const Tx edit =
      Tx("2025-03-01", "income", 6500, kMtn).id(tx).category(kSales).payee("Shop").note("fixed");
  record(edit);
  const Json e = newest();
  EXPECT_EQ(e["action"], "edit");
  EXPECT_EQ(e["summary"], "Money in UGX 6,500 from Shop (Sales), 1 Mar");
  // The expected value is an array, so the order of the fields is checked too, not just which ones
  // changed. The empty note of the first version is shown as "(none)".
  EXPECT_EQ(e["changes"], Json::parse(R"json([
    {"field": "Type", "before": "Money out", "after": "Money in"},
    {"field": "Amount", "before": "UGX 5,000", "after": "UGX 6,500"},
    {"field": "Account", "before": "Cash", "after": "MTN MoMo"},
    {"field": "Category", "before": "Food & Groceries", "after": "Sales"},
    {"field": "Note", "before": "(none)", "after": "fixed"}
  ])json"));
}

TEST_F(HistoryTest, ValuesShowAsThePageShowsThem) {
  struct Case {
    const char* before;
    const char* after;
    const char* changes;
  };
  // Fields are compared as JSON values and only then formatted. Null and an empty string therefore
  // count as a change although both show "(none)", and 1 differs from 1.0, which is no integer and
  // shows as UGX 0. The text "1" is not the number 1, so it reads as "No". A field missing on one
  // side, like phone, is not listed. Due dates carry a date mark even when the value is "x".
  const Case cases[] = {
      {R"({"archived":0,"name":"Fund"})", R"({"archived":1,"name":"Fund"})",
       R"([{"field":"Hidden","before":"No","after":"Yes"}])"},
      {R"({"note":null})", R"({"note":""})",
       R"json([{"field":"Note","before":"(none)","after":"(none)"}])json"},
      {R"({"account_id":1})", R"({"account_id":999})",
       R"([{"field":"Account","before":"Cash","after":""}])"},
      {R"({"amount":1})", R"({"amount":1.0})",
       R"([{"field":"Amount","before":"UGX 1","after":"UGX 0"}])"},
      {R"({"qty":2,"active":1})", R"({"qty":3,"active":"1"})",
       R"([{"field":"Quantity","before":"2","after":"3"},{"field":"Active","before":"Yes","after":"No"}])"},
      {R"({"name":"A","phone":"1"})", R"({"name":"A"})", "[]"},
      {R"({"due_date":"2025-04-01","next_due":null})",
       R"({"due_date":"2025-04-09","next_due":"x"})",
       R"json([{"field":"Due","before":"2025-04-01","after":"2025-04-09","date":true},
           {"field":"Next due","before":"(none)","after":"x","date":true}])json"},
      {R"({"client_id":1,"status":"open"})", R"({"client_id":2,"status":"paid"})",
       R"([{"field":"Client","before":"Kato","after":""},{"field":"Status","before":"open","after":"paid"}])"},
  };
  // Only client 1 exists, so the change to client 2 shows an empty name on the after side.
  db().exec("INSERT INTO clients(name) VALUES ('Kato')");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    // The table name is one the program does not know, which shows that changes are labelled by
    // field and not by table.
    add_row("edit", "whatever", 1, c.before, c.after);
    EXPECT_EQ(newest()["changes"], Json::parse(c.changes));
  }
}

// The page reads only the members it shows, yet any text reads as before: nested values,
// repeated keys, escapes, numbers out of range and texts that are no JSON object.
TEST_F(HistoryTest, SnapshotsReadAsTheyAlwaysDid) {
  struct Case {
    const char* before;
    const char* after;
    const char* summary;
    const char* changes;
  };
  // For a repeated key the last value counts, so the second case of that kind goes from C to D. If
  // either snapshot cannot be read, as with a missing brace, an array, 1e999 or a stray byte,
  // there are no changes to list, but the summary still comes from the after side.
  // 18446744073709551615 is valid JSON but exceeds a signed 64-bit integer, so it shows as UGX 0.
  // Members without a label, such as extra and id, are skipped. Archived set to true shows "No",
  // because only the number 1 means yes.
  const Case cases[] = {
      {R"({"note":{"a":1},"name":"A"})", R"({"note":{"a":2},"name":"A"})", "A",
       R"([{"field":"Note","before":"{\"a\":1}","after":"{\"a\":2}"}])"},
      {R"({"extra":[1,{"x":2}],"name":"A","id":7})", R"({"extra":[],"name":"B","id":8})", "B",
       R"([{"field":"Name","before":"A","after":"B"}])"},
      {R"({"name":"A")", R"({"name":"B"})", "B", "[]"},
      {R"([{"name":"A"}])", R"({"name":"B"})", "B", "[]"},
      {R"({"name":"A","name":"C"})", R"({"name":"B","name":"D"})", "D",
       R"([{"field":"Name","before":"C","after":"D"}])"},
      {R"({"name":"\u00e9\"x"})", R"({"name":"y"})", "y",
       R"([{"field":"Name","before":"\u00e9\"x","after":"y"}])"},
      {R"({"name":"A","target":1e999})", R"({"name":"A","target":5})", "A", "[]"},
      {R"({"name":"A","target":18446744073709551615})", R"({"name":"A","target":-5})", "A",
       R"([{"field":"Target","before":"UGX 0","after":"-UGX 5"}])"},
      {"7", "null", "", "[]"},
      // The same value written two ways is no change; an integer and a real always differ.
      {R"({"name":"A","note":"\u0041","phone":{"a":1,"b":[2]}})",
       R"({ "name" : "\u0041" , "note":"A","phone":{"b":[2],"a":1}})", "A", "[]"},
      {R"({"name":"A","target":-0,"saved":5})", R"({"name":"A","target":0,"saved":5.0})", "A",
       R"([{"field":"Saved","before":"UGX 5","after":"UGX 0"}])"},
      {R"({"name":"Mama \"K\"\n\u00e9","note":[1,{"x":"}"}]})",
       R"({"name":"Nakato \u2013 \ud83d\ude00","note":null})",
       "Nakato \xE2\x80\x93 \xF0\x9F\x98\x80",
       R"j([{"field":"Note","before":"[1,{\"x\":\"}\"}]","after":"(none)"},)j"
       R"j({"field":"Name","before":"Mama \"K\"\n\u00e9","after":"Nakato \u2013 \ud83d\ude00"}])j"},
      {"{\"name\":\"\xC3\xA9\",\"archived\":0}", "{\"name\":\"\xC3\xA9\",\"archived\":true}",
       "\xC3\xA9", R"([{"field":"Hidden","before":"No","after":"No"}])"},
      {"{\"name\":\"\xFF\"}", R"({"name":"B"})", "B", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // A client's summary is just its name, so this table shows directly how the name was read.
    add_row("edit", "clients", 1, c.before, c.after);
    const Json e = newest();
    EXPECT_EQ(e["summary"], c.summary);
    EXPECT_EQ(e["changes"], Json::parse(c.changes));
  }
}

TEST_F(HistoryTest, OnlyADeletedTransactionWithAFreeIdCanBePutBack) {
  const int64_t tx = record(Tx("2025-03-01", "expense", 10, kCash));
  // The delete writes its own history row, so the entries are now the delete followed by the older
  // add.
  ok("delete_transaction", {{"id", tx}});
  Json entries = page()["entries"];
  EXPECT_EQ(entries[0]["action"], "delete");
  EXPECT_EQ(entries[0]["can_restore"], true);
  EXPECT_EQ(entries[1]["can_restore"], false);  // its "add"

  // Restoring writes a new "add" on top, which moves the delete to index 1. Its transaction id is
  // taken again, so the same delete cannot be restored twice.
  ok("restore_from_history", {{"id", entries[0]["id"]}});
  entries = page()["entries"];
  EXPECT_EQ(entries[0]["action"], "add");
  EXPECT_EQ(entries[1]["action"], "delete");
  EXPECT_EQ(entries[1]["can_restore"], false);

  // The goal's delete has a readable snapshot and is still refused, because only transactions can
  // be put back.
  add_row("delete", "goals", 1, R"({"name":"x"})", nullptr);
  EXPECT_EQ(newest()["can_restore"], false);
}

// The page as the tree of JSON values wrote it, before it was written as text.
Json tree_page(const HistoryPage& page) {
  // Builds the expected page one member at a time, in the order the text writer must follow, since
  // the two results are compared as strings.
  Json entries = Json::array();
  for (const HistoryEntry& e : page.entries) {
    Json changes = Json::array();
    for (const FieldChange& c : e.changes) {
      Json change = {{"field", c.field}, {"before", c.before}, {"after", c.after}};
      // The date member is present only when it is true; writing false would break the match with
      // the text.
      if (c.date) change["date"] = true;
      changes.push_back(change);
    }
    Json entry = Json::object();
    entry["id"] = e.id;
    entry["at"] = e.at;
    entry["action"] = e.action;
    entry["tbl"] = e.tbl;
    entry["what"] = e.what;
    entry["row_id"] = e.row_id;
    // The same sentence is given twice: as finished text, and as the key with its values.
    entry["summary"] = sentence_text(e.summary);
    entry["summary_line"] = sentence_json(e.summary);
    entry["changes"] = changes;
    entry["can_restore"] = e.can_restore;
    entries.push_back(entry);
  }
  Json out = Json::object();
  out["entries"] = entries;
  out["more"] = page.more ? Json(*page.more) : Json(nullptr);
  return out;
}

TEST_F(HistoryTest, PageTextIsWhatTheTreeWrote) {
  // The quotes, the backslash and the tab in the name each need escaping when the summary is
  // written as JSON.
  db().exec("INSERT INTO clients(name) VALUES ('Kato \"the\" \\ one\t')");
  const int64_t tx = record(Tx("2025-03-01", "expense", 10, kCash));
  ok("delete_transaction", {{"id", tx}});
  // Adds a zero character inside a payee and a letter outside ASCII, to check that neither ends
  // the text early nor gets written differently.
  add_row("edit", "transactions", 3,
          R"({"date":"2025-01-05","kind":"income","amount":5,"payee":"a\u0000b","account_id":1})",
          "{\"date\":\"2025-01-06\",\"kind\":\"x\",\"amount\":-5,\"payee\":\"\xC5\x8B\","
          "\"account_id\":2}");
  add_row("add", "receivables", 4, nullptr,
          R"({"client_id":1,"description":"</script>","amount":9,"due_date":"2025-04-01"})");
  add_row("edit", "goals", 5, R"({"name":"G","archived":0,"due_date":null})",
          R"({"name":"G","archived":1,"due_date":"2025-06-30"})");
  // The table name has a byte that is not valid UTF-8, and it is shown on the page both as tbl and
  // as its label.
  add_row("add", "\xFF\"odd", 6, nullptr, "not json");
  // Seventy goals fill the first page with or without the filter, so both rounds have a second
  // page. Without the filter, the unusual rows above fall on that older page.
  for (int i = 0; i < 70; ++i) add_goal(i);
  for (const auto& filter : {std::optional<std::string>(), std::optional<std::string>("goals")}) {
    const HistoryPage first = history_page(db(), std::nullopt, filter);
    // Uses the first page's marker as the bound; with an empty marker this would read the first
    // page again.
    const HistoryPage older = history_page(db(), first.more, filter);
    for (const HistoryPage* page : {&first, &older}) {
      SCOPED_TRACE(page->entries.size());
      // The dump has no indentation, keeps letters outside ASCII as they are, and replaces invalid
      // bytes. With the default error handling the bad table name would throw instead.
      EXPECT_EQ(history_page_text(*page),
                tree_page(*page).dump(-1, ' ', false, Json::error_handler_t::replace));
    }
  }
}

TEST(HistoryValues, JsonTextAndKindWord) {
  // A string loses its quotes and null becomes empty; the other values are shown as compact JSON.
  const std::pair<const char*, const char*> texts[] = {
      {"null", ""},     {"\"a b\"", "a b"},         {"-12", "-12"},
      {"true", "true"}, {"[1,\"x\"]", "[1,\"x\"]"}, {"{\"a\":1}", "{\"a\":1}"},
      {"2.5", "2.5"},
  };
  for (const auto& [json, text] : texts) {
    SCOPED_TRACE(json);
    EXPECT_EQ(json_text(JsonValue::parse(json)), text);
  }
  EXPECT_EQ(kind_word("income"), "Money in");
  EXPECT_EQ(kind_word("expense"), "Money out");
  EXPECT_EQ(kind_word("transfer"), "Moved");
  // Kinds are matched with case, and a word that is not known comes back unchanged.
  EXPECT_EQ(kind_word("Income"), "Income");
  // No snapshot and broken JSON both give an empty object, so callers can look up members without
  // a separate error path.
  EXPECT_EQ(parse_snapshot(std::nullopt), JsonValue::object());
  EXPECT_EQ(parse_snapshot("{\"a\":"), JsonValue::object());
  // One above INT64_MAX gives no value instead of wrapping round to a negative number; the maximum
  // itself still passes.
  EXPECT_EQ(snapshot_integer(JsonValue::parse("9223372036854775808")), std::nullopt);
  EXPECT_EQ(snapshot_integer(JsonValue::parse("9223372036854775807")), INT64_MAX);
}

}  // namespace
}  // namespace tindo::testing
