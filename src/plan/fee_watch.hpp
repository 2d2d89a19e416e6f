#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/dates.hpp"
#include "base/db.hpp"
#include "base/json.hpp"
#include "base/sentence.hpp"
#include "books/summary.hpp"

namespace tindo {

// One kind of fee: "Withdrawals", "Sending and paying" or "Other".
struct FeeKind {
  std::string name;
  int64_t total = 0;
  int64_t count = 0;
};

struct FeeWatch {
  std::string month;
  int64_t total = 0;
  int64_t count = 0;  // transactions with a fee
  int64_t last_month = 0;
  int64_t six_months = 0;              // this month and the five before
  std::vector<FeeKind> by_kind;        // largest first, equal totals by name
  std::vector<NameAmount> by_account;  // the account the money left, largest first
  std::vector<Sentence> sentences;     // 1 to 5
};

// The fees of every transaction dated `first` to `last`, both included.
// Throws Error("That amount is too large") when the sum leaves 64 bits.
int64_t fee_total_between(Db& db, const Date& first, const Date& last);

// What the month's fees cost, split and compared, with advice. Reads only.
// Throws Error("Bad month " + month) for a text that is no month.
FeeWatch fee_watch(Db& db, const std::string& month);

// The advice for a filled-in record; exactly "No fees recorded this month." without fees.
std::vector<Sentence> fee_watch_sentences(const FeeWatch& w);

Json fee_watch_json(const FeeWatch& w);

}  // namespace tindo
