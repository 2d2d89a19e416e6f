#include "momo/message/paste.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <unordered_map>

#include <unicode/utf8.h>

#include "base/text.hpp"
#include "momo/message/read_message.hpp"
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

// Whether two reports name the same counterparty: the same name in any case, or, as a thin copy
// names less ("HALIMA MREMA has received …"), every word of the shorter name in the longer.
bool same_counterparty(const std::string& one, const std::string& other) {
  const std::string a = to_lower(one);
  const std::string b = to_lower(other);
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  const auto shorter = split_at_white_space(a.size() <= b.size() ? a : b);
  const auto longer = split_at_white_space(a.size() <= b.size() ? b : a);
  return std::all_of(shorter.begin(), shorter.end(), [&](std::string_view word) {
    return std::find(longer.begin(), longer.end(), word) != longer.end();
  });
}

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
  if (!same_counterparty(first.payee, later.payee)) return false;
  if (first_seen.time && later_seen.time) {
    return std::abs(*first_seen.time - *later_seen.time) <= kSameMovementSeconds;
  }
  return split_at_white_space(first.raw) == split_at_white_space(later.raw);
}

// The items a later report may be a copy of: those of the same direction, amount and day.
// Looking through at most the last few of them keeps a paste of thousands of like movements
// linear; copies stand close together.
constexpr size_t kCopiesLookedAt = 32;

std::string movement_key(const ParsedMovement& sms) {
  return std::string(import_kind_text(*sms.kind)) + '|' + std::to_string(sms.amount) + '|' +
         sms.date;
}

// How much of the movement a report tells: the wallet's own message names its provider, and a
// full one its balance and the counterparty's whole name, where a thin copy does not.
std::tuple<bool, bool, size_t> told(const ParsedMovement& sms) {
  return {!sms.provider.empty(), sms.balance.has_value(), sms.payee.size()};
}

// Folds a second report into the item it repeats: the report that tells the most reads the
// movement best; the other's text becomes a copy.
void fold_copy(ParsedMovement& first, ParsedMovement&& again) {
  std::vector<std::string> copies = std::move(first.copies);
  if (told(again) > told(first)) std::swap(first, again);
  fill_missing(first, again);
  copies.push_back(std::move(again.raw));
  first.copies = std::move(copies);
}

bool starts_with_letters(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ascii_iequals(text.substr(0, prefix.size()), prefix);
}

void skip_marks(std::string_view& text, std::string_view marks) {
  while (!text.empty() && marks.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
}

// Whether a line opens a message of its own: a greeting, or the transaction code a service
// puts first ("QK12ABC3DE Confirmed.", "Trans. ID: 0237405918264 You have …"), after the
// bank's name as the alert's label ("CENTENARY: Dear AGNES, …") or a reference's label.
bool opens_message(std::string_view line) {
  if (const size_t colon = line.find(": ");
      colon != std::string_view::npos && colon <= 16 &&
      std::all_of(line.begin(), line.begin() + colon,
                  [](char c) { return c >= 'A' && c <= 'Z'; })) {
    line.remove_prefix(colon + 2);
  }
  for (std::string_view label : {"kumb: ", "ref: "}) {
    if (starts_with_letters(line, label)) line.remove_prefix(label.size());
  }
  // A greeting, or the word a receipt opens with to say it went through.
  for (std::string_view greeting :
       {"dear ", "ndugu ", "mpendwa ", "hello", "habari", "muraho", "y'ello", "payment successful",
        "imefanikiwa", "malipo yamekamilika"}) {
    if (starts_with_letters(line, greeting)) return true;
  }
  // A code of capitals and digits, then the word that confirms it.
  size_t code = 0;
  while (code < line.size() &&
         (ascii_digit(line[code]) || (line[code] >= 'A' && line[code] <= 'Z'))) {
    ++code;
  }
  if (code >= 8 && code <= 16) {
    std::string_view rest = line.substr(code);
    skip_marks(rest, " .");
    if (starts_with_letters(rest, "confirmed") || starts_with_letters(rest, "imethibitishwa")) {
      return true;
    }
  }
  // A code's label, its code, and the message going on after it on the same line.
  for (std::string_view label : {"trans. id", "trans id", "transaction id", "txn id", "tid"}) {
    if (!starts_with_letters(line, label)) continue;
    std::string_view rest = line.substr(label.size());
    skip_marks(rest, " :");
    size_t length = 0;
    while (length < rest.size() && (ascii_digit(rest[length]) || ascii_letter(rest[length])))
      ++length;
    rest.remove_prefix(length);
    skip_marks(rest, " .");
    return length >= 6 && !rest.empty() && ascii_letter(rest.front());
  }
  return false;
}

// Whether a line ends with the label of an amount, the amount cut to the next line ("… Fee" /
// "UGX 500. Bal UGX 68,639."). An advert's last words ("… to check your balance") label none.
bool ends_with_amount_label(std::string_view line) {
  // The label's own comma or colon ("Transaction cost," / "Ksh22.00.").
  while (!line.empty() && std::string_view(" ,:=").find(line.back()) != std::string_view::npos) {
    line.remove_suffix(1);
  }
  size_t begin = line.size();
  while (begin > 0 && ascii_letter(line[begin - 1])) --begin;
  const std::string_view word = line.substr(begin);
  if (begin >= 5 && ascii_iequals(line.substr(begin - 5, 5), "your ")) return false;
  for (std::string_view label : {"fee", "fees", "charge", "charges", "tax", "levy", "cost", "bal",
                                 "balance", "amount", "total"}) {
    if (ascii_iequals(word, label)) return true;
  }
  return false;
}

// Whether a line opens with the label of one of a message's own fields: its date, a charge or a
// tax ("Date 23-July-2026 10:37.Tax UGX 2,000.", "Fee: UGX 500"). Such a line reports on the
// movement above it and is never a message of its own. A balance is not among them: some
// wallets open their messages with it ("Salio lako jipya ni TSh 88,300. Umetuma …").
bool opens_with_field_label(std::string_view line) {
  size_t end = 0;
  while (end < line.size() && ascii_letter(line[end])) ++end;
  const std::string_view word = line.substr(0, end);
  for (std::string_view label : {"date", "tarehe", "fee", "fees", "charge", "charges", "tax",
                                 "levy", "excise", "cost", "ada", "gharama", "makato", "tozo"}) {
    if (ascii_iequals(word, label)) return true;
  }
  return false;
}

// Whether a line goes on from the line before it: it opens with a small letter, a bracket or
// the colon of a label a line break cut ("Balance" / ": 4,592 RWF"), or with a field's label,
// or follows an amount's label, or opens with a number after a line that stopped mid-sentence
// ("Your available balance is" / "105.00Ksh. …").
bool continues_line(std::string_view before, std::string_view line) {
  if (line.empty() || std::string_view("(:,").find(line.front()) != std::string_view::npos ||
      (line.front() >= 'a' && line.front() <= 'z') || ends_with_amount_label(before) ||
      opens_with_field_label(line)) {
    return true;
  }
  return ascii_digit(line.front()) && !before.empty() && ascii_letter(before.back());
}

// Whether a text says that money moved, by the verb of a movement ("sent", "received",
// "debited", "umetuma"): the words of the messages' own kind.
bool names_movement(std::string_view text) {
  const std::string lower = ascii_lower(text);
  for (std::string_view verb :
       {"sent",    "received",    "paid",    "payment",  "debited",  "credited", "withdraw",
        "deposit", "transferred", "bought",  "purchase", "cash out", "cashout",  "you got",
        "umetuma", "umepokea",    "umelipa", "umetoa",   "umeweka",  "imetumwa", "imepokelewa"}) {
    if (lower.find(verb) != std::string::npos) return true;
  }
  return false;
}

// Whether a part of a paste reads as a movement on its own: an amount that is no fee or balance,
// and the verb that moved it. No such part goes on from the message before it.
bool own_movement(std::string_view text) { return names_movement(text) && sms_moves_money(text); }

// Whether a line is no more than an amount ("105.00Ksh.") that a line break cut from its words.
bool amount_alone(std::string_view line) {
  return std::count_if(line.begin(), line.end(), ascii_letter) <= 3;
}

// Whether lines `first` to `last` read as a movement of their own: any when a greeting or a
// code opens them, else one sure of its kind. An advert or offer with an amount that follows a
// message is no second message.
bool reads_as_movement(const std::vector<std::string>& lines, size_t first, size_t last,
                       bool opened) {
  std::string text = lines[first];
  for (size_t i = first + 1; i <= last; ++i) (text += '\n') += lines[i];
  // Only the kind is asked: the day a dateless message would get does not matter.
  const std::optional<ParsedMovement> read = parse_momo_sms(Date{2000, 1, 1}, text);
  return read && (opened || read->confident);
}

// Where the messages in a piece of several lines begin, when they were pasted one after
// another with no empty line between: a second movement opens a new message, at the greeting
// or code that leads it when one stands between the two.
std::vector<size_t> message_starts(const std::vector<std::string>& lines) {
  std::vector<size_t> starts{0};
  constexpr size_t kNone = std::string::npos;
  size_t moved = kNone;  // the last line that reported a movement
  size_t head = kNone;   // the line opening the next message, once one is seen
  for (size_t i = 0; i < lines.size(); ++i) {
    if (moved != kNone && head == kNone && opens_message(lines[i])) head = i;
    if (amount_alone(lines[i]) || !sms_moves_money(lines[i])) continue;
    if (moved == kNone && i > 0 && opens_message(lines[i]) &&
        reads_as_movement(lines, 0, i - 1, true)) {
      // A receipt with no line of its own that moves money ("TOTAL 5,000.00") before it.
      starts.push_back(i);
    } else if (moved == kNone && i > 0 && own_movement(lines[i]) &&
               !reads_as_movement(lines, 0, i, true)) {
      // A notice before a movement (a one-time code) that, joined to it, would hide it.
      starts.push_back(i);
    } else if (head != kNone) {
      if (reads_as_movement(lines, head, i, true)) starts.push_back(head);
    } else if (moved != kNone &&
               (own_movement(lines[i]) || !continues_line(lines[i - 1], lines[i]))) {
      // The movement's verb may stand on the line before its amount ("You have received" /
      // "UGX 1,000,000.00 from").
      if (own_movement(lines[i]) || reads_as_movement(lines, i, i, false)) {
        starts.push_back(i);
      } else if (i - 1 > moved && reads_as_movement(lines, i - 1, i, false)) {
        starts.push_back(i - 1);
      }
    }
    moved = i;
    head = kNone;
  }
  // Such a receipt after a message that moved money.
  if (head != kNone && reads_as_movement(lines, head, lines.size() - 1, true)) {
    starts.push_back(head);
  }
  return starts;
}

// The length of the sender's name and its ": " at the start of `rest`, as a chat writes it
// after a message's time: at most 48 characters; 0 when none stands there.
size_t chat_sender_length(std::string_view rest) {
  const size_t colon = rest.substr(0, 50).find(": ");
  return colon == std::string_view::npos || colon == 0 ? 0 : colon + 2;
}

// The length of the mark a chat puts before each message it copies, the time it was sent and
// its sender ("[10:45, 12/11/2026] Grace: ", "12/11/2026, 10:45 - Grace: "); 0 when the line
// has none.
size_t chat_mark_length(std::string_view line) {
  auto stamp = [](std::string_view t) {
    return std::any_of(t.begin(), t.end(), ascii_digit) && t.find(':') != std::string_view::npos &&
           std::all_of(t.begin(), t.end(), [](char c) {
             return ascii_digit(c) || ascii_letter(c) ||
                    std::string_view(" ,:/.-").find(c) != std::string_view::npos;
           });
  };
  if (line.starts_with('[')) {
    const size_t close = line.substr(0, 34).find(']');
    if (close == std::string_view::npos || !stamp(line.substr(1, close - 1))) return 0;
    std::string_view rest = line.substr(close + 1);
    skip_marks(rest, " ");
    const size_t sender = chat_sender_length(rest);
    return sender == 0 ? 0 : line.size() - rest.size() + sender;
  }
  // An exported chat: the date first, and " - " before the sender.
  if (line.empty() || !ascii_digit(line.front())) return 0;
  const size_t dash = line.substr(0, 26).find(" - ");
  if (dash == std::string_view::npos || !stamp(line.substr(0, dash)) ||
      line.substr(0, dash).find('/') == std::string_view::npos) {
    return 0;
  }
  const size_t sender = chat_sender_length(line.substr(dash + 3));
  return sender == 0 ? 0 : dash + 3 + sender;
}

bool code_byte(char c) { return ascii_digit(c) || (c >= 'A' && c <= 'Z'); }

// The transaction codes a message names beside its own reference ("Bank Ref:CBK260311874052.Mpesa
// Ref:TJB8K24QXR"), the first few of them: words of eight to twenty capitals and digits, with
// both. Views into `raw`.
constexpr size_t kNamedCodes = 4;
constexpr std::string_view kCodeLabels[] = {"ref",    "Ref",  "REF",  "eceipt",
                                            "ECEIPT", "code", "Code", "CODE"};
struct NamedCodes {
  std::array<std::string_view, kNamedCodes> codes;
  size_t count = 0;
};

NamedCodes other_codes_named(std::string_view raw, const std::optional<std::string>& own) {
  NamedCodes out;
  // Another's code is named by its label ("Mpesa Ref:", "The MPESA receipt number is"): a
  // text without one is not read.
  if (std::none_of(std::begin(kCodeLabels), std::end(kCodeLabels), [&](std::string_view label) {
        return raw.find(label) != std::string_view::npos;
      })) {
    return out;
  }
  const size_t n = raw.size();
  for (size_t i = 0; i < n;) {
    if (!code_byte(raw[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    bool letter = false;
    bool digit = false;
    for (; i < n && code_byte(raw[i]); ++i) (raw[i] <= '9' ? digit : letter) = true;
    const size_t length = i - start;
    // A word that goes on in small letters is no code ("Ksh"), nor a sum glued to its currency
    // ("UGX250000").
    if (length < 8 || length > 20 || !letter || !digit ||
        (start > 0 && ascii_letter(raw[start - 1])) || (i < n && ascii_letter(raw[i]))) {
      continue;
    }
    const std::string_view word = raw.substr(start, length);
    if ((own && word == *own) || (is_currency_code(word.substr(0, 3)) &&
                                  std::all_of(word.begin() + 3, word.end(), ascii_digit))) {
      continue;
    }
    if (out.count < kNamedCodes) out.codes[out.count++] = word;
  }
  return out;
}

// Whether the text before `end` ends with a label that a code follows ("Muamala No:", "Ref").
bool after_label(std::string_view text, size_t end) {
  if (end > 0 && text[end - 1] == ':') return true;
  size_t begin = end;
  while (begin > 0 && (ascii_letter(text[begin - 1]) || text[begin - 1] == '.')) --begin;
  const std::string word = ascii_lower(text.substr(begin, end - begin));
  for (std::string_view label : {"no", "no.", "ref", "ref.", "id", "kumb", "namba", "code"}) {
    if (word == label) return true;
  }
  return false;
}

// The paste with an empty line put before each transaction code that opens a confirmation
// ("QK12ABC3DE Confirmed.", "BK42TD719 Imethibitishwa") inside a line: a message pasted right
// after the one before it, with a blank or with nothing between them.
std::string cut_before_codes(std::string text) {
  std::vector<size_t> cuts;
  for (std::string_view word : {" Confirmed", " confirmed", " Imethibitishwa"}) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      size_t begin = at;
      while (begin > 0 && at - begin < 16 && code_byte(text[begin - 1])) --begin;
      if (begin > 0 && code_byte(text[begin - 1])) continue;  // a longer run: no code
      // The cents of a balance glued to the code ("Ksh1,338.00DZ47HT519").
      if (begin > 0 && text[begin - 1] == '.' && at - begin >= 10 && ascii_digit(text[begin]) &&
          ascii_digit(text[begin + 1]) && !ascii_digit(text[begin + 2])) {
        begin += 2;
      }
      const std::string_view code(text.data() + begin, at - begin);
      const bool digits_only = std::all_of(code.begin(), code.end(), ascii_digit);
      if (code.size() < (digits_only ? 10 : 8) || code.size() > 12 ||
          !std::any_of(code.begin(), code.end(), ascii_digit)) {
        continue;
      }
      // Only inside a line: a code that opens its line already opens its message.
      size_t line_start = begin;
      while (line_start > 0 && (text[line_start - 1] == ' ' || text[line_start - 1] == '\t')) {
        --line_start;
      }
      if (line_start == 0 || text[line_start - 1] == '\n' || after_label(text, line_start)) {
        continue;
      }
      cuts.push_back(begin);
    }
  }
  if (cuts.empty()) return text;
  std::sort(cuts.begin(), cuts.end());
  std::string out;
  size_t copied = 0;
  for (size_t cut : cuts) {
    out.append(text, copied, cut - copied);
    out += "\n\n";
    copied = cut;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

// The value of an attribute of a markup line (`name="…"` or `name='…'`), with its character
// references read ("&amp;", "&#10;"); nothing when the line has no such attribute.
std::optional<std::string> attribute_of(std::string_view line, std::string_view name) {
  size_t at = 0;
  for (;; ++at) {
    at = line.find(name, at);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t eq = at + name.size();
    if (at > 0 && white_space_at(line, at - 1) > 0 && eq + 1 < line.size() && line[eq] == '=' &&
        (line[eq + 1] == '"' || line[eq + 1] == '\'')) {
      break;
    }
  }
  const size_t open = at + name.size() + 1;
  const size_t close = line.find(line[open], open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view raw = line.substr(open + 1, close - open - 1);
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const size_t end = raw[i] == '&' ? raw.find(';', i) : std::string_view::npos;
    if (end == std::string_view::npos || end - i > 10) {
      out += raw[i];
      continue;
    }
    const std::string_view entity = raw.substr(i + 1, end - i - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    bool read = false;
    for (const auto& [named, c] : kNamed) {
      if (entity == named) {
        out += c;
        read = true;
      }
    }
    if (!read && entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const std::string figures(entity.substr(hex ? 2 : 1));
      char* stop = nullptr;
      const unsigned long code = std::strtoul(figures.c_str(), &stop, hex ? 16 : 10);
      if (!figures.empty() && *stop == '\0' && code > 0 && code <= 0x10FFFF) {
        char bytes[U8_MAX_LENGTH];
        int32_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(code));
        out.append(bytes, static_cast<size_t>(length));
        read = true;
      }
    }
    if (!read) {
      out += raw[i];
      continue;
    }
    i = end;
  }
  return out;
}

// A phone's message backup pasted as it is stored (`<sms … body="…" readable_date="…" />` a
// line each): each message's text with its date as a stamp above it, apart from the next; the
// file's own lines ("<?xml …>", "<smses …>") are no message.
std::string without_backup_markup(std::string text) {
  if (text.find("<sms") == std::string::npos) return text;
  std::string out;
  for (std::string_view raw_line : split_at(text, "\n")) {
    std::string_view line = raw_line;
    while (white_space_at(line, 0) == 1) line.remove_prefix(1);
    if (line.starts_with("<sms ") || line.starts_with("<sms\t")) {
      if (const std::optional<std::string> body = attribute_of(line, "body")) {
        out += "\n";
        if (const std::optional<std::string> day = attribute_of(line, "readable_date");
            day && is_time_stamp(*day)) {
          out += *day;
          out += '\n';
        }
        out += *body;
        out += "\n\n";
        continue;
      }
    }
    if (line.starts_with("<?xml") || line.starts_with("<smses") || line.starts_with("</smses")) {
      continue;
    }
    out += raw_line;
    out += '\n';
  }
  return out;
}

// The paste without the marks a chat puts before each message it copies: each such message
// stands apart as if an empty line came before it, as none of it is the message's own.
std::string without_chat_marks(std::string text) {
  bool any = false;
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (const size_t mark = chat_mark_length(line); mark > 0) {
      if (!any) out.assign(text, 0, start);
      any = true;
      out += '\n';
      line.remove_prefix(mark);
    }
    if (any) {
      out += line;
      if (end < text.size()) out += '\n';
    }
    start = end + 1;
  }
  return any ? out : text;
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

// Whether a part with no amount is short enough to be the end of a message a stamp-like date of
// its own cut ("PM" / "14/09/2023", "Transaction ID: 4821937") rather than a notice of its own.
bool tail_words(std::string_view part) {
  constexpr size_t kTailWords = 6;
  return split_at_white_space(part).size() <= kTailWords;
}

// A piece of a paste cut at its stamps when it opens or closes with one and holds several: a
// list of messages written over several lines each, with no empty line between them. A part
// that moves no money of its own (a balance after a date line of the message's own) stays with
// the message before it.
std::vector<std::string> stamped_messages(std::string piece) {
  std::vector<std::string> lines = lines_of(piece);
  if (std::count_if(lines.begin(), lines.end(), is_time_stamp) < 2) return {std::move(piece)};
  // The sender's name beside a stamp, above or below it, is a part of its mark.
  std::vector<bool> mark(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) mark[i] = is_time_stamp(lines[i]);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!mark[i] && is_sender_line(lines[i]) &&
        ((i + 1 < lines.size() && is_time_stamp(lines[i + 1])) ||
         (i > 0 && is_time_stamp(lines[i - 1])))) {
      mark[i] = true;
    }
  }
  const bool before = mark.front();
  if (!before && !mark.back()) return {std::move(piece)};
  std::string().swap(piece);
  std::vector<std::string> parts;
  auto start = lines.begin();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Before its message, a mark begins a part where it begins; after it, a mark ends one
    // where it ends.
    if (!mark[i] || (before ? i > 0 && mark[i - 1] : i + 1 < lines.size() && mark[i + 1])) {
      continue;
    }
    const auto end = lines.begin() + static_cast<std::ptrdiff_t>(before ? i : i + 1);
    if (end == start) continue;
    parts.push_back(joined_lines(start, end));
    start = end;
  }
  if (start != lines.end()) parts.push_back(joined_lines(start, lines.end()));
  std::vector<std::string>().swap(lines);
  // Each part is read once, and a message joined of parts moves money when one of them does: a
  // list of thousands of stamped notices is not read again at each of them. Two parts that move
  // no money are two notices; a sentence with no amount at all (a greeting, a one-time code) is
  // no tail of the movement before it, nor a part that reads as a movement of its own the tail
  // of the notice before it.
  std::vector<std::string> out;
  bool last_moves = false;
  for (std::string& part : parts) {
    const bool moves = sms_moves_money(part);
    if (!out.empty() && (last_moves ? !moves && (has_sms_amount(part) || tail_words(part))
                                    : moves && !names_movement(part))) {
      (out.back() += '\n') += part;
      last_moves = true;
    } else {
      out.push_back(std::move(part));
      last_moves = moves;
    }
  }
  return out;
}

// Cuts one piece into its messages: each line, when every one carries an amount; else at each
// later movement of messages of several lines.
void add_messages(std::string piece, std::vector<std::string>& messages) {
  std::vector<std::string> lines = with_stamps_joined(lines_of(piece));
  if (lines.size() < 2) {
    messages.push_back(std::move(piece));
    return;
  }
  // Rows copied from a table (a spreadsheet, an export: "date<TAB>sender<TAB>text") are a
  // message each, however a row's text ends.
  if (std::all_of(lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find('\t') != std::string::npos; })) {
    for (std::string& line : lines) messages.push_back(std::move(line));
    return;
  }
  if (!std::all_of(lines.begin(), lines.end(),
                   [](const std::string& l) { return has_sms_amount(l); })) {
    std::vector<size_t> starts = message_starts(lines);
    if (starts.size() == 1) {
      messages.push_back(std::move(piece));
      return;
    }
    starts.push_back(lines.size());
    for (size_t s = 0; s + 1 < starts.size(); ++s) {
      messages.push_back(joined_lines(lines.begin() + starts[s], lines.begin() + starts[s + 1]));
    }
    return;
  }
  // Messages pasted one per line, with no empty line between them.
  // A line that moves no money of its own (a balance, fee, cost or limit), or that goes on from
  // the line before it (a hard wrap: "New M-PESA balance" / "is Ksh4,771.26."), ends the message
  // before it.
  bool open = false;
  for (std::string& line : lines) {
    if (open && (!sms_moves_money(line) ||
                 (continues_line(messages.back(), line) && !own_movement(line)))) {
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
  // The whole text is held in as few copies at once as may be: each step's is let go once the
  // next is made.
  std::vector<std::string> pieces;
  {
    const std::string plain =
        cut_before_codes(without_chat_marks(without_backup_markup(without_crlf(text))));
    for (std::string_view raw_piece : split_at(plain, "\n\n")) {
      std::string piece = trim(raw_piece);
      if (!piece.empty()) pieces.push_back(std::move(piece));
    }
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

namespace {

// The items of a paste as its reports are read, each report folded into the item of the
// movement it reports again where there is one. One movement reported twice (a bank's notice and
// the wallet's own message, or one message pasted twice) is one item. Two movements that share a
// code (a receipt and the loan repaid from it) are both kept: the matcher marks the later one.
class PasteItems {
 public:
  explicit PasteItems(std::vector<ParsedMovement>& parsed) : parsed_(parsed) {}

  void add(ParsedMovement sms) {
    // Read before the report is moved: the codes are views into its text.
    const NamedCodes named = other_codes_named(sms.raw, sms.reference);
    if (const std::optional<size_t> copy_of = copy_by_code(sms, named)) {
      fold_into(*copy_of, std::move(sms), named);
      return;
    }
    Reported report{time_of_day(sms.raw)};
    std::vector<size_t>& alike = by_movement_[movement_key(sms)];
    for (size_t k = alike.size(); k > 0 && alike.size() - k < kCopiesLookedAt; --k) {
      if (same_movement(parsed_[alike[k - 1]], seen_[alike[k - 1]], sms, report)) {
        fold_into(alike[k - 1], std::move(sms), named);
        return;
      }
    }
    remember_codes(parsed_.size(), named);
    alike.push_back(parsed_.size());
    parsed_.push_back(std::move(sms));
    seen_.push_back(std::move(report));
    remember_reference(parsed_.size() - 1);
  }

 private:
  void fold_into(size_t item, ParsedMovement sms, const NamedCodes& named) {
    remember_codes(item, named);
    fold_copy(parsed_[item], std::move(sms));
    remember_reference(item);
  }
  void remember_reference(size_t item) {
    if (!parsed_[item].reference) return;
    std::vector<size_t>& items = by_reference_[*parsed_[item].reference];
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  void remember_codes(size_t item, const NamedCodes& named) {
    for (size_t c = 0; c < named.count; ++c) {
      by_named_code_.try_emplace(std::string(named.codes[c]), item);
    }
  }
  // Whether the item reports the same movement as `sms` by its amount, and by its way where one
  // sender reports both (a receipt and the loan repaid from it share a code). A bank's side of a
  // move into the owner's wallet goes out where the wallet's comes in.
  bool same_by_code(size_t item, const ParsedMovement& sms) const {
    return parsed_[item].amount == sms.amount &&
           (comes_in(*parsed_[item].kind) == comes_in(*sms.kind) ||
            parsed_[item].provider != sms.provider);
  }
  std::optional<size_t> reported_under(std::string_view code, const ParsedMovement& sms) const {
    if (auto it = by_reference_.find(std::string(code)); it != by_reference_.end()) {
      for (size_t item : it->second) {
        if (same_by_code(item, sms)) return item;
      }
    }
    return std::nullopt;
  }
  // Another report of the movement read: the same code, or a code one report names for the
  // other's.
  std::optional<size_t> copy_by_code(const ParsedMovement& sms, const NamedCodes& named) const {
    if (sms.reference) {
      if (auto item = reported_under(*sms.reference, sms)) return item;
      if (auto it = by_named_code_.find(*sms.reference);
          it != by_named_code_.end() && same_by_code(it->second, sms)) {
        return it->second;
      }
    }
    for (size_t c = 0; c < named.count; ++c) {
      if (auto item = reported_under(named.codes[c], sms)) return item;
    }
    return std::nullopt;
  }

  std::vector<ParsedMovement>& parsed_;
  std::vector<Reported> seen_;
  std::unordered_map<std::string, std::vector<size_t>> by_reference_;
  // The other codes a report names beside its own ("Bank Ref:CBK… Mpesa Ref:TJB…"): the wallet's
  // copy of the movement is known by its own.
  std::unordered_map<std::string, size_t> by_named_code_;
  std::unordered_map<std::string, std::vector<size_t>> by_movement_;
};

}  // namespace

SmsPasteReading read_sms_paste(const std::vector<std::string>& messages, const Date& today) {
  SmsPasteReading reading;
  PasteItems items(reading.items);
  for (const std::string& message : messages) {
    if (auto sms = parse_momo_sms(today, message)) {
      items.add(std::move(*sms));
    } else {
      reading.skipped.push_back(message);
    }
  }
  return reading;
}

}  // namespace tindo
