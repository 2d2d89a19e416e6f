#pragma once

// The patterns of the amounts: the fee, the balance, the taxes and limits, and the money moved.

#include <string_view>

#include "momo/message/pattern.hpp"

namespace tindo::message {

struct AmountPatterns {
  using NumberLast = Pattern::NumberLast;
  // A fee label may touch its currency ("ChargeUGX 7,000"); Kiswahili names the fee
  // "gharama ya muamala ni". "Charged" labels a fee after the movement ("paid to SHOP … and
  // charged Tsh500.00"), but is the verb of a card payment ("has been charged RWF 12,000 at
  // SHOP").
  Pattern fee_amount{
      NumberLast{
          R"((?i)\b(?:(?:fees?|charges?\b|(?:and|were)\s+charged|commission|transaction\s+cost|(?:gharama|ada|makato)\b(?:\s+ya\s+\w+)?|igiciro\s+cya\s+serivisi)[^0-9]{0,14}?|charge))",
          kLabelledAmount},
      {"fee", "charge", "and", "were", "commission", "transaction", "gharama", "ada", "makato",
       "igiciro"},
      fee_amount_at};
  Pattern fee_number{
      NumberLast{
          R"((?i)\b(?:fees?|charges?)\b(?:\s+(?:was|is|paid|of|charged))?\s*[:=]?\s*([0-9][0-9,]*(?:\.[0-9]{1,2})?))"},
      {"fee", "charge"}};
  Pattern balance_amount{
      NumberLast{
          R"((?i)\b(?:(?:new\s+balance|avail(?:able)?\s+bal(?:ance)?|bal(?:ance)?)\b[^0-9]{0,14}?|avail(?:able)?\s*:\s*|bal(?:ance)?|(?:salio|baki|ubwizigamire)\b[^0-9]{0,40}?|mufite\s+|usigaranye\b[^0-9]{0,14}?))",
          kLabelledAmount},
      {"new", "avail", "bal", "salio", "baki", "mufite", "ubwizigamire", "usigaranye"},
      balance_amount_at};
  Pattern balance_number{
      NumberLast{
          R"((?i)\b(?:bal(?:ance)?|salio|baki|usigaranye)\b(?:\s+(?:is|was|ni|jipya|mpya|no))*\s*[:=]?\s*([0-9][0-9,]*(?:\.[0-9]{1,2})?))"},
      {"bal", "salio", "baki", "usigaranye"}};
  // A tax or levy listed beside the fee ("Fee: UGX 1,500, Tax: UGX 250"): the owner pays both.
  Pattern tax_amount{
      // Kiswahili "tozo" (the government's levy).
      NumberLast{R"((?i)\b(?:tax|levy|excise\s+duty|tozo)\b[^0-9]{0,14}?)", kLabelledAmount},
      {"tax", "levy", "excise", "tozo"}};
  // A limit, a debt still owed or an offer's most ("Borrow up to RWF 100,000") is no money moved
  // by the message.
  Pattern limit_amount{
      NumberLast{
          R"((?i)\b(?:limit|outstanding(?:\s+amount)?|can\s+transact(?:\s+within\s+the\s+day)?|up\s+to)\b[^0-9]{0,14}?)",
          kLabelledAmount},
      {"limit", "outstanding", "can", "up"}};
  Pattern amount_currency_number{
      NumberLast{"(?i)", kCurrencyAmount},
      {"ugx", "ugs", "ush", "ksh", "kes", "tsh", "tzs", "rwf", "frw", "usd", "sh", "$"},
      currency_amount_at};
  // A number before its currency ("50 KES", "50.00Ksh", "1,000/=", "Wohereje 50 RWF").
  Pattern amount_number_currency{"(?i)", kNumberCurrency, {}, number_currency_at};
  // A bank's own words for the movement with a signed number and no currency: "a trxn of
  // -36,000 on your A/C", "+1,200,000".
  Pattern amount_bare_labelled{
      NumberLast{R"((?i)\b(?:trxn|txn|transaction|payment|purchase)\s+of\s+[-+]?)",
                 R"(([0-9][0-9,]*(?:\.[0-9]{1,2})?))"},
      {"trxn", "txn", "transaction", "payment", "purchase"}};
  // The amount's own label with a bare number, the currency standing only beside the fee or the
  // balance ("Amt 6000 Fee RWF 50").
  Pattern amount_word_bare{
      NumberLast{R"((?i)\b(?:amt|amount|kiasi)\s*[:.]?\s*)", R"(([0-9][0-9,]*(?:\.[0-9]{1,2})?))"},
      {"amt", "amount", "kiasi"}};
  // A paid receipt's own total with no currency anywhere, as a wallet prints a power token's
  // receipt ("Payment Successful. … Cost 4,098.36 VAT 18% 737.70 … TOTAL 5,000.00").
  Pattern amount_total_bare{
      NumberLast{R"((?i)\btotal\s*[:.]?\s*)", R"(([0-9][0-9,]*(?:\.[0-9]{1,2})?))"}, {"total"}};
  // Value added tax reported beside a fee ("Charges TSh 1,125. VAT TSh 172"): charged apart from
  // the fee, and never the money moved.
  Pattern vat_amount{NumberLast{R"((?i)\bvat\b[^0-9]{0,14}?)", kLabelledAmount}, {"vat"}};
};

}  // namespace tindo::message
