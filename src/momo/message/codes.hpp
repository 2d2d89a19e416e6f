/*
 * Declares the lookups that find a movement's code in a message, among them ones for labelled
 * references and ones for a code the message opens with; those that can miss return an optional,
 * to be tested before use.
 */
#pragma once

// A message's transaction code and references.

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

// The result is a view that owns no bytes, so the text it points into must outlive it; the same
// holds for the two helpers below.
std::string_view word_before(std::string_view lower, size_t pos);
std::string_view without_glued_word(std::string_view id);
std::string_view without_glued_date(std::string_view text, std::string_view value);
// Lower-casing can move bytes, so a position found in `lower` fits `text` only while both have the
// same length.
std::optional<std::string> labelled_reference(const SearchText& text, const KeywordText& lower);
std::optional<std::string> code_confirmed_later(const SearchText& text, const KeywordText& lower);
std::optional<std::string> rarely_labelled_reference(const SearchText& text,
                                                     const KeywordText& lower);
// A code found comes back as a string of its own, which stays valid after the message's text is
// gone.
std::optional<std::string> leading_code(std::string_view text);
std::optional<std::string> opening_code_at(std::string_view text, size_t at);
std::optional<std::string> opening_code_ascii(std::string_view text);
bool dated_letters_code(std::string_view code);
std::optional<std::string> opening_code(const SearchText& text);
std::optional<std::string> own_code_before_full_stop(std::string_view text);
std::optional<std::string> own_code_before_amount(std::string_view text);
std::optional<std::string> reference_of(const SearchText& text, const KeywordText& lower);

}  // namespace tindo::message
