#include "momo/message/kind.hpp"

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
#include "momo/message/notices.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/provider.hpp"
#include "momo/message/read_message.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// The owner's name that a message greets ("Dear Kevin omondi , …"), in small letters; none where
// the greeting names no person ("Dear Customer", "Dear Valued Client").
std::string_view greeted_name(std::string_view lower) {
  if (!lower.starts_with("dear ")) return {};
  const size_t end = lower.find_first_of(",!:", 5);
  if (end == std::string_view::npos || end > 48) return {};
  std::string_view name = lower.substr(5, end - 5);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (contains_any(name, {"customer", "client", "member", "holder", "user", "sir", "madam", "mteja",
                          "subscriber", "partner"})) {
    return {};
  }
  return name;
}

// Whether the other side holds every word of the owner's greeted name, two words at least ("Dear
// Kevin omondi, … to KEVIN ODHIAMBO OMONDI 2547…"): the owner's own account elsewhere.
bool names_greeted_owner(std::string_view payee, std::string_view greeted) {
  if (payee.empty() || greeted.find(' ') == std::string_view::npos) return false;
  const std::string held = " " + ascii_lower(payee) + " ";
  size_t words = 0;
  for (size_t at = 0; at < greeted.size();) {
    const size_t blank = std::min(greeted.find(' ', at), greeted.size());
    if (blank > at) {
      const std::string word = " " + std::string(greeted.substr(at, blank - at)) + " ";
      if (held.find(word) == std::string::npos) return false;
      ++words;
    }
    at = blank + 1;
  }
  return words >= 2;
}

// Money moved to the owner's own card ("transferred KES 5,000.00 from 1184203617 to card no.
// 4187***2206").
bool sends_to_own_card(const KeywordText& lower) {
  return contains_any(lower, {"to card no", "to card number", "to your card", "to card ending"}) &&
         contains_any(lower, {"transferred", "sent", "moved", "loaded"});
}

// The one who "has" done something, named at its sentence's start ("NAME has deposited …", "NAME
// has sent …"); nothing when no " has " stands in the text.
std::optional<std::string_view> subject_before_has(std::string_view text) {
  const size_t at = text.find(" has ");
  if (at == std::string_view::npos) return std::nullopt;
  const size_t stop = text.rfind(". ", at);
  const size_t begin = stop == std::string_view::npos ? 0 : stop + 2;
  return text.substr(begin, at - begin);
}

// Someone named before "has sent" (or any verb after "has") at their sentence's start who is
// neither a bank nor the owner ("DANIEL OCHIENG has sent KShs. 6200.0 to your MPESA"): a third
// party's money that a bank passed on.
bool sent_by_named_other(const KeywordText& lower_text) {
  if (!lower_text.has(" has ")) return false;
  // Whatever the verb: the one who "has" done it.
  const std::optional<std::string_view> subject = subject_before_has(lower_text.text());
  return subject && !subject->empty() && subject->find(':') == std::string_view::npos &&
         !contains_any(*subject, {"you", "we ", "bank", "sacco", "pesa", "money", "wallet",
                                  "account", "agent"}) &&
         !names_bank(*subject);
}

// A bank's money sent to the owner's own wallet ("has sent Ksh8,000.00 to your MPESA"), or
// between two of the owner's masked accounts ("sent from 1****5531 to 7****2209").
bool sent_to_own(const KeywordText& lower_text) {
  // "Transferred … to your mobile money": a send, not money added to it ("has been added to
  // your mobile money account").
  if (contains_any(lower_text,
                   {"to your mobile money", "to your airtel money", "to your momo", "to your mtn ",
                    "to your tigo pesa", "to your mixx", "to your halopesa", "to your halo pesa",
                    "to your t-pesa", "to your azampesa"}) &&
      contains_any(lower_text, {"transferred", "sent "})) {
    return !lower_text.has("sent you");
  }
  // A bank's "MPESA transfer of KES 150 to your mobile -2547…": the owner's own phone.
  if (contains_any(lower_text, {"to your mobile -", "to your mobile number", "to your phone"}) &&
      contains_any(lower_text, {"transfer of", "transferred", "sent "})) {
    return !lower_text.has("sent you");
  }
  // Money "credited" or "received" there came in: a bank's send says "sent" or "transferred".
  if (contains_any(lower_text, {"to your mpesa", "to your m-pesa", "to your wallet"})) {
    return !lower_text.has("sent you") && !contains_any(lower_text, {"credited", "received"}) &&
           !sent_by_named_other(lower_text);
  }
  // Kiswahili "you moved/sent … to your (bank) account".
  if (contains_any(lower_text, {"kwenda akaunti yako", "kwa akaunti yako"}) &&
      contains_any(lower_text, {"umehamisha", "umetuma", "kuhamisha"})) {
    return true;
  }
  if (sends_to_own_card(lower_text)) return true;
  // Between two accounts named only by their last digits, and no one named ("transferred from
  // Acc. ending with 4182 to Acc. ending with 6037").
  if (const std::string_view text = lower_text.text();
      contains_any(lower_text, {"from acc", "from a/c"}) &&
      contains_any(lower_text, {" to acc", " to a/c"}) &&
      text.find("ending") != text.rfind("ending")) {
    return true;
  }
  if (!lower_text.has("sent from ")) return false;
  const std::string_view lower = lower_text.text();
  const size_t from = lower.find("sent from ");
  if (from == std::string_view::npos) return false;
  auto masked = [&](size_t at) {
    const size_t end = lower.find(' ', at);
    const std::string_view word = lower.substr(at, end == std::string_view::npos ? 32 : end - at);
    return word.size() >= 6 && contains(word, "***") &&
           ascii_digit(word.back() == '.' ? word[word.size() - 2] : word.back());
  };
  const size_t to = lower.find(" to ", from);
  if (to == std::string_view::npos || !masked(from + 10) || !masked(to + 4)) return false;
  // A name after the number ("to 254****613 - MERCY CHEBET") is whose wallet it went to.
  const size_t number_end = lower.find(' ', to + 4);
  return number_end == std::string_view::npos || !lower.substr(number_end).starts_with(" - ");
}

// A bank's word on a payment into the owner's account by someone it names: "Confirmed KES.
// 5,600.00 to NAME A/C Ref.Number 20417 Via MPESA Ref … by PAYER on …". The account after "to"
// is the owner's; the payer stands after "by".
bool paid_in_by_payer(const KeywordText& lower_text) {
  if (!lower_text.has(" a/c ref")) return false;
  const std::string_view lower = lower_text.text();
  const size_t account = lower.find(" a/c ref");
  const size_t by = lower.find(" by ");
  return account != std::string_view::npos && by != std::string_view::npos && account < by &&
         !contains_any(lower_text, {"debited", "you have paid", "you have sent"});
}

// A bank's word on a transfer that names both accounts ("Credited account: … Debited account:
// …", Kinyarwanda "Konti ihabwa amafr: … Konti ivaho amafr: …", the account the money goes to
// and the one it leaves).
bool names_both_accounts(const KeywordText& lower) {
  return contains_any(lower,
                      {"credited a/c", "credited account", "credited acc", "konti ihabwa"}) &&
         contains_any(lower, {"debited a/c", "debited account", "debited acc", "konti ivaho"});
}

// Whether a phone number stands at `at` (after blanks, a colon or a plus): 12 digits with the
// country's code ("250788417302") or 10 with the leading zero ("0711482960", Tanzania's
// "0621482960"), blanks allowed between groups.
bool phone_number_at(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == ':' || text[at] == '+')) ++at;
  std::string digits;
  for (; at < text.size() && digits.size() < 13; ++at) {
    if (ascii_digit(text[at])) {
      digits += text[at];
    } else if (text[at] != ' ' || at + 1 >= text.size() || !ascii_digit(text[at + 1])) {
      break;
    }
  }
  return (digits.size() == 12 && digits.starts_with("25")) ||
         (digits.size() == 10 && (digits.starts_with("07") || digits.starts_with("06")));
}

// Whether the credited account of a two-account transfer is the owner's wallet: named "mobile
// money", or a phone number, with no one else named as the beneficiary.
bool credits_a_wallet(std::string_view lower) {
  // A beneficiary named beside the account ("Beneficiary: Aline MUKESHIMANA") owns the wallet.
  if (contains(lower, "beneficiary")) return false;
  if (contains(lower, "mobile money")) return true;
  for (std::string_view label : {"credited account"sv, "credited a/c"sv, "konti ihabwa amafr"sv}) {
    const size_t at = lower.find(label);
    if (at != std::string_view::npos && phone_number_at(lower, at + label.size())) return true;
  }
  return false;
}

// A bank's money sent to a wallet's number that names nobody ("RWF was successfully sent to
// 250788415207. MTN Ref.", "sent from 1284****307 to MPESA 0711 482 960", "Bank to Wallet: …
// sent to 2567… from A/C ***123"): the owner's own
// wallet; a name after the number makes it another's.
bool sent_to_bare_number(const KeywordText& lower_text) {
  std::string_view verb_word;
  // Kiswahili "(ki)metolewa", taken out.
  for (std::string_view verb : {"sent "sv, "transfer of "sv, "transferred "sv, "debited "sv,
                                "imetolewa "sv, "kimetolewa "sv}) {
    if (verb_word.empty() && lower_text.has(verb)) verb_word = verb;
  }
  if (verb_word.empty()) return false;
  // The bank's own marks: the account the money left, or the wallet's reference named as
  // another's.
  if (!contains_any(lower_text, {"sent from ", "mtn ref", "mpesa ref", "m-pesa ref", "m pesa ref",
                                 "airtel ref", "bank to wallet", "bank to mobile", "pesalink",
                                 "from your account", "from your a/c",
                                 // Kiswahili "from your account"
                                 "kwenye akaunti yako", "kutoka akaunti yako"}) &&
      !heads_sentence(lower_text.text(), "bank to ")) {
    return false;
  }
  const std::string_view lower = lower_text.text();
  const size_t verb = lower.find(verb_word);
  size_t at = verb == std::string_view::npos ? verb : lower.find(" to ", verb);
  // Kiswahili "kwenda", to.
  if (at == std::string_view::npos && verb != std::string_view::npos) {
    at = lower.find(" kwenda ", verb);
    if (at != std::string_view::npos) at += 4;
  }
  // A bank's transfer to the wallet that names no receiver at all ("your MPESA transfer of KES.
  // 15000.00 has been processed successfully") went to the owner's own.
  if (at == std::string_view::npos) {
    return verb_word == "transfer of " &&
           contains_any(lower_text, {"your mpesa transfer of", "your m-pesa transfer of"});
  }
  size_t number = at + 4;
  // The wallet named before the number ("to MPESA 0711…", "to Mobile Money 2567…").
  for (std::string_view wallet :
       {"mpesa "sv, "m-pesa "sv, "mtn "sv, "airtel "sv, "mobile money "sv, "money "sv, "momo "sv}) {
    if (lower.substr(number).starts_with(wallet)) number += wallet.size();
  }
  if (!phone_number_at(lower, number)) return false;
  size_t end = number;
  while (end < lower.size() && (ascii_digit(lower[end]) || lower[end] == ' ')) ++end;
  const std::string_view next = lower.substr(end);
  return next.empty() || next[0] == '.' || next.starts_with("on ") || next.starts_with("at ") ||
         next.starts_with("from ") || next.starts_with("successfully") ||
         next.starts_with("with ") || next.starts_with("tarehe ") || next.starts_with("mnamo ");
}

// Money another deposited at an agent into the owner's account ("Deposit … NAME has deposited
// RWF 450000 to (OWNER-100183620471). Agent …"): the depositor is the payer, and the agent named
// apart from them only took the cash. Whatever the verb, a deposit said of a third person with an
// agent named after is theirs. An agent that deposits ("KCB BANK AGENT has deposited") is the
// owner's own cash coming in.
bool deposited_by_another(const KeywordText& lower) {
  if (!lower.has(" has ") || !lower.has("deposit") || !lower.has("agent")) return false;
  const std::string_view text = lower.text();
  const std::optional<std::string_view> subject = subject_before_has(text);
  if (!subject || subject->empty() || contains_any(*subject, {"you", "agent", "account", "a/c"})) {
    return false;
  }
  return contains_any(text.substr(text.find(" has ")), {" agent ", ". agent"});
}

// A deposit made "by" someone who leaves the owner a note ("a mobile Money deposit of 12,000 FRW by
// NAME Msg:school fees"): their money, not the owner's own moved in, who writes no note to
// themself.
bool deposited_with_payers_note(const KeywordText& lower) {
  if (!lower.has("deposit") || !lower.has(" by ")) return false;
  const std::string_view text = lower.text();
  const size_t deposit = text.find("deposit");
  const size_t by = text.find(" by ", deposit);
  if (by == std::string_view::npos) return false;
  for (std::string_view note : {"msg:"sv, "message:"sv, "reason:"sv}) {
    if (text.find(note, by) != std::string_view::npos) return true;
  }
  return false;
}

// Money another moved to the owner ("NAME has sent UGX … to your account", "UGX … has been paid
// to you"): a third person's or a passive movement verb whose object, in its sentence, is the
// owner or the owner's account.
// Whether `lower` names the owner's account as where money went: "to your account", "into your
// A/C ***567", "to your CRDB account 0152…", "to your Airtel Money account".
bool names_owners_account(std::string_view lower) {
  for (std::string_view lead : {" to your "sv, " into your "sv}) {
    for (size_t at = lower.find(lead); at != std::string_view::npos;
         at = lower.find(lead, at + 1)) {
      std::string_view rest = lower.substr(at + lead.size());
      // Up to two words of the bank's or wallet's name before the account's word.
      for (int words = 0; words <= 2; ++words) {
        for (std::string_view account : {"account"sv, "a/c"sv, "acc "sv, "acct"sv, "acc."sv}) {
          if (rest.starts_with(account)) return true;
        }
        const size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
      }
    }
  }
  return false;
}

// A bank's word on money the owner moved in from a wallet: "You have transferred RWF … from MoMo
// 2507… to your account". The wallet's own word on the same move names the bank's account
// ("… from Mobile Money to your Stanbic account"), and a wallet the owner's own words name
// ("from your M-PESA") may be the sender's own message.
bool wallet_to_owners_account(std::string_view lower) {
  for (std::string_view wallet :
       {"from momo"sv, "from mtn momo"sv, "from mobile money"sv, "from mtn mobile money"sv,
        "from m-pesa"sv, "from mpesa"sv, "from airtel money"sv, "from tigo pesa"sv, "from mixx"sv,
        "from halopesa"sv}) {
    const size_t at = lower.find(wallet);
    if (at == std::string_view::npos || !word_ends_at(lower, at + wallet.size())) continue;
    const std::string_view rest = lower.substr(at, sentence_end(lower, at) - at);
    for (std::string_view mine :
         {" to your account"sv, " to your a/c"sv, " into your account"sv, " into your a/c"sv}) {
      if (rest.find(mine) != std::string_view::npos) return true;
    }
  }
  return false;
}

bool moved_to_owner(const KeywordText& lower_text) {
  if (!contains_any(lower_text, {" to you", " into your"})) return false;
  const std::string_view lower = lower_text.text();
  for (std::string_view verb :
       {"has sent "sv, "has paid "sv, "has transferred "sv, "has been sent "sv, "has been paid "sv,
        "has been transferred "sv, "was sent "sv, "was paid "sv, "was transferred "sv,
        "has been received "sv,
        // the plain past ("NAME paid UGX … to you"), not the owner's own ("you paid", "you have
        // sent")
        " paid "sv, " sent "sv, " transferred "sv}) {
    if (!lower_text.has(verb)) continue;
    const size_t at = lower.find(verb);
    if (at == std::string_view::npos) continue;
    if (verb.front() == ' ' &&
        (lower.substr(0, at).ends_with("you") || lower.substr(0, at).ends_with("have") ||
         lower.substr(0, at).ends_with("has"))) {
      continue;
    }
    const std::string_view rest = lower.substr(at, sentence_end(lower, at) - at);
    // Money moved from the owner's own account went out, wherever it went.
    if (contains_any(rest, {"from your ", "from a/c", "from acc"})) continue;
    if (rest.ends_with(" to you") || rest.ends_with(" to you.") ||
        contains_any(rest, {" to you ", " to you,"}) || names_owners_account(rest)) {
      return true;
    }
    // A third party's money a bank passed on to the owner's wallet.
    // The amount's own full stop ("KShs. 6200.0") may end the sentence read above.
    if (contains_any(lower.substr(at, 64), {" to your mpesa", " to your m-pesa"}) &&
        sent_by_named_other(lower_text)) {
      return true;
    }
  }
  return false;
}

// Kiswahili "pokea" (receive) as the owner's completed verb: its perfect forms ("umepokea",
// "imepokewa", "imepokelewa") or the order at an agent's ("Pokea kiasi"). "Mpokeaji" (the
// receiver) names the other side of a send, and "kupokea" (to receive) is an invitation.
bool says_received(std::string_view lower) {
  for (size_t at = lower.find("poke"); at != std::string_view::npos;
       at = lower.find("poke", at + 1)) {
    const std::string_view rest = lower.substr(at + 4);
    if (!rest.starts_with("a") && !rest.starts_with("wa") && !rest.starts_with("lewa")) continue;
    if (at == 0 || lower[at - 1] == ' ') return true;
    if (at >= 2 && lower.substr(at - 2, 2) == "me") return true;
  }
  return false;
}

// Money moved between accounts ("zimehamishwa toka akaunti ya … kwenda akaunti ya mpesa"):
// into the owner's wallet or own account when that is where it went.
std::optional<KindGuess> moved_between_accounts(std::string_view lower) {
  if (!contains(lower, "hamishwa")) return std::nullopt;
  const size_t to = lower.find("kwenda");
  if (to == std::string_view::npos) return std::nullopt;
  const std::string_view where = lower.substr(to, 48);
  const bool own = contains_any(where, {"mpesa", "m-pesa", "yako", "wallet"});
  return KindGuess{own ? ImportKind::TransferIn : ImportKind::TransferOut, true};
}

// An agent's float ("Salio jipya la floti"): the cash the agent paid out ("imetoa") came back
// into the float from the customer's wallet, and the cash taken in ("imewekwa") left it. The
// float is named after the customer's words, so it is looked for in the whole confirmation,
// before the kind its sentence says.
std::optional<KindGuess> float_kind(const KeywordText& lower) {
  // M-Pesa's word to an agent on a customer's cash-out ("chukua Tsh… toka 9506… - NAME", take
  // from): the customer's money came into the float.
  if ((contains(lower, " chukua ") || lower.text().starts_with("chukua ")) &&
      contains_any(lower, {" toka ", " kutoka "})) {
    return KindGuess{ImportKind::TransferIn, false};
  }
  if (!contains_any(lower, {"floti", "float balance", "float bal"})) return std::nullopt;
  // The agent's own words as well: "umetoa" (you paid out), "umeweka" (you put in); and the
  // nouns ("Cash withdrawal of … by NAME", "Cash deposit of … to NAME").
  if (contains_any(lower,
                   {"imetoa", "umetoa", "withdrawn", "withdrawal", "cash out", "cash-out"})) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // "Take Ksh… cash from NAME": the customer's cash deposit.
  if (contains_any(lower, {"imewekwa", "umeweka", "deposit", "cash in", "cash-in", "cash from"})) {
    return KindGuess{ImportKind::TransferOut, true};
  }
  return std::nullopt;
}

// Interest, a bonus or a commission paid to the owner: "you have earned interest of UGX …",
// "you earned KES 45.20 interest"; not points ("You have earned 50 Bonga points").
bool earned_money(std::string_view lower) {
  for (size_t at = lower.find("earned "); at != std::string_view::npos;
       at = lower.find("earned ", at + 1)) {
    const std::string_view before = lower.substr(0, at);
    if (!before.ends_with("you have ") && !before.ends_with("you ")) continue;
    std::string_view next = lower.substr(at + 7);
    next = next.substr(0, std::min(next.find(' '), next.size()));
    const std::string_view letters =
        next.substr(0, std::find_if_not(next.begin(), next.end(), ascii_letter) - next.begin());
    if (letters == "interest" || is_currency_code(letters)) return true;
  }
  return false;
}

// Whether the owner is said to have received money, in any of its languages' words.
bool says_money_received(const KeywordText& lower) {
  return holds_any(lower, kMoneyReceivedEnglish, kMoneyReceivedKiswahili, kMoneyReceivedKinyarwanda,
                   kMoneyReceivedLuganda, kMoneyReceivedFrench) ||
         (contains(lower, "poke") && says_received(lower.text())) ||
         (contains(lower, "earned ") && earned_money(lower.text()));
}

// A "from" that opens a sender's slot: not one inside the name of the place a card paid at ("at
// GIFT FROM GOD SHOP"), a few words after "at" with nothing but letters between.
bool sender_slot(const KeywordText& lower_text) {
  if (!lower_text.has("from ")) return false;
  const std::string_view lower = lower_text.text();
  for (size_t at = lower.find("from "); at != std::string_view::npos;
       at = lower.find("from ", at + 1)) {
    if (at > 0 && lower[at - 1] != ' ') continue;
    const size_t place = lower.rfind(" at ", at);
    const bool in_place_name =
        place != std::string_view::npos && at - place <= 40 &&
        std::all_of(lower.begin() + static_cast<std::ptrdiff_t>(place) + 4,
                    lower.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c) { return ascii_letter(c) || c == ' ' || c == '\'' || c == '&'; });
    if (!in_place_name) return true;
  }
  return false;
}

// Money the wallet says was sent or moved to it from another place or by another person ("UGX
// 200,000 has been sent to your Mobile Money account from Stanbic Bank A/C …", "… to your
// Airtel Money account by NAME"), or a payment said received into the owner's account: money
// in, a move between the owner's own places when it came from a bank or the owner's account.
std::optional<KindGuess> sent_to_own_wallet(const KeywordText& lower_text) {
  if (contains_any(lower_text, {"received into your", "credited into your"})) {
    return KindGuess{ImportKind::Income, true};
  }
  if (!contains_any(lower_text, {"sent to your ", "transferred to your ", "moved to your ",
                                 "loaded to your ", "deposited to your "})) {
    return std::nullopt;
  }
  const std::string_view lower = lower_text.text();
  for (std::string_view verb : {"sent to your "sv, "transferred to your "sv, "moved to your "sv,
                                "loaded to your "sv, "deposited to your "sv}) {
    const size_t at = lower.find(verb);
    if (at == std::string_view::npos) continue;
    // Passive only: "You have sent … to your …" is the owner's own move.
    const std::string_view before = lower.substr(0, at);
    if (!before.ends_with("been ") && !before.ends_with("was ") && !before.ends_with("is ")) {
      continue;
    }
    const std::string_view place = lower.substr(at + verb.size(), 48);
    const bool wallet = std::ranges::any_of(
        std::initializer_list<std::string_view>{"mobile money", "momo", "m-pesa", "mpesa",
                                                "airtel money", "wallet", "tigo pesa", "mixx",
                                                "halopesa", "mtn "},
        [&](std::string_view name) { return place.starts_with(name); });
    if (!wallet) continue;
    const std::string_view after = lower.substr(at, sentence_end(lower, at) - at);
    if (contains_any(after, {" from your ", " bank", " a/c", " account from "})) {
      return KindGuess{ImportKind::TransferIn, true};
    }
    if (contains_any(after, {" by ", " from "})) return KindGuess{ImportKind::Income, true};
    // Said by the wallet itself with no bank or account behind it ("… The money has been sent
    // to your MoMo account."): money in. A bank's word on its own send names its account, the
    // wallet's number or itself.
    if (!contains_any(lower_text, {"bank", "a/c", "acc ", "acct", "account no", "card"}) &&
        std::none_of(after.begin(), after.end(), ascii_digit) && !opens_with_bank(lower) &&
        !signed_by_bank(lower_text)) {
      return KindGuess{ImportKind::Income, true};
    }
  }
  return std::nullopt;
}

// A biller's receipt of what the owner paid: "Payment of UGX 20,000 received for meter …",
// Kiswahili "Malipo ya TZS 30,000 kwa DAWASA yamepokelewa" (payment … to DAWASA has been
// received). A receipt of a customer's payment to the owner says whom it came from.
bool biller_received(const KeywordText& lower) {
  if (contains_any(lower, {" from ", "kutoka", "your till", "your paybill", "your business",
                           "your account", "your merchant"})) {
    return false;
  }
  return (contains(lower, "payment of ") && contains(lower, " received for ")) ||
         (contains(lower, "malipo ya ") && contains(lower, " kwa ") &&
          contains(lower, "yamepokelewa"));
}

// The word, in the imperative, that tells whoever holds the wallet to hand cash over: an
// agent's to pay a customer's withdrawal ("Give Ksh1,530.00 to NAME 0712…", Kiswahili "Toa
// Tsh15,000.00 kwa NAME", give out to), or the owner's own deposit ("Give Ksh1,000.00 cash to
// AGENT"). Either way the wallet's money came in. "Toa … kutoka AGENT" (take out from) is the
// owner's withdrawal, and "to give" in an invitation is no such word.
bool gives_cash_imperative(std::string_view lower) {
  for (std::string_view verb : {"give "sv, "toa "sv}) {
    for (size_t at = lower.find(verb); at != std::string_view::npos;
         at = lower.find(verb, at + 1)) {
      // The word opens the message or follows its time or a stop ("… at 7:51 PM Give").
      const std::string_view before = lower.substr(0, at);
      if (at > 0 && !before.ends_with(". ") && !before.ends_with("am ") &&
          !before.ends_with("pm ") && !before.ends_with("confirmed ") &&
          !(before.size() >= 2 && before.ends_with(' ') &&
            ascii_digit(before[before.size() - 2]))) {
        continue;
      }
      const std::optional<CodedSum> sum = coded_sum_at(lower.substr(at + verb.size()));
      if (!sum || (!is_currency_code(sum->code) && sum->code != "sh")) continue;
      if (verb == "give " ? sum->after.starts_with("to ") || sum->after.starts_with("cash to ")
                          : sum->after.starts_with("kwa ")) {
        return true;
      }
    }
  }
  return false;
}

// An agent's commission paid into the owner's own account ("Commission of Ksh17,807.19 paid to
// your Working account"): money earned, where a commission is otherwise a charge.
bool commission_paid_to_owner(std::string_view lower) {
  const size_t at = lower.find("commission of ");
  if (at == std::string_view::npos) return false;
  const std::string_view rest = lower.substr(at, 80);
  return contains_any(rest, {"paid to your", "credited to your", "has been credited"});
}

namespace {

// The reversal's way: the reversal of money received from someone takes it away ("The
// transaction from NAME … has been reversed"), as does one that says the money left the
// owner's account; any other gives the owner's money back.
KindGuess reversal_kind(const KeywordText& lower) {
  // Money that came from someone else, named before the word of its reversal.
  const std::string_view text = lower.text();
  // ("Reversal: UGX … received from NAME has been reversed": its last word of reversal).
  const size_t reversed = text.rfind("revers");
  const size_t refunded = text.rfind("refund");
  const size_t reversal =
      reversed == std::string_view::npos
          ? refunded
          : (refunded == std::string_view::npos ? reversed : std::max(reversed, refunded));
  auto said_before = [&](std::string_view said) {
    const size_t at = text.find(said);
    return at < reversal && !text.substr(at + said.size()).starts_with("your ");
  };
  const bool received = std::ranges::any_of(kReversedReceiptEnglish, said_before) ||
                        std::ranges::any_of(kReversedReceiptKiswahili, said_before);
  // The reversal may say itself which way the money went ("… is debited from your M-PESA
  // account").
  const bool taken = holds_any(lower, kReversalTakenEnglish, kReversalTakenKiswahili) ||
                     passive_with_own_account(lower.text(), " from your ");
  return {received || taken ? ImportKind::TransferOut : ImportKind::TransferIn, true};
}

// Money given back: by the owner to someone, which pays it out, or to the owner by a reversal or
// a refund.
std::optional<KindGuess> returned_money_kind(const KeywordText& lower) {
  if (holds_any(lower, kOwnerRefundedEnglish, kOwnerRefundedKiswahili)) {
    return KindGuess{ImportKind::Expense, true};
  }
  // A reversal's own heading ("REVERSED. TID … UGX 35,000 to UMEME LIMITED") says it too.
  if (holds_any(lower, kReversedEnglish, kReversedKiswahili, kReversedKinyarwanda) ||
      lower.text().starts_with("reversed")) {
    return reversal_kind(lower);
  }
  return std::nullopt;
}

// Money moved between the wallet and another of the owner's places (a bank account, savings, a
// loan, a fund), or paid to one who says so.
std::optional<KindGuess> own_places_kind(const KeywordText& lower, bool mpesa) {
  // The one paid speaks: "We have received your payment of UGX …", "Thank you, we acknowledge
  // receipt of your payment".
  if (contains_any(lower, {"received your payment", "receipt of your payment"}) ||
      biller_received(lower)) {
    return KindGuess{ImportKind::Expense, true};
  }
  if (const std::optional<KindGuess> to_wallet = sent_to_own_wallet(lower)) return *to_wallet;
  if (contains_any(lower, {"to your a", "into your a"}) && wallet_to_owners_account(lower.text())) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // The wallet's money used to pay a loan or an overdraft back (Kiswahili "imetumika kulipa",
  // has been used to pay) moves out to it.
  if (contains_any(lower, {"imetumika kulipa", "zimetumika kulipa", "used to pay", "used to repay",
                           "used to partially pay", "used to fully pay"})) {
    return KindGuess{ImportKind::TransferOut, true};
  }
  // Interest paid on the owner's savings (Kinyarwanda "uhawe inyungu", you were given
  // interest) is money earned, though it names the pocket it went to; interest said earned
  // beside a savings balance moved nothing unless it was credited.
  if (contains_any(lower, {"uhawe inyungu", "interest payout"}) ||
      (contains_any(lower, {"interest earned", "interest of", "interest amount"}) &&
       contains_any(lower, {"credited", "paid to your"}))) {
    return KindGuess{ImportKind::Income, true};
  }
  if (savings_to_wallet(lower) || loan_to_wallet(lower) || (mpesa && moved_into_mpesa(lower))) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  if (lower.has("commission") && commission_paid_to_owner(lower.text())) {
    return KindGuess{ImportKind::Income, true};
  }
  // Money put into a fund the owner holds, or taken out of a pocket whose own balance the
  // message gives ("withdrawn … Your new Ziidi balance"): the wallet's other side is the
  // owner's own.
  if (lower.has("invested")) return KindGuess{ImportKind::TransferOut, true};
  if (lower.has("withdrawn") && withdrawn_from_pocket(lower)) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // A bank's word on a transfer that names both accounts ("Credited A/C: … Debited A/C: …")
  // confirms the owner's own instruction: the owner's is the debited one.
  if (names_both_accounts(lower)) {
    return KindGuess{credits_a_wallet(lower.text()) ? ImportKind::TransferOut : ImportKind::Expense,
                     true};
  }
  if (auto moved = moved_between_accounts(lower.text())) return *moved;
  if (wallet_to_savings(lower)) return KindGuess{ImportKind::TransferOut, true};
  return std::nullopt;
}

// Cash handed over at an agent's or a machine, and a loan paid back.
std::optional<KindGuess> cash_out_kind(const KeywordText& lower, bool mpesa) {
  if ((lower.has("give ") || lower.has("toa ")) && gives_cash_imperative(lower.text())) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // Money sent to an agent is cash taken out.
  if (withdrawal_noted_in_receipt(lower)) return KindGuess{ImportKind::Income, true};
  if (says_withdrawal(lower)) return KindGuess{ImportKind::TransferOut, true};
  // Paying back an overdraft or a loan moves money to the owner's own loan account.
  if (repays_loan(lower)) return KindGuess{ImportKind::TransferOut, true};
  if (mpesa && contains(lower, "cash to")) return KindGuess{ImportKind::TransferIn, true};
  // Its Kiswahili form, the verb alone before the sum ("Weka Ksh2,000.00 kwa …", deposit).
  if (contains_any(lower, {" weka ksh", " weka tsh", " weka kes", " weka tzs"})) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  return std::nullopt;
}

// A deposit: for another, by another, or the owner's own into the wallet or an account.
// `whole`: the text with the other side's note kept.
std::optional<KindGuess> deposit_kind(const KeywordText& lower, const KeywordText& whole,
                                      bool mpesa) {
  if (deposited_for_another(lower)) return KindGuess{ImportKind::Expense, true};
  if (deposited_by_another(lower) || deposited_with_payers_note(whole)) {
    return KindGuess{ImportKind::Income, true};
  }
  if (auto own = deposited_to_own(lower)) return *own;
  // Cash the owner deposited into the wallet itself ("You have deposited Ksh5,000.00 to your
  // M-PESA account"): no bank deposits into a wallet, it sends. M-PESA's own word on money to
  // its account says the same whatever the verb.
  if ((lower.has("deposited") &&
       contains_any(lower, {"to your m-pesa account", "to your mpesa account",
                            "to your mobile money account", "to your airtel money account"})) ||
      (mpesa && contains_any(lower, {"to your m-pesa account", "to your mpesa account"}))) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // A bank's word on money it took from the owner's wallet ("transferred KES 500.00 from your
  // MPESA to account: 58XX…"): it came into the account.
  if (!mpesa && contains_any(lower, {"from your mpesa", "from your m-pesa"})) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  return std::nullopt;
}

// The owner's send to their own place, and cash put in.
std::optional<KindGuess> cash_in_kind(const KeywordText& lower) {
  if (sent_to_own(lower) || to_own_bank_account(lower)) {
    return KindGuess{ImportKind::TransferOut, true};
  }
  // A deposit the owner paid into another's account ("You have paid UGX 20,000 to BETWAY
  // (Deposit)", "sent to … for account DEPOSIT") is a payment, whatever its note says.
  if ((contains(lower, "deposit") && !contains(lower, "deposited to") &&
       !contains_any(lower, {"paid to", "sent to", "you have paid", "you paid", "payment to"})) ||
      holds_any(lower, kCashInEnglish, kCashInKiswahili, kCashInKinyarwanda, kCashInFrench)) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // An agent that put the cash in (Kiswahili "Wakala NAME ameweka / amekuwekea", the agent has
  // put in / put in for you).
  if (contains_any(lower, {"ameweka ", "amekuwekea", "imeweka "}) &&
      contains_any(lower, {"wakala", "agent"})) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // Money from an agent (Kiswahili "na wakala", by the agent) is cash put in when the owner
  // received it; with a verb the reader does not know, it may as well be cash taken out there.
  if (contains_any(lower, {"kutoka wakala", "kutoka kwa wakala", "na wakala", "from agent"})) {
    return KindGuess{ImportKind::TransferIn, says_money_received(lower)};
  }
  return std::nullopt;
}

// The passive with its source named ("UGX 20,000 transferred from NAME"): not the owner's own
// "transferred from your account", "from account ****9012", "from M-PESA".
bool transferred_from_other(const KeywordText& lower) {
  if (!lower.has(" transferred from ")) return false;
  const size_t at = lower.text().find(" transferred from ");
  if (at == std::string_view::npos) return false;
  const std::string_view before = lower.text().substr(0, at);
  const std::string_view after = lower.text().substr(at + 18);
  const bool own_place = std::ranges::any_of(
      std::initializer_list<std::string_view>{"you", "m-pesa", "mpesa", "account", "a/c", "acc",
                                              "card", "the ", "wallet", "savings"},
      [&](std::string_view place) { return after.starts_with(place); });
  return !own_place && !before.ends_with("you") && !before.ends_with("have") &&
         !before.ends_with("has") && !before.ends_with("been");
}

// A bank's credit to another's account or to the owner's, and who received the money.
std::optional<KindGuess> credited_kind(const KeywordText& lower) {
  // A bank's "credited to" another account, said of money debited from the owner's, is money
  // out; "credited" said of the owner's own account is money in.
  if (credited_elsewhere(lower)) return KindGuess{ImportKind::Expense, true};
  // Airtime bought for the owner's own line, said as received from the own account.
  if (contains(lower, "received airtime")) return KindGuess{ImportKind::Expense, true};
  // Another named as the one who received it: the owner paid.
  if (received_by_other(lower)) return KindGuess{ImportKind::Expense, true};
  // A bank's pull into the wallet, sent from the bank's own mobile money account ("from your
  // mobile money account 200******** imbank.bank").
  if (contains(lower, "from your mobile money account") && contains(lower, ".bank")) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // A bank's credit that came through the wallet ("credited to account ending 7413 through MPESA
  // Mobile Banking"), or its word on the owner's M-Pesa payment into the account (the wallet's
  // own confirmation never says "your M-Pesa payment"): money moved from the owner's wallet to
  // their account.
  if (contains(lower, "credited") &&
      contains_any(lower, {"through mpesa", "through m-pesa", "via mpesa", "via m-pesa"})) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // A payment "received from" another named is a customer's into the owner's business account.
  if (contains_any(lower, {"your m-pesa payment of", "your mpesa payment of"}) &&
      !contains(lower, "been received from ")) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  if (paid_in_by_payer(lower)) return KindGuess{ImportKind::Income, true};
  if (transferred_from_other(lower)) return KindGuess{ImportKind::Income, true};
  return std::nullopt;
}

// A receipt's title of its own before its first label, "Credit" or "PesaLink Credit", "Debit"
// or "Funds Transfer Debit" ("PesaLink Credit Sender: NAME Amount: …"): true for a credit.
std::optional<bool> titled_way(std::string_view lower) {
  const size_t colon = lower.find(':');
  if (colon == std::string_view::npos || colon >= 40) return std::nullopt;
  std::string_view title = lower.substr(0, colon);
  title = title.substr(0, title.rfind(' ') == std::string_view::npos ? 0 : title.rfind(' '));
  for (const auto& [word, in] : {std::pair{"credit"sv, true}, std::pair{"debit"sv, false}}) {
    if (title == word || (title.size() > word.size() && title.ends_with(word) &&
                          title[title.size() - word.size() - 1] == ' ')) {
      return in;
    }
  }
  return std::nullopt;
}

// Who received the money, by the verbs and the bank's marks of its way.
std::optional<KindGuess> received_kind(const KeywordText& lower) {
  // Kiswahili "your payment … has been received", "we have received your payment": the one who
  // received it speaks, the owner paid.
  if (contains_any(lower, {"malipo yako", "tumepokea malipo"})) {
    return KindGuess{ImportKind::Expense, true};
  }
  // The owner as the verb's object: paid or sent to them ("ACME LTD has paid you", "was sent to
  // you by", Kiswahili "umetumiwa", you were sent), or another's transfer into their account.
  if (contains_any(lower, {"paid you ", "have been paid ", "sent to you by", "umetumiwa"}) ||
      moved_to_owner(lower)) {
    return KindGuess{ImportKind::Income, true};
  }
  if (says_money_received(lower)) return KindGuess{ImportKind::Income, true};
  if (holds_any(lower, kTakenOutKiswahili)) return KindGuess{ImportKind::Expense, true};
  // A bank's heading of its alert ("Credit: UGX … to A/C ***567. Sender: …").
  if (heads_sentence(lower.text(), "credit:") || heads_sentence(lower.text(), "credit alert")) {
    return KindGuess{ImportKind::Income, true};
  }
  if (const std::optional<bool> in = titled_way(lower.text())) {
    return KindGuess{*in ? ImportKind::Income : ImportKind::Expense, true};
  }
  if (const std::optional<bool> in = bank_way_word(lower)) {
    return KindGuess{*in ? ImportKind::Income : ImportKind::Expense, true};
  }
  // A bank's short credit and debit marks, as whole words.
  if (has_mark(lower, "cr")) return KindGuess{ImportKind::Income, true};
  if (has_mark(lower, "dr")) return KindGuess{ImportKind::Expense, true};
  return std::nullopt;
}

// The owner's verbs of money out, money added to the owner's place, and what a message with no
// verb says by its slots.
KindGuess verb_or_slot_kind(const KeywordText& lower) {
  if (holds_any(lower, kMoneyOutEnglish, kMoneyOutKiswahili, kMoneyOutKinyarwanda, kMoneyOutLuganda,
                kMoneyOutFrench)) {
    return {ImportKind::Expense, true};
  }
  // Money added to the owner's wallet or account: a correction or a reversal gives the owner's
  // money back ("An adjustment has been made and 500 RWF has been added to your mobile money
  // account").
  if (contains(lower, "has been added to your")) {
    return {contains_any(lower, {"adjustment", "reversal", "reversed", "refund"})
                ? ImportKind::TransferIn
                : ImportKind::Income,
            true};
  }
  // No verb: a sender's slot with no receiver's still says which way the money went ("UGX 5,000
  // from NAME", "a payment of Tsh4,000.00 from NAME"), though not surely; "from … to …" names
  // both sides, unless the receiver is the owner's account ("a transfer of … from NAME to your
  // account was successful").
  const bool to_owner = contains_any(lower, {" to your account", " to your a/c", " to your acc ",
                                             " into your account", " to your wallet"});
  // A receipt's "From:" label with no "To:" says the same.
  // So do Kiswahili "Mtumaji:" (sender), "Kutoka:" (from) and the receipt's own "Kupokea Pesa"
  // (receiving money).
  const bool from_label =
      (contains_any(lower, {"from:", "sender:", "mtumaji:", "kutoka:", "kupokea pesa"})) &&
      !contains_any(lower, {"to:", "kwenda:", "kwa:", "mpokeaji:", "receiver:", "recipient:",
                            "beneficiary:", "receiver name", "recipient name", "beneficiary name"});
  const bool from_sender =
      (contains_any(lower, {"kutoka ", "kuva kuri ", "okuva "}) || sender_slot(lower) ||
       from_label) &&
      !contains_any(lower, {"from your", "from account", "from a/c", "kutoka akaunti", "from: your",
                            "from: account", "from: a/c"}) &&
      (to_owner || !contains_any(lower, {" to ", "kwenda "}));
  if (from_sender) return {ImportKind::Income, to_owner};
  // A payment or a transaction named with no verb and no sender is the owner's (Kiswahili
  // "payment of").
  if (contains_any(lower, {"payment", "a transaction of", "malipo ya"})) {
    return {ImportKind::Expense, true};
  }
  return {ImportKind::Expense, false};
}

}  // namespace

// The kind a text says, by the first of its steps that knows it: the order is the rules'
// precedence, the first rule that fires wins.
KindGuess kind_of_text(const KeywordText& lower_text, bool mpesa) {
  // Most messages name no withdrawal fee; they are read as they are, without a copy.
  std::optional<std::string> without_fees;
  MaybeKeywordText without_fees_words;
  if (contains_any(lower_text, kWithdrawalFees)) {
    without_fees = without_withdrawal_fees(lower_text);
    without_fees_words.emplace(*without_fees);
  }
  const KeywordText& whole = without_fees_words ? *without_fees_words : lower_text;
  // A note the other side wrote to the owner ("… deposit of 50,000 FRW by NAME Msg:Loan
  // repayment", "Message from sender: withdrawal") is their words, not the movement's: the kind
  // is read before it.
  MaybeKeywordText before_note;
  if (whole.has("msg:") || whole.has("message from sender")) {
    const size_t note =
        std::min(whole.text().find("msg:"), whole.text().find("message from sender"));
    if (note > 0) before_note.emplace(whole.text().substr(0, note));
  }
  const KeywordText& lower = before_note ? *before_note : whole;
  if (auto kind = returned_money_kind(lower)) return *kind;
  if (auto kind = own_places_kind(lower, mpesa)) return *kind;
  if (auto kind = cash_out_kind(lower, mpesa)) return *kind;
  if (auto kind = deposit_kind(lower, whole, mpesa)) return *kind;
  if (auto kind = cash_in_kind(lower)) return *kind;
  if (auto kind = credited_kind(lower)) return *kind;
  if (auto kind = received_kind(lower)) return *kind;
  return verb_or_slot_kind(lower);
}

}  // namespace tindo::message
