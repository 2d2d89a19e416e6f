#pragma once

#include <cstddef>
#include <string_view>

// The numbers and codes beside a name in a row's details: phones, tills and accounts, a
// transaction's code, a note of an id or a time after the name.
namespace tindo::statement {

// A digit or a mark of a phone, till or account number ("+256…", "0722****903").
bool is_number_mark(char c);

// A phone, till or account number, masked or not, in brackets or before a stop or comma.
bool is_number_word(std::string_view word);

// Whether the word at `at` of a lower-cased text, after a "no" or "number" and marks, holds a
// digit ("Acc. 5417", "A/C No: 0451"), but not a number in brackets.
bool number_follows(std::string_view lower, size_t at);

// Whether a text is the statement's note of another id or of the time rather than a name:
// "Sender TID", "Ref 5521", "on 12/03/2026", "at 10:42".
bool is_note(std::string_view text);

// Whether every word of a text holds a digit: codes, which name nobody.
bool only_codes(std::string_view s);

// A name without the transaction's code a bank writes after it: "SIMON KARIUKI TKC2J8M4RA".
std::string_view without_trailing_code(std::string_view name);

// Where a name stands beside a number, the name ("250788214907 Jean Bosco Niyonzima").
std::string_view name_beside_number(std::string_view s);

}  // namespace tindo::statement
