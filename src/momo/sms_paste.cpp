#include "momo/sms_paste.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "base/text.hpp"
#include "momo/sms_parser.hpp"
#include "momo/white_space.hpp"

namespace tindo {
namespace {

std::vector<std::string_view> split_at(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string without_crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

void fill_missing(ParsedMovement& first, const ParsedMovement& again) {
  if (first.provider.empty()) first.provider = again.provider;
  if (first.payee.empty()) first.payee = again.payee;
  if (!first.balance) first.balance = again.balance;
  if (first.fee == 0) first.fee = again.fee;
  if (!first.category_hint) first.category_hint = again.category_hint;
  if (!first.reference) first.reference = again.reference;
}

// The clock time a message names ("at 10:15 AM", "14:32:05", "saa 9:05 pm"), in seconds from
// midnight: the first hour and minutes joined by ":" that stand as a number of their own.
std::optional<int> time_of_day(std::string_view text) {
  for (size_t at = text.find(':'); at != std::string_view::npos; at = text.find(':', at + 1)) {
    size_t begin = at;
    while (begin > 0 && at - begin < 2 && ascii_digit(text[begin - 1])) --begin;
    if (begin == at || (begin > 0 && (ascii_digit(text[begin - 1]) || text[begin - 1] == ':'))) {
      continue;
    }
    if (at + 3 > text.size() || !ascii_digit(text[at + 1]) || !ascii_digit(text[at + 2])) continue;
    size_t end = at + 3;
    int seconds = 0;
    if (end + 3 <= text.size() && text[end] == ':' && ascii_digit(text[end + 1]) &&
        ascii_digit(text[end + 2])) {
      seconds = (text[end + 1] - '0') * 10 + (text[end + 2] - '0');
      end += 3;
    }
    if (end < text.size() && (ascii_digit(text[end]) || text[end] == ':')) continue;
    int hour = 0;
    for (size_t i = begin; i < at; ++i) hour = hour * 10 + (text[i] - '0');
    const int minute = (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
    // "AM"/"PM" after a blank at most; "12:05 AM" is just after midnight.
    std::string_view rest = text.substr(end);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    const std::string mark = ascii_lower(rest.substr(0, 2));
    if ((mark == "am" || mark == "pm") && hour >= 1 && hour <= 12) {
      hour = hour % 12 + (mark == "pm" ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || seconds > 59) continue;
    return (hour * 60 + minute) * 60 + seconds;
  }
  return std::nullopt;
}

// Two reports of one movement are at most this far apart.
constexpr int kSameMovementSeconds = 120;

// What the folding of second copies keeps of each item read so far.
struct Reported {
  std::optional<int> time;
};

// Whether `later` is another report of the movement `first` already read, with no shared
// code: the same direction, amount, day and counterparty, no code that tells them apart, and
// times at most two minutes apart. A message without a time is another report only when its
// text is the same.
bool same_movement(const ParsedMovement& first, const Reported& first_seen,
                   const ParsedMovement& later, const Reported& later_seen) {
  if (first.kind != later.kind || first.amount != later.amount || first.date != later.date) {
    return false;
  }
  if (first.reference && later.reference && *first.reference != *later.reference) return false;
  if (to_lower(first.payee) != to_lower(later.payee)) return false;
  if (first_seen.time && later_seen.time) {
    return std::abs(*first_seen.time - *later_seen.time) <= kSameMovementSeconds;
  }
  return split_at_white_space(first.raw) == split_at_white_space(later.raw);
}

// The items a later report may be a copy of: those of the same direction, amount, day and
// counterparty. Looking through at most the last few of them keeps a paste of thousands of
// like movements linear; copies stand close together.
constexpr size_t kCopiesLookedAt = 32;

std::string movement_key(const ParsedMovement& sms) {
  return std::string(import_kind_text(*sms.kind)) + '|' + std::to_string(sms.amount) + '|' +
         sms.date + '|' + to_lower(sms.payee);
}

// Folds a second report into the item it repeats: the wallet's own message (it names its
// provider) reads the movement best; the other's text becomes a copy.
void fold_copy(ParsedMovement& first, ParsedMovement&& again) {
  std::vector<std::string> copies = std::move(first.copies);
  if (first.provider.empty() && !again.provider.empty()) std::swap(first, again);
  fill_missing(first, again);
  copies.push_back(std::move(again.raw));
  first.copies = std::move(copies);
}

// The parts of a paste (pieces between empty lines, or lines) with each date and time stamp
// joined to the message it belongs to: a phone's list or an export shows one beside every
// message, all before their messages when the paste opens with one, else all after them. A paste
// of stamps alone stays as it is.
std::vector<std::string> with_stamps_joined(std::vector<std::string> parts) {
  if (parts.size() < 2 || std::all_of(parts.begin(), parts.end(), is_time_stamp)) return parts;
  const bool before = is_time_stamp(parts.front());
  std::vector<std::string> out;
  std::string waiting;
  for (std::string& part : parts) {
    if (!is_time_stamp(part)) {
      out.push_back(waiting.empty() ? std::move(part) : waiting + '\n' + part);
      waiting.clear();
    } else if (before || out.empty()) {
      waiting += waiting.empty() ? part : '\n' + part;
    } else {
      out.back() += '\n' + part;
    }
  }
  // A stamp after the last message is its own.
  if (!waiting.empty()) out.back() += '\n' + waiting;
  return out;
}

std::vector<std::string> lines_of(std::string_view piece) {
  std::vector<std::string> lines;
  for (std::string_view line : split_at(piece, "\n")) {
    std::string trimmed = trim(line);
    if (!trimmed.empty()) lines.push_back(std::move(trimmed));
  }
  return lines;
}

std::string joined_lines(std::vector<std::string>::const_iterator begin,
                         std::vector<std::string>::const_iterator end) {
  std::string out;
  for (auto it = begin; it != end; ++it) {
    if (!out.empty()) out += '\n';
    out += *it;
  }
  return out;
}

// A piece of a paste cut at its stamps when it opens or closes with one and holds several: a
// list of messages written over several lines each, with no empty line between them. A part
// that moves no money of its own (a balance after a date line of the message's own) stays with
// the message before it.
std::vector<std::string> stamped_messages(std::string piece) {
  const std::vector<std::string> lines = lines_of(piece);
  if (std::count_if(lines.begin(), lines.end(), is_time_stamp) < 2) return {std::move(piece)};
  const bool before = is_time_stamp(lines.front());
  if (!before && !is_time_stamp(lines.back())) return {std::move(piece)};
  std::vector<std::string> parts;
  auto start = lines.begin();
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (!is_time_stamp(*it)) continue;
    // Before its message, a stamp begins a part; after it, a stamp ends one.
    const auto end = before ? it : it + 1;
    if (end == start) continue;
    parts.push_back(joined_lines(start, end));
    start = end;
  }
  if (start != lines.end()) parts.push_back(joined_lines(start, lines.end()));
  std::vector<std::string> out;
  for (std::string& part : parts) {
    if (!out.empty() && !sms_moves_money(out.back())) {
      out.back() += '\n' + part;
    } else if (!out.empty() && !sms_moves_money(part)) {
      out.back() += '\n' + part;
    } else {
      out.push_back(std::move(part));
    }
  }
  return out;
}

// Cuts one piece into its messages: each line, when every one carries an amount.
void add_messages(std::string piece, std::vector<std::string>& messages) {
  std::vector<std::string> lines = with_stamps_joined(lines_of(piece));
  // Messages pasted one per line, with no empty line between them.
  if (lines.size() < 2 || !std::all_of(lines.begin(), lines.end(),
                                       [](const std::string& l) { return has_sms_amount(l); })) {
    messages.push_back(std::move(piece));
    return;
  }
  // A line that moves no money of its own (a balance, fee, cost or limit) ends the message
  // before it.
  bool open = false;
  for (std::string& line : lines) {
    if (open && !sms_moves_money(line)) {
      messages.back() += '\n';
      messages.back() += line;
      continue;
    }
    messages.push_back(std::move(line));
    open = true;
  }
}

}  // namespace

std::vector<std::string> split_sms_messages(std::string_view text) {
  const std::string plain = without_crlf(text);
  std::vector<std::string> pieces;
  for (std::string_view raw_piece : split_at(plain, "\n\n")) {
    std::string piece = trim(raw_piece);
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  std::vector<std::string> messages;
  for (std::string& piece : with_stamps_joined(std::move(pieces))) {
    for (std::string& part : stamped_messages(std::move(piece))) {
      add_messages(std::move(part), messages);
    }
  }
  return messages;
}

std::vector<ParsedMovement> parse_sms_messages(const std::vector<std::string>& messages,
                                               const Date& today) {
  return read_sms_paste(messages, today).items;
}

SmsPasteReading read_sms_paste(const std::vector<std::string>& messages, const Date& today) {
  SmsPasteReading reading;
  std::vector<ParsedMovement>& parsed = reading.items;
  std::vector<Reported> seen;
  // One movement reported twice (a bank's notice and the wallet's own message, or one message
  // pasted twice) is one item. Two movements that share a code are both kept: the matcher
  // marks the later one.
  std::unordered_map<std::string, size_t> by_reference;
  std::unordered_map<std::string, std::vector<size_t>> by_movement;
  auto remember_reference = [&](size_t item) {
    if (parsed[item].reference) by_reference.try_emplace(*parsed[item].reference, item);
  };
  for (const std::string& message : messages) {
    auto sms = parse_momo_sms(today, message);
    if (!sms) {
      reading.skipped.push_back(message);
      continue;
    }
    if (sms->reference) {
      if (auto it = by_reference.find(*sms->reference);
          it != by_reference.end() && parsed[it->second].amount == sms->amount) {
        fold_copy(parsed[it->second], std::move(*sms));
        continue;
      }
    }
    Reported report{time_of_day(sms->raw)};
    std::vector<size_t>& alike = by_movement[movement_key(*sms)];
    std::optional<size_t> copy_of;
    for (size_t k = alike.size(); k > 0 && alike.size() - k < kCopiesLookedAt; --k) {
      if (same_movement(parsed[alike[k - 1]], seen[alike[k - 1]], *sms, report)) {
        copy_of = alike[k - 1];
        break;
      }
    }
    if (copy_of) {
      fold_copy(parsed[*copy_of], std::move(*sms));
      remember_reference(*copy_of);
      continue;
    }
    alike.push_back(parsed.size());
    parsed.push_back(std::move(*sms));
    seen.push_back(std::move(report));
    remember_reference(parsed.size() - 1);
  }
  return reading;
}

}  // namespace tindo
