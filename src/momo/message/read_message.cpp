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
#include "momo/message/prepared.hpp"
#include "momo/message/provider.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/sentences.hpp"
#include "momo/message/surroundings.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

namespace {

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

// The message's other side is named before any closing lines ("For any enquiries call …"): they
// are cut off where there are some.
struct PartyText {
  PartyText(const ConfirmationText& confirmed, size_t amount_at) : confirmed_(confirmed) {
    const SearchText& norm = confirmed.norm();
    const size_t closing =
        confirmed.same_places() ? closing_lines_at(confirmed.lower(), amount_at) : norm.size();
    if (closing < norm.size()) {
      search_.emplace(norm, closing);
      words_.emplace(confirmed.lower().text().substr(0, closing));
    }
  }
  const SearchText& norm() const { return search_ ? *search_ : confirmed_.norm(); }
  const KeywordText& lower() const { return words_ ? *words_ : confirmed_.lower(); }

 private:
  const ConfirmationText& confirmed_;
  std::optional<SearchText> search_;
  MaybeKeywordText words_;
};

// The service whose message it is, which decides how it is read, and the service reported.
struct Services {
  std::string own;
  std::string reported;
};

Services services_of(const PreparedMessage& message, const ConfirmationText& confirmed) {
  // The confirmation's own service decides how it is read; the service reported may also be
  // the one a sentence after it signs with, where the confirmation names none.
  // A bank's signature after the confirmation makes it the bank's, read from the account's side.
  const bool cut = confirmed.cut;
  const bool bank_signed = cut && signed_by_bank(message.lower);
  // The name it was sent under says whose message it is, before any mark of a service's form.
  Services out;
  out.own = bank_signed      ? ""
            : message.sender ? std::string(*message.sender)
                             : provider_of_text(confirmed.norm(), confirmed.lower());
  out.reported = out.own;
  if (cut && out.reported.empty() && !bank_signed) {
    out.reported = provider_of_text(message.text, message.lower);
  }
  if (cut && !out.reported.empty() && message.lower.has("bank") &&
      bank_names_itself(message.lower)) {
    out.reported.clear();
  }
  return out;
}

// The way said by structure, before any word: 1 in, -1 out, 0 unsaid. A plus sign, or a bank's
// "Cr"/"Dr" beside the amount, outranks a bank's passive verb.
int way_marked(const PreparedMessage& message, const ConfirmationText& confirmed,
               const MovedAmount& amount, bool agents) {
  int way = 0;
  if (!agents) {
    if (const std::optional<bool> verb = bank_verb_way(confirmed.lower())) way = *verb ? 1 : -1;
  }
  if (amount.positive) way = 1;
  // Read in the whole body: "KES 21340.50 Cr to your Acc." ends a sentence before "Cr". Most
  // texts hold neither mark, as their pairs of bytes tell at once.
  const KeywordText& body_words = message.body_words();
  if (const std::optional<bool> marked = body_words.may_have("cr") || body_words.may_have("dr")
                                             ? credit_debit_mark(message.body, amount.at)
                                             : std::nullopt) {
    way = *marked ? 1 : -1;
  }
  return way;
}

// The kind turned to the way marked: it keeps whether it moved between the owner's places.
KindGuess turned_to(KindGuess kind, int way) {
  if (way == 0) return kind;
  const bool in = way > 0;
  if (comes_in(kind.kind) != in) {
    const bool transfer =
        kind.kind == ImportKind::TransferIn || kind.kind == ImportKind::TransferOut;
    kind.kind = in ? (transfer ? ImportKind::TransferIn : ImportKind::Income)
                   : (transfer ? ImportKind::TransferOut : ImportKind::Expense);
  }
  return kind;
}

// The kind as the amount's sign, a withdrawal's pocket and a bank's charge settle it.
KindGuess settled_kind(KindGuess kind, const MovedAmount& amount, const KeywordText& lower,
                       std::string_view payee) {
  if (amount.negative && kind.kind != ImportKind::TransferOut) {
    kind = {ImportKind::Expense, true};
  } else if ((amount.bare || amount.positive) && !kind.from_keyword) {
    // A sender that signs the money taken leaves the money received unsigned; a plus sign says
    // it came in.
    kind = {ImportKind::Income, true};
  } else if (!amount.negative && kind.kind != ImportKind::Income &&
             kind.kind != ImportKind::TransferIn && signed_by_account(lower, amount.at)) {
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
  return kind;
}

// What the movement is and whom the message names as its other side, before the notices are
// ruled out.
struct Movement {
  KindGuess kind;
  std::string payee;
};

Movement movement_of(const PreparedMessage& message, const ConfirmationText& confirmed,
                     const PartyText& party, const MovedAmount& amount, bool mpesa) {
  const SearchText& norm = confirmed.norm();
  const KeywordText& lower = confirmed.lower();
  const std::optional<KindGuess> agents = float_kind(lower);
  KindGuess kind =
      agents ? *agents : confirmation_kind(norm, lower, mpesa, confirmed.sentences, confirmed.own);
  std::string payee = payee_of_text(party.norm(), party.lower(), mpesa);
  if (!agents) {
    if (auto freed = kind_without_names(norm, lower, mpesa, confirmed.sentences, confirmed.own,
                                        payee, kind)) {
      kind = *freed;
    }
  }
  kind = turned_to(kind, way_marked(message, confirmed, amount, agents.has_value()));
  return {settled_kind(kind, amount, lower, payee), std::move(payee)};
}

// Whether the message, read so far as a movement, is a notice that moves no money.
bool is_notice(const PreparedMessage& message, const ConfirmationText& confirmed,
               const Amounts& amounts, const KindGuess& kind,
               const std::optional<std::string>& reference) {
  const SearchText& norm = confirmed.norm();
  const KeywordText& lower = confirmed.lower();
  const Sentences& sentences = confirmed.sentences;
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
  if (confirmed.same_places()) {
    Span sentence = sentences[confirmed.own];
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
      return true;
    }
  }
  const bool reports_more =
      confirmed.cut &&
      (confirmed.end > sentences[confirmed.own].end ||
       sentence_reports_movement(message.body, message.body_lower, sentences[confirmed.own]));
  return moves_no_money(lower, message.lower, kind, evidenced, own_text, reports_more,
                        own_sentence);
}

// The other side as the message names it: a labelled party tidied, or the narration after the
// balance; none where the name is the owner's own pocket or wallet.
std::string payee_named(const ConfirmationText& confirmed, const PartyText& party,
                        std::string payee, ImportKind kind, std::string_view own_provider) {
  const SearchText& norm = confirmed.norm();
  const KeywordText& lower = confirmed.lower();
  const bool mpesa = own_provider == "M-PESA";
  if (auto labelled = labelled_party(party.norm(), party.lower(), comes_in(kind))) {
    payee = tidy_payee(std::move(labelled), party.norm(), party.lower(), mpesa);
  }
  if (names_no_one(payee)) payee.clear();
  if (payee.empty() && confirmed.same_places()) {
    if (auto narration = narration_after_balance(party.norm(), party.lower().text())) {
      payee = clean_payee_name(*narration);
    }
  }
  // Interest paid on the owner's savings names the pocket it went to, which is no other side.
  if (kind == ImportKind::Income && names_own_loan_or_savings(payee) &&
      contains_any(lower, {"inyungu", "interest"})) {
    payee.clear();
  }
  if (auto account = own_account_name(norm, lower);
      account && (savings_to_wallet(lower) || wallet_to_savings(lower) || loan_to_wallet(lower))) {
    payee = *account;
  }
  // The wallet's own name in its own message ("repaid from M-PESA") names no other side.
  if (!own_provider.empty() && is_wallet_alone(payee) &&
      ascii_lower(payee).find(mpesa ? "pesa" : ascii_lower(own_provider)) != std::string::npos) {
    payee.clear();
  }
  return payee;
}

// A movement between the owner's own places, where the other side named is one of them (a
// bank, a wallet named alone, the owner's greeted name, the owner's card): its kind becomes a
// transfer and a name that is only the place's kind is no other side.
void read_own_places(ParsedMovement& out, const PreparedMessage& message,
                     const ConfirmationText& confirmed, std::string_view own_provider) {
  const SearchText& norm = confirmed.norm();
  const KeywordText& lower = confirmed.lower();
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
  if (names_greeted_owner(out.payee, greeted_name(message.lower.text()))) {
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
}

// The payee's last touches: a bank's short name without the paybill's number after it, and the
// names given where the message names no one (airtime, a withdrawal).
void finish_payee(ParsedMovement& out, const KeywordText& lower) {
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
}

// The date the message names, else its stamp's, else `today`; whether the message named one.
bool read_date(ParsedMovement& out, const PreparedMessage& message,
               const ConfirmationText& confirmed, const Date& today, bool own_provider) {
  const KeywordText& lower = confirmed.lower();
  // A Kenyan message that no wallet sent is a bank's.
  const bool kenyan_bank = !own_provider && contains_any(lower, {" kes", "ksh"});
  const auto found_date = find_date(confirmed.norm(), today, kenyan_bank, may_name_month(lower));
  std::optional<Date> date = found_date;
  if (!date && !message.stamp.empty()) date = stamp_date(message.stamp, today);
  out.date = date_text(date.value_or(today));
  return found_date.has_value();
}

// The category a spending's words point to; money in is a client's payment.
void read_category(ParsedMovement& out, const ConfirmationText& confirmed, const Amounts& amounts) {
  const SearchText& norm = confirmed.norm();
  const KeywordText& lower = confirmed.lower();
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
      const std::string uncharged = confirmed.same_places()
                                        ? without_charges(lower.text(), amounts)
                                        : to_lower(without_charges(norm, amounts));
      out.category_hint = category_hint_from_words(payee_lower, uncharged, lower);
    }
  }
}

// A message whose amount did not read as it stands, read again with its text mended: a currency
// glued to the word before it ("a purchase ofKES 449.00") set apart, or airtime called "salio".
std::optional<ParsedMovement> read_mended(const Date& today, std::string_view text,
                                          const PreparedMessage& message) {
  std::optional<std::string> mended = with_glued_currencies_apart(text);
  if (!mended && message.body_words().has("salio")) mended = with_airtime_called_salio(text);
  if (!mended) return std::nullopt;
  auto read = parse_momo_sms(today, *mended);
  if (read) read->raw = trim(text);
  return read;
}

}  // namespace

std::optional<ParsedMovement> read_message(const Date& today, std::string_view text) {
  const PreparedMessage message(text);
  if (message.text.empty()) return std::nullopt;
  Amounts amounts =
      read_amounts_past_notes(message.body, message.body_search, message.body_words());
  if (!amounts.amount) return read_mended(today, text, message);
  if (lists_past_movements(message.body_search, message.body_words(), amounts) ||
      fund_notice(message.body_words())) {
    return std::nullopt;
  }
  const ConfirmationText confirmed(message, amounts);
  if (!amounts.amount) return std::nullopt;
  const Services services = services_of(message, confirmed);
  const bool mpesa = services.own == "M-PESA";
  const PartyText party(confirmed, amounts.amount->at);
  Movement movement = movement_of(message, confirmed, party, *amounts.amount, mpesa);
  std::optional<std::string> reference = confirmed.reference;
  if (confirmed.cut) {
    // The code may close the message after what the confirmation's own words report.
    reference = reference_of(confirmed.norm(), confirmed.lower());
    if (!reference) reference = code_confirmed_later(message.body_search, message.body_words());
  }
  if (is_notice(message, confirmed, amounts, movement.kind, reference)) return std::nullopt;

  ParsedMovement out;
  out.provider = services.reported;
  out.raw = trim(text);
  out.kind = movement.kind.kind;
  out.amount = amounts.amount->value;
  out.fee = amounts.fee.value.value_or(0);
  out.balance = amounts.balance.value;
  out.payee =
      payee_named(confirmed, party, std::move(movement.payee), movement.kind.kind, services.own);
  read_own_places(out, message, confirmed, services.own);
  finish_payee(out, confirmed.lower());
  // A code that only stands at the start, with no label, names the movement but is no mark
  // of one (a reminder may open with its loan's code).
  out.reference = reference ? reference : leading_code(confirmed.norm());
  const bool dated = read_date(out, message, confirmed, today, !services.own.empty());
  read_category(out, confirmed, amounts);
  out.confident = movement.kind.from_keyword && (dated || out.reference);
  return out;
}

}  // namespace tindo::message

namespace tindo {

std::optional<ParsedMovement> parse_momo_sms(const Date& today, std::string_view text) {
  return message::read_message(today, text);
}

}  // namespace tindo
