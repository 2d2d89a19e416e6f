#include "momo/message/read_message.hpp"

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
#include "momo/message/codes.hpp"
#include "momo/message/confirmation.hpp"
#include "momo/message/dates.hpp"
#include "momo/message/direction.hpp"
#include "momo/message/kind.hpp"
#include "momo/message/name_tidy.hpp"
#include "momo/message/names.hpp"
#include "momo/message/notices.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/parties.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/provider.hpp"
#include "momo/message/sentences.hpp"
#include "momo/message/surroundings.hpp"
#include "momo/message/text.hpp"
#include "momo/sms_parser.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// The message as the category guess reads it: without the provider's own charges (its fee, tax
// and levy, each to the end of its sentence, as in "Fee: UGX 1,500, Tax: UGX 250." or "The total
// fee is UGX 1,750 inclusive of 0.5 percent tax."), whose words say what the provider took, never
// what the money went to. `text` is the message as read, in either case; the sentence of the
// money moved keeps all but the charges' own words.
std::string without_charges(std::string_view text, const Amounts& amounts) {
  std::string out(text);
  const size_t moved = amounts.amount ? amounts.amount->at : std::string::npos;
  auto blank = [&](const Span& charge) {
    if (charge.begin >= out.size()) return;
    size_t end = sentence_end(text, charge.begin);
    if (charge.begin <= moved && moved < end) end = charge.end;
    end = std::min(end, out.size());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(charge.begin),
              out.begin() + static_cast<std::ptrdiff_t>(end), ' ');
  };
  if (amounts.fee.span) blank(*amounts.fee.span);
  for (const Span& tax : amounts.taxes) blank(tax);
  return out;
}

}  // namespace tindo::message

namespace tindo {

std::optional<ParsedMovement> parse_momo_sms(const Date& today, std::string_view text) {
  using namespace message;
  // A stamp pasted with the message is no part of it: its date stands in only for a message
  // that names none.
  // The sender's name and the stamp stand in either order above the message.
  Stamped stamped = without_stamp(without_forward_mark(without_quote_marks(text)));
  SenderTagged tagged = without_sender_tag(stamped.message);
  if (stamped.stamp.empty() && !tagged.stamp.empty()) stamped.stamp = tagged.stamp;
  if (stamped.stamp.empty() && tagged.provider) {
    const Stamped again = without_stamp(tagged.message);
    stamped.stamp = again.stamp;
    tagged.message = again.message;
  }
  const std::string whole_text = with_stops_before_adverts(with_blanks_after_glued_stops(
      normalise(without_quote_marks(without_phone_link(up_to_closing_mark(tagged.message))))));
  if (whole_text.empty()) return std::nullopt;
  const std::string whole_lower_text = to_lower(whole_text);
  const KeywordText whole_lower(whole_lower_text);
  // Everything is read from the confirmation: the message without a greeting before its code
  // and without the sentences appended after it. Only whether the message invites a reply or a
  // dial code, or waits for an approval, is read from all of it. Both ends are bounds on the
  // one normalised text, never copies of it.
  const size_t greeting = greeting_end(whole_text);
  const std::string_view body = std::string_view(whole_text).substr(greeting);
  // A greeting is ASCII: its lower case takes its bytes' places.
  const std::string_view body_lower = std::string_view(whole_lower_text).substr(greeting);
  MaybeKeywordText greeted_words;
  if (greeting > 0) greeted_words.emplace(body_lower);
  const KeywordText& body_words = greeted_words ? *greeted_words : whole_lower;
  const SearchText body_search(body);

  Amounts amounts = read_amounts_past_notes(body, body_search, body_words);
  if (!amounts.amount) {
    // A currency glued to the word before it ("a purchase ofKES 449.00") is read apart.
    if (auto apart = with_glued_currencies_apart(text)) {
      auto read = parse_momo_sms(today, *apart);
      if (read) read->raw = trim(text);
      return read;
    }
    if (auto airtime = body_words.has("salio") ? with_airtime_called_salio(text) : std::nullopt) {
      auto read = parse_momo_sms(today, *airtime);
      if (read) read->raw = trim(text);
      return read;
    }
    return std::nullopt;
  }
  if (lists_past_movements(body_search, body_words, amounts) || fund_notice(body_words)) {
    return std::nullopt;
  }
  const Sentences sentences(body);
  size_t own = sentences.holding(amounts.amount->at);
  // The confirmation's own sentence is the first that names the money moved: an amount written
  // with its number first, or in a bank's own words, may stand before the first written with
  // its currency first.
  std::optional<MovedAmount> earlier;
  if (own > 0 && !amounts.amount->bare) {
    const SearchText before(body_search, sentences[own].begin);
    if (amounts.amount->currency_first) {
      earlier = find_amount_of(patterns().amount_number_currency, before, amounts.reserved);
    }
    if (!earlier) earlier = find_bare_amount(before, body_words);
    if (earlier) own = sentences.holding(earlier->at);
  }
  std::optional<std::string> reference = reference_of(body_search, body_words);
  const Confirmation confirmation =
      find_confirmation(body, body_lower, sentences, amounts, own,
                        reference ? body.find(*reference) : std::string_view::npos);
  // The first amount written with its currency first, where it stands after the confirmation.
  if (amounts.amount->at >= confirmation.end) amounts.amount = earlier;
  if (!amounts.amount) return std::nullopt;

  const bool cut = confirmation.end < body.size();
  std::optional<SearchText> cut_search;
  std::string cut_lower_text;
  MaybeKeywordText cut_words;
  if (cut) {
    cut_search.emplace(body_search, confirmation.end);
    const bool same_places = body_lower.size() == body.size();
    cut_words.emplace(same_places ? body_lower.substr(0, confirmation.end)
                                  : std::string_view(cut_lower_text = to_lower(*cut_search)));
  }
  const SearchText& norm = cut ? *cut_search : body_search;
  const KeywordText& lower = cut ? *cut_words : body_words;

  ParsedMovement out;
  // The confirmation's own service decides how it is read; the service reported may also be
  // the one a sentence after it signs with, where the confirmation names none.
  // A bank's signature after the confirmation makes it the bank's, read from the account's side.
  const bool bank_signed = cut && signed_by_bank(whole_lower);
  // The name it was sent under says whose message it is, before any mark of a service's form.
  const std::string own_provider = bank_signed       ? ""
                                   : tagged.provider ? std::string(*tagged.provider)
                                                     : provider_of_text(norm, lower);
  const bool mpesa = own_provider == "M-PESA";
  out.provider = own_provider;
  if (cut && out.provider.empty() && !bank_signed) {
    out.provider = provider_of_text(whole_text, whole_lower);
  }
  if (cut && !out.provider.empty() && whole_lower.has("bank") && bank_names_itself(whole_lower)) {
    out.provider.clear();
  }
  const std::optional<KindGuess> agents = float_kind(lower);
  KindGuess kind = agents ? *agents : confirmation_kind(norm, lower, mpesa, sentences, own);
  // The other side is named before any closing lines; they are read only where there are some.
  const size_t closing = lower.text().size() == norm.size()
                             ? closing_lines_at(lower, amounts.amount->at)
                             : norm.size();
  std::optional<SearchText> before_closing_search;
  MaybeKeywordText before_closing_words;
  if (closing < norm.size()) {
    before_closing_search.emplace(norm, closing);
    before_closing_words.emplace(lower.text().substr(0, closing));
  }
  const SearchText& party_norm = before_closing_search ? *before_closing_search : norm;
  const KeywordText& party_lower = before_closing_words ? *before_closing_words : lower;
  std::string payee = payee_of_text(party_norm, party_lower, mpesa);
  if (!agents) {
    if (auto freed = kind_without_names(norm, lower, mpesa, sentences, own, payee, kind)) {
      kind = *freed;
    }
  }
  // The way said by structure, before any word: 1 in, -1 out, 0 unsaid. A plus sign, or a
  // bank's "Cr"/"Dr" beside the amount, outranks a bank's passive verb.
  int way = 0;
  if (!agents) {
    if (const std::optional<bool> verb = bank_verb_way(lower)) way = *verb ? 1 : -1;
  }
  if (amounts.amount->positive) way = 1;
  // Read in the whole body: "KES 21340.50 Cr to your Acc." ends a sentence before "Cr". Most
  // texts hold neither mark, as their pairs of bytes tell at once.
  if (const std::optional<bool> marked = body_words.may_have("cr") || body_words.may_have("dr")
                                             ? credit_debit_mark(body, amounts.amount->at)
                                             : std::nullopt) {
    way = *marked ? 1 : -1;
  }
  if (way != 0) {
    const bool in = way > 0;
    if (comes_in(kind.kind) != in) {
      // The narration turned it: the kind keeps whether it moved between the owner's places.
      const bool transfer =
          kind.kind == ImportKind::TransferIn || kind.kind == ImportKind::TransferOut;
      kind.kind = in ? (transfer ? ImportKind::TransferIn : ImportKind::Income)
                     : (transfer ? ImportKind::TransferOut : ImportKind::Expense);
    }
  }
  if (amounts.amount->negative && kind.kind != ImportKind::TransferOut) {
    kind = {ImportKind::Expense, true};
  } else if ((amounts.amount->bare || amounts.amount->positive) && !kind.from_keyword) {
    // A sender that signs the money taken leaves the money received unsigned; a plus sign says
    // it came in.
    kind = {ImportKind::Income, true};
  } else if (!amounts.amount->negative && kind.kind != ImportKind::Income &&
             kind.kind != ImportKind::TransferIn && signed_by_account(lower, amounts.amount->at)) {
    // The same in a bank's words with a currency, where no verb backs the sign's absence; the
    // narration after the balance may say what came in ("(Cash Deposit/…)").
    kind = {ImportKind::Income, false};
  }
  // A withdrawal said in a sentence of its own, with the pocket's balance in the next.
  if (kind.kind == ImportKind::TransferOut && lower.has("withdrawn") &&
      withdrawn_from_pocket(lower)) {
    kind = {ImportKind::TransferIn, true};
  }
  // The charge for a withdrawal or a deposit ("debited with TZS 1500 for ATM CASH WITHDRAWAL
  // FEE") is paid to the bank: nothing moved between the owner's places.
  if (kind.kind == ImportKind::TransferOut && names_charge(payee)) {
    kind = {ImportKind::Expense, true};
  }
  if (cut) {
    // The code may close the message after what the confirmation's own words report.
    reference = reference_of(norm, lower);
    if (!reference) reference = code_confirmed_later(body_search, body_words);
  }
  // A code or a new balance beside the amount marks a movement: then only a notice of its own
  // class gives nothing. A balance said after the amount is the balance the movement left ("…
  // has been debited from your A/C …. Avail Bal: KES 12,460.00"); a balance answer names none
  // but its balances.
  const bool evidenced =
      reference.has_value() ||
      (amounts.balance.value &&
       (reports_new_balance(lower) ||
        (amounts.balance.span && amounts.balance.span->begin > amounts.amount->at)));
  std::optional<std::string_view> own_text;
  std::optional<std::string_view> own_sentence;
  if (lower.text().size() == norm.size()) {
    Span sentence = sentences[own];
    own_text = lower.text().substr(0, sentence.end);
    if (norm[sentence.begin] == ' ') ++sentence.begin;
    if (evidenced) {
      own_sentence = lower.text().substr(sentence.begin, sentence.end - sentence.begin);
    }
    // The amount's own sentence first: an offer, a limit, a reminder or a tariff that holds the
    // only amount moved ("New M-PESA balance is Ksh22.00. Borrow up to UGX 500,000 on MoKash.")
    // makes a notice, whatever code or balance stands beside it.
    if (evidenced && offers_only(lower.text().substr(sentence.begin, sentence.end - sentence.begin),
                                 lower, kind)) {
      return std::nullopt;
    }
  }
  const bool reports_more = cut && (confirmation.end > sentences[own].end ||
                                    sentence_reports_movement(body, body_lower, sentences[own]));
  if (moves_no_money(lower, whole_lower, kind, evidenced, own_text, reports_more, own_sentence)) {
    return std::nullopt;
  }
  out.raw = trim(text);
  out.kind = kind.kind;
  out.amount = amounts.amount->value;
  out.fee = amounts.fee.value.value_or(0);
  out.balance = amounts.balance.value;

  if (auto party = labelled_party(party_norm, party_lower, comes_in(kind.kind))) {
    payee = tidy_payee(std::move(party), party_norm, party_lower, mpesa);
  }
  out.payee = std::move(payee);
  if (names_no_one(out.payee)) out.payee.clear();
  if (out.payee.empty() && lower.text().size() == norm.size()) {
    if (auto narration = narration_after_balance(party_norm, party_lower.text())) {
      out.payee = clean_payee_name(*narration);
    }
  }
  // Interest paid on the owner's savings names the pocket it went to, which is no other side.
  if (kind.kind == ImportKind::Income && names_own_loan_or_savings(out.payee) &&
      contains_any(lower, {"inyungu", "interest"})) {
    out.payee.clear();
  }
  if (auto account = own_account_name(norm, lower);
      account && (savings_to_wallet(lower) || wallet_to_savings(lower) || loan_to_wallet(lower))) {
    out.payee = *account;
  }
  // The wallet's own name in its own message ("repaid from M-PESA") names no other side.
  if (!own_provider.empty() && is_wallet_alone(out.payee) &&
      ascii_lower(out.payee).find(own_provider == "M-PESA" ? "pesa" : ascii_lower(own_provider)) !=
          std::string::npos) {
    out.payee.clear();
  }
  // A bank's money taken from or sent to a wallet that it names alone, with no one's number
  // ("Deposit TZS … from MPESA."), moves between the owner's account and their wallet: no other
  // side is named. A wallet with a phone number after it may be anyone's.
  // So does a wallet's number the owner moved money from into their account, with no name after
  // it.
  if (own_provider.empty() && is_wallet_alone(out.payee) && speaks_of_account(norm, lower) &&
      (!wallet_with_number(lower, ascii_lower(out.payee)) ||
       wallet_to_owners_account(lower.text()))) {
    out.payee.clear();
    if (out.kind == ImportKind::Expense) out.kind = ImportKind::TransferOut;
    if (out.kind == ImportKind::Income) out.kind = ImportKind::TransferIn;
  }
  // Money between the wallet and a bank moves between the owner's own places; a bank's transfer
  // that names both accounts has said already whether the one credited is the owner's wallet or
  // another's account at the bank it names.
  // A bank's charge named with the bank's word ("BANK STATEMENT FEE") is paid to it.
  const bool own_place =
      (names_bank(out.payee) && !names_both_accounts(lower) && !names_charge(out.payee)) ||
      names_own_loan_or_savings(out.payee);
  if (out.kind == ImportKind::Income && own_place) out.kind = ImportKind::TransferIn;
  if (out.kind == ImportKind::Expense &&
      (own_place || contains_any(lower, {"to own account", "bank payment", "to bank account"}))) {
    out.kind = ImportKind::TransferOut;
  }
  // A bank's send to a wallet's number that names no one went to the owner's own wallet.
  if (out.kind == ImportKind::Expense && (out.payee.empty() || is_wallet_alone(out.payee)) &&
      sent_to_bare_number(lower)) {
    out.kind = ImportKind::TransferOut;
    out.payee.clear();
  }
  // The other side named with the owner's own greeted name is the owner's account elsewhere.
  if (names_greeted_owner(out.payee, greeted_name(whole_lower.text()))) {
    if (out.kind == ImportKind::Expense) out.kind = ImportKind::TransferOut;
    if (out.kind == ImportKind::Income) out.kind = ImportKind::TransferIn;
  }
  // A move between the owner's places named only by their kinds ("Wallet to Bank transfer of
  // …"): no other side. A bank named alone ("sent to business Bank") is one.
  if (own_place) {
    if (const std::optional<size_t> kinds =
            words_among(out.payee, {"bank", "wallet", "transfer", "account", "mobile"});
        kinds && *kinds >= 2) {
      out.payee.clear();
    }
  }
  // The owner's own card is no other side.
  if (out.kind == ImportKind::TransferOut && sends_to_own_card(lower)) out.payee.clear();
  // The paybill's number after a bank's short name is no part of its name.
  if (const size_t blank = out.payee.find(' ');
      blank != std::string::npos && bank_short_name(between_blanks(out.payee))) {
    size_t keep = blank;
    const std::string said = ascii_lower(out.payee) + " ";
    for (std::string_view two : kTwoWordBanks) {
      if (said.starts_with(two)) keep = two.size() - 1;
    }
    out.payee.resize(keep);
  }
  // Kiswahili "muda wa maongezi" (talk time), "mjazo" (top-up); Kinyarwanda "inite"; a line's
  // "Top up of UGX … for 07…".
  if (out.payee.empty() &&
      contains_any(lower, {"airtime", "muda wa maongezi", "inite ya", "ama inite", "mjazo",
                           "top up of", "recharge request"})) {
    out.payee = "Airtime";
  }
  // A withdrawal that names no agent; other moves between own accounts name their account.
  if (out.payee.empty() && out.kind == ImportKind::TransferOut && says_withdrawal(lower)) {
    out.payee = "Cash withdrawal";
  }

  // A code that only stands at the start, with no label, names the movement but is no mark
  // of one (a reminder may open with its loan's code).
  out.reference = reference ? reference : leading_code(norm);

  // A Kenyan message that no wallet sent is a bank's.
  const bool kenyan_bank = own_provider.empty() && contains_any(lower, {" kes", "ksh"});
  const auto found_date = find_date(norm, today, kenyan_bank, may_name_month(lower));
  std::optional<Date> date = found_date;
  if (!date && !stamped.stamp.empty()) date = stamp_date(stamped.stamp, today);
  out.date = date_text(date.value_or(today));

  if (out.kind == ImportKind::Income) {
    out.category_hint = "Client Payments";
  } else if (out.kind == ImportKind::Expense) {
    // Lower-casing works word by word (a blank ends every context that a letter's lower case
    // depends on), so the text's lower case already at hand serves.
    const std::string payee_lower = to_lower(out.payee);
    out.category_hint = category_hint_from_words(payee_lower, lower.text(), lower);
    // The provider's own charges are read out where a keyword was found: "Tax UGX 100" after a
    // send to a person says nothing of what the money was for. Taking words away finds no
    // keyword that was not there, so most messages are not read again.
    if (out.category_hint && (amounts.fee.span || !amounts.taxes.empty())) {
      const std::string uncharged = lower.text().size() == norm.size()
                                        ? without_charges(lower.text(), amounts)
                                        : to_lower(without_charges(norm, amounts));
      out.category_hint = category_hint_from_words(payee_lower, uncharged, lower);
    }
  }
  out.confident = kind.from_keyword && (found_date || out.reference);
  return out;
}

}  // namespace tindo
