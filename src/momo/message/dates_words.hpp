#pragma once

// The names of the months, January first, one table a language. A month's short name is the
// first three letters of its name ("jan", Kiswahili "mac" for Machi); a date is read with its
// short name or its whole name. A new language's months are one more table here, read by
// month_of_abbreviation and whole_month_name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "momo/keywords.hpp"

namespace tindo::message {

inline constexpr std::string_view kMonthNamesEnglish[12] = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
inline constexpr std::string_view kMonthNamesKiswahili[12] = {
    "januari", "februari", "machi",    "aprili", "mei",     "juni",
    "julai",   "agosti",   "septemba", "oktoba", "novemba", "desemba"};

// The short names, asked of a text before a date with a month's name is searched for: where it
// holds none, no date is written with one.
inline constexpr Keyword kMonthShortEnglish[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                   "jul", "aug", "sep", "oct", "nov", "dec"};
inline constexpr Keyword kMonthShortKiswahili[12] = {"jan", "feb", "mac", "apr", "mei", "jun",
                                                     "jul", "ago", "sep", "okt", "nov", "des"};

// Whether each short name is its name's first three letters.
consteval bool short_names_fit(const Keyword (&short_names)[12],
                               const std::string_view (&names)[12]) {
  for (size_t m = 0; m < 12; ++m) {
    if (std::string_view(short_names[m]) != names[m].substr(0, 3)) return false;
  }
  return true;
}
static_assert(short_names_fit(kMonthShortEnglish, kMonthNamesEnglish));
static_assert(short_names_fit(kMonthShortKiswahili, kMonthNamesKiswahili));

// The months by the first letter of their short names, in every language: each letter's short
// names (at most four) with their months, so that a word is compared with its own letter's few.
struct MonthShortName {
  char second = 0;
  char third = 0;
  uint8_t month = 0;
};
inline constexpr size_t kMostShortNamesALetter = 4;
inline constexpr auto kMonthsByFirstLetter = [] {
  std::array<std::array<MonthShortName, kMostShortNamesALetter>, 26> by_letter{};
  for (const auto* names : {&kMonthNamesEnglish, &kMonthNamesKiswahili}) {
    for (size_t m = 0; m < 12; ++m) {
      const std::string_view name = (*names)[m];
      auto& slots = by_letter[static_cast<size_t>(name[0] - 'a')];
      for (MonthShortName& slot : slots) {
        if (slot.month != 0 && (slot.second != name[1] || slot.third != name[2])) continue;
        slot = {name[1], name[2], static_cast<uint8_t>(m + 1)};
        break;
      }
    }
  }
  return by_letter;
}();

// The month (1 to 12) of a short name in small letters, or 0.
constexpr int month_of_short_name(char first, char second, char third) {
  if (first < 'a' || first > 'z') return 0;
  for (const MonthShortName& name : kMonthsByFirstLetter[static_cast<size_t>(first - 'a')]) {
    if (name.second == second && name.third == third) return name.month;
  }
  return 0;
}

// Whether every short name of a table found a place above, with its own month.
consteval bool short_names_placed(const std::string_view (&names)[12]) {
  for (size_t m = 0; m < 12; ++m) {
    if (month_of_short_name(names[m][0], names[m][1], names[m][2]) != static_cast<int>(m + 1)) {
      return false;
    }
  }
  return true;
}
static_assert(short_names_placed(kMonthNamesEnglish));
static_assert(short_names_placed(kMonthNamesKiswahili));

}  // namespace tindo::message
