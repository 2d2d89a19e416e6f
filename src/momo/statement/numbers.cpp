#include "momo/statement/numbers.hpp"

#include <algorithm>
#include <vector>

#include "base/text.hpp"
#include "momo/statement/narration_words.hpp"
#include "momo/statement/wording.hpp"
#include "momo/statement/words.hpp"

namespace tindo::statement {
namespace {

// Whether a text begins with the first two letters of a note's word, in any letter case: most
// names begin with two letters that begin none, and are turned away at once.
bool begins_like_note(std::string_view text) {
  auto begins = [&](std::string_view w) { return starts_with_ignoring_case(text, w.substr(0, 2)); };
  return std::any_of(std::begin(kNoteIdWords), std::end(kNoteIdWords), begins) ||
         std::any_of(std::begin(kNoteTimeWords), std::end(kNoteTimeWords), begins);
}

}  // namespace

bool is_number_mark(char c) { return (c >= '0' && c <= '9') || c == '*' || c == '+'; }

// A phone, till or account number, masked or not, in brackets or before a stop or comma:
// "0722****903", "+256772000000", "(100100)", "100105152.".
bool is_number_word(std::string_view word) {
  while (!word.empty() && std::string_view("(.,;:").find(word.front()) != std::string_view::npos)
    word.remove_prefix(1);
  while (!word.empty() && std::string_view(").,;:").find(word.back()) != std::string_view::npos)
    word.remove_suffix(1);
  // Masked with letters too, after a digit: "0722XXX903", "256xxxxxx123".
  size_t digits = 0;
  for (const char c : word) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c != '*' && c != '+' && !((c == 'x' || c == 'X') && digits > 0)) {
      return false;
    }
  }
  return word.size() >= 5 && digits >= 3;
}

// Whether the word at `at` of a lower-cased text, after a "no" or "number" and marks, holds a
// digit: "Acc. 5417", "A/C No: 0451", "Ref 5521", but not "Account (256772123456)", a number
// in brackets that stands beside the whole name.
bool number_follows(std::string_view lower, size_t at) {
  auto skip_marks = [&] {
    while (at < lower.size() && std::string_view(" .:#").find(lower[at]) != std::string_view::npos)
      ++at;
  };
  skip_marks();
  for (std::string_view word : kNumberWords) {
    const size_t end = at + word.size();
    if (lower.substr(at).starts_with(word) && (end == lower.size() || !ascii_letter(lower[end]))) {
      at += word.size();
      skip_marks();
      break;
    }
  }
  const std::string_view next = leading_word(lower.substr(at));
  return !next.empty() && next.front() != '(' && has_digit(next);
}

// Whether a text is the statement's note of another id or of the time rather than a name:
// "Sender TID", "Ref 5521", "on 12/03/2026", "at 10:42".
bool is_note(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == ',' || text.front() == ';' ||
                           text.front() == ':' || text.front() == '-' || text.front() == '.' ||
                           text.front() == '(' || text.front() == ')')) {
    text.remove_prefix(1);
  }
  // Most names begin with two letters that begin no note word: they are turned away at once.
  if (text.size() < 2) return false;
  if (!begins_like_note(text)) return false;
  const std::string_view first_word = leading_word(text);
  const ShortLower first(first_word);
  if (is_any(first, kNoteIdWords)) return true;
  if (!is_any(first, kNoteTimeWords)) return false;
  const std::string_view second = leading_word(text.substr(first_word.size()));
  return has_digit(second);
}

// Whether every word of a text holds a digit: a card terminal's or a bank's codes ("APQUP1VD"),
// which name nobody.
bool only_codes(std::string_view s) {
  const std::vector<std::string_view> words = words_of(s);
  return std::all_of(words.begin(), words.end(), [](std::string_view w) { return has_digit(w); });
}

// A name without the transaction's code a bank writes after it: "SIMON KARIUKI TKC2J8M4RA".
// The code is one word of eight or more letters and digits, with both.
std::string_view without_trailing_code(std::string_view name) {
  const size_t blank = name.find_last_of(' ');
  if (blank == std::string_view::npos) return name;
  const std::string_view last = name.substr(blank + 1);
  if (last.size() < 8 || !has_digit(last) || !has_letter(last) ||
      !std::all_of(last.begin(), last.end(),
                   [](char c) { return ascii_letter(c) || ascii_digit(c); }))
    return name;
  return without_joins(name.substr(0, blank));
}

// A name without the codes a bank writes around it after a number: the wallet's transaction
// code and the member's number before it ("TG184KDLS2 000417# RUTH N KIMANI"), a member's
// number after it ("Mary wanjiru kamau 031"). A text of codes only stays whole.
std::string_view without_codes_around(std::string_view s) {
  const std::vector<std::string_view> words = words_of(s);
  size_t first = 0;
  size_t last = words.size();
  // A code is long ("TG184KDLS2") or marked ("000417#"); "2ND" begins a name.
  auto code = [](std::string_view w) {
    return has_digit(w) && (w.size() >= 4 || w.ends_with('#'));
  };
  while (first + 1 < last && code(words[first])) ++first;
  // A member's number is padded with zeros ("031"); a name's own number is not ("BUNDLES 2").
  auto member_number = [](std::string_view w) {
    return w.size() >= 3 && w.front() == '0' && std::all_of(w.begin(), w.end(), ascii_digit);
  };
  while (last > first + 1 && member_number(words[last - 1])) --last;
  if (first == 0 && last == words.size()) return s;
  const size_t start = words[first].data() - s.data();
  return s.substr(start, words[last - 1].data() + words[last - 1].size() - s.data() - start);
}

// Where a name stands beside a number, the name: "250788214907 Jean Bosco Niyonzima",
// "MPESA C2B 254722618304 PETER KAMAU", "Agent Olivier 250788305126", "MPESA PAYBILL 522522 -
// 254711302846 - DAVID MWANGI", "CLOUDFLARE 795564 30137777893 APQUP1VD 4195144516". The words
// after the first number (up to the next) when they hold letters and are no codes, those after a
// later number when only marks or codes stand between the numbers, else those before the first;
// a text without a number, or with no name beside it, stays whole.
std::string_view name_beside_number(std::string_view s) {
  const std::vector<std::string_view> words = words_of(s);
  // "BANK TO MOBILE 254711583920-MR OTIENO JA": the phone paid, a dash, then its owner's name.
  // Most texts hold no dash: one look turns them away.
  if (s.find('-') != std::string_view::npos) {
    for (const std::string_view w : words) {
      const size_t dash = w.find('-');
      if (dash == std::string_view::npos || dash < 9 || dash + 1 >= w.size() ||
          !ascii_letter(w[dash + 1]) ||
          !std::all_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(dash), ascii_digit)) {
        continue;
      }
      const std::string_view after = without_joins(s.substr(w.data() + dash + 1 - s.data()));
      // The payer's note there may be wording, which names nobody ("-FUEL PAYMENT").
      if (!has_digit(after)) return without_wording(after) == after ? after : std::string_view();
    }
  }
  const auto first = std::find_if(words.begin(), words.end(), is_number_word);
  if (first == words.end()) return s;
  for (auto number = first; number != words.end();) {
    const auto next = std::find_if(number + 1, words.end(), is_number_word);
    const size_t after_start = number->data() + number->size() - s.data();
    const size_t after_end = next == words.end() ? s.size() : next->data() - s.data();
    const std::string_view after = without_joins(s.substr(after_start, after_end - after_start));
    if (has_letter(after) && !only_codes(after)) {
      if (!is_note(after)) return without_trailing_code(without_codes_around(after));
      break;
    }
    number = next;
  }
  const std::string_view before = without_joins(s.substr(0, first->data() - s.data()));
  if (has_letter(before)) return before;
  return s;
}

}  // namespace tindo::statement
