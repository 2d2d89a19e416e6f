#include "books/start_data.hpp"

#include <nlohmann/json.hpp>

#include "base/json_reply.hpp"
#include "books/bills.hpp"
#include "books/goals.hpp"
#include "books/lists.hpp"
#include "books/locale.hpp"
#include "books/profile.hpp"

namespace tindo {

Json bootstrap(Db& db, const std::string& today) {
  const Locale locale = apply_locale(db);
  // Any row answers the question; no need to count them all.
  Query q(db, "SELECT EXISTS (SELECT 1 FROM transactions)");
  q.executeStep();
  const bool has_transactions = q.getColumn(0).getInt64() != 0;
  // Room for every member, so that no list is copied as the object grows.
  Json out = json_object_with_room(8);
  out["accounts"] = json_list(list_accounts(db), account_balance_json);
  out["categories"] = json_list(list_categories(db), category_json);
  out["goals"] = json_list(list_goals(db), goal_json);
  out["bills"] = json_list(list_bills(db), bill_json);
  out["today"] = today;
  out["has_transactions"] = has_transactions;
  out["business"] = profile_json(load_profile(db));
  out["locale"] = locale_json(locale);
  return out;
}

}  // namespace tindo
