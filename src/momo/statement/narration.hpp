#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "momo/statement/numbers.hpp"

// A bank's or a wallet's narration read for the other party's name: the fields it parts with
// marks, the bank or wallet the money went through, and the two sides of a transfer. Each
// takes a text and gives the name in it, or the text whole.
namespace tindo::statement {

// The name among a narration's fields parted by "#", "|", dashes after codes, slashes after a
// channel's code, colons, or after an agent's "=>" or before its "T-BY:"; the text whole when it
// has no such fields.
std::string_view name_field(std::string_view s);

// "JOHN DOE/0772123456" or "0772123456/JOHN DOE": the name on one side of a lone slash.
std::string_view name_beside_slashed_number(std::string_view s);

// "RTGS OUTWARD/NAKATO SARAH/HOUSE RENT": the first field of two slashes or more that is
// neither wording, a number nor a bank or wallet.
std::string_view name_among_slashed_fields(std::string_view s);

// The name without the bank or wallet the money went through after it ("PESALINK TO MARY
// ATIENO KCB"); `least`, the words the name keeps at the least.
std::string_view without_trailing_provider(std::string_view s, size_t least = 1);

// "NURU ISSA - Mixx by Yas (Tigo Pesa) (25571XXXXXXX)": the name before the dash and the
// other party's bank or wallet.
std::string_view without_provider_tail(std::string_view s);

// The two sides a bank's transfer names, "… FROM MSITU TO MSITU CONSULTING LIMITED  Transfer t":
// the words between "from" and "to", and those after "to" up to a run of blanks.
struct Sides {
  std::string_view from;
  std::string_view to;
};
std::optional<Sides> sides_of(std::string_view s);

// Whether the two sides are one party: the words of one begin the other's, in any letter case.
bool one_party(const Sides& sides);

}  // namespace tindo::statement
