#include "books/tx_kind.hpp"

#include <utility>

namespace tindo {
namespace {

// The texts are in people's books: never change one.
constexpr std::pair<TxKind, const char*> kTxKindTexts[] = {
    {TxKind::Income, "income"},
    {TxKind::Expense, "expense"},
    {TxKind::Transfer, "transfer"},
};

}  // namespace

const char* tx_kind_text(TxKind kind) {
  for (const auto& [each, text] : kTxKindTexts) {
    if (each == kind) return text;
  }
  return "";
}

std::optional<TxKind> read_tx_kind(std::string_view text) {
  for (const auto& [kind, each] : kTxKindTexts) {
    if (text == each) return kind;
  }
  return std::nullopt;
}

}  // namespace tindo
