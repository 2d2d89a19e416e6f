/*
 * Turns the shop's commands into calls on the shop code and their results into replies. A command
 * with arguments has a struct whose map() pairs each argument name with a field; the handler
 * passes the fields on, in most cases with c.db(), and returns JSON, or null when there is nothing
 * to tell. Dates that mean the present day are read from today() here and handed down. The
 * handlers are local to this file, so a command exists only once it has a row in shop_commands().
 */
#include "app/shop_commands.hpp"

#include "base/clock.hpp"
#include "base/destination.hpp"
#include "base/error.hpp"
#include "shop/invoice_messages.hpp"
#include "shop/invoice_pdf.hpp"
#include "shop/invoices.hpp"
#include "shop/orders.hpp"
#include "shop/posting.hpp"
#include "shop/products.hpp"

namespace tindo {
namespace {

Json cmd_shop(Call& c) { return shop_page_json(shop_page(c.db(), today())); }

struct SaveProductArgs {
  Product product;
  void map(ArgMap& m) { m.record<read_product>("product", product); }
};

Json cmd_save_product(Call& c, const SaveProductArgs& a) { return save_product(c.db(), a.product); }

Json cmd_archive_product(Call& c, const IdArgs& a) {
  archive_product(c.db(), a.id);
  return nullptr;
}

struct SellProductArgs {
  int64_t product_id = 0;
  int64_t qty = 0;
  int64_t account_id = 0;
  void map(ArgMap& m) { m("productId", product_id)("qty", qty)("accountId", account_id); }
};

// The sale is dated today; unlike cmd_post_order, the caller cannot name another day.
Json cmd_sell_product(Call& c, const SellProductArgs& a) {
  return sale_json(sell_product(c.db(), a.product_id, a.qty, a.account_id, today()));
}

struct RestockProductArgs {
  int64_t product_id = 0;
  int64_t qty = 0;
  int64_t cost = 0;
  // Handed on still empty when no account was named, so restock_product decides what that means.
  std::optional<int64_t> account_id;
  void map(ArgMap& m) {
    m("productId", product_id)("qty", qty)("cost", cost)("accountId", account_id);
  }
};

Json cmd_restock_product(Call& c, const RestockProductArgs& a) {
  return restock_product(c.db(), a.product_id, a.qty, a.cost, a.account_id, today());
}

// The page travels as text in c.reply_text instead of a Json value; the null returned carries
// nothing.
Json cmd_orders_page(Call& c, const MonthArgs& a) {
  c.reply_text = orders_page_text(c.db(), a.month);
  return nullptr;
}

struct SaveOrderArgs {
  OrderInput order;
  void map(ArgMap& m) { m.record<read_order_input>("order", order); }
};

Json cmd_save_order(Call& c, const SaveOrderArgs& a) { return save_order(c.db(), a.order); }

struct SetOrderStatusArgs {
  int64_t id = 0;
  std::string status;
  void map(ArgMap& m) { m("id", id)("status", status); }
};

// read_order_status turns the text into a status before set_order_status is entered, so a text it
// throws on changes no order.
Json cmd_set_order_status(Call& c, const SetOrderStatusArgs& a) {
  set_order_status(c.db(), a.id, read_order_status(a.status));
  return nullptr;
}

Json cmd_delete_order(Call& c, const IdArgs& a) {
  delete_order(c.db(), a.id);
  return nullptr;
}

struct PostOrderArgs {
  int64_t id = 0;
  int64_t account_id = 0;
  std::string date;
  void map(ArgMap& m) { m("id", id)("accountId", account_id)("date", date); }
};

Json cmd_post_order(Call& c, const PostOrderArgs& a) {
  return posted_order_json(post_order(c.db(), a.id, a.account_id, a.date));
}

struct CreateInvoiceArgs {
  InvoiceInput invoice;
  void map(ArgMap& m) { m.record<read_invoice_input>("invoice", invoice); }
};

Json cmd_create_invoice(Call& c, const CreateInvoiceArgs& a) {
  return create_invoice(c.db(), a.invoice, today());
}

struct InvoiceMessagesArgs {
  int64_t id = 0;
  std::optional<std::string> lang;
  void map(ArgMap& m) { m("id", id)("lang", lang); }
};

Json cmd_invoice_messages(Call& c, const InvoiceMessagesArgs& a) {
  // One reading of the date serves both the loading and the messages. With two, a call made across
  // midnight could load the invoice as of the 31st and word its messages as of the 1st.
  const std::string day = today();
  const Invoice invoice = load_invoice(c.db(), a.id, day);
  return invoice_messages_json(invoice_messages(invoice, a.lang.value_or("en"), day,
                                                owner_phone_country(c.db()).calling_code));
}

struct SaveInvoicePdfArgs {
  int64_t id = 0;
  std::optional<std::string> dest;
  void map(ArgMap& m) { m("id", id)("dest", dest); }
};

// Lays the invoice out under the database mutex, then writes the file without it.
Json cmd_save_invoice_pdf(Call& c, const SaveInvoicePdfArgs& a) {
  std::string name;
  std::string bytes;
  // The callback's own Json is empty and ignored. The results leave through the captured `name`
  // and `bytes`, which hold everything the write below needs once the Db is out of reach.
  with_books(c.app, [&](Db& db) {
    const Invoice invoice = load_invoice(db, a.id, today());
    name = invoice_file_name(invoice.number);
    bytes = invoice_pdf(invoice);
    return Json();
  });
  return save_to_destination(c.app.env, a.dest, name, bytes);
}

// Touches no books: the link goes to the desktop's opener as one argument.
Json cmd_open_message(Call& c, const UrlArgs& a) {
  // It gives no result to test, so a refusal can only come as an exception. Keep it ahead of
  // open_url, or a refused link would already have been handed over.
  check_message_link(a.url);
  if (c.app.desktop == nullptr) throw Error("Tindo cannot open links here");
  c.app.desktop->open_url(a.url);
  return nullptr;
}

}  // namespace

// Each row ties a handler to its command name and says how it runs. The handlers that call c.db()
// are the Frame::Generic rows, and a new one that does so belongs with them. The two Frame::Own
// rows do without c.db(): open_message needs no books, and save_invoice_pdf opens them itself
// through with_books, for the layout alone.
std::vector<Command> shop_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_shop>("shop", S::Sync, L::Check, F::Generic),
      bind<cmd_save_product>("save_product", S::Sync, L::Check, F::Generic),
      bind<cmd_archive_product>("archive_product", S::Sync, L::Check, F::Generic),
      bind<cmd_sell_product>("sell_product", S::Sync, L::Check, F::Generic),
      bind<cmd_restock_product>("restock_product", S::Sync, L::Check, F::Generic),
      bind<cmd_orders_page>("orders_page", S::Sync, L::Check, F::Generic),
      bind<cmd_save_order>("save_order", S::Sync, L::Check, F::Generic),
      bind<cmd_set_order_status>("set_order_status", S::Sync, L::Check, F::Generic),
      bind<cmd_delete_order>("delete_order", S::Sync, L::Check, F::Generic),
      bind<cmd_post_order>("post_order", S::Sync, L::Check, F::Generic),
      bind<cmd_create_invoice>("create_invoice", S::Sync, L::Check, F::Generic),
      bind<cmd_invoice_messages>("invoice_messages", S::Sync, L::Check, F::Generic),
      bind<cmd_open_message>("open_message", S::Sync, L::None, F::Own),
      bind<cmd_save_invoice_pdf>("save_invoice_pdf", S::Sync, L::Check, F::Own),
  };
  // clang-format on
}

}  // namespace tindo
