#include "books/share_links.hpp"

#include <nlohmann/json.hpp>

#include "base/text.hpp"
#include "books/locale.hpp"

namespace tindo {
namespace {

constexpr PhoneCountry kPhoneCountries[] = {
    {"UGX", "256", "0772 123456"},
    {"KES", "254", "0712 345678"},
    {"TZS", "255", "0754 123456"},
    {"RWF", "250", "0788 123456"},
};

// The most digits a number given in full with "+" may have, as the world's numbering plan allows.
constexpr size_t kMostInternationalDigits = 15;

// Local numbers in every country of the table have nine digits after the trunk "0".
constexpr size_t kLocalDigits = 9;

}  // namespace

const PhoneCountry& phone_country(std::string_view currency) {
  for (const PhoneCountry& country : kPhoneCountries) {
    if (currency == country.currency) return country;
  }
  return kPhoneCountries[0];
}

const PhoneCountry& owner_phone_country(Db& db) { return phone_country(load_locale(db).currency); }

std::optional<std::string> normalise_phone(std::string_view phone, std::string_view calling_code) {
  std::string digits;
  for (char c : phone) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const bool own_country = digits.starts_with(calling_code);
  if (own_country && digits.size() == calling_code.size() + kLocalDigits) return digits;
  // Another country's number given in full stays as it is; one of the owner's own country
  // must have its usual length.
  if (!own_country && trim(phone).starts_with('+') && !digits.starts_with('0') &&
      digits.size() > kLocalDigits + 1 && digits.size() <= kMostInternationalDigits) {
    return digits;
  }
  if (digits.size() == kLocalDigits) return std::string(calling_code) + digits;
  if (digits.size() == kLocalDigits + 1 && digits[0] == '0') {
    return std::string(calling_code) + digits.substr(1);
  }
  return std::nullopt;
}

ShareMessage share_links(std::string_view phone, std::string text, std::string_view calling_code) {
  return share_links_to(normalise_phone(phone, calling_code), std::move(text));
}

ShareMessage share_links_to(const std::optional<std::string>& number, std::string text) {
  ShareMessage message;
  const std::string encoded = percent_encode(text);
  message.whatsapp = kWhatsAppAddress;
  message.whatsapp += '/';
  if (number) {
    message.whatsapp += *number;
    message.sms = "sms:+";
    message.sms += *number;
    message.sms += "?body=";
    message.sms += encoded;
  }
  message.whatsapp += "?text=";
  message.whatsapp += encoded;
  message.text = std::move(text);
  return message;
}

Json share_message_json(const ShareMessage& message) {
  Json out = Json::object();
  out["text"] = message.text;
  out["whatsapp"] = message.whatsapp;
  out["sms"] = message.sms;
  return out;
}

}  // namespace tindo
