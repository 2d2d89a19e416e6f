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

Json cmd_save_product(Call& c) {
  return save_product(c.db(), c.args.record("product", read_product));
}

Json cmd_archive_product(Call& c) {
  archive_product(c.db(), c.args.integer("id"));
  return nullptr;
}

Json cmd_sell_product(Call& c) {
  return sale_json(sell_product(c.db(), c.args.integer("productId"), c.args.integer("qty"),
                                c.args.integer("accountId"), today()));
}

Json cmd_restock_product(Call& c) {
  return restock_product(c.db(), c.args.integer("productId"), c.args.integer("qty"),
                         c.args.integer("cost"), c.args.optional_integer("accountId"), today());
}

Json cmd_orders_page(Call& c) {
  c.reply_text = orders_page_text(c.db(), c.args.text("month"));
  return nullptr;
}

Json cmd_save_order(Call& c) {
  return save_order(c.db(), c.args.record("order", read_order_input));
}

Json cmd_set_order_status(Call& c) {
  set_order_status(c.db(), c.args.integer("id"), read_order_status(c.args.text("status")));
  return nullptr;
}

Json cmd_delete_order(Call& c) {
  delete_order(c.db(), c.args.integer("id"));
  return nullptr;
}

Json cmd_post_order(Call& c) {
  return posted_order_json(
      post_order(c.db(), c.args.integer("id"), c.args.integer("accountId"), c.args.text("date")));
}

Json cmd_create_invoice(Call& c) {
  return create_invoice(c.db(), c.args.record("invoice", read_invoice_input), today());
}

Json cmd_invoice_messages(Call& c) {
  const std::string day = today();
  const Invoice invoice = load_invoice(c.db(), c.args.integer("id"), day);
  return invoice_messages_json(invoice_messages(invoice,
                                                c.args.optional_text("lang").value_or("en"), day,
                                                owner_phone_country(c.db()).calling_code));
}

// Lays the invoice out under the database mutex, then writes the file without it.
Json cmd_save_invoice_pdf(Call& c) {
  const int64_t id = c.args.integer("id");
  std::string name;
  std::string bytes;
  with_books(c.app, [&](Db& db) {
    const Invoice invoice = load_invoice(db, id, today());
    name = invoice_file_name(invoice.number);
    bytes = invoice_pdf(invoice);
    return Json();
  });
  return save_to_destination(c.args.optional_text("dest"), name, bytes);
}

// Touches no books: the link goes to the desktop's opener as one argument.
Json cmd_open_message(Call& c) {
  const std::string url = c.args.text("url");
  check_message_link(url);
  if (c.app.desktop == nullptr) throw Error("Tindo cannot open links here");
  c.app.desktop->open_url(url);
  return nullptr;
}

}  // namespace

std::vector<Command> shop_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  return {
      {"shop", S::Sync, L::Check, F::Generic, {}, cmd_shop},
      {"save_product",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<Product, read_product>("product")},
       cmd_save_product},
      {"archive_product", S::Sync, L::Check, F::Generic, {integer_arg("id")}, cmd_archive_product},
      {"sell_product",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("productId"), integer_arg("qty"), integer_arg("accountId")},
       cmd_sell_product},
      {"restock_product",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("productId"), integer_arg("qty"), integer_arg("cost"),
        optional_integer_arg("accountId")},
       cmd_restock_product},
      {"orders_page", S::Sync, L::Check, F::Generic, {text_arg("month")}, cmd_orders_page},
      {"save_order",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<OrderInput, read_order_input>("order")},
       cmd_save_order},
      {"set_order_status",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id"), text_arg("status")},
       cmd_set_order_status},
      {"delete_order", S::Sync, L::Check, F::Generic, {integer_arg("id")}, cmd_delete_order},
      {"post_order",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id"), integer_arg("accountId"), text_arg("date")},
       cmd_post_order},
      {"create_invoice",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<InvoiceInput, read_invoice_input>("invoice")},
       cmd_create_invoice},
      {"invoice_messages",
       S::Sync,
       L::Check,
       F::Generic,
       {integer_arg("id"), optional_text_arg("lang")},
       cmd_invoice_messages},
      {"open_message", S::Sync, L::None, F::Own, {text_arg("url")}, cmd_open_message},
      {"save_invoice_pdf",
       S::Sync,
       L::Check,
       F::Own,
       {integer_arg("id"), optional_text_arg("dest")},
       cmd_save_invoice_pdf},
  };
}

}  // namespace tindo
