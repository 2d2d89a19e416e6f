#include "books/start_data.hpp"

#include "base/json_reply.hpp"
#include "books/bills.hpp"
#include "books/goals.hpp"
#include "books/lists.hpp"
#include "books/locale.hpp"
#include "books/profile.hpp"

namespace tindo {
namespace {

// Each record with the members, order and types of its own JSON writer (account_balance_json,
// category_json, goal_json, bill_json, profile_json, locale_json).

void write_account(JsonText& out, const AccountBalance& a) {
  out.raw("{\"id\":").integer(a.id).raw(",\"name\":").text(a.name);
  out.raw(",\"kind\":").text(a.kind).raw(",\"opening_balance\":").integer(a.opening_balance);
  out.raw(",\"balance\":").integer(a.balance).raw("}");
}

void write_category(JsonText& out, const Category& c) {
  out.raw("{\"id\":").integer(c.id).raw(",\"name\":").text(c.name);
  out.raw(",\"kind\":").text(c.kind).raw(",\"color\":").text(c.color);
  out.raw(",\"monthly_budget\":").integer(c.monthly_budget).raw("}");
}

void write_goal(JsonText& out, const Goal& g) {
  out.raw("{\"id\":").integer(g.id).raw(",\"name\":").text(g.name);
  out.raw(",\"target\":").integer(g.target).raw(",\"due_date\":").optional_text(g.due_date);
  out.raw(",\"saved\":").integer(g.saved).raw("}");
}

void write_bill(JsonText& out, const Bill& b) {
  out.raw("{\"id\":").integer(b.id).raw(",\"name\":").text(b.name);
  out.raw(",\"amount\":").integer(b.amount).raw(",\"next_due\":").text(b.next_due);
  out.raw(",\"repeat_months\":").integer(b.repeat_months);
  out.raw(",\"category_id\":").optional_integer(b.category_id);
  out.raw(",\"account_id\":").optional_integer(b.account_id);
  out.raw(",\"scope\":").text(b.scope).raw(",\"note\":").text(b.note).raw("}");
}

template <class T>
void write_list(JsonText& out, const char* key, const std::vector<T>& items,
                void (*writer)(JsonText&, const T&)) {
  out.raw(key).raw("[");
  for (const T& item : items) {
    writer(out, item);
    out.raw(",");
  }
  out.close(']');
}

}  // namespace

std::string bootstrap(Db& db, const std::string& today) {
  const Locale locale = apply_locale(db);
  // Any row answers the question; no need to count them all.
  Query q(db, "SELECT EXISTS (SELECT 1 FROM transactions)");
  q.executeStep();
  const bool has_transactions = q.getColumn(0).getInt64() != 0;
  // Every list is read before the first byte is written, so a failed read answers alone.
  const std::vector<AccountBalance> accounts = list_accounts(db);
  const std::vector<Category> categories = list_categories(db);
  const std::vector<Goal> goals = list_goals(db);
  const std::vector<Bill> bills = list_bills(db);
  const Profile business = load_profile(db);

  JsonText out(4096 + 160 * (accounts.size() + categories.size() + goals.size() + bills.size()));
  write_list(out, "{\"accounts\":", accounts, write_account);
  write_list(out, ",\"categories\":", categories, write_category);
  write_list(out, ",\"goals\":", goals, write_goal);
  write_list(out, ",\"bills\":", bills, write_bill);
  out.raw(",\"today\":").text(today);
  out.raw(",\"has_transactions\":").boolean(has_transactions);
  out.raw(",\"business\":{\"name\":").text(business.name);
  out.raw(",\"kind\":").text(business.kind).raw(",\"owner\":").text(business.owner);
  out.raw(",\"phone\":").text(business.phone).raw(",\"pay_to\":").text(business.pay_to);
  out.raw(",\"setup_done\":").boolean(business.setup_done).raw("}");
  out.raw(",\"locale\":{\"currency\":").text(locale.currency);
  out.raw(",\"currency_name\":").text(locale.currency_name);
  out.raw(",\"language\":").text(locale.language).raw("}}");
  return out.take();
}

}  // namespace tindo
