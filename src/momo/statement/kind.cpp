/*
 * Sorts rows into income, expense and transfers by the words of their details. kind_of_row joins
 * the word tests with the row's direction and with the caller's word on whether it is a charge.
 * The bank, status and as_transfer helpers stand apart from it, for callers to combine. The texts
 * given to the keyword tests must already be lower-cased, but names_a_bank and is_failed_status
 * handle letter case themselves.
 */
#include "momo/statement/kind.hpp"

#include <algorithm>

#include "base/text.hpp"
#include "momo/statement/kind_words.hpp"
#include "momo/statement/words.hpp"

namespace tindo::statement {

bool is_charge_text(std::string_view lower) {
  // A quick first test, so a new whole word must also contain an entry of kChargeWords or it is
  // never reached. "coffee" passes here through "fee" but fails the whole-word test.
  if (!contains_any(lower, kChargeWords)) return false;
  // A slash parts words too.
  for (std::string_view word : words_of(lower)) {
    for (size_t start = 0; start <= word.size();) {
      // With no slash left, the piece runs to the word's end and the next start ends the loop.
      // "duty/rtgs" gives "duty", which matches.
      const size_t end = std::min(word.find('/', start), word.size());
      if (is_any(word.substr(start, end - start), kChargeWholeWords)) return true;
      start = end + 1;
    }
  }
  return contains(lower, kChargePhrase);
}

bool says_own_account(const KeywordText& lower) {
  return lower.has(kEnOwnAccountMark) && contains_any(lower, kEnOwnAccountWords);
}

bool names_own_account(const KeywordText& lower) {
  return contains_any(lower, kOwnAccountProducts) ||
         (contains_any(lower, kOverdraftWords) && !contains_any(lower, kOverdraftPaidWords)) ||
         says_own_account(lower) || contains_any(lower, kEnPlacesMoves);
}

bool takes_cash_out(const KeywordText& lower) {
  // The machine words need the whole-word test too, since "treatment" contains "atm".
  return contains_any(lower, kEnCashOutWords) || contains_any(lower, kFrCashOutWords) ||
         (lower.has(kSwCashOutMark) && contains_any(lower, kSwCashOutWords)) ||
         (contains_any(lower, kMachineCashOutWords) && has_word(lower, kMachineCashOutWholeWords));
}

bool puts_cash_in(const KeywordText& lower) {
  return contains_any(lower, kEnCashInWords) ||
         (lower.has(kSwCashInMark) && contains_any(lower, kSwCashInWords)) ||
         (contains_any(lower, kEnDepositWords) &&
          (contains_any(lower, kEnDepositPlaces) || has_word(lower, kEnDepositMachines)));
}

ImportKind kind_of_row(bool out, const KeywordText& lower, bool charge) {
  // A charge skips both transfer tests, so an outgoing "withdrawal charge" is an expense although
  // it holds "withdraw".
  if (!charge && out && (names_own_account(lower) || takes_cash_out(lower))) {
    return ImportKind::TransferOut;
  }
  if (!charge && !out && (names_own_account(lower) || puts_cash_in(lower))) {
    return ImportKind::TransferIn;
  }
  return out ? ImportKind::Expense : ImportKind::Income;
}

bool names_a_bank(std::string_view payee) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const size_t n = kBankWord.size();
  auto word_at = [&](size_t i) {
    for (size_t j = 0; j < n; ++j) {
      if (ascii_lower(payee[i + j]) != kBankWord[j]) return false;
    }
    return true;
  };
  // The bound keeps word_at inside the payee, and a payee shorter than the word is never read.
  // Only ASCII letters join a word, so "BANK2" matches and "banker" does not.
  for (size_t i = 0; i + n <= payee.size(); ++i) {
    if (word_at(i) && (i == 0 || !letter(payee[i - 1])) &&
        (i + n == payee.size() || !letter(payee[i + n]))) {
      return true;
    }
  }
  return false;
}

bool is_failed_status(std::string_view status) {
  if (status.empty()) return false;
  const std::string lower = to_lower(status);
  return contains_any(lower, kEnFailedWords) || contains_any(lower, kSwFailedWords);
}

void as_transfer(ParsedMovement& record) {
  // Rows that are already transfers pass unchanged, so a second call does no harm.
  if (record.kind == ImportKind::Income) record.kind = ImportKind::TransferIn;
  if (record.kind == ImportKind::Expense) record.kind = ImportKind::TransferOut;
}

}  // namespace tindo::statement
