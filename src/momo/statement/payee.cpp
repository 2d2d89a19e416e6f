#include "momo/statement/payee.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/text.hpp"
#include "momo/message/read_message.hpp"
#include "momo/statement/narration.hpp"
#include "momo/statement/payee_words.hpp"
#include "momo/statement/wording.hpp"
#include "momo/statement/words.hpp"

namespace tindo::statement {
namespace {

// "MOBILE TRANSFER TO ACCOUNT 0123456789 - JANE DOE", "FUNDS TRANSFER TO ACC NO 123 - NAME":
// the account the money went to or came from, after "to" or "from", then its holder's name after
// its number. `cut` is where the account word stands in `s` (" acc", " a/c"), `lower` the text
// lower-cased. The holder's name, or nothing when the text says no such thing ("KPLC PREPAID
// Acc. 12345" names the account's holder before it).
std::optional<std::string_view> holder_after_account(std::string_view s, std::string_view lower,
                                                     size_t cut) {
  if (lower.compare(cut, 4, " acc") != 0 && lower.compare(cut, 4, " a/c") != 0) {
    return std::nullopt;
  }
  const std::string_view before = lower.substr(0, cut);
  const size_t blank = before.find_last_of(' ');
  if (!is_any(blank == std::string_view::npos ? before : before.substr(blank + 1),
              {"to", "from", "into"})) {
    return std::nullopt;
  }
  const std::vector<std::string_view> tail = words_of(s.substr(cut));
  const auto number =
      std::find_if(tail.begin(), tail.end(), [](std::string_view w) { return has_digit(w); });
  if (number == tail.end()) return std::nullopt;
  // The name may be glued to the number by a dash ("123-JANE DOE").
  size_t end = static_cast<size_t>(number->data() - s.data());
  while (end < s.size() && !ascii_digit(s[end])) ++end;
  while (end < s.size() && (is_number_mark(s[end]) || s[end] == 'x' || s[end] == 'X')) ++end;
  const std::string_view rest = without_joins(s.substr(end));
  if (!has_letter(rest) || is_note(rest)) return std::nullopt;
  return rest;
}

// A channel's code glued to what follows by a colon ("TIPS:TRANSFER FROM …", "POS:NAME") is
// a word of the wording: the colon becomes a blank.
void part_channel_colon(std::string& s) {
  if (const size_t colon = s.find(':'); colon >= 2 && colon <= 8 && colon + 1 < s.size() &&
                                        ascii_letter(s[colon + 1]) &&
                                        std::all_of(s.begin(), s.begin() + colon, ascii_letter)) {
    s[colon] = ' ';
  }
}

// The text after the statement's wording in front of the name (kDetailPrefixes) and the
// phone, paybill or till number and the dashes or comma after it; the text whole when no
// wording begins it.
void cut_detail_prefix(std::string& s) {
  for (const std::span<const std::string_view> prefixes : kDetailPrefixes) {
    for (std::string_view prefix : prefixes) {
      const bool word_ends =
          s.size() == prefix.size() ||
          (s.size() > prefix.size() && (s[prefix.size()] == ' ' || s[prefix.size()] == '-'));
      if (!word_ends || !starts_with_ignoring_case(s, prefix)) continue;
      std::string_view rest = std::string_view(s).substr(prefix.size());
      auto skip = [&](auto keep) {
        while (!rest.empty() && (rest.front() == ' ' || keep(rest.front()))) rest.remove_prefix(1);
      };
      skip([](char c) { return c == '-'; });
      if (!rest.empty() && is_number_mark(rest.front())) {
        std::string_view number = rest;
        while (!number.empty() &&
               (is_number_mark(number.front()) || number.front() == 'x' || number.front() == 'X')) {
          number.remove_prefix(1);
        }
        if (rest.size() - number.size() >= 3) rest = number;
      }
      skip([](char c) { return c == '-' || c == ','; });
      s = std::string(rest);
      return;
    }
  }
}

// Whether the byte after a blank can begin one of the tails after a name: every tail is a
// blank and one of a few letters, so one pass looks at those blanks only.
constexpr std::array<bool, 256> kTailStarts = [] {
  std::array<bool, 256> starts{};
  auto add = [&](std::string_view tail) { starts[static_cast<unsigned char>(tail[1])] = true; };
  add(kViaTail);
  for (const std::string_view tail : kNumberTails) add(tail);
  for (const std::string_view tail : kCardTails) add(tail);
  for (const std::string_view tail : kFundTails) add(tail);
  return starts;
}();

// Whether one of the number tails stands at `at` before a number ("REF INV 2231": a short word
// of the reference's own before its number).
bool number_tail_at(std::string_view lower, size_t at) {
  for (std::string_view tail : kNumberTails) {
    if (lower.compare(at, tail.size(), tail) != 0) continue;
    const size_t after = at + tail.size();
    const std::string_view word = leading_word(lower.substr(after));
    if (number_follows(lower, after) ||
        (tail == kReferenceTail && word.size() >= 2 && word.size() <= 4 &&
         std::all_of(word.begin(), word.end(), ascii_letter) &&
         number_follows(lower, after + word.size()))) {
      return true;
    }
  }
  return false;
}

// Where the tail after the name begins in the lower-cased text: "via" wherever it stands, else
// the first other tail; npos when none does.
size_t tail_cut(std::string_view lower) {
  size_t cut = std::string::npos;
  for (size_t at = 1; at + 1 < lower.size(); ++at) {
    if (lower[at] != ' ' || !kTailStarts[static_cast<unsigned char>(lower[at + 1])]) continue;
    if (lower.compare(at, kViaTail.size(), kViaTail) == 0) return at;
    if (cut != std::string::npos) continue;
    if (number_tail_at(lower, at)) {
      cut = at;
      continue;
    }
    if (std::any_of(std::begin(kCardTails), std::end(kCardTails),
                    [&](std::string_view t) { return lower.compare(at, t.size(), t) == 0; })) {
      cut = at;
      continue;
    }
    if (std::any_of(std::begin(kFundTails), std::end(kFundTails),
                    [&](std::string_view t) { return lower.compare(at, t.size(), t) == 0; })) {
      cut = at;
      if (at >= kFundKind.size() &&
          lower.compare(at - kFundKind.size(), kFundKind.size(), kFundKind) == 0) {
        cut = at - kFundKind.size();
      }
    }
  }
  return cut;
}

// The name before the tail at `cut`, or the one the tail gives after it: an account's holder,
// the sender after a reference, the depositor after a slip's reference that follows wording
// alone.
void cut_tail(std::string& s, std::string_view lower, size_t cut, bool details_wording) {
  // "DEPOSIT REF DEP58203 NAKIRYA": the slip's reference stands between the wording and the
  // depositor's name, which follows it.
  // "MPESA REF TKB41HX7QZ FROM 254722618304 PETER KAMAU": the sender after the reference.
  const std::vector<std::string_view> tail = words_of(std::string_view(s).substr(cut));
  if (const auto holder = holder_after_account(s, lower, cut)) {
    s = std::string(*holder);
  } else if (details_wording && tail.size() > 3 &&
             is_any(ShortLower(tail[2]), kSenderAfterReference)) {
    s.erase(0, tail[3].data() - s.data());
  } else if (details_wording && tail.size() > 2 && has_letter(tail[2]) && !has_digit(tail[2]) &&
             without_wording(std::string_view(s).substr(0, cut)).empty()) {
    s.erase(0, tail[2].data() - s.data());
  } else {
    s.resize(cut);
  }
}

// The name in a row's details or in a cell that names the other party: the statement's
// wording in front, a phone, paybill or till number (masked or not) and the dashes or comma
// around it go; an account number after the name goes; the name is tidied as a message's is.
// Only details lose the wording around the name ("ATM WDL", "Cash Out at Agent"): a party's
// cell holds a name as the owner saved it ("Agent Olivier").
std::string name_of(std::string_view details, bool details_wording) {
  std::string s = trimmed(name_among_slashed_fields(name_field(details)));
  part_channel_colon(s);
  cut_detail_prefix(s);
  // "CRDB; MWAJUMA SAIDI": the bank or wallet the money came through, then the person.
  if (const size_t semicolon = s.rfind(';');
      semicolon != std::string::npos && has_letter(std::string_view(s).substr(semicolon))) {
    s.erase(0, semicolon + 1);
  }
  // What follows the name is no part of it. The tails are plain letters: ASCII lower-casing
  // finds them and keeps every byte in place.
  const std::string lower = ascii_lower(std::string_view(s));
  if (details_wording) {
    if (const auto merchant = gateway_merchant(s, lower)) {
      return first_chars(clean_payee_name(*merchant), kPayeeLength);
    }
  }
  if (const size_t cut = tail_cut(lower); cut != std::string::npos) {
    cut_tail(s, lower, cut, details_wording);
  }
  // What is left may be only a note after the number that was cut: "Sent to 0772… on 12/03".
  if (is_note(s)) return {};
  const std::string_view name = without_trailing_provider(
      name_beside_number(without_provider_tail(name_beside_slashed_number(s))),
      details_wording ? 1 : 2);
  if (!details_wording) return first_chars(clean_payee_name(name), kPayeeLength);
  std::string_view merchant = without_wording(name);
  // An agent's till names the agent, then where it stands.
  if (names_agent(details)) merchant = without_agent_place(merchant);
  return first_chars(clean_payee_name(is_card_wording(s) ? without_place(merchant) : merchant),
                     kPayeeLength);
}

// A card issuer's narration: "VISA IssuerPOS Purchase618204:<the network's 26-character
// reference>MICROSOFT#G1003…      IE", "…JE5Y9B5XZOHO-ZOHO CORP      SINGAPORE   SG". The merchant
// follows the reference, up to its own "#" code or the padding before the town; a short name
// that the full name repeats ("ZOHO-ZOHO CORP") is said once.
std::optional<std::string> card_issuer_merchant(std::string_view details) {
  constexpr size_t kReference = 26;
  const std::string lower = ascii_lower(details);
  const size_t purchase = lower.find(kCardIssuerPurchase);
  if (purchase == std::string::npos) return std::nullopt;
  const size_t colon = details.find(':', purchase);
  if (colon == std::string_view::npos || colon + 1 + kReference >= details.size())
    return std::nullopt;
  const std::string_view reference = details.substr(colon + 1, kReference);
  if (!std::all_of(reference.begin(), reference.end(),
                   [](char c) { return ascii_digit(c) || (c >= 'A' && c <= 'Z'); })) {
    return std::nullopt;
  }
  std::string_view merchant = details.substr(colon + 1 + kReference);
  merchant =
      merchant.substr(0, std::min({merchant.find('#'), merchant.find("  "), merchant.size()}));
  while (!merchant.empty() && merchant.back() == ' ') merchant.remove_suffix(1);
  if (const size_t dash = merchant.find('-');
      dash != std::string_view::npos && dash > 0 &&
      merchant.substr(dash + 1).starts_with(merchant.substr(0, dash))) {
    merchant.remove_prefix(dash + 1);
  }
  if (!has_letter(merchant)) return std::nullopt;
  return first_chars(clean_payee_name(merchant), kPayeeLength);
}

// A card terminal's narration: "POS Loc-118204739611--CAPITAL SHOPPERS NTINDA   KAMPALA   UG".
// The merchant follows the terminal's number and two dashes, up to the padding before the town.
std::optional<std::string> terminal_merchant(std::string_view details) {
  const size_t loc = details.find(kTerminalMark);
  if (loc == std::string_view::npos) return std::nullopt;
  const size_t number = loc + kTerminalMark.size();
  const size_t dashes = details.find("--", number);
  if (dashes == std::string_view::npos || dashes == number) return std::nullopt;
  const std::string_view terminal = details.substr(number, dashes - number);
  if (!std::all_of(terminal.begin(), terminal.end(), ascii_digit)) return std::nullopt;
  std::string_view merchant = details.substr(dashes + 2);
  merchant = without_joins(merchant.substr(0, std::min(merchant.find("  "), merchant.size())));
  if (!has_letter(merchant)) return std::nullopt;
  return first_chars(clean_payee_name(merchant), kPayeeLength);
}

// Interest the bank itself credits, which names nobody: "CREDIT INTEREST", "Interest Earned".
bool is_own_interest(std::string_view details) {
  if (details.size() < kOwnInterestShortest || details.size() > kOwnInterestLongest) return false;
  const std::string lower = ascii_lower(details);
  return is_any(lower, kOwnInterest);
}

}  // namespace

std::string payee_of(std::string_view details) {
  if (auto merchant = card_issuer_merchant(details)) return *merchant;
  // "ChequeNo.000021 Presented-CHQ-21": a cheque of the owner's the bank paid names nobody.
  if (details.size() > kOwnChequeMark.size() &&
      ascii_iequals(details.substr(0, kOwnChequeMark.size()), kOwnChequeMark)) {
    return {};
  }
  if (auto merchant = terminal_merchant(details)) return *merchant;
  if (is_own_interest(details)) return {};
  return name_of(details, true);
}

std::string party_name(std::string_view cell) { return name_of(cell, false); }

// The payee of a row whose details name no party ("LEDGER FEE", "CASH DEPOSIT"): the details
// themselves, a transfer's leading words cut, so that the owner's payee rules and the list still
// tell such rows apart.
std::string details_payee(std::string_view details) {
  std::string_view s = trimmed_view(details);
  for (const std::string_view words : kEnLeadingWords) {
    if (starts_with_ignoring_case(s, words)) {
      s = trimmed_view(s.substr(words.size()));
      break;
    }
  }
  return first_chars(s, kPayeeLength);
}

bool names_no_agent(std::string_view payee) {
  for (const std::string_view word : words_of(payee)) {
    if (has_digit(word)) continue;
    const std::string lower = ascii_lower(without_marks(word));
    if (!is_any(lower, kEnNoAgentWords) && !is_any(lower, kSwNoAgentWords)) return false;
  }
  return true;
}

bool names_only_places(std::string_view payee) {
  return std::ranges::all_of(words_of(payee), [](std::string_view w) {
    return is_any(ascii_lower(w), kEnPlaceKindWords);
  });
}

}  // namespace tindo::statement
