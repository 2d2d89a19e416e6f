#include "shop/share_links.hpp"

#include <nlohmann/json.hpp>

#include "base/text.hpp"

namespace tindo {

std::optional<std::string> normalise_ug_phone(std::string_view phone) {
  std::string digits;
  for (char c : phone) {
    if (c >= '0' && c <= '9') digits += c;
  }
  if (digits.size() == 9) return "256" + digits;
  if (digits.size() == 10 && digits[0] == '0') return "256" + digits.substr(1);
  if (digits.size() == 12 && digits.compare(0, 3, "256") == 0) return digits;
  return std::nullopt;
}

ShareMessage share_links(std::string_view phone, std::string text) {
  ShareMessage message;
  const auto number = normalise_ug_phone(phone);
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
