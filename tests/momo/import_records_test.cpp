/*
 * Checks the JSON form of an ImportItem in both directions: import_items_json writes a list of
 * items and read_import_item takes one back. A single filled item, sample_item, is written, dumped
 * and parsed again, and the tests then read it whole, with a key taken out or with a value of the
 * wrong type. The writer is held to its exact text, the reader to which keys may be missing and to
 * the message of the JsonMismatch it throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/json_read.hpp"
#include "momo/import_records.hpp"

namespace tindo {
namespace {

// Leaves to_account_id, duplicate, source and copies at their defaults, so the written text also
// shows what an unset field becomes: null, false, an empty string and an empty array.
ImportItem sample_item() {
  ImportItem item;
  item.raw = "Received UGX 5,000 from Kato";
  item.provider = "MTN MoMo";
  item.kind = ImportKind::Income;
  item.amount = 5000;
  item.fee = 0;
  item.balance = 12000;
  item.payee = "Kato";
  item.date = "2026-12-01";
  item.reference = "ABC123456";
  item.category_hint = "Client Payments";
  item.confident = true;
  item.category_id = 17;
  item.account_id = 2;
  item.scope = "business";
  // The values go by position: kind, id, name, what, due, exact, by_name. The two flags differ, so
  // swapping them would show in the written text.
  item.matched = Match{"owed", 4, "Kato", "Chairs", 8000, false, true};
  return item;
}

// The dump is compared as text, so a moved key fails here even where the values are equal. Unset
// optional fields are written as null, not left out.
TEST(ImportRecords, WritesEveryKeyInTheFixedOrder) {
  ImportItem bare;
  bare.raw = "x";
  bare.kind = ImportKind::Expense;
  bare.amount = 1;
  bare.date = "2026-12-01";
  bare.scope = "personal";
  bare.copies = {"x", "x \"again\""};
  EXPECT_EQ(import_items_json({sample_item(), bare}).dump(),
            R"([{"raw":"Received UGX 5,000 from Kato","provider":"MTN MoMo","kind":"income",)"
            R"("amount":5000,"fee":0,"balance":12000,"payee":"Kato","date":"2026-12-01",)"
            R"("reference":"ABC123456","category_hint":"Client Payments","confident":true,)"
            R"("category_id":17,"account_id":2,"to_account_id":null,"scope":"business",)"
            R"("duplicate":false,"matched":{"kind":"owed","id":4,"name":"Kato","what":"Chairs",)"
            R"("due":8000,"exact":false,"by_name":true},"source":"","copies":[]},)"
            R"({"raw":"x","provider":"","kind":"expense","amount":1,"fee":0,"balance":null,)"
            R"("payee":"","date":"2026-12-01","reference":null,"category_hint":null,)"
            R"("confident":false,"category_id":null,"account_id":null,"to_account_id":null,)"
            R"("scope":"personal","duplicate":false,"matched":null,"source":"",)"
            R"("copies":["x","x \"again\""]}])");
}

// Compares the two written forms, not the structs. The sample has no copies, so the reader's
// dropping of them makes no difference here.
TEST(ImportRecords, ReadsBackWhatItWrites) {
  const Json written = import_items_json({sample_item()});
  const ImportItem read = read_import_item(JsonValue::parse(written.dump())[0]);
  EXPECT_EQ(import_items_json({read}), written);
}

// The copies are for the page to show; an item coming back to be saved carries none, whatever
// the page sends under that key.
TEST(ImportRecords, ReadingIgnoresCopies) {
  JsonValue item = JsonValue::parse(import_items_json({sample_item()}).dump())[0];
  // A list, a number and null: a value of the wrong type under this key is passed over too, where
  // under "source" or "payee" it is refused.
  for (JsonValue copies :
       {JsonValue::array({"Received UGX 5,000 from Kato"}), JsonValue(7), JsonValue(nullptr)}) {
    SCOPED_TRACE(copies.dump());
    item["copies"] = copies;
    EXPECT_TRUE(read_import_item(item).copies.empty());
  }
}

TEST(ImportRecords, OptionalKeysMayBeMissingOrNull) {
  const JsonValue minimal = JsonValue::parse(
      R"({"raw":"r","provider":"","kind":"expense","amount":0,"fee":0,"payee":"",
          "date":"2026-12-01","confident":false,"scope":"personal","duplicate":false,
          "extra":"the page's own", "matched": null})");
  const ImportItem item = read_import_item(minimal);
  EXPECT_FALSE(item.balance || item.reference || item.category_hint || item.category_id ||
               item.account_id || item.to_account_id || item.matched);
  // A missing source reads as empty text; a null one is refused, as RefusesItemsThatDoNotDecode
  // shows.
  EXPECT_EQ(item.source, "");
  EXPECT_EQ(item.amount, 0);
  JsonValue without_matched = minimal;
  without_matched.erase("matched");
  EXPECT_FALSE(read_import_item(without_matched).matched.has_value());
}

TEST(ImportRecords, RefusesItemsThatDoNotDecode) {
  const JsonValue good = JsonValue::parse(import_items_json({sample_item()}).dump())[0];
  auto without = [&](const char* key) {
    JsonValue v = good;
    v.erase(key);
    return v;
  };
  auto with = [&](const char* key, JsonValue value) {
    JsonValue v = good;
    v[key] = std::move(value);
    return v;
  };
  // A match is read whole or the item is refused; the message names the inner key alone, without
  // "matched".
  JsonValue partial_match = good;
  partial_match["matched"].erase("by_name");
  const std::pair<JsonValue, const char*> cases[] = {
      {without("scope"), "missing field `scope`"},
      {without("duplicate"), "missing field `duplicate`"},
      {without("raw"), "missing field `raw`"},
      {with("amount", 1.5), "invalid type: floating point `1.5`, expected i64"},
      {with("amount", "5"), "invalid type: string \"5\", expected i64"},
      {with("source", nullptr), "invalid type: null, expected a string"},
      {with("confident", 1), "invalid type: integer `1`, expected a boolean"},
      {with("payee", nullptr), "invalid type: null, expected a string"},
      {partial_match, "missing field `by_name`"},
      {JsonValue::array(), "invalid type: sequence, expected struct ImportItem"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value.dump());
    try {
      (void)read_import_item(value);
      // Reached when the read throws nothing. An exception of another type passes the catch below
      // and fails the test as well.
      ADD_FAILURE() << "read";
    } catch (const JsonMismatch& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
  }
}

TEST(ImportRecords, RefusesAKeyGivenTwice) {
  const std::string item =
      R"({"raw":"r","provider":"","kind":"expense","amount":1,"fee":0,"payee":"",
          "date":"2026-12-01","confident":false,"scope":"personal","duplicate":false,
          "account_id":1,"account_id":2})";
  // The doubled key must be in the text itself, since setting it twice by key would just replace
  // the value. The parse lets it through; the refusal comes from read_import_item, the one call
  // inside the EXPECT_THROW.
  const JsonValue args = parse_arguments(R"({"items":[)" + item + "]}");
  EXPECT_THROW((void)read_import_item(args["items"][0]), JsonMismatch);
}

}  // namespace
}  // namespace tindo
