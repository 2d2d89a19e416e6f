#include "momo/import_matching.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/json.hpp"
#include "base/money.hpp"
#include "base/text.hpp"
#include "books/categories.hpp"
#include "momo/keywords.hpp"

namespace tindo {
namespace {

constexpr char kAccountByName[] =
    "SELECT id FROM accounts WHERE name=?1 AND archived=0 ORDER BY id LIMIT 1";
constexpr char kFirstAccountOfKind[] =
    "SELECT id FROM accounts WHERE kind=?1 AND archived=0 ORDER BY id LIMIT 1";
// ?2: the account the money came into, never its own source.
constexpr char kFirstOtherAccountOfKind[] =
    "SELECT id FROM accounts WHERE kind=?1 AND archived=0 AND id IS NOT ?2 ORDER BY id LIMIT 1";
// The rules and saved references of a whole paste, each read in one query: ?1 is a JSON array
// of the paste's texts. `ref <> ''` lets SQLite use the partial index on references.
constexpr char kPayeeRules[] =
    "SELECT r.pattern, r.category_id, r.scope FROM payee_rules r "
    "WHERE r.pattern IN (SELECT value FROM json_each(?1)) ORDER BY r.pattern";
constexpr char kReferencesSaved[] =
    "SELECT DISTINCT t.ref FROM transactions t "
    "WHERE t.ref IN (SELECT value FROM json_each(?1)) AND t.ref <> '' ORDER BY t.ref";
constexpr char kOpenReceivables[] =
    "SELECT r.id, c.name, c.phone, r.description, r.amount, r.received FROM receivables r "
    "JOIN clients c ON c.id = r.client_id WHERE r.status='open' ORDER BY r.due_date, r.id";
constexpr char kPendingOrders[] =
    "SELECT id, customer, qty, product, sale_total FROM orders "
    "WHERE deleted=0 AND status='pending' AND posted_at IS NULL ORDER BY date, id";

constexpr std::string_view kStopWords[] = {
    "ltd", "limited", "company", "shop", "store", "enterprises", "enterprise",
    "and", "the",     "mrs",     "mr",   "group", "services",    "uganda"};

std::string ascii_digits(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

bool is_word_character(UChar32 c) {
  if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
  const int8_t type = u_charType(c);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool keeps(std::string_view word) {
  if (word.size() < 3) return false;
  if (std::find(std::begin(kStopWords), std::end(kStopWords), word) != std::end(kStopWords)) {
    return false;
  }
  return !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int64_t> lookup_id(Db& db, const char* sql, const std::string& value) {
  try {
    SQLite::Statement q(db, sql);
    q.bind(1, value);
    if (q.executeStep()) return q.getColumn(0).getInt64();
  } catch (const std::exception&) {
    // A failed account lookup counts as no account.
  }
  return std::nullopt;
}

// The distinct texts as one JSON array, for a query's json_each.
std::string json_array_of(const std::set<std::string>& texts) {
  Json array = Json::array();
  for (const std::string& text : texts) array.push_back(text);
  return array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

struct PayeeRule {
  int64_t category_id = 0;
  std::string scope;
};

// The payee rules whose pattern is one of `patterns`, by pattern.
std::map<std::string, PayeeRule, std::less<>> read_payee_rules(
    Db& db, const std::set<std::string>& patterns) {
  std::map<std::string, PayeeRule, std::less<>> rules;
  if (patterns.empty()) return rules;
  Query q(db, kPayeeRules);
  q.bind(1, json_array_of(patterns));
  while (q.executeStep()) {
    rules[q.getColumn(0).getString()] = {q.getColumn(1).getInt64(), q.getColumn(2).getString()};
  }
  return rules;
}

// Which of `references` a saved transaction already carries.
std::set<std::string, std::less<>> read_saved_references(Db& db,
                                                         const std::set<std::string>& references) {
  std::set<std::string, std::less<>> saved;
  if (references.empty()) return saved;
  Query q(db, kReferencesSaved);
  q.bind(1, json_array_of(references));
  while (q.executeStep()) saved.insert(q.getColumn(0).getString());
  return saved;
}

// A candidate with what the name test needs worked out once per call.
struct Candidate {
  MatchCandidate c;
  std::string phone_tail;  // last 9 digits of the phone, or empty
  std::vector<std::string> words;
};

Candidate prepared(MatchCandidate c) {
  Candidate out;
  const std::string digits = ascii_digits(c.phone);
  if (digits.size() >= 9) out.phone_tail = digits.substr(digits.size() - 9);
  out.words = significant_words(c.name);
  out.c = std::move(c);
  return out;
}

std::vector<Candidate> read_candidates(Db& db) {
  std::vector<Candidate> list;
  SQLite::Statement owed(db, kOpenReceivables);
  while (owed.executeStep()) {
    const int64_t due = checked_sub(owed.getColumn(4).getInt64(), owed.getColumn(5).getInt64());
    if (due <= 0) continue;
    list.push_back(
        prepared({owed.getColumn(1).getString(), owed.getColumn(2).getString(),
                  owed.getColumn(3).getString(), "owed", owed.getColumn(0).getInt64(), due}));
  }
  SQLite::Statement orders(db, kPendingOrders);
  while (orders.executeStep()) {
    list.push_back(prepared(
        {orders.getColumn(1).getString(), "",
         std::to_string(orders.getColumn(2).getInt64()) + " x " + orders.getColumn(3).getString(),
         "order", orders.getColumn(0).getInt64(), orders.getColumn(4).getInt64()}));
  }
  return list;
}

// The same test as names_match, on what was worked out beforehand.
bool names(const Candidate& c, const std::string& raw_digits,
           const std::vector<std::string>& payee_words) {
  if (!c.phone_tail.empty() && raw_digits.find(c.phone_tail) != std::string::npos) return true;
  for (const std::string& w : c.words) {
    if (std::find(payee_words.begin(), payee_words.end(), w) != payee_words.end()) return true;
  }
  return false;
}

std::optional<Match> best_match(const std::vector<Candidate>& list, const ImportItem& item) {
  const std::string raw_digits = ascii_digits(item.raw);
  const std::vector<std::string> payee_words = significant_words(item.payee);
  std::vector<const Candidate*> named;
  for (const Candidate& c : list) {
    if (names(c, raw_digits, payee_words)) named.push_back(&c);
  }
  const Candidate* pick = nullptr;
  bool by_name = true;
  for (const Candidate* c : named) {
    if (c->c.due == item.amount) {
      pick = c;
      break;
    }
  }
  // Only money owed can be paid in part.
  if (pick == nullptr) {
    for (const Candidate* c : named) {
      if (c->c.kind == "owed" && c->c.due > item.amount) {
        pick = c;
        break;
      }
    }
  }
  if (pick == nullptr) {
    by_name = false;
    int exact = 0;
    for (const Candidate& c : list) {
      if (c.c.due == item.amount && exact++ == 0) pick = &c;
    }
    if (exact != 1) return std::nullopt;
  }
  return Match{pick->c.kind, pick->c.id,  pick->c.name,
               pick->c.what, pick->c.due, pick->c.due == item.amount,
               by_name};
}

// What is left of the candidate once the income pays it; settled ones leave the list.
void lower_due(std::vector<Candidate>& list, const Match& m, int64_t amount) {
  for (Candidate& c : list) {
    if (c.c.kind == m.kind && c.c.id == m.id) c.c.due = checked_sub(c.c.due, amount);
  }
  std::erase_if(list, [](const Candidate& c) { return c.c.due <= 0; });
}

// Where money that came into the account from another of the owner's places left.
enum class MoneyInSource {
  Cash,      // paid in at an agent, a branch or a cash machine
  Bank,      // a transfer from a bank
  OwnPlace,  // a savings pocket, a loan or an overdraft beside the wallet
  Undone,    // a reversal or a refund: the money came back
};

bool has_whole_word(std::string_view lower, std::initializer_list<std::string_view> words) {
  for (const std::string& w : split_words(lower)) {
    std::string_view word = w;
    while (!word.empty() && !ascii_letter(word.back()) && !ascii_digit(word.back())) {
      word.remove_suffix(1);
    }
    if (std::find(words.begin(), words.end(), word) != words.end()) return true;
  }
  return false;
}

// Whether a payee is a bank: "bank" as one of its words ("Equity Bank", "Bank of Kigali"), or
// a bank of the region known by its short name alone ("KCB Money Transfer Services").
bool is_bank_name(std::string_view lower_payee) {
  if (has_whole_word(lower_payee, {"bank", "sacco"})) return true;
  const std::string first = first_word(lower_payee);
  if (contains(lower_payee, "m-pesa")) return false;  // "KCB M-PESA", the bank's loan pocket
  for (std::string_view bank : {"kcb", "stanbic", "equity", "ncba", "absa", "dfcu", "centenary",
                                "crdb", "nmb", "co-op", "coop", "dtb", "i&m"}) {
    if (first == bank) return true;
  }
  return false;
}

// Cash leaves the owner's cash only where the text says it was paid in at an agent, a branch
// or a cash machine ("Cash-In … from Agent", "Give … cash to", "CASH DEPOSIT", in Kiswahili
// "wakala", the agent, and "weka pesa", pay in); a bank's payment that an agent's wording
// carries ("CASH DEPOSIT … from EQUITY BANK") is the bank's.
MoneyInSource money_in_source(const ImportItem& item) {
  const std::string text = to_lower(item.raw);
  const std::string payee = to_lower(item.payee);
  const KeywordText lower(text);
  if (contains_any(lower, {"agent", "wakala", "branch"}) || has_whole_word(text, {"atm"})) {
    return MoneyInSource::Cash;
  }
  if (is_bank_name(payee) || has_whole_word(text, {"bank"})) return MoneyInSource::Bank;
  if (contains_any(lower, {"cash in", "cash-in", "cashin", "cash dep", "deposit", "cash to",
                           "weka pesa", "kuweka", "wekewa", "chukua"})) {
    return MoneyInSource::Cash;
  }
  if (contains_any(lower, {"revers", "refund", "rejesh"})) return MoneyInSource::Undone;
  return MoneyInSource::OwnPlace;
}

// The first open account of a kind other than `main`.
std::optional<int64_t> first_other_account_of_kind(Db& db, const std::string& kind,
                                                   std::optional<int64_t> main) {
  try {
    SQLite::Statement q(db, kFirstOtherAccountOfKind);
    q.bind(1, kind);
    if (main) q.bind(2, *main);
    if (q.executeStep()) return q.getColumn(0).getInt64();
  } catch (const std::exception&) {
    // A failed account lookup counts as no account.
  }
  return std::nullopt;
}

// The account that money into `main` from a place other than cash came from: a bank's money
// from the owner's first other bank account (a statement of one bank account shows a move from
// another), a pocket's from the first other savings account; none when the books keep no such
// place apart from `main`, and the money is then income. A reversal is income too: the money
// comes back from whoever it went to, and none of the owner's places held it.
std::optional<int64_t> money_in_from(Db& db, MoneyInSource source, std::optional<int64_t> main) {
  switch (source) {
    case MoneyInSource::Cash:
    case MoneyInSource::Undone:
      break;
    case MoneyInSource::Bank:
      return first_other_account_of_kind(db, "bank", main);
    case MoneyInSource::OwnPlace:
      return first_other_account_of_kind(db, "savings", main);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> first_account_of_kind(Db& db, const std::string& kind) {
  return lookup_id(db, kFirstAccountOfKind, kind);
}

std::vector<std::string> significant_words(std::string_view text) {
  const std::string lower = to_lower(text);
  const auto* s = reinterpret_cast<const uint8_t*>(lower.data());
  const auto length = static_cast<int32_t>(lower.size());
  std::vector<std::string> words;
  int32_t start = 0;
  for (int32_t i = 0; i < length;) {
    const int32_t at = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c >= 0 && is_word_character(c)) continue;
    std::string_view word(lower.data() + start, static_cast<size_t>(at - start));
    if (keeps(word)) words.emplace_back(word);
    start = i;
  }
  std::string_view last(lower.data() + start, static_cast<size_t>(length - start));
  if (keeps(last)) words.emplace_back(last);
  return words;
}

bool names_match(std::string_view payee, std::string_view raw, const MatchCandidate& candidate) {
  return names(prepared(candidate), ascii_digits(raw), significant_words(payee));
}

namespace {

// The accounts a reading books to: the cash account, the wallet of messages whose provider
// names no account, and each provider's own account, looked up once.
struct ItemAccounts {
  std::optional<int64_t> cash;
  std::optional<int64_t> wallet;
  std::map<std::string, std::optional<int64_t>> of_provider;
};

// The item's accounts by its kind: cash taken out goes from the wallet to cash; money in moved
// from another place of the owner's comes from it, or is income where the owner has no such
// place.
void set_accounts(Db& db, ImportItem& item, ItemAccounts& accounts) {
  std::optional<int64_t> main = accounts.wallet;
  if (!item.provider.empty()) {
    auto [it, fresh] = accounts.of_provider.try_emplace(item.provider);
    if (fresh) it->second = lookup_id(db, kAccountByName, item.provider);
    if (it->second) main = it->second;
  }
  if (item.kind == ImportKind::TransferOut) {
    item.account_id = main;
    item.to_account_id = accounts.cash;
  } else if (item.kind == ImportKind::TransferIn) {
    const MoneyInSource source = money_in_source(item);
    const auto from =
        source == MoneyInSource::Cash ? accounts.cash : money_in_from(db, source, main);
    if (from || source == MoneyInSource::Cash) {
      item.account_id = from;
      item.to_account_id = main;
    } else {
      item.kind = ImportKind::Income;
      item.account_id = main;
    }
  } else {
    item.account_id = main;
  }
}

// The item's category and scope: the owner's payee rule for it (none: null), else the
// reader's hint, each hint looked up once.
void set_category(Db& db, ImportItem& item, const PayeeRule* rule,
                  std::map<std::string, std::optional<int64_t>>& category_of_hint) {
  if (rule != nullptr) {
    item.category_id = rule->category_id;
    item.scope = rule->scope;
    return;
  }
  if (item.category_hint) {
    auto [it, fresh] = category_of_hint.try_emplace(*item.category_hint);
    if (fresh) it->second = category_id_by_name(db, *item.category_hint);
    item.category_id = it->second;
  }
  item.scope = item.kind == ImportKind::Income ? "business" : "personal";
}

}  // namespace

std::vector<ImportItem> match_import_items(Db& db, std::vector<ParsedMovement> messages,
                                           std::optional<int64_t> default_account) {
  // One read transaction for the whole call: a file's locks are taken once, not per lookup.
  Savepoint reading(db, "match_import_items");
  ItemAccounts accounts;
  accounts.cash = first_account_of_kind(db, "cash");
  accounts.wallet = default_account ? default_account : first_account_of_kind(db, "mobile_money");
  std::map<std::string, std::optional<int64_t>> category_of_hint;
  // A payee is looked up in lower case, nothing trimmed.
  std::vector<std::string> payee_keys(messages.size());
  std::set<std::string> patterns;
  std::set<std::string> references;
  for (size_t i = 0; i < messages.size(); ++i) {
    const ParsedMovement& sms = messages[i];
    if (!sms.payee.empty()) {
      payee_keys[i] = to_lower(sms.payee);
      patterns.insert(payee_keys[i]);
    }
    if (sms.reference) references.insert(*sms.reference);
  }
  const auto rules = read_payee_rules(db, patterns);
  const auto saved = read_saved_references(db, references);

  std::set<std::string, std::less<>> codes_read;
  std::vector<ImportItem> items;
  items.reserve(messages.size());
  for (size_t i = 0; i < messages.size(); ++i) {
    ImportItem item;
    static_cast<ParsedMovement&>(item) = std::move(messages[i]);
    set_accounts(db, item, accounts);
    const auto rule = item.payee.empty() ? rules.end() : rules.find(payee_keys[i]);
    set_category(db, item, rule == rules.end() ? nullptr : &rule->second, category_of_hint);
    // A code already saved, or already on an earlier item of this reading: another movement
    // under a code the books can hold once.
    if (item.reference) {
      item.duplicate =
          saved.contains(*item.reference) || !codes_read.insert(*item.reference).second;
    }
    items.push_back(std::move(item));
  }

  std::vector<Candidate> candidates = read_candidates(db);
  for (ImportItem& item : items) {
    if (item.kind != ImportKind::Income || item.duplicate || item.amount <= 0) continue;
    item.matched = best_match(candidates, item);
    if (item.matched) lower_due(candidates, *item.matched, item.amount);
  }
  reading.release();
  return items;
}

}  // namespace tindo
