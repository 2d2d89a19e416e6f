#pragma once

#include <string_view>

#include "momo/import_records.hpp"
#include "momo/keywords.hpp"

// The kind of a row: income, expense, or money moved between the owner's own places.
namespace tindo::statement {

// Whether a row's lower-cased details are only the charge of another row: M-PESA statements
// list a payment and its charge as two rows under one receipt number.
bool is_charge_text(std::string_view lower);

// Savings, loan and overdraft accounts kept beside the wallet: money moved to or from one of
// them stays the owner's.
bool names_own_account(const KeywordText& lower);

// Whether the text says the owner's own account ("own account", "own a/c").
bool says_own_account(const KeywordText& lower);

// Cash the owner took out at an agent or a cash machine.
bool takes_cash_out(const KeywordText& lower);

// Cash the owner paid in at an agent or a cash machine.
bool puts_cash_in(const KeywordText& lower);

// The kind of a row from its lower-cased details and direction: cash moved at an agent or a
// cash machine, and money moved to or from the owner's savings, loan or overdraft account,
// are transfers; a charge never is.
ImportKind kind_of_row(bool out, const KeywordText& lower, bool charge);

// A bank named as the other side of a wallet's movement is the owner's own account there:
// "bank" as a word of the payee, in any letter case.
bool names_a_bank(std::string_view payee);

// A status that says the movement never happened, or was undone.
bool is_failed_status(std::string_view status);

// Money that moved between the owner's own places: income and expense become transfers.
void as_transfer(ParsedMovement& record);

}  // namespace tindo::statement
