#include "books/tx_kind.hpp"

#include "base/value_texts.hpp"

namespace tindo {
namespace {

// The texts are in people's books: never change one.
constexpr ValueText<TxKind> kTxKindTexts[] = {
    {TxKind::Income, "income"},
    {TxKind::Expense, "expense"},
    {TxKind::Transfer, "transfer"},
};

}  // namespace

const char* tx_kind_text(TxKind kind) { return text_of(kTxKindTexts, kind); }

std::optional<TxKind> read_tx_kind(std::string_view text) { return value_of(kTxKindTexts, text); }

}  // namespace tindo
