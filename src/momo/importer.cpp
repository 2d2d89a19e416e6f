#include "momo/importer.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "books/categories.hpp"
#include "books/settings.hpp"
#include "books/transaction_writer.hpp"
#include "books/wallets.hpp"
#include "owed/receivables.hpp"

namespace tindo {
namespace {

constexpr char kSmsNote[] = "Imported from SMS";

void link_income(Db& db, const Match& match, int64_t income_id, const ImportItem& item,
                 PostOrderWithSale post_order_with_sale) {
  if (match.kind == "owed") {
    apply_receivable_payment(db, match.id, income_id, item.amount, check_date(item.date));
    return;
  }
  if (match.kind == "order") {
    post_order_with_sale(db, match.id, income_id, item.date);
    return;
  }
  throw Error("Unknown match");
}

// Keeps the newest balance a message reported for the wallet; an equal date replaces it.
void keep_wallet_balance(Db& db, int64_t account_id, int64_t balance, const std::string& date) {
  const auto stored = sms_balance(db, account_id);
  if (stored && stored->second > date) return;
  set_meta(db, meta::sms_balance_key(account_id), std::to_string(balance) + "|" + date);
}

// Whether a message's balance is the wallet's own: a message reports its own provider's
// wallet, so booked to another provider's wallet (where the owner keeps no wallet of its
// provider's name) its balance says nothing of this one. A text that names no provider counts.
bool reports_on_wallet(Db& db, int64_t account_id, const std::string& provider) {
  if (provider.empty()) return true;
  Query q(db, "SELECT name FROM accounts WHERE id=?1");
  q.bind(1, account_id);
  return q.executeStep() && q.getColumn(0).getString() == provider;
}

// The books keep one kind of transfer: a move into or out of the wallet is a transfer between
// two of the owner's accounts.
TxKind tx_kind_of(ImportKind kind) {
  switch (kind) {
    case ImportKind::Income:
      return TxKind::Income;
    case ImportKind::Expense:
      return TxKind::Expense;
    case ImportKind::TransferIn:
    case ImportKind::TransferOut:
      break;
  }
  return TxKind::Transfer;
}

TxInput transaction_of(Db& db, const ImportItem& item, bool linked) {
  TxInput tx;
  tx.date = item.date;
  // An item whose kind the page named wrongly has none, and the writer refuses it.
  if (item.kind) tx.kind = tx_kind_of(*item.kind);
  tx.amount = item.amount;
  tx.fee = item.fee;
  tx.account_id = *item.account_id;
  tx.to_account_id = item.to_account_id;
  tx.category_id = item.category_id;
  tx.scope = item.scope;
  tx.payee = item.payee;
  tx.note = item.source.empty() ? kSmsNote : item.source;
  tx.reference = item.reference;
  if (linked) {
    tx.scope = "business";
    if (item.matched->kind == "owed") {
      if (const auto client_payments = category_id_by_name(db, "Client Payments")) {
        tx.category_id = client_payments;
      }
    }
  }
  return tx;
}

}  // namespace

ImportResult import_parsed(Db& db, const std::vector<ImportItem>& items,
                           PostOrderWithSale post_order_with_sale) {
  ImportResult result;
  // One transaction for the whole list, so an answer with an error has saved nothing and a
  // retry cannot save an item twice.
  Savepoint transaction(db, "import_parsed");
  for (const ImportItem& item : items) {
    if (item.duplicate || !item.account_id) continue;
    const bool linked = item.kind == ImportKind::Income && item.matched.has_value();
    int64_t tx_id = 0;
    try {
      tx_id = write_transaction(db, transaction_of(db, item, linked));
    } catch (const std::exception&) {
      continue;  // refused by the writer: dropped without a word, as the owner expects
    }
    if (item.balance) {
      const bool into_wallet = item.kind == ImportKind::TransferIn;
      const std::optional<int64_t> wallet = into_wallet ? item.to_account_id : item.account_id;
      if (wallet && reports_on_wallet(db, *wallet, item.provider)) {
        keep_wallet_balance(db, *wallet, *item.balance, check_date(item.date));
      }
    }
    if (linked) {
      db.exec("SAVEPOINT link");
      bool done = false;
      try {
        link_income(db, *item.matched, tx_id, item, post_order_with_sale);
        done = true;
      } catch (const std::exception&) {
        // The income stays, unlinked.
      }
      if (done) {
        db.exec("RELEASE link");
        ++result.matched;
      } else {
        db.exec("ROLLBACK TO link; RELEASE link");
      }
    }
    ++result.saved;
  }
  transaction.release();
  return result;
}

}  // namespace tindo
