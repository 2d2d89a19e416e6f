#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/dates.hpp"
#include "momo/import_records.hpp"

namespace tindo {

// Cuts a pasted text into single messages: pieces between empty lines, and each line of a
// piece of several lines when every one of them carries an amount. Pieces are trimmed;
// empty ones are left out.
std::vector<std::string> split_sms_messages(std::string_view text);

// The messages that read as Mobile Money messages, in order; the others are dropped.
std::vector<ParsedSms> parse_sms_messages(const std::vector<std::string>& messages,
                                          const Date& today);

}  // namespace tindo
