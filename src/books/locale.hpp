#pragma once

#include <string>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The owner's currency and language: stored, checked, and published for money texts.

struct Locale {
  std::string currency;
  std::string currency_name;
  std::string language;
};

// The name of a currency code, "Uganda shillings" for any code outside the table.
std::string currency_name(const std::string& code);

// `text`, written for books kept in Uganda shillings, said for books kept in `code`: "Uganda
// shillings" becomes the currency's name, "UGX" its code, and any other "Uganda" "East Africa",
// since the currency is all the books tell of the country. Unchanged for "UGX" and for a code
// outside the table.
std::string said_for_currency(std::string text, const std::string& code);

// The stored currency and language, with "UGX" and "en" for missing or unknown codes.
Locale load_locale(Db& db);

// load_locale, then publishes its currency for every money text.
Locale apply_locale(Db& db);

// Stores both codes and publishes the currency.
// Throws Error("Tindo does not know that currency yet.") or
// Error("Tindo does not have that language yet.") and stores nothing then.
Locale save_locale(Db& db, const std::string& currency, const std::string& language);

Json locale_json(const Locale& locale);

}  // namespace tindo
