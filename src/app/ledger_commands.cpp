/*
 * Answers the page's commands on transactions, accounts and categories: each body reads its
 * arguments by key from c.args, calls one function of the books and turns the result into JSON.
 * ledger_commands pairs each body with specs that check a call before the body runs. The body then
 * reads the same keys itself, so a key, its type and its reader must agree in both places. The
 * generic frame holds the database mutex and saves after a change; the CSV export alone takes the
 * mutex itself.
 */
#include "app/ledger_commands.hpp"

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

Json cmd_save_transaction(Call& c) {
  // The reader throws on a malformed "tx" before write_transaction is entered, so a bad record
  // writes nothing.
  return write_transaction(c.db(), c.args.record("tx", read_tx_input));
}

Json cmd_delete_transaction(Call& c) {
  delete_transaction(c.db(), c.args.integer("id"));
  return nullptr;
}

Json cmd_list_transactions(Call& c) {
  // Made an array at once, so that a filter matching nothing answers [] and not null.
  Json rows = Json::array();
  // Rows are turned into JSON as they are visited; no list of TxRow is gathered here first.
  visit_transactions(c.db(), c.args.record("filter", read_tx_filter),
                     [&](const TxRow& row) { rows.push_back(tx_row_json(row)); });
  return rows;
}

// The count and totals of every matching row, for the head line of a list that stops at its
// limit.
Json cmd_transaction_totals(Call& c) {
  return tx_totals_json(transaction_totals(c.db(), c.args.record("filter", read_tx_filter)));
}

// The text is built under the database mutex; the file is written after it is released.
Json cmd_export_csv(Call& c) {
  // Declared outside the lambda because it must outlive the lock: filled while the mutex is held,
  // written to disk afterwards.
  std::string text;
  // Uses the connection with_books hands over, since c.connection is set only under the generic
  // frame.
  with_books(c.app, [&](Db& db) {
    text = export_transactions_csv(db);
    return Json(nullptr);
  });
  // With "dest" missing or null the file goes to the downloads folder under csv_file_name(), and
  // the reply is the full path; otherwise the reply is the destination as it was given.
  return save_to_destination(c.args.optional_text("dest"), csv_file_name(), text);
}

Json cmd_save_account(Call& c) {
  // A missing or null "id" arrives as an empty optional; the other three keys are required.
  return save_account(c.db(), c.args.optional_integer("id"), c.args.text("name"),
                      c.args.text("kind"), c.args.integer("openingBalance"));
}

Json cmd_archive_account(Call& c) {
  archive_account(c.db(), c.args.integer("id"));
  return nullptr;
}

Json cmd_setup_accounts(Call& c) {
  // The list is read to its end before setup_accounts is called, so one bad item stops the command
  // before an account is written.
  setup_accounts(c.db(), c.args.list("accounts", read_setup_account));
  return nullptr;
}

Json cmd_save_category(Call& c) {
  return save_category(c.db(), c.args.record("category", read_category));
}

Json cmd_archive_category(Call& c) {
  archive_category(c.db(), c.args.integer("id"));
  return nullptr;
}

}  // namespace

std::vector<Command> ledger_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // Every row runs on the main thread and is refused while the books are locked. export_csv must
  // stay Own: under the generic frame the mutex would be held for the whole body, the file write
  // included.
  return {
      {"delete_transaction",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id")},
       cmd_delete_transaction},
      {"save_transaction",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<TxInput, read_tx_input>("tx")},
       cmd_save_transaction},
      {"list_transactions",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<TxFilter, read_tx_filter>("filter")},
       cmd_list_transactions},
      {"transaction_totals",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<TxFilter, read_tx_filter>("filter")},
       cmd_transaction_totals},
      {"export_csv", S::Sync, L::Check, F::Own, {optional_text_arg("dest")}, cmd_export_csv},
      {"save_account",
       S::Sync,
       L::Check,
       F::Generic,
       {optional_integer_arg("id"), text_arg("name"), text_arg("kind"),
        integer_arg("openingBalance")},
       cmd_save_account},
      {"archive_account", S::Sync, L::Check, F::Generic, {integer_arg("id")}, cmd_archive_account},
      {"setup_accounts",
       S::Sync,
       L::Check,
       F::Generic,
       {list_arg<SetupAccount, read_setup_account>("accounts")},
       cmd_setup_accounts},
      {"save_category",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<Category, read_category>("category")},
       cmd_save_category},
      {"archive_category",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id")},
       cmd_archive_category},
  };
}

}  // namespace tindo
