#include "momo/message/names.hpp"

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
#include "momo/message/name_tidy.hpp"
#include "momo/message/name_tidy_words.hpp"
#include "momo/message/names_words.hpp"
#include "momo/message/notices.hpp"
#include "momo/message/own_places.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

LetterCases letter_cases(std::string_view text) {
  uint64_t small = 0;
  uint64_t capital = 0;
  for (size_t i = 0; i < text.size() && (small == 0 || capital == 0); i += 8) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + i, std::min<size_t>(8, text.size() - i));
    small |= bytes_within(bytes, 'a', 'z');
    capital |= bytes_within(bytes, 'A', 'Z');
  }
  return {small != 0, capital != 0};
}

bool case_tells(std::string_view text) {
  const LetterCases cases = letter_cases(text);
  return cases.small && cases.capital;
}

// `word`, written in small letters, as a text with no small letters writes it.
std::string word_as_written(std::string_view word, bool capitals) {
  std::string out(word);
  if (capitals) {
    for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}

std::optional<std::string> first_group(const Pattern& p, const SearchText& text, int group) {
  re2::StringPiece groups[3];
  if (!p.find(text, 0, groups, group + 1)) return std::nullopt;
  return std::string(view(groups[group]));
}

// Whether a name's first word and the word after it open with a capital (or the second is "&").
bool capitals_name(std::string_view name) {
  const size_t blank = name.find(' ');
  if (blank == std::string_view::npos || blank + 1 >= name.size()) return false;
  const char next = name[blank + 1];
  return name[0] >= 'A' && name[0] <= 'Z' && ((next >= 'A' && next <= 'Z') || next == '&');
}

// Whether a name is written in capitals and goes on after its first word (of `first` letters)
// with a word of two capitals or more that is no currency or masked number: "BY GRACE
// HARDWARE", not "ON 12/03", "FROM XXXX1234" or "OF UGX 500".
bool capitals_words_after(std::string_view name, size_t first) {
  if (first < 2 || first + 3 > name.size() || name[first] != ' ') return false;
  if (letter_cases(name).small) return false;
  for (size_t i = 0; i < first; ++i) {
    if (name[i] < 'A' || name[i] > 'Z') return false;
  }
  size_t end = first + 1;
  while (end < name.size() && name[end] >= 'A' && name[end] <= 'Z') ++end;
  if (end < name.size() && name[end] != ' ' && name[end] != '.') return false;
  const std::string second = ascii_lower(name.substr(first + 1, end - first - 1));
  return second.size() >= 2 && second.find_first_not_of('x') != std::string::npos &&
         !is_currency_code(second) && second != "account" && second != "akaunti" &&
         second != "acc" && second != "your";
}

// The word after a short number that opens a business's name ("7 HILLS HOTEL", "1000 Hills
// Lodge"), as `lower` (the name in small letters) holds it: a number that no phone or account
// opens with, of four digits at most, before a capitalised word of two letters or more. Empty
// where the name opens otherwise.
std::string_view numbered_name_word(std::string_view lower, std::string_view name) {
  const size_t blank = name.find(' ');
  if (blank == std::string_view::npos || blank == 0 || blank > 4 || name[0] == '0' ||
      blank + 3 > name.size() || name[blank + 1] < 'A' || name[blank + 1] > 'Z' ||
      !std::all_of(name.begin(), name.begin() + blank, ascii_digit)) {
    return {};
  }
  const std::string_view rest = lower.substr(blank + 1);
  const std::string_view word =
      rest.substr(0, std::find_if_not(rest.begin(), rest.end(), ascii_letter) - rest.begin());
  if (word.size() < 2 || word.find_first_not_of('x') == std::string_view::npos) return {};
  return word;
}

namespace {

// The slot's next word that is no name; a table rather than a list in braces, which is built
// afresh on every call.
constexpr auto kNoNameWords =
    joined_words(kNoNameWordsEnglish, kNoNameWordsKiswahili, kNoNameWordsKinyarwanda,
                 kNoNameWordsFrench, kNoNameCurrencies);
constexpr WordTable kNoNames(kNoNameWords.words);
constexpr WordTable kMonthWords(kMonthWordsEnglish);
constexpr WordTable kVerbsAfterSlot(kVerbsAfterSlotEnglish);

// A name (`text`, in small letters) that is the owner or the owner's own place: "your …", "yr
// a/c", "self", "own account", the owner's card.
bool names_owner_itself(std::string_view text) {
  if (text.starts_with("your"sv) && (text.size() == 4 || text[4] == ' ')) return true;
  // A bank's short "yr" (your): "credited to yr a/c ***0418"; the owner as "self" ("Cash deposit
  // by self").
  if (text == "yr"sv || text.starts_with("yr "sv) || text.starts_with("yr."sv) ||
      text == "self"sv) {
    return true;
  }
  // "Lipa Namba" (pay number) is a till's product, not its holder; a card by its number ("to card
  // no. 4187***2206") is the owner's.
  return text.starts_with("you "sv) || text == "agent"sv || text == "wakala"sv ||
         text == "yourself"sv || text == "self"sv || text.starts_with("lipa namba"sv) ||
         text.starts_with("own account"sv) || text.starts_with("kadi "sv) ||
         text.starts_with("card no"sv) || text.starts_with("card number"sv);
}

// Whether the slot's first word (`first`, in small letters) is a verb in the message's own small
// letters after "to" ("to avoid penalties", "to get 1GB"): a name is written with a capital. A
// message all in one case shows no such difference: there the verbs are verbs in any case.
bool opens_with_slot_verb(std::string_view name, std::string_view first, SlotVerbs verbs) {
  const bool small = !name.empty() && name[0] >= 'a' && name[0] <= 'z';
  if (!((small && verbs != SlotVerbs::none) || (!name.empty() && verbs == SlotVerbs::any_case))) {
    return false;
  }
  // A Kiswahili verb's infinitive ("kutumia", to use); in capitals it may be a name ("KURIA").
  if (small && first.starts_with("ku"sv) && first.size() > 4) return true;
  // A Kiswahili verb of the transaction's outcome ("umefanikiwa", it succeeded; "imekamilika",
  // it is complete).
  if (small && (first.ends_with("mefanikiwa"sv) || first.ends_with("mekamilika"sv))) return true;
  // Any Kiswahili perfect passive of the outcome ("umerudishwa", it has been sent back;
  // "imepokelewa", it has been received) after a number.
  if (small && first.size() >= 9 && first.ends_with("wa"sv) &&
      (first.starts_with("ume"sv) || first.starts_with("ime"sv) || first.starts_with("zime"sv) ||
       first.starts_with("kime"sv))) {
    return true;
  }
  return kVerbsAfterSlot.has(first);
}

// Where the slot's first word is one that names no one: whether the slot holds the owner's
// account or no name; nothing where the first word is none of them.
std::optional<bool> slot_word_first(std::string_view name, std::string_view first, SlotVerbs verbs,
                                    std::string_view message) {
  // An article written with a capital before another capital, where the message's case tells a
  // name from its own words, begins a business's name ("A & B TRADERS", "The Junction Mall").
  const bool article = first == "a"sv || first == "an"sv || first == "the"sv;
  if (article && verbs == SlotVerbs::small_letters && capitals_name(name)) return false;
  if (!kNoNames.has(first)) return std::nullopt;
  // So does a slot's word written in capitals before a capitals word of the name ("BY GRACE
  // HARDWARE", "KWA MAMA SHOP", "ON THE GO CAFE"), or with its capital before the name's next
  // capital where the message writes its own words small ("to Kwa Njogu Butchery").
  const bool slot_word = iequals_among(first, kSlotWordsInNameEnglish, kSlotWordsInNameKiswahili);
  const bool titled = capitals_name(name) && name[1] >= 'a' && name[1] <= 'z';
  return !slot_word || verbs != SlotVerbs::small_letters || message.empty() ||
         !(titled || capitals_words_after(name, first.size())) || !case_tells(message);
}

// Whether the slot opens with a date or a number where the name would stand: a month and its
// day, a masked number, a code's long run of digits.
bool date_or_number_first(std::string_view text, std::string_view name, std::string_view first) {
  // A month and its day ("at Oct 9, 2026 09:12") is a date, no name.
  if (first.size() + 1 < text.size() && ascii_digit(text[first.size() + 1]) &&
      kMonthWords.has(first)) {
    return true;
  }
  // A masked number ("XXXXXXX", "0********1111") is no name, nor is a word that holds a long
  // run of digits: a code ("referenceAPCUG217953071866432"); but a business's name may open
  // with a short number ("7 HILLS HOTEL") before a word that no slot leads with.
  if (!first.empty() && first.find_first_not_of("x*0123456789"sv) == std::string_view::npos) {
    const std::string_view second = numbered_name_word(text, name);
    return second.empty() || kNoNames.has(second) || kMonthWords.has(second) ||
           is_currency_code(second);
  }
  // A till or phone joined by a dash ("KAMAHARDWARE-847201") is no part of the word.
  size_t run = 0;
  for (char c : first.substr(0, first.find('-'))) {
    run = ascii_digit(c) ? run + 1 : 0;
    if (run >= 6) return true;
  }
  return false;
}

}  // namespace

// `message`: the whole text, where the caller has it: in a message whose case tells a name from its
// own words, a slot's word written in capitals before a capitals word begins a name.
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool is_own_account(std::string_view name, SlotVerbs verbs,
                                     std::string_view message) {
  const std::string lower = to_lower(name);
  const std::string_view text = lower;
  if (names_owner_itself(text)) return true;
  // A slot's next word that is no name ("from 3652 at 2024-…", "to partially pay", "for
  // account 0705…"): the slot holds no counterparty.
  const std::string_view first = std::string_view(lower).substr(0, lower.find(' '));
  if (opens_with_slot_verb(name, first, verbs)) return true;
  if (const std::optional<bool> slot = slot_word_first(name, first, verbs, message)) return *slot;
  return date_or_number_first(text, name, first);
}

// A bank's charge named by what it was for ("ATM CASH WITHDRAWAL FEE", "CASH DEPOSIT CHARGES").
bool names_charge(std::string_view name) {
  const size_t blank = name.rfind(' ');
  return blank != std::string_view::npos &&
         iequals_any(name.substr(blank + 1),
                     {"fee", "fees", "charge", "charges", "commission", "levy", "duty"});
}

bool is_movement_name(std::string_view name) {
  if (names_charge(name)) return false;
  const std::string lower = ascii_lower(name);
  return contains_any(lower, {"withdrawal", "deposit", "airtime", "purchase"}) ||
         lower.starts_with("agent");
}

// Whether a message speaks of a bank account: a masked account number, an account word or a
// bank naming itself at the start ("CRDB: Deposit …").
bool speaks_of_account(std::string_view norm, const KeywordText& lower) {
  if (contains_any(lower, {"***", "a/c", "account", "bank"})) return true;
  const size_t colon = norm.find(':');
  if (colon == std::string_view::npos || colon < 2 || colon > 12) return false;
  const std::string_view head = norm.substr(0, colon);
  return std::all_of(head.begin(), head.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether the wallet's name stands with a number after it ("to M-PESA 254712345678").
bool wallet_with_number(std::string_view lower, std::string_view wallet) {
  for (size_t at = lower.find(wallet); at != std::string_view::npos;
       at = lower.find(wallet, at + 1)) {
    const size_t after = at + wallet.size();
    if (after + 1 < lower.size() && lower[after] == ' ' &&
        (ascii_digit(lower[after + 1]) || lower[after + 1] == '+')) {
      return true;
    }
  }
  return false;
}

// A name that begins with a wallet service's ("Mixx by Yas (Tigo Pesa)"): the network of the
// person named before it, not a person.
bool names_wallet(std::string_view name) {
  const std::string lower = ascii_lower(name.substr(0, 16));
  for (std::string_view wallet : {"mixx"sv, "airtel"sv, "tigo"sv, "vodacom"sv, "halo"sv, "m-pesa"sv,
                                  "mpesa"sv, "mtn"sv, "t-pesa"sv, "azam"sv}) {
    if (lower.starts_with(wallet)) return true;
  }
  return false;
}

// A name that is only a wallet service's ("MPESA", "Airtel Money"), with no person or shop.
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool is_wallet_alone(std::string_view name) {
  static constexpr std::string_view kWallets[] = {
      "mpesa",  "m-pesa",   "airtel money",     "tigo pesa", "tigopesa",     "mixx by yas",
      "mixx",   "halopesa", "mtn mobile money", "mtn momo",  "mobile money", "momo",
      "t-kash", "tkash"};
  // The lengths are compared first: most names are of none of these lengths.
  return std::any_of(std::begin(kWallets), std::end(kWallets), [name](std::string_view wallet) {
    return wallet.size() == name.size() && ascii_iequals(name, wallet);
  });
}

// Whether a name ends with the label of a number that follows it ("MoMoPay merchant", "Selcom
// Pay namba"): the name stands after the number.
bool ends_with_number_label(std::string_view name) {
  // The label alone too ("to merchant 554433 CAFE JAVAS", "to MoMoPay 482910 CAFE JAVAS").
  const size_t blank = name.rfind(' ');
  const std::string last =
      ascii_lower(blank == std::string_view::npos ? name : name.substr(blank + 1));
  return word_among(last, kNumberLabelWordsKiswahili, kNumberLabelWordsEnglish);
}

// A wallet or remittance service named as the other side, behind which stands the real sender.
bool is_service_name(std::string_view name) {
  const std::string lower = ascii_lower(name);
  return contains_any(lower, {"airtel money", "mtn mobile money", "m-pesa",      "tigo pesa",
                              "thunes",       "mukuru",           "worldremit",  "sendwave",
                              "remitly",      "western union",    "moneygram",   "lemfi",
                              "taptap",       "chipper",          "wendi",       "eversend",
                              "paypal",       "payoneer",         "flutterwave", "onafriq"});
}

// A sender's note that says what the money is for ("Reason: school fees", "Rent August"), not
// who sent it: a purpose word or a month's whole name among its words.
bool names_purpose(std::string_view note) {
  for (size_t at = 0; at < note.size();) {
    size_t end = note.find_first_of(" ,.-/", at);
    if (end == std::string_view::npos) end = note.size();
    const std::string_view word = note.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (iequals_any(
            word,
            {"salary",  "rent",      "fees",   "fee",       "school",   "payment",  "loan",
             "refund",  "allowance", "upkeep", "transport", "lunch",    "food",     "contribution",
             "deposit", "balance",   "for",    "january",   "february", "march",    "april",
             "june",    "july",      "august", "september", "october",  "november", "december"})) {
      return true;
    }
  }
  return false;
}

// Where the name goes on after a country's letter in brackets at `at` (" (U) LTD"): the
// next word's start, or 0 when none stands there.
size_t country_mark_end(std::string_view text, size_t at) {
  size_t i = at;
  if (i < text.size() && text[i] == ' ') ++i;
  // The year a company was registered, before its company word ("KAMAU TRADERS (2019) LTD").
  if (i + 8 < text.size() && text[i] == '(' && text[i + 5] == ')' && text[i + 6] == ' ' &&
      (text.substr(i + 1, 2) == "19" || text.substr(i + 1, 2) == "20") &&
      ascii_digit(text[i + 3]) && ascii_digit(text[i + 4])) {
    const size_t word = i + 7;
    const size_t end = std::min(text.find_first_of(" .,", word), text.size());
    if (iequals_any(text.substr(word, end - word), {"ltd", "limited", "plc", "co", "company"})) {
      return word;
    }
    return 0;
  }
  if (i + 4 >= text.size() || text[i] != '(' || text[i + 1] < 'A' || text[i + 1] > 'Z' ||
      text[i + 2] != ')' || text[i + 3] != ' ' || !ascii_letter(text[i + 4])) {
    return 0;
  }
  return i + 4;
}

// The first name the pattern finds (group `group`) that is at most kNameLength characters
// long and, when `own_refused`, is not the owner's own account: a name that fails is looked
// for again from just after where it began, as a bounded repeat would.
// Single letters joined by full stops: "j.k", "a.b.c".
bool joined_initials(std::string_view word) {
  if (word.size() < 3 || word.size() % 2 == 0) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i % 2 == 0 ? !ascii_letter(word[i]) : word[i] != '.') return false;
  }
  return true;
}

// A word (small letters) that a full stop inside a name may follow: an initial, initials joined
// by their stops ("J.K."), a short title, Kiswahili "Bi." (Mrs) and "Bw." (Mr), a company's
// "Co." and a trade cut short.
bool initial_or_title(std::string_view word) {
  if (word.size() == 1 || joined_initials(word)) return true;
  if (std::ranges::find(kTradeShortForms, word) != std::end(kTradeShortForms)) return true;
  for (std::string_view title :
       {"st"sv, "dr"sv, "mt"sv, "mr"sv, "mrs"sv, "ms"sv, "bi"sv, "bw"sv, "prof"sv, "co"sv,
        // Kiswahili "Mwalimu" (teacher), "Mheshimiwa" (honourable), "Daktari"; "SEC. SCHOOL"
        "mwl"sv, "mhe"sv, "dkt"sv, "eng"sv, "hon"sv, "rev"sv, "fr"sv, "sr"sv, "pst"sv, "sec"sv}) {
    if (word == title) return true;
  }
  return false;
}

// A name read across a sentence's full stop ("KPLC PREPAID. Account Number 3718…"): the name up to
// the first stop that ends a sentence. A stop after an initial, a short title or a number's "No."
// ends none.
std::string_view before_sentence_stop(std::string_view name) {
  for (size_t stop = name.find(". "); stop != std::string_view::npos;
       stop = name.find(". ", stop + 1)) {
    const size_t blank = name.rfind(' ', stop);
    const size_t word = blank == std::string_view::npos ? 0 : blank + 1;
    const std::string last = ascii_lower(name.substr(word, stop - word));
    if (last != "no" && !initial_or_title(last)) return name.substr(0, stop);
  }
  return name;
}

// Where a word that ends names in a sentence ("from", "new", "kwa") stands inside a name written
// in capitals, between two of its capitals words, in a text that writes its own words in small
// letters: "from GIFT FROM GOD SHOP", "kwa MAMA NEW SHOP". The end of that word; 0 where it ends
// the name. Such a word may also be the name's last, right before its phone ("from ASHA TOTAL
// (2567…)", "OMARI SAA 0712…").
size_t capitals_word_end(std::string_view text, std::string_view name, size_t end) {
  auto capital = [&](size_t i) { return i < text.size() && text[i] >= 'A' && text[i] <= 'Z'; };
  if (text.size() < end + 4 || text[end] != ' ' || !capital(end + 1)) return 0;
  size_t word = end + 1;
  while (capital(word)) ++word;
  const std::string_view said = text.substr(end + 1, word - end - 1);
  size_t digits = word + 1;
  if (digits < text.size() && (text[digits] == '(' || text[digits] == '+')) ++digits;
  size_t run = digits;
  while (run < text.size() && (ascii_digit(text[run]) || text[run] == '*')) ++run;
  const bool phone_next =
      word < text.size() && text[word] == ' ' && run - digits >= 9 && run - digits <= 12;
  if (!iequals_among(said, kNameEndWordsEnglish, kNameEndWordsKiswahili) &&
      !(phone_next &&
        iequals_among(said, kNameEndBeforePhoneKiswahili, kNameEndBeforePhoneEnglish))) {
    return 0;
  }
  if (!phone_next && (word >= text.size() || text[word] != ' ' || !capital(word + 1))) return 0;
  size_t next = word + 1;
  while (!phone_next && next < text.size() && ascii_letter(text[next])) {
    if (!capital(next++)) return 0;
  }
  if (!phone_next && next - word < 3) return 0;
  const size_t blank = name.rfind(' ');
  const LetterCases last = letter_cases(name.substr(blank == std::string_view::npos ? 0 : blank));
  if (last.small || !last.capital || !letter_cases(text).small) return 0;
  return word;
}

// Whether the capitals words that end at `end` follow a slot word in small letters that leads a
// name ("for GIFT", "kwa MAMA NEW"); a label before them ("Narration: TRF FROM …") leads none.
bool after_name_slot(std::string_view text, size_t end) {
  size_t at = end;
  while (at > 0) {
    size_t word = at;
    while (word > 0 && text[word - 1] != ' ') --word;
    const std::string_view w = text.substr(word, at - word);
    const LetterCases cases = letter_cases(w);
    if (cases.small) {
      return iequals_among(w, kNameSlotWordsEnglish, kNameSlotWordsKiswahili,
                           kNameSlotWordsKinyarwanda, kNameSlotWordsLuganda);
    }
    if (!cases.capital || word == 0) return false;
    at = word - 1;
  }
  return false;
}

// Whether the word at `at` opens a message's next sentence ("Your Balance is …", "Thank you").
bool opens_sentence_at(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && ascii_letter(text[end])) ++end;
  return iequals_among(text.substr(at, end - at), kSentenceOpenersEnglish,
                       kSentenceOpenersKiswahili);
}

// A full stop after an initial or a short title ("JOHN O. OTIENO", "ST. PETER'S SHOP") ends no
// sentence: the name goes on to the next end of a name, unless the word after the stop is itself
// one ("SHOP B. New M-PESA balance"). Nor does a capitals word inside a capitals name.
std::string_view past_initials(std::string_view text, std::string_view name) {
  static const RE2 kEnd = [] {
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_log_errors(false);
    return RE2(unicode_pattern("(?i)", kNameEnd), options);
  }();
  const size_t begin = static_cast<size_t>(name.data() - text.data());
  for (int initials = 0; initials < 3; ++initials) {
    const size_t end = begin + name.size();
    // The country a company is registered in, in brackets inside its name ("KAMAU HARDWARE (U)
    // LTD"): the name goes on after it.
    const size_t country = country_mark_end(text, end);
    if (const size_t word = capitals_word_end(text, name, end); word != 0) {
      re2::StringPiece next;
      const re2::StringPiece whole(text.data(), text.size());
      if (!kEnd.Match(whole, word, text.size(), RE2::UNANCHORED, &next, 1)) break;
      const size_t next_end = static_cast<size_t>(next.data() - text.data());
      if (next_end - begin > kNameLength) break;
      name = text.substr(begin, next_end - begin);
      continue;
    }
    if (country == 0 && (end + 2 >= text.size() || text[end] != '.' || text[end + 1] != ' ' ||
                         !ascii_letter(text[end + 2]))) {
      break;
    }
    const size_t blank = name.rfind(' ');
    const std::string last =
        ascii_lower(name.substr(blank == std::string_view::npos ? 0 : blank + 1));
    if (country == 0 && !initial_or_title(last)) break;
    // Nor where the next word opens the message's next sentence ("OKELLO J.P. Your Balance is
    // …").
    if (country == 0 && opens_sentence_at(text, end + 2)) break;
    const re2::StringPiece whole(text.data(), text.size());
    if (country == 0 && kEnd.Match(whole, end + 1, text.size(), RE2::ANCHOR_START, nullptr, 0)) {
      break;
    }
    re2::StringPiece next;
    if (!kEnd.Match(whole, country ? country : end + 3, text.size(), RE2::UNANCHORED, &next, 1)) {
      break;
    }
    const size_t next_end = static_cast<size_t>(next.data() - text.data());
    if (next_end - begin > kNameLength) break;
    name = text.substr(begin, next_end - begin);
  }
  return name;
}

// A name read up to a label of two words takes the label's first word with it ("to Bank
// Account: 1047…", "JOHN DOE Phone Number: …"): the name without it, maybe none.
std::string_view without_label_word(std::string_view text, std::string_view name) {
  const size_t end = static_cast<size_t>(name.data() - text.data()) + name.size();
  size_t word = end;
  while (word < text.size() && text[word] == ' ') ++word;
  size_t colon = word;
  while (colon < text.size() && ascii_letter(text[colon])) ++colon;
  const std::string_view second = text.substr(word, colon - word);
  while (colon < text.size() && text[colon] == ' ') ++colon;
  if (word == end || colon >= text.size() || text[colon] != ':') return name;
  for (std::string_view tail : {"account"sv, "number"sv, "no"sv, "name"sv, "id"sv, "code"sv}) {
    if (!ascii_iequals(second, tail)) continue;
    size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos) return {};
    while (blank > 0 && name[blank - 1] == ' ') --blank;
    return name.substr(0, blank);
  }
  return name;
}

// Two parts of a registered name joined by a slash, as capitals write them ("KAMAU/NJERI
// STORES", "APPLE.COM/BILL", "UMEME/YAKA"); a machine or a kind of movement joined to its place
// ("ATM/Arusha", "Withdrawal/ATM") is none.
bool capitals_joined(std::string_view word) {
  if (std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return false;
  }
  for (size_t begin = 0; begin < word.size();) {
    const size_t end = std::min(word.find('/', begin), word.size());
    if (iequals_any(word.substr(begin, end - begin), {"atm", "pos", "cash", "withdrawal", "deposit",
                                                      "transfer", "ebanking", "eft"})) {
      return false;
    }
    begin = end + 1;
  }
  return true;
}

// A slash joins the short parts of one word ("H/O", "S/O") or leads the payment's own code
// ("NAME/FT26002ABCDE", cut later); elsewhere it joins two things ("ATM/Arusha"), no name.
bool slashes_fit(std::string_view name) {
  for (size_t slash = name.find('/'); slash != std::string_view::npos;
       slash = name.find('/', slash + 1)) {
    size_t begin = slash;
    while (begin > 0 && ascii_letter(name[begin - 1])) --begin;
    size_t end = slash + 1;
    bool digit = false;
    for (; end < name.size() && name[end] != ' '; ++end) digit = digit || ascii_digit(name[end]);
    const bool short_parts = slash - begin <= 2 && end - slash - 1 <= 2;
    if (!short_parts && !digit && !capitals_joined(name.substr(begin, end - begin))) return false;
  }
  return true;
}

// Whether a phone number (nine digits or more, maybe after "+") follows the name where the text
// first holds it.
bool phone_follows(std::string_view norm, std::string_view name, bool dash) {
  const size_t at = norm.find(name);
  if (at == std::string_view::npos) return false;
  size_t i = at + name.size();
  while (i < norm.size() && norm[i] == ' ') ++i;
  if (dash && i < norm.size() && norm[i] == '-') {
    for (++i; i < norm.size() && norm[i] == ' ';) ++i;
  }
  if (i < norm.size() && norm[i] == '+') ++i;
  size_t digits = 0;
  while (i + digits < norm.size() && ascii_digit(norm[i + digits])) ++digits;
  return digits >= 9;
}

// What an instruction says after "to" ("call 0800… to report phone theft", "dial *185# to
// complete your intended transaction"): no name begins with its verb.
bool is_instruction(std::string_view name) {
  const std::string first = ascii_lower(name.substr(0, name.find(' ')));
  for (std::string_view verb :
       {"report"sv, "complete"sv, "continue"sv, "reverse"sv, "check"sv, "view"sv, "learn"sv,
        "stop"sv, "unsubscribe"sv, "activate"sv, "register"sv, "confirm"sv, "cancel"sv, "opt"sv,
        "enquire"sv, "inquire"sv}) {
    if (first == verb) return true;
  }
  return false;
}

// The owner's card that paid ("kwa kadi inayoishia 4918 kwa GAME MLIMANI CITY", with the card
// ending in 4918): the slot after it names the other side.
bool names_own_card(std::string_view name) {
  if (name.empty() || (name[0] != 'k' && name[0] != 'K')) return false;
  return std::ranges::any_of(
      std::initializer_list<std::string_view>{"kadi inayoishia", "kadi yako", "kadi namba"},
      [&](std::string_view card) { return ascii_iequals(name.substr(0, card.size()), card); });
}

std::optional<std::string> name_of(const Pattern& p, const SearchText& text, int group,
                                   bool own_refused, size_t start) {
  re2::StringPiece groups[3];
  size_t from = start;
  // After the owner's card, the merchant stands in the same sentence.
  size_t card_sentence_end = std::string_view::npos;
  while (p.find(text, from, groups, group + 1)) {
    // A slot's word in capitals inside a capitals name that another slot leads is a word of
    // that name ("for GIFT FROM GOD SHOP"), not a slot of its own.
    const size_t label = static_cast<size_t>(groups[0].data() - text.data());
    if (label > card_sentence_end) return std::nullopt;
    if (label >= 2 && capitals_word_end(text, text.substr(0, label - 1), label - 1) != 0 &&
        after_name_slot(text, label - 1)) {
      from = label + 1;
      continue;
    }
    const std::string_view name =
        without_label_word(text, past_initials(text, view(groups[group])));
    if (!name.empty() && name.size() <= kNameLength && slashes_fit(name) &&
        !(own_refused && is_own_account(name, SlotVerbs::small_letters, text)) &&
        !is_instruction(name) && !names_own_card(name)) {
      return std::string(name);
    }
    from = static_cast<size_t>(groups[group].data() - text.data());
    if (names_own_card(name)) {
      card_sentence_end = sentence_end(text, from);
      // The date said as a sentence of its own goes on to the merchant ("kwa kadi inayoishia
      // 5816. Tar 17-06-2023 04:07 kwa DUKA").
      const std::string_view next = text.substr(std::min(card_sentence_end + 1, text.size()));
      if (next.starts_with("Tar ") || next.starts_with("tar ") || next.starts_with("Tarehe ")) {
        card_sentence_end = sentence_end(text, card_sentence_end + 1);
      }
    }
  }
  return std::nullopt;
}

// The name a bank's debit or credit was for or went through, where the slot follows the amount
// or the verb ("TZS 1000 for NAME on", "completed via POS NAME on"); elsewhere "for" and "via"
// lead other words ("for any queries call"). A slot that only says what the movement was ("for
// card purchase at NAME") leaves the next slot to name the other side.
std::optional<std::string> name_for_via(const SearchText& norm) {
  re2::StringPiece groups[2];
  size_t from = 0;
  while (patterns().payee_for_via.find(norm, from, groups, 2)) {
    const size_t begin = static_cast<size_t>(groups[0].data() - norm.data());
    from = begin + 1;
    const std::string_view name = without_label_word(norm, past_initials(norm, view(groups[1])));
    size_t end = begin;
    while (end > 0 && norm[end - 1] == ' ') --end;
    // "for" after a time or date ("on 08/09/2026 at 09:10 for Roofing materials") follows no
    // amount: what it leads is the owner's note.
    size_t word = end;
    while (word > 0 && norm[word - 1] != ' ') --word;
    const std::string_view last = norm.substr(word, end - word);
    const bool note = ascii_iequals(norm.substr(begin, 4), "for ") &&
                      last.find_first_of(":/") != std::string_view::npos;
    // A bank after the time its own alert gives ("debited RWF 30,000.00 … on 20 JUL 2026-19:28:17
    // at BPR Bank"): where the owner's account is held, not the other side.
    const bool own_bank = ascii_iequals(norm.substr(begin, 3), "at ") &&
                          last.find(':') != std::string_view::npos && names_bank(name);
    const bool after_amount = end > 0 && ascii_digit(norm[end - 1]) && !note && !own_bank;
    bool after_verb = false;
    for (std::string_view verb : {"completed"sv, "purchase"sv, "payment"sv, "spent"sv}) {
      after_verb = after_verb || (end >= verb.size() &&
                                  ascii_iequals(norm.substr(end - verb.size(), verb.size()), verb));
    }
    if ((after_amount || after_verb) && !name.empty() && name.size() <= kNameLength &&
        slashes_fit(name) && !is_own_account(name)) {
      if (!is_movement_name(name)) return std::string(name);
      from = static_cast<size_t>(name.data() - norm.data()) + name.size();
    }
  }
  return std::nullopt;
}

// A mobile network, wallet or bank named by its one short word ("HALOTEL", "CRDB").
bool names_network(std::string_view word) {
  const std::string lower = ascii_lower(word);
  return word_among(lower, kNetworkShortNames) || names_wallet(word) || names_bank(word);
}

// The label of a till, paybill or account number cut from a name's end ("SHOP Till No."): it
// names the number, not the holder.
void drop_number_label(std::string& name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ' || name.back() == ':')) {
    name.pop_back();
  }
  const std::string lower = ascii_lower(name);
  static constexpr auto kLabels =
      joined_words(kNumberLabelsAtEndEnglish, kNumberLabelsAtEndKiswahili);
  for (std::string_view label : kLabels.words) {
    if (lower.size() > label.size() && lower.ends_with(label)) {
      name.resize(name.size() - label.size());
      return;
    }
  }
}

// The channel a bank's transfer came through, after a dash at the name's end ("IM BANK
// LIMITED- APP", "EQUITY BANK - MOBILE"), and a payment's own code after a slash ("NAME/
// FT26002ABCDE"): how the money came, not who sent it. A slash between letters stays ("H/O").
void drop_channel_and_code(std::string& name) {
  for (size_t slash = name.find('/'); slash != std::string::npos;
       slash = name.find('/', slash + 1)) {
    const size_t end = std::min(name.find(' ', slash), name.size());
    const std::string_view after = std::string_view(name).substr(slash + 1, end - slash - 1);
    // A code is longer than the "7" of "24/7".
    if (after.size() >= 4 && std::any_of(after.begin(), after.end(), ascii_digit)) {
      name.resize(slash);
      break;
    }
  }
  const size_t dash = name.rfind('-');
  if (dash == std::string::npos || dash == 0) return;
  const std::string channel = ascii_lower(trim(std::string_view(name).substr(dash + 1)));
  for (std::string_view known : kChannelsAfterNameEnglish) {
    if (channel == known) {
      name.resize(dash);
      return;
    }
  }
}

// A network's own company named after its word ("VODACOM TANZANIA", "AIRTEL MONEY PLC"): the
// network's word is the name's own, no receiver's network.
bool company_after_network(std::string_view name, std::string_view lead) {
  if (!names_network(trim(lead))) return false;
  const std::string_view rest = name.substr(lead.size());
  return iequals_any(
      rest.substr(0, rest.find(' ')),
      {"tanzania", "kenya", "uganda", "rwanda", "plc", "ltd", "limited", "tz", "ke", "ug", "rw"});
}

// Where a phone of nine digits or more is glued to the end of a name by a dash ("NAME-2557…").
size_t glued_phone_at(std::string_view name) {
  const size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || dash == 0 || name.size() - dash - 1 < 9) {
    return std::string_view::npos;
  }
  const std::string_view digits = name.substr(dash + 1);
  return std::all_of(digits.begin(), digits.end(), ascii_digit) ? dash : std::string_view::npos;
}

// `phone_at`: where a phone glued to the name begins, if one is.
void without_network_before_person(std::string& name, size_t phone_at) {
  static constexpr std::string_view kNetworks[] = {"safaricom m-pesa ",
                                                   "mtn mobile money ",
                                                   "mtn momo - ",
                                                   "mtn momo ",
                                                   "m-pesa - ",
                                                   "mpesa - ",
                                                   "m-pesa ",
                                                   "mpesa ",
                                                   "t-kash ",
                                                   "tkash ",
                                                   "mtn - ",
                                                   "mtn ",
                                                   "airtel ",
                                                   "tigo "};
  // Words of a company, a product or a place, not of a person.
  static constexpr WordTable kNotPersonal(
      {"ltd",      "limited", "plc",     "uganda",   "kenya",    "tanzania",  "rwanda",  "bank",
       "loan",     "loans",   "savings", "global",   "agent",    "till",      "paybill", "bundles",
       "bundle",   "airtime", "data",    "business", "services", "money",     "momo",    "pay",
       "merchant", "account", "wallet",  "fuliza",   "m-shwari", "mshwari",   "sacco",   "group",
       "card",     "visa",    "power",   "interest", "payout",   "shop",      "wakala",  "agency",
       "centre",   "center",  "charges", "transfer", "service",  "rwandacell"});
  const std::string lower = ascii_lower(std::string_view(name).substr(0, phone_at));
  for (std::string_view network : kNetworks) {
    if (!lower.starts_with(network)) continue;
    const std::string_view rest = std::string_view(lower).substr(network.size());
    // A person's name: two words to four, none of them a company's, a product's or a place's.
    size_t words = 0;
    for (size_t at = 0; at < rest.size();) {
      const size_t end = std::min(rest.find(' ', at), rest.size());
      const std::string_view word = rest.substr(at, end - at);
      if (kNotPersonal.has(word) || std::any_of(word.begin(), word.end(), ascii_digit)) return;
      words += word.empty() ? 0 : 1;
      at = end + 1;
    }
    if (words >= 2 && words <= 4) name.erase(0, network.size());
    return;
  }
}

// A narration's shapes that hold a name: a wallet's name and the sender's phone around it
// ("MPESA-NAME-0712…"), the payment's code after it ("NAME/FT26002ABCDE"), or a business's own
// word ("UMEME LTD", "KAMPALA TRADERS"); "SALARY NOV" or "Annual Debit Card Fee" names no one.
bool names_in_narration(std::string_view said) {
  const std::string lower = ascii_lower(said.substr(0, 7));
  if (lower.starts_with("mpesa-") || lower.starts_with("m-pesa-")) return true;
  const std::string words = " " + ascii_lower(said) + " ";
  if (contains_any(words, {" ltd ", " ltd. ", " limited ", " plc ", " company ", " enterprises ",
                           " traders ", " sacco "})) {
    return true;
  }
  const size_t slash = said.find('/');
  return slash != std::string_view::npos &&
         std::any_of(said.begin() + slash, said.end(), ascii_digit);
}

// The length of the owner's mark ("'s", "’s") that ends a name right before `at`; 0 when none.
size_t owner_mark_before(std::string_view name, size_t at) {
  const std::string_view before = name.substr(0, at);
  for (std::string_view mark : {"'s"sv, "'S"sv, "\xe2\x80\x99s"sv, "\xe2\x80\x99S"sv}) {
    if (before.size() > mark.size() && before.ends_with(mark)) return mark.size();
  }
  return 0;
}

// An interbank switch named alone ("TIPS", "TIPS TIPS", "PesaLink"): the road the money took,
// not who stands at its end.
bool is_payment_switch(std::string_view name) {
  const std::optional<size_t> roads =
      words_among(name, {"tips", "pesalink", "rtgs", "eft", "tiss", "swift"});
  return roads && *roads > 0;
}

// Whether a first word that is also a given name ("ADA WANJIRU", "Baki Mwamba") has a name's word
// after it, not the message's own ("Ada Tsh 300", "Baki yako mpya").
bool given_name_first(std::string_view name, std::string_view first) {
  if (first != "ada"sv && first != "baki"sv) return false;
  std::string_view rest = name.substr(std::min(name.size(), first.size()));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::string_view second = rest.substr(0, rest.find(' '));
  if (second.size() < 2 || !ascii_letter(second.front()) ||
      iequals_any(second, {"ya", "yako", "mpya", "jipya", "la", "lako", "ni", "tsh", "tshs", "tzs",
                           "ksh", "kshs", "kes", "ugx", "rwf"})) {
    return false;
  }
  return true;
}

// What a slot holds when its number stands where the name would: a code in capitals and digits
// ("to QW12ER34TY"), or the sentence's next word after a number ("kwa 0754000111 tarehe …",
// "kuri 0788… muri MTN").
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool is_no_name(std::string_view name) {
  const bool one_word = name.find(' ') == std::string_view::npos;
  const auto digits = std::count_if(name.begin(), name.end(), ascii_digit);
  const auto capitals =
      std::count_if(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (one_word && name.size() >= 8 && name.size() <= 14 && digits >= 2 && capitals >= 2 &&
      static_cast<size_t>(digits + capitals) == name.size()) {
    return true;
  }
  const std::string first = ascii_lower(name.substr(0, name.find(' ')));
  // A bank's machine named alone ("withdrawn from ATM at KENCOM") is where, not who.
  if (one_word && first == "atm") return true;
  // "from transaction 1234…": the movement a reversal undoes, not who.
  if (one_word && first == "transaction") return true;
  // "with M Pesa Reference Number …": another service's label for the movement, not who.
  const std::string_view head = first;
  if (head == "m"sv || head == "m-pesa"sv || head == "mpesa"sv || head == "mtn"sv ||
      head == "airtel"sv) {
    std::string_view rest = name.substr(std::min(name.size(), head.size() + 1));
    if (head == "m"sv && rest.size() >= 5 && ascii_iequals(rest.substr(0, 5), "pesa "sv)) {
      rest.remove_prefix(5);
    }
    if (rest.size() >= 3 && ascii_iequals(rest.substr(0, 3), "ref"sv)) return true;
  }
  // "of your MoKash loan", "for transfer to 0712…", "Message from debit receiver": the kind of
  // movement, not who.
  if (one_word && (head == "loan"sv || head == "debit"sv || head == "credit"sv ||
                   // "of your Fuliza outstanding amount": what was paid, not who
                   head == "amount"sv || head == "outstanding"sv || head == "balance"sv)) {
    return true;
  }
  if (head == "transfer"sv && (one_word || ascii_iequals(name, "transfer to"sv) ||
                               ascii_iequals(name, "transfer from"sv))) {
    return true;
  }
  // The sentence's next word after a number ("to 0150XXXX has been processed", "kwa
  // 0754000111 tarehe …").
  if (word_among(first, kWordsAfterSlotNumberKiswahili, kWordsAfterSlotNumberKinyarwanda,
                 kWordsAfterSlotNumberEnglish)) {
    return !given_name_first(name, first);
  }
  return is_payment_switch(name);
}

// A name of several words said twice ("EQUITY BANK U LTD EQUITY BANK U LTD") is said once; one
// word said twice is a person's first and family name ("MSHAMU MSHAMU").
void said_once(std::string& name) {
  if (const size_t half = name.size() / 2; name.size() % 2 == 1 && name[half] == ' ' &&
                                           name.find(' ') < half &&
                                           ascii_iequals(std::string_view(name).substr(0, half),
                                                         std::string_view(name).substr(half + 1))) {
    name.resize(half);
  }
}

// The receiver's bank or network after a dash at the name's end ("JOHN DOE - NMB", "JOHN DOE -
// Equity Bank"): where the money went, not who holds it. A shop's branch after its dash stays
// ("QUICKMART - KILIMANI").
void drop_network_after_dash(std::string& name) {
  const size_t dash = name.rfind(" - ");
  if (dash == std::string::npos || dash == 0) return;
  std::string_view after = std::string_view(name).substr(dash + 3);
  if (is_wallet_alone(after)) {
    name.resize(dash);
    return;
  }
  // "Equity Bank", "NMB Bank": the bank's short name with its word.
  if (after.size() > 5 && ascii_iequals(after.substr(after.size() - 5), " bank")) {
    after.remove_suffix(5);
  }
  if (after.find(' ') == std::string_view::npos && names_network(after)) name.resize(dash);
}

// A phone written in groups after the name ("KEVIN OMONDI 0711 482 906"): the number, however
// it is cut, is no part of the name. A short number alone may be part of a till's name ("JOYCE
// WAMBUI 1").
void drop_grouped_phone(std::string& name) {
  size_t digits = 0;
  size_t cut = name.size();
  while (true) {
    size_t end = cut;
    while (end > 0 && name[end - 1] == ' ') --end;
    size_t begin = end;
    while (begin > 0 && ascii_digit(name[begin - 1])) --begin;
    // A run longer than a group is a whole number of its own, after the name's own short one
    // ("SHOP 24 7731204").
    if (begin == end || begin == 0 || name[begin - 1] != ' ' || end - begin > 4) break;
    digits += end - begin;
    cut = begin;
    // A local number opens with its "0": a group before it is the name's ("SHOP 24 0711 482 906").
    if (name[begin] == '0' && digits >= 9) break;
  }
  if (digits < 9 || cut == 0) return;
  name.resize(cut);
  while (!name.empty() && name.back() == ' ') name.pop_back();
}

}  // namespace tindo::message
