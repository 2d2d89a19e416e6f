#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// A message ready to send from WhatsApp or the SMS application.
struct ShareMessage {
  std::string text;
  std::string whatsapp;
  std::string sms;  // empty when the phone did not normalise
};

// The address every WhatsApp link starts with ("/" follows it).
constexpr char kWhatsAppAddress[] = "https://wa.me";

// The owner's country, as its currency chosen at welcome tells it.
struct PhoneCountry {
  const char* currency;
  const char* calling_code;  // "256"
  const char* example;       // a local number as owners there write one, "0772 123456"
};

// The country of `currency`; Uganda's for any code outside the table.
const PhoneCountry& phone_country(std::string_view currency);

// The country of the books' stored currency.
const PhoneCountry& owner_phone_country(Db& db);

// The digits of a number in international form ("256772123456") from a phone typed in any
// form: a local number (9 digits, or 10 with a leading 0) takes `calling_code`; a number
// given with `calling_code` in front (12 digits), or with "+" and another country's code
// (11 to 15 digits), stays as given. Nothing for anything else.
std::optional<std::string> normalise_phone(std::string_view phone, std::string_view calling_code);

// The message with its WhatsApp and SMS links, the number normalised for `calling_code`.
// Never fails.
ShareMessage share_links(std::string_view phone, std::string text, std::string_view calling_code);

// The same for a number in international form already (`normalise_phone`'s answer).
ShareMessage share_links_to(const std::optional<std::string>& number, std::string text);

Json share_message_json(const ShareMessage& message);

}  // namespace tindo
