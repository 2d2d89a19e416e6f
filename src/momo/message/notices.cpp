#include "momo/message/notices.hpp"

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
#include "momo/message/hand_reader.hpp"
#include "momo/message/kind_words.hpp"
#include "momo/message/notices_words.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// Whether a word of the text starts with `prefix` and holds `stem` (Kiswahili negated past
// "hayakufanikiwa", "hazikukamilika", whichever noun class the subject takes).
bool word_with(const KeywordText& words, std::string_view prefix, std::string_view stem) {
  if (!words.may_have(stem)) return false;
  const std::string_view text = words.text();
  for (size_t at = text.find(stem); at != std::string_view::npos; at = text.find(stem, at + 1)) {
    size_t start = at;
    while (start > 0 && text[start - 1] != ' ') --start;
    if (text.substr(start, at - start).starts_with(prefix)) return true;
  }
  return false;
}

// Whether a word of the text starts with `prefix` (Kinyarwanda negated verbs "ntibyagenze").
bool word_starting(const KeywordText& words, std::string_view prefix) {
  if (!words.may_have(prefix)) return false;
  const std::string_view text = words.text();
  for (size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    if (at == 0 || text[at - 1] == ' ') return true;
  }
  return false;
}

// Where the sentence that holds `from` ends: after a full stop, "!" or "?" with a blank after it
// (a decimal point is no end), or at the end of the text.
size_t sentence_end(std::string_view text, size_t from) {
  for (size_t at = text.find_first_of(".!?", from); at != std::string_view::npos;
       at = text.find_first_of(".!?", at + 1)) {
    if (at + 1 == text.size() || text[at + 1] == ' ') return at + 1;
  }
  return text.size();
}

// A failed, refused, cancelled or reversed-before-done attempt.
// The stems of Kiswahili verbs of putting in, sending, paying and receiving, negated after "ha-".
constexpr Keyword kNegatedStems[] = {"jawekwa",    "kuwekwa",   "jatumwa",   "kutumwa",
                                     "jalipwa",    "kulipwa",   "jaingizwa", "kuingizwa",
                                     "japokelewa", "kupokelewa"};

// Money sent back after the failure ("… failed. Ksh 500 has been refunded to your account",
// Kiswahili "haukufanikiwa. Tsh 20,000 zimerudishwa kwenye akaunti yako") moved: it came back.
bool refunded_after_failure(const KeywordText& lower) {
  return contains_any(
      lower, {"has been refunded", "have been refunded", "was refunded", "merudishwa kwenye",
              "merejeshwa kwenye", "merudishwa kwa akaunti", "credited back"});
}

bool is_failed(const KeywordText& lower, const KeywordText&, const KindGuess&, bool evidenced) {
  if (evidenced && refunded_after_failure(lower)) return false;
  return lower.text().starts_with("failed") ||
         holds_any(lower, kFailedEnglish, kFailedKiswahili, kFailedKinyarwanda) ||
         // Kiswahili "(it) did not succeed / complete" in any noun class; Kinyarwanda verbs
         // negated by "nti-" ("ntibyagenze neza", it did not go well).
         // Kiswahili "(it) has been annulled", unless the money came back with it ("… umebatilishwa
         // … na Ksh1,000.00 imewekwa kwenye akaunti yako").
         (contains_any(lower, {"umebatilishwa", "imebatilishwa"}) &&
          !contains_any(lower, {"mewekwa", "merudishwa", "merudi ", "merejeshwa"})) ||
         // "(it, you) did not succeed": "hakufanikiwa", "hukufanikiwa"
         word_with(lower, "h", "kufanikiwa") ||
         // Kiswahili "(it) has been refused" in any noun class ("limekataliwa", "imekataliwa").
         word_with(lower, "", "mekataliwa") || word_with(lower, "ha", "kukamilika") ||
         // "(it) has not yet completed / succeeded" ("haujakamilika", "hayajafanikiwa").
         word_with(lower, "ha", "jakamilika") || word_with(lower, "h", "jafanikiwa") ||
         // "(it) has not been / was not put in, sent, paid, received" ("hakijawekwa",
         // "haikutumwa", "hazijapokelewa").
         // The stems are first tested all at once, by their pairs of bytes.
         (contains_any(lower, kNegatedStems) &&
          std::ranges::any_of(
              kNegatedStems,
              [&](std::string_view stem) { return word_with(lower, "ha", stem); })) ||
         word_starting(lower, "ntiby") || word_starting(lower, "ntibi") ||
         // An invitation to try again, with no code or new balance of a done movement.
         (!evidenced &&
          contains_any(lower, {"try again", "jaribu tena", "ongera ugerageze", "ongera mugerageze",
                               // a pack or an offer run out
                               " expired"}));
}

// A request that waits for the owner's approval or PIN. Its call to approve may stand in a
// sentence of its own after the request ("Request to pay TZS 4,500 from SHOP. Enter PIN to
// approve."), read there when no code or new balance marks a done movement.
bool has_pending_mark(const KeywordText& text) {
  return holds_any(text, kPendingEnglish, kPendingKiswahili, kPendingKinyarwanda);
}

// What asks the owner to act or names a code to type: a mark of a request only where nothing
// marks a done movement, as a confirmation may name its own confirmation number.
bool asks_to_act(const KeywordText& text) {
  return contains_any(
      text, {"reply 1", "jibu 1", "kanda 1", "ya uthibitisho ni", "kode yawe", "code yako",
             // Kiswahili and Kinyarwanda "(he) is asking"
             "anaomba", "arasaba", "wants to send", "wants to pay", "anataka kukutumia"});
}

bool is_pending(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess&,
                bool evidenced) {
  // Kiswahili future passive "(it) will be deducted", "(it) is waiting" and "(it) is being
  // handled" in any noun class ("kitakatwa", "itakatwa", "unasubiri", "linasubiri",
  // "unashughulikiwa"); a bare "Tafadhali subiri" (please
  // wait) after a confirmation is none.
  return has_pending_mark(lower) || word_with(lower, "", "takatwa") ||
         word_with(lower, "", "nasubiri") || word_with(lower, "", "nashughulikiwa") ||
         (!evidenced && (has_pending_mark(whole_lower) || asks_to_act(whole_lower)));
}

// Whether the message reports the balance left after a movement, which a balance answer
// never does.
bool reports_new_balance(const KeywordText& lower) {
  return holds_any(lower, kNewBalanceEnglish, kNewBalanceKiswahili, kNewBalanceKinyarwanda);
}

// A balance answer: no movement word, and neither a transaction code nor a new balance.
bool is_balance_answer(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                       bool evidenced) {
  // A list of several movements already reported, each in its own message.
  if (contains_any(lower, {"mini statement", "mini-statement", "ministatement"})) return true;
  // An answer to a balance request may carry its own code; so may a savings pocket's balance
  // with the interest it has earned, which no movement word says was paid.
  if (!kind.from_keyword &&
      contains_any(lower, {"account balance was", "balance enquiry", "balance inquiry",
                           "salio la akaunti yako ni", "balance as at", "balance as of"})) {
    return true;
  }
  if (!kind.from_keyword && contains_any(lower, {"interest", "inyungu", "riba"}) &&
      contains_any(lower, {"savings", "ubwizigamire", "akiba", "m-shwari", "mokash", "ziidi"}) &&
      !reports_new_balance(lower)) {
    return true;
  }
  return !kind.from_keyword && !evidenced &&
         holds_any(lower, kBalanceAnswerEnglish, kBalanceAnswerKiswahili,
                   kBalanceAnswerKinyarwanda);
}

// A loan, overdraft or savings notice (a limit, a sum due, an access fee) whose spend has its
// own message.
bool is_loan_notice(const KeywordText& lower, const KeywordText&, const KindGuess&, bool) {
  return contains_any(lower, {"fuliza", "overdraft", "loan", "okoa", "mkopo", "advance"}) &&
         holds_any(lower, kLoanNoticeEnglish, kLoanNoticeKiswahili) &&
         !contains_any(
             lower, {"sent to", "paid to", "used to", "repaid", "repayment", "rejesha", "pay your",
                     "kulipa deni", "paid your", "deposited", "credited", "received", "wakiriye",
                     // the loan paid out, or a repayment taken ("approved and disbursed to your
                     // M-PESA", "deducted … towards your overdue loan")
                     "disbursed", "transferred to your", "deducted from your", "been deducted",
                     "recovered from your", "been recovered",
                     // a fee for the loan taken ("has been Debited UGX. 20000 Reason:Loan
                     // Application Fees")
                     "been debited",
                     // Kiswahili "has been put in" in any noun class, "(approved) and put into"
                     "mewekewa", "mewekwa", "kuwekwa kwenye"}) &&
         // The loan's money said moved into the owner's account, whatever the verb.
         !passive_with_own_account(lower.text(), " to your ");
}

// A reminder of a sum due, in English or Kiswahili, that moves nothing of its own.
bool is_reminder(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                 bool evidenced) {
  // A bill issued or a renewal due: a number to pay with or a day to pay before ("PRN … has been
  // generated. Pay by …", Kiswahili "Lipa kabla ya 30/06/2026", pay before; "expires on … Pay KES
  // 2,700 … to stay connected"), with nothing said paid: its number may read as a code.
  // Kiswahili "Muda wa kurejesha … umefika" (the time to repay … has come) says the same of a
  // loan.
  if (contains_any(lower, {"has been generated", "lipa kabla ya", "to stay connected",
                           "muda wa kurejesha"}) &&
      !contains_any(
          lower, {"paid", "received", "successful", "debited", "deducted", "imepokelewa", "umelipa",
                  "umelipia", "token", "mekamilika", "confirmed", "imethibitishwa"})) {
    return true;
  }
  // A sum said taken already ("Tsh 3,150 imekatwa kulipa deni lako", has been deducted to pay
  // your debt) is a repayment, not a reminder of one.
  if (evidenced ||
      contains_any(lower, {"mekatwa", "imetumika", "been deducted", "deducted from your"})) {
    return false;
  }
  if (holds_any(lower, kReminderEnglish, kReminderKiswahili)) {
    return true;
  }
  // A debt said to be overdue now, with nothing said paid or received.
  if (contains_any(lower, {"is overdue", "are overdue", "overdue since"}) &&
      !contains_any(lower, {"received", "paid", "successful", "imepokelewa", "umelipa"})) {
    return true;
  }
  // A debt said overdue or owed, with no movement word of its own: a repayment may warn of
  // penalties too.
  return !kind.from_keyword &&
         contains_any(lower, {"overdue", "unadaiwa", "lipa kwa wakati", "avoid penalties",
                              // Kiswahili "your debt (of …) is"
                              "deni lako la ", "deni lako ni ", "to avoid penalty", "bill of",
                              "invoice of", "is ready", "ankara ya"});
}

// A PIN or security warning.
// A balance shown as "*LOCKED*" where its sum should stand: a cheat's copy of a confirmation,
// which cannot know the owner's balance.
bool balance_said_locked(const KeywordText& words) {
  if (!words.has("locked") && !words.has("loocked")) return false;
  const std::string_view lower = words.text();
  for (size_t at = lower.find("bal"); at != std::string_view::npos;
       at = lower.find("bal", at + 1)) {
    std::string_view rest = lower.substr(at, 32);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_of(" :*(")));
    for (bool again = true; again;) {
      again = false;
      for (std::string_view skip : {" "sv, ":"sv, "*"sv, "("sv, "is "sv}) {
        if (rest.starts_with(skip)) {
          rest.remove_prefix(skip.size());
          again = true;
        }
      }
    }
    if (rest.starts_with("locked") || rest.starts_with("loocked")) return true;
  }
  return false;
}

// A provider's note on what happens to transactions in general ("Unsuccessful transactions are
// refunded within 24 hours", "Money sent to a wrong number can be reversed by calling 100",
// Kiswahili "Miamala isiyofanikiwa hurudishwa", failed transactions are returned): its verb of
// refund or reversal is a rule, habitual or still to come, and no movement of this message.
bool speaks_in_general(const KeywordText& lower) {
  return holds_any(lower, kInGeneralEnglish, kInGeneralKiswahili);
}

bool is_security_notice(const KeywordText& lower, const KeywordText& whole_lower,
                        const KindGuess& kind, bool evidenced) {
  if (balance_said_locked(whole_lower)) return true;
  // A cheat's plea after money it says it sent ("… from NAME. Wait, I sent by mistake to wrong
  // number, kindly reverse to 07…", Kiswahili "Tuma kwa namba hii … kwa makosa"): no provider's
  // confirmation of money received asks for it back, whatever code or balance it shows.
  if (comes_in(kind.kind) &&
      contains_any(whole_lower,
                   {"by mistake", "in error", "wrong number", "kwa makosa", "kimakosa"}) &&
      contains_any(whole_lower, {"reverse", "send back", "send it back", "return it", "refund me",
                                 "rudisha", "nirudishie", "tuma kwa namba"}) &&
      // a provider's note on reversals in general is no plea
      !speaks_in_general(whole_lower)) {
    return true;
  }
  // A prize the owner is told they won, to be claimed by sending or clicking: a scam's mark.
  if (!evidenced && contains_any(lower, {"umeshinda", "you have won", "you've won", "to claim",
                                         "claim your", "kupokea zawadi"})) {
    return true;
  }
  // A warning against cheats may quote the money they claim to have sent.
  if (!evidenced && contains_any(lower, {"beware", "conmen", "con men", "fraudster", "jihadhari",
                                         "tahadhari", "matapeli", "ibanga"})) {
    return true;
  }
  // A cheat's own words: money "sent by mistake" (Kiswahili "kimakosa", "kwa makosa") to be sent
  // back; no provider's confirmation says so.
  if (!evidenced &&
      contains_any(lower, {"kimakosa", "kwa makosa", "by mistake", "wrong number", "kindly reverse",
                           "please reverse", "mistakenly sent", "send it back"})) {
    return true;
  }
  return !evidenced && !kind.from_keyword &&
         (contains_any(lower, {"fraud", "scam", "namba ya siri", "usitoe"}) ||
          (lower.has("pin") && has_word(lower.text(), "pin")));
}

// Whether the message (or what follows its label, "Okoa Jahazi: borrow …") opens with a call to
// act: to buy, get, borrow, join or win (English, Kiswahili, Luganda, Kinyarwanda). A
// confirmation opens with its code, its service or a completed verb, never with a command.
bool opens_with_imperative(std::string_view lower) {
  const size_t label = lower.find(": ");
  if (label != std::string_view::npos && label < 30) lower.remove_prefix(label + 2);
  // After a greeting of up to three words ("Dear customer, get 1GB …", "Hello! Buy …").
  const size_t greeting = lower.substr(0, 32).find_first_of(",!");
  if (greeting != std::string_view::npos && greeting + 1 < lower.size() &&
      lower[greeting + 1] == ' ' && std::count(lower.begin(), lower.begin() + greeting, ' ') <= 2 &&
      std::all_of(lower.begin(), lower.begin() + greeting,
                  [](char c) { return ascii_letter(c) || c == ' ' || c == '\''; })) {
    lower.remove_prefix(greeting + 2);
  }
  static constexpr std::string_view kCalls[] = {
      "buy ",  "get ",  "borrow ", "win ",    "join ", "save ", "subscribe ", "nunua ",
      "pata ", "kopa ", "jiunge ", "shinda ", "gula ", "gura ", "tsindira "};
  for (std::string_view word : kCalls) {
    if (lower.starts_with(word)) return true;
  }
  return false;
}

// An operator's promotion, bundle or airtime offer: an offer in the message's own words that
// invites a dial or reply and confirms nothing; or a message that invites a dial and names no
// movement at all, with no code or new balance ("Your 500Frw pack expired yesterday. Dial
// *255# to Buy another one", Kinyarwanda "Kanda *345#").
// "SMS YES to 15…": an invitation to text; a bundle's count of messages ("2500Mins+100SMS") is
// none.
bool invites_to_text(std::string_view lower) {
  for (size_t at = lower.find("sms "); at != std::string_view::npos;
       at = lower.find("sms ", at + 1)) {
    if (at == 0 || !ascii_digit(lower[at - 1])) return true;
  }
  return false;
}

bool is_promotion(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess& kind,
                  bool evidenced) {
  // A prize or reward to claim (Kiswahili "umechaguliwa", you have been chosen) has moved nothing.
  if (!evidenced &&
      contains_any(lower, {"selected to receive", "have been selected", "umechaguliwa"})) {
    return true;
  }
  // Points or free SMS earned and what they are worth, or a summary of a month's movements,
  // move nothing themselves.
  if (!evidenced && ((contains_any(lower, {"points", "pointi", "free sms"}) &&
                      contains_any(lower, {"worth", "redeem"})) ||
                     contains_any(lower, {"monthly statement", "mini statement", "your statement",
                                          "summary:", "summary for"}))) {
    return true;
  }
  const bool invites =
      contains_any(whole_lower, {"dial *", "dial*", "reply with", "kanda *", "piga *",
                                 "click the link", "click link", "bonyeza link", "jibu yes",
                                 // Luganda "dial"
                                 "kuba *"}) ||
      (whole_lower.has("sms ") && invites_to_text(whole_lower.text()));
  if (invites && !kind.from_keyword && !evidenced) return true;
  // "offer" as a word: a church's "OFFERING" account is paid into.
  const bool offer = lower.has("offer") && has_word(lower.text(), "offer");
  const bool offers = offer || contains_any(lower, {"buy ", "get ", "at only", "for only", "promo",
                                                    "win ", "subscribe", "enjoy", "bonus"});
  const bool confirms = contains_any(
      lower, {"confirmed", "you have bought", "you bought", "you have sent", "you have received",
              "you have paid", "successful", "transaction id", "txnid", "imethibitishwa",
              // a bank's "Absa confirms a transfer of …"; Kiswahili "the transaction has
              // succeeded"
              "confirms a ", "muamala umefanikiwa"});
  if (invites && offers && !confirms) return true;
  // An offer said in the operator's words of a bargain ("Tigo nafuu! Pata dakika 100 kwa Tsh 500
  // tu."), with no movement word, code or new balance, needs no invitation to dial.
  // A service notice that names a price ("RWF 20 per transaction") moves nothing either.
  const bool bargain =
      offer ||
      contains_any(
          lower,
          {"nafuu", "pata ", "ofa ", "bure", "free ", "discount", "punguzo", "promo", "bonus",
           "per transaction", "will be unavailable", "maintenance", "pay later", "lipa baadaye",
           // A prize draw's rules (Kiswahili "vigezo
           // na masharti").
           "t&cs apply", "t&c apply", "terms and conditions apply", "vigezo na masharti"});
  if (bargain && !kind.from_keyword && !evidenced && !confirms) return true;
  // A prize draw's prize, whatever verb the owner's entry into the draw takes ("Umeingia
  // kwenye droo", you have entered the draw).
  if (!evidenced &&
      contains_any(lower, {"chance to win", "could win", "draw to win", "into the draw",
                           "nafasi ya kushinda", "kwenye droo", "droo ya kushinda"})) {
    return true;
  }
  // A reward put in a bonus pocket ("You have received KES 5.12 in your BONUS wallet") is no
  // money in the wallet.
  if (contains_any(lower, {"bonus wallet", "bonus account", "in your bonus", "to your bonus"})) {
    return true;
  }
  // Airtime or data given as a gift is no money in the wallet.
  if (!evidenced && contains_any(lower, {"awarded", "airtime bonus", "bonus airtime",
                                         "free airtime", "data bonus", "bonus data", "free data",
                                         "bonus minutes", "free minutes", "bonus sms"})) {
    return true;
  }
  return !evidenced && !confirms && opens_with_imperative(lower.text());
}

bool says_completed_movement(const KeywordText& lower, bool participles) {
  return lower.has("you have") || says_movement_verb(lower, participles);
}

// The same without the owner's bare "you have", which a later sentence also opens an offer or
// a reward with ("You have earned 50 points").
bool says_movement_verb(const KeywordText& lower, bool participles) {
  return holds_any(lower, kMovementDoneEnglish, kMovementDoneKiswahili, kMovementDoneKinyarwanda) ||
         (participles &&
          contains_any(lower, {"received", "sent to", "paid to", "debited", "credited", "deposited",
                               "withdrawn", "transferred"}));
}

// "limit" or "limits", but not a company's "LIMITED".
bool names_a_limit(std::string_view lower) {
  for (size_t at = lower.find("limit"); at != std::string_view::npos;
       at = lower.find("limit", at + 1)) {
    if (!lower.substr(at + 5).starts_with("ed")) return true;
  }
  return false;
}

// An offer or a condition said of money not yet moved: what the owner can get, would get or will
// be charged ("get up to Ksh 5,000", "mkopo mpaka Tsh 6000", "utatozwa Tsh 100", Kinyarwanda
// "ushobora kubona"). It is a notice when the confirmation's own words carry no completed
// movement: no movement verb, code or new balance.
bool is_conditional_offer(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                          bool evidenced) {
  if (evidenced) return false;
  const bool offer_marks =
      holds_any(lower, kOfferEnglish, kOfferKiswahili, kOfferKinyarwanda, kOfferLuganda) ||
      (lower.has("limit") && names_a_limit(lower.text()));
  // What will be sent, cost or be possible (Kiswahili "you will receive", "will cost"): its
  // participle ("will be sent to") is no movement done.
  const bool future = contains_any(
      lower, {"will be sent", "will be credited", "will be paid", "will be transferred",
              "will cost", "will not be", "will be down", "utapokea", "gharimu",
              // a tariff: what a movement costs
              " costs ", "tariff"});
  // A question put to the owner ("Did you send …?") reports nothing.
  const std::string_view text = lower.text();
  const size_t stop = text.find('?') == std::string_view::npos ? 0 : sentence_end(text, 0);
  const bool asks = stop > 0 && text[stop - 1] == '?';
  if (!offer_marks && !future && !asks) return false;
  if (!kind.from_keyword || asks) return true;
  // A movement verb said of the past in the confirmation's words is a movement still.
  return !says_completed_movement(lower, offer_marks);
}

// Whether the amount's sentence only offers, bounds, reminds of or prices money, and the
// confirmation says no movement done.
// `confirmation`: the confirmation, which says any movement done.
bool offers_only(std::string_view amount_sentence, const KeywordText& confirmation,
                 const KindGuess& kind) {
  if (says_completed_movement(confirmation, true)) return false;
  const KeywordText sentence(amount_sentence);
  // A promotion by what it offers, not by an invitation alone, which a guessed kind and no
  // code would make of any message that names an SMS.
  const KindGuess offered{kind.kind, true};
  return is_conditional_offer(sentence, sentence, kind, false) ||
         is_promotion(sentence, sentence, offered, false) ||
         is_loan_notice(sentence, sentence, kind, false) ||
         is_reminder(sentence, sentence, kind, false);
}

// Airtime someone sent to the owner's line, said with the airtime's own balance (Kiswahili
// "umepokea muda wa maongezi … Salio la muda wa maongezi"): the wallet moved nothing.
bool is_airtime_received(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess&,
                         bool) {
  // Airtime another sent from their own airtime ("Me2U: You have received UGX 1,000 airtime
  // from 2567…") moves nothing in the wallet; nor does a request, a bill, a limit or an offer
  // received (Kiswahili "umepokea ombi / ankara / kiwango / ofa / bonasi").
  if (contains_any(lower,
                   {"me2u", "airtime from", "received a money request", "received a bill",
                    "received a payment request", "received a request", "umepokea ombi",
                    "umepokea ankara", "umepokea kiwango", "umepokea ofa", "umepokea bonasi"}) &&
      !contains_any(lower, {"bought", "purchased", "umenunua"})) {
    return true;
  }
  // Airtime another bought for the owner's line ("You have received Airtime Topup of UGX 3,000
  // from NAME"), where the owner's own account is no sender.
  if (contains(lower, "received airtime") && contains(lower, " from ") &&
      !contains_any(lower, {"from your", "bought", "purchased"})) {
    return true;
  }
  return (contains(lower, "received airtime") && contains(whole_lower, "airtime balance")) ||
         (contains(lower, "umepokea muda wa maongezi") &&
          contains(whole_lower, "salio la muda wa maongezi"));
}

const NoticeClass kNoticeClasses[] = {
    {"failed", is_failed, true},
    {"pending", is_pending},
    {"balance", is_balance_answer},
    {"balance", is_airtime_received},
    {"loan", is_loan_notice},
    {"security", is_security_notice},
    {"promotion", is_promotion, false, false},
    {"reminder", is_reminder},
    {"offer", is_conditional_offer},
};

// Messages that move no money: a failed or refused attempt, a request waiting for the
// owner's approval, a balance answer, a loan or overdraft notice whose spend has its own
// message, and an operator's offer.
// `own_text`: the confirmation up to the end of its own sentence, lower-cased; nothing when it
// could not be told apart. `reports_more`: the message was cut after a confirmation that reports
// more of its movement than its amount. `own_sentence`: the amount's own sentence, lower-cased,
// of a message with a code or a new balance: where it says a movement done in its own words
// ("You have successfully … TSh 117,904.55."), whatever its verb, it is a confirmation, and only
// a notice's marks in it make a notice.
bool moves_no_money(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess& kind,
                    bool evidenced, std::optional<std::string_view> own_text, bool reports_more,
                    std::optional<std::string_view> own_sentence) {
  MaybeKeywordText own;
  for (const NoticeClass& notice : kNoticeClasses) {
    const KeywordText& calls = reports_more && !notice.calls_after_report ? lower : whole_lower;
    if (!notice.test(lower, calls, kind, evidenced)) continue;
    // Most messages are no notice: the shorter text is read again only when the whole says so.
    if (!own_text) return true;
    if (!own) own.emplace(*own_text);
    // The confirmation's own sentence first: where it reports a movement done, a sentence after
    // it (a warning, an offer, a limit) makes no notice of it.
    const bool own_only =
        notice.own_sentences_only
            ? evidenced
            : (kind.from_keyword && says_completed_movement(*own, true)) ||
                  (own_sentence && says_completed_movement(KeywordText(*own_sentence), true));
    if (!own_only || notice.test(*own, calls, kind, evidenced)) return true;
  }
  return false;
}

// A list of past movements ("Mini Statement: …", "Your last 3 transactions: 1. …"): a record of
// what moved before, each movement with its own message, headed as such before its first sum and
// naming more than one. None of it moves money now.
bool lists_past_movements(const SearchText& norm, const KeywordText& lower,
                          const Amounts& amounts) {
  if (!contains_any(lower, {"mini", "last", "recent", "history"})) return false;
  const std::string_view text = lower.text();
  size_t heading = std::string_view::npos;
  for (std::string_view form :
       {"mini statement"sv, "mini-statement"sv, "ministatement"sv, "recent transactions"sv,
        "transaction history"sv, "transactions history"sv}) {
    heading = std::min(heading, text.find(form));
  }
  // "last transactions", "last 5 transactions", "last five txns".
  for (std::string_view noun : {" transactions"sv, " txns"sv}) {
    for (size_t at = text.find(noun); at != std::string_view::npos; at = text.find(noun, at + 1)) {
      const std::string_view before = text.substr(at > 14 ? at - 14 : 0, std::min<size_t>(at, 14));
      if (contains(before, "last ")) heading = std::min(heading, at);
    }
  }
  if (!amounts.amount || heading > amounts.amount->at) return false;
  int sums = 0;
  for (const Pattern* p :
       {&patterns().amount_currency_number, &patterns().amount_number_currency}) {
    each_match(*p, norm, [&](const Span& span, std::string_view) {
      if (std::none_of(amounts.reserved.begin(), amounts.reserved.end(),
                       [&](const Span& r) { return r.holds(span.begin); })) {
        ++sums;
      }
    });
  }
  return sums >= 2;
}

// A savings or investment fund's own word on the owner's money it received ("Dear Member, your
// deposit of UGX 100,000 to KAWEMPE SAVINGS FUND has been received", "Your contribution of KES
// 1,000 to Jijenge Fund has been received"): the wallet or bank the money left reports that
// movement in its own message.
bool fund_notice(const KeywordText& lower) {
  return contains_any(lower, {"fund", "sacco", "unit trust"}) &&
         contains_any(lower, {"your contribution", "your deposit of", "your investment of",
                              "your savings deposit"}) &&
         contains_any(lower, {"been received", "was received", "we have received", "we received",
                              "units allo"});
}

}  // namespace tindo::message
