#pragma once

#include <optional>
#include <string_view>

namespace tindo {

// What a transaction does to its account: money in, money out, or moved to another account.
enum class TxKind { Income, Expense, Transfer };

// The text stored in `transactions.kind` and sent to the page: "income", "expense", "transfer".
const char* tx_kind_text(TxKind kind);

// The kind a stored or sent text names, or nothing for any other text. Pure.
std::optional<TxKind> read_tx_kind(std::string_view text);

}  // namespace tindo
