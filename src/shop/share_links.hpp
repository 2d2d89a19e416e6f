#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Twelve digits "256…" from a phone typed in any form, or nothing.
std::optional<std::string> normalise_ug_phone(std::string_view phone);

// The message with its WhatsApp and SMS links. Never fails.
ShareMessage share_links(std::string_view phone, std::string text);

Json share_message_json(const ShareMessage& message);

}  // namespace tindo
