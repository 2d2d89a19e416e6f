#include "momo/message/dates.hpp"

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
#include "momo/message/dates_words.hpp"
#include "momo/message/names.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// Decimal digits only; anything else reads as nothing.
std::optional<int> small_number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Date> valid_date(int year, std::string_view month, std::string_view day) {
  const int m = small_number(month).value_or(0);
  const int d = small_number(day).value_or(0);
  if (m < 1 || m > 12 || d < 1 || d > days_in_month(year, m)) return std::nullopt;
  return Date{year, m, d};
}

int month_of_abbreviation(std::string_view letters) {
  // Asked of many words a message holds: the three letters, in small letters, compared with
  // their first letter's few short names only.
  if (letters.size() != 3 || !ascii_letter(letters[0]) || !ascii_letter(letters[1]) ||
      !ascii_letter(letters[2])) {
    return 0;
  }
  return month_of_short_name(static_cast<char>(letters[0] | 0x20),
                             static_cast<char>(letters[1] | 0x20),
                             static_cast<char>(letters[2] | 0x20));
}

// Whether a lower-cased month word is the short or the whole name, in any language of
// dates_words.hpp, of `month` (1 to 12), which its first three letters gave.
bool whole_month_name(std::string_view name, int month) {
  return name.size() == 3 || name == kMonthNamesEnglish[month - 1] ||
         name == kMonthNamesKiswahili[month - 1];
}

// The white space of the patterns' \s, with the separators that may stand beside it.
constexpr std::string_view kSpaceOrDash = "\t\n\v\f\r -";

constexpr std::string_view kSpaceDashOrComma = "\t\n\v\f\r -,";

// \b(20\d{2})[-/](\d{1,2})[-/](\d{1,2})(?:\b|T\d): year first, with dashes or slashes, and
// maybe the time joined by "T".
bool iso_form(DateCursor& c, re2::StringPiece* g) {
  return c.digits(4, 4, &g[1]) && g[1][0] == '2' && g[1][1] == '0' && c.one_of("-/") &&
         c.digits(1, 2, &g[2]) && c.one_of("-/") && c.digits(1, 2, &g[3]) &&
         (c.word_ends() || c.time_joined());
}

// \b(\d{1,2})(?:st|nd|rd|th)?[\s\-]([A-Za-z]{3})[A-Za-z]*[\s\-,]+(20\d{2}|\d{2})\b
bool day_month_name_form(DateCursor& c, re2::StringPiece* g) {
  if (!c.digits(1, 2, &g[1])) return false;
  c.ordinal();
  return c.one_of(kSpaceOrDash) && c.month_letters(&g[2]) && c.run_of(kSpaceDashOrComma) &&
         c.year(&g[3]) && c.word_ends();
}

// \b(\d{1,2})[/.\-](\d{1,2})[/.\-](20\d{2}|\d{2})(?:[A-Za-z]{1,2})?\b
// Also a two-digit year glued to the time that follows it ("19.01.2511:53").
bool dmy_form(DateCursor& c, re2::StringPiece* g) {
  if (!(c.digits(1, 2, &g[1]) && c.one_of("/.-") && c.digits(1, 2, &g[2]) && c.one_of("/.-"))) {
    return false;
  }
  DateCursor glued = c;
  if (c.year(&g[3]) && (c.word_ends() || c.stray_letters())) return true;
  re2::StringPiece run;
  if (glued.digits(4, 4, &run) && glued.one_of(":")) {
    g[3] = re2::StringPiece(run.data(), 2);
    return true;
  }
  return false;
}

// The first match of a date form, with its groups 1 to 3. Every form begins with a digit
// that begins a word.
bool find_date_form(const Pattern& p, DateForm form, const SearchText& text, re2::StringPiece* g,
                    size_t from) {
  if (!text.ascii) return p.find(text, from, g, 4);
  for (const uint32_t at : text.number_starts()) {
    if (at < from) continue;
    DateCursor cursor(text, at);
    if (form(cursor, g)) return true;
  }
  return false;
}

// Whether a year of this century stands right before a slash ("2025/04/02"), which most
// texts with slashes (day first) do not hold.
bool has_year_then_slash(std::string_view text) {
  for (size_t at = text.find('/', 4); at != std::string_view::npos; at = text.find('/', at + 1)) {
    if (text[at - 4] == '2' && text[at - 3] == '0' && ascii_digit(text[at - 2]) &&
        ascii_digit(text[at - 1])) {
      return true;
    }
  }
  return false;
}

// Whether a comma and a twelve-hour time follow a date ("6/5/26, 1:47 AM", "6/5/26, 1:47PM"): the
// short date and time of a month-first system, which East African senders' own forms ("on
// 6/5/26 at 1:47 PM") never write.
bool clock_with_comma_after(std::string_view text, size_t at) {
  if (at + 2 >= text.size() || text[at] != ',' || text[at + 1] != ' ') return false;
  DateCursor c(text, at + 2);
  re2::StringPiece hours;
  re2::StringPiece minutes;
  if (!c.digits(1, 2, &hours) || !c.one_of(":") || !c.digits(2, 2, &minutes)) return false;
  // The mark may be glued to the minutes ("2:05PM").
  size_t ampm = static_cast<size_t>(minutes.data() - text.data()) + 2;
  if (ampm < text.size() && text[ampm] == ' ') ++ampm;
  if (ampm + 1 >= text.size()) return false;
  // A text retyped in small letters writes "am" as it writes every word.
  const char a = text[ampm];
  const char m = text[ampm + 1];
  return ((a == 'A' || a == 'P') && m == 'M') ||
         ((a == 'a' || a == 'p') && m == 'm' && !letter_cases(text).capital);
}

// Which way to read a day-and-month date whose both readings are real dates. Day first, as
// East African senders write, except where the sender's own form says month first: Kenyan
// banks' alerts print dashes, a four-digit year and no leading zeros ("5-11-2026"), as a
// month-first system does, while day-first senders pad ("06-07-2026") or use slashes. A
// reading after the day of the paste is no date the message could hold, so the other one is
// taken.
std::optional<Date> day_month_date(const SearchText& text, const re2::StringPiece* g,
                                   const Date& today, bool kenyan_bank) {
  const int year = parse_sms_year(view(g[3]));
  const auto day_first = valid_date(year, view(g[2]), view(g[1]));
  const auto month_first = valid_date(year, view(g[1]), view(g[2]));
  if (!day_first || !month_first) return day_first ? day_first : month_first;
  const size_t after_first = static_cast<size_t>(g[1].data() - text.data()) + g[1].size();
  const bool dashes = after_first < text.size() && text[after_first] == '-';
  const bool unpadded = g[1][0] != '0' && g[2][0] != '0' && (g[1].size() == 1 || g[2].size() == 1);
  const size_t after_year = static_cast<size_t>(g[3].data() - text.data()) + g[3].size();
  std::optional<Date> chosen =
      (kenyan_bank && dashes && unpadded && g[3].size() == 4) ||
              (unpadded && !dashes && clock_with_comma_after(text, after_year))
          ? month_first
          : day_first;
  const std::optional<Date>& other = chosen == day_first ? month_first : day_first;
  if (today < *chosen && !(today < *other)) chosen = other;
  return chosen;
}

// Only the first match of each form is tried; a form whose first match is no real date
// hands over to the next form.
// Whether the date at `at` is a sum's due date ("outstanding … due on 03/05/24"), not the day
// of the message.
// Kiswahili "hadi" (until) leads the last day to pay ("Kulipwa hadi 10-SEP-26").
bool due_date_at(std::string_view text, size_t at) {
  const std::string before = ascii_lower(text.substr(at > 8 ? at - 8 : 0, at > 8 ? 8 : at));
  return before.ends_with("due on ") || before.ends_with("due ") || before.ends_with(" hadi ") ||
         before.ends_with("due by ");
}

// The first match of a date form that is no due date: a due date hands over to the form's next
// match, as the message's own date often follows it ("Kulipwa hadi 10-SEP-26. Gharama …
// 12-JUN-26").
bool find_date_not_due(const Pattern& p, DateForm form, const SearchText& text,
                       re2::StringPiece* g) {
  for (size_t from = 0; find_date_form(p, form, text, g, from);) {
    const size_t at = static_cast<size_t>(g[1].data() - text.data());
    if (!due_date_at(text, at)) return true;
    from = at + 1;
  }
  return false;
}

// A date glued to the word before it ("on8/4/11", "tarehe2/1/26"), which no form finds since
// its first digit begins no word.
std::optional<Date> glued_date(const SearchText& text, const Date& today, bool kenyan_bank) {
  re2::StringPiece g[4];
  const bool capitals = !letter_cases(text).small;
  for (std::string_view small_word : {"on"sv, "tarehe"sv, "tar"sv}) {
    const std::string word = word_as_written(small_word, capitals);
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
      const size_t digit = at + word.size();
      if ((at > 0 && ascii_word_byte(text[at - 1])) || digit >= text.size() ||
          !ascii_digit(text[digit])) {
        continue;
      }
      DateCursor cursor(text, digit);
      if (dmy_form(cursor, g)) {
        if (auto d = day_month_date(text, g, today, kenyan_bank)) return d;
      }
    }
  }
  return std::nullopt;
}

// The month named first ("Jan 2, 2026", "January 2nd 2026"): its short form of three letters or
// its whole English or Kiswahili name, then the day and a four-digit year.
std::optional<Date> month_first_date(std::string_view text) {
  for (size_t at = 0; at + 3 < text.size(); ++at) {
    if (!ascii_letter(text[at]) || (at > 0 && ascii_word_byte(text[at - 1]))) continue;
    size_t end = at;
    while (end < text.size() && ascii_letter(text[end])) ++end;
    const int month = end - at >= 3 ? month_of_abbreviation(text.substr(at, 3)) : 0;
    const std::string_view word = text.substr(at, end - at);
    if (month == 0 || !whole_month_name(ascii_lower(word), month)) {
      at = end;
      continue;
    }
    DateCursor c(text, end + (end < text.size() && text[end] == '.' ? 1 : 0));
    re2::StringPiece day;
    re2::StringPiece year;
    if (!c.run_of(" ") || !c.digits(1, 2, &day)) continue;
    c.ordinal();
    c.one_of(",");
    if (!c.run_of(" ") || !c.digits(4, 4, &year) || year[0] != '2' || year[1] != '0' ||
        !c.word_ends()) {
      continue;
    }
    if (auto d = valid_date(parse_sms_year(view(year)), std::to_string(month), view(day))) {
      return d;
    }
  }
  return std::nullopt;
}

// A day and month with no year after a date's word ("on 02/01 at 10:00", "tarehe 2 Jan"): of the
// paste's year, or of the year before when that day is still to come.
std::optional<Date> yearless_date(std::string_view text, const Date& today) {
  const bool capitals = !letter_cases(text).small;
  for (std::string_view small_word : {"on "sv, "tarehe "sv, "mnamo "sv, "date: "sv}) {
    const std::string word = word_as_written(small_word, capitals);
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
      if (at > 0 && ascii_word_byte(text[at - 1])) continue;
      DateCursor c(text, at + word.size());
      re2::StringPiece day;
      re2::StringPiece month;
      int month_number = 0;
      if (!c.digits(1, 2, &day)) continue;
      DateCursor named = c;
      if (c.one_of("/.") && c.digits(1, 2, &month) && c.word_ends()) {
        month_number = small_number(view(month)).value_or(0);
        // A full stop or slash and a digit after it are a year or a time, not the end.
        const size_t end = static_cast<size_t>(month.data() - text.data()) + month.size();
        if (end + 1 < text.size() && (text[end] == '/' || text[end] == '.' || text[end] == ':') &&
            ascii_digit(text[end + 1])) {
          continue;
        }
      } else {
        named.ordinal();
        re2::StringPiece letters;
        if (!named.one_of(" ") || !named.month_letters(&letters)) continue;
        const size_t begin = static_cast<size_t>(letters.data() - text.data());
        size_t end = begin;
        while (end < text.size() && ascii_letter(text[end])) ++end;
        month_number = month_of_abbreviation(view(letters));
        const std::string name = ascii_lower(text.substr(begin, end - begin));
        if (month_number == 0 || !whole_month_name(name, month_number)) continue;
        // Digits after the month are its year: a whole date, which the forms read, or none.
        DateCursor after(text, end);
        re2::StringPiece year;
        if (after.run_of(" ,-") && after.digits(1, 9, &year)) continue;
      }
      if (month_number == 0) continue;
      const std::string month_text = std::to_string(month_number);
      auto d = valid_date(today.year, month_text, view(day));
      if (d && today < *d) d = valid_date(today.year - 1, month_text, view(day));
      if (d) return d;
    }
  }
  return std::nullopt;
}

// Whether a lower-cased text holds the short name of a month anywhere, English or Kiswahili:
// where it holds none, no date is written with one.
bool may_name_month(const KeywordText& lower) {
  return contains_any(lower, kMonthShortEnglish) || contains_any(lower, kMonthShortKiswahili);
}

// `month_names`: whether the text may write a month by its name (may_name_month); a text that
// does not is not searched for such a date.
std::optional<Date> find_date(const SearchText& text, const Date& today, bool kenyan_bank,
                              bool month_names) {
  const Patterns& p = patterns();
  re2::StringPiece g[4];
  const bool dashes = contains(text, "-");
  if ((dashes || has_year_then_slash(text)) && find_date_form(p.date_iso, iso_form, text, g)) {
    if (auto d = valid_date(parse_sms_year(view(g[1])), view(g[2]), view(g[3]))) return d;
  }
  if (month_names && find_date_not_due(p.date_day_month_name, day_month_name_form, text, g)) {
    if (const int month = month_of_abbreviation(view(g[2]))) {
      if (auto d = valid_date(parse_sms_year(view(g[3])), std::to_string(month), view(g[1]))) {
        return d;
      }
    }
  }
  if ((dashes || contains_any(text, {"/", "."})) &&
      find_date_not_due(p.date_dmy, dmy_form, text, g)) {
    // A sender that writes the month first ("2-28-2026") is seen where the day comes second.
    if (auto d = day_month_date(text, g, today, kenyan_bank)) return d;
  }
  if (auto d = glued_date(text, today, kenyan_bank)) return d;
  if (text.ascii && month_names) {
    if (auto d = month_first_date(text)) return d;
  }
  return yearless_date(text, today);
}

}  // namespace tindo::message
