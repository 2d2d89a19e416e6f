#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "momo/statement/cells.hpp"
#include "momo/statement/header_words.hpp"
#include "momo/statement/statement_reader.hpp"

// The header row and the roles its texts give the columns.
namespace tindo::statement {

// The roles in their fixed order, for the array form and the JSON writer.
constexpr std::array<std::pair<const char*, Role>, 8> kRoles = {{
    {"date", &Mapping::date},
    {"details", &Mapping::details},
    {"amount", &Mapping::amount},
    {"money_in", &Mapping::money_in},
    {"money_out", &Mapping::money_out},
    {"direction", &Mapping::direction},
    {"fee", &Mapping::fee},
    {"reference", &Mapping::reference},
}};

// A header as its roles are read: lower-cased, its words parted by single blanks (a header
// split over two lines is one, "TRANSACTION_TYPE" is two words), and what it adds in brackets
// left out ("Amount (RWF)", "Party (Name)", "Counterparty [Name/No.]"), unless that is all it
// holds.
std::string header_key(std::string_view header);

// The role a header key gives its column (see kHeaderTables); nothing for a balance column or a
// header no table knows.
Role role_of_header(std::string_view h);

// Whether a header key names the column of the other party of each row (see kPartyHeaders).
bool is_party_header(std::string_view h);

// Whether the mapping gives the column a role.
bool is_mapped(const Mapping& m, size_t column);

// The first of the first rows whose cells name a date column and an amount column.
std::optional<size_t> header_row(std::span<const CellRow> rows);

}  // namespace tindo::statement
