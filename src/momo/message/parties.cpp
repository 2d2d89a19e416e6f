#include "momo/message/parties.hpp"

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
#include "momo/message/kind.hpp"
#include "momo/message/name_tidy.hpp"
#include "momo/message/name_tidy_words.hpp"
#include "momo/message/names.hpp"
#include "momo/message/names_words.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/parties_words.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

namespace {

// What the search for the other side has found so far, and what its first steps read that later
// ones ask again. Each step below reads one group of forms and is asked in this order: a step
// mostly looks only where no earlier one found a name.
struct PayeeSearch {
  const SearchText& norm;
  const KeywordText& lower;
  const Patterns& p;
  bool mpesa;
  std::optional<std::string> name;
  // What a payment was "for", read first; a subject named before its verb outranks it.
  std::optional<std::string> paid_for;
  // A biller named after the number paid for ("of Buy Bundle"): no verb stands there.
  std::optional<std::string> biller;
  // Whether a slot word before a name ("to", "kutoka", "kuri"…) stands in the message.
  bool to_from = false;
};

// What a payment was for, or the biller named after the number paid for.
void payee_paid_for_or_biller(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (contains(lower, "paid ")) name = name_of(p.payee_paid_for, norm, 2);
  s.paid_for = name;
  std::optional<std::string>& biller = s.biller;
  if (!name && contains(lower, "for ")) {
    biller = name_of(p.payee_bill_of, norm);
    if (biller && is_own_account(*biller, SlotVerbs::none)) biller.reset();
    name = biller;
  }
}

// The payer of money put in, or named after "by" or Kiswahili "na".
void payee_payer_by(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (!name && paid_in_by_payer(lower)) name = name_of(p.payee_payer, norm, 1, true);
  // The depositor after "by": "deposited to your account 0123****89 by NAME on …", "credited to
  // your account 9030… by NAME".
  // The payer of a passive payment to the owner: "You have been paid UGX … by NAME", "UGX … has
  // been sent to you by NAME".
  // The receiver of the owner's payment: "Your payment of KES … has been received by NAME".
  // A "by" in the sender's note ("Reason: sent to you by mum") names no payer.
  if (!name &&
      contains_any(lower,
                   {"deposited", "deposit of", "credited", "been paid", "to you by",
                    "been received by", "sent by", "paid in by", "account by", "refunded by"}) &&
      contains(lower, " by ") && !by_in_note(lower.text())) {
    name = name_of(p.payee_payer, norm, 1, true);
  }
  // The payer after Kiswahili "na" (by) or its Kinyarwanda verbs.
  if (!name && holds_any(lower, kVerbsBeforeNaKiswahili, kVerbsBeforeNaKinyarwanda)) {
    name = name_of(p.payee_na, norm, 1, true);
  }
}

// The agent named after "via agent", "at agent", Kinyarwanda "kwa agent": read as
// written, and the whole answer.
std::optional<std::string> payee_agent(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  // Kinyarwanda "kwa agent" (at the agent's); "kwa Agent Olivier" names the agent so.
  if (!name && (contains_any(lower, {"via agent:", "via agent ", "at agent ", "with agent ",
                                     "through agent ", "by agent ",
                                     "at agent:", "by agent:", "with agent:", "through agent:"}) ||
                norm.find("kwa agent ") != std::string_view::npos)) {
    // The agent's name as written: its own first word is part of it ("Agent Olivier").
    auto agent = name_of(p.payee_agent, norm);
    // After the agent's number, a sentence's word is no name ("at agent 223344 successful").
    if (agent && agent->front() >= 'a' && agent->front() <= 'z') {
      const size_t at = norm.find(*agent);
      if (at != std::string_view::npos && at >= 2 && ascii_digit(norm[at - 2])) agent.reset();
    }
    if (agent) {
      said_once(*agent);
      return clean_payee_name(*agent);
    }
  }
  return std::nullopt;
}

// The name after a slot word ("to", "from", "kutoka"…), an account's holder, the French
// forms, a bank's "frm" and "by".
void payee_to_from_slots(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (!name && s.to_from) name = name_of(p.payee_number_name, norm, 1, true);
  if (!name && s.to_from) name = name_of(p.payee_to_from, norm, 1, true);
  // Kiswahili "kutoka kwako" (from you) names the owner.
  if (name && ascii_iequals(*name, "kwako")) name.reset();
  // A bank's transfer "to A/C 0110****221 NAME": the holder follows the account's number, in
  // capitals as a name is written there, not a sentence's word ("… to A/C 0987 successful").
  // "to bank account 1234567890 NAME": the slot's own word is no name.
  if ((!name || words_among(*name, {"bank", "account", "a/c", "acc"})) &&
      contains_any(lower, {"to a/c ", "to account ", "to bank account ", "to bank a/c "})) {
    if (auto holder = name_of(p.payee_account_holder, norm, 1, true);
        holder && holder->front() >= 'A' && holder->front() <= 'Z') {
      name = holder;
    }
  }

  if (contains_any(lower, {"avez reçu", "avez envoyé", "avez payé", "avez recu", "avez envoye",
                           "avez paye", "retrait de", "dépôt de"})) {
    if (!name) name = name_of(p.payee_french, norm, 1, true);
    // The agent's word before the name, and "effectué" (done) after it, are no part of it.
    if (name && ascii_lower(std::string_view(*name).substr(0, 8)) == "l'agent ") name->erase(0, 8);
    if (name && name->ends_with(" effectué")) name->resize(name->size() - 10);
  }
  if (!name && contains_any(lower, {"kuri konti ya ", "account of "})) {
    name = name_of(p.payee_holder_of, norm, 1, true);
  }

  // "Trsf frm local banks" names no one.
  if (!name && contains(lower, "frm ")) {
    if (auto sender = name_of(p.payee_frm, norm, 1, true);
        sender && !words_among(*sender, {"local", "other", "foreign", "bank", "banks"})) {
      name = sender;
    }
  }
  if (contains(lower, " by ") && (!name || is_no_name(*name))) {
    name = name_of(p.payee_by, norm, 1, true);
    if (!name) name = name_of(p.payee_by_time, norm, 1, true);
  }
}

// A subject named before its verb: a merchant that pulled the money, a payer, a sender.
void payee_before_verb(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  // Who deposited is named before the verb; the account after "to" is the owner's ("NAME has
  // deposited RWF … to (OWNER-1001…)").
  const bool deposited_by = contains(lower, "has deposited") && contains(lower, " to (");
  // "NAME has sent UGX … to your account": the sender. A bank's send "to your M-PESA" is the
  // owner's own money and names no one.
  const bool sent_to_owner =
      contains_any(lower, {"has sent", "has transferred"}) && moved_to_owner(lower);
  // A subject named before its verb outranks what a payment was "for" ("NAME has paid … for
  // order 22").
  const bool for_slot =
      name && ((s.biller && name == s.biller) || (s.paid_for && name == s.paid_for));
  // A merchant that pulled the money names itself before its verb; a name in its note ("Message:
  // payment to JUMIA for order 22") is not who took it.
  const bool pulled = contains_any(lower, {"has deducted", "has debited", "has charged"});
  if ((!name || deposited_by || for_slot || pulled) &&
      (sent_to_owner ||
       holds_any(lower, kSubjectVerbsEnglish, kSubjectVerbsKiswahili, kSubjectVerbsLuganda,
                 kSubjectVerbsKinyarwanda) ||
       (contains(lower, " paid ") && moved_to_owner(lower)))) {
    // A slot's word that opens the name ("Kwa Mama Wanjiku Shop has deposited") leads no slot
    // there: the message's case tells, as in a slot.
    if (auto merchant = name_of(p.payee_before_verb, norm);
        merchant && !is_own_account(*merchant, SlotVerbs::small_letters, norm)) {
      // The role a till's receipt names its payer by ("Customer NAME has paid") is no part of
      // the name.
      for (std::string_view role : {"customer "sv, "client "sv, "mteja "sv, "wakala "sv}) {
        if (merchant->size() > role.size() &&
            ascii_lower(std::string_view(*merchant).substr(0, role.size())) == role) {
          merchant->erase(0, role.size());
        }
      }
      name = with_initials_before(norm, *merchant);
    }
  }
}

// The words after Kiswahili "kwa" that lead the name rather than are part of it: "kwa"
// itself, "akaunti ya", "jina la", "ajili ya", "malipo ya". Cleared where it names
// what was paid for.
void payee_kwa_words_off(std::string_view norm, std::optional<std::string>& kwa) {
  // "kwenda kwa NAME", "kwenda akaunti ya NAME" (to the account of): the name after them;
  // "kwa KWA MAMA SHOP" keeps its own.
  if (ascii_lower(kwa->substr(0, 4)) == "kwa " &&
      !(capitals_words_after(*kwa, 3) && case_tells(norm))) {
    kwa->erase(0, 4);
  }
  if (ascii_lower(kwa->substr(0, 11)) == "akaunti ya ") kwa->erase(0, 11);
  // "kwa jina la NAME" (in the name of).
  if (ascii_lower(kwa->substr(0, 8)) == "jina la ") kwa->erase(0, 8);
  // "kwa mita (namba) …" (for the meter) names what was paid for, not to whom.
  if (ascii_lower(kwa->substr(0, kwa->find(' '))) == "mita") kwa->clear();
  // "kwa ajili ya NAME" (for NAME); "kwa ajili ya kifurushi" (for a bundle) names what was
  // bought, not from whom.
  if (ascii_lower(kwa->substr(0, 9)) == "ajili ya ") {
    kwa->erase(0, 9);
    // "kwa ajili ya malipo ya LUKU" (for the payment of).
    if (ascii_lower(kwa->substr(0, 10)) == "malipo ya ") kwa->erase(0, 10);
    if (contains_any(ascii_lower(*kwa), {"kifurushi", "vifurushi", "bando", "bundle"})) {
      kwa->clear();
    }
  } else if (ascii_lower(kwa->substr(0, 10)) == "malipo ya " &&
             !(kwa->starts_with("MALIPO YA ") && case_tells(norm))) {
    // "kwa malipo ya LUKU" (for the payment of): what was paid for. In capitals where the
    // message writes its own words small, it is the biller's name ("MALIPO YA SERIKALI").
    kwa->erase(0, 10);
  }
}

// Kiswahili "kwa NAME" after a verb of paying or sending.
void payee_kwa_slot(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (holds_any(lower, kVerbsBeforeKwaKiswahili, kVerbsBeforeKwaKinyarwanda)) {
    // "Asante kwa kutumia …" (thanks for using): a verb after "kwa" names no one.
    if (auto kwa = name_of(p.payee_kwa, norm)) {
      payee_kwa_words_off(norm, kwa);
      // A lone word in small letters after "kwa", where the message's case tells, is no name
      // but the end of a sentence ("Lipa bili kwa urahisi.", pay bills with ease).
      const bool small_word = !kwa->empty() && (*kwa)[0] >= 'a' && (*kwa)[0] <= 'z' &&
                              kwa->find(' ') == std::string::npos;
      if (!kwa->empty() && !is_own_account(*kwa, SlotVerbs::small_letters, norm) &&
          !after_thanks(lower.text(), *kwa) && !(small_word && case_tells(norm)) &&
          !after_dial_code(norm, *kwa)) {
        name = kwa;
        // A name that opens with "KWA" after its number's dash ("kutoka 287434 - KWA NGINA
        // AGENCY") keeps it.
        for (std::string_view dash : {"- KWA "sv, "- Kwa "sv}) {
          if (norm.find(std::string(dash) + *kwa) != std::string_view::npos) {
            name = std::string(dash.substr(2)) + *kwa;
          }
        }
      }
    }
  }
}

// The name after a number, Kiswahili "umemtumia", and the person behind a bank or wallet
// named in the same slot.
void payee_behind_service(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (!name && contains_any(lower, {"kutoka", "toka ", "kwa ", "kupitia "})) {
    name = name_of(p.payee_number_name, norm);
  }
  // Kiswahili "umemtumia NAME" (you have sent to him or her), "umemlipa NAME" (you have paid).
  if (!name && contains_any(lower, {"umemtumia ", "umemlipa "})) {
    name = name_of(p.payee_sent_to_them, norm, 1, true);
  }
  if (contains_any(lower,
                   {";", "akaunti ", "account ", "a/c ", "jina ", "name ", " - ", "pesa ", "money ",
                    "mixx", "mtn ", "money,", "pesa,", "mtn,", "pesa:", "money:", "mtn:"})) {
    // The person replaces the bank or wallet read in the same slot.
    re2::StringPiece groups[2];
    if (p.payee_behind_service.find(norm, 0, groups, 2)) {
      const std::string_view slot = view(groups[0]);
      const std::string_view person = past_initials(norm, view(groups[1]));
      // The slot's service may have been read as the start of the name ("CRDB - NAME").
      const std::string_view service = slot.substr(slot.find(' ') + 1);
      // A short word before a dash is a network or bank only when it names one: a shop's name
      // goes on after its dash ("NWSC - KAMPALA WATER").
      const std::string_view before_person =
          norm.substr(static_cast<size_t>(groups[0].data() - norm.data()),
                      static_cast<size_t>(groups[1].data() - groups[0].data()));
      const size_t word = before_person.find(' ') + 1;
      const std::string_view short_word =
          before_person.ends_with(" - ")
              ? before_person.substr(word, before_person.size() - 3 - word)
              : std::string_view();
      const bool network = short_word.empty() ||
                           short_word.find_first_of(" ;,") != std::string_view::npos ||
                           names_network(short_word);
      if ((!name || contains(slot, *name) || std::string_view(*name).starts_with(service)) &&
          network && person.size() <= kNameLength && !names_wallet(person) &&
          // "to JOHN DOE A/C 0123… (Stanbic)": the bracket names the holder's bank.
          !(before_person.ends_with("(") && names_network(person)) && !is_own_account(person)) {
        name = std::string(person);
      }
    }
  }
}

// The name after an amount or a phone, and the payee's own label.
void payee_after_amount_or_label(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (!name && contains(lower, "umepokea")) name = name_of(p.payee_after_amount, norm);
  if (!name && contains(lower, "purchased ")) {
    if (auto bought = name_of(p.payee_purchased_amount, norm);
        bought && !is_movement_name(*bought) && !is_own_account(*bought)) {
      name = bought;
    }
  }
  if (!name && contains(lower, "kutoka ")) name = name_of(p.payee_service_phone, norm, 1, true);
  if (!name && contains(lower, "received ")) {
    if (auto sender = name_of(p.payee_received_amount, norm);
        sender && phone_follows(norm, *sender)) {
      name = sender;
    }
  }
  // The payee's own label: "Paid:", "Merchant name:", Kiswahili "Taasisi:" (institution).
  if (!name &&
      holds_any(lower, kPayeeLabelsEnglish, kPayeeLabelsKiswahili, kPayeeLabelsKinyarwanda)) {
    name = name_of(p.payee_paid_label, norm, 1, true);
    // A label that only says what kind of movement it was ("Details: Cash deposit by self").
    if (name && is_movement_name(*name)) name.reset();
  }
}

// A label without its colon, as a heading writes it ("Receiver JOHN").
void payee_bare_label(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  // Both the label and the name open with a capital, as a heading's do; in a sentence the word
  // names no one ("the receiver JOHN will be notified").
  // An agent's name so ("Cash-In of Tsh 35,000 successful. Agent SOPHIA KESSY.") is in
  // capitals where the message writes its own words small, in two words or more, and no number
  // follows it: "Agent ID 123456" is a label.
  if (!name && contains_any(lower, {"receiver ", "recipient ", "payer ", "beneficiary ", "sender ",
                                    "agent "})) {
    auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (auto bare = name_of(p.payee_bare_label, norm, 1, true); bare && capital(bare->front())) {
      const size_t at = norm.find(*bare);
      const size_t blank = at == std::string_view::npos || at < 2 ? 0 : norm.rfind(' ', at - 2);
      const size_t label = blank == std::string_view::npos ? 0 : blank + 1;
      const bool agent = at != std::string_view::npos && at >= 2 &&
                         ascii_iequals(norm.substr(label, at - 1 - label), "agent");
      auto agent_name = [&] {
        const size_t end = norm.find_first_not_of(' ', at + bare->size());
        return case_tells(norm) && bare->find(' ') != std::string::npos &&
               std::none_of(bare->begin(), bare->end(),
                            [](char c) { return c >= 'a' && c <= 'z'; }) &&
               (end == std::string_view::npos || !ascii_digit(norm[end]));
      };
      if (at != std::string_view::npos && at >= 2 && capital(norm[label]) &&
          (!agent || agent_name())) {
        name = bare;
      }
    }
  }
}

// A narration, a transfer's head, Kiswahili "kupitia", an account's holder, what was bought.
void payee_narration_or_account(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (!name && contains_any(lower, {"desc", "narration", "narrative", "info:", "remark"})) {
    if (auto said = name_of(p.payee_narration, norm, 1, true); said && names_in_narration(*said)) {
      name = said;
    }
    if (!name) name = name_of(p.payee_narration_phone, norm, 1, true);
  }
  // A transfer to a wallet named alone goes to the owner's own wallet.
  if (!name && lower.text().starts_with("transfer ")) {
    name = name_of(p.payee_transfer_head, norm, 1, true);
    if (name && is_wallet_alone(*name)) name.reset();
  }
  if (!name && contains(lower, "payment - ")) name = name_of(p.payee_payment_dash, norm, 1, true);
  // Kiswahili "kupitia NAME" (through): the service the money came by, when nothing else names
  // the other side.
  if (!name && contains(lower, "kupitia ")) name = name_of(p.payee_through, norm, 1, true);
  if (!name && contains(lower, "umefanikiwa ")) {
    if (auto biller = name_of(p.payee_biller_before_number, norm, 1, true);
        biller && !names_network(*biller)) {
      name = biller;
    }
  }
  if (!name && contains(lower, " akaunti ")) name = name_of(p.payee_account_of, norm, 1, true);
  if (!name && lower.has(" of ") && contains_any(lower, {"a/c", "account", "acc "})) {
    name = name_of(p.payee_account_of_holder, norm, 1, true);
  }
  if (!name && contains_any(lower, {"bought ", "umelipia ", "umenunua "})) {
    if (auto bought = name_of(p.payee_bought, norm, 1, true);
        bought && !is_movement_name(*bought)) {
      name = bought;
    }
    if (!name) name = name_of(p.payee_bought_after_price, norm, 1, true);
  }
}

// What was paid, a card's merchant, and the name after "for" or "via".
void payee_paid_or_via(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  // Only where the message writes its own words small do capitals set a name apart.
  if (!name && contains_any(lower, {"paid ", "umelipa "}) && case_tells(norm)) {
    if (auto paid = name_of(p.payee_paid_before_sum, norm, 1, true);
        paid && !is_currency_code(*paid) && !is_movement_name(*paid)) {
      name = paid;
    }
  }
  if (!name && contains(lower, "paid ")) {
    // Paid "for phone number 0621… of NAME", "for account …": the label of the number paid for.
    if (auto paid = name_of(p.payee_paid_sum_for, norm, 1, true)) {
      const std::string first = ascii_lower(std::string_view(*paid).substr(0, paid->find(' ')));
      if (first != "phone" && first != "account" && first != "meter" && first != "number") {
        name = paid;
      }
    }
  }
  if (!name && contains(lower, ">")) name = card_merchant(norm);
  if (!name && contains(lower, "from your")) name = name_of(p.payee_card_sum, norm, 2);
  if (!name && contains_any(lower, {"for ", "via ", "at ", "with "})) {
    if (auto what = name_for_via(norm); what && !is_movement_name(*what)) name = what;
    // A bank's channel said before the other side ("via IB TRF FROM NAME", "MB TRANSFER TO
    // NAME"): the name after its "from" or "to".
    if (name) {
      const std::string said = ascii_lower(*name);
      for (std::string_view slot : {" from "sv, " to "sv}) {
        const size_t at = said.find(slot);
        if (at == std::string::npos || at + slot.size() >= said.size()) continue;
        if (words_among(std::string_view(said).substr(0, at),
                        {"ib", "mb", "trf", "transfer", "ft", "eft", "rtgs", "mobile", "internet",
                         "banking", "funds", "fund", "inward", "outward", "tips", "pesalink"})) {
          name = name->substr(at + slot.size());
        }
        break;
      }
    }
  }
}

// The sender named in the note of money from another service.
void payee_reason_note(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  // Money from another service names the sender in its note.
  if (name && contains_any(lower, {"reason:", "message from sender:"}) && is_service_name(*name)) {
    // A note of a letter or a sign ("Reason: x.") names no one.
    if (auto sender = name_of(p.payee_reason, norm);
        sender && sender->size() >= 3 && !names_purpose(*sender)) {
      // The country or city the sender wrote from ("From Sarah in London") is no part of the
      // name.
      if (const size_t in = sender->find(" in ");
          in != std::string::npos && in > 0 && in + 4 < sender->size() &&
          (*sender)[in + 4] >= 'A' && (*sender)[in + 4] <= 'Z') {
        sender->resize(in);
      }
      name = sender;
    }
  }
}

// A name that ends with the label of the number after it: the name after the number, or the
// one before the label.
void payee_past_number_label(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (name && ends_with_number_label(*name)) {
    if (auto after = name_of(p.payee_label_number_name, norm, 1, true)) {
      name = after;
    } else if (name->find(' ') == std::string::npos) {
      // The label alone, with no name after its number ("to merchant 554433."): no one named.
      name.reset();
    } else if (const size_t blank = name->rfind(' ');
               blank != std::string::npos && ascii_iequals(name->substr(blank + 1), "namba") &&
               number_follows(lower.text(), *name)) {
      // No name after the number ("kwa malipo ya DAWASA namba 0427…. Kumb"): the one before
      // its label.
      name->resize(blank);
    } else if (number_follows(lower.text(), *name)) {
      // The same with a label of several words ("to CAFE JAVAS Merchant Code 500124.", "UMEME
      // YAKA Meter No 0423…"): the name before them.
      std::string_view kept = *name;
      for (size_t cut = kept.rfind(' '); cut != std::string_view::npos; cut = kept.rfind(' ')) {
        if (!iequals_among(kept.substr(cut + 1), kNumberLabelWordsKiswahili,
                           kLabelWordsBeforeNumberEnglish)) {
          break;
        }
        kept = kept.substr(0, cut);
      }
      // One label word alone may be a name's own ("CLIENT NUMBER 1042"); two are a label.
      if (std::count(name->begin() + static_cast<std::ptrdiff_t>(kept.size()), name->end(), ' ') >=
          2) {
        name = std::string(kept);
      }
    }
  }
}

// A wallet named alone, its sender by label, and M-PESA's own forms.
void payee_wallet_or_mpesa(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  if (name && is_wallet_alone(*name)) {
    if (auto holder = name_of(p.payee_wallet_number_name, norm, 1, true)) name = holder;
  }
  // A wallet named where the money came from, and the sender by label: "kutoka HaloPesa.
  // Mtumaji: NAME" (sender).
  if (name && contains_any(lower, {"mtumaji", "sender", "from:"}) &&
      (is_wallet_alone(*name) || is_service_name(*name))) {
    if (auto sender = name_of(p.payee_paid_label, norm, 1, true);
        sender && !is_wallet_alone(*sender) && !is_service_name(*sender) &&
        !names_purpose(*sender)) {
      name = sender;
    }
  }
  if (s.mpesa) {
    auto special = name_of(p.payee_mpesa_from, norm);
    if (!special) special = name_of(p.payee_sent_paid_to, norm);
    // "paid to you by NAME": the payer named after "by" is kept.
    if (special && ascii_lower(special->substr(0, 4)) == "you ") special.reset();
    if (special) special->resize(before_sentence_stop(*special).size());
    if (special) name = special;
  }
  if (name && lower.has("card") && lower.has("for account ")) {
    if (auto merchant = merchant_paid_by_card(*name, norm)) name = merchant;
  }
}

// The owner's own account or no name in the slot: none, or the next slot's.
void payee_not_own(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  const bool case_told = case_tells(norm);
  const SlotVerbs verbs = s.biller && name == s.biller ? SlotVerbs::none
                          : case_told                  ? SlotVerbs::small_letters
                                                       : SlotVerbs::any_case;
  if (name && (is_own_account(*name, verbs, norm) || is_no_name(*name))) {
    // A channel in the first slot ("SEND TO PESALINK from 120****929 to - NAME") names no one:
    // the next slot may.
    const size_t at = s.to_from && is_no_name(*name) ? norm.find(*name) : std::string_view::npos;
    name.reset();
    if (at != std::string_view::npos) {
      if (auto next = name_of(p.payee_to_from, norm, 1, true, at + 1);
          next && !is_own_account(*next, verbs, norm) && !is_no_name(*next)) {
        name = next;
      }
    }
  }
}

// A repayment's loan, or the loan that paid out.
void payee_loan(PayeeSearch& s) {
  const SearchText& norm = s.norm;
  const KeywordText& lower = s.lower;
  const Patterns& p = s.p;
  std::optional<std::string>& name = s.name;
  // A repayment goes to the loan or overdraft it pays.
  if (repays_loan(lower)) {
    if (auto loan = name_of(p.payee_loan, norm, 1, true);
        loan && !is_no_name(*loan) &&
        // "to repay your overdue loan": the owner's own loan, no lender's product named.
        !words_among(*loan, {"overdue", "outstanding", "current", "due", "active", "unpaid", "late",
                             "mobile", "loan", "loans", "debt", "balance"})) {
      // The product's kind after its name ("M-Pesa Overdraft service") is no part of it.
      if (loan->size() > 8 && ascii_iequals(loan->substr(loan->size() - 8), " service")) {
        loan->resize(loan->size() - 8);
      }
      name = loan;
    }
  }
  if (!name && contains(lower, "loan") &&
      contains_any(lower, {"disbursed", "deposited", "credited"})) {
    // The owner's own loan account ("Your KCB Mobile Loan of KES …") is no other side.
    name = name_of(p.payee_loan_sum, norm);
    if (name && ascii_lower(name->substr(0, 5)) == "your ") name.reset();
  }
}

}  // namespace

// The other side's name: the most specific form the message holds, each step asked in turn, then
// made tidy.
std::string payee_of_text(const SearchText& norm, const KeywordText& lower, bool mpesa) {
  PayeeSearch s{norm, lower, patterns(), mpesa};
  payee_paid_for_or_biller(s);
  s.to_from =
      holds_any(lower, kSlotsBeforeNameEnglish, kSlotsBeforeNameKiswahili,
                kSlotsBeforeNameKinyarwanda, kSlotsBeforeNameLuganda, kSlotsBeforeNameFrench);
  payee_payer_by(s);
  if (auto agent = payee_agent(s)) return *std::move(agent);
  payee_to_from_slots(s);
  payee_before_verb(s);
  payee_kwa_slot(s);
  payee_behind_service(s);
  payee_after_amount_or_label(s);
  payee_bare_label(s);
  payee_narration_or_account(s);
  payee_paid_or_via(s);
  payee_reason_note(s);
  payee_past_number_label(s);
  payee_wallet_or_mpesa(s);
  payee_not_own(s);
  payee_loan(s);
  return tidy_payee(std::move(s.name), norm, lower, mpesa);
}

// The narration a bank prints in brackets after the balance ("Bal:5,829 (Funds Transfer (Mobile)
// /Ebanking)"): what the movement was, or its payer after "EFT-ORDER" and before the branch. A
// line break copied inside the label ("Bal\n:5,829") leaves a blank before its colon.
std::optional<std::string> narration_after_balance(std::string_view norm, std::string_view lower) {
  size_t bal = lower.find("bal:"), label = 4;
  if (bal == std::string_view::npos && (bal = lower.find("bal :")) != std::string_view::npos) {
    label = 5;
  }
  if (bal == std::string_view::npos) return std::nullopt;
  size_t at = bal + label;
  while (at < norm.size() &&
         (ascii_digit(norm[at]) || norm[at] == ',' || norm[at] == '.' || norm[at] == ' ')) {
    ++at;
  }
  if (at >= norm.size() || norm[at] != '(' || !ascii_digit(norm[at - 1 - (norm[at - 1] == ' ')])) {
    return std::nullopt;
  }
  int depth = 0;
  size_t end = at;
  for (; end < norm.size(); ++end) {
    if (norm[end] == '(') ++depth;
    if (norm[end] == ')' && --depth == 0) break;
  }
  if (end >= norm.size()) return std::nullopt;
  std::string inner = trim(norm.substr(at + 1, end - at - 1));
  if (ascii_lower(std::string_view(inner).substr(0, 10)) == "eft-order ") {
    inner = trim(std::string_view(inner).substr(10, inner.find('/') - 10));
  }
  if (inner.empty()) return std::nullopt;
  return inner;
}

// clean_payee_name of ASCII text, written into one string: there the only white space is
// ASCII's, the only letters without a capital are "a" to "z", and a word's first byte, being
// none of them, is its own capital.
std::string clean_ascii_name(std::string_view name) {
  auto trimmed = [](std::string_view s) {
    while (!s.empty() && space_byte(s.front())) s.remove_prefix(1);
    while (!s.empty() && space_byte(s.back())) s.remove_suffix(1);
    return s;
  };
  std::string_view s = trimmed(name);
  while (!s.empty() && (s.back() == '.' || s.back() == ',' || s.back() == '-')) s.remove_suffix(1);
  // A dash that led the name to its slot ("from - PETER KAMAU") is none of it.
  while (!s.empty() && (s.front() == '-' || space_byte(s.front()))) s.remove_prefix(1);
  s = trimmed(s);
  if (std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return std::string(s);
  }
  std::string out;
  out.reserve(s.size());
  bool word_start = true;
  bool part_start = true;
  bool initial = false;
  for (const char c : s) {
    if (space_byte(c)) {
      word_start = part_start = true;
      continue;
    }
    if (word_start && !out.empty()) out += ' ';
    out += part_start ? c : lower_ascii(c);
    word_start = false;
    const bool was_start = part_start;
    part_start = starts_name_part_after(c, initial, out.size() > 1 ? out[out.size() - 2] : '\0');
    initial = was_start && ascii_letter(c);
  }
  return out;
}

}  // namespace tindo::message

namespace tindo {

// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] std::string clean_payee_name(std::string_view name) {
  using namespace message;
  if (is_ascii(name)) return clean_ascii_name(name);
  std::string s = trim(name);
  while (!s.empty() && (s.back() == '.' || s.back() == ',' || s.back() == '-')) s.pop_back();
  s.erase(0, std::min(s.size(), s.find_first_not_of("- \t")));
  s = trim(s);
  if (has_letter_without_capital(s)) return s;
  std::string out;
  for (std::string_view word : split_at_white_space(s)) {
    if (!out.empty()) out += ' ';
    out += title_case_word(word);
  }
  return out;
}

}  // namespace tindo

namespace tindo::message {

using namespace std::string_view_literals;

// Where the closing lines that send the owner elsewhere begin, after `from` ("For any enquiries
// call …", "… or write to CARE DESK", "Reply STOP to end alerts", "To unsubscribe …"): no
// other side of the movement is named there. The text's end when there are none.
size_t closing_lines_at(const KeywordText& lower, size_t from) {
  const std::string_view text = lower.text();
  if (!contains_any(lower, {"enquir", "inquir", "quer", "stop", "subscribe", "opt out", "opt-out",
                            "assistance", "more information"})) {
    return text.size();
  }
  size_t at = text.size();
  for (std::string_view closing :
       {"for any enquir"sv, "for enquir"sv, "for all enquir"sv, "for any inquir"sv, "for inquir"sv,
        "for any quer"sv, "for queries"sv, "for assistance"sv, "for more information"sv,
        "reply stop"sv, "sms stop"sv, "text stop"sv, "send stop"sv, "to stop these"sv,
        "to unsubscribe"sv, "to opt out"sv, "to opt-out"sv}) {
    for (size_t found = text.find(closing, from); found < at;
         found = text.find(closing, found + 1)) {
      if (found == 0 || !ascii_letter(text[found - 1])) {
        at = found;
        break;
      }
    }
  }
  return at;
}

}  // namespace tindo::message
