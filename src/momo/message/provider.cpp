#include "momo/message/provider.hpp"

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
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// Whether `text` ends with one of `words`.
template <size_t N>
bool ends_with_one_of(std::string_view text, const std::string_view (&words)[N]) {
  for (std::string_view word : words) {
    if (text.ends_with(word)) return true;
  }
  return false;
}

// A wallet's name said of something else than the message's sender: a counterparty's slot, a
// bank's own account on the wallet ("NCBA Bank M-pesa"), or the channel of another's
// movement or reference ("your MPESA transfer of", "Mpesa Till transfer", "M-Pesa Ref").
bool in_counterparty_slot(std::string_view lower, size_t at, size_t length) {
  const std::string_view before = lower.substr(0, at);
  if (ends_with_one_of(before, kSlotWordsEnglish) ||
      ends_with_one_of(before, kSlotWordsKiswahili)) {
    return true;
  }
  if (ends_with_one_of(before, kNetworkSlotsEnglish) ||
      ends_with_one_of(before, kNetworkSlotsKiswahili) ||
      ends_with_one_of(before, kNetworkSlotsKinyarwanda)) {
    return true;
  }
  if (before.ends_with("bank ")) return true;
  // The network after the receiver's phone ("kwa NAME (0746…, M-Pesa)").
  if (before.ends_with(", ") && before.size() >= 3 && ascii_digit(before[before.size() - 3])) {
    return true;
  }
  const std::string_view after = lower.substr(at + length);
  for (std::string_view use : kWalletUsesEnglish) {
    if (after.starts_with(use)) return true;
  }
  for (std::string_view use : kWalletUsesKiswahili) {
    if (after.starts_with(use)) return true;
  }
  return false;
}

bool names_itself(std::string_view lower, std::string_view word) {
  for (size_t at = lower.find(word); at != std::string_view::npos; at = lower.find(word, at + 1)) {
    if (!in_counterparty_slot(lower, at, word.size())) return true;
  }
  return false;
}

// `small`: the message is written all in small letters, and so is its code.
CapitalsRun capitals_run(std::string_view text, size_t at, bool small) {
  CapitalsRun run{at, false, false};
  const char first = small ? 'a' : 'A';
  const char last = small ? 'z' : 'Z';
  while (run.end < text.size() &&
         (ascii_digit(text[run.end]) || (text[run.end] >= first && text[run.end] <= last))) {
    run.letter = run.letter || !ascii_digit(text[run.end]);
    run.digit = run.digit || ascii_digit(text[run.end]);
    ++run.end;
  }
  return run;
}

// An M-PESA confirmation opens with its code: a letter, then letters and digits, 8 to 12 in
// all, then "Confirmed" (after a greeting at most), or up to 13 before a Kiswahili verb.
bool has_mpesa_opening(std::string_view norm, bool small) {
  size_t at = 0;
  if (const size_t bang = norm.find("! "); bang != std::string_view::npos && bang < 40) {
    at = bang + 2;
  }
  const CapitalsRun run = capitals_run(norm, at, small);
  const size_t length = run.end - at;
  if (length < 8 || length > 13 || !run.digit) return false;
  const std::string_view rest = norm.substr(run.end);
  const std::string next = ascii_lower(rest.substr(0, 16));
  // A code that opens with a digit is M-Pesa Tanzania's only before its Kiswahili word
  // ("8D2760FB3K4 imethibitishwa"); other wallets' codes open so before "Confirmed".
  if (ascii_digit(norm[at])) return run.letter && next.starts_with(" imethibitishwa");
  if (length <= 12 && (next.starts_with(" confirmed") || next.starts_with(" imethibitishwa"))) {
    return true;
  }
  // An agent's business move ("NLV93KRXT6 Business Deposit Confirmed on …").
  if (length <= 12 && next.starts_with(" business ")) {
    const size_t confirmed = ascii_lower(rest.substr(0, 40)).find(" confirmed");
    if (confirmed != std::string::npos && confirmed <= 30) return true;
  }
  // Its Tanzanian code may stand straight before the owner's Kiswahili verb ("FT25071748213
  // Umetuma Tsh5,000.00 kwa …").
  for (std::string_view verb : kMpesaOpeningVerbsKiswahili) {
    if (next.starts_with(verb)) return true;
  }
  return false;
}

// An Airtel Kenya confirmation opens with its code and a full stop ("K3RBJWN5F2P. Ksh 50 sent
// to …"), or with a code of digits alone before "Confirmed" or "Successful" ("58203917462
// Confirmed."); M-PESA's codes begin with a letter and are followed by "Confirmed".
bool has_airtel_opening(std::string_view norm, bool small) {
  const auto [end, letter, digit] = capitals_run(norm, 0, small);
  if (end < 10 || end > 12 || !digit) return false;
  const std::string_view rest = norm.substr(end);
  if (rest.starts_with(". ")) return letter;
  const std::string next = ascii_lower(rest.substr(0, 12));
  const bool opens = next.starts_with(" confirmed") || next.starts_with(" successful");
  // Its lettered codes have 11 characters, where M-PESA Kenya's have 10.
  const bool kenyan = contains(ascii_lower(norm.substr(0, 120)), "ksh");
  return opens && (!letter || (end == 11 && kenyan));
}

// Whether `word` stands in `text` where no letter runs into it from before.
bool has_word_start(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    if (at == 0 || !ascii_letter(text[at - 1])) return true;
  }
  return false;
}

// Whether every "|"-separated part of `mark` stands in the text. Every part is first passed
// by its pairs of bytes, so that a search for a common part ("ugx") runs only when the others
// may stand there too.
bool has_all_parts(const KeywordText& lower, std::string_view mark) {
  // Most marks are refused by their first pair of bytes, before the mark is split.
  if (mark.size() >= 2 && mark[0] != '|' && mark[1] != '|' && !lower.may_have(mark.substr(0, 2))) {
    return false;
  }
  auto each_part = [&](auto test) {
    for (size_t start = 0;;) {
      const size_t bar = mark.find('|', start);
      if (!test(mark.substr(start, bar - start))) return false;
      if (bar == std::string_view::npos) return true;
      start = bar + 1;
    }
  };
  return each_part([&](std::string_view part) { return lower.may_have(part); }) &&
         each_part([&](std::string_view part) { return lower.has(part); });
}

// Whether a bank speaks in its own name ("… SBM Bank. For queries …", "Diamond Trust Bank"):
// the word "bank" standing alone, with no counterparty's slot in the few words before it.
// Such a message is the bank's, even when it names the wallet the money went to or came from.
bool bank_names_itself(std::string_view lower) {
  constexpr size_t kLookBack = 30;
  // Where the last bank named in a slot ended: the same sentence may name it again ("from
  // EQUITY BANK UGANDA - EQUITY BANK ACC …"), still the other side.
  size_t slot_bank_end = std::string_view::npos;
  for (size_t at = lower.find("bank"); at != std::string_view::npos;
       at = lower.find("bank", at + 1)) {
    if (at == 0 || lower[at - 1] != ' ') continue;
    if (at + 4 < lower.size() && ascii_word_byte(lower[at + 4])) continue;
    // "KCB BANK AGENT has deposited": the bank's agent, the other side.
    if (lower.substr(at + 4).starts_with(" agent")) continue;
    if (slot_bank_end != std::string_view::npos &&
        lower.substr(slot_bank_end, at - slot_bank_end).find('.') == std::string_view::npos) {
      slot_bank_end = at + 4;
      continue;
    }
    // "STANBIC BANK has sent … to your mobile money account": the wallet speaks of the bank.
    if (lower.substr(at + 4).starts_with(" has ") && contains(lower, "your mobile money account")) {
      continue;
    }
    // "a bank deposit", "the bank": the bank is what the money came by, not who speaks.
    const std::string_view up_to = lower.substr(0, at);
    if (up_to.ends_with(" a ") || up_to == "a " || up_to.ends_with(" the ") || up_to == "the " ||
        up_to.ends_with("*a ")) {
      continue;
    }
    const size_t from = at > kLookBack ? at - kLookBack : 0;
    const std::string_view before = lower.substr(from, at - from);
    bool slot = false;
    for (std::string_view word : kSlotWordsEnglish) {
      if (word != "(" && contains(before, word)) slot = true;
    }
    for (std::string_view word : kSlotWordsKiswahili) {
      if (contains(before, word)) slot = true;
    }
    // The bank that holds the other side's account: "to NAME at EQUITY BANK".
    if (up_to.ends_with(" at ") || contains(before, " at ")) slot = true;
    if (slot) slot_bank_end = at + 4;
    if (!slot && !contains(before, "your ")) return true;
  }
  return false;
}

// Airtel's transaction id: two letters, the date and time as YYMMDD.HHMM, a full stop, a letter
// and five digits ("PP261112.0917.B20417"), which no other service writes.
bool has_airtel_id(std::string_view norm) {
  for (size_t dot = norm.find('.'); dot != std::string_view::npos; dot = norm.find('.', dot + 1)) {
    // Its date and time may stand together, with no full stop between them
    // ("PP2104011625.E93108").
    if (dot >= 12 && dot + 6 < norm.size() && ascii_letter(norm[dot - 12]) &&
        ascii_letter(norm[dot - 11]) && ascii_letter(norm[dot + 1]) &&
        (dot == 12 || !ascii_word_byte(norm[dot - 13]))) {
      bool digits = true;
      for (size_t i = dot - 10; i < dot; ++i) digits = digits && ascii_digit(norm[i]);
      for (size_t i = dot + 2; i < dot + 7; ++i) digits = digits && ascii_digit(norm[i]);
      if (digits) return true;
    }
    if (dot < 8 || dot + 12 > norm.size()) continue;
    const std::string_view id = norm.substr(dot - 8, 20);
    if (!ascii_letter(id[0]) || !ascii_letter(id[1]) || id[13] != '.' || !ascii_letter(id[14])) {
      continue;
    }
    bool digits = true;
    for (size_t i : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 15, 16, 17, 18, 19}) {
      digits = digits && ascii_digit(id[i]);
    }
    // Tigo Pesa wrote ids of the same shape once, always labelled "TxnId".
    if (!digits || (dot > 8 && ascii_word_byte(norm[dot - 9]))) continue;
    const std::string label = ascii_lower(norm.substr(dot > 16 ? dot - 16 : 0, dot > 16 ? 8 : 0));
    if (!contains(label, "txnid")) return true;
  }
  return false;
}

// Whether the message speaks of the owner's account named as no wallet's ("your Smartlife
// account", "your savings account"), as a bank or an insurer does.
bool speaks_of_other_account(std::string_view lower) {
  for (size_t at = lower.find("your "); at != std::string_view::npos;
       at = lower.find("your ", at + 1)) {
    const size_t word = at + 5;
    const size_t blank = lower.find(' ', word);
    if (blank == std::string_view::npos) return false;
    if (!lower.substr(blank + 1).starts_with("account")) continue;
    const std::string_view name = lower.substr(word, blank - word);
    if (name != "money" && name != "momo" && name != "wallet" && name != "m-pesa" &&
        name != "mpesa" && name != "business" && name != "own") {
      return true;
    }
  }
  return false;
}

// Whether a network is named as the other side's: after "to", "kwenda" (to), "mpokeaji wa"
// (receiver on) or "mtumaji wa" (sender on), or before "kwenda". A network named as the channel
// ("via Airtel Money") may be the message's own.
bool names_other_side(std::string_view lower, std::string_view network) {
  for (size_t at = lower.find(network); at != std::string_view::npos;
       at = lower.find(network, at + 1)) {
    const std::string_view before = lower.substr(0, at);
    for (std::string_view slot :
         {"to "sv, "kwenda "sv, "kwa "sv, "mpokeaji wa "sv, "mtumaji wa "sv}) {
      if (before.ends_with(slot)) return true;
    }
    if (lower.substr(at + network.size()).starts_with(" kwenda")) return true;
  }
  return false;
}

// Whether the whole message is written in small letters, as some phones and copies leave it: its
// codes and openings are then read in small letters too. Only a message that opens with a small
// letter is looked through.
bool all_small(std::string_view norm) {
  if (norm.empty() || norm[0] < 'a' || norm[0] > 'z') return false;
  return std::none_of(norm.begin(), norm.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Airtel numbers its transactions by service: a code that opens with "PP" (to a person), "MP"
// (to a merchant), "CO" (cash out), "CI" (cash in) or "BP" (a bill) and then a digit. Under
// Kenyan shillings, where no other wallet numbers so, it marks Airtel's message wherever its
// label ("Transaction ID", "Txn ID") stands.
bool has_airtel_service_code(const KeywordText& lower) {
  if (!contains_any(lower, {"ksh", "kes"}) || !contains_any(lower, {"transaction id", "txn id"})) {
    return false;
  }
  const std::string_view text = lower.text();
  for (std::string_view label : {"transaction id"sv, "txn id"sv}) {
    for (size_t at = text.find(label); at != std::string_view::npos;
         at = text.find(label, at + 1)) {
      size_t code = at + label.size();
      while (code < text.size() && (text[code] == ' ' || text[code] == ':')) ++code;
      if (code + 3 > text.size() || !ascii_digit(text[code + 2])) continue;
      const std::string_view service = text.substr(code, 2);
      for (std::string_view kind : {"pp"sv, "mp"sv, "co"sv, "ci"sv, "bp"sv}) {
        if (service == kind) return true;
      }
    }
  }
  return false;
}

// Whether a sentence, lower-cased, is a bank's sign-off: its name alone, maybe with its motto
// ("CRDB Benki.", "Equity Bank.", "DTB", "NCBA, Go for it."), or its thanks for banking with it.
bool is_bank_sign_off(std::string_view sentence) {
  while (!sentence.empty() &&
         std::string_view(". !").find(sentence.back()) != std::string_view::npos) {
    sentence.remove_suffix(1);
  }
  if (sentence.starts_with("thank you for banking with")) return true;
  const std::string_view name = sentence.substr(0, sentence.find(','));
  if (std::count(name.begin(), name.end(), ' ') > 3) return false;
  const std::string words = " " + std::string(name) + " ";
  return contains_any(words, {" bank ", " benki "}) ||
         std::find(std::begin(kSigningBanks), std::end(kSigningBanks), name) !=
             std::end(kSigningBanks);
}

bool opens_with_bank(std::string_view lower) {
  const size_t colon = lower.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 48) return false;
  std::string_view head = lower.substr(0, colon);
  while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
  // A SACCO heads its alerts with its own name ("KIGEZI TEACHERS SACCO: Your Account …").
  if (head.ends_with(" sacco") || head.ends_with(" sacco ltd")) return true;
  if (colon > 24) return false;
  for (std::string_view bank : kSigningBanks) {
    if (head == bank || (head.starts_with(bank) && head[bank.size()] == ' ')) return true;
  }
  return false;
}

// Whether the message is signed with a bank's name, as its last words or as a sentence of its
// own ("… Mpesa Ref No: UEV…. DTB. Download the app …", "… Reference Number UAG… I&M Bank"): the
// bank speaks, whatever wallet it names.
bool signed_by_bank(const KeywordText& words) {
  // Most messages hold no bank's name at all, which the text's pairs of bytes tell at once.
  if (std::none_of(std::begin(kSigningBanks), std::end(kSigningBanks),
                   [&](std::string_view bank) { return words.may_have(bank); })) {
    return false;
  }
  std::string_view lower = words.text();
  while (!lower.empty() && (lower.back() == '.' || lower.back() == ' ')) lower.remove_suffix(1);
  // The first letters of the banks' names: most places are refused by their first byte.
  static constexpr std::array<bool, 256> kFirst = [] {
    std::array<bool, 256> first{};
    for (std::string_view bank : kSigningBanks) first[static_cast<unsigned char>(bank[0])] = true;
    return first;
  }();
  // Whether a bank's name, maybe with "bank" after it, stands at `at` and ends at a stop or at
  // the end.
  auto bank_at = [&](size_t at, bool to_end) {
    if (at >= lower.size() || !kFirst[static_cast<unsigned char>(lower[at])]) return false;
    for (std::string_view bank : kSigningBanks) {
      if (lower[at] != bank[0] || lower.substr(at, bank.size()) != bank) continue;
      size_t end = at + bank.size();
      if (lower.substr(end).starts_with(" bank")) end += 5;
      if (end == lower.size() || (!to_end && lower[end] == '.')) return true;
    }
    return false;
  };
  // The last words: after a blank or a stop.
  const size_t last = lower.find_last_of(" .");
  if (last != std::string_view::npos) {
    size_t word = last + 1;
    // "I&M Bank", "Family Bank", "Housing Finance": the word before too.
    if (lower.substr(word) == "bank" || lower.substr(word) == "finance") {
      const size_t before = lower.find_last_of(" .", last == 0 ? 0 : last - 1);
      word = before == std::string_view::npos ? 0 : before + 1;
    }
    if (word > 0 && bank_at(word, true)) return true;
  }
  // A sentence of its own, whose stop may be glued to the next one ("DTB.Download the app").
  for (size_t stop = lower.find(". "); stop != std::string_view::npos;
       stop = lower.find(". ", stop + 1)) {
    if (bank_at(stop + 2, false)) return true;
  }
  return false;
}

// Whether a sum is written in Kenyan or Tanzanian shillings ("KES 1,000.00", "Ksh500", "TZS
// 2,000", "Tsh 500"): the code at a word's start, before its number.
bool says_east_shillings(const KeywordText& words) {
  const std::string_view lower = words.text();
  for (std::string_view code : {"kes"sv, "ksh"sv, "tzs"sv, "tsh"sv}) {
    if (!words.may_have(code)) continue;
    for (size_t at = lower.find(code); at != std::string_view::npos;
         at = lower.find(code, at + 1)) {
      if (at > 0 && ascii_letter(lower[at - 1])) continue;
      size_t next = at + code.size();
      while (next < lower.size() &&
             (ascii_letter(lower[next]) || lower[next] == '.' || lower[next] == ' ') &&
             next < at + code.size() + 3) {
        ++next;
      }
      if (next < lower.size() && ascii_digit(lower[next])) return true;
    }
  }
  return false;
}

// Whether `phrase` heads the message or a sentence of it, maybe after a greeting ("Bank to
// Airtel Money Transfer of …", "Dear Customer, Credit: UGX …").
bool heads_sentence(std::string_view lower, std::string_view phrase) {
  const size_t at = lower.find(phrase);
  if (at == std::string_view::npos) return false;
  return at == 0 || (at >= 2 && lower[at - 1] == ' ' &&
                     std::string_view(",.!:").find(lower[at - 2]) != std::string_view::npos);
}

// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] std::string provider_of_text(std::string_view norm, const KeywordText& lower) {
  // MTN's greeting opens only its own messages.
  if (norm.starts_with("Y'ello") || norm.starts_with("Yello")) return "MTN MoMo";
  if (opens_with_bank(lower.text()) || signed_by_bank(lower)) return "";
  // A bank's service named by its road ("Bank to Airtel Money Transfer of …").
  if (lower.has("bank to ") && heads_sentence(lower.text(), "bank to ")) return "";
  if (lower.has("bank") && bank_names_itself(lower)) return "";
  // A bank's own reference beside the wallet's ("Bank Ref:… Mpesa Ref:…"): the bank speaks of
  // money that reached the owner's wallet.
  // Airtel's own message to a bank carries the bank's reference after its own code.
  if (lower.has("bank ref") && !has_airtel_opening(norm, all_small(norm))) return "";
  // A wallet's code quoted under the wallet's name ("AIRTEL MONEY REF: Z3KQ…"): the bank that
  // sent the money there speaks.
  if (contains_any(lower, {"airtel money ref", "airtel ref:", "airtelmoney ref"})) return "";
  // A bank's note of the movement on an account ("Narrative: MPESA C2B …"): the wallet it names
  // is the road the money took, the message is the bank's.
  if (contains_any(lower,
                   {"narrative:", "narration:", "desc:", "description:", "info:", "remarks:"}) &&
      contains_any(lower, {"a/c", "acct", "account"})) {
    return "";
  }
  for (const ProviderForm& form : kProviderForms) {
    for (std::string_view word : form.words) {
      if (lower.has(word) && names_itself(lower, word)) return form.provider;
    }
  }
  for (std::string_view wallet : kOtherWallets) {
    if (lower.has(wallet) && names_itself(lower, wallet)) return "";
  }
  // MoKash is MTN's savings pocket: its name speaks for MTN even where it is the other side.
  if (lower.has("mokash")) return "MTN MoMo";
  // So is Global Pay, the card Airtel Money holds for the owner.
  if (lower.has("airtel money global pay")) return "Airtel Money";
  // A message that names Airtel only as the other side's network ("mpokeaji wa Airtel") is
  // another service's, even where its receipt has the shape Airtel's has.
  const bool airtel_is_other = lower.has("airtel") && names_other_side(lower, "airtel");
  const bool small = all_small(norm);
  if (!airtel_is_other && has_airtel_opening(norm, small)) return "Airtel Money";
  if (has_mpesa_opening(norm, small)) return "M-PESA";
  if (!airtel_is_other && has_airtel_id(norm)) return "Airtel Money";
  if (!airtel_is_other && has_airtel_service_code(lower)) return "Airtel Money";
  // The marks of a wallet's form say nothing of a message about another kind of account of the
  // owner's ("your Smartlife account - SL1000…").
  if (speaks_of_other_account(lower.text())) return "";
  // MTN runs no wallet where shillings of Kenya or Tanzania are paid: its marks ("mobile money
  // account", "Reason:") there are another's words.
  const bool mtn_absent = says_east_shillings(lower);
  for (const ProviderForm& form : kProviderForms) {
    if (airtel_is_other && form.words.begin()->starts_with("airtel")) continue;
    if (mtn_absent && std::string_view(form.provider) == "MTN MoMo") continue;
    for (std::string_view mark : form.marks) {
      // "TID:" only as a word of its own: an "AcctId:" in a sender's note is none.
      if (has_all_parts(lower, mark) && (mark != "tid:" || has_word_start(lower.text(), mark))) {
        return form.provider;
      }
    }
    for (std::string_view opening : form.openings) {
      // Most openings are refused at their first byte, without a call to compare.
      if (!norm.empty() && norm[0] == opening[0] && norm.starts_with(opening)) {
        return form.provider;
      }
      if (small && lower.text().starts_with(ascii_lower(opening))) return form.provider;
    }
  }
  return "";
}

}  // namespace tindo::message
