#include "momo/import_records.hpp"

#include "base/optional_values.hpp"

namespace tindo {
namespace {

Json match_json(const Match& m) {
  Json out = Json::object();
  out["kind"] = m.kind;
  out["id"] = m.id;
  out["name"] = m.name;
  out["what"] = m.what;
  out["due"] = m.due;
  out["exact"] = m.exact;
  out["by_name"] = m.by_name;
  return out;
}

Json import_item_json(const ImportItem& item) {
  Json out = Json::object();
  out["raw"] = item.raw;
  out["provider"] = item.provider;
  out["kind"] = item.kind;
  out["amount"] = item.amount;
  out["fee"] = item.fee;
  out["balance"] = optional_json(item.balance);
  out["payee"] = item.payee;
  out["date"] = item.date;
  out["reference"] = optional_json(item.reference);
  out["category_hint"] = optional_json(item.category_hint);
  out["confident"] = item.confident;
  out["category_id"] = optional_json(item.category_id);
  out["account_id"] = optional_json(item.account_id);
  out["to_account_id"] = optional_json(item.to_account_id);
  out["scope"] = item.scope;
  out["duplicate"] = item.duplicate;
  out["matched"] = item.matched ? match_json(*item.matched) : Json(nullptr);
  out["source"] = item.source;
  return out;
}

Match read_match(const JsonValue& value) {
  FieldReader r(value, "Match");
  Match m;
  m.kind = r.text("kind");
  m.id = r.integer("id");
  m.name = r.text("name");
  m.what = r.text("what");
  m.due = r.integer("due");
  m.exact = r.boolean("exact");
  m.by_name = r.boolean("by_name");
  return m;
}

}  // namespace

Json import_items_json(const std::vector<ImportItem>& items) {
  Json out = Json::array();
  for (const ImportItem& item : items) out.push_back(import_item_json(item));
  return out;
}

ImportItem read_import_item(const JsonValue& value) {
  FieldReader r(value, "ImportItem");
  ImportItem item;
  item.raw = r.text("raw");
  item.provider = r.text("provider");
  item.kind = r.text("kind");
  item.amount = r.integer("amount");
  item.fee = r.integer("fee");
  item.balance = r.optional_integer("balance");
  item.payee = r.text("payee");
  item.date = r.text("date");
  item.reference = r.optional_text("reference");
  item.category_hint = r.optional_text("category_hint");
  item.confident = r.boolean("confident");
  item.category_id = r.optional_integer("category_id");
  item.account_id = r.optional_integer("account_id");
  item.to_account_id = r.optional_integer("to_account_id");
  item.scope = r.text("scope");
  item.duplicate = r.boolean("duplicate");
  if (const JsonValue* matched = r.member("matched"); matched && !matched->is_null()) {
    item.matched = read_match(*matched);
  }
  item.source = r.text_or("source", "");
  return item;
}

}  // namespace tindo
