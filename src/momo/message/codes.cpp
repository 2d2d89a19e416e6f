#include "momo/message/codes.hpp"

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
#include "momo/message/codes_words.hpp"
#include "momo/message/names.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/sentences.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// The last word before `pos`, lower-cased.
std::string_view word_before(std::string_view lower, size_t pos) {
  pos = std::min(pos, lower.size());
  while (pos > 0 && lower[pos - 1] == ' ') --pos;
  size_t start = pos;
  while (start > 0 && lower[start - 1] != ' ') --start;
  return lower.substr(start, pos - start);
}

// An ID read up to the next blank may have the next sentence's word glued to it after a full
// stop ("PP211006.1842.E29713.Tunakujali"): a last part without a digit is no part of it.
std::string_view without_glued_word(std::string_view id) {
  for (size_t dot = id.rfind('.'); dot != std::string_view::npos; dot = id.rfind('.')) {
    const std::string_view last = id.substr(dot + 1);
    if (std::any_of(last.begin(), last.end(), ascii_digit)) break;
    id = id.substr(0, dot);
  }
  return id;
}

// An ID glued to the date after it by a full stop ("TxnID: 26607183049216.24/08/26"): the day
// is no part of it. `value` lies in `text`.
std::string_view without_glued_date(std::string_view text, std::string_view value) {
  const size_t end = static_cast<size_t>(value.data() - text.data()) + value.size();
  const size_t dot = value.rfind('.');
  if (end >= text.size() || text[end] != '/' || dot == std::string_view::npos ||
      value.size() - dot - 1 > 2 || value.size() - dot - 1 == 0 ||
      !std::all_of(value.begin() + static_cast<std::ptrdiff_t>(dot) + 1, value.end(),
                   ascii_digit)) {
    return value;
  }
  return value.substr(0, dot);
}

// The transaction ID: the first ID label that is not an agent's, till's, paybill's or
// account's number. A label that names the transaction ("TxnId", "TID", "Tnx", "Muamala")
// outranks a bare "Ref" or "ID", which often holds the payment's own reference or a number
// of the other side ("Ref: 0675480213 … TxnID: 26958301746259", "(Ref 54000321)").
std::optional<std::string> labelled_reference(const SearchText& text, const KeywordText& lower) {
  std::optional<std::string> strong;
  std::optional<std::string> weak;
  if (!contains_any(lower, kCodeLabelWordsEnglish) &&
      !contains_any(lower, kCodeLabelWordsKiswahili) &&
      !contains_any(lower, kCodeLabelWordsKinyarwanda)) {
    return strong;
  }
  auto owned = [](std::string_view owner) {
    return std::ranges::find(kCodeOwnersEnglish, owner) != std::end(kCodeOwnersEnglish) ||
           std::ranges::find(kCodeOwnersKiswahili, owner) != std::end(kCodeOwnersKiswahili);
  };
  std::optional<std::string> other;
  // The first strong ID ends the search.
  each_match(patterns().txn_id, text, [&](const Span& span, std::string_view value) {
    const std::string_view owner = word_before(lower, span.begin);
    if (owned(owner)) return true;
    // An ID holds a digit: a word after the label is the sentence going on ("Muamala
    // umekamilika", transaction completed).
    if (std::none_of(value.begin(), value.end(), ascii_digit)) return true;
    const std::string label = ascii_lower(text.substr(span.begin, 3));
    // A bank's "BankRef" glued into one word is its plain "Ref".
    const bool bare = label == "ref" || (label.starts_with("id") && !ascii_letter(label.back())) ||
                      ascii_iequals(text.substr(span.begin, 7), "bankref");
    const std::string_view id = without_glued_word(without_glued_date(text, value));
    // A wallet's reference quoted in a bank's message ("M-PESA Ref: UDH…. Ref No: 455…") is the
    // wallet's copy: the bank's own comes first.
    // So is its receipt number ("The MPESA receipt number is SL17… and transaction reference is
    // EQA…").
    const bool quoted = (bare || label == "rec") &&
                        std::ranges::find(kQuotedWallets, owner) != std::end(kQuotedWallets);
    if (quoted) {
      if (!other) other = std::string(id);
    } else if (!bare) {
      strong = std::string(id);
    } else if (!weak) {
      weak = std::string(id);
    }
    return !strong;
  });
  return strong ? strong : weak ? weak : other;
}

// M-PESA's code before its word of confirmation later in the message, after the report: ten
// capitals and digits, both among them.
std::optional<std::string> code_confirmed_later(const SearchText& text, const KeywordText& lower) {
  std::optional<std::string> found;
  if (!lower.has("confirmed")) return found;
  each_match(patterns().code_confirmed, text, [&](const Span&, std::string_view value) {
    if (std::none_of(value.begin(), value.end(), ascii_digit) ||
        std::none_of(value.begin(), value.end(), ascii_letter)) {
      return true;
    }
    found = std::string(value);
    return false;
  });
  return found;
}

// A code after a label few services use, or before M-PESA's word of confirmation later in the
// message; a code holds a digit and a letter, or is all digits after its label.
std::optional<std::string> rarely_labelled_reference(const SearchText& text,
                                                     const KeywordText& lower) {
  std::optional<std::string> found;
  if (contains_any(lower, kRareCodeLabelWordsEnglish) ||
      contains_any(lower, kRareCodeLabelWordsKiswahili)) {
    each_match(patterns().txn_id_rare, text, [&](const Span&, std::string_view value) {
      if (std::none_of(value.begin(), value.end(), ascii_digit)) return true;
      found = std::string(without_glued_word(without_glued_date(text, value)));
      return false;
    });
  }
  return found ? found : code_confirmed_later(text, lower);
}

// A code that stands alone at the message's start or glued after its first full stop
// ("201NDGL264817093. Kiasi …", "Malipo yamekamilika.19ed4a07c3b81f92 …"): 10 to 24 letters,
// digits or "_", with a letter and a digit among them; after a receipt's "Payment Successful."
// digits alone are its number.
std::optional<std::string> leading_code(std::string_view text) {
  auto code_at = [&](size_t at, bool digits_alone) -> std::optional<std::string> {
    size_t end = at;
    bool digit = false;
    bool letter = false;
    while (end < text.size() &&
           (ascii_digit(text[end]) || ascii_letter(text[end]) || text[end] == '_')) {
      digit = digit || ascii_digit(text[end]);
      letter = letter || ascii_letter(text[end]);
      ++end;
    }
    const size_t length = end - at;
    if (length < 10 || length > 24 || !digit || !(letter || digits_alone)) return std::nullopt;
    if (end < text.size() && text[end] != '.' && text[end] != ' ') return std::nullopt;
    return std::string(text.substr(at, length));
  };
  if (auto code = code_at(0, false)) return code;
  const size_t stop = text.find('.');
  if (stop == std::string_view::npos || stop > 40 || stop + 1 >= text.size()) return std::nullopt;
  return code_at(stop + 1, ascii_lower(text.substr(0, stop)).ends_with("successful"));
}

// The code of the opening pattern when it stands at `at` of ASCII text: a whole run of 6 to
// 12 letters and digits ("QRM5TZ Imethibitishwa"), blanks, then one of the opening's words as a
// whole word.
std::optional<std::string> opening_code_at(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && (ascii_digit(text[end]) || ascii_letter(text[end]))) ++end;
  if (end - at < 6 || end - at > 12) return std::nullopt;
  size_t word = end;
  while (word < text.size() && text[word] == ' ') ++word;
  if (word == end) return std::nullopt;
  auto word_is = [&](std::string_view w) {
    const size_t after = word + w.size();
    return after <= text.size() && ascii_iequals(text.substr(word, w.size()), w) &&
           (after == text.size() || !ascii_word_byte(text[after]));
  };
  if (std::ranges::any_of(kOpeningWordsEnglish, word_is) ||
      std::ranges::any_of(kOpeningWordsKiswahili, word_is)) {
    return std::string(text.substr(at, end - at));
  }
  return std::nullopt;
}

// The opening pattern read by hand in ASCII text, where RE2 reads its group with the
// backtracker over the whole message: first after a greeting ("Dear Customer! ", "Spam Alert: ")
// or the
// service's name, then at the very start.
std::optional<std::string> opening_code_ascii(std::string_view text) {
  // The greeting's words may hold commas, apostrophes and marks of their own ("Y'ello! Spam
  // Alert: "): the last "!" or ":" of them that a code follows, as the pattern's backtracker takes.
  constexpr size_t kLongestGreeting = 45;
  size_t run = 0;
  while (run < text.size() && run <= kLongestGreeting &&
         (ascii_letter(text[run]) || text[run] == ' ' || text[run] == ',' || text[run] == '\'' ||
          text[run] == '!' || text[run] == ':')) {
    ++run;
  }
  for (size_t mark = run; mark-- > 1;) {
    if (text[mark] != '!' && text[mark] != ':') continue;
    size_t code = mark + 1;
    while (code < text.size() && text[code] == ' ') ++code;
    if (auto found = opening_code_at(text, code)) return found;
  }
  // After the service's own name ("M-PESA BK41MZ207 confirmed").
  for (std::string_view service : {"m-pesa "sv, "mpesa "sv}) {
    if (text.size() > service.size() && ascii_iequals(text.substr(0, service.size()), service)) {
      return opening_code_at(text, service.size());
    }
  }
  return opening_code_at(text, 0);
}

// An M-PESA code of capitals only: it opens with its own day (a year's letter, the month's from A
// for January to L for December, the day's from 1 to 9 and then A for the 10th to V for the
// 31st), and the rest, drawn at random, may hold no digit ("BFSDOBYUIWK Confirmed").
bool dated_letters_code(std::string_view code) {
  return code.size() >= 10 && code.size() <= 11 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
         code[1] <= 'L' && code[2] <= 'V';
}

// A code holds a digit, or is dated as M-PESA dates its own: "Transfer Confirmed" opens with no
// code.
std::optional<std::string> opening_code(const SearchText& text) {
  auto code = text.ascii ? opening_code_ascii(text) : first_group(patterns().opening_code, text);
  if (!code ||
      (std::none_of(code->begin(), code->end(), ascii_digit) && !dated_letters_code(*code))) {
    return std::nullopt;
  }
  return code;
}

// The movement's code: the one a confirmation opens with ("QAB1CD2EF3 Confirmed", "0426KMRW
// Accepted"), else the first labelled transaction ID.
// A message that opens with its own code and a full stop ("Q3R58M2KDTE. Ksh 120 paid to …
// MPESA ID:UIBS7PK3WA") names another service's id of the same payment after it: its own code
// is the reference.
// A message retyped in small letters writes the code so too: it is still the code, given in the
// capitals it is issued in.
std::optional<std::string> own_code_before_full_stop(std::string_view text) {
  const bool small =
      text.size() > 1 && text[0] >= 'a' && text[0] <= 'z' && !letter_cases(text).capital;
  auto in_code = [small](char c) {
    return ascii_digit(c) || (c >= 'A' && c <= 'Z') || (small && c >= 'a' && c <= 'z');
  };
  size_t end = 0;
  while (end < text.size() && in_code(text[end])) ++end;
  if (end < 10 || end > 12 || !text.substr(end).starts_with(". ")) return std::nullopt;
  const std::string_view code = text.substr(0, end);
  if (std::none_of(code.begin(), code.end(), ascii_digit)) return std::nullopt;
  return small ? to_upper(code) : std::string(code);
}

// A bank's own code that opens its message right before the amount ("KCB2610264417203 KES
// 1,000.00 sent … M-PESA REF: TJQ5H28LMA") or its word that it is done: the movement's
// reference, where the code after its label is the other service's. Retyped in small letters, it is
// given in its capitals.
std::optional<std::string> own_code_before_amount(std::string_view text) {
  const bool small =
      text.size() > 1 && text[0] >= 'a' && text[0] <= 'z' && !letter_cases(text).capital;
  size_t end = 0;
  while (end < text.size() && (ascii_digit(text[end]) || (text[end] >= 'A' && text[end] <= 'Z') ||
                               (small && text[end] >= 'a' && text[end] <= 'z'))) {
    ++end;
  }
  if (end < 10 || end > 24 || end + 1 >= text.size() || text[end] != ' ') return std::nullopt;
  const std::string_view code = text.substr(0, end);
  if (std::none_of(code.begin(), code.end(), ascii_digit) ||
      std::none_of(code.begin(), code.end(), ascii_letter)) {
    return std::nullopt;
  }
  const size_t currency = end + 1;
  size_t number = currency;
  while (number < text.size() && ascii_letter(text[number])) ++number;
  const std::string_view unit = text.substr(currency, number - currency);
  // Or right before the bank's word that it is done ("MBN4KQ…PRO3 Completed. Your SEND TO M-PESA
  // request …").
  const bool done = ascii_iequals(unit, "completed") || ascii_iequals(unit, "successful");
  while (number < text.size() && (text[number] == ' ' || text[number] == '.')) ++number;
  if (!done && (!is_currency_code(unit) || number >= text.size() || !ascii_digit(text[number]))) {
    return std::nullopt;
  }
  return small ? to_upper(code) : std::string(code);
}

std::optional<std::string> reference_of(const SearchText& text, const KeywordText& lower) {
  if (auto code = opening_code(text)) return to_upper(*code);
  if (auto code = own_code_before_full_stop(text)) return code;
  if (auto code = own_code_before_amount(text)) return code;
  if (auto code = labelled_reference(text, lower)) return code;
  return rarely_labelled_reference(text, lower);
}

}  // namespace tindo::message
