/*
 * Feeds small comma-separated statements, held as string literals, through the whole reader and
 * checks the movements that come out, where the right answer for one row depends on its
 * neighbours, the header or the title lines. The table test goes through read_movements, which
 * flattens each record to one line of text. The overdraft test calls read_statement itself,
 * because it checks references and those lines leave the reference out. Neither test keeps state
 * between texts, so cases can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/error.hpp"
#include "momo/import_kind.hpp"
#include "momo/statement/statement_cases.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo {
namespace {

// Rows here can't be judged alone. In the first case the -5000 shows that the Amount column
// carries signs, so the unsigned 8000 is income although its type says Debit. In the owner case
// WANJIRU NJERI and WANJIRU KAMAU each share two names with the title's WANJIRU NJERI KAMAU and
// become transfers, while WANJIRU OTIENO shares one and stays income.
TEST(StatementReader, ReadsWhatTheWholeStatementSays) {
  const struct {
    const char* what;
    const char* text;
    // Each entry reads "kind amount fee payee", with the amount free of its sign and the fee kept
    // apart from it. A charge that was joined to a payment has no entry of its own: 500 and 75
    // under receipt TX7 show up only as the fee 575. Of the two charges at 18:42:10, the 13
    // becomes the payment's fee and the 7 remains an expense.
    std::vector<std::string> movements;
  } cases[] = {
      {"a column with signs of its own says the way, whatever the type's words",
       "Id,Date,Type,From Name,To Name,Amount\n"
       "1,2025-02-01,Payment,Rehema Salum,Mama Lishe Foods,12000\n"
       "2,2025-02-02,Debit,Tatu Mwinyi,Mama Lishe Foods,8000\n"
       "3,2025-02-03,Payment,Mama Lishe Foods,Kariakoo Traders,-5000\n",
       {"income 12000 0 Rehema Salum", "income 8000 0 Tatu Mwinyi",
        "expense 5000 0 Kariakoo Traders"}},
      {"without a sign of its own, the type still says the way",
       "Date,Details,Type,Amount\n"
       "2025-02-01,Rehema Salum,Payment,12000\n"
       "2025-02-02,Tatu Mwinyi,Received,8000\n",
       {"expense 12000 0 Rehema Salum", "income 8000 0 Tatu Mwinyi"}},
      {"a lone party column: the owner's own name in most of its rows is nobody's payee",
       "Date,Details,Sender,Amount\n"
       "2025-03-01,Sale,ZUBERI ALLY,4000\n"
       "2025-03-02,Stock,DUKA LA AMANI,-9000\n"
       "2025-03-03,Rent,DUKA LA AMANI,-20000\n",
       {"income 4000 0 Zuberi Ally", "expense 9000 0 Stock", "expense 20000 0 Rent"}},
      {"money sent to or received from the name the title lines give the owner is a transfer",
       "M-PESA STATEMENT\nCustomer Name:,WANJIRU NJERI KAMAU\n"
       "Receipt No.,Completion Time,Details,Paid In,Withdrawn\n"
       "R1,2025-04-01,Customer Transfer to - 0722****111 WANJIRU NJERI,,-500\n"
       "R2,2025-04-02,Funds received from - 0711****222 WANJIRU KAMAU,900,\n"
       "R3,2025-04-03,Funds received from - 0711****333 WANJIRU OTIENO,700,\n",
       {"transfer_out 500 0 Wanjiru Njeri", "income 900 0 Wanjiru Kamau",
        "income 700 0 Wanjiru Otieno"}},
      {"a name column beside the details names the payee; a VAT column adds to the fee",
       "Date,Description,Name,Amount,Fee,VAT\n"
       "2025-03-01,Collection,ASHA JUMA,4000,,\n"
       "2025-03-02,Transfer,0754000111 OMARI SALIM,-9000,100,18\n",
       {"income 4000 0 Asha Juma", "expense 9000 118 Omari Salim"}},
      {"without receipts, a charge at its payment's very time is that payment's fee",
       "Completion Time,Details,Amount\n"
       "2025-04-02 18:42:10,Customer Transfer of Funds Charge,-13\n"
       "2025-04-02 18:42:10,Customer Transfer to - 0722****111 ANN WAMBUI,-1000\n"
       "2025-04-02 18:42:10,Customer Transfer of Funds Charge,-7\n"
       "2025-04-03 09:00:01,Pay Bill to 888880 - KPLC PREPAID Acc. 5417,-500\n"
       "2025-04-03 09:00:01,Pay Bill Charge,-5\n"
       "2025-04-03 09:00:02,Withdrawal Charge,-29\n",
       {"expense 1000 13 Ann Wambui", "expense 7 0 Customer Transfer of Funds Charge",
        "expense 500 5 Kplc Prepaid", "expense 29 0 Withdrawal Charge"}},
      {"a charge with a receipt of its own joins the payment its linked id names",
       "Receipt No.,Completion Time,Details,Paid In,Withdrawn,Linked Transaction ID\n"
       "RK2,2025-04-02 10:00:01,Business Payment Charge,,-15,RK1\n"
       "RK1,2025-04-02 10:00:00,Business Payment to 2547***915 - ESTHER WAIRIMU,,-3000,\n"
       "RK3,2025-04-02 11:00:00,Business Payment Charge,,-15,\n",
       {"expense 3000 15 Esther Wairimu", "expense 15 0 Business Payment Charge"}},
      {"an excise duty or VAT row under the payment's receipt is part of its fee",
       "Receipt,Date,Details,Amount\n"
       "TX7,2025-04-02,Sent to 0772000111 OKELLO JAMES,-10000\n"
       "TX7,2025-04-02,Transfer fee,-500\n"
       "TX7,2025-04-02,Excise Duty,-75\n"
       "TX8,2025-04-03,VAT on charges,-18\n",
       {"expense 10000 575 Okello James", "expense 18 0 VAT on charges"}},
      {"a bank's fee of the same day but no time is its own",
       "Date,Details,Amount\n"
       "2025-04-03,ATM WITHDRAWAL KAHAWA,-2000\n"
       "2025-04-03,ATM WITHDRAWAL CHARGES,-35\n",
       {"transfer_out 2000 0 Kahawa", "expense 35 0 ATM WITHDRAWAL CHARGES"}},
      {"a recipient column names the payee of each row",
       "Date,Details,Recipient,Amount\n"
       "2025-03-01,Send money,0712000111 - GRACE WANJIRU,-1500\n"
       "2025-03-02,Send money,0722000333 - PAUL MUTUA,-700\n",
       {"expense 1500 0 Grace Wanjiru", "expense 700 0 Paul Mutua"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The vectors must match in length and order, so a charge left unjoined fails the case as
    // surely as a wrong amount. The count of skipped rows, the pair's second half, is not
    // compared.
    EXPECT_EQ(read_movements(c.text).first, c.movements);
  }
}

// An overdraft draw under the receipt of the payment it paid for is a movement from the
// wallet's overdraft; the payment keeps the receipt, in whichever order the two rows stand.
TEST(StatementReader, AnOverdraftDrawLeavesTheReceiptToItsPayment) {
  const std::string head = "Receipt No.,Completion Time,Details,Paid In,Withdrawn\n";
  // The draw stands under Paid In and the payment under Withdrawn, with the same receipt, time and
  // sum, so only the details and the direction tell the two rows apart.
  const std::string draw = "QX41,2025-06-01 08:00:00,OverDraft of Credit Party,80.00,\n";
  const std::string payment =
      "QX41,2025-06-01 08:00:00,Merchant Payment Fuliza M-Pesa Online to 555111 - MAMA "
      "OLIECH HOTEL,,-80.00\n";
  for (const std::string& text : {head + draw + payment, head + payment + draw}) {
    SCOPED_TRACE(text);
    const StatementRead read = read_statement(text, std::nullopt);
    // Stops the test on a wrong count, since the loop below would check nothing if no records came
    // back.
    ASSERT_EQ(read.records.size(), 2u);
    for (const ParsedMovement& m : read.records) {
      // Records are told apart by kind and not by position, as the same checks serve both row
      // orders.
      if (m.kind == ImportKind::TransferIn) {
        EXPECT_EQ(m.payee, "Fuliza M-PESA");
        // The suffix goes to the draw even when its row comes first, which keeps the two
        // references distinct and leaves the plain receipt to the payment.
        EXPECT_EQ(m.reference.value_or(""), "QX41-2");
      } else {
        EXPECT_EQ(m.payee, "Mama Oliech Hotel");
        EXPECT_EQ(m.reference.value_or(""), "QX41");
        EXPECT_EQ(*m.kind, ImportKind::Expense);
      }
    }
  }
}

}  // namespace
}  // namespace tindo
