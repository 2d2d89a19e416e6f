/*
 * Declares the tests that decide which way a message's money went and what kind of movement it
 * was. Most answer yes or no about text already put in small letters, a few give a kind only where
 * one applies, and the last one gives a kind for the whole text.
 */
#pragma once

// The kind of a movement and its direction, read from its verbs and frames.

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
#include "momo/message/own_places.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

std::string_view greeted_name(std::string_view lower);
bool names_greeted_owner(std::string_view payee, std::string_view greeted);
// KeywordText carries the text with its pairs of bytes, so a keyword that is absent can be refused
// without a search; its text() gives the plain view that the string_view tests take.
bool sends_to_own_card(const KeywordText& lower);
// No value is a different answer from an empty view, so test the optional itself. The view owns no
// characters.
std::optional<std::string_view> subject_before_has(std::string_view text);
bool sent_by_named_other(const KeywordText& lower_text);
bool sent_to_own(const KeywordText& lower_text);
bool paid_in_by_payer(const KeywordText& lower_text);
bool names_both_accounts(const KeywordText& lower);
// The position counts bytes, not letters: in UTF-8 "dépôt de", the "de" starts at 8, not 6.
bool phone_number_at(std::string_view text, size_t at);
bool credits_a_wallet(std::string_view lower);
bool sent_to_bare_number(const KeywordText& lower_text);
bool deposited_by_another(const KeywordText& lower);
bool deposited_with_payers_note(const KeywordText& lower);
bool names_owners_account(std::string_view lower);
bool wallet_to_owners_account(std::string_view lower);
bool moved_to_owner(const KeywordText& lower_text);
bool says_received(std::string_view lower);
// An empty optional carries no kind at all, so check it before reading the guess.
std::optional<KindGuess> moved_between_accounts(std::string_view lower);
std::optional<KindGuess> float_kind(const KeywordText& lower);
bool earned_money(std::string_view lower);
bool says_money_received(const KeywordText& lower);
bool sender_slot(const KeywordText& lower_text);
std::optional<KindGuess> sent_to_own_wallet(const KeywordText& lower_text);
bool biller_received(const KeywordText& lower);
bool gives_cash_imperative(std::string_view lower);
bool commission_paid_to_owner(std::string_view lower);
// Unlike the optional guesses above, this returns a KindGuess for whatever text it is given.
KindGuess kind_of_text(const KeywordText& lower_text, bool mpesa);

}  // namespace tindo::message
