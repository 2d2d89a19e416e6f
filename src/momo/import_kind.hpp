#pragma once

#include <optional>
#include <string_view>

namespace tindo {

// Which way a movement read from a message or a statement row went: money in, money out, or
// moved between the wallet and another of the owner's own accounts (cash, savings, a loan),
// into the wallet or out of it.
enum class ImportKind { Income, Expense, TransferIn, TransferOut };

// Whether money of this kind came into the wallet.
inline bool comes_in(ImportKind kind) {
  return kind == ImportKind::Income || kind == ImportKind::TransferIn;
}

// The text sent to the page and taken back from it: "income", "expense", "transfer_in",
// "transfer_out".
const char* import_kind_text(ImportKind kind);

// The kind a text from the page names, or nothing for any other text. Pure.
std::optional<ImportKind> read_import_kind(std::string_view text);

}  // namespace tindo
