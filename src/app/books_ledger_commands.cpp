/*
 * Handles the commands that change or list transactions, accounts and categories, and the CSV
 * export. Arguments are checked and read into a struct before a body runs, and the body passes
 * them to one function of the books. Except for the export, bodies work on the connection that the
 * Generic frame lends them, so they must not keep it after returning.
 */
#include "app/books_ledger_commands.hpp"

#include <nlohmann/json.hpp>

#include "base/destination.hpp"
#include "books/accounts.hpp"
#include "books/categories.hpp"
#include "books/csv.hpp"
#include "books/query.hpp"
#include "books/transaction_writer.hpp"
#include "books/transactions.hpp"

namespace tindo {
namespace {

struct SaveTransactionArgs {
  TxInput tx;
  void map(ArgMap& m) { m.record<read_tx_input>("tx", tx); }
};

Json cmd_save_transaction(Call& c, const SaveTransactionArgs& a) {
  return write_transaction(c.db(), a.tx);
}

Json cmd_delete_transaction(Call& c, const IdArgs& a) {
  delete_transaction(c.db(), a.id);
  return nullptr;
}

// Shared by the list and its totals, so both read the same JSON filter in the same way.
struct FilterArgs {
  TxFilter filter;
  void map(ArgMap& m) { m.record<read_tx_filter>("filter", filter); }
};

// transactions_text already delivers finished text, which run_command moves into the reply's text;
// the null returned here only fills the value.
Json cmd_list_transactions(Call& c, const FilterArgs& a) {
  c.reply_text = transactions_text(c.db(), a.filter);
  return nullptr;
}

// The count and totals of every matching row, for the head line of a list that stops at its
// limit.
Json cmd_transaction_totals(Call& c, const FilterArgs& a) {
  return tx_totals_json(transaction_totals(c.db(), a.filter));
}

// The text is built under the database mutex; the file is written after it is released.
Json cmd_export_csv(Call& c, const DestArgs& a) {
  std::string text;
  // An Own body has no connection in its call, so it enters with_books itself and carries the text
  // out by reference.
  with_books(c.app, [&](Db& db) {
    text = export_transactions_csv(db);
    return Json(nullptr);
  });
  return save_to_destination(c.app.env, a.dest, csv_file_name(), text);
}

// Only id may be missing or null. The zero beside opening_balance is no fallback for callers: a
// call with name and kind but no openingBalance is refused with "missing required key
// openingBalance".
struct SaveAccountArgs {
  std::optional<int64_t> id;
  std::string name;
  std::string kind;
  int64_t opening_balance = 0;
  void map(ArgMap& m) {
    m("id", id)("name", name)("kind", kind)("openingBalance", opening_balance);
  }
};

Json cmd_save_account(Call& c, const SaveAccountArgs& a) {
  return save_account(c.db(), a.id, a.name, a.kind, a.opening_balance);
}

Json cmd_archive_account(Call& c, const IdArgs& a) {
  archive_account(c.db(), a.id);
  return nullptr;
}

struct SetupAccountsArgs {
  std::vector<SetupAccount> accounts;
  void map(ArgMap& m) { m.record<read_setup_account>("accounts", accounts); }
};

Json cmd_setup_accounts(Call& c, const SetupAccountsArgs& a) {
  setup_accounts(c.db(), a.accounts);
  return nullptr;
}

struct SaveCategoryArgs {
  Category category;
  void map(ArgMap& m) { m.record<read_category>("category", category); }
};

Json cmd_save_category(Call& c, const SaveCategoryArgs& a) {
  return save_category(c.db(), a.category);
}

Json cmd_archive_category(Call& c, const IdArgs& a) {
  archive_category(c.db(), a.id);
  return nullptr;
}

}  // namespace

// export_csv is the one row with its own frame: under Generic the books would stay held while the
// file is written.
std::vector<Command> books_ledger_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_delete_transaction>("delete_transaction", S::Sync, L::Check, F::Generic),
      bind<cmd_save_transaction>("save_transaction", S::Sync, L::Check, F::Generic),
      bind<cmd_list_transactions>("list_transactions", S::Sync, L::Check, F::Generic),
      bind<cmd_transaction_totals>("transaction_totals", S::Sync, L::Check, F::Generic),
      bind<cmd_export_csv>("export_csv", S::Sync, L::Check, F::Own),
      bind<cmd_save_account>("save_account", S::Sync, L::Check, F::Generic),
      bind<cmd_archive_account>("archive_account", S::Sync, L::Check, F::Generic),
      bind<cmd_setup_accounts>("setup_accounts", S::Sync, L::Check, F::Generic),
      bind<cmd_save_category>("save_category", S::Sync, L::Check, F::Generic),
      bind<cmd_archive_category>("archive_category", S::Sync, L::Check, F::Generic),
  };
  // clang-format on
}

}  // namespace tindo
