#include "momo/message/name_tidy.hpp"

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
#include "momo/message/dates.hpp"
#include "momo/message/hand_reader.hpp"
#include "momo/message/name_tidy_words.hpp"
#include "momo/message/names.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/parties.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// A name read after "kwa" in Kiswahili thanks ("Asante kwa kutumia Lipa Kwa Simu", thank you
// for using): what the owner is thanked for, not who took the money.
bool after_thanks(std::string_view lower, std::string_view name) {
  const std::string said = ascii_lower(name);
  // A help line's words after "kwa" ("Kwa msaada piga 0755…", for help call; "kwa maelezo
  // zaidi", for more details) name no one either.
  const std::string_view first = std::string_view(said).substr(0, said.find(' '));
  for (std::string_view help : {"msaada"sv, "maelezo"sv, "taarifa"sv, "maswali"sv, "usaidizi"sv,
                                "huduma"sv, "malalamiko"sv}) {
    if (first == help) return true;
  }
  for (std::string_view thanks : {"asante kwa "sv, "ahsante kwa "sv}) {
    for (size_t at = lower.find(thanks); at != std::string_view::npos;
         at = lower.find(thanks, at + 1)) {
      if (lower.substr(at + thanks.size()).starts_with(said)) return true;
    }
  }
  return false;
}

// The channel the money went through is no part of the name ("SHOP via Kopo Kopo", "ATM -
// BRANCH using your card"): its word is the message's own, in small letters; in capitals it is
// part of a registered name ("STATION VIA COOP BANK"). Where the message's case tells nothing, a
// bank after "via" is such a name (a bank holds the till), and any other channel is cut.
void drop_channel_word(std::string& name, bool case_told) {
  for (std::string_view channel : {" via "sv, " using "sv}) {
    const size_t at = case_told ? name.find(channel) : ascii_lower(name).find(channel);
    if (at == std::string::npos || at == 0) continue;
    if (!case_told && channel == " via " && names_bank(std::string_view(name).substr(at + 5))) {
      continue;
    }
    name.resize(at);
  }
}

// The words a message writes in its own small letters after a name, which the name's capitals
// show to be no part of it: "service" ("M-Pesa Overdraft service"), and "account" before the
// number it labels ("SUPERMARKET 1 account 482063"); a name's own word has its capital ("EQUITY
// BULK ACCOUNT", "Mwenge Service Station").
void drop_small_words_after(std::string& name) {
  if (const size_t at = name.find(" service");
      at != std::string::npos && at > 0 &&
      (at + 8 == name.size() || !ascii_word_byte(name[at + 8]))) {
    name.resize(at);
  }
  for (std::string_view word : {" account"sv, " acc"sv}) {
    if (name.size() > word.size() && name.ends_with(word)) name.resize(name.size() - word.size());
  }
  // After a name written all in capitals, words all in small letters to its end are the
  // sentence going on ("from JUMA ALI leo", "kwa JUMA ALI umerudishwa"); one between two parts
  // in capitals joins them ("STANBIC to MPESA Retail").
  const auto small_letter = [](char c) { return c >= 'a' && c <= 'z'; };
  if (std::none_of(name.begin(), name.end(), small_letter)) return;
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  bool capitals_word = false;
  for (size_t begin = 0; begin < name.size();) {
    const size_t end = std::min(name.find(' ', begin), name.size());
    const std::string_view word = std::string_view(name).substr(begin, end - begin);
    const bool small = word.size() >= 2 && std::all_of(word.begin(), word.end(), small_letter);
    if (small && capitals_word) {
      const std::string_view rest = std::string_view(name).substr(begin);
      if (std::none_of(rest.begin(), rest.end(), capital)) name.resize(begin > 0 ? begin - 1 : 0);
      return;
    }
    // A sentence that goes on without its stop ("from WANJIKU N KAMAU Your M-PESA float
    // balance is …").
    if (capitals_word && word == "Your") {
      name.resize(begin - 1);
      return;
    }
    if (std::any_of(word.begin(), word.end(), small_letter)) return;
    capitals_word = capitals_word || std::count_if(word.begin(), word.end(), capital) >= 2;
    begin = end + 1;
  }
}

// Whether a number (maybe masked) stands right after the name where the text first holds it:
// the name's last word labels it ("SUPERMARKET 1 ACCOUNT 482063"), where before a date or the
// next words it is the name's own ("LOCK SAVINGS ACCOUNT ON 10/7/24").
bool number_follows(std::string_view lower, std::string_view name) {
  const size_t at = lower.find(ascii_lower(name));
  if (at == std::string_view::npos) return false;
  size_t next = at + name.size();
  while (next < lower.size() && (lower[next] == ' ' || lower[next] == ':')) ++next;
  return next < lower.size() && (ascii_digit(lower[next]) || lower[next] == '*' ||
                                 lower[next] == 'x' || lower[next] == '#');
}

// A name read after a sentence's stop may have lost its initials to it ("Y'ello. J.K. MWANGI has
// deducted", read from "MWANGI"): the name with them, where `name` is first found in `norm`.
// The title or initials also lose their name's first words ("Y'ello. OKELLO J. PAUL has
// deducted", "ST. JUDE SHOP has deposited"): those come back too, up to the sentence's stop.
std::string with_initials_before(std::string_view norm, const std::string& name) {
  const size_t at = norm.find(name);
  if (at == std::string_view::npos || at < 3 || norm[at - 1] != ' ' || norm[at - 2] != '.') {
    return name;
  }
  size_t start = at - 2;
  while (start > 0 && (ascii_letter(norm[start - 1]) || norm[start - 1] == '.')) --start;
  if (!initial_or_title(ascii_lower(norm.substr(start, at - 2 - start)))) return name;
  // Words that open with a capital before them, with nothing between but a blank: more
  // initials each with its stop ("J. K. OKELLO"), and an "&" that joins a firm's names ("OKELLO &
  // CO. ADVOCATES").
  for (size_t word = start; word > 1 && norm[word - 1] == ' ';) {
    size_t begin = word - 1;
    const bool stop = norm[begin - 1] == '.';
    if (norm[begin - 1] == '&') --begin;
    while (begin > 0 && (ascii_letter(norm[begin - 1]) || (stop && norm[begin - 1] == '.'))) {
      --begin;
    }
    if (begin == word - 1 || (norm[begin] != '&' && (norm[begin] < 'A' || norm[begin] > 'Z')) ||
        (begin > 0 && norm[begin - 1] != ' ') ||
        (stop && !initial_or_title(ascii_lower(norm.substr(begin, word - 2 - begin))))) {
      break;
    }
    start = word = begin;
  }
  if (norm[start] == '&') start += 2;
  return std::string(norm.substr(start, at + name.size() - start));
}

// Whether a word is, in any letter case, one of `words`.
bool iequals_any(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::ranges::any_of(words, [&](std::string_view w) { return ascii_iequals(word, w); });
}

// What is read where a name stands but names no one: a currency, glued to its digits or not
// ("You bought Ksh. 5.00 of airtime", "na Ksh1,000.00 imewekwa"); a balance's label after a
// number with no name ("from 0713123456, New balance …"); the owner's own wallet (Kiswahili
// "M-PESA yako", your M-PESA); a phrase ending in a word that joins it to what follows
// ("Uwekaji wa", the putting in of; "bando la", a bundle of).
bool names_no_one(std::string_view payee) {
  if (is_currency_code(payee.substr(0, payee.find_first_of("0123456789"))) ||
      iequals_any(payee, {"new", "balance", "bal", "avail", "available", "salio", "baki"})) {
    return true;
  }
  const size_t blank = payee.rfind(' ');
  if (blank == std::string_view::npos) return false;
  if (iequals_any(payee.substr(blank + 1), {"wa", "ya", "la", "za", "cha", "of"})) return true;
  for (size_t begin = 0; begin < payee.size();) {
    const size_t end = std::min(payee.find(' ', begin), payee.size());
    if (begin > 0 && ascii_iequals(payee.substr(begin, end - begin), "yako")) return true;
    begin = end + 1;
  }
  return false;
}

// A card payment's merchant as the card network writes it, joined to its town and country ("of
// KES 1790 UPENDO MEDICAL>NAIROBI KE"): the words between the amount and the mark.
std::optional<std::string> card_merchant(std::string_view norm) {
  const size_t mark = norm.find('>');
  // The merchant's town, or its phone ("GOOGLE *YOUTUBE PREM>+16502530000 US"), follows.
  if (mark == std::string_view::npos || mark + 1 >= norm.size() ||
      (!ascii_letter(norm[mark + 1]) && norm[mark + 1] != '+')) {
    return std::nullopt;
  }
  auto is_number = [](std::string_view word) {
    return !word.empty() && ascii_digit(word.front()) &&
           word.find_first_not_of("0123456789,.") == std::string_view::npos;
  };
  size_t begin = mark;
  while (begin > 0) {
    size_t end = begin;
    while (end > 0 && norm[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && norm[start - 1] != ' ') --start;
    const std::string_view word = norm.substr(start, end - start);
    // The amount ends the search: its currency stands before it or joined to it ("KES1790").
    if (is_number(word) && is_currency_code(word_before(norm, start))) break;
    const size_t digits = word.find_first_of("0123456789");
    if (digits > 0 && digits != std::string_view::npos &&
        is_currency_code(word.substr(0, digits)) && is_number(word.substr(digits))) {
      break;
    }
    if (start == end || word.find_first_of(",:;") != std::string_view::npos) return std::nullopt;
    // The slot's own word ("Card PAYMENT of KES 480.00 on QUICKMART LIMITED>Nairobi KE").
    if (ascii_iequals(word, "on") || ascii_iequals(word, "at")) break;
    begin = start;
  }
  if (begin == 0 || mark - begin > kNameLength) return std::nullopt;
  const std::string_view merchant = norm.substr(begin, mark - begin);
  // A cash machine by its terminal ("MOI AVENUE ATM01>NAIROBI KE") is no merchant: the card drew
  // cash.
  for (size_t at = 0; at < merchant.size(); at = merchant.find(' ', at) + 1) {
    if (ascii_iequals(merchant.substr(at, 3), "atm")) return std::nullopt;
    if (merchant.find(' ', at) == std::string_view::npos) break;
  }
  return std::string(merchant);
}

// What a payer's payment was, written after its name ("SAFARICOM PLC INTERIM DIVIDEND 2025",
// the year mostly cut before), and the "of" that leads the amount after it: no part of the payer's
// name.
void drop_payment_kind_after(std::string& name) {
  // "from NAME of UGX 25,000": the amount's "of" and all after it.
  for (size_t of = name.find(" of "); of != std::string::npos; of = name.find(" of ", of + 1)) {
    const std::string next = ascii_lower(std::string_view(name).substr(of + 4, 3));
    if (contains_any(next,
                     {"ugx", "ush", "kes", "ksh", "tzs", "tsh", "rwf", "frw", "usd", "shs"})) {
      name.resize(of);
      break;
    }
  }
  if (name.size() > 3 && ascii_iequals(std::string_view(name).substr(name.size() - 3), " of")) {
    name.resize(name.size() - 3);
  }
  // The year after the payment's kind, where a message in capitals kept it.
  if (const size_t year = name.rfind(' ');
      year != std::string::npos && name.size() - year == 5 &&
      std::all_of(name.begin() + static_cast<long>(year) + 1, name.end(), ascii_digit) &&
      ascii_lower(name.substr(0, year)).ends_with(" dividend")) {
    name.resize(year);
  }
  const size_t blank = name.rfind(' ');
  if (blank == std::string::npos || blank == 0 ||
      !ascii_iequals(std::string_view(name).substr(blank + 1), "dividend")) {
    return;
  }
  name.resize(blank);
  const size_t before = name.rfind(' ');
  if (before == std::string::npos || before == 0) return;
  const std::string_view kind = std::string_view(name).substr(before + 1);
  for (std::string_view word : {"interim"sv, "final"sv, "special"sv}) {
    if (ascii_iequals(kind, word)) name.resize(before);
  }
}

// Where a message's case tells nothing, the marks that end a name by case are read by others:
// - a full stop glued between the name and the next sentence's word ("ZUHURA MSHANA.YOUR
//   BALANCE", which mixed case shows as "MSHANA.Your"), a web address's ending and a dotted
//   code's parts apart ("NETFLIX.COM", "TIPS.NMB.2.TIGO");
// - a comma glued after a name of several words, before the sentence going on ("GRACE P
//   NYIRENDA,NAMBA YA SIMU"), where mixed case shows a small letter; after one word it joins a
//   name written last name first ("RONALD,KATUSIIME");
// - the word "account" before the number it labels ("SUPERMARKET 1 ACCOUNT 482063"), save in a
//   bank's own collection account ("EQUITY BULK ACCOUNT 300600").
void end_name_without_case(std::string& name, std::string_view lower) {
  for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1)) {
    size_t word = dot + 1;
    while (word < name.size() && ascii_letter(name[word])) ++word;
    const std::string after = ascii_lower(std::string_view(name).substr(dot + 1, word - dot - 1));
    // A sentence's word ends at a blank or a colon; a dotted code goes on ("TIPS.SELCOM_MFB.2").
    const bool word_alone = word == name.size() || name[word] == ' ' || name[word] == ':';
    if (dot >= 2 && ascii_letter(name[dot - 1]) && ascii_letter(name[dot - 2]) && word_alone &&
        after.size() >= 2 && after != "com" && after != "net" && after != "org" && after != "co") {
      name.resize(dot);
      break;
    }
  }
  if (const size_t comma = name.find(',');
      comma != std::string::npos && comma > 0 && comma + 1 < name.size() &&
      ascii_letter(name[comma + 1]) && name.find(' ') < comma) {
    name.resize(comma);
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const size_t blank = name.rfind(' ');
  if (blank != std::string::npos && blank > 0 &&
      (ascii_iequals(std::string_view(name).substr(blank + 1), "account") ||
       ascii_iequals(std::string_view(name).substr(blank + 1), "acc")) &&
      !names_network(std::string_view(name).substr(0, name.find(' '))) &&
      number_follows(lower, name)) {
    name.resize(blank);
  }
}

// A month, alone or with its year, that a charge is for ("for October 2026"): no name.
bool names_a_month(std::string_view name) {
  const size_t blank = std::min(name.find(' '), name.size());
  const std::string_view word = name.substr(0, blank);
  const std::string_view rest = name.substr(blank);
  // Most names are refused by their second word.
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' ' || ascii_digit(c); }) ||
      word.size() < 3) {
    return false;
  }
  const int month = month_of_abbreviation(word.substr(0, 3));
  return month != 0 && whole_month_name(ascii_lower(word), month);
}

// The counterparty's name: the most specific form that the message holds.
// Whether the name read after "kwa" stands in a sentence that gives a dial code ("Piga
// *150*60# kwa huduma zaidi", dial … for more services): an invitation appended after the
// confirmation, which names no one.
bool after_dial_code(std::string_view norm, std::string_view name) {
  const std::string slot = "kwa " + std::string(name);
  for (size_t at = norm.find(slot); at != std::string_view::npos; at = norm.find(slot, at + 1)) {
    const size_t stop = norm.rfind(". ", at);
    const std::string_view before = norm.substr(stop == std::string_view::npos ? 0 : stop,
                                                at - (stop == std::string_view::npos ? 0 : stop));
    const size_t star = before.find('*');
    if (star != std::string_view::npos && before.find('#', star) != std::string_view::npos)
      return true;
  }
  return false;
}

// Whether the first " by " stands in a note the sender wrote ("Reason: sent to you by mum",
// "Message from sender: sent by Eric").
bool by_in_note(std::string_view lower) {
  const size_t by = lower.find(" by ");
  for (std::string_view label : {"reason:"sv, "message from sender:"sv, "message:"sv, "msg:"sv}) {
    if (lower.find(label) < by) return true;
  }
  return false;
}

// A purchase with the card a wallet keeps for its owner ("paid to M-PESA GlobalPay Card for
// account SHOPNAME.COM 5512345 on …"): the card is the owner's own, and the merchant is the
// account it paid, up to a number, a date's "on" or the sentence's end.
std::optional<std::string> merchant_paid_by_card(std::string_view name, std::string_view text) {
  const std::string said = ascii_lower(name);
  if (!contains(said, "card") || !(contains(said, "pesa") || contains(said, "globalpay"))) {
    return std::nullopt;
  }
  const std::string lower = ascii_lower(text);
  const size_t label = lower.find("for account ");
  if (label == std::string::npos) return std::nullopt;
  const size_t start = label + 12;
  if (start >= text.size() || !ascii_letter(text[start])) return std::nullopt;
  size_t end = start;
  for (size_t at = start; at < text.size();) {
    size_t word_end = text.find(' ', at);
    if (word_end == std::string_view::npos) word_end = text.size();
    const std::string_view word = text.substr(at, word_end - at);
    const bool number = word.size() >= 5 && std::all_of(word.begin(), word.end(), [](char c) {
                          return ascii_digit(c) || c == '+' || c == '-';
                        });
    if (number || iequals_any(word, {"on", "at", "new", "transaction"})) break;
    end = word_end;
    // A full stop that ends the sentence ends the name; one inside a word ("SHOP.COM") does not.
    if (word.ends_with('.') && word_end + 1 < text.size() && text[word_end + 1] >= 'A' &&
        text[word_end + 1] <= 'Z') {
      break;
    }
    at = word_end + 1;
  }
  std::string_view merchant = text.substr(start, end - start);
  while (!merchant.empty() && (merchant.back() == '.' || merchant.back() == ',')) {
    merchant.remove_suffix(1);
  }
  if (merchant.empty()) return std::nullopt;
  return std::string(merchant);
}

namespace {

// The words before a name that name no one: an agent's or a business's word, the receiver's
// network, a merchant's "LIPA". Whether the receiver's label ("mpokeaji wa") was among them.
bool drop_words_before_name(std::string& name, bool case_told, bool mpesa) {
  bool receiver = false;
  for (bool again = true; again;) {
    again = false;
    const std::string head = ascii_lower(name.substr(0, 24));
    // The receiver's network as one word before "receiver" ("Airtel receiver NAME").
    if (const size_t blank = head.find(' '); blank != std::string::npos &&
                                             head.compare(blank, 10, " receiver ") == 0 &&
                                             name.size() > blank + 10) {
      name.erase(0, blank + 10);
      again = true;
      continue;
    }
    for (std::string_view lead : kLeadsBeforeName.words) {
      if (again) break;
      // "WAKALA WA VIPIMO" (the agency of weights): a government agency's own name.
      const bool agency = lead == "wakala " && head.size() >= 10 &&
                          (head.compare(7, 3, "wa ") == 0 || head.compare(7, 3, "ya ") == 0);
      if (name.size() > lead.size() && head.starts_with(lead) && !agency &&
          !company_after_network(name, lead)) {
        name.erase(0, lead.size());
        again = true;
        receiver = receiver || lead == "mpokeaji wa ";
      }
    }
    // M-PESA writes a till's own name, "LIPA" and all, after "paid to". "Lipa na M-Pesa" (pay
    // with M-Pesa) is the service's own name.
    const std::string_view said = name;
    if (!mpesa && said.size() > 5 &&
        (case_told ? said.starts_with("LIPA ") : ascii_iequals(said.substr(0, 5), "lipa ")) &&
        !ascii_iequals(said.substr(0, 8), "lipa na ")) {
      name.erase(0, 5);
      again = true;
    }
  }
  return receiver;
}

// The other side's network before the person, and the sender's own account after the name.
void drop_network_and_own_account(std::string& name, std::string_view norm, bool receiver) {
  // The other side's network before the person and their phone, as another network's wallet
  // writes it ("received from M-PESA GRACE AKINYI 2547…", "sent to MTN Patrick HAKIZIMANA
  // 0788…"): the person. A business's own name with the network's word ("MTN Cash Power", "Mpesa
  // Shop Ngara") keeps it.
  // The phone may still be glued to the name by a dash here ("Airtel NAME-2557…").
  const size_t glued = glued_phone_at(name);
  if (glued != std::string::npos || phone_follows(norm, name, true)) {
    without_network_before_person(name, glued);
  }
  // The receiver's network in one word after "mpokeaji wa" (receiver of), where no wallet's
  // longer name was cut above: "mpokeaji wa Airtel NAME", "mpokeaji wa Halotel NAME".
  if (const size_t blank = name.find(' '); receiver && blank != std::string::npos &&
                                           blank + 1 < name.size() &&
                                           names_network(std::string_view(name).substr(0, blank))) {
    name.erase(0, blank + 1);
  }
  // The sender's own account said after the name ("kutoka kwa NAME Akaunti inayoishia 9106",
  // whose account ends in).
  if (const size_t own = ascii_lower(name).find(" akaunti inayoishia");
      own != std::string::npos && own > 0) {
    name.resize(own);
  }
}

// The holder of a bank account the money went to, or its owner named before it.
void keep_account_holder(std::string& name, bool case_told) {
  // The holder of a bank account the money went to: "sent to KCB account NAME 8050478",
  // "Equity Account in favor of NAME"; or named before it as its owner ("debited from NAME's
  // account and credited to your account").
  const size_t at = ascii_lower(name).find(" account ");
  if (const size_t mark = at == std::string::npos ? 0 : owner_mark_before(name, at); mark > 0) {
    name.resize(at - mark);
  } else if (at != std::string::npos) {
    size_t holder = at + std::string_view(" account ").size();
    for (std::string_view favour : {"in favor of "sv, "in favour of "sv}) {
      if (ascii_lower(std::string_view(name).substr(holder, favour.size())) == favour) {
        holder += favour.size();
      }
    }
    // The holder's first word may open with a digit ("2B SUPERMARKET") or be a short number
    // ("7 HILLS HOTEL"); an account's number holds no letter.
    const std::string_view rest = std::string_view(name).substr(holder);
    const std::string_view first = rest.substr(0, rest.find(' '));
    // A business's own account number with the payer's reference ("paid to STAREHE BOYS
    // CENTRE account ADM4521", "… account rent", "… account JOHN KAMAU F2") names no holder: a
    // bank's or a wallet's account is named by a word or two.
    const std::string_view owner = std::string_view(name).substr(0, at);
    static constexpr std::array<std::string_view, 4> kAccountKeepers = {"bank", "sacco", "m-pesa",
                                                                        "mpesa"};
    const size_t letters =
        std::find_if_not(first.begin(), first.end(), ascii_letter) - first.begin();
    const bool reference =
        (letters > 0 && letters + 3 <= first.size() &&
         std::all_of(first.begin() + letters, first.end(), ascii_digit)) ||
        (case_told && !first.empty() && first[0] >= 'a' && first[0] <= 'z') ||
        (std::count(owner.begin(), owner.end(), ' ') >= 2 &&
         std::none_of(kAccountKeepers.begin(), kAccountKeepers.end(), [&](std::string_view keeper) {
           return has_word(ascii_lower(owner), keeper);
         }));
    if (reference && at > 0) {
      name.resize(at);
    } else if (std::any_of(first.begin(), first.end(), ascii_letter) ||
               !numbered_name_word(ascii_lower(rest), rest).empty()) {
      name.erase(0, holder);
    }
  }
}

// A phone, a network or a till joined before the name, and a note glued after it.
void drop_glued_around_name(std::string& name, std::string_view norm, bool case_told) {
  // A narration's phone joined to the name after it ("MPESA-C2B-0712345678-JOHN KAMAU").
  if (const size_t digits = std::find_if_not(name.begin(), name.end(), ascii_digit) - name.begin();
      digits >= 9 && digits <= 12 && digits + 1 < name.size() && name[digits] == '-' &&
      ascii_letter(name[digits + 1])) {
    name.erase(0, digits + 1);
  }
  // A network or bank's short name before the person ("HALOTEL - JUMA ALI"): the person. A
  // shop's branch after its dash is the shop's ("QUICKMART - KILIMANI"), as an ATM's place is the
  // ATM's.
  if (const size_t dash = name.find(" - ");
      dash != std::string::npos && dash > 0 && name.find(' ') == dash && dash + 3 < name.size() &&
      ascii_letter(name[dash + 3]) && names_network(name.substr(0, dash))) {
    name.erase(0, dash + 3);
  }
  // A merchant's till joined to its "LIPA" name ("VODALIPA TNQR.LIPA NAME"): the name after it.
  if (const size_t lipa = case_told ? name.find(".LIPA ") : ascii_lower(name).find(".lipa ");
      lipa != std::string::npos) {
    name.erase(0, lipa + 6);
  }
  // A receipt that glues the name between commas after the sender's number writes the sender's
  // own note after it ("from 2567…,NAME,Thanks for lunch.").
  if (const size_t comma = name.find(','); comma != std::string::npos && comma > 0) {
    const std::string_view text = norm;
    const size_t at = text.find(name);
    if (at != std::string_view::npos && at >= 2 && text[at - 1] == ',' &&
        ascii_digit(text[at - 2])) {
      name.resize(comma);
    }
  }
}

// The owner's mark left when its account was cut ("credited to NAME's account 0110…"); a
// shop's own name keeps it ("paid to MCDONALD'S.").
void drop_owner_mark(std::string& name, std::string_view norm) {
  if (const size_t mark = owner_mark_before(name, name.size()); mark > 0) {
    const size_t at = norm.find(name);
    std::string_view next =
        at == std::string_view::npos ? std::string_view() : norm.substr(at + name.size());
    while (!next.empty() && next.front() == ' ') next.remove_prefix(1);
    if (at == std::string_view::npos ||
        iequals_any(next.substr(0, next.find(' ')),
                    {"account", "a/c", "acc", "acct", "acc.", "wallet", "mobile", "m-pesa", "mpesa",
                     "number", "phone", "line"})) {
      name.resize(name.size() - mark);
    }
  }
}

// The owner, whom the message greets ("Dear NAME, … in favor of NAME"), is no other side.
bool greets_owner(std::string_view lower, const std::string& name) {
  if (lower.starts_with("dear ")) {
    const std::string_view greeting = lower.substr(5, lower.find(',') - 5);
    const std::string held = ascii_lower(name);
    if (!greeting.empty() && (held == greeting || held.starts_with(std::string(greeting) + " "))) {
      return true;
    }
  }
  return false;
}

// The commas about a name: one that ends it, one that joins its parts, and a phone glued to
// its last word.
void mend_commas(std::string& name, bool case_told) {
  // A comma followed by a small letter ends the name: the sentence goes on ("Grace P
  // Nyirenda,namba ya simu 2556…").
  for (size_t comma = case_told ? name.find(',') : std::string::npos; comma != std::string::npos;
       comma = name.find(',', comma + 1)) {
    if (comma > 0 && comma + 1 < name.size() && name[comma + 1] >= 'a' && name[comma + 1] <= 'z') {
      name.resize(comma);
      break;
    }
  }
  // A note glued after a name in capitals by a comma ("GRACE NABWIRE,Withdrawal") ends it.
  auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (const size_t comma = name.find(','); case_told && comma != std::string::npos && comma > 1 &&
                                           comma + 2 < name.size() && capital(name[comma - 1]) &&
                                           capital(name[comma - 2]) && capital(name[comma + 1]) &&
                                           name[comma + 2] >= 'a' && name[comma + 2] <= 'z') {
    name.resize(comma);
  }
  // A comma between two parts of a name, with no blank ("RONALD,KATUSIIME"), joins them.
  for (size_t comma = name.find(','); comma != std::string::npos; comma = name.find(',', comma)) {
    if (comma > 0 && comma + 1 < name.size() && ascii_letter(name[comma - 1]) &&
        ascii_letter(name[comma + 1])) {
      name[comma] = ' ';
    }
    ++comma;
  }
  // A phone glued to the name's last word ("OKELLO JAMES0772418305", "JAMES256772418305") is no
  // part of it, where a product code's few digits are.
  if (const size_t digits = name.find_last_not_of("0123456789") + 1;
      digits > 1 && name.size() - digits >= 9 && name.size() - digits <= 12 &&
      ascii_letter(name[digits - 1]) && ascii_letter(name[digits - 2]) &&
      (name[digits] == '0' || name[digits] == '2')) {
    name.resize(digits);
  }
}

// Codes, phones and numbers after the name, and what the payment was.
void drop_numbers_after(std::string& name) {
  // A product code glued after a merchant's name ("MTN UGANDA LIMITED PAKABUN50") is no part of
  // it.
  while (true) {
    const size_t blank = name.rfind(' ');
    if (blank == std::string::npos || blank == 0) break;
    const std::string last = ascii_lower(std::string_view(name).substr(blank + 1));
    const bool code = last.size() >= 5 && last.find('-') == std::string::npos &&
                      std::any_of(last.begin(), last.end(), ascii_digit) &&
                      std::any_of(last.begin(), last.end(), ascii_letter);
    if (!code) break;
    name.resize(blank);
    while (!name.empty() && name.back() == ' ') name.pop_back();
  }
  said_once(name);
  drop_grouped_phone(name);
  // A number of four digits or more after the name ("UPENDO GROUP 7731204") is the receiver's
  // till, phone or account, as is a phone cut to its leading "0" ("SAMUEL GITAU 0"); a short one
  // may be part of a till's name ("JOYCE WAMBUI 1").
  while (true) {
    const size_t blank = name.rfind(' ');
    if (blank == std::string::npos || blank == 0) break;
    const std::string_view last = std::string_view(name).substr(blank + 1);
    if ((last.size() < 4 && last != "0") || !std::all_of(last.begin(), last.end(), ascii_digit)) {
      break;
    }
    name.resize(blank);
    drop_number_label(name);
  }
  drop_payment_kind_after(name);
  // A number joined to the name's end ("KIMARO-51873204") is the receiver's phone or till.
  if (const size_t dash = name.rfind('-'); dash != std::string::npos) {
    const std::string number = trim(std::string_view(name).substr(dash + 1));
    if (!number.empty() && std::all_of(number.begin(), number.end(), ascii_digit)) {
      name.resize(dash);
    }
  }
  // The dash that led a number read apart ("SHOP LTD. - 0712…") is no part of the name, nor is
  // the full stop before it left on the name's end.
  while (!name.empty() && (name.back() == ' ' || name.back() == '-')) name.pop_back();
}

}  // namespace

// The name found in a payee's slot, without the words around it that name no one: a channel, an
// agent's or a network's word before it, an account's words, a number after it.
std::string tidy_payee(std::optional<std::string> name, const SearchText& norm,
                       const KeywordText& lower, bool mpesa) {
  if (!name) return {};
  const bool case_told = case_tells(norm);
  drop_channel_word(*name, case_told);
  drop_channel_and_code(*name);
  const bool receiver = drop_words_before_name(*name, case_told, mpesa);
  drop_network_and_own_account(*name, norm, receiver);
  keep_account_holder(*name, case_told);
  drop_glued_around_name(*name, norm, case_told);
  if (case_told) {
    drop_small_words_after(*name);
  } else {
    end_name_without_case(*name, lower.text());
  }
  drop_owner_mark(*name, norm);
  if (greets_owner(lower.text(), *name)) return {};
  mend_commas(*name, case_told);
  drop_numbers_after(*name);
  drop_network_after_dash(*name);
  if (names_a_month(*name)) return {};
  return clean_payee_name(*name);
}

// The other side of a receipt that labels both sides, by the way the money went: the sender's
// name for money in, the receiver's for money out. The owner stands on the other label.
std::optional<std::string> labelled_party(const SearchText& norm, const KeywordText& lower,
                                          bool in) {
  // Most texts hold no sender's label at all, as their pairs of bytes tell at once.
  if (!lower.has("sender") && !lower.has("remitter") && !lower.has("payer") &&
      !lower.has("from:") && !lower.has("mtumaji") && !lower.has("mlipaji") &&
      !lower.has("kutoka:")) {
    return std::nullopt;
  }
  // The notes a wallet's receipt carries each way ("Message from sender: … Message to
  // receiver: …") are no labels of a side.
  if (contains_any(lower, {"message from sender", "message to receiver"})) return std::nullopt;
  const Patterns& p = patterns();
  auto side = [&](const Pattern& label) {
    auto name = name_of(label, norm, 1, true);
    if (name && is_no_name(*name)) name.reset();
    return name;
  };
  auto sender = side(p.payee_sender_side);
  if (!sender) return std::nullopt;
  auto receiver = side(p.payee_receiver_side);
  if (!receiver) return std::nullopt;
  return in ? sender : receiver;
}

}  // namespace tindo::message
