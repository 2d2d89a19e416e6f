#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "momo/import_records.hpp"

// Charges joined to their payments: a statement lists a payment and its charge as two rows,
// under one receipt or side by side at the same moment.
namespace tindo::statement {

// Gathers the records in row order, so that every movement keeps a reference of its own and
// each charge joins its payment. The rows' cells must outlive it.
class RecordJoiner {
 public:
  explicit RecordJoiner(std::vector<ParsedMovement>& records) : records_(records) {}

  // `receipt` is the row's own reference cell (empty when the statement gives none);
  // `moment`, the row's date cell; `charge`, whether the row is only a charge.
  void add(ParsedMovement&& record, std::string_view receipt, std::string_view moment, bool charge);

 private:
  // Without receipts, a charge next to its payment at the very same time, to the second, is
  // that payment's: the row before it joins it ("Customer Transfer to …" and "Customer Transfer
  // of Funds Charge", both 18:42:10). A date without a time ties nothing: a bank's fee of the
  // same day is a movement of its own. Answers whether the record was joined.
  bool joins_neighbour(ParsedMovement& record, std::string_view moment, bool charge);

  // Identical rows of one day keep apart: the second and later get "-2", "-3", … so every
  // one of them is saved, and the same statement read again finds each one again.
  void add_generated(ParsedMovement&& record);

  // Rows that name the same receipt: a charge is joined to its payment as the payment's fee,
  // wherever the two stand in the statement.
  void add_under_receipt(ParsedMovement&& record, std::string_view receipt, bool charge);

  struct Receipt {
    size_t index;
    bool charge;
  };
  std::vector<ParsedMovement>& records_;
  std::unordered_map<std::string, int> generated_count_;
  std::unordered_map<std::string_view, Receipt> by_receipt_;
  std::unordered_map<std::string_view, int> receipt_count_;
  std::string_view previous_moment_;
  bool previous_charge_ = false;
};

}  // namespace tindo::statement
