#include "momo/message/confirmation.hpp"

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
#include "momo/message/kind.hpp"
#include "momo/message/notices.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/provider.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/sentences.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// reports_movement of one sentence of a message. `lower`: the message lower-cased, or a text of
// another length where lower-casing moved bytes, when the sentence is lower-cased alone.
bool sentence_reports_movement(std::string_view norm, std::string_view lower, const Span& s) {
  const std::string_view sentence = norm.substr(s.begin, s.end - s.begin);
  if (lower.size() == norm.size()) {
    return reports_movement(sentence, lower.substr(s.begin, s.end - s.begin));
  }
  return reports_movement(sentence, ascii_lower(sentence));
}

// Where a greeting that opens the message before its code ends ("Dear Customer, QAB1CD2EF3
// Confirmed", "Y'ello! …"): one to three words of letters closed by a comma or "!" and a blank,
// saying no movement. 0 when the message opens with its own words.
size_t greeting_end(std::string_view norm) {
  constexpr size_t kLongest = 32;
  // Where one greeting from `from` ends, and nothing when none does.
  auto one = [&](size_t from) -> std::optional<size_t> {
    int blanks = 0;
    for (size_t i = from; i < norm.size() && i < from + kLongest; ++i) {
      const char c = norm[i];
      if (c == ',' || c == '!') {
        if (i == from || i + 2 >= norm.size() || norm[i + 1] != ' ') return std::nullopt;
        const std::string lower = ascii_lower(norm.substr(from, i - from));
        if (says_completed_movement(KeywordText(lower), true)) return std::nullopt;
        return i + 2;
      }
      if (c == ' ' && ++blanks > 2) return std::nullopt;
      if (c != ' ' && !ascii_letter(c) && c != '\'') return std::nullopt;
    }
    return std::nullopt;
  };
  // Two greetings at most ("Dear Customer, Congratulations! …"). Only the message's own
  // opening after them needs them gone: a code, maybe after the service's name ("M-PESA
  // BK41MZ207 confirmed"), or its sender's name in capitals with a colon ("CRDB: Deposit …"); a
  // greeting's name may be the owner's, which the other side is told apart from.
  std::optional<size_t> end = one(0);
  if (!end) return 0;
  if (auto second = one(*end)) end = second;
  size_t code_end = *end;
  if (code_at(norm, *end, code_end)) return *end;
  size_t name_end = *end;
  while (name_end < norm.size() && (ascii_letter(norm[name_end]) || norm[name_end] == '-')) {
    ++name_end;
  }
  if (name_end > *end && name_end < norm.size() && norm[name_end] == ' ' &&
      code_at(norm, name_end + 1, code_end)) {
    return *end;
  }
  const CapitalsRun sender = capitals_run(norm, *end);
  const size_t length = sender.end - *end;
  // A bank's heading in capitals after the greeting: its sender with a colon, or the kind of
  // movement before a dash ("TRANSFER - I&M BANK …").
  const bool labelled = length >= 2 && length <= 12 && !sender.digit && sender.end < norm.size() &&
                        (norm[sender.end] == ':' || norm.substr(sender.end).starts_with(" - "));
  return labelled ? *end : 0;
}

// The confirmation goes on after its own sentence up to the last later sentence that still
// reports the movement (holding the fee, a tax, a balance or the reference read, or reporting
// it in its own words); a sentence between two of its parts stays ("ST. PETER'S SHOP."). What
// follows is appended to sell, invite, warn or thank, and never changes what the confirmation says.
// `lower`: the text lower-cased, or a text of another length where lower-casing moved bytes.
// `reference_at`: where the transaction's reference stands, if anywhere.
Confirmation find_confirmation(std::string_view norm, std::string_view lower,
                               const Sentences& sentences, const Amounts& amounts, size_t own,
                               size_t reference_at) {
  Confirmation out{own, sentences[own].end};
  // After the bank's sign-off only a figure or the reference read still belongs to it: a
  // sentence's own verb there ("Umepokea ujumbe huu kwa sababu …", you received this message
  // because …) speaks of something else.
  bool signed_off = false;
  for (size_t i = own + 1; i < sentences.size(); ++i) {
    const Span& s = sentences[i];
    bool reading = s.holds(reference_at);
    for (size_t k = 0; k < amounts.reports; ++k) {
      reading = reading || s.holds(amounts.reserved[k].begin);
    }
    if (!reading && (signed_off || !sentence_reports_movement(norm, lower, s))) {
      signed_off =
          signed_off || is_bank_sign_off(lower.size() == norm.size()
                                             ? lower.substr(s.begin, s.end - s.begin)
                                             : ascii_lower(norm.substr(s.begin, s.end - s.begin)));
      continue;
    }
    out.end = s.end;
  }
  return out;
}

// The kind the confirmation's own sentence says (the sentence of the money moved, with the
// sentence before it, which often holds the code and greeting), and the whole confirmation's
// only when that sentence has no telling word: a later sentence (an invitation to send or
// receive) never outweighs the confirmation's verb.
KindGuess confirmation_kind(std::string_view norm, const KeywordText& lower, bool mpesa,
                            const Sentences& sentences, size_t own) {
  if (lower.text().size() != norm.size()) return kind_of_text(lower, mpesa);
  // Forms whose parts a bank writes as sentences of their own (each account on its line, the
  // branch or the agent after the amount) are read whole.
  if (names_both_accounts(lower) || debited_at_branch(lower) || deposited_by_another(lower)) {
    return kind_of_text(lower, mpesa);
  }
  const Span span{own > 0 ? sentences[own - 1].begin : 0, sentences[own].end};
  if (span.begin == 0 && span.end >= norm.size()) return kind_of_text(lower, mpesa);
  const KindGuess guess =
      kind_of_text(KeywordText(lower.text().substr(span.begin, span.end - span.begin)), mpesa);
  return guess.from_keyword ? guess : kind_of_text(lower, mpesa);
}

}  // namespace tindo::message
