#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/dates.hpp"
#include "momo/import_records.hpp"

namespace tindo {

// Cuts a pasted text into single messages: pieces between empty lines; each line of a piece
// of several lines when every one of them carries an amount; and, in a piece of messages of
// several lines pasted with no empty line between them, at each later movement (or the code or
// greeting that leads it), and inside a line before a transaction code that opens a
// confirmation. A line that reads as a movement of its own (an amount and its verb) always opens
// a message. The time and sender a chat writes before each message it copies are left out,
// and each such message stands apart; so does each message of a phone's backup pasted as
// stored (`<sms … body="…" … />`), with its date above it. A date and time stamp pasted beside each
// message (a phone's list, an export) stays with its message, before it when the paste opens with
// one, else after it, and cuts a piece between messages of several lines; each stamped notice
// stands apart. Pieces are trimmed; empty ones are left out. Takes time in step with the text.
std::vector<std::string> split_sms_messages(std::string_view text);

// The messages that read as Mobile Money messages, in order; the others are dropped.
std::vector<ParsedMovement> parse_sms_messages(const std::vector<std::string>& messages,
                                               const Date& today);

// What a paste gave: the items of the messages that read as money moved, in order, and the
// messages that gave nothing (notices, texts without an amount), in order, so the owner can
// see them. A second report of a movement already read (the same code, or a code one report names
// beside its own, as a bank's copy names the wallet's, with the same amount and direction, the
// direction only where one sender reports both: a bank's side of a move into the owner's wallet
// goes out; or the same direction, amount and day, the counterparty named alike or in fewer of its
// words, no code telling them apart, and times at most two minutes apart, or the same text where
// a time is missing) is folded into its item, its text kept among the item's copies; the report
// that tells the most leads.
struct SmsPasteReading {
  std::vector<ParsedMovement> items;
  std::vector<std::string> skipped;
};
SmsPasteReading read_sms_paste(const std::vector<std::string>& messages, const Date& today);

}  // namespace tindo
