/*
 * Gives tests of money code a short way to write transactions and to read results back as single
 * values. A test chains setters on Tx to fill a TxInput, record passes that to write_transaction,
 * and scalar or text then reads the stored data. SetUp has to run first, because it adds the
 * currency and the fixed clock to what BooksTest prepares.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "base/clock.hpp"
#include "base/money.hpp"
#include "books/transaction_writer.hpp"
#include "support/books.hpp"

namespace tindo::testing {

// Seeded accounts and categories, by the ids the seed gives them.
constexpr int64_t kCash = 1;
constexpr int64_t kMtn = 2;
constexpr int64_t kAirtel = 3;
constexpr int64_t kBank = 4;
constexpr int64_t kRent = 1;
constexpr int64_t kFood = 2;
constexpr int64_t kTransport = 3;
constexpr int64_t kUntracked = 15;
constexpr int64_t kClientPayments = 17;
constexpr int64_t kSales = 18;
constexpr int64_t kOtherIncome = 19;

// A transaction for the writer, with the fields a test cares about.
struct Tx {
  Tx(std::string date, std::string kind, int64_t amount, int64_t account) {
    in.date = std::move(date);
    in.kind = read_tx_kind(kind);
    in.amount = amount;
    in.account_id = account;
  }
  // Like the setters below, returns the same object, so calls chain on a temporary that lives
  // until the statement calling record ends.
  Tx& id(int64_t v) {
    in.id = v;
    return *this;
  }
  Tx& fee(int64_t v) {
    in.fee = v;
    return *this;
  }
  Tx& to(std::optional<int64_t> v) {
    in.to_account_id = v;
    return *this;
  }
  Tx& category(int64_t v) {
    in.category_id = v;
    return *this;
  }
  Tx& scope(std::string v) {
    in.scope = std::move(v);
    return *this;
  }
  Tx& payee(std::string v) {
    in.payee = std::move(v);
    return *this;
  }
  Tx& note(std::string v) {
    in.note = std::move(v);
    return *this;
  }
  Tx& reference(std::string v) {
    in.reference = std::move(v);
    return *this;
  }

  TxInput in;
};

// Fresh books on a fixed day (Monday 10 March 2025) with money in shillings.
class MoneyTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    publish_currency("UGX");
    Clock::set_local_now("2025-03-10 09:00:00");
  }

  int64_t record(const Tx& tx) { return write_transaction(db(), tx.in); }

  // Reads the first column of the first row, so the query has to yield a row.
  int64_t scalar(const std::string& sql) {
    SQLite::Statement q(db(), sql);
    EXPECT_TRUE(q.executeStep()) << sql;
    return q.getColumn(0).getInt64();
  }

  std::string text(const std::string& sql) {
    SQLite::Statement q(db(), sql);
    EXPECT_TRUE(q.executeStep()) << sql;
    // NULL comes back as a word, which keeps it distinct from an empty text.
    return q.getColumn(0).isNull() ? "NULL" : q.getColumn(0).getString();
  }
};

}  // namespace tindo::testing
