#pragma once

// The patterns of a movement's code: the one a confirmation opens with, and a labelled one.

#include <string_view>

#include "momo/message/pattern.hpp"
#include "momo/message/pattern_hand_texts.hpp"

namespace tindo::message {

struct CodePatterns {
  using GroupLast = Pattern::GroupLast;
  // The code a confirmation opens with, after a greeting or the service's name at most ("M-PESA
  // BK41MZ207 confirmed"): older M-PESA codes have 9
  // characters, Tanzanian ones 8 or 11 (and some only 6), other wallets' 8 to 12.
  Pattern opening_code{
      R"((?i)^(?:[A-Za-z ,'!:]{1,45}[!:]\s*|m-?pesa\s+)?([A-Z0-9]{6,12})\s+(?:confirmed|imethibitishwa|accepted|successful)\b)"};
  Pattern txn_id{GroupLast{kCodeLabel, kCode},
                 {"financial", "trans", "tx", "tnx", "tid", "ref", "bankref", "receipt", "kumb",
                  "muamala", "event", "igikorwa", "id"}};
  // Labels fewer services use, read when the common ones name nothing: "Transaction No:", "Trans
  // No.", "Txn Number", "TrxID", "Receipt:", "Receipt No.", Kiswahili "Muamala Na:" and "Namba
  // ya muamala" (number of the transaction).
  Pattern txn_id_rare{
      GroupLast{
          R"((?i)\b(?:(?:transaction|trans|txn|trx)\.?\s*(?:no|number|nr)|trx\s*id|receipt(?:\s*no)?|muamala\s+na|namba\s+ya\s+(?:muamala|transaction))\b\s*[:#.]{0,2}\s*)",
          kCode},
      {"trans", "txn", "trx", "receipt", "muamala", "namba"}};
  // M-PESA's code with its word of confirmation after the report ("… New M-PESA balance is
  // Ksh1,000.00. SLM2K2PL2Q Confirmed.").
  Pattern code_confirmed{R"(\b([A-Z0-9]{10})\s+[Cc]onfirmed\b)"};
};

}  // namespace tindo::message
