#include "momo/message/sentences.hpp"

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
#include "momo/message/hand_reader.hpp"
#include "momo/message/notices.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// Whether a run of letters and digits from `at` is a code or a long number ("QAB1CD2EF3",
// "FT26123ABCDE", "GWX_1780263914058", "12345678901"): six or more, with a digit and no small
// letter. Where the run ends is put in `end`.
bool code_at(std::string_view text, size_t at, size_t& end) {
  bool digit = false;
  bool small = false;
  end = at;
  while (end < text.size() &&
         (ascii_digit(text[end]) || ascii_letter(text[end]) || (end > at && text[end] == '_'))) {
    digit = digit || ascii_digit(text[end]);
    small = small || (text[end] >= 'a' && text[end] <= 'z');
    ++end;
  }
  return end - at >= 6 && digit && !small;
}

// Whether a code ("C50362", "QAB1CD2EF3") ends at `end`.
bool ends_a_code(std::string_view text, size_t end) {
  size_t at = end;
  while (at > 0 && (ascii_digit(text[at - 1]) || ascii_letter(text[at - 1]))) --at;
  size_t code_end = at;
  return code_at(text, at, code_end) && code_end == end;
}

// Whether a phone number ends right before `at` in the slot of the other side ("to 2547… Grace
// Wanjiru has failed"): the name goes on after it, no new sentence.
bool phone_in_slot(std::string_view text, size_t at) {
  size_t begin = at;
  while (begin > 0 && ascii_digit(text[begin - 1])) --begin;
  if (at - begin < 9 || at - begin > 12) return false;
  const std::string_view before = text.substr(0, begin);
  for (std::string_view slot : {"to "sv, "from "sv, "To "sv, "From "sv, "kwa "sv, "kutoka "sv}) {
    if (before.ends_with(slot)) return true;
  }
  return false;
}

// Whether an amount's cents end right before `at`: a digit, a full stop and two digits.
bool after_cents(std::string_view text, size_t at) {
  return at > 3 && ascii_digit(text[at - 1]) && ascii_digit(text[at - 2]) && text[at - 3] == '.' &&
         ascii_digit(text[at - 4]);
}

// Whether a clock's time ends right before `at` ("9:46", "14:05:33"): a digit, a colon and two
// digits.
bool after_clock(std::string_view text, size_t at) {
  return at > 3 && ascii_digit(text[at - 1]) && ascii_digit(text[at - 2]) && text[at - 3] == ':' &&
         ascii_digit(text[at - 4]);
}

// Where a clock's time that ends at `at` ends with its " AM" or " PM", if it has one.
size_t past_meridiem(std::string_view text, size_t at) {
  size_t i = at;
  if (i < text.size() && text[i] == ' ') ++i;
  if (i + 2 <= text.size() &&
      (text[i] == 'A' || text[i] == 'P' || text[i] == 'a' || text[i] == 'p') &&
      (text[i + 1] == 'M' || text[i + 1] == 'm') &&
      (i + 2 == text.size() || !ascii_word_byte(text[i + 2]))) {
    return i + 2;
  }
  return at;
}

// Whether a capitalised word of small letters stands at `at` ("Save", "Get"), not a currency
// ("Ksh", "Tshs").
bool opens_word(std::string_view text, size_t at) {
  if (at + 1 >= text.size() || text[at] < 'A' || text[at] > 'Z' || text[at + 1] < 'a' ||
      text[at + 1] > 'z') {
    return false;
  }
  size_t end = at + 1;
  while (end < text.size() && ascii_letter(text[end])) ++end;
  const std::optional<size_t> currency = currency_after_end(text, at, end);
  return !currency || *currency != end;
}

// Whether a sentence opens with a label of one or two words and a colon ("Reason: …", "Ref
// No: …", "TxnId: …"): a field of the confirmation. A link's "https:" is none.
bool opens_with_label(std::string_view sentence) {
  // A heading's label of the other side without its colon, and the name with its capital
  // ("Recipient MARY AKELLO", "Sender Name Grace Atim").
  std::string_view head =
      sentence.substr(std::min(sentence.find_first_not_of(' '), sentence.size()));
  for (std::string_view label : {"Receiver "sv, "Recipient "sv, "Payer "sv, "Beneficiary "sv,
                                 "Sender "sv, "A/C Name "sv, "Account Name "sv}) {
    if (!head.starts_with(label)) continue;
    head.remove_prefix(label.size());
    if (head.starts_with("Name ")) head.remove_prefix(5);
    if (!head.empty() && head.front() >= 'A' && head.front() <= 'Z') return true;
  }
  const size_t colon = sentence.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      (colon + 1 < sentence.size() && sentence[colon + 1] == '/')) {
    return false;
  }
  std::string_view label = sentence.substr(0, colon);
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  return std::count(label.begin(), label.end(), ' ') <= 1;
}

// Whether a sentence is a label of a word or two and an amount, and nothing after it ("Amount Tsh
// 130,000.", "Bonus UGX 3,000"): a field of the confirmation.
bool is_labelled_amount(std::string_view sentence) {
  const SearchText search(sentence);
  re2::StringPiece whole;
  if (!patterns().amount_currency_number.find(search, 0, &whole, 1) &&
      !patterns().amount_number_currency.find(search, 0, &whole, 1)) {
    return false;
  }
  const size_t begin = static_cast<size_t>(whole.data() - sentence.data());
  std::string_view label = sentence.substr(0, begin);
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  const std::string_view rest = sentence.substr(begin + whole.size());
  constexpr int kMostLabelWords = 2;
  return !label.empty() && std::count(label.begin(), label.end(), ' ') < kMostLabelWords &&
         rest.find_first_not_of(" .!") == std::string_view::npos;
}

// Whether three lower-case letters are a month's short name.
bool names_month(std::string_view letters) {
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  return std::find(std::begin(kMonths), std::end(kMonths), letters) != std::end(kMonths);
}

// Whether a sentence after the confirmation's own, which holds none of the fee, taxes and
// balances read, still reports the movement: a code, a date or a time, a sum with its cents (an
// offer names round sums), a labelled field or amount, or a movement done. What a provider appends
// to sell, offer, invite, warn, remind or thank (a loan limit, a tariff, a dial code, a link)
// reports none of them, whatever its words.
bool reports_movement(std::string_view sentence, std::string_view lower_sentence) {
  const KeywordText words(lower_sentence);
  if (speaks_in_general(words)) return false;
  if (opens_with_label(sentence)) return true;
  bool digits = false;
  // A day to act by ("kabla ya 2026-06-01 06:57:39", "valid until 31/12/2026") is no day of the
  // movement: the dates and times after it report nothing.
  bool deadline = false;
  auto dated = [&](size_t at) {
    if (!deadline) {
      const std::string_view before = lower_sentence.substr(0, std::min(at, lower_sentence.size()));
      static constexpr std::string_view kUntil[] = {"before ",   "until ",     "till ",  "by ",
                                                    "kabla ya ", "hadi ",      "mpaka ", "due ",
                                                    "due on ",   "expires on "};
      for (std::string_view word : kUntil) {
        if (before.ends_with(word)) deadline = true;
      }
    }
    return !deadline;
  };
  for (size_t i = 0; i < sentence.size(); ++i) {
    const char c = sentence[i];
    if (!ascii_digit(c) && !ascii_letter(c)) continue;
    if (i > 0 && (ascii_digit(sentence[i - 1]) || ascii_letter(sentence[i - 1]))) continue;
    size_t end = i;
    // A link's path is no code ("https://bit.ly/3LQTXIT").
    if (code_at(sentence, i, end) && (i == 0 || sentence[i - 1] != '/')) return true;
    if (!ascii_digit(c)) continue;
    digits = true;
    // A time ("10:22") or a date ("02/01/2026", "2026-01-02") joins numbers by its marks; a
    // sum's cents follow a full stop ("29,294.80").
    auto digit_at = [&](size_t k) { return k < sentence.size() && ascii_digit(sentence[k]); };
    if (sentence[end] == '.' && digit_at(end + 1) && digit_at(end + 2) && !digit_at(end + 3)) {
      return true;
    }
    if (digit_at(end + 1) &&
        (sentence[end] == ':' || sentence[end] == '/' || sentence[end] == '-') && dated(i)) {
      return true;
    }
    // A day and its month's name ("12-JUN-26", "5 Mar 2026").
    if (end - i <= 2 && end + 3 < sentence.size() &&
        (sentence[end] == '-' || sentence[end] == ' ') &&
        names_month(lower_sentence.substr(end + 1, 3)) && dated(i)) {
      return true;
    }
    // A year alone ("25 Jul 2026").
    if (end - i == 4 && sentence.substr(i, 2) == "20" && dated(i)) return true;
  }
  if (digits && is_labelled_amount(sentence)) return true;
  return says_movement_verb(words, true);
}

}  // namespace tindo::message
