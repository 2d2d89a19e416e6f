#pragma once

// Moves between the owner's own places: wallet, bank, savings, loans, cards.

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

#include "base/dates.hpp"
#include "base/text.hpp"
#include "momo/import_records.hpp"
#include "momo/keywords.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

struct KindGuess {
  ImportKind kind;
  bool from_keyword;
};

std::optional<std::string> own_account_name(std::string_view norm, const KeywordText& lower);
std::string between_blanks(std::string_view name);
[[gnu::flatten]] bool names_bank(std::string_view payee);
std::optional<size_t> words_among(std::string_view text, std::initializer_list<Keyword> words);
// A bank named by its short name and the number of its paybill ("KCB 1"): `lower` is the
// lower-cased name between blanks.
// Named alone too, or with only its country and company words ("STANBIC", "ABSA UGANDA",
// "HOUSING FINANCE", "DFCU LTD"): a shop that bears a bank's word has words of its own
// ("EQUITY HARDWARE").
// Banks whose short name is two words or three.
inline constexpr std::string_view kTwoWordBanks[] = {"housing finance ", "bank of africa "};

bool bank_short_name(std::string_view lower);
[[gnu::flatten]] bool names_own_loan_or_savings(std::string_view payee);
// A withdrawal charge named on a send ("CashOut fee") is no withdrawal.
inline const std::initializer_list<std::string_view> kWithdrawalFees = {
    "cashout fee",    "cash out fee", "cash-out fee",
    "withdrawal fee", "withdraw fee", "withdrawal charge"};

std::string without_withdrawal_fees(std::string_view lower);
bool has_mark(std::string_view lower, std::string_view mark);
std::optional<bool> bank_way_word(const KeywordText& words);
bool savings_to_wallet(const KeywordText& lower);
bool moved_into_mpesa(const KeywordText& lower);
bool to_named_pocket(const KeywordText& words);
bool wallet_to_savings(const KeywordText& lower);
bool withdrawn_from_pocket(const KeywordText& lower);
bool passive_with_own_account(std::string_view lower, std::string_view place);
bool loan_to_wallet(const KeywordText& lower);
bool deposited_for_another(const KeywordText& lower);
bool received_by_other(const KeywordText& lower);
bool takes_cash_at_agent(const KeywordText& lower);
bool repays_loan(const KeywordText& lower);
bool debited_at_branch(const KeywordText& lower);
bool takes_out_sum(const KeywordText& lower);
bool withdrawal_noted_in_receipt(const KeywordText& lower);
bool says_withdrawal(const KeywordText& lower);
bool credited_elsewhere(std::string_view lower);
std::optional<KindGuess> deposited_to_own(const KeywordText& lower_text);
bool to_own_bank_account(const KeywordText& words);

}  // namespace tindo::message
