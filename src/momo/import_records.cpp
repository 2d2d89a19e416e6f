/*
 * Turns proposed import items into the JSON array the page receives, and reads one item back from
 * the JSON the page returns. Writing goes through one template for both the copying and the moving
 * overload, so the two give the same keys in the same order. Reading pulls each field by its key,
 * so a key renamed on one side must be renamed on the other.
 */
#include "momo/import_records.hpp"

#include <type_traits>
#include <utility>

#include "base/optional_values.hpp"

namespace tindo {
namespace {

// An object whose members are written once each, in order, into room made for them: the
// member list never grows and so never copies what it already holds.
class MemberWriter {
 public:
  explicit MemberWriter(size_t count) : out_(Json::object()) { members().reserve(count); }
  template <typename T>
  MemberWriter& put(const char* key, T&& value) {
    // Appends without looking for an equal key, so a key put twice would stand twice in the
    // object.
    members().emplace_back(key, std::forward<T>(value));
    return *this;
  }
  // Moves the object out, so it must be the last call on a writer; being returned by value, it
  // outlives the temporary the chain began with.
  Json take() { return std::move(out_); }

 private:
  Json::object_t& members() { return out_.get_ref<Json::object_t&>(); }
  Json out_;
};

Json match_json(const Match& m) {
  return MemberWriter(7)
      .put("kind", m.kind)
      .put("id", m.id)
      .put("name", m.name)
      .put("what", m.what)
      .put("due", m.due)
      .put("exact", m.exact)
      .put("by_name", m.by_name)
      .take();
}

// Writes the item's texts by copy, or by move when the caller gives the item up.
template <class Item>
Json import_item_json(Item&& item) {
  // A const item yields a reference to the field, which put() copies; any other item yields an
  // rvalue, so even a non-const lvalue passed here would lose its texts.
  auto text = [&](auto& field) -> decltype(auto) {
    if constexpr (std::is_const_v<std::remove_reference_t<Item>>) {
      return field;
    } else {
      return std::move(field);
    }
  };
  // The number is only reserved room: a value below the count of members would still write them
  // all, but with a reallocation.
  return MemberWriter(21)
      .put("raw", text(item.raw))
      .put("provider", text(item.provider))
      .put("kind", item.kind ? import_kind_text(*item.kind) : "")
      .put("amount", item.amount)
      .put("fee", item.fee)
      .put("balance", optional_json(item.balance))
      .put("payee", text(item.payee))
      .put("date", text(item.date))
      .put("reference", optional_json(item.reference))
      .put("category_hint", optional_json(item.category_hint))
      .put("confident", item.confident)
      .put("category_id", optional_json(item.category_id))
      .put("account_id", optional_json(item.account_id))
      .put("to_account_id", optional_json(item.to_account_id))
      .put("scope", text(item.scope))
      .put("duplicate", item.duplicate)
      .put("matched", item.matched ? match_json(*item.matched) : Json(nullptr))
      .put("source", text(item.source))
      .put("copies", text(item.copies))
      .take();
}

// The kind is taken as it comes; link_income() in the importer throws on one that is neither
// "owed" nor "order".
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
  out.get_ref<Json::array_t&>().reserve(items.size());
  for (const ImportItem& item : items) out.push_back(import_item_json(item));
  return out;
}

Json import_items_json(std::vector<ImportItem>&& items) {
  Json out = Json::array();
  out.get_ref<Json::array_t&>().reserve(items.size());
  for (ImportItem& item : items) out.push_back(import_item_json(std::move(item)));
  // The moved-from items still count as elements, so clearing is what makes the vector empty.
  items.clear();
  return out;
}

ImportItem read_import_item(const JsonValue& value) {
  FieldReader r(value, "ImportItem");
  ImportItem item;
  item.raw = r.text("raw");
  item.provider = r.text("provider");
  item.kind = read_import_kind(r.text("kind"));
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
  // A missing key and an explicit null both mean no match.
  if (const JsonValue* matched = r.member("matched"); matched && !matched->is_null()) {
    item.matched = read_match(*matched);
  }
  // Without this key the source is empty, and the importer then writes its own SMS note on the
  // transaction.
  item.source = r.text_or("source", "");
  return item;
}

}  // namespace tindo
