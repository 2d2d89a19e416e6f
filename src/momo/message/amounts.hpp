#pragma once

// The amounts of a message: the money moved with its currency, the fee, the taxes and the
// balance, and the numbers they are written with.

#include <re2/re2.h>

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
#include "momo/message/pattern.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

std::optional<int64_t> amount_number(std::string_view text, int* hundredths = nullptr);
std::optional<int64_t> amount_hundredths(std::string_view text);
struct Span {
  size_t begin = 0;
  size_t end = 0;
  bool holds(size_t pos) const { return begin <= pos && pos < end; }
};

// Group 1 of the first pattern that matches, read as a number, with the whole match's span.
struct LabelledNumber {
  std::optional<int64_t> value;
  std::optional<Span> span;
};

Span span_of(std::string_view text, const re2::StringPiece& whole);
// The groups asked of a pattern whose number stands in group 1 or, for an amount with its
// number first, in a later one; and that number, from the first group that matched.
inline constexpr int kMostGroups = 4;

int number_groups(const Pattern& p);
re2::StringPiece number_of(const re2::StringPiece* groups, int count);
bool balance_label_between(const SearchText& text, const re2::StringPiece* groups, int count);
bool names_fees_paid_for(std::string_view text, size_t at);
LabelledNumber find_labelled(const SearchText& text, const Pattern& with_currency,
                             const Pattern& bare);
// Every match of a pattern, left to right, with its number; a visitor that answers a yes/no
// stops the search with its first no, as each further match may cost a search.
template <typename Visit>
void each_match(const Pattern& p, const SearchText& text, Visit visit) {
  re2::StringPiece groups[kMostGroups];
  const int count = number_groups(p);
  size_t from = 0;
  while (p.find(text, from, groups, count)) {
    const Span span = span_of(text, groups[0]);
    from = span.begin + std::max<size_t>(groups[0].size(), 1);
    const std::string_view number = view(number_of(groups, count));
    if constexpr (std::is_same_v<decltype(visit(span, number)), bool>) {
      if (!visit(span, number)) return;
    } else {
      visit(span, number);
    }
  }
}

std::string_view words_before_balance(std::string_view lower, size_t pos);
bool names_savings(std::string_view before);
bool names_business_pocket(std::string_view before);
LabelledNumber find_balance(const SearchText& text, std::string_view lower, bool pockets,
                            std::vector<Span>& reserved);
// The first amount above 0 that starts outside the fee and balance labels: every
// currency-first match before any number-first one.
struct MovedAmount {
  int64_t value = 0;
  // Written with a minus sign ("TZS -150000.00"): money taken from the account.
  bool negative = false;
  // Where the number stands in the text.
  size_t at = 0;
  // Read in a bank's own words with no currency ("a trxn of 1,790,590"), where a sign marks the
  // money taken.
  bool bare = false;
  // Written with its currency first, which comes before any written with its number first.
  bool currency_first = false;
  // A charge taken on its own, read from its fee's label: a line of it is no message of its
  // own in a paste, as the charge often closes the movement it was taken for.
  bool fee_alone = false;
  // Written with a plus sign ("Amount +5,000.00 UGX"): money put in.
  bool positive = false;
};

bool inside_code(std::string_view text, size_t at);
bool after_code_label(std::string_view text, size_t at);
bool after_place_number(std::string_view text, size_t at);
bool follows_amount(std::string_view text, size_t at);
std::optional<MovedAmount> find_amount_of(const Pattern& p, const SearchText& text,
                                          const std::vector<Span>& reserved,
                                          bool any_value = false);
std::optional<MovedAmount> find_amount(const SearchText& text, const std::vector<Span>& reserved);
std::optional<MovedAmount> find_bare_amount(const SearchText& text, const KeywordText& lower);
std::optional<MovedAmount> bare_number_after(const Pattern& label, const SearchText& text);
std::optional<MovedAmount> find_labelled_bare_amount(const SearchText& text,
                                                     const KeywordText& lower);
std::optional<MovedAmount> find_paid_total(const SearchText& text, const KeywordText& lower);
bool signed_by_account(const KeywordText& lower, size_t amount_at);
struct Amounts {
  LabelledNumber fee;
  // The taxes added to the fee; none of them is the money moved.
  std::vector<Span> taxes;
  LabelledNumber balance;
  std::optional<MovedAmount> amount;
  // Where no amount is read: the fee, taxes and every balance, which report the movement, and
  // then the limits, which do not.
  std::vector<Span> reserved;
  size_t reports = 0;
};

bool fee_is_total(std::string_view lower, size_t fee_begin);
bool included_tax(std::string_view lower, size_t tax_begin);
bool after_cash_out_word(std::string_view lower, size_t at);
bool inside_brackets(std::string_view text, size_t from, size_t at);
void reserve_fee_breakdown(std::string_view text, size_t fee_end, std::vector<Span>& reserved);
std::optional<MovedAmount> total_of_parts(const SearchText& text, std::string_view lower,
                                          const std::vector<Span>& reserved);
bool opens_field(std::string_view text, size_t at);
// A sum written code first at the start of `text` ("kes 33.00 incl", "tsh15,000.00 kwa"): the
// code's letters, the figures (without a closing stop) and the words after them; nothing when
// no letters and figures stand there.
struct CodedSum {
  std::string_view code;
  std::string_view figures;
  std::string_view after;
};

std::optional<CodedSum> coded_sum_at(std::string_view text);
LabelledNumber cost_with_tax(std::string_view lower);
Amounts read_amounts(const SearchText& norm, const KeywordText& lower);
std::vector<Span> sender_notes(std::string_view lower);
Amounts read_amounts_past_notes(std::string_view body, const SearchText& search,
                                const KeywordText& words);

}  // namespace tindo::message
