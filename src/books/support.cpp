#include "books/support.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/text.hpp"
#include "books/profile.hpp"
#include "books/settings.hpp"
#include "books/share_links.hpp"

namespace tindo {

const char kAppVersion[] = TINDO_BUILD_VERSION;

namespace {

std::string help_message(const std::string& business_name) {
  std::string text = "Hello Velmora, I need help with Tindo ";
  text += kAppVersion;
  text += '.';
  const std::string name = trim(business_name);
  if (!name.empty()) text += " I am writing from " + name + ".";
  return text + "\n\nMy question: ";
}

}  // namespace

SupportInfo load_support_info(Db& db) {
  SupportInfo info;
  const auto stored = get_meta(db, meta::kSupportWhatsapp);
  if (stored && !stored->empty()) {
    info.number = *stored;
    info.custom = true;
  } else {
    info.number = kBuiltInSupportNumber;
  }
  info.version = kAppVersion;
  if (!info.number.empty()) {
    const Profile profile = load_profile(db);
    info.whatsapp = share_links_to(info.number, help_message(profile.name)).whatsapp;
  }
  return info;
}

SupportInfo save_support_number(Db& db, const std::string& number) {
  const std::string trimmed = trim(number);
  if (trimmed.empty()) {
    set_meta(db, meta::kSupportWhatsapp, "");
  } else {
    const PhoneCountry& country = owner_phone_country(db);
    const auto normalised = normalise_phone(trimmed, country.calling_code);
    if (!normalised) throw Error(std::string("Enter a phone number like ") + country.example);
    set_meta(db, meta::kSupportWhatsapp, *normalised);
  }
  return load_support_info(db);
}

Json support_info_json(const SupportInfo& info) {
  Json out = Json::object();
  out["number"] = info.number;
  out["custom"] = info.custom;
  out["whatsapp"] = info.whatsapp;
  out["version"] = info.version;
  return out;
}

}  // namespace tindo
