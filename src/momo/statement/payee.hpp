#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The payee of a row: the other party's name in its details or in a party's cell.
namespace tindo::statement {

constexpr size_t kPayeeLength = 60;

// The payee a row's details name; empty when they name nobody.
std::string payee_of(std::string_view details);

// The name in a cell that names the other party, as the owner saved it.
std::string party_name(std::string_view cell);

// The payee of a row whose details name no party ("LEDGER FEE", "CASH DEPOSIT"): the details
// themselves, a transfer's leading words cut, so that the owner's payee rules and the list still
// tell such rows apart.
std::string details_payee(std::string_view details);

// Whether a payee names no agent: only the wording of where the cash was taken and numbers
// ("at the agent", "till 5544", an agent's number alone), or nothing.
bool names_no_agent(std::string_view payee);

// Whether a payee names only the kinds of the places money moved between ("WALLET TO BANK").
bool names_only_places(std::string_view payee);

}  // namespace tindo::statement
