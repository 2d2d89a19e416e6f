#include "momo/message/hand_reader.hpp"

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
#include "momo/message/amounts_currencies.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// The patterns' \s.
bool space_byte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool digit_before(std::string_view text, size_t i, size_t limit) {
  return i < limit && ascii_digit(text[i]);
}

// "\b" right after a byte of a word.
bool word_ends_at(std::string_view text, size_t i) {
  return i >= text.size() || !ascii_word_byte(text[i]);
}

// The lower-case `word` at `at` in any case, wholly before `limit`.
bool word_at(std::string_view text, size_t at, size_t limit, std::string_view word) {
  if (at > limit || limit - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (lower_ascii(text[at + k]) != word[k]) return false;
  }
  return true;
}

// Whether lower-case `word`, or its plural in "s", stands in `lower` as a whole word: "pin", not
// the "pin" of "KAPINGA" or "SHIPPING"; "offer", not "OFFERING".
bool has_word(std::string_view lower, std::string_view word) {
  for (size_t at = lower.find(word); at != std::string_view::npos; at = lower.find(word, at + 1)) {
    size_t end = at + word.size();
    if (end < lower.size() && lower[end] == 's') ++end;
    if ((at == 0 || !ascii_word_byte(lower[at - 1])) && word_ends_at(lower, end)) return true;
  }
  return false;
}

size_t past_spaces(std::string_view text, size_t i, size_t limit) {
  while (i < limit && space_byte(text[i])) ++i;
  return i;
}

// Where the number of an amount that begins at `at` ends, as kAmountNumber reads it.
size_t amount_number_end(std::string_view text, size_t at, size_t limit) {
  // Most amounts have digits alone, or commas before groups of three, which end as the last
  // way reads them.
  size_t digits_end = at;
  while (digit_before(text, digits_end, limit)) ++digits_end;
  const char split = digits_end < limit ? text[digits_end] : '\0';
  if (split != ' ' && split != '\'' && split != '.' && split != ',') return digits_end;
  if (split == ',' && digit_before(text, digits_end + 3, limit) &&
      digit_before(text, digits_end + 2, limit) && digit_before(text, digits_end + 1, limit)) {
    size_t end = digits_end + 4;
    while (end < limit && (ascii_digit(text[end]) || text[end] == ',')) ++end;
    if (end < limit && text[end] == '.' && digit_before(text, end + 1, limit)) {
      end += digit_before(text, end + 2, limit) ? 3 : 2;
    }
    return end;
  }
  return *each_number_end(text, at, limit, false,
                          [](size_t end) { return std::optional<size_t>(end); });
}

// The currency tables are the patterns' own words, in their order.
static_assert(spells_words(kCurrencyAmount, "(?:", kCurrenciesBeforeNumber, R"(|\$))"));
static_assert(spells_words(kNumberCurrency, R"(\s*(?:(?:)", kCurrenciesAfterNumber, R"()\b)"));
static_assert(spells_words(kNumberCurrency, R"(([0-9]{1,2})\s*(?:(?:)", kCurrenciesWorthMuch,
                           R"()\b)"));
static_assert(spells_words(kLabelledAmount, R"(\s*(?:(?:)", kCurrenciesAfterNumber, R"()\b)"));
static_assert(spells_words(kLabelledAmount, R"(([0-9]{1,2})\s*(?:(?:)", kCurrenciesAfterNumber,
                           R"()\b)"));

// kCurrencyAmount (and Patterns::amount_currency_number): a currency word or "$", maybe the
// bracket that closes it, a blank, a full stop or colon ("Amount (KES): 1,500.00", "Amt KES:
// 80") or a sign, and the number.
std::optional<HandMatch> currency_amount_at(std::string_view text, size_t at, size_t limit) {
  constexpr const auto& kWords = kCurrenciesBeforeNumber;
  // The words that begin with each letter, as bits in the order of kWords: most places begin
  // none, and the others are compared with their own letter's few words only.
  static constexpr std::array<uint16_t, 26> kByFirstLetter = [] {
    std::array<uint16_t, 26> by_letter{};
    for (size_t w = 0; w < std::size(kWords); ++w) {
      by_letter[static_cast<size_t>(kWords[w][0] - 'a')] |= static_cast<uint16_t>(1u << w);
    }
    return by_letter;
  }();
  // \)?\s?[.:]?\s*[-+]? and the number, after a currency that ends at `i`.
  auto number_after = [&](size_t i) -> std::optional<HandMatch> {
    if (i < limit && text[i] == ')') ++i;
    if (i < limit && space_byte(text[i])) ++i;
    if (i < limit && (text[i] == '.' || text[i] == ':')) ++i;
    i = past_spaces(text, i, limit);
    if (i < limit && (text[i] == '-' || text[i] == '+')) ++i;
    if (!digit_before(text, i, limit)) return std::nullopt;
    const size_t end = amount_number_end(text, i, limit);
    return HandMatch{end, i, end};
  };
  if (at >= limit) return std::nullopt;
  if (text[at] == '$') return number_after(at + 1);
  const char first = lower_ascii(text[at]);
  if (first < 'a' || first > 'z') return std::nullopt;
  for (unsigned words = kByFirstLetter[static_cast<size_t>(first - 'a')]; words != 0;
       words &= words - 1) {
    const std::string_view word = kWords[std::countr_zero(words)];
    if (!word_at(text, at, limit, word)) continue;
    if (auto m = number_after(at + word.size())) return m;
  }
  return std::nullopt;
}

// kLabelledAmount: an amount with its currency first (the number in group 1), or with its
// number first (group 2, or 3 for a short one).
std::optional<HandMatch> labelled_amount_at(std::string_view text, size_t at, size_t limit) {
  if (at >= limit) return std::nullopt;
  if (!ascii_digit(text[at])) return currency_amount_at(text, at, limit);
  if (auto m = number_first_at(text, at, limit, true)) {
    ++m->group;
    return m;
  }
  return std::nullopt;
}

// [^0-9]{0,most}? and then a currency amount: the shortest gap that leads to one.
std::optional<HandMatch> amount_after_gap(std::string_view text, size_t at, size_t most,
                                          size_t limit) {
  for (size_t i = at; i <= at + most && i < limit; ++i) {
    if (i > at && ascii_digit(text[i - 1])) break;
    if (auto m = labelled_amount_at(text, i, limit)) return m;
  }
  return std::nullopt;
}

// The end of `first`, blanks and `second` at `at`, or nothing.
std::optional<size_t> two_words_end(std::string_view text, size_t at, size_t limit,
                                    std::string_view first, std::string_view second) {
  if (!word_at(text, at, limit, first)) return std::nullopt;
  const size_t i = past_spaces(text, at + first.size(), limit);
  if (i == at + first.size() || !word_at(text, i, limit, second)) return std::nullopt;
  return i + second.size();
}

// Patterns::fee_amount. Its ways that begin with the same letter are tried in the pattern's
// order; ways that begin with different letters never both match.
std::optional<HandMatch> fee_amount_at(std::string_view text, size_t at, size_t limit) {
  if (at >= limit) return std::nullopt;
  auto short_gap = [&](size_t e) { return amount_after_gap(text, e, 14, limit); };
  switch (lower_ascii(text[at])) {
    case 'f':
      return after_word(text, at, limit, "fee", "s", false, short_gap);
    case 'c':
      if (auto m = after_word(text, at, limit, "charge", "s", true, short_gap)) return m;
      if (auto m = after_word(text, at, limit, "commission", "", false, short_gap)) return m;
      // A label touching its currency ("ChargeUGX 7,000").
      if (word_at(text, at, limit, "charge")) return labelled_amount_at(text, at + 6, limit);
      return std::nullopt;
    case 't':
      if (auto e = two_words_end(text, at, limit, "transaction", "cost")) return short_gap(*e);
      return std::nullopt;
    case 'w':
      if (auto e = two_words_end(text, at, limit, "were", "charged")) return short_gap(*e);
      return std::nullopt;
    case 'a':
      // "and charged"; "ada" is tried below.
      if (auto e = two_words_end(text, at, limit, "and", "charged")) return short_gap(*e);
      break;
    default:
      break;
  }
  for (std::string_view word : {"gharama"sv, "ada"sv, "makato"sv}) {
    if (!word_at(text, at, limit, word)) continue;
    const size_t end = at + word.size();
    if (!word_ends_at(text, end)) return std::nullopt;
    // (?:\s+ya\s+\w+)?, its word given back a byte at a time.
    const size_t ya = past_spaces(text, end, limit);
    const size_t word_begin = past_spaces(text, ya + 2, limit);
    if (ya > end && word_at(text, ya, limit, "ya") && word_begin > ya + 2) {
      size_t word_end = word_begin;
      while (word_end < limit && ascii_word_byte(text[word_end])) ++word_end;
      for (size_t e = word_end; e > word_begin; --e) {
        if (auto m = short_gap(e)) return m;
      }
    }
    return short_gap(end);
  }
  if (auto e = two_words_end(text, at, limit, "igiciro", "cya")) {
    const size_t i = past_spaces(text, *e, limit);
    if (i > *e && word_at(text, i, limit, "serivisi")) return short_gap(i + 8);
  }
  return std::nullopt;
}

// Patterns::balance_amount, its ways taken by their first letter as in fee_amount_at.
std::optional<HandMatch> balance_amount_at(std::string_view text, size_t at, size_t limit) {
  // Every way begins a word.
  if (at >= limit || (at > 0 && ascii_word_byte(text[at - 1]))) return std::nullopt;
  auto short_gap = [&](size_t e) { return amount_after_gap(text, e, 14, limit); };
  auto amount_at = [&](size_t e) { return labelled_amount_at(text, e, limit); };
  switch (lower_ascii(text[at])) {
    case 'n':
      // "new balance" and a word's end, then a short gap.
      if (auto e = two_words_end(text, at, limit, "new", "balance"); e && word_ends_at(text, *e)) {
        return short_gap(*e);
      }
      return std::nullopt;
    case 'a': {
      if (!word_at(text, at, limit, "avail")) return std::nullopt;
      const size_t avail_end = at + (word_at(text, at + 5, limit, "able") ? 9 : 5);
      const size_t bal = past_spaces(text, avail_end, limit);
      if (bal > avail_end) {
        if (auto m = after_word(text, bal, limit, "bal", "ance", true, short_gap)) return m;
      }
      // "avail:", then the amount.
      if (bal < limit && text[bal] == ':') return amount_at(past_spaces(text, bal + 1, limit));
      return std::nullopt;
    }
    case 'b':
      if (auto m = after_word(text, at, limit, "bal", "ance", true, short_gap)) return m;
      // A balance word touching its amount.
      if (auto m = after_word(text, at, limit, "bal", "ance", false, amount_at)) return m;
      break;
    case 'u':
      // Kinyarwanda "usigaranye" (what you have left).
      if (word_at(text, at, limit, "usigaranye") && word_ends_at(text, at + 10)) {
        return short_gap(at + 10);
      }
      break;
    case 'm':
      if (word_at(text, at, limit, "mufite")) {
        const size_t i = past_spaces(text, at + 6, limit);
        if (i > at + 6) return amount_at(i);
      }
      return std::nullopt;
    default:
      break;
  }
  for (std::string_view word : {"salio"sv, "baki"sv, "ubwizigamire"sv}) {
    if (word_at(text, at, limit, word) && word_ends_at(text, at + word.size())) {
      return amount_after_gap(text, at + word.size(), 40, limit);
    }
  }
  return std::nullopt;
}

// Where a currency word after a number ends, after blanks at `at`: a currency's word ends
// a word ("50 KES", never "50 ushers"), the "/=" or "/-" of shillings needs no end.
std::optional<size_t> currency_after_end(std::string_view text, size_t at, size_t limit) {
  const size_t i = past_spaces(text, at, limit);
  if (i + 1 < limit && text[i] == '/' && (text[i + 1] == '=' || text[i + 1] == '-')) return i + 2;
  for (std::string_view word : kCurrenciesAfterNumber) {
    if (word_at(text, i, limit, word) && word_ends_at(text, i + word.size())) {
      return i + word.size();
    }
  }
  return std::nullopt;
}

// An amount with its number first, which every match of begins with a digit that begins a
// word: the first end of the number that a currency follows; else a whole number of one or two
// digits (group 2) before "/=" or "/-" or, where `any_currency` is false, before shillings of
// Kenya or francs of Rwanda only, which are worth so much that a few of them are money
// ("Wohereje 50 RWF", "50 KES"). After a fee's or balance's label any currency may follow.
std::optional<HandMatch> number_first_at(std::string_view text, size_t at, size_t limit,
                                         bool any_currency) {
  // The digits a masked account number shows after its stars ("A/C ***567 TZS …") are no
  // amount; one star ends a USSD code's part ("*165*S*5000 RWF transferred").
  if (!digit_before(text, at, limit) || (at > 0 && ascii_word_byte(text[at - 1])) ||
      (at > 1 && text[at - 1] == '*' && text[at - 2] == '*')) {
    return std::nullopt;
  }
  auto currency_follows = [&](size_t number_end) -> std::optional<HandMatch> {
    if (auto end = currency_after_end(text, number_end, limit)) {
      return HandMatch{*end, at, number_end};
    }
    return std::nullopt;
  };
  if (auto m = each_number_end(text, at, limit, true, currency_follows)) return m;
  size_t digits_end = at;
  while (digit_before(text, digits_end, limit)) ++digits_end;
  if (digits_end - at > 2) return std::nullopt;
  const std::optional<size_t> end = currency_after_end(text, digits_end, limit);
  if (!end) return std::nullopt;
  if (!any_currency && text[*end - 1] != '=' && text[*end - 1] != '-') {
    const size_t i = past_spaces(text, digits_end, limit);
    const bool worth_much = std::ranges::any_of(kCurrenciesWorthMuch, [&](std::string_view word) {
      return word_at(text, i, limit, word) && i + word.size() == *end;
    });
    if (!worth_much) return std::nullopt;
  }
  return HandMatch{*end, at, digits_end, 2};
}

// Patterns::amount_number_currency.
std::optional<HandMatch> number_currency_at(std::string_view text, size_t at, size_t limit) {
  return number_first_at(text, at, limit, false);
}

// "(?i)\b" and then the first of `words` that stands at `at`: where it ends.
std::optional<size_t> word_of_at(std::string_view text, size_t at, size_t limit,
                                 std::initializer_list<Keyword> words) {
  if (at > 0 && ascii_word_byte(text[at - 1])) return std::nullopt;
  for (std::string_view word : words) {
    if (word_at(text, at, limit, word)) return at + word.size();
  }
  return std::nullopt;
}

// \s+ from `at`: where it ends, or nothing when no blank stands there.
std::optional<size_t> blanks_end(std::string_view text, size_t at, size_t limit) {
  const size_t end = past_spaces(text, at, limit);
  return end > at ? std::optional<size_t>(end) : std::nullopt;
}

// (?i)\b(?:to|from|kutoka|kuva\s+kuri|kuri|eri|okuva\s+ku|par)\s+(?:-\s+)?\(?
std::optional<size_t> to_from_part(std::string_view text, size_t at, size_t limit) {
  std::optional<size_t> label = word_of_at(text, at, limit, {"to", "from", "kutoka"});
  // The two-word labels are the only ones beginning "kuv" and "oku".
  if (!label && (at == 0 || !ascii_word_byte(text[at - 1]))) {
    label = two_words_end(text, at, limit, "kuva", "kuri");
    if (!label) label = two_words_end(text, at, limit, "okuva", "ku");
  }
  if (!label) label = word_of_at(text, at, limit, {"kuri", "eri", "par"});
  if (!label) return std::nullopt;
  std::optional<size_t> end = blanks_end(text, *label, limit);
  // A dash set between the slot and the name ("to - NAME 043****150").
  if (end && *end < limit && text[*end] == '-') {
    if (const std::optional<size_t> past = blanks_end(text, *end + 1, limit)) end = past;
  }
  if (end && *end < limit && text[*end] == '(') ++*end;
  return end;
}

// (?i)\b(?:for|at|with|via(?:\s+pos(?:\s+at)?)?)\s+
std::optional<size_t> for_via_part(std::string_view text, size_t at, size_t limit) {
  // The labels begin with different letters: the one that stands is the only way.
  if (const std::optional<size_t> label = word_of_at(text, at, limit, {"for", "at", "with"})) {
    return blanks_end(text, *label, limit);
  }
  if (!word_of_at(text, at, limit, {"via"})) return std::nullopt;
  // "via pos at", "via pos", "via": the longer first.
  if (const std::optional<size_t> pos = two_words_end(text, at, limit, "via", "pos")) {
    if (const std::optional<size_t> pos_at = two_words_end(text, *pos - 3, limit, "pos", "at")) {
      if (auto end = blanks_end(text, *pos_at, limit)) return end;
    }
    if (auto end = blanks_end(text, *pos, limit)) return end;
  }
  return blanks_end(text, at + 3, limit);
}

// (?i)\bfor\s+(?:(?:phone|mobile|meter|account|customer)(?:\s+(?:number|no\.?))?|[A-Za-z]
// [A-Za-z0-9 .&']{0,40}?\s+(?:-|–))\s+\+?\d{4,}\s+(?:of|-|–)\s+: the number paid for, with its
// label or its holder's name, before the biller. Each repeat of blanks or digits is taken whole,
// as what follows it cannot begin one; the dash beyond ASCII never stands in ASCII text.
std::optional<size_t> bill_of_part(std::string_view text, size_t at, size_t limit) {
  const std::optional<size_t> label = word_of_at(text, at, limit, {"for"});
  const std::optional<size_t> slot = label ? blanks_end(text, *label, limit) : std::nullopt;
  if (!slot) return std::nullopt;
  // \s+\+?\d{4,}\s+(?:of|-)\s+ from `i`.
  auto number_of = [&](size_t i) -> std::optional<size_t> {
    std::optional<size_t> number = blanks_end(text, i, limit);
    if (!number) return std::nullopt;
    if (*number < limit && text[*number] == '+') ++*number;
    size_t digits = *number;
    while (digit_before(text, digits, limit)) ++digits;
    if (digits - *number < 4) return std::nullopt;
    const std::optional<size_t> next = blanks_end(text, digits, limit);
    if (!next) return std::nullopt;
    if (word_at(text, *next, limit, "of")) {
      if (auto end = blanks_end(text, *next + 2, limit)) return end;
    }
    if (*next < limit && text[*next] == '-') return blanks_end(text, *next + 1, limit);
    return std::nullopt;
  };
  for (std::string_view word : {"phone"sv, "mobile"sv, "meter"sv, "account"sv, "customer"sv}) {
    if (!word_at(text, *slot, limit, word)) continue;
    const size_t end = *slot + word.size();
    // (?:\s+(?:number|no\.?))?, its longer ways first.
    if (const std::optional<size_t> blanks = blanks_end(text, end, limit)) {
      if (word_at(text, *blanks, limit, "number")) {
        if (auto r = number_of(*blanks + 6)) return r;
      }
      if (word_at(text, *blanks, limit, "no")) {
        const size_t no = *blanks + 2;
        if (no < limit && text[no] == '.') {
          if (auto r = number_of(no + 1)) return r;
        }
        if (auto r = number_of(no)) return r;
      }
    }
    if (auto r = number_of(end)) return r;
  }
  // A name of up to 41 characters, as short as it can be, and a dash after blanks.
  if (*slot >= limit || !ascii_letter(text[*slot])) return std::nullopt;
  auto name_byte = [](char c) {
    return ascii_letter(c) || ascii_digit(c) || c == ' ' || c == '.' || c == '&' || c == '\'';
  };
  for (size_t e = *slot + 1; e <= *slot + 41; ++e) {
    if (const std::optional<size_t> dash = blanks_end(text, e, limit);
        dash && *dash < limit && text[*dash] == '-') {
      if (auto r = number_of(*dash + 1)) return r;
    }
    if (e >= limit || !name_byte(text[e])) break;
  }
  return std::nullopt;
}

// (?i)\b(?:via|at|with|through|by|kwa)\s+agent(?::\s+|\s+)(?:\d{4,}\s+)?: an agent's slot
// before the name, maybe with the agent's number. The labels begin with different letters, and
// each run of blanks or digits is taken whole, as a letter or the name follows it.
std::optional<size_t> agent_part(std::string_view text, size_t at, size_t limit) {
  const std::optional<size_t> label =
      word_of_at(text, at, limit, {"via", "at", "with", "through", "by", "kwa"});
  const std::optional<size_t> agent = label ? blanks_end(text, *label, limit) : std::nullopt;
  if (!agent || !word_at(text, *agent, limit, "agent")) return std::nullopt;
  const size_t end = *agent + 5;
  const std::optional<size_t> name = end < limit && text[end] == ':'
                                         ? blanks_end(text, end + 1, limit)
                                         : blanks_end(text, end, limit);
  if (!name) return std::nullopt;
  // (?:\d{4,}\s+)?: the agent's number before its name.
  size_t digits = *name;
  while (digits < limit && ascii_digit(text[digits])) ++digits;
  if (digits - *name >= 4) {
    if (const std::optional<size_t> after = blanks_end(text, digits, limit)) return after;
  }
  return name;
}

// (?:agent:?\s+|wakala\s+|lipa\s+namba\s+|paybill\s+|till\s+)?: the word a number may follow
// in its slot, with its blanks; where the number begins.
size_t number_slot_word_end(std::string_view text, size_t i, size_t limit) {
  std::optional<size_t> word;
  if (word_at(text, i, limit, "agent")) {
    word = i + 5;
    if (*word < limit && text[*word] == ':') ++*word;
  } else if (word_at(text, i, limit, "wakala")) {
    word = i + 6;
  } else if (word_at(text, i, limit, "paybill")) {
    // "to Paybill 123456 (NAME)", "to Till 123456 NAME": the business after its number.
    word = i + 7;
  } else if (word_at(text, i, limit, "till")) {
    word = i + 4;
  } else {
    word = two_words_end(text, i, limit, "lipa", "namba");
  }
  if (word) {
    if (const std::optional<size_t> after = blanks_end(text, *word, limit)) i = *after;
  }
  return i;
}

// (?:\s*\((?:airtel|mtn|…)\))?(?:\s*[,\-(\[]\s*|\s+) after a number that ends at `end`: the
// number's network in brackets, and the mark or blanks before the name.
std::optional<size_t> after_slot_number(std::string_view text, size_t end, size_t limit) {
  if (const size_t open = past_spaces(text, end, limit); open < limit && text[open] == '(') {
    for (std::string_view network : {"airtel"sv, "mtn"sv, "safaricom"sv, "vodacom"sv, "tigo"sv,
                                     "halotel"sv, "mixx"sv, "ttcl"sv}) {
      const size_t close = open + 1 + network.size();
      if (word_at(text, open + 1, limit, network) && close < limit && text[close] == ')') {
        end = close + 1;
        break;
      }
    }
  }
  const size_t mark = past_spaces(text, end, limit);
  if (mark < limit &&
      (text[mark] == ',' || text[mark] == '-' || text[mark] == '(' || text[mark] == '[')) {
    return past_spaces(text, mark + 1, limit);
  }
  return blanks_end(text, end, limit);
}

// \d{3,4}(?:\s\d{3}){2,3} from `i` and what follows it: a number written in groups ("256 772
// 111 222"), its longer ways first.
std::optional<size_t> grouped_slot_number(std::string_view text, size_t i, size_t limit) {
  for (size_t lead = 4; lead >= 3; --lead) {
    size_t end = i;
    while (end - i < lead && digit_before(text, end, limit)) ++end;
    if (end - i != lead) continue;
    size_t ends[4] = {};
    size_t groups = 0;
    while (groups < 3 && end + 3 < limit && space_byte(text[end]) &&
           digit_before(text, end + 1, limit) && digit_before(text, end + 2, limit) &&
           digit_before(text, end + 3, limit)) {
      end += 4;
      ends[++groups] = end;
    }
    for (; groups >= 2; --groups) {
      if (auto after = after_slot_number(text, ends[groups], limit)) return after;
    }
  }
  return std::nullopt;
}

// (?i)\b(?:to|from|kutoka|toka|kwa|kwenda|kuri|kupitia)\s+(?:agent:?\s+|wakala\s+|lipa\s+namba\s+|paybill\s+|till\s+)?\+?
// (?:\d{3,4}(?:\s\d{3}){2,3}|\d{4,}[X*]*|…)(?:\s*\((?:airtel|…)\))?(?:\s*[,\-(\[]\s*|\s+). Each
// repeat stops where nothing after it could follow, so the first way of matching takes each of
// them whole; a number in groups is tried with its most groups first.
std::optional<size_t> number_name_part(std::string_view text, size_t at, size_t limit) {
  const std::optional<size_t> label = word_of_at(
      text, at, limit, {"toka", "to", "from", "kutoka", "kwa", "kwenda", "kuri", "kupitia"});
  if (!label) return std::nullopt;
  const std::optional<size_t> blanks = blanks_end(text, *label, limit);
  if (!blanks) return std::nullopt;
  size_t i = number_slot_word_end(text, *blanks, limit);
  if (i < limit && text[i] == '+') ++i;
  if (auto after = grouped_slot_number(text, i, limit)) return after;
  size_t digits_end = i;
  while (digit_before(text, digits_end, limit)) ++digits_end;
  size_t end = digits_end;
  while (end < limit && (text[end] == 'X' || text[end] == 'x' || text[end] == '*')) ++end;
  if (digit_before(text, end, limit)) {
    // Masked in its middle ("254****613"): two digits at least on each side of two marks.
    if (digits_end - i < 2 || end - digits_end < 2) return std::nullopt;
    const size_t tail = end;
    while (digit_before(text, end, limit)) ++end;
    if (end - tail < 2) return std::nullopt;
  } else if (digits_end - i < 4) {
    return std::nullopt;
  }
  return after_slot_number(text, end, limit);
}

// [A-Za-z0-9][A-Za-z0-9.]{4,}[A-Za-z0-9]: the run of letters, digits and full stops, given
// back to its last letter or digit.
std::optional<size_t> code_part(std::string_view text, size_t at, size_t limit) {
  auto letter_or_digit = [](char c) { return ascii_letter(c) || ascii_digit(c); };
  if (at >= limit || !letter_or_digit(text[at])) return std::nullopt;
  size_t run = at + 1;
  while (run < limit && (letter_or_digit(text[run]) || text[run] == '.')) ++run;
  for (size_t end = run; end > at + 5; --end) {
    if (letter_or_digit(text[end - 1])) return end;
  }
  return std::nullopt;
}

// The label of a transaction's code at `at`, read as its pattern (kCodeLabel) reads it: each
// label's ways are tried in the pattern's order, a part that may be left out taken first, until
// a word ends after one. A run of blanks is always taken whole, as a letter follows it. Labels
// that begin with different letters never both stand at one place: only the first letter's
// are tried.
struct CodeLabelReader {
  std::string_view text;
  size_t at;
  size_t limit;
  char first;

  // \b\s*[:#.(]{0,2}\s* after a label that ends at `e`.
  std::optional<size_t> after_label(size_t e) const {
    // A label may end with its full stop ("Ref.ABC123"), where a word must begin.
    if (ascii_word_byte(text[e - 1]) == !word_ends_at(text, e)) return std::nullopt;
    auto mark = [](char c) { return c == ':' || c == '#' || c == '.' || c == '('; };
    size_t i = past_spaces(text, e, limit);
    if (i < limit && mark(text[i])) ++i;
    if (i < limit && mark(text[i])) ++i;
    return past_spaces(text, i, limit);
  }
  // `word` after blanks (`blanks` of them at least) from `e`: where it ends.
  std::optional<size_t> word_after(size_t e, std::string_view word, bool blanks) const {
    const size_t i = past_spaces(text, e, limit);
    if ((blanks && i == e) || !word_at(text, i, limit, word)) return std::nullopt;
    return i + word.size();
  }
  // An optional part read from `e` (nothing when it is not there), then the rest.
  template <typename Rest>
  static auto optional_then(std::optional<size_t> part, size_t e, Rest rest) {
    if (part) {
      if (auto r = rest(*part)) return r;
    }
    return rest(e);
  }
  // (?:\s+is)? and the label's end.
  std::optional<size_t> maybe_is(size_t e) const {
    return optional_then(word_after(e, "is", true), e,
                         [this](size_t end) { return after_label(end); });
  }

  // financial\s+transaction\s+id, transaction\s+(?:id|code)
  std::optional<size_t> transaction_id() const {
    if (auto e = first == 'f' ? two_words_end(text, at, limit, "financial", "transaction")
                              : std::nullopt) {
      if (auto id = word_after(*e, "id", true)) {
        if (auto r = after_label(*id)) return r;
      }
    }
    if (first == 't' && word_at(text, at, limit, "transaction")) {
      for (std::string_view word : {"id"sv, "code"sv}) {
        if (auto e = word_after(at + 11, word, true)) {
          if (auto r = after_label(*e)) return r;
        }
      }
    }
    return std::nullopt;
  }
  // trans(?:action)?\.?\s*id, txn\s*id, tx\s*id, tnx, tid
  std::optional<size_t> short_transaction_id() const {
    if (first != 't') return std::nullopt;
    if (word_at(text, at, limit, "trans")) {
      const size_t trans = at + 5;
      auto from_dot = [&](size_t e) {
        const bool dot = e < limit && text[e] == '.';
        return optional_then(dot ? std::optional<size_t>(e + 1) : std::nullopt, e,
                             [&](size_t d) -> std::optional<size_t> {
                               if (auto id = word_after(d, "id", false)) return after_label(*id);
                               return std::nullopt;
                             });
      };
      const bool action = word_at(text, trans, limit, "action");
      if (auto r = optional_then(action ? std::optional<size_t>(trans + 6) : std::nullopt, trans,
                                 from_dot)) {
        return r;
      }
    }
    for (std::string_view word : {"txn"sv, "tx"sv}) {
      if (!word_at(text, at, limit, word)) continue;
      if (auto id = word_after(at + word.size(), "id", false)) {
        if (auto r = after_label(*id)) return r;
      }
    }
    for (std::string_view word : {"tnx"sv, "tid"sv}) {
      if (word_at(text, at, limit, word)) {
        if (auto r = after_label(at + 3)) return r;
      }
    }
    return std::nullopt;
  }
  // (?:bank)?ref(?:erence)?\.?(?:\s*(?:no|number))?(?:\s+is)?, receipt\s+number(?:\s+is)?
  std::optional<size_t> reference() const {
    for (const bool bank : {true, false}) {
      if (first != 'b' && first != 'r') break;
      const size_t ref = bank ? at + 4 : at;
      if ((bank && !word_at(text, at, limit, "bank")) || !word_at(text, ref, limit, "ref")) {
        continue;
      }
      auto from_number = [&](size_t e) -> std::optional<size_t> {
        for (std::string_view word : {"no"sv, "number"sv}) {
          if (auto n = word_after(e, word, false)) {
            if (auto r = maybe_is(*n)) return r;
          }
        }
        return maybe_is(e);
      };
      auto from_dot = [&](size_t e) {
        const bool dot = e < limit && text[e] == '.';
        return optional_then(dot ? std::optional<size_t>(e + 1) : std::nullopt, e, from_number);
      };
      const bool erence = word_at(text, ref + 3, limit, "erence");
      if (auto r = optional_then(erence ? std::optional<size_t>(ref + 9) : std::nullopt, ref + 3,
                                 from_dot)) {
        return r;
      }
    }
    if (auto e =
            first == 'r' ? two_words_end(text, at, limit, "receipt", "number") : std::nullopt) {
      if (auto r = maybe_is(*e)) return r;
    }
    return std::nullopt;
  }
  // Kiswahili: kumb(?:ukumbu)?(?:\s*(?:no|namba))?(?:\s+ya\s+malipo)?, muamala(?:\s*no)?
  std::optional<size_t> kiswahili() const {
    if (first == 'k' && word_at(text, at, limit, "kumb")) {
      auto maybe_ya = [&](size_t e) {
        std::optional<size_t> ya = word_after(e, "ya", true);
        if (ya) ya = word_after(*ya, "malipo", true);
        return optional_then(ya, e, [this](size_t end) { return after_label(end); });
      };
      auto from_number = [&](size_t e) -> std::optional<size_t> {
        for (std::string_view word : {"no"sv, "namba"sv}) {
          if (auto n = word_after(e, word, false)) {
            if (auto r = maybe_ya(*n)) return r;
          }
        }
        return maybe_ya(e);
      };
      const bool ukumbu = word_at(text, at + 4, limit, "ukumbu");
      if (auto r = optional_then(ukumbu ? std::optional<size_t>(at + 10) : std::nullopt, at + 4,
                                 from_number)) {
        return r;
      }
    }
    if (first == 'm' && word_at(text, at, limit, "muamala")) {
      return optional_then(word_after(at + 7, "no", false), at + 7,
                           [this](size_t end) { return after_label(end); });
    }
    return std::nullopt;
  }
  // event, Kinyarwanda igikorwa (transaction), id
  std::optional<size_t> other() const {
    for (std::string_view word : {"event"sv, "igikorwa"sv, "id"sv}) {
      if (word_at(text, at, limit, word)) {
        if (auto r = after_label(at + word.size())) return r;
      }
    }
    return std::nullopt;
  }
};

std::optional<size_t> code_label_part(std::string_view text, size_t at, size_t limit) {
  if (at + 2 > limit || (at > 0 && ascii_word_byte(text[at - 1]))) return std::nullopt;
  const CodeLabelReader label{text, at, limit, lower_ascii(text[at])};
  if (auto r = label.transaction_id()) return r;
  if (auto r = label.short_transaction_id()) return r;
  if (auto r = label.reference()) return r;
  if (auto r = label.kiswahili()) return r;
  if (auto r = label.other()) return r;
  // The pattern's last way: "tid" with no end of a word after it ("TID123").
  if (word_at(text, at, limit, "tid")) return at + 3;
  return std::nullopt;
}

// What was bought named before its price, as Patterns::payee_bought reads it (the first
// below): the name (group 1) is as short as it can be, so it ends where the price's blanks,
// "ya", currency and first digit first follow it.
std::optional<HandMatch> bought_at(std::string_view text, size_t at, size_t limit) {
  const std::optional<size_t> verb =
      word_of_at(text, at, limit, {"bought", "umelipia", "umenunua"});
  if (!verb) return std::nullopt;
  const std::optional<size_t> name = blanks_end(text, *verb, limit);
  if (!name) return std::nullopt;
  // (?:[0-9]+[A-Za-z]|[A-Za-z]): the digits are taken whole, as only a letter may follow them.
  size_t body = *name;
  while (digit_before(text, body, limit)) ++body;
  if (body >= limit || !ascii_letter(text[body])) return std::nullopt;
  ++body;
  // \s+(?:ya\s+)?(?:(?:TZS|…)\.?\s*)?\d after the name: the end of its first way.
  auto price_end = [&](size_t e) -> std::optional<size_t> {
    const std::optional<size_t> blanks = blanks_end(text, e, limit);
    if (!blanks) return std::nullopt;
    auto after_ya = [&](size_t i) -> std::optional<size_t> {
      for (std::string_view currency : {"tzs"sv, "tshs"sv, "tsh"sv, "kes"sv, "kshs"sv, "ksh"sv,
                                        "ugx"sv, "ushs"sv, "ush"sv, "rwf"sv, "frw"sv}) {
        if (!word_at(text, i, limit, currency)) continue;
        size_t j = i + currency.size();
        if (j < limit && text[j] == '.') ++j;
        j = past_spaces(text, j, limit);
        if (digit_before(text, j, limit)) return j + 1;
      }
      if (digit_before(text, i, limit)) return i + 1;
      return std::nullopt;
    };
    if (word_at(text, *blanks, limit, "ya")) {
      if (const std::optional<size_t> ya = blanks_end(text, *blanks + 2, limit)) {
        if (auto end = after_ya(*ya)) return end;
      }
    }
    return after_ya(*blanks);
  };
  auto name_byte = [](char c) {
    return ascii_letter(c) || c == ' ' || c == '.' || c == '&' || c == '\'' || c == '(' ||
           c == ')' || c == '-';
  };
  for (size_t e = body;; ++e) {
    if (auto end = price_end(e)) return HandMatch{*end, *name, e};
    if (e >= limit || !name_byte(text[e])) return std::nullopt;
  }
}

}  // namespace tindo::message
