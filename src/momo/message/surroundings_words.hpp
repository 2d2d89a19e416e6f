#pragma once

// The words of what surrounds a message, one table per language: a new form is a row here.

#include <array>
#include <string_view>

#include "momo/message/words.hpp"

namespace tindo::message {

// The opening of a sentence a provider appends to its confirmation with no full stop before it:
// a word in its own capital and what follows it ("" where any word may follow, "*" before a dial
// code). Calls to act, offers and limits, reminders, tariffs, warnings and thanks.
struct AdvertOpening {
  std::string_view word;
  std::string_view next;
};

inline constexpr AdvertOpening kAdvertOpeningsEnglish[] = {
    {"Save", "with "},      {"Save", "& "},      {"Save", "and "},  {"Save", "on "},
    {"Dial", "*"},          {"Download", ""},    {"Get", "a "},     {"Get", "up "},
    {"Get", "the "},        {"Earn", ""},        {"Borrow", ""},    {"Click", ""},
    {"Win", "up "},         {"Send", "using "},  {"Thank", "you "}, {"Your", "loan "},
    {"Your", "overdraft "}, {"Your", "Fuliza "}, {"Remember", ""},  {"Sending", ""},
    {"If", "you "},         {"Never", "share "}, {"Rate", "our "},  {"Buy", ""},
    {"To", "buy "},         {"To", "check "},    {"To", "get "},    {"Visit", ""},
    {"Enjoy", ""},          {"Reply", ""},       {"Tap", ""}};
// Download the app, dial, borrow, win, thanks, remember, sending, buy, do not give (your PIN).
inline constexpr AdvertOpening kAdvertOpeningsKiswahili[] = {
    {"Pakua", "App "}, {"Piga", "*"},  {"Kopa", ""},  {"Shinda", ""}, {"Asante", "kwa "},
    {"Kumbuka", ""},   {"Kutuma", ""}, {"Nunua", ""}, {"Usitoe", ""}};
// Thank you, you can.
inline constexpr AdvertOpening kAdvertOpeningsKinyarwanda[] = {{"Murakoze", ""}, {"Ushobora", ""}};
// Press (a dial code), thank you, you can.
inline constexpr AdvertOpening kAdvertOpeningsLuganda[] = {
    {"Kanda", "*"}, {"Webale", ""}, {"Osobola", ""}};

// Every opening, whatever its language: each word is asked of all of them alike.
inline constexpr auto kAdvertOpenings =
    joined_tables(kAdvertOpeningsEnglish, kAdvertOpeningsKiswahili, kAdvertOpeningsKinyarwanda,
                  kAdvertOpeningsLuganda);

// A word of a phone's stamp that names a day by how far it lies from today.
struct StampDay {
  std::string_view word;
  int days;
};
inline constexpr StampDay kStampDaysEnglish[] = {{"today", 0}, {"yesterday", -1}};
inline constexpr StampDay kStampDaysKiswahili[] = {{"leo", 0}, {"jana", -1}};
inline constexpr auto kStampDays = joined_tables(kStampDaysEnglish, kStampDaysKiswahili);

// The other words of a stamp line: of the time of day, the weekdays (also by their first three
// letters) and the separators a phone writes; the months, by their first three letters or more.
inline constexpr std::string_view kStampParts[] = {
    "at",     "am",      "pm",        "a.m",      "p.m",    "-",        "|",
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
inline constexpr std::string_view kStampMonths[] = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

}  // namespace tindo::message
