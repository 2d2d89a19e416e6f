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
#include "momo/message/provider_forms.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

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
bool is_bank_sign_off(std::string_view sentence);
bool opens_with_bank(std::string_view lower);
bool signed_by_bank(const KeywordText& words);
bool says_east_shillings(const KeywordText& words);
bool heads_sentence(std::string_view lower, std::string_view phrase);
[[gnu::flatten]] std::string provider_of_text(std::string_view norm, const KeywordText& lower);

}  // namespace tindo::message
