#include "shop/shop_commands.hpp"

#include "base/clock.hpp"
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
  return orders_page_json(month_orders(c.db(), c.args.text("month")));
}

Json cmd_save_order(Call& c) {
  return save_order(c.db(), c.args.record("order", read_order_input));
}

Json cmd_set_order_status(Call& c) {
  set_order_status(c.db(), c.args.integer("id"), c.args.text("status"));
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
  };
}

}  // namespace tindo
