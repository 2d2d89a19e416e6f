#pragma once

// A captured name made tidy: networks, phones, channels and labels taken off.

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
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

bool after_thanks(std::string_view lower, std::string_view name);
void drop_channel_word(std::string& name, bool case_told);
void drop_small_words_after(std::string& name);
bool number_follows(std::string_view lower, std::string_view name);
std::string with_initials_before(std::string_view norm, const std::string& name);
// A name that only says what kind of movement it was ("ATM CASH WITHDRAWAL", "airtime", "card
// purchase"), or an agent, whom a withdrawal does not name as its payee: no counterparty.
bool iequals_any(std::string_view word, std::initializer_list<std::string_view> words);
bool names_no_one(std::string_view payee);
std::optional<std::string> card_merchant(std::string_view norm);
void drop_payment_kind_after(std::string& name);
void end_name_without_case(std::string& name, std::string_view lower);
bool names_a_month(std::string_view name);
bool after_dial_code(std::string_view norm, std::string_view name);
bool by_in_note(std::string_view lower);
std::optional<std::string> merchant_paid_by_card(std::string_view name, std::string_view text);
std::string tidy_payee(std::optional<std::string> name, const SearchText& norm,
                       const KeywordText& lower, bool mpesa);
std::optional<std::string> labelled_party(const SearchText& norm, const KeywordText& lower,
                                          bool in);

}  // namespace tindo::message
