#include <gtest/gtest.h>

#include <map>
#include <string>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

// One transaction as the books keep it, every field a posting sets.
struct Written {
  std::string kind;
  int64_t amount = 0;
  int64_t fee = 0;
  int64_t account = 0;
  std::string to_account;
  std::string category;
  std::string date;
  std::string scope;
  std::string payee;
  std::string note;
  std::string reference;
};

class OrderPostingTest : public MoneyTest {
 protected:
  Written written(int64_t id) {
    SQLite::Statement q(db(),
                        "SELECT t.kind, t.amount, t.fee, t.account_id, "
                        "COALESCE(t.to_account_id, 'none'), COALESCE(c.name, 'none'), t.date, "
                        "t.scope, t.payee, t.note, t.ref FROM transactions t "
                        "LEFT JOIN categories c ON c.id = t.category_id WHERE t.id = ?1");
    q.bind(1, id);
    EXPECT_TRUE(q.executeStep()) << "no transaction " << id;
    if (!q.hasRow()) return {};
    return {q.getColumn(0).getString(), q.getColumn(1).getInt64(),  q.getColumn(2).getInt64(),
            q.getColumn(3).getInt64(),  q.getColumn(4).getString(), q.getColumn(5).getString(),
            q.getColumn(6).getString(), q.getColumn(7).getString(), q.getColumn(8).getString(),
            q.getColumn(9).getString(), q.getColumn(10).getString()};
  }

  // The money each account took in less what it paid out, by account.
  std::map<int64_t, int64_t> moved_by_account() {
    std::map<int64_t, int64_t> out;
    SQLite::Statement q(db(),
                        "SELECT account_id, SUM(CASE kind WHEN 'income' THEN amount ELSE -amount "
                        "END) FROM transactions GROUP BY account_id");
    while (q.executeStep()) out[q.getColumn(0).getInt64()] = q.getColumn(1).getInt64();
    return out;
  }

  int64_t save_order(const char* status) {
    return ok("save_order", {{"order",
                              {{"date", "2025-03-01"},
                               {"customer", "Nakato"},
                               {"product", "Mandazi tray"},
                               {"qty", 2},
                               {"sale_total", 52000},
                               {"supplier_cost", 15000},
                               {"delivery_cost", 4000},
                               {"status", status}}}});
  }

  // An imported Mobile Money income on `account`, matched to order `id`.
  JsonValue imported_sale(int64_t id, int64_t account) {
    return {{"raw", "You have received UGX 52,000 from NAKATO"},
            {"provider", "MTN MoMo"},
            {"kind", "income"},
            {"amount", 52000},
            {"fee", 0},
            {"payee", "Nakato"},
            {"date", "2025-03-09"},
            {"reference", "MP250309ABC"},
            {"confident", true},
            {"scope", "personal"},
            {"duplicate", false},
            {"account_id", account},
            {"category_id", kOtherIncome},
            {"matched",
             {{"kind", "order"},
              {"id", id},
              {"name", "Nakato"},
              {"what", "2 x Mandazi tray"},
              {"due", 52000},
              {"exact", true},
              {"by_name", true}}}};
  }
};

void expect_written(const Written& got, const Written& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.amount, want.amount);
  EXPECT_EQ(got.fee, want.fee);
  EXPECT_EQ(got.account, want.account);
  EXPECT_EQ(got.to_account, want.to_account);
  EXPECT_EQ(got.category, want.category);
  EXPECT_EQ(got.date, want.date);
  EXPECT_EQ(got.scope, want.scope);
  EXPECT_EQ(got.payee, want.payee);
  EXPECT_EQ(got.note, want.note);
  EXPECT_EQ(got.reference, want.reference);
}

// An order's sale and its costs (a supplier's and a delivery's, together) each land on the
// account the money came into, not on the books' first account nor the one the other books'
// movements use, with the category, date, reference and amount of their own; so do they when
// an imported income is the order's sale. Orders and transactions written before make every
// id differ from every account number, so no id taken for another shows as right.
TEST_F(OrderPostingTest, EachFigureLandsOnTheSalesAccountWithItsOwnCategoryDateAndReference) {
  struct Case {
    const char* why;
    bool imported;
    const char* status;
    int64_t account;
    const char* date;            // the sale's, which the costs take
    const char* sale_reference;  // "{}" stands for the order's number
  };
  const Case cases[] = {
      {"posted by hand to Airtel", false, "paid", kAirtel, "2025-03-12", "order-{}-sale"},
      {"posted by hand to the bank", false, "delivered", kBank, "2025-03-12", "order-{}-sale"},
      {"an income imported into Airtel", true, "pending", kAirtel, "2025-03-09", "MP250309ABC"},
      {"an income imported into the bank", true, "paid", kBank, "2025-03-09", "MP250309ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    db().exec("DELETE FROM transactions; DELETE FROM orders");
    // Other movements on the first two accounts, so no id is an account's number.
    for (int i = 0; i < 6; ++i) record(Tx("2025-03-02", "expense", 100 + i, i % 2 ? kMtn : kCash));
    for (int i = 0; i < 5; ++i) save_order("paid");
    const int64_t id = save_order(c.status);
    const std::map<int64_t, int64_t> before = moved_by_account();

    if (c.imported) {
      ASSERT_EQ(ok("import_parsed", {{"items", JsonValue::array({imported_sale(id, c.account)})}}),
                Json::parse(R"({"saved":1,"matched":1})"));
    } else {
      ok("post_order", {{"id", id}, {"accountId", c.account}, {"date", "2025-3-12"}});
    }
    SQLite::Statement kept(db(), "SELECT income_tx_id, expense_tx_id FROM orders WHERE id = ?1");
    kept.bind(1, id);
    ASSERT_TRUE(kept.executeStep());
    ASSERT_FALSE(kept.getColumn(0).isNull());
    ASSERT_FALSE(kept.getColumn(1).isNull());
    const int64_t sale_id = kept.getColumn(0).getInt64();
    const int64_t costs_id = kept.getColumn(1).getInt64();
    const std::string order_number = std::to_string(id);
    std::string sale_reference = c.sale_reference;
    if (const auto at = sale_reference.find("{}"); at != std::string::npos) {
      sale_reference.replace(at, 2, order_number);
    }

    SCOPED_TRACE("the sale");
    expect_written(written(sale_id),
                   {"income", 52000, 0, c.account, "none", "Sales", c.date, "business", "Nakato",
                    "Order #" + order_number + ": 2 x Mandazi tray", sale_reference});
    SCOPED_TRACE("the costs");
    expect_written(
        written(costs_id),
        {"expense", 15000 + 4000, 0, c.account, "none", "Stock & Supplies", c.date, "business", "",
         "Stock and delivery for order #" + order_number + ": 2 x Mandazi tray",
         "order-" + order_number + "-cost"});

    // What moved, moved on the sale's account alone.
    std::map<int64_t, int64_t> want = before;
    want[c.account] += 52000 - 19000;
    EXPECT_EQ(moved_by_account(), want);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions"), 6 + 2);
  }
}

}  // namespace
}  // namespace tindo::testing
