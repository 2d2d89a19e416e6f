#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/dates.hpp"
#include "momo/import_records.hpp"

namespace tindo {

// Reads one Mobile Money confirmation message (MTN MoMo, Airtel Money, M-PESA or one of
// the same shape): kind, amount, fee, balance, payee, reference, date and a category hint.
// `today` is the date of a message that names none. Nothing when the text names no amount
// above 0. Pure: no database, setting or clock; safe from any thread.
std::optional<ParsedMovement> parse_momo_sms(const Date& today, std::string_view text);

// The whole units of an amount text: commas dropped, decimals cut ("1,999.99" is 1999);
// nothing for any other character or a value beyond 64 bits.
std::optional<int64_t> parse_sms_number(std::string_view text);

// A year of a message date: two digits are this century ("24" is 2024); 2000 when the text
// is no number.
int32_t parse_sms_year(std::string_view text);

// A captured name tidied: blanks and trailing ".,-" removed, and a name written all in
// capitals put in title case ("JOHN DOE." is "John Doe").
std::string clean_payee_name(std::string_view name);

// Whether the text reports money moved of its own: an amount that is no fee, balance or
// limit.
bool sms_moves_money(std::string_view text);

// Whether the text holds an amount as the message patterns read it (a currency word before
// or after a number), anywhere in it.
bool has_sms_amount(std::string_view text);

// Whether a line is only a date and time stamp, as a phone's message list or an export shows
// one beside each message ("12/11/2026 10:45", "Yesterday 14:02", "Tue, 12 Nov").
bool is_time_stamp(std::string_view line);

// A currency's code as the messages write it before an amount ("KES", "Tsh"), in any case.
bool is_currency_code(std::string_view word);

// Whether a line is only the name a message was sent under ("MPESA", "MTN MoMo", "[AirtelMoney]"),
// as a phone's list shows it above each message.
bool is_sender_line(std::string_view line);

}  // namespace tindo
