#pragma once

// Which service sent a message: its own forms, openings and sign-offs.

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

#include "base/dates.hpp"
#include "base/text.hpp"
#include "momo/import_records.hpp"
#include "momo/keywords.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

// The services the books know, each with the words that name it and, for messages that name
// none, the marks of its own form of message. A word counts only where the message speaks of
// itself: a name in a counterparty's slot ("from Airtel Money", "to M-PESA 2547…", "- Mixx by
// Yas") or another service's reference label ("M-Pesa Ref") is someone else's.
struct ProviderForm {
  const char* provider;
  std::initializer_list<std::string_view> words;
  // Lower-case marks anywhere in the message; "a|b" needs both.
  std::initializer_list<std::string_view> marks;
  // Marks the message begins with, as written (the capitals are part of the form).
  std::initializer_list<std::string_view> openings;
};

bool in_counterparty_slot(std::string_view lower, size_t at, size_t length);
bool names_itself(std::string_view lower, std::string_view word);
// The run of capitals and digits a code is written in, from `at`: where it ends, and whether it
// holds a letter and a digit.
struct CapitalsRun {
  size_t end;
  bool letter;
  bool digit;
};

CapitalsRun capitals_run(std::string_view text, size_t at, bool small = false);
bool has_mpesa_opening(std::string_view norm, bool small);
bool has_airtel_opening(std::string_view norm, bool small);
bool has_word_start(std::string_view text, std::string_view word);
bool has_all_parts(const KeywordText& lower, std::string_view mark);
bool bank_names_itself(std::string_view lower);
bool has_airtel_id(std::string_view norm);
bool speaks_of_other_account(std::string_view lower);
bool names_other_side(std::string_view lower, std::string_view network);
bool all_small(std::string_view norm);
bool has_airtel_service_code(const KeywordText& lower);
// Whether the message opens with a bank's name and a colon ("Centenary: Dear …", "dfcu: Your
// account …"): the bank speaks, whatever wallet it names.
inline constexpr std::string_view kSigningBanks[] = {
    "centenary", "stanbic", "dfcu", "absa",     "equity",          "kcb", "ncba",
    "crdb",      "nmb",     "nbc",  "postbank", "housing finance", "i&m", "dtb",
    "coop",      "co-op",   "exim", "azania",   "family bank"};

bool is_bank_sign_off(std::string_view sentence);
bool opens_with_bank(std::string_view lower);
bool signed_by_bank(const KeywordText& words);
bool says_east_shillings(const KeywordText& words);
bool heads_sentence(std::string_view lower, std::string_view phrase);
[[gnu::flatten]] std::string provider_of_text(std::string_view norm, const KeywordText& lower);

}  // namespace tindo::message
