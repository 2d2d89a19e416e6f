#pragma once

#include <optional>
#include <string_view>

// The statement's own wording around a name: what moved and how, the channel, the card's
// merchant and its place, the agent's place.
namespace tindo::statement {

// The text without the statement's wording before and after the name: "ATM WDL KIMIHURURA
// BRANCH", "SALARY SEPT 2024 UMWEZI LTD", "Cash Out at Agent JOSEPHINE MASSAWE", "M-Shwari
// Deposit", "MPESA TRF FROM GRACE NJERI". Empty when the text is only wording ("Cash deposit").
std::string_view without_wording(std::string_view s);

// Whether a narration begins with words that say a card paid: "POS PURCHASE …", "CARD …".
bool is_card_wording(std::string_view text);

// A card payment's merchant without the place its terminal gives after it: the words from the
// first that holds a digit on ("KN 4 AVE", "PLOT 12"), and the town and the street's or the
// country's code of one or two capitals before them or at the end ("SHOPRITE LUGOGO UG",
// "CARREFOUR JUNCTION NAIROBI KE"), as long as a word of the merchant is left.
std::string_view without_place(std::string_view merchant);

// A card paid through the wallet's card gateway names its merchant in the gateway's account
// field, before the card's reference and the merchant's town: "M-PESA GlobalPay Acc. Spotify
// P3E3367B5B Stockholm SE". The merchant, or nothing when the text is no such payment.
std::optional<std::string_view> gateway_merchant(std::string_view s, std::string_view lower);

// Whether a row's details say an agent: "Customer Withdrawal At Agent Till", "AGENT DEPOSIT".
bool names_agent(std::string_view details);

// An agent's name in capitals and the place it stands after it in other letters: "NESTPARK
// CAPITAL North Rift Eldoret Cbd Zion". The capital words; any other text stays whole, and so
// does one word after the capitals, a name's own ("ABC Ltd").
std::string_view without_agent_place(std::string_view name);

}  // namespace tindo::statement
