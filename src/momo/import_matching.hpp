#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/db.hpp"
#include "momo/import_records.hpp"

namespace tindo {

// One thing an income may pay: money owed or a pending order, with what it still waits for.
struct MatchCandidate {
  std::string name;
  std::string phone;  // empty for orders
  std::string what;
  std::string kind;  // "owed" or "order"
  int64_t id = 0;
  int64_t due = 0;
};

// Proposes, for each message in order, its accounts, category and scope (a payee rule before
// the reader's hint), whether its reference is already saved or on an earlier message, and for
// incomes the money owed or pending order it most likely pays. `default_account` serves messages
// whose provider names no account. Only reads. Throws SQLite::Exception when the payee-rule,
// duplicate or candidate reads fail, Error("That amount is too large") for dues beyond 64 bits.
std::vector<ImportItem> match_import_items(Db& db, std::vector<ParsedMovement> messages,
                                           std::optional<int64_t> default_account);

// The first active account of `kind` by id; nothing when none (or the read fails).
std::optional<int64_t> first_account_of_kind(Db& db, const std::string& kind);

// Whether the message names the candidate: the last 9 digits of its phone inside the
// message's digits, or a significant word shared by its name and the payee.
bool names_match(std::string_view payee, std::string_view raw, const MatchCandidate& candidate);

// The lower-cased words of 3 bytes or more of a text, stop words ("ltd", "shop", …) and
// plain numbers left out.
std::vector<std::string> significant_words(std::string_view text);

}  // namespace tindo
