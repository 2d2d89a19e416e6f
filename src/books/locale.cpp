/*
 * Keeps the books' currency and language as two codes in the meta settings, each checked against a
 * fixed table. Saving checks and stores both, then reloads them through load_locale and passes the
 * currency to publish_currency, so what is published is what was stored. Loading checks the codes
 * again, since the books may hold one that the tables lack.
 */
#include "books/locale.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/money.hpp"
#include "base/text.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

struct Currency {
  const char* code;
  const char* name;
};

constexpr Currency kCurrencies[] = {
    {"UGX", "Uganda shillings"},
    {"KES", "Kenya shillings"},
    {"TZS", "Tanzania shillings"},
    {"RWF", "Rwanda francs"},
};

constexpr const char* kLanguages[] = {"en", "lg", "sw"};

// The match is exact, case included: "KES" is known, "kes" is not.
bool known_currency(const std::string& code) {
  for (const auto& c : kCurrencies) {
    if (code == c.code) return true;
  }
  return false;
}

bool known_language(const std::string& code) {
  for (const char* l : kLanguages) {
    if (code == l) return true;
  }
  return false;
}

}  // namespace

std::string currency_name(const std::string& code) {
  for (const auto& c : kCurrencies) {
    if (code == c.code) return c.name;
  }
  return "Uganda shillings";
}

std::string said_for_currency(std::string text, const std::string& code) {
  if (code == "UGX" || !known_currency(code)) return text;
  // The full name must be replaced before the bare country. For "KES", "Uganda shillings" becomes
  // "Kenya shillings"; with the country replaced first it would read "East Africa shillings".
  replace_all(text, "Uganda shillings", currency_name(code));
  replace_all(text, "UGX", code);
  replace_all(text, "Uganda", "East Africa");
  return text;
}

Locale load_locale(Db& db) {
  Locale locale;
  auto currency = get_meta(db, meta::kCurrency);
  locale.currency = currency && known_currency(*currency) ? *currency : "UGX";
  auto language = get_meta(db, meta::kLanguage);
  locale.language = language && known_language(*language) ? *language : "en";
  locale.currency_name = currency_name(locale.currency);
  return locale;
}

Locale apply_locale(Db& db) {
  Locale locale = load_locale(db);
  publish_currency(locale.currency);
  return locale;
}

Locale save_locale(Db& db, const std::string& currency, const std::string& language) {
  if (!known_currency(currency)) throw Error("Tindo does not know that currency yet.");
  if (!known_language(language)) throw Error("Tindo does not have that language yet.");
  {
    // Both codes have passed their checks by now, and the savepoint stores them as a pair.
    // Publishing waits until the release.
    Savepoint tx(db, "save_locale");
    set_meta(db, meta::kCurrency, currency);
    set_meta(db, meta::kLanguage, language);
    tx.release();
  }
  return apply_locale(db);
}

Json locale_json(const Locale& locale) {
  Json out = Json::object();
  out["currency"] = locale.currency;
  out["currency_name"] = locale.currency_name;
  out["language"] = locale.language;
  return out;
}

}  // namespace tindo
