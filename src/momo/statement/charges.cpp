#include "momo/statement/charges.hpp"

#include <utility>

#include "momo/statement/payee_words.hpp"
#include "momo/statement/row.hpp"

namespace tindo::statement {

void RecordJoiner::add(ParsedMovement&& record, std::string_view receipt, std::string_view moment,
                       bool charge) {
  if (!receipt.empty()) {
    add_under_receipt(std::move(record), receipt, charge);
    previous_moment_ = {};
  } else if (joins_neighbour(record, moment, charge)) {
    // The pair is one movement now: a third row of that time starts afresh.
    previous_moment_ = {};
  } else {
    add_generated(std::move(record));
    previous_moment_ = moment;
    previous_charge_ = charge;
  }
}

bool RecordJoiner::joins_neighbour(ParsedMovement& record, std::string_view moment, bool charge) {
  if (records_.empty() || moment.empty() || moment != previous_moment_ ||
      charge == previous_charge_ || moment.find(':') == std::string_view::npos) {
    return false;
  }
  ParsedMovement& previous = records_.back();
  if (charge) {
    previous.fee += record.amount;
  } else {
    record.fee += previous.amount;
    previous = std::move(record);
  }
  return true;
}

void RecordJoiner::add_generated(ParsedMovement&& record) {
  const int count = ++generated_count_[*record.reference];
  if (count > 1) {
    *record.reference += "-";
    append_integer(*record.reference, count);
  }
  records_.push_back(std::move(record));
}

void RecordJoiner::add_under_receipt(ParsedMovement&& record, std::string_view receipt,
                                     bool charge) {
  auto [it, fresh] = by_receipt_.try_emplace(receipt, Receipt{records_.size(), charge});
  if (!fresh) {
    ParsedMovement& first = records_[it->second.index];
    if (charge && !it->second.charge) {
      first.fee += record.amount;
      return;
    }
    if (!charge && it->second.charge) {
      // The charge came first: the payment takes its place and its amount as the fee.
      record.fee += first.amount;
      first = std::move(record);
      it->second.charge = false;
      return;
    }
    // Two movements under one receipt: both are kept, the later apart; but the payment
    // keeps the receipt over an overdraft draw that came first, as its own message does.
    const int count = ++receipt_count_[receipt];
    *record.reference += "-";
    append_integer(*record.reference, count + 1);
    if (count == 1 && first.payee == kOverdraftName && first.kind == ImportKind::TransferIn &&
        record.payee != kOverdraftName) {
      std::swap(first.reference, record.reference);
    }
  }
  records_.push_back(std::move(record));
}

}  // namespace tindo::statement
