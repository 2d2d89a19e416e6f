#pragma once

// Messages that move no money: offers, limits, reminders, failures, pending approvals,
// balances and security notices.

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
#include "momo/message/amounts.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

// Notices that move no money, each class recognised by its own marks. They are read on the
// confirmation text (appended adverts cut); only the invitation to dial or reply that makes an
// offer an offer may stand in an appended sentence.
// `evidenced`: the message carries a transaction code or a new balance.
struct NoticeClass {
  const char* name;
  bool (*test)(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess& kind,
               bool evidenced);
  // Read only up to the end of the amount's sentence when a code or a new balance marks a
  // movement: a later sentence ("Transaction failed? Call 100.") asks, it reports nothing.
  bool own_sentences_only = false;
  // Its call to act (to dial, reply or click) is read in the sentences appended after the
  // confirmation only where that reports nothing of a movement beyond its amount ("Your 500Frw
  // pack expired yesterday. Dial *255# to buy another one"): after one that does (a later
  // part, a date, a code, a field), the call is to something else.
  bool calls_after_report = true;
};

bool word_with(const KeywordText& words, std::string_view prefix, std::string_view stem);
bool word_starting(const KeywordText& words, std::string_view prefix);
size_t sentence_end(std::string_view text, size_t from);
bool refunded_after_failure(const KeywordText& lower);
bool is_failed(const KeywordText& lower, const KeywordText&, const KindGuess&, bool evidenced);
bool has_pending_mark(const KeywordText& text);
bool asks_to_act(const KeywordText& text);
bool is_pending(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess&,
                bool evidenced);
bool reports_new_balance(const KeywordText& lower);
bool is_balance_answer(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                       bool evidenced);
bool is_loan_notice(const KeywordText& lower, const KeywordText&, const KindGuess&, bool);
bool is_reminder(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                 bool evidenced);
bool balance_said_locked(const KeywordText& words);
bool speaks_in_general(const KeywordText& lower);
bool is_security_notice(const KeywordText& lower, const KeywordText& whole_lower,
                        const KindGuess& kind, bool evidenced);
bool opens_with_imperative(std::string_view lower);
bool invites_to_text(std::string_view lower);
bool is_promotion(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess& kind,
                  bool evidenced);
bool says_completed_movement(const KeywordText& lower, bool participles);
// Whether the confirmation's own words report a movement done: a movement verb in a completed
// form, in English, Kiswahili or Kinyarwanda. A bare participle ("sent to", "credited") counts
// only where no future form ("will be sent to") may own it.
bool says_movement_verb(const KeywordText& lower, bool participles);
bool names_a_limit(std::string_view lower);
bool is_conditional_offer(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                          bool evidenced);
bool offers_only(std::string_view amount_sentence, const KeywordText& confirmation,
                 const KindGuess& kind);
bool is_airtime_received(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess&,
                         bool);
bool moves_no_money(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess& kind,
                    bool evidenced, std::optional<std::string_view> own_text, bool reports_more,
                    std::optional<std::string_view> own_sentence);
bool lists_past_movements(const SearchText& norm, const KeywordText& lower, const Amounts& amounts);
bool fund_notice(const KeywordText& lower);

}  // namespace tindo::message
