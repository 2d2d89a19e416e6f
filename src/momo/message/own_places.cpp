#include "momo/message/own_places.hpp"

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
#include "momo/message/kind_words.hpp"
#include "momo/message/own_places_words.hpp"
#include "momo/message/parties.hpp"
#include "momo/message/provider.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

using namespace std::string_view_literals;

// The owner's own savings or loan account that a move names, as the books call it.
// The name is given as the message writes it ("MoKash", "Mokash") when the lower-cased text
// keeps the message's places.
std::optional<std::string> own_account_name(std::string_view norm, const KeywordText& lower) {
  static constexpr std::pair<std::string_view, std::string_view> kOwnAccounts[] = {
      {"m-shwari", "M-Shwari"}, {"kcb m-pesa", "KCB M-PESA"},
      {"mokash", "Mokash"},     {"pochi", "Pochi"},
      {"ziidi", "Ziidi"},       {"airtel money global pay", "Airtel Money Global Pay"},
      {"m-pawa", "M-Pawa"},     {"kibubu", "Kibubu"}};
  for (const auto& [word, name] : kOwnAccounts) {
    if (!lower.has(word)) continue;
    const size_t at = lower.text().find(word);
    if (lower.text().size() == norm.size() && at != std::string_view::npos) {
      // The pocket's own second word as written ("Mokash Savings").
      const size_t length = lower.text().substr(at + word.size()).starts_with(" savings")
                                ? word.size() + 8
                                : word.size();
      return clean_payee_name(norm.substr(at, length));
    }
    return clean_payee_name(name);
  }
  return std::nullopt;
}

// A name lower-cased with a blank before and after it, made at once.
std::string between_blanks(std::string_view name) {
  std::string lower(name.size() + 2, ' ');
  std::transform(name.begin(), name.end(), lower.begin() + 1, lower_ascii);
  return lower;
}

// A counterparty that is a bank or a bank's collection account ("NCBA BANK", "Equity Paybill
// Account", "KCB Money Transfer Services", "STANBIC to MPESA Retail"): money between it and the
// wallet is the owner's own, moved between their bank account and the wallet.
// A bank named only as the channel ("SERVICE STATION VIA COOP BANK") is not the counterparty.
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool names_bank(std::string_view payee) {
  if (payee.empty()) return false;
  std::string lower = between_blanks(payee);
  if (const size_t via = lower.find(" via "); via != std::string::npos) lower.resize(via + 1);
  // A bank's agent ("KCB BANK AGENT") is a shop that serves for the bank, not the owner's account.
  if (lower.ends_with(" agent ")) return false;
  // Asked by its pairs of bytes, which refuse most names at once.
  if (contains_any(KeywordText(lower),
                   {" bank ", " paybill ", "money transfer services", " to mpesa ", " visa card ",
                    " sacco ", "money market", "unit trust"})) {
    return true;
  }
  return bank_short_name(lower);
}

// How many words, between blanks, `text` holds, each one of `words` in any case; nothing when
// one of them is none of `words`.
std::optional<size_t> words_among(std::string_view text, std::initializer_list<Keyword> words) {
  size_t count = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (std::none_of(words.begin(), words.end(),
                     [&](std::string_view w) { return ascii_iequals(word, w); })) {
      return std::nullopt;
    }
    ++count;
  }
  return count;
}

bool bank_short_name(std::string_view lower) {
  std::string_view name = lower.substr(1);
  for (std::string_view two : kTwoWordBanks) {
    if (name.starts_with(two))
      return name.substr(two.size()).find_first_not_of(' ') == std::string_view::npos;
  }
  const size_t word_end = std::min(name.find(' '), name.size());
  const std::string_view first = name.substr(0, word_end);
  const std::string_view rest = name.substr(word_end);
  static constexpr WordTable kShortNames({"kcb", "ncba", "absa", "stanbic", "crdb", "nmb", "dtb",
                                          "equity", "centenary", "stanchart", "coop", "co-op",
                                          "dfcu", "postbank", "nbc", "exim", "azania", "bpr"});
  if (!kShortNames.has(first)) return false;
  // "KCB 1": the bank's paybill.
  if (rest.find_first_not_of(" 0123456789") == std::string_view::npos) return true;
  return words_among(rest, {"uganda", "kenya", "tanzania", "rwanda", "(u)", "(t)", "(k)", "ltd",
                            "limited", "plc", "group", "u", "t", "k"})
      .has_value();
}

// The owner's own loan or savings account named as the other side ("sent to Hustler Fund",
// "Malipo … kwenda Nivushe Plus"): the money moved between the owner's own places.
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool names_own_loan_or_savings(std::string_view payee) {
  const std::string lower_text = ascii_lower(payee);
  // Its pairs of bytes refuse most of the many names at a flag test each.
  const KeywordText lower(lower_text);
  return contains_any(
             lower, {"hustler fund", "fuliza", "nivushe", "songesha", "mshiko fasta", "bustisha",
                     "okoa jahazi", "timiza", "m-shwari", "kcb m-pesa", "mokash", "ziidi", " loans",
                     "momoadvance", "xtracash", "xtra cash"}) ||
         // Savings named as the other side ("Lock Savings Account") are the owner's own, as is
         // the card the wallet holds for the owner ("MTN MOMO VIRTUAL CARD has deducted …
         // Card top up").
         contains_any(lower, {"savings", "virtual card"});
}

std::string without_withdrawal_fees(std::string_view lower) {
  std::string out(lower);
  for (std::string_view fee : kWithdrawalFees) {
    for (size_t at = out.find(fee); at != std::string::npos; at = out.find(fee, at)) {
      out.erase(at, fee.size());
    }
  }
  return out;
}

// Whether a bank's short mark ("cr", "dr") stands as a word of its own: after a blank or at
// the start, and then a blank, the end, or "." or ":" with a blank or the end after it.
bool has_mark(std::string_view lower, std::string_view mark) {
  for (size_t at = lower.find(mark); at != std::string_view::npos; at = lower.find(mark, at + 1)) {
    if (at > 0 && lower[at - 1] != ' ') continue;
    std::string_view rest = lower.substr(at + mark.size());
    if (!rest.empty() && (rest[0] == '.' || rest[0] == ':')) rest.remove_prefix(1);
    if (rest.empty() || rest[0] == ' ') return true;
  }
  return false;
}

// A bank's word on the way the money went: the value of its type field ("Txn type: CREDIT",
// "Transaction Type: Dr"), else the first heading word of its alert ("Incoming transfer of …",
// "Inward remittance", "Money In:", "Outgoing Pesalink", "Outward transfer"). True for money
// in, false for money out, nothing where it says neither.
std::optional<bool> bank_way_word(const KeywordText& words) {
  const std::string_view lower = words.text();
  for (size_t at = words.has("type") ? lower.find("type") : std::string_view::npos;
       at != std::string_view::npos; at = lower.find("type", at + 1)) {
    std::string_view rest = lower.substr(at + 4);
    while (rest.starts_with(" ")) rest.remove_prefix(1);
    if (!rest.starts_with(":")) continue;
    rest.remove_prefix(1);
    while (rest.starts_with(" ")) rest.remove_prefix(1);
    const size_t word = std::min(rest.find_first_of(" .,;"), rest.size());
    const std::string_view value = rest.substr(0, word);
    if (value == "credit" || value == "cr") return true;
    if (value == "debit" || value == "dr") return false;
  }
  size_t in = std::string_view::npos;
  size_t out = std::string_view::npos;
  for (std::string_view word : {"incoming "sv, "inward "sv, "money in:"sv}) {
    if (words.has(word)) in = std::min(in, lower.find(word));
  }
  for (std::string_view word : {"outgoing "sv, "outward "sv, "money out:"sv}) {
    if (words.has(word)) out = std::min(out, lower.find(word));
  }
  if (in == out) return std::nullopt;
  return in < out;
}

// Money moved between the wallet and the owner's own savings account.
bool savings_to_wallet(const KeywordText& lower) {
  if (holds_any(lower, kFromSavingsEnglish, kFromSavingsKiswahili, kFromSavingsKinyarwanda)) {
    return true;
  }
  // Moved out of a pocket or loan the message names, with no other place it went to
  // ("Ksh1,000.00 transferred from Lock Savings Account on …").
  for (std::string_view verb : {"transferred from "sv, "moved from "sv}) {
    if (!lower.has(verb)) continue;
    const size_t at = lower.text().find(verb);
    if (at == std::string_view::npos) continue;
    std::string_view place = lower.text().substr(at + verb.size(), 48);
    place = place.substr(
        0, std::min({place.find(" to "), place.find(" on "), place.find('.'), place.find(',')}));
    if (names_own_loan_or_savings(place) &&
        !contains_any(place, {"m-pesa", "mpesa", "mobile money", "airtel money"})) {
      return true;
    }
  }
  // Moved from another of the owner's pockets into the wallet ("moved from your Pochi account
  // to your M-PESA account").
  return contains_any(lower, {"to your m-pesa account", "to your mpesa account"}) &&
         contains(lower, "from your ") &&
         !contains_any(lower, {"from your m-pesa", "from your mpesa"});
}

// M-PESA's Kiswahili move from another of the owner's places into M-PESA itself ("Umehamisha
// … kutoka M-Koba kwenda M-Pesa"); a move out of M-Pesa names it after "kutoka".
bool moved_into_mpesa(const KeywordText& lower) {
  // "transferred from your Pochi la Biashara to M-PESA": from another of the owner's pockets.
  if (contains_any(lower, {" to m-pesa", " to mpesa", " to your m-pesa", " to your mpesa"}) &&
      contains(lower, "from your ") &&
      !contains_any(lower, {"from your m-pesa", "from your mpesa", "from your account",
                            "from your a/c", "from your bank"})) {
    return true;
  }
  return contains_any(lower, {"kwenda m-pesa", "kwenda mpesa", "kwenda kwenye akaunti ya m-pesa",
                              "kwenda kwenye akaunti ya mpesa"}) &&
         contains(lower, "toka ") &&
         !contains_any(lower, {"toka m-pesa", "toka mpesa", "toka kwa", "toka akaunti ya m-pesa",
                               "toka akaunti ya mpesa"});
}

// A savings pocket of the owner's named by its product before its kind ("to your Wewole
// Savings", "to your MoMo Goal 'School'", "to your Airtel Money Box").
bool to_named_pocket(const KeywordText& words) {
  if (!contains_any(words, {" savings", " money box", " goal"})) return false;
  const std::string_view lower = words.text();
  for (size_t at = lower.find("to your "); at != std::string_view::npos;
       at = lower.find("to your ", at + 1)) {
    std::string_view place = lower.substr(at + 8, 40);
    place = place.substr(0, place.find_first_of(".,;\n"));
    for (std::string_view pocket : {" savings"sv, " money box"sv, " goal"sv}) {
      if (place.find(pocket) != std::string_view::npos) return true;
    }
  }
  return false;
}

bool wallet_to_savings(const KeywordText& lower) {
  return holds_any(lower, kToSavingsEnglish, kToSavingsKiswahili, kToSavingsKinyarwanda) ||
         to_named_pocket(lower);
}

// A withdrawal whose only balance is a savings pocket's ("withdrawn Ksh. 50.00 … Your new Ziidi
// balance is …"): the money left the pocket for the wallet, not the wallet for an agent.
bool withdrawn_from_pocket(const KeywordText& lower) {
  return contains_any(lower,
                      {"ziidi balance", "mokash balance", "m-shwari balance", "savings balance"}) &&
         !contains_any(lower, {"agent", "atm", "m-pesa balance", "mpesa balance", "wakala"});
}

// Money said moved, whatever the verb, into or out of the owner's account: a passive verb whose
// place is the owner's ("Ksh60.00 is reversed from your M-PESA account", "Ksh1,148.44 has been
// deposited to your M-PESA account"). `place`: " to your " or " from your ".
bool passive_with_own_account(std::string_view lower, std::string_view place) {
  for (size_t at = lower.find(place); at != std::string_view::npos;
       at = lower.find(place, at + 1)) {
    // The two words before the place: the auxiliary and the participle.
    const size_t participle = lower.rfind(' ', at == 0 ? 0 : at - 1);
    if (participle == std::string_view::npos || participle == 0) continue;
    const size_t auxiliary = lower.rfind(' ', participle - 1);
    const std::string_view word =
        lower.substr(auxiliary == std::string_view::npos ? 0 : auxiliary + 1,
                     participle - (auxiliary == std::string_view::npos ? 0 : auxiliary + 1));
    for (std::string_view be : {"is"sv, "was"sv, "been"sv, "are"sv, "were"sv}) {
      if (word == be) return true;
    }
  }
  return false;
}

// A loan paid out into the owner's wallet or account ("Your M-Shwari loan has been approved …
// and Ksh574.22 … has been deposited to your M-PESA account"): money from the owner's own loan
// account, which its repayment sends back.
bool loan_to_wallet(const KeywordText& lower) {
  if (holds_any(lower, kBorrowedEnglish, kBorrowedKiswahili, kBorrowedKinyarwanda)) {
    return !contains_any(lower, {"repay", "rejesha", "lipa deni"});
  }
  return contains_any(lower, {"loan", "mkopo"}) &&
         (contains_any(
              lower,
              {"deposited to your", "credited to your", "disbursed", "disbursement", "umepokea",
               "sent to your", "transferred to your", "credited to m-pesa", "credited to mpesa",
               // Kiswahili "has been put in", "you were given", "has come in",
               // in any noun class, "(approved) and put into"
               "mewekwa", "mewekewa", "meingizwa", "meingiziwa", "meingia", "kuwekwa kwenye"}) ||
          passive_with_own_account(lower.text(), " to your ")) &&
         // money paid into the loan from the wallet repays it
         !contains_any(lower,
                       {"repay", "rejesha", "pay your", "outstanding", "lipa deni", "paid to your",
                        "from m-pesa", "from mpesa", "from your m-pesa", "from your mobile money"});
}

// A deposit the owner made into another's account ("You have deposited KES42440.0 … to account
// XX7199 for TWINKID ELECTRICALS LIMITED through Absa"), not into their own.
bool deposited_for_another(const KeywordText& lower) {
  if (!lower.has("deposited")) return false;
  const size_t at = lower.text().find("deposited");
  if (at == std::string_view::npos) return false;
  const std::string_view rest = lower.text().substr(at, lower.text().find(". ", at) - at);
  return contains_any(rest, {" to account ", " to a/c ", " to acc "}) && contains(rest, " for ");
}

// The owner's send or payment named first, and then said to have been received by the other
// side ("Ksh 70872.00 sent to KCB account NAME 8050478 has been received on …").
bool received_by_other(const KeywordText& lower) {
  const std::string_view text = lower.text();
  // Taken "from you" (Kiswahili "kutoka kwako"), or received by a third person (Kiswahili
  // "amepokea", (he) has received; "imepokelewa na", has been received by).
  if (contains_any(lower, {" from you.", " from you ", " from you,", "kutoka kwako", "amepokea ",
                           "imepokelewa na "})) {
    return true;
  }
  // The other side named as the one who received it: the payer's receipt ("Confirmed. NAME has
  // received Tsh 40000 on …"); "your account has received" is the owner's.
  if (const size_t at =
          lower.has(" has received ") ? text.find(" has received ") : std::string_view::npos;
      at != std::string_view::npos) {
    const size_t stop = text.rfind(". ", at);
    const std::string_view subject =
        text.substr(stop == std::string_view::npos ? 0 : stop + 2,
                    at - (stop == std::string_view::npos ? 0 : stop + 2));
    if (!subject.empty() &&
        !contains_any(subject, {"you", "account", "wallet", "a/c", "akaunti"})) {
      return true;
    }
  }
  // A receipt's label naming who took it ("Received by: NAME"), unless that is the owner.
  if (lower.has("received by")) {
    size_t after = text.find("received by") + std::string_view("received by").size();
    while (after < text.size() && (text[after] == ':' || text[after] == ' ')) ++after;
    if (!text.substr(after).starts_with("you")) return true;
  }
  if (!lower.has("been received")) return false;
  const size_t received = text.find("been received");
  // Received from someone else ("Your M-Pesa payment of KES … for account: SHOP has been received
  // from NAME"): the owner's business took it.
  if (const std::string_view from = text.substr(received + 13);
      from.starts_with(" from ") && !from.substr(6).starts_with("you")) {
    return false;
  }
  size_t sent = std::string_view::npos;
  for (std::string_view verb : {"sent to "sv, "paid to "sv, "payment of "sv, "payment to "sv}) {
    sent = std::min(sent, text.find(verb));
  }
  if (sent < received) return true;
  // Whatever the verb, the money went to someone else when it names them after "to" in the
  // sentence that says they received it; "to your account" is the owner's.
  const size_t stop = text.rfind(". ", received);
  for (size_t at = text.find(" to ", stop == std::string_view::npos ? 0 : stop);
       at != std::string_view::npos && at < received; at = text.find(" to ", at + 1)) {
    if (!text.substr(at + 4).starts_with("you")) return true;
  }
  return false;
}

// Kiswahili "Pokea" said to the owner as an order, at an agent's: cash handed over for a
// withdrawal ("Pokea kiasi cha Tsh15,000.00 kutoka kwa 100421 - NAME … Jumla ya Ada").
bool takes_cash_at_agent(const KeywordText& lower) {
  if (!lower.has("pokea kiasi")) return false;
  const std::string_view text = lower.text();
  for (size_t at = text.find("pokea kiasi"); at != std::string_view::npos;
       at = text.find("pokea kiasi", at + 1)) {
    if (at == 0 || text[at - 1] == ' ') return contains_any(lower, {" ada ", "ada tsh"});
  }
  return false;
}

// Paying back an overdraft or a loan: said as such, or as the owner's paying "your" balance of a
// loan ("You have successfully paid your Bustisha Balance by TSh … Loan ID").
bool repays_loan(const KeywordText& lower) {
  if (holds_any(lower, kRepaidEnglish, kRepaidKiswahili)) {
    return true;
  }
  // Any tense of a loan or overdraft repaid or cleared ("your loan … has been fully repaid",
  // "Overdraft of KES 300 cleared").
  if (contains_any(lower, {"repaid", "cleared"}) &&
      contains_any(lower, {"loan", "overdraft", "outstanding", "advance", "mkopo"})) {
    return true;
  }
  // A lender that took its due from the wallet ("Quick Loans has collected UGX …").
  if (contains(lower, "has collected") && contains(lower, "loan")) return true;
  return contains(lower, "paid your") &&
         contains_any(lower, {"loan", "outstanding", "overdraft", "balance by"});
}

// The owner's account debited at a bank's branch ("debited with RWF 400000 … from CENTRAL
// BRANCH"): cash taken over the counter.
bool debited_at_branch(const KeywordText& lower) {
  if (!lower.has(" branch") || !lower.has("debited")) return false;
  const std::string_view text = lower.text();
  const size_t branch = text.find(" branch");
  const size_t from = text.rfind("from ", branch);
  return from != std::string_view::npos && branch - from < 40 && text.find('.', from) > branch;
}

// Kiswahili "kutoa" (to take out) before its sum, written number first ("Umefanikiwa Kutoa 25,000
// TSh kwa Wakala").
bool takes_out_sum(const KeywordText& lower) {
  if (!lower.has("kutoa ")) return false;
  const std::string_view text = lower.text();
  for (size_t at = text.find("kutoa "); at != std::string_view::npos;
       at = text.find("kutoa ", at + 1)) {
    if (at + 6 < text.size() && ascii_digit(text[at + 6])) return true;
  }
  return false;
}

// Cash taken out: at an agent, an ATM, or sent to an agent.
// A receipt whose note calls it a withdrawal from the payer's side ("You have received UGX …
// from SPORTYBET (Withdrawal)": the owner's winnings drawn from a betting account) is money in
// from that payer, no cash the owner took out.
bool withdrawal_noted_in_receipt(const KeywordText& lower) {
  if (!contains_any(lower, {"you have received", "received from", "you received"})) return false;
  const std::string_view text = lower.text();
  const size_t first = text.find("withdraw");
  const size_t from = text.find(" from ");
  if (first == std::string_view::npos || from == std::string_view::npos || first < from) {
    return false;
  }
  const std::string_view before = text.substr(0, first);
  return before.ends_with("(") || before.ends_with("reason: ") || before.ends_with("reason:") ||
         before.ends_with("message: ") || before.ends_with("for account ");
}

bool says_withdrawal(const KeywordText& lower) {
  return holds_any(lower, kCashOutEnglish, kCashOutKiswahili, kCashOutKinyarwanda,
                   kCashOutFrench) ||
         takes_cash_at_agent(lower) || debited_at_branch(lower) || takes_out_sum(lower) ||
         // Kiswahili "you took" cash, or "(it) was taken out" of the account, at an agent's or a
         // machine ("umechukua mkopo" is a loan)
         (contains_any(lower, {"umechukua", "imetolewa"}) &&
          contains_any(lower, {"wakala", "agent", "atm"}));
}

// A bank's "credited to" said of another account than the owner's (a phone number, a name):
// the owner's money went there. "Credited to your account" and "credited to account ending
// 7413" (the owner's own, masked) are money in.
bool credited_elsewhere(std::string_view lower) {
  for (std::string_view mark : {"credited to "sv, "credited in "sv}) {
    for (size_t at = lower.find(mark); at != std::string_view::npos;
         at = lower.find(mark, at + 1)) {
      std::string_view rest = lower.substr(at + mark.size());
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      bool own = false;
      for (std::string_view w :
           {"you"sv, "yr "sv, "yr. "sv, "account"sv, "acc"sv, "a/c"sv, "ac "sv, "ac:"sv}) {
        if (rest.starts_with(w)) own = true;
      }
      // "Your a/c … has been debited KES … and credited to a/c 0110…", "debited from your A/C
      // … and credited to A/C 0110…": the account debited is the owner's, the one credited
      // another's. Another's account debited ("debited from NAME's account") leaves it the
      // owner's.
      const std::string_view before = lower.substr(0, at);
      const size_t debited = before.rfind("debited ");
      if (own && !rest.starts_with("y") && debited != std::string_view::npos &&
          before.find(". ", debited) == std::string_view::npos) {
        const std::string_view source = before.substr(debited + 8);
        own = source.starts_with("from ") && !source.starts_with("from your") &&
              !source.starts_with("from yr");
      }
      // An account the owner's money came from names the one credited another's ("credited to
      // account 0123… of NAME from your account ***456").
      const std::string_view sentence = rest.substr(0, rest.find(". "));
      if (!own || contains_any(sentence, {"from your account", "from your a/c", "from your acc"})) {
        return true;
      }
    }
  }
  return false;
}

// Money a bank says it deposited into the owner's own account ("has been deposited to Acc.
// ending with 3318", "deposited to Equity Account in favor of …"): from the party it names after
// "from", or else the owner's own deposit.
std::optional<KindGuess> deposited_to_own(const KeywordText& lower_text) {
  if (!lower_text.has("deposited to ")) return std::nullopt;
  const std::string_view lower = lower_text.text();
  const size_t at = lower.find("deposited to ");
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = lower.substr(at + 13);
  const size_t blank = rest.find(' ');
  const std::string_view next = rest.substr(blank == std::string_view::npos ? 0 : blank + 1);
  const bool own = rest.starts_with("acc") || rest.starts_with("a/c") || rest.starts_with("your") ||
                   next.starts_with("account");
  if (!own) return std::nullopt;
  // With no sender named in its sentence, a later sentence may name one ("… deposited to your
  // account. Received from JOHN"): the whole message then decides.
  const bool from = contains_any(rest.substr(0, 60), {" from ", " by "});
  // A payment cleared in from another bank ("KES 47500 Inward Clg EFT has been deposited to
  // account ending with …") is another's money, though it names no one.
  const std::string_view before = lower.substr(0, at);
  const bool cleared = contains_any(
      before, {"inward", "incoming", " eft ", "rtgs", "clearing", " clg ", "pesalink", "swift"});
  return KindGuess{from || cleared ? ImportKind::Income : ImportKind::TransferIn, from || cleared};
}

// Money sent to the owner's own account at a bank ("transferred UGX 100,000 from Mobile Money to
// your Stanbic account 9030…"): the bank named in the words before "account".
bool to_own_bank_account(const KeywordText& words) {
  // Money received "to your Equity account" came in.
  if (!words.has("to your ") || words.has("receive") ||
      !contains_any(words, {"transferred", "sent ", "moved"})) {
    return false;
  }
  const std::string_view lower = words.text();
  for (size_t at = lower.find("to your "); at != std::string_view::npos;
       at = lower.find("to your ", at + 1)) {
    const std::string_view rest = lower.substr(at + 8, 32);
    const size_t account = rest.find(" account");
    if (account == std::string_view::npos || account == 0) continue;
    const std::string bank = " " + std::string(rest.substr(0, account)) + " ";
    if (contains(bank, " bank ")) return true;
    for (std::string_view name : kSigningBanks) {
      if (contains(bank, " " + std::string(name) + " ")) return true;
    }
  }
  return false;
}

}  // namespace tindo::message
