/*
 * Reads, stores and writes out the business profile, whose six values sit under separate meta
 * keys. Saving is where the texts are tidied; it then reloads, so the caller gets the profile as
 * stored. Loading and JSON pass values on unchanged, and business_display_name and
 * business_kind_label supply wording for blank names and unknown kinds.
 */
#include "books/profile.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/text.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

struct BusinessKind {
  const char* code;
  const char* label;
};

constexpr BusinessKind kBusinessKinds[] = {
    {"shop", "Shop or kiosk"},   {"online", "Online seller"}, {"services", "Services"},
    {"farm", "Farm or produce"}, {"other", "Other"},
};

bool known_kind(const std::string& kind) {
  for (const auto& k : kBusinessKinds) {
    if (kind == k.code) return true;
  }
  return false;
}

}  // namespace

Profile read_profile(const JsonValue& value) {
  FieldReader r(value, "Profile");
  Profile p;
  p.name = r.text("name");
  p.kind = r.text_or("kind", "");
  p.owner = r.text_or("owner", "");
  p.phone = r.text_or("phone", "");
  p.pay_to = r.text_or("pay_to", "");
  p.setup_done = r.boolean_or("setup_done", false);
  return p;
}

Json profile_json(const Profile& profile) {
  Json out = Json::object();
  out["name"] = profile.name;
  out["kind"] = profile.kind;
  out["owner"] = profile.owner;
  out["phone"] = profile.phone;
  out["pay_to"] = profile.pay_to;
  out["setup_done"] = profile.setup_done;
  return out;
}

Profile load_profile(Db& db) {
  Profile p;
  p.name = get_meta(db, meta::kBizName).value_or("");
  // A kind that was never stored stays empty here; "other" is put in by saving, not by loading.
  p.kind = get_meta(db, meta::kBizKind).value_or("");
  p.owner = get_meta(db, meta::kBizOwner).value_or("");
  p.phone = get_meta(db, meta::kBizPhone).value_or("");
  p.pay_to = get_meta(db, meta::kBizPayTo).value_or("");
  p.setup_done = get_meta_flag(db, meta::kBizSetup, false);
  return p;
}

std::string business_display_name(const std::string& name) {
  std::string trimmed = trim(name);
  return trimmed.empty() ? "My business" : trimmed;
}

std::string business_kind_label(const std::string& kind) {
  for (const auto& k : kBusinessKinds) {
    if (kind == k.code) return k.label;
  }
  return "Other";
}

Profile save_business_profile(Db& db, const Profile& profile) {
  const std::string name = trim(profile.name);
  // The check follows the trim, so a name of spaces alone is refused before anything is written.
  if (name.empty()) throw Error("Enter the name of your business");
  {
    Savepoint tx(db, "save_business_profile");
    set_meta(db, meta::kBizName, name);
    // The kind is compared untrimmed, so " shop" is stored as "other".
    set_meta(db, meta::kBizKind, known_kind(profile.kind) ? profile.kind : "other");
    set_meta(db, meta::kBizOwner, trim(profile.owner));
    set_meta(db, meta::kBizPhone, trim(profile.phone));
    set_meta(db, meta::kBizPayTo, trim(profile.pay_to));
    // The flag is set whatever profile.setup_done holds, so a profile passed in with false comes
    // back with true.
    set_meta_flag(db, meta::kBizSetup, true);
    tx.release();
  }
  return load_profile(db);
}

}  // namespace tindo
