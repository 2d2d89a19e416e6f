#pragma once

#include <string>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"

namespace tindo {

// The business profile: the business's name and kind, its owner, phone and how to pay.

struct Profile {
  std::string name;
  std::string kind;
  std::string owner;
  std::string phone;
  std::string pay_to;
  bool setup_done = false;
};

// Reads the `profile` argument: `name` is required, the rest default to empty/false.
Profile read_profile(const JsonValue& value);

Json profile_json(const Profile& profile);

// The stored profile, as stored (missing keys read as empty texts).
Profile load_profile(Db& db);

// The trimmed business name, or "My business" when it is blank.
std::string business_display_name(const std::string& name);

// The label of a business kind code; "Other" for codes outside the table.
std::string business_kind_label(const std::string& kind);

// Stores the profile (trimmed; an unknown kind becomes "other") and marks the setup done,
// in one transaction. Throws Error("Enter the name of your business").
Profile save_business_profile(Db& db, const Profile& profile);

}  // namespace tindo
