#include "momo/message/direction.hpp"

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
#include "momo/message/confirmation.hpp"
#include "momo/message/direction_words.hpp"
#include "momo/message/kind_words.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/sentences.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// A bank's credit or debit mark beside the amount: "Dr. KES 2,500.00", "KES 2,500.00 CR on
// A/C …", "KES 21340.50 Cr to your Acc.": true for a credit. `at` is where the number begins.
std::optional<bool> credit_debit_mark(std::string_view norm, size_t at) {
  if (at > norm.size()) return std::nullopt;
  auto mark = [](std::string_view word) -> std::optional<bool> {
    while (!word.empty() && (word.back() == '.' || word.back() == ':' || word.back() == ')')) {
      word.remove_suffix(1);
    }
    if (!word.empty() && word.front() == '(') word.remove_prefix(1);
    if (ascii_iequals(word, "cr")) return true;
    if (ascii_iequals(word, "dr")) return false;
    return std::nullopt;
  };
  // The word before the number, past its currency.
  size_t end = at;
  while (end > 0 && norm[end - 1] == ' ') --end;
  size_t start = end;
  while (start > 0 && norm[start - 1] != ' ') --start;
  if (is_currency_code(norm.substr(start, end - start))) {
    end = start;
    while (end > 0 && norm[end - 1] == ' ') --end;
    start = end;
    while (start > 0 && norm[start - 1] != ' ') --start;
  }
  if (auto before = mark(norm.substr(start, end - start))) return before;
  // The word after the amount, past its number and currency (the amount may begin with either).
  size_t i = at;
  for (int word = 0; word < 3; ++word) {
    while (i < norm.size() && norm[i] == ' ') ++i;
    size_t stop = i;
    while (stop < norm.size() && norm[stop] != ' ') ++stop;
    const std::string_view next = norm.substr(i, stop - i);
    if (auto after = mark(next)) return after;
    const bool number = !next.empty() && ascii_digit(next.front());
    if (!number && !is_currency_code(next)) break;
    i = stop;
  }
  return std::nullopt;
}

// The way a bank's passive verb on the owner's account says the money went ("Your account … has
// been debited with KES 5,000.00 … for Deposit on land", "has been credited with … for ATM CASH
// DEPOSIT"): true for in. Nothing where both verbs stand, or where the sum was credited to
// another ("has been credited to 2547… NAME").
std::optional<bool> bank_verb_way(const KeywordText& lower) {
  const bool debit = lower.has("debited");
  const bool credit = lower.has("credited");
  if (!debit && !credit) return bank_entry_way(lower);
  if (debit == credit) return std::nullopt;
  const std::string_view text = lower.text();
  const std::string_view verb = debit ? "debited"sv : "credited"sv;
  for (size_t at = text.find(verb); at != std::string_view::npos;
       at = text.find(verb, at + verb.size())) {
    const std::string_view before = text.substr(0, at);
    if (!before.ends_with("been ") && !before.ends_with("was ") && !before.ends_with("is ")) {
      continue;
    }
    if (credit && credited_elsewhere(text)) return std::nullopt;
    return credit;
  }
  return std::nullopt;
}

// A bank's noun for the entry on the account, where no verb says the way ("a credit has been
// made to your account … of UGX 500,000", "a credit of KES 2,000 has been effected", "a debit
// transaction of …"): true for money in, false for money out, nothing where it says neither or
// both.
std::optional<bool> bank_entry_way(const KeywordText& lower) {
  if (!lower.has("credit") && !lower.has("debit")) return std::nullopt;
  auto entry = [&](std::string_view noun) {
    for (std::string_view form : {"a # of "sv, "a # has been"sv, "a # was "sv, "a # transaction"sv,
                                  "a # entry"sv, "# entry of"sv}) {
      std::string phrase(form);
      phrase.replace(phrase.find('#'), 1, noun);
      if (lower.has(phrase)) return true;
    }
    return false;
  };
  const bool in = lower.has("credit") && entry("credit");
  const bool out = lower.has("debit") && entry("debit");
  if (in == out) return std::nullopt;
  return in;
}

namespace {

// Whether a name or a note holds a word of a movement. A name or a note is short: the pairs of
// its bytes refuse most words at once.
bool tells_a_movement(std::string_view words) {
  const KeywordText said(words);
  return holds_any(said, kTellingEnglish, kTellingKiswahili);
}

// The names and notes blotted out of a confirmation before it is read again.
struct Blots {
  explicit Blots(std::string_view blotted_text) : text(blotted_text) {}

  std::string_view text;
  std::array<Span, 7> spans{};
  size_t count = 0;
  // Whether any of them holds a word of a movement.
  bool told = false;

  void add(Span span) { spans[count++] = span; }
  // A note runs to the next stop, line or date.
  void add_note(size_t from) {
    size_t end = std::min(text.size(), from + 60);
    for (std::string_view stop : {". "sv, ".\n"sv, "\n"sv, " on "sv, " tarehe "sv}) {
      end = std::min(end, text.find(stop, from));
    }
    add({from, end});
    // A note may also call the money a loan's repayment ("…,GRACE NABWIRE,loan repayment.").
    const std::string_view note = text.substr(from, end - from);
    told = told || tells_a_movement(note) || contains(note, "repay");
  }
};

// The other side's name, where it tells a movement, and the notes glued after it or after its
// "for".
void blot_name_and_its_notes(const KeywordText& lower, std::string_view payee, Blots& blots) {
  const std::string_view text = lower.text();
  // Most names hold no such word and stand before no "for"; they are not looked for.
  const std::string name = payee.size() >= 3 ? ascii_lower(payee) : std::string();
  const bool name_tells = !name.empty() && tells_a_movement(name);
  // A note glued after the name needs a word that could turn the way: most texts hold none.
  const bool glued_note = (lower.has(",") || lower.has("(")) && holds_any(lower, kGluedNoteWords);
  if (!name_tells && (name.empty() || (!lower.has(" for ") && !glued_note))) return;
  const size_t at = text.find(name);
  if (at == std::string_view::npos) return;
  const size_t name_end = at + name.size();
  if (name_tells) {
    blots.add({at, name_end});
    blots.told = true;
  }
  // The sender's note glued after the name by a comma or in brackets ("from
  // 2567…,BETPAWA UGANDA LTD,Withdrawal.", "from SPORTPESA TZ (Withdrawal)").
  if (name_end < text.size() && (text[name_end] == ',' || text[name_end] == ' ')) {
    const size_t mark = text[name_end] == ',' ? name_end : name_end + 1;
    if (mark + 1 < text.size() && (text[mark] == ',' || text[mark] == '(') &&
        ascii_letter(text[mark + 1])) {
      blots.add_note(mark + 1);
    }
  }
  // What a send was for, after the receiver and their number.
  const size_t for_at = text.find(" for ", name_end);
  if (for_at != std::string_view::npos && for_at - name_end <= 48 &&
      text.substr(name_end, for_at - name_end).find(". ") == std::string_view::npos) {
    blots.add_note(for_at + 5);
  }
}

}  // namespace

// The other side's name and the owner's own note are no verb of the confirmation: money "from
// MOZZART WITHDRAWALS", "sent to RECEIVED ODHIAMBO", "sent to … for account received rent",
// "in reference to rent deposit", "(255694…) for deposit ya nyumba on …". Where words of a
// movement stand in them, the confirmation is read again with them blotted out, and that reading
// holds where it turns the direction. Kept out of line: most messages leave it at its first tests.
[[gnu::noinline]] std::optional<KindGuess> kind_without_names(std::string_view norm,
                                                              const KeywordText& lower, bool mpesa,
                                                              const Sentences& sentences,
                                                              size_t own, std::string_view payee,
                                                              KindGuess kind) {
  const std::string_view text = lower.text();
  if (text.size() != norm.size()) return std::nullopt;
  Blots blots(text);
  blot_name_and_its_notes(lower, payee, blots);
  for (std::string_view mark :
       {"for account "sv, "in reference to "sv, "reason: "sv, "message from sender: "sv}) {
    if (!lower.has(mark)) continue;
    if (const size_t at = text.find(mark); at != std::string_view::npos) {
      blots.add_note(at + mark.size());
    }
  }
  if (!blots.told) return std::nullopt;
  std::string blotted(text);
  for (const Span& span : std::span(blots.spans).first(blots.count)) {
    for (size_t i = span.begin; i < span.end; ++i) {
      if (ascii_letter(blotted[i])) blotted[i] = 'z';
    }
  }
  const KindGuess read = confirmation_kind(norm, KeywordText(blotted), mpesa, sentences, own);
  if (!read.from_keyword || comes_in(read.kind) == comes_in(kind.kind)) return std::nullopt;
  return read;
}

}  // namespace tindo::message
