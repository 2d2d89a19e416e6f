#include "momo/import_kind.hpp"

#include "base/value_texts.hpp"

namespace tindo {
namespace {

// The page keeps the same texts: never change one here alone.
constexpr ValueText<ImportKind> kImportKindTexts[] = {
    {ImportKind::Income, "income"},
    {ImportKind::Expense, "expense"},
    {ImportKind::TransferIn, "transfer_in"},
    {ImportKind::TransferOut, "transfer_out"},
};

}  // namespace

const char* import_kind_text(ImportKind kind) { return text_of(kImportKindTexts, kind); }

std::optional<ImportKind> read_import_kind(std::string_view text) {
  return value_of(kImportKindTexts, text);
}

}  // namespace tindo
