#include "momo/message/surroundings.hpp"
#include "momo/message/surroundings_words.hpp"

#include <re2/re2.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/keywords.hpp"
#include "momo/message/amounts.hpp"
#include "momo/message/dates.hpp"
#include "momo/message/hand_reader.hpp"
#include "momo/message/name_tidy.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// The message without the marks it may be wrapped in when copied from a chat or a page
// ("\"QAB1CD2EF3 Confirmed. …\"", "> …", "• …"): none of them is part of it.
std::string_view without_quote_marks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  for (bool again = true; again && !text.empty();) {
    again = false;
    if (const char c = text.front(); blank(c) || c == '"' || c == '\'' || c == '>' || c == '*') {
      text.remove_prefix(1);
      again = true;
      continue;
    }
    // Every mark below opens with a byte beyond ASCII, which most messages never open with.
    if (static_cast<unsigned char>(text.front()) < 0x80) continue;
    for (std::string_view mark : {"\u201c"sv, "\u2018"sv, "\u00ab"sv, "\u2022"sv}) {
      if (text.starts_with(mark)) {
        text.remove_prefix(mark.size());
        again = true;
        break;
      }
    }
  }
  for (bool again = true; again && !text.empty();) {
    again = false;
    if (const char c = text.back(); blank(c) || c == '"') {
      text.remove_suffix(1);
      again = true;
      continue;
    }
    if (static_cast<unsigned char>(text.back()) < 0x80) continue;
    for (std::string_view mark : {"\u201d"sv, "\u00bb"sv}) {
      if (text.ends_with(mark)) {
        text.remove_suffix(mark.size());
        again = true;
        break;
      }
    }
  }
  return text;
}

// `word`: lower-cased, between blanks and commas.
StampWord stamp_word(std::string_view word) {
  while (word.size() > 1 && word.back() == '.') word.remove_suffix(1);
  if (word.empty()) return StampWord::kNone;
  if (std::ranges::any_of(kStampDays, [&](const StampDay& day) { return word == day.word; })) {
    return StampWord::kDay;
  }
  for (std::string_view part : kStampParts) {
    // A weekday's short name ("Sun", "Tue", "Wed").
    if (part == word || (part.size() >= 6 && word.size() >= 3 && part.starts_with(word))) {
      return StampWord::kPart;
    }
  }
  if (ascii_letter(word.front())) {
    for (std::string_view month : kStampMonths) {
      if (word.size() >= 3 && month.starts_with(word)) return StampWord::kDay;
    }
    return word == "sept" ? StampWord::kDay : StampWord::kNone;
  }
  // Figures: digits with the separators of a date or a time, maybe an ordinal's or the clock's
  // letters after them ("12th", "3:45pm").
  size_t end = 0;
  int groups = 0;
  char separator = 0;
  bool clock = false;
  while (end < word.size()) {
    if (!ascii_digit(word[end])) return StampWord::kNone;
    while (end < word.size() && ascii_digit(word[end])) ++end;
    ++groups;
    if (end == word.size() || std::string_view("/-.:").find(word[end]) == std::string_view::npos) {
      break;
    }
    if (word[end] == ':') {
      clock = true;
    } else if (!clock) {
      separator = word[end];
    }
    ++end;
  }
  const std::string_view letters = word.substr(end);
  if (!letters.empty() && letters != "am" && letters != "pm" && letters != "st" &&
      letters != "nd" && letters != "rd" && letters != "th") {
    return StampWord::kNone;
  }
  if (clock || separator == '/' || (separator != 0 && groups == 3)) return StampWord::kDay;
  return separator == 0 ? StampWord::kPart : StampWord::kNone;
}

// A clock time alone, maybe with its mark or its comma ("21:03", "3:45pm", "10:45:00,").
bool is_clock_word(std::string_view word) {
  const size_t figures = word.find_first_not_of("0123456789:");
  const std::string_view rest = word.substr(std::min(figures, word.size()));
  return figures > 0 && word.substr(0, figures).find(':') != std::string_view::npos &&
         std::all_of(rest.begin(), rest.end(),
                     [](char c) { return ascii_letter(c) || c == '.' || c == ','; });
}

// How long a stamp line is at most: a weekday, a month's whole name, a year and a clock time.
constexpr size_t kLongestStamp = 40;

// The words of a stamp line, lower-cased, with the weekdays and words of time left out: what
// names its day.
std::optional<std::string> stamp_day_words(std::string_view line) {
  if (line.size() > kLongestStamp) return std::nullopt;
  const std::string lower = ascii_lower(line);
  std::string day_words;
  bool names_day = false;
  size_t at = 0;
  while (at < lower.size()) {
    const size_t end = lower.find_first_of(" ,\t", at);
    const std::string_view word =
        std::string_view(lower).substr(at, (end == std::string::npos ? lower.size() : end) - at);
    at = end == std::string::npos ? lower.size() : end + 1;
    if (word.empty()) continue;
    const StampWord kind = stamp_word(word);
    if (kind == StampWord::kNone) return std::nullopt;
    if (kind == StampWord::kDay) names_day = true;
    // A clock time names the day's hour, never its year ("10 Dec 22:38").
    if ((!ascii_letter(word.front()) || kind == StampWord::kDay) && !is_clock_word(word)) {
      if (!day_words.empty()) day_words += ' ';
      day_words += word;
    }
  }
  if (!names_day) return std::nullopt;
  return day_words;
}

// The date a stamp line gives: its own, or the day it names relative to `today`; a day and
// month with no year are of the latest year that does not put them after `today`.
std::optional<Date> stamp_date(std::string_view line, const Date& today) {
  const std::optional<std::string> words = stamp_day_words(line);
  if (!words) return std::nullopt;
  // A day before today first: "yesterday" holds no word of today.
  for (const int days : {-1, 0}) {
    for (const StampDay& day : kStampDays) {
      if (day.days == days && contains(*words, day.word)) {
        return days == 0 ? today : add_days(today, days);
      }
    }
  }
  // A clock time is no year ("Sun, 6 Dec, 21:03").
  std::string day_only;
  for (std::string_view word : split_words(line)) {
    if (is_clock_word(word)) continue;
    if (!day_only.empty()) day_only += ' ';
    day_only += word;
  }
  const std::string norm = normalise(day_only);
  if (auto d = find_date(SearchText(norm), today, false)) return d;
  // A day and month alone ("Tue, 12 Nov") read as a day named after "on".
  const std::string on_day = "on " + *words;
  return find_date(SearchText(on_day), today, false);
}

// A phone's mark of a forwarded message on the line above it ("Forwarded", "Forwarded
// message"): no word of the message.
std::string_view without_forward_mark(std::string_view text) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return text;
  std::string_view line = text.substr(0, end);
  while (!line.empty() && space_byte(line.front())) line.remove_prefix(1);
  while (!line.empty() && (space_byte(line.back()) || line.back() == ':')) line.remove_suffix(1);
  if (iequals_any(line, {"forwarded", "forwarded message", "forwarded sms", "fwd"})) {
    return text.substr(end + 1);
  }
  return text;
}

Stamped without_stamp(std::string_view text) {
  Stamped out{text, {}};
  const size_t first_end = text.find('\n');
  if (first_end == std::string_view::npos) return out;
  if (is_time_stamp(text.substr(0, first_end))) {
    return {text.substr(first_end + 1), text.substr(0, first_end)};
  }
  const size_t last_begin = text.rfind('\n') + 1;
  if (is_time_stamp(text.substr(last_begin))) {
    return {text.substr(0, last_begin - 1), text.substr(last_begin)};
  }
  return out;
}

}  // namespace tindo::message

namespace tindo {

bool is_time_stamp(std::string_view line) {
  using namespace message;
  // Trimmed in place: a paste asks this of every line, most of them long.
  while (!line.empty() && space_byte(line.front())) line.remove_prefix(1);
  while (!line.empty() && space_byte(line.back())) line.remove_suffix(1);
  return stamp_day_words(line).has_value();
}

}  // namespace tindo

namespace tindo::message {

using namespace std::string_view_literals;

// The text with a blank put between a small letter and a currency's code in capitals that starts
// an amount ("ofKES 449.00", "ofUGX5,000"); nothing when no such code is glued.
std::optional<std::string> with_glued_currencies_apart(std::string_view text) {
  std::string out;
  size_t copied = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (!(text[i - 1] >= 'a' && text[i - 1] <= 'z') || !(text[i] >= 'A' && text[i] <= 'Z')) {
      continue;
    }
    // The code's letters (four at most, "Kshs"), then its number, maybe after a stop or a blank.
    size_t after = i;
    while (after < text.size() && after < i + 4 && ascii_letter(text[after])) ++after;
    if (!is_currency_code(text.substr(i, after - i))) continue;
    while (after < text.size() && (text[after] == '.' || text[after] == ' ')) ++after;
    if (after < text.size() && ascii_digit(text[after])) {
      out.append(text, copied, i - copied);
      out += ' ';
      copied = i;
    }
  }
  if (copied == 0) return std::nullopt;
  out.append(text, copied);
  return out;
}

// Airtime bought or sent that Kiswahili calls "salio" (credit), the word a balance is given by
// too: "Umenunua salio la Tsh 1,000", "Umejiongezea salio la Tsh 500", "Umemtumia 0689… salio
// la Tsh 500". The text with that word said as airtime ("muda wa maongezi"), where the amount
// was taken for a balance.
std::optional<std::string> with_airtime_called_salio(std::string_view text) {
  const std::string lower = ascii_lower(text);
  for (size_t at = lower.find("salio"); at != std::string::npos; at = lower.find("salio", at + 5)) {
    const std::string_view before = std::string_view(lower).substr(0, at);
    const bool bought = before.ends_with("nunua ") || before.ends_with("ununuzi wa ") ||
                        before.ends_with("ongeza ") || before.ends_with("ongezea ");
    // Sent to another's number: "umemtumia 0689214306 salio la".
    const size_t sent = before.rfind("umemtumia ");
    const bool given = sent != std::string_view::npos && at - sent <= 32 &&
                       before.substr(sent).find_first_of(".,") == std::string_view::npos;
    if (bought || given) {
      std::string said(text);
      said.replace(at, 5, "muda wa maongezi");
      return said;
    }
  }
  return std::nullopt;
}

// A full stop glued to the next sentence's capitals ("Confirmed.HALIMA SEIF has received", "to
// Centenary Bank.TX Charge"), or a code's to the currency of the next amount ("TID
// 142301857462.UGX50,000"): a blank put after the stop, as a sentence is written. A stop between
// capitals or digits ("J.K.", "MP260102.1234.Q50000") joins the parts of one word.
std::string with_blanks_after_glued_stops(std::string text) {
  auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1)) {
    if (dot == 0 || dot + 1 >= text.size() || !capital(text[dot + 1])) continue;
    const char before = text[dot - 1];
    const bool word = before >= 'a' && before <= 'z';
    const bool currency =
        ascii_digit(before) && is_currency_code(std::string_view(text).substr(dot + 1, 3));
    if (word || currency) text.insert(dot + 1, 1, ' ');
  }
  return text;
}

// A sentence appended to the confirmation with no full stop before it ("… was successful Save
// with Ziidi", "… Bal UGX 30,702\nDial *165# to get a loan", "… 17:09 Your loan limit is …"): a
// stop put before its opening, a word in its own capital followed by what it goes on with, as a
// new sentence begins; a name that opens with such a word ("Kopa Haraka") is left whole. Calls to
// act, offers and limits, reminders, tariffs, warnings and thanks.
namespace {

// The openings that begin with each capital, as bits in the order of kAdvertOpenings: a word is
// compared with its own capital's few only.
constexpr std::array<uint64_t, 26> kAdvertOpeningsOf = [] {
  static_assert(std::size(kAdvertOpenings) <= 64);
  std::array<uint64_t, 26> of{};
  for (size_t o = 0; o < std::size(kAdvertOpenings); ++o) {
    of[static_cast<size_t>(kAdvertOpenings[o].word[0] - 'A')] |= uint64_t{1} << o;
  }
  return of;
}();

// The next blank before a capital from `from`, eight places at a time: most blanks stand before
// small letters, digits or other blanks.
size_t blank_before_capital(std::string_view text, size_t from) {
  size_t i = from;
  for (; i + 9 <= text.size(); i += 8) {
    uint64_t here;
    uint64_t next;
    std::memcpy(&here, text.data() + i, 8);
    std::memcpy(&next, text.data() + i + 1, 8);
    if (const uint64_t found = bytes_equal(here, ' ') & bytes_within(next, 'A', 'Z')) {
      return i + static_cast<size_t>(std::countr_zero(found)) / 8;
    }
  }
  for (; i + 1 < text.size(); ++i) {
    if (text[i] == ' ' && text[i + 1] >= 'A' && text[i + 1] <= 'Z') return i;
  }
  return std::string::npos;
}

// Whether `rest`, a word in its own capital and what follows it, opens an appended sentence.
bool opens_advert(std::string_view rest) {
  // Every opening is a capital and small letters: a word in capitals (most names) is none.
  if (rest.size() < 3 || rest[1] < 'a' || rest[1] > 'z') return false;
  const size_t length = std::min(rest.find(' '), rest.size());
  for (uint64_t openings = kAdvertOpeningsOf[static_cast<size_t>(rest[0] - 'A')]; openings != 0;
       openings &= openings - 1) {
    const auto& [opening, next] = kAdvertOpenings[std::countr_zero(openings)];
    if (opening.size() != length || rest.size() <= length + 1 || !rest.starts_with(opening)) {
      continue;
    }
    // Where any word may follow, a word in its own capital, other than a currency, goes on a
    // name ("your Kopa Haraka Balance").
    const std::string_view after = rest.substr(opening.size() + 1);
    const bool name_goes_on = next.empty() && after.size() > 1 && after[0] >= 'A' &&
                              after[0] <= 'Z' && after[1] >= 'a' && after[1] <= 'z' &&
                              !is_currency_code(after.substr(0, after.find(' ')));
    if (after.starts_with(next) && !name_goes_on) return true;
  }
  return false;
}

}  // namespace

std::string with_stops_before_adverts(std::string text) {
  for (size_t at = blank_before_capital(text, 0); at != std::string::npos;
       at = blank_before_capital(text, at + 1)) {
    if (at == 0) continue;
    if (const char before = text[at - 1]; before == '.' || before == '!' || before == '?' ||
                                          before == ':' || before == ',' || before == ';') {
      continue;
    }
    if (opens_advert(std::string_view(text).substr(at + 1))) {
      text.insert(at, 1, '.');
      ++at;
    }
  }
  return text;
}

// A phone's link to open a long message whole ("… of Buy Bundle\nShow more"), copied after it, or
// its button to copy one, on a line of its own before or after it ("Copy\n…"): no word of the
// message.
std::string_view without_phone_link(std::string_view text) {
  if (text.size() > 5 && ascii_iequals(text.substr(0, 4), "copy"sv)) {
    size_t end = 4;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\r')) ++end;
    if (end < text.size() && text[end] == '\n') text.remove_prefix(end + 1);
  }
  while (!text.empty() && space_byte(text.back())) text.remove_suffix(1);
  // Most messages end with a stop or a digit: refused by their last byte.
  if (text.empty() || std::string_view("eEsSyY").find(text.back()) == std::string_view::npos) {
    return text;
  }
  if (text.size() > 5 && text[text.size() - 5] == '\n' &&
      ascii_iequals(text.substr(text.size() - 4), "copy"sv)) {
    return text.substr(0, text.size() - 5);
  }
  for (std::string_view link : {"show more"sv, "read more"sv, "see more"sv, "show less"sv}) {
    if (text.size() > link.size() && space_byte(text[text.size() - link.size() - 1]) &&
        ascii_iequals(text.substr(text.size() - link.size()), link)) {
      return text.substr(0, text.size() - link.size());
    }
  }
  return text;
}

// MTN Rwanda closes its messages with the language's mark ("… *EN#", "… *KR#"): what is pasted
// after it (an advert, a help line) is no part of the message.
// A mark with nothing of a message before it ("Dear Customer, *EN#Your payment …") closed the one
// before, and opens none.
std::string_view up_to_closing_mark(std::string_view text) {
  for (std::string_view mark : {"*EN#"sv, "*KR#"sv}) {
    for (size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) {
      const std::string_view before = text.substr(0, at);
      if (std::any_of(before.begin(), before.end(), ascii_digit)) {
        return text.substr(0, at + mark.size());
      }
    }
  }
  return text;
}

// The names messages are sent under, each with the service it is; longer names before the
// shorter ones they begin with.
constexpr std::pair<std::string_view, std::string_view> kSenders[] = {
    {"m-pesa", "M-PESA"},
    {"mpesa", "M-PESA"},
    {"airtel money", "Airtel Money"},
    {"airtelmoney", "Airtel Money"},
    {"mtn momo", "MTN MoMo"},
    {"mtnmobmoney", "MTN MoMo"},
    {"mobilemoney", "MTN MoMo"},
    {"m-money", "MTN MoMo"},
    {"momo", "MTN MoMo"},
    {"selcom pesa", ""},
    {"selcom", ""},
    {"tigo pesa", ""},
    {"tigopesa", ""},
    {"mixx by yas", ""},
    {"halopesa", ""},
    {"azampesa", ""}};

SenderTagged without_sender_tag(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && space_byte(text[at])) ++at;
  // Most messages open with no sender's name: refused by their first byte.
  if (at >= text.size() ||
      std::string_view("[FfSsMmAaTtHh").find(text[at]) == std::string_view::npos) {
    return {text, {}};
  }
  const bool bracket = at < text.size() && text[at] == '[';
  if (bracket) ++at;
  for (std::string_view label : {"from:"sv, "sender:"sv}) {
    if (ascii_iequals(text.substr(at, label.size()), label)) {
      at += label.size();
      while (at < text.size() && text[at] == ' ') ++at;
      break;
    }
  }
  for (const auto& [name, provider] : kSenders) {
    if (!ascii_iequals(text.substr(at, name.size()), name)) continue;
    size_t end = at + name.size();
    if (bracket) {
      if (end >= text.size() || text[end] != ']') return {text, {}};
      ++end;
    }
    // The phone's list may write the message's time on the sender's line.
    if (!bracket && end < text.size() && (text[end] == ',' || text[end] == ' ')) {
      const size_t line_end = std::min(text.find('\n', end), text.size());
      const std::string_view rest = text.substr(end + 1, line_end - end - 1);
      if (line_end < text.size() && is_time_stamp(rest)) {
        return {text.substr(line_end + 1), std::string_view(provider), rest};
      }
    }
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    const bool own_line = end < text.size() && (text[end] == '\n' || text[end] == '\r');
    const bool colon = end < text.size() && text[end] == ':';
    if (!own_line && !colon && !bracket) return {text, {}};
    if (colon) ++end;
    while (end < text.size() && space_byte(text[end])) ++end;
    if (end >= text.size()) return {text, {}};
    return {text.substr(end), std::string_view(provider)};
  }
  return {text, {}};
}

}  // namespace tindo::message

namespace tindo {

bool is_sender_line(std::string_view line) {
  using namespace message;
  while (!line.empty() && space_byte(line.front())) line.remove_prefix(1);
  while (!line.empty() && (space_byte(line.back()) || line.back() == ':')) line.remove_suffix(1);
  if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
    line = line.substr(1, line.size() - 2);
  }
  return std::any_of(std::begin(kSenders), std::end(kSenders),
                     [&](const auto& sender) { return ascii_iequals(line, sender.first); });
}

}  // namespace tindo
