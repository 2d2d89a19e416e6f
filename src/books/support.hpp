#pragma once

#include <string>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The support contact: the maker's line or the owner's own number, with its WhatsApp link.

// The program's version: the build writes it from `project(VERSION)` in CMakeLists.txt.
extern const char kAppVersion[];

// The maker's support line.
constexpr char kBuiltInSupportNumber[] = "256772000246";

struct SupportInfo {
  std::string number;
  bool custom = false;
  std::string whatsapp;
  std::string version;
};

// The support number in use and the WhatsApp link with the help message.
SupportInfo load_support_info(Db& db);

// Stores the owner's own support number (blank: the built-in one again).
// Throws Error("Enter a phone number like 0772 123456"), with the owner's country's example.
SupportInfo save_support_number(Db& db, const std::string& number);

Json support_info_json(const SupportInfo& info);

}  // namespace tindo
