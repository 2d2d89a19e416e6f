#include "momo/statement_reader.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <unordered_map>

#include "base/error.hpp"
#include "base/json_reply.hpp"
#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/import_matching.hpp"
#include "momo/keywords.hpp"
#include "momo/sms_parser.hpp"
#include "momo/statement_text.hpp"
#include "momo/white_space.hpp"

namespace tindo {
namespace {

constexpr size_t kSampleLines = 20;
constexpr size_t kHeaderSearchRows = 25;
constexpr size_t kPayeeLength = 60;
constexpr char kStatementSource[] = "Imported from statement";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The roles in their fixed order, for the array form and the JSON writer.
constexpr std::array<std::pair<const char*, std::optional<int64_t> Mapping::*>, 8> kRoles = {{
    {"date", &Mapping::date},
    {"details", &Mapping::details},
    {"amount", &Mapping::amount},
    {"money_in", &Mapping::money_in},
    {"money_out", &Mapping::money_out},
    {"direction", &Mapping::direction},
    {"fee", &Mapping::fee},
    {"reference", &Mapping::reference},
}};

std::optional<int64_t> read_column(const JsonValue& value) {
  if (value.is_null()) return std::nullopt;
  const int64_t column = read_integer(value);
  if (column < 0)
    throw JsonMismatch("invalid value: integer `" + value.dump() + "`, expected usize");
  return column;
}

bool is_any(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (text == w) return true;
  }
  return false;
}

// The text without white space at its ends. Most cells begin and end with a plain printable
// character, which no white space is: they are taken as they are, without the Unicode test.
std::string trimmed(std::string_view text) {
  auto plain = [](char c) { return c > ' ' && c < '\x7f'; };
  if (text.empty() || (plain(text.front()) && plain(text.back()))) return std::string(text);
  return trim(text);
}

// The same, as a view of the text itself.
std::string_view trimmed_view(std::string_view text) {
  auto plain = [](char c) { return c > ' ' && c < '\x7f'; };
  if (text.empty() || (plain(text.front()) && plain(text.back()))) return text;
  // Only white space goes, at the ends: what is left stands where its first character is.
  const std::string kept = trim(text);
  if (kept.empty()) return {};
  return text.substr(text.find(kept), kept.size());
}

// A statement's cells as the reader keeps them: where each stands in the statement's text, or
// in the table's own copies where a cell is not one piece of it ("a ""quoted"" word"). A
// statement's cells are most of its bytes: each held as a string of its own, in a vector a row,
// a text of one-byte cells took some thirty times its size; so they take 8 bytes each.
struct Cell {
  uint32_t at = 0;  // kCopied set: in `copied`
  uint32_t size = 0;
};
constexpr uint32_t kCopied = uint32_t{1} << 31;
static_assert(kMaxStatementBytes < kCopied);

class CellTable;

// One row of a table: its cells, read as texts.
class CellRow {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    Iterator() = default;
    Iterator(const CellRow* row, size_t i) : row_(row), i_(i) {}
    std::string_view operator*() const { return (*row_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const CellRow* row_ = nullptr;
    size_t i_ = 0;
  };

  CellRow(const CellTable& table, size_t first, size_t count)
      : table_(&table), first_(first), count_(count) {}
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](size_t i) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }

 private:
  const CellTable* table_;
  size_t first_;
  size_t count_;
};

// A statement's rows. Must stay where it is made while its rows are read (they point to it),
// and the text it was read from must outlive it.
class CellTable {
 public:
  CellTable() = default;
  CellTable(const CellTable&) = delete;
  CellTable& operator=(const CellTable&) = delete;

  std::string_view text;
  std::vector<Cell> cells;
  std::string copied;  // what cells that are not one piece of the text hold
  std::vector<CellRow> rows;

  std::string_view cell(const Cell& c) const {
    return (c.at & kCopied) != 0 ? std::string_view(copied).substr(c.at & ~kCopied, c.size)
                                 : text.substr(c.at, c.size);
  }
  // A cell of the text; `piece` must be part of it.
  Cell of_text(std::string_view piece) const {
    return {static_cast<uint32_t>(piece.data() - text.data()), static_cast<uint32_t>(piece.size())};
  }
  Cell copy(std::string_view piece) {
    const Cell c{static_cast<uint32_t>(copied.size()) | kCopied,
                 static_cast<uint32_t>(piece.size())};
    copied.append(piece);
    return c;
  }
  // Rows of `ends`, the end of each row's cells in turn.
  void make_rows(const std::vector<size_t>& ends) {
    rows.reserve(ends.size());
    size_t begin = 0;
    for (const size_t end : ends) {
      rows.emplace_back(*this, begin, end - begin);
      begin = end;
    }
  }
};

std::string_view CellRow::operator[](size_t i) const {
  return table_->cell(table_->cells[first_ + i]);
}

using Role = std::optional<int64_t> Mapping::*;

// A header as its roles are read: lower-cased, its words parted by single blanks (a header
// split over two lines is one, "TRANSACTION_TYPE" is two words), and what it adds in brackets
// left out ("Amount (RWF)", "Party (Name)", "Counterparty [Name/No.]"), unless that is all it
// holds.
std::string header_key(std::string_view header) {
  std::string plain;
  int depth = 0;
  for (const char c : header) {
    if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (depth == 0) {
      plain += c;
    }
  }
  const bool kept = std::any_of(plain.begin(), plain.end(), [](char c) {
    return ascii_letter(c) || ascii_digit(c) || (c & 0x80) != 0;
  });
  std::string lower = to_lower(kept ? plain : header);
  std::replace(lower.begin(), lower.end(), '_', ' ');
  std::string key;
  for (const std::string_view word : split_at_white_space(lower)) {
    if (!key.empty()) key += ' ';
    key += word;
  }
  return key;
}

// Tanzanian and Kenyan exports in Kiswahili: "Tarehe" (date), "Maelezo" (details), "Kiasi"
// (amount), "Ada", "Makato" or "Tozo" (fee, levy), "Kumbukumbu" or "Namba ya Muamala" (reference),
// "Aina ya Muamala" (type), "Imewekwa", "Kuweka" or "Mapato" (paid in), "Imetolewa", "Kutoa" or
// "Matumizi" (paid out); "Salio" (balance) has no role. Whole words only: "ada" stands inside
// English words.
Role role_of_kiswahili_header(std::string_view h) {
  using M = Mapping;
  const auto words = split_at_white_space(h);
  // The side a column holds outranks the amount it names ("Kiasi Kilichowekwa", amount put in).
  for (std::string_view word : words) {
    if (is_any(word, {"salio"})) return nullptr;
    if (is_any(word, {"imewekwa", "imeingia", "iliyoingia", "zilizoingia", "mapato", "kuweka",
                      "kilichowekwa", "kilichoingia", "zilizowekwa", "krediti"}))
      return &M::money_in;
    if (is_any(word, {"imetolewa", "imetoka", "iliyotoka", "zilizotoka", "matumizi", "kutoa",
                      "kilichotolewa", "kilichotoka", "zilizotolewa", "debiti"}))
      return &M::money_out;
  }
  for (std::string_view word : words) {
    if (is_any(word, {"ada", "makato", "gharama", "tozo", "ushuru"})) return &M::fee;
    if (is_any(word, {"tarehe"})) return &M::date;
    if (is_any(word, {"kumbukumbu"}) || h == "namba ya muamala") return &M::reference;
    if (is_any(word, {"aina"})) return &M::direction;
    if (is_any(word, {"kiasi"})) return &M::amount;
    if (is_any(word, {"maelezo"})) return &M::details;
  }
  return nullptr;
}

// French exports: "Libellé" (details), "Montant" (amount), "Frais" (fee), "Référence",
// "Débit", "Crédit", "Type d'opération"; "Solde" (balance) has no role.
Role role_of_french_header(std::string_view h) {
  using M = Mapping;
  if (contains(h, "solde")) return nullptr;
  if (contains_any(h, {"frais", "commission"})) return &M::fee;
  if (contains_any(h, {"référence", "reference", "n° de transaction", "numéro de transaction"}))
    return &M::reference;
  if (contains(h, "crédit") && contains(h, "débit")) return &M::direction;
  if (contains(h, "crédit")) return &M::money_in;
  if (contains(h, "débit")) return &M::money_out;
  if (contains_any(h, {"type d", "type de", "nature"})) return &M::direction;
  if (contains(h, "montant")) return &M::amount;
  if (contains_any(h, {"libellé", "libelle", "motif"})) return &M::details;
  return nullptr;
}

// A header of the column that names the other party of each row, in English, Kiswahili
// ("Mpokeaji" receiver, "Mtumaji" sender, "Mteja" customer, "Mhusika" the one concerned, "Jina"
// name) or French ("Bénéficiaire", "Destinataire", "Expéditeur", "Contrepartie", "Tiers", "Nom").
bool is_party_header(std::string_view h) {
  return contains_any(h, {"party",       "counterpart",  "beneficiar",   "payee",      "recipient",
                          "receiver",    "sender",       "merchant",     "remitter",   "payer",
                          "originator",  "mteja",        "mpokeaji",     "mtumaji",    "mlipwaji",
                          "mhusika",     "bénéficiaire", "destinataire", "expéditeur", "expediteur",
                          "contrepartie"}) ||
         h.starts_with("jina") || h.starts_with("nom ") || h.starts_with("from ") ||
         h.starts_with("to ") ||
         is_any(h, {"name", "full name", "customer", "customer name", "from/to", "to/from",
                    "from / to", "to / from", "nom", "tiers", "from", "to"});
}

// The first test a header passes decides its role; a balance column is never used.
Role role_of_header(std::string_view h) {
  using M = Mapping;
  if (contains(h, "balance")) return nullptr;
  if (const Role role = role_of_kiswahili_header(h)) return role;
  if (contains(h, "salio")) return nullptr;
  if (const Role role = role_of_french_header(h)) return role;
  // "Transaction Cost" is what M-PESA calls its fee.
  if (contains_any(h, {"fee", "charge", "commission", "cost"})) return &M::fee;
  // "Value Dt", "Txn Dt": a date shortened.
  if (contains_any(h, {"date", "time"}) || h.ends_with(" dt") || h.ends_with(" dt.")) {
    return &M::date;
  }
  if (contains_any(h, {"transaction id", "txn id", "trans id", "transaction no", "reference",
                       "receipt", "ref no", "ref number", "ref."}) ||
      is_any(h, {"id", "ref", "tid", "external id", "financial transaction id"})) {
    return &M::reference;
  }
  // "Credit/Debit" names the direction of each row, not money in.
  if ((contains(h, "credit") && contains(h, "debit")) || contains_any(h, {"dr/cr", "cr/dr"}) ||
      is_any(h, {"d/c", "c/d"})) {
    return &M::direction;
  }
  if (contains_any(h, {"credit", "paid in", "money in", "amount in", "received", "deposit",
                       "inflow", "lodgement"}) ||
      is_any(h, {"cr", "in"})) {
    return &M::money_in;
  }
  if (contains_any(h, {"debit", "paid out", "money out", "amount out", "withdrawn", "withdrawal",
                       "sent", "outflow"}) ||
      is_any(h, {"dr", "out"})) {
    return &M::money_out;
  }
  // A reason's or an account's type says no way ("Reason Type": "Pay Bill" is money in to the
  // business that was paid).
  if (contains_any(h, {"dr/cr", "cr/dr", "direction"}) ||
      is_any(h, {"type", "transaction type", "txn type", "trans type", "tran type", "entry type",
                 "service type", "operation type"})) {
    return &M::direction;
  }
  if (contains_any(h, {"amount", "value"})) return &M::amount;
  if (contains_any(h, {"detail", "description", "narration", "narrative", "particular", "remark",
                       "memo", "payee", "name", "from", "to", "message"})) {
    return &M::details;
  }
  return nullptr;
}

std::string_view cell_of(CellRow row, const std::optional<int64_t>& column) {
  if (!column || static_cast<size_t>(*column) >= row.size()) return {};
  return row[static_cast<size_t>(*column)];
}

// A row's transaction id: the reference cell without the "REF:" some banks write before the id
// ("REF:19bd7c60dae84833").
std::string_view reference_of(CellRow row, const std::optional<int64_t>& column) {
  std::string_view id = cell_of(row, column);
  if (id.size() > 4 && ascii_iequals(id.substr(0, 4), "ref:")) id.remove_prefix(4);
  // "N/A", "-": the bank wrote that the row has no id of its own.
  if (id == "-" || (id.size() == 3 && ascii_iequals(id, "n/a"))) return {};
  return id;
}

bool has_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80) != 0;
  });
}

bool has_digit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int64_t magnitude(std::optional<int64_t> amount) {
  return amount ? (*amount < 0 ? -*amount : *amount) : 0;
}

std::vector<std::string_view> words_of(std::string_view text) { return split_at_white_space(text); }

// The text's first piece between runs of white space; empty when it has none.
std::string_view leading_word(std::string_view text) {
  size_t start = 0;
  while (size_t n = white_space_at(text, start)) start += n;
  size_t end = start;
  while (end < text.size() && white_space_at(text, end) == 0) ++end;
  return text.substr(start, end - start);
}

// The sign a direction text gives: -1 out, 1 in, 0 when it says neither ("Transfer").
int direction_sign(std::string_view d) {
  if (d.empty()) return 0;
  // A "D/C" column's single letters.
  if (d == "d") return -1;
  if (d == "c") return 1;
  // A wallet's transaction types say it too: "Send Money", "Buy Goods", "Airtime Purchase",
  // "Receive Money" ("Pay Bill" does not: it is money in to the business paid); airtime is
  // only ever bought.
  // In Kiswahili: "Kutuma" (send), "Kutoa" (withdraw), "Kununua" (buy), "Rejesha" (pay back)
  // against "Kupokea" (receive), "Umetumiwa" (you were sent), "Kuweka" (deposit).
  const bool kiswahili_in = contains_any(d, {"pokea", "pokel", "tumiwa", "weka", "ingia"});
  if (contains_any(d, {"dr", "debit", "out", "sent", "send", "withdraw", "payment", "paid", "buy",
                       "purchase", "airtime", "repay", "tuma", "toa", "nunua", "rejesha"}) &&
      !contains(d, "receive") && !kiswahili_in) {
    return -1;
  }
  if (kiswahili_in) return 1;
  for (std::string_view word : words_of(d)) {
    for (std::string_view start : {"cr", "credit", "in", "receiv", "deposit"}) {
      if (word.starts_with(start)) return 1;
    }
  }
  return 0;
}

// A row's direction or type cell, lower-cased, its type code's underscores read as blanks
// ("CASH_OUT", "BILL_PAYMENT").
std::string direction_text(CellRow row, const Mapping& m) {
  std::string text = to_lower(cell_of(row, m.direction));
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// Direction words turn the sign; an unclear direction leaves it.
int64_t apply_direction(int64_t amount, std::string_view d) {
  const int64_t size = amount < 0 ? -amount : amount;
  const int sign = direction_sign(d);
  return sign == 0 ? amount : sign * size;
}

// Whether a row's lower-cased details are only the charge of another row: M-PESA statements
// list a payment and its charge as two rows under one receipt number.
bool is_charge_text(std::string_view lower) {
  // "CRG" is a bank's short word for a charge; "INT.COLL", interest the bank collected.
  if (!contains_any(lower, {"charge", "fee", "commission", "levy", "transaction cost", "duty",
                            "vat", "crg", "int.coll"}))
    return false;
  // An excise duty or VAT row is the state's share of the charge. A slash parts words too: "SMS
  // ALERT CHARGES/MAR 26", "EXCISE DUTY/RTGS".
  for (std::string_view word : words_of(lower)) {
    for (size_t start = 0; start <= word.size();) {
      const size_t end = std::min(word.find('/', start), word.size());
      if (is_any(word.substr(start, end - start), {"charge", "charges", "fee", "fees", "commission",
                                                   "levy", "duty", "vat", "crg", "int.coll"}))
        return true;
      start = end + 1;
    }
  }
  return contains(lower, "transaction cost");
}

// The text without the stops, brackets and dashes at its ends.
std::string_view without_marks(std::string_view word) {
  auto mark = [](char c) { return std::string_view("(),.;:-").find(c) != std::string_view::npos; };
  while (!word.empty() && mark(word.front())) word.remove_prefix(1);
  while (!word.empty() && mark(word.back())) word.remove_suffix(1);
  return word;
}

// Whether a direction cell is a debit or credit mark ("DR", "Cr.", a "D/C" column's letters):
// that says the sign outright, even where the amount carries one of its own. A wallet's type
// named "Debit" (a payment the wallet pulled from a customer) is no such mark.
bool is_debit_credit_mark(std::string_view d) {
  return is_any(without_marks(d), {"d", "c", "dr", "cr"});
}

// Whether one of the words of an already lower-cased text, its marks left out, is one of these.
bool has_word(std::string_view lower, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words_of(lower)) {
    if (is_any(without_marks(word), words)) return true;
  }
  return false;
}

// Savings, loan and overdraft accounts kept beside the wallet: money moved to or from one of
// them stays the owner's.
bool names_own_account(const KeywordText& lower) {
  // M-Shwari (or Mshwari), Fuliza, an overdraft or overdraw, KCB M-PESA, Lock Savings, Mshiko
  // Fasta, Bustisha, Ziidi, MoKash, Songesha, M-Pawa, Timiza, Wewole, Nivushe.
  // A bank's transfer between the owner's accounts says so: "own account", "own a/c".
  // A payment the overdraft paid for goes to the one it names ("Merchant Payment Fuliza M-Pesa
  // Online to NAME", "Pay Bill Fuliza M-Pesa to"), not to the overdraft.
  // A bank's sweep moves money between the owner's own accounts ("SWEEP TRF FROM: 118OD…").
  return contains_any(lower, {"shwari", "overdr", "od loan", "kcb m-pesa", "lock savings", "mshiko",
                              "bustisha", "ziidi", "mokash", "songesha", "pawa", "timiza", "wewole",
                              "nivushe", "sweep"}) ||
         (contains(lower, "fuliza") &&
          !contains_any(lower, {"fuliza m-pesa to", "fuliza m-pesa online to"})) ||
         (lower.has("own a") && contains_any(lower, {"own acc", "own a/c"})) ||
         // A move named by the kinds of its two places ("Bank to Wallet", "MoMo to Bank").
         contains_any(lower, {"bank to wallet", "wallet to bank", "bank to momo", "momo to bank"});
}

// Cash the owner took out at an agent or a cash machine.
bool takes_cash_out(const KeywordText& lower) {
  // "Kutoa pesa" or "toa pesa": taking cash out, in Kiswahili.
  // French "retrait" (withdrawal).
  return contains_any(lower, {"withdraw", "cash out", "cashout", "retrait"}) ||
         (lower.has("toa") && contains_any(lower, {"toa pesa", "kutoa"})) ||
         (contains_any(lower, {"atm", "wdl"}) && has_word(lower, {"atm", "wdl"}));
}

// Cash the owner paid in at an agent or a cash machine.
bool puts_cash_in(const KeywordText& lower) {
  // "Kuweka pesa" or "weka pesa": putting cash in, in Kiswahili; "umewekewa pesa": cash was put
  // in for you.
  // "CASH DEP BY NAME": a bank's short word for a cash deposit.
  return contains_any(lower, {"cash in", "cashin", "cash dep"}) ||
         (lower.has("wek") && contains_any(lower, {"weka pesa", "kuweka", "wekewa pesa"})) ||
         (contains(lower, "deposit") &&
          (contains_any(lower, {"agent", "cash"}) || has_word(lower, {"atm"})));
}

// The kind of a row from its lower-cased details and direction: cash moved at an agent or a
// cash machine, and money moved to or from the owner's savings, loan or overdraft account,
// are transfers; a charge never is.
ImportKind kind_of_row(bool out, const KeywordText& lower, bool charge) {
  if (!charge && out && (names_own_account(lower) || takes_cash_out(lower))) {
    return ImportKind::TransferOut;
  }
  if (!charge && !out && (names_own_account(lower) || puts_cash_in(lower))) {
    return ImportKind::TransferIn;
  }
  return out ? ImportKind::Expense : ImportKind::Income;
}

// A bank named as the other side of a wallet's movement is the owner's own account there:
// "bank" as a word of the payee, in any letter case.
bool names_a_bank(std::string_view payee) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (size_t i = 0; i + 4 <= payee.size(); ++i) {
    if (ascii_lower(payee[i]) == 'b' && ascii_lower(payee[i + 1]) == 'a' &&
        ascii_lower(payee[i + 2]) == 'n' && ascii_lower(payee[i + 3]) == 'k' &&
        (i == 0 || !letter(payee[i - 1])) && (i + 4 == payee.size() || !letter(payee[i + 4]))) {
      return true;
    }
  }
  return false;
}

// A status that says the movement never happened, or was undone. In Kiswahili: "Imeshindwa"
// or "Umeshindikana" (failed), "Imeghairiwa" or "Imebatilishwa" (cancelled), "Imesitishwa"
// (stopped), "Imekataliwa" (refused), "Haikufanikiwa" or "Haukufanikiwa" (did not go through),
// against "Imekamilika" and "Imefanikiwa".
bool is_failed_status(std::string_view status) {
  if (status.empty()) return false;
  const std::string lower = to_lower(status);
  return contains_any(
      lower, {"fail", "declin", "cancel", "reject", "revers", "unsuccess", "expired", "error",
              "shindwa", "shindik", "ghairi", "batilish", "sitish", "kataliwa", "kufanikiwa"});
}

// The column whose header is exactly one of the names: "From" and "To" of a wallet's
// statement, which say which way a "Transfer" went.
std::optional<size_t> column_named(const std::vector<std::string>& headers,
                                   std::initializer_list<std::string_view> names) {
  for (size_t i = 0; i < headers.size(); ++i) {
    if (is_any(header_key(headers[i]), names)) return i;
  }
  return std::nullopt;
}

// Whether the mapping gives the column a role.
bool is_mapped(const Mapping& m, size_t column) {
  return std::any_of(kRoles.begin(), kRoles.end(), [&](const auto& role) {
    const auto& c = m.*role.second;
    return c && static_cast<size_t>(*c) == column;
  });
}

// A wallet's own id of an account or a phone ("FRI:216093847/MM", "ID:256772123456/MSISDN"):
// letters that name nobody.
bool is_wallet_id(std::string_view cell) {
  const bool marked = (cell.size() > 4 && ascii_iequals(cell.substr(0, 4), "fri:")) ||
                      (cell.size() > 3 && ascii_iequals(cell.substr(0, 3), "id:"));
  return marked && cell.find(' ') == std::string_view::npos;
}

// A column that names the other party of each row ("Other Party", "Counterparty",
// "Beneficiary", "Payee") and has no role of its own: its cell is the row's payee.
// Of several, the first whose first rows name someone: a party's account or phone column
// ("Transaction Party Details" of numbers beside "Other Party Info", "From account" of
// wallet ids beside "From name") names nobody.
std::optional<size_t> other_party_column(const std::vector<std::string>& headers, const Mapping& m,
                                         std::span<const CellRow> data) {
  constexpr size_t kRowsLooked = 50;
  std::optional<size_t> first;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (is_mapped(m, i) || contains(h, "balance")) continue;
    // A name column beside the details ("Name", "Customer Name") names the other party too.
    if (!is_party_header(h)) continue;
    if (!first) first = i;
    // "From account" of wallet ids beside "From name" names nobody either.
    for (size_t r = 0; r < data.size() && r < kRowsLooked; ++r) {
      const std::string_view cell = cell_of(data[r], static_cast<int64_t>(i));
      if (has_letter(cell) && !is_wallet_id(cell)) return i;
    }
  }
  return first;
}

// A column headed "Details" that no role took, beside a details column headed otherwise
// ("Description", "Narration"); nothing when there is none.
std::optional<size_t> second_details_column(const std::vector<std::string>& headers,
                                            const Mapping& m) {
  if (!m.details || static_cast<size_t>(*m.details) >= headers.size() ||
      contains(header_key(headers[static_cast<size_t>(*m.details)]), "detail")) {
    return std::nullopt;
  }
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (!is_mapped(m, i) && has_word(h, {"details", "detail"})) return i;
  }
  return std::nullopt;
}

// Whether the details column is itself the other party's name ("Receiver/Sender Name").
bool details_name_party(const std::vector<std::string>& headers, const Mapping& m) {
  if (!m.details || *m.details < 0 || static_cast<size_t>(*m.details) >= headers.size())
    return false;
  const std::string h = header_key(headers[static_cast<size_t>(*m.details)]);
  return is_party_header(h) && contains(h, "name");
}

// Charges listed beside the fee column ("Fees", "Taxes"; "Charge", "Excise Duty"): each adds
// to the fee the owner paid. A tax, levy or duty column counts without a fee column too ("Amount,
// Excise Duty"; in Kiswahili "Tozo", a levy, and "Ushuru", a duty); a fee column the mapping
// leaves out stays out.
std::vector<size_t> more_fee_columns(const std::vector<std::string>& headers, const Mapping& m) {
  std::vector<size_t> columns;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (is_mapped(m, i) || contains(h, "balance")) continue;
    if (contains_any(h, {"tax", "levy", "levies", "duty", "excise"}) || is_any(h, {"vat"}) ||
        has_word(h, {"tozo", "ushuru"}) ||
        (m.fee && (contains_any(h, {"fee", "charge", "commission"}) ||
                   has_word(h, {"ada", "makato", "gharama"})))) {
      columns.push_back(i);
    }
  }
  return columns;
}

void append_integer(std::string& out, int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

uint32_t fnv1a(std::string_view text) {
  uint32_t hash = 0x811c9dc5u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// Eight lower-case hexadecimal digits, leading zeros kept.
void append_hex8(std::string& out, uint32_t value) {
  constexpr char kDigits[] = "0123456789abcdef";
  char digits[8];
  for (int i = 7; i >= 0; --i, value >>= 4) digits[i] = kDigits[value & 0xf];
  out.append(digits, sizeof digits);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (ascii_lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// The statement's wording in front of the name, longest first where one begins another.
// Kiswahili wording too: "Malipo kwa" (payment to), "Umetuma kwa" (you sent to), "Umepokea
// kutoka kwa" (you received from), "Kutoa pesa kwa wakala" (cash out at agent), "kwa" (to) and
// "kutoka" (from).
constexpr std::string_view kDetailPrefixes[] = {"customer payment to small business to",
                                                "customer bundle purchase to",
                                                "uhamisho kutoka kwa",
                                                "uhamisho kutoka",
                                                "uhamisho kwenda kwa",
                                                "uhamisho kwenda",
                                                "uhamisho kwa",
                                                "tips transfer from",
                                                "tips transfer to",
                                                "virement reçu de",
                                                "virement de",
                                                "virement à",
                                                "virement vers",
                                                "paiement à",
                                                "paiement de",
                                                "transfert à",
                                                "transfert de",
                                                "envoyé à",
                                                "reçu de",
                                                "umepokea kutoka kwa",
                                                "umepokea kutoka",
                                                "kutoka kwa",
                                                "umetuma kwa",
                                                "imetumwa kwa",
                                                "malipo kwa",
                                                "malipo ya",
                                                "umelipa kwa",
                                                "umelipa",
                                                "kutoa pesa kwa wakala",
                                                "kutoa pesa kwa",
                                                "kuweka pesa kwa wakala",
                                                "kuweka pesa kutoka kwa wakala",
                                                "kutoka",
                                                "kwa",
                                                "customer transfer of funds to",
                                                "customer transfer to",
                                                "customer transfer from",
                                                "funds received from",
                                                "payment received from",
                                                "merchant payment to",
                                                "merchant payment from",
                                                "business payment from",
                                                "business payment to",
                                                "pay bill online to",
                                                "pay bill to",
                                                "paybill to",
                                                "buy goods online to",
                                                "buy goods to",
                                                "customer withdrawal at agent till",
                                                "deposit of funds at agent till",
                                                "received from",
                                                "payment to",
                                                "payment from",
                                                "transfer to",
                                                "transfer from",
                                                "sent to business",
                                                "paid to business",
                                                "sent to",
                                                "paid to",
                                                "from",
                                                "to"};

bool is_number_mark(char c) { return (c >= '0' && c <= '9') || c == '*' || c == '+'; }

// A phone, till or account number, masked or not, in brackets or before a stop or comma:
// "0722****903", "+256772000000", "(100100)", "100105152.".
bool is_number_word(std::string_view word) {
  while (!word.empty() && std::string_view("(.,;:").find(word.front()) != std::string_view::npos)
    word.remove_prefix(1);
  while (!word.empty() && std::string_view(").,;:").find(word.back()) != std::string_view::npos)
    word.remove_suffix(1);
  // Masked with letters too, after a digit: "0722XXX903", "256xxxxxx123".
  size_t digits = 0;
  for (const char c : word) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c != '*' && c != '+' && !((c == 'x' || c == 'X') && digits > 0)) {
      return false;
    }
  }
  return word.size() >= 5 && digits >= 3;
}

// The text without the blanks and marks that part a name from a number beside it.
std::string_view without_joins(std::string_view text) {
  constexpr std::string_view kJoins = " ,;:-.()";
  const size_t start = text.find_first_not_of(kJoins);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kJoins) - start + 1);
}

// Whether the word at `at` of a lower-cased text, after a "no" or "number" and marks, holds a
// digit: "Acc. 5417", "A/C No: 0451", "Ref 5521", but not "Account (256772123456)", a number
// in brackets that stands beside the whole name.
bool number_follows(std::string_view lower, size_t at) {
  auto skip_marks = [&] {
    while (at < lower.size() && std::string_view(" .:#").find(lower[at]) != std::string_view::npos)
      ++at;
  };
  skip_marks();
  for (std::string_view word : {"number", "no"}) {
    const size_t end = at + word.size();
    if (lower.substr(at).starts_with(word) && (end == lower.size() || !ascii_letter(lower[end]))) {
      at += word.size();
      skip_marks();
      break;
    }
  }
  const std::string_view next = leading_word(lower.substr(at));
  return !next.empty() && next.front() != '(' && has_digit(next);
}

// A short word, its marks left out, lower-cased in a buffer of its own; a longer word, which
// no word of the wording is, reads as empty.
class ShortLower {
 public:
  explicit ShortLower(std::string_view word) {
    word = without_marks(word);
    if (word.size() > sizeof buffer_) return;
    for (size_t i = 0; i < word.size(); ++i) buffer_[i] = ascii_lower(word[i]);
    size_ = word.size();
  }
  operator std::string_view() const { return {buffer_, size_}; }

 private:
  char buffer_[12] = {};
  size_t size_ = 0;
};

// Whether a text is the statement's note of another id or of the time rather than a name:
// "Sender TID", "Ref 5521", "on 12/03/2026", "at 10:42".
bool is_note(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == ',' || text.front() == ';' ||
                           text.front() == ':' || text.front() == '-' || text.front() == '.' ||
                           text.front() == '(' || text.front() == ')')) {
    text.remove_prefix(1);
  }
  // Most names begin with two letters that begin no note word: they are turned away at once.
  if (text.size() < 2) return false;
  const char a = ascii_lower(text[0]);
  const char b = ascii_lower(text[1]);
  if (!((a == 't' && (b == 'i' || b == 'x')) || (a == 'r' && b == 'e') || (a == 's' && b == 'e') ||
        (a == 'v' && b == 'i') || (a == 'o' && b == 'n') || (a == 'a' && b == 't') ||
        (a == 'd' && b == 'a'))) {
    return false;
  }
  const std::string_view first_word = leading_word(text);
  const ShortLower first(first_word);
  if (is_any(first, {"tid", "txn", "ref", "sender", "via"})) return true;
  if (!is_any(first, {"on", "at", "date", "time"})) return false;
  const std::string_view second = leading_word(text.substr(first_word.size()));
  return has_digit(second);
}

// Whether a text begins with two fields joined by dashes, each one word that holds a digit: the
// code and the phone of a wallet's payment as a bank writes it ("UK7RG3XJPM-254718306552-…").
// A name's own dash ("Jean-Pierre", "M-PESA Overdraw") joins no such fields.
bool begins_with_dashed_codes(std::string_view s) {
  for (int field = 0; field < 2; ++field) {
    const size_t dash = s.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view code = s.substr(0, dash);
    if (!has_digit(code) || code.find_first_of(" \t") != std::string_view::npos) return false;
    s.remove_prefix(dash + 1);
  }
  return true;
}

// "EFT/STANBIC/NAMUTEBI ROSE/RENT MAR", "MOMO/256772408153/OKELLO JAMES/TRF": a bank's
// narration that begins with the channel's code and parts its fields with slashes (the bank or
// number the money came through, the other party, the payer's note). The other party is the
// first field of two or more words without a digit; the note ends a narration of four fields or
// more and is never it. Nothing when the text is no such narration or names nobody that way.
std::optional<std::string_view> slashed_channel_name(std::string_view s) {
  const size_t first = s.find('/');
  if (first == std::string_view::npos ||
      !is_any(ShortLower(s.substr(0, first)),
              {"eft", "ift", "rtgs", "momo", "mmp", "nip", "ach", "tips", "pesalink", "swift",
               "app", "eazzypay", "ussd"})) {
    return std::nullopt;
  }
  std::vector<std::string_view> fields;
  for (size_t start = first + 1; start <= s.size();) {
    const size_t end = std::min(s.find('/', start), s.size());
    if (const std::string_view field = without_joins(s.substr(start, end - start)); !field.empty())
      fields.push_back(field);
    start = end + 1;
  }
  auto names = [](std::string_view field) {
    return has_letter(field) && !has_digit(field) && field.find(' ') != std::string_view::npos;
  };
  // "APP/LUCY NJERI WAMBUGU/": the bank's app names the payer alone.
  if (fields.size() == 1 && names(fields[0])) return fields[0];
  if (fields.size() < 2) return std::nullopt;
  // "EAZZYPAY/2547…/07STK/16305142/1009…/": numbers and codes only name nobody.
  if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return has_digit(f); }))
    return std::string_view();
  const auto last = fields.size() >= 3 ? fields.end() - 1 : fields.end();
  if (const auto name = std::find_if(fields.begin(), last, names); name != last) return *name;
  // "MMP/RKD3L9Q2ZX/0700112233/OTIENO BRIAN": only codes before the name, and no note after it.
  if (last != fields.end() && names(*last)) return *last;
  // "USSD/2547…/6292…/2547…/ NEEMA": numbers, then one word that names the account paid.
  if (fields.size() >= 3 &&
      std::all_of(fields.begin(), fields.end() - 1,
                  [](std::string_view f) { return has_digit(f); }) &&
      !has_digit(fields.back()))
    return fields.back();
  return std::nullopt;
}

// "TO MWANGAZA SEC:Rehema juma kessy:962210004417 N/A": the account the money went to, then the
// payer's name and account, parted by colons. The field before the first that begins with a
// digit, when it is a name; nothing for any other text ("paid at 10:42").
std::optional<std::string_view> colon_field_name(std::string_view s) {
  size_t start = s.find(':');
  if (start == std::string_view::npos || s.find(':', start + 1) == std::string_view::npos)
    return std::nullopt;
  for (size_t end; (end = s.find(':', start + 1)) != std::string_view::npos; start = end) {
    const std::string_view field = without_joins(s.substr(start + 1, end - start - 1));
    const std::string_view next = without_joins(s.substr(end + 1));
    if (!next.empty() && ascii_digit(next.front())) {
      if (has_letter(field) && !has_digit(field)) return field;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// "ODHIAMBO PETER T-BY:/1372…/14-07-", "WANGARI ENTERPRTBY:/4360…/21-07-2026 18:20": an agent's
// deposit names the depositor, cut short, before the "T-BY:" (or a glued "TBY:") and the slip's
// number and date after it. The depositor, or nothing when the text is no such deposit.
std::optional<std::string_view> depositor_before_by(std::string_view s) {
  const size_t by = s.find("BY:");
  if (by == std::string_view::npos || s.find('/', by) == std::string_view::npos)
    return std::nullopt;
  std::string_view before = s.substr(0, by);
  if (before.ends_with("T-")) {
    before.remove_suffix(2);
  } else if (before.size() >= 2 && before.back() == 'T' &&
             ascii_letter(before[before.size() - 2])) {
    before.remove_suffix(1);
  }
  before = without_joins(before);
  if (!has_letter(before) || has_digit(before)) return std::nullopt;
  return before;
}

// "US#C0051889675301#UMOJA GMBH#INV2025101195", "UK7RG3XJPM-254718306552-MPESAC2B_400200-PAULINE
// WAMBUI": a bank's narration of fields parted by a mark; the name is the longest field without
// a digit. A text of no such fields stays whole. Slashes part fields only after a channel's
// code: dates and "A/C" hold them too; dashes only after a code and a number. An agent's
// deposit names the depositor last, after "=>" ("… @20710095898@ => ASHA MUSSA").
std::string_view name_field(std::string_view s) {
  if (const size_t arrow = s.rfind("=>"); arrow != std::string_view::npos) {
    const std::string_view after = without_joins(s.substr(arrow + 2));
    if (has_letter(after) && !has_digit(after)) return after;
  }
  if (const auto name = depositor_before_by(s)) return *name;
  if (const auto name = slashed_channel_name(s)) return *name;
  if (const auto name = colon_field_name(s)) return *name;
  const bool dashed = begins_with_dashed_codes(s);
  if (!dashed && std::none_of(s.begin(), s.end(), [](char c) { return c == '#' || c == '|'; }))
    return s;
  for (const char mark : {'#', '|', '-'}) {
    if (std::count(s.begin(), s.end(), mark) < 2 || (mark == '-' && !dashed)) continue;
    std::string_view best;
    for (size_t start = 0; start <= s.size();) {
      const size_t end = std::min(s.find(mark, start), s.size());
      const std::string_view field = without_joins(s.substr(start, end - start));
      if (!has_digit(field) && has_letter(field) && field.size() > best.size()) best = field;
      start = end + 1;
    }
    if (!best.empty()) return best;
  }
  return s;
}

// Whether every word of a text holds a digit: a card terminal's or a bank's codes ("APQUP1VD"),
// which name nobody.
bool only_codes(std::string_view s) {
  const std::vector<std::string_view> words = words_of(s);
  return std::all_of(words.begin(), words.end(), [](std::string_view w) { return has_digit(w); });
}

// A name without the transaction's code a bank writes after it: "SIMON KARIUKI TKC2J8M4RA".
// The code is one word of eight or more letters and digits, with both.
std::string_view without_trailing_code(std::string_view name) {
  const size_t blank = name.find_last_of(' ');
  if (blank == std::string_view::npos) return name;
  const std::string_view last = name.substr(blank + 1);
  if (last.size() < 8 || !has_digit(last) || !has_letter(last) ||
      !std::all_of(last.begin(), last.end(),
                   [](char c) { return ascii_letter(c) || ascii_digit(c); }))
    return name;
  return without_joins(name.substr(0, blank));
}

// A name without the codes a bank writes around it after a number: the wallet's transaction
// code and the member's number before it ("TG184KDLS2 000417# RUTH N KIMANI"), a member's
// number after it ("Mary wanjiru kamau 031"). A text of codes only stays whole.
std::string_view without_codes_around(std::string_view s) {
  const std::vector<std::string_view> words = words_of(s);
  size_t first = 0;
  size_t last = words.size();
  // A code is long ("TG184KDLS2") or marked ("000417#"); "2ND" begins a name.
  auto code = [](std::string_view w) {
    return has_digit(w) && (w.size() >= 4 || w.ends_with('#'));
  };
  while (first + 1 < last && code(words[first])) ++first;
  // A member's number is padded with zeros ("031"); a name's own number is not ("BUNDLES 2").
  auto member_number = [](std::string_view w) {
    return w.size() >= 3 && w.front() == '0' && std::all_of(w.begin(), w.end(), ascii_digit);
  };
  while (last > first + 1 && member_number(words[last - 1])) --last;
  if (first == 0 && last == words.size()) return s;
  const size_t start = words[first].data() - s.data();
  return s.substr(start, words[last - 1].data() + words[last - 1].size() - s.data() - start);
}

std::string_view without_wording(std::string_view s);

// Where a name stands beside a number, the name: "250788214907 Jean Bosco Niyonzima",
// "MPESA C2B 254722618304 PETER KAMAU", "Agent Olivier 250788305126", "MPESA PAYBILL 522522 -
// 254711302846 - DAVID MWANGI", "CLOUDFLARE 795564 30137777893 APQUP1VD 4195144516". The words
// after the first number (up to the next) when they hold letters and are no codes, those after a
// later number when only marks or codes stand between the numbers, else those before the first;
// a text without a number, or with no name beside it, stays whole.
std::string_view name_beside_number(std::string_view s) {
  const std::vector<std::string_view> words = words_of(s);
  // "BANK TO MOBILE 254711583920-MR OTIENO JA": the phone paid, a dash, then its owner's name.
  // Most texts hold no dash: one look turns them away.
  if (s.find('-') != std::string_view::npos) {
    for (const std::string_view w : words) {
      const size_t dash = w.find('-');
      if (dash == std::string_view::npos || dash < 9 || dash + 1 >= w.size() ||
          !ascii_letter(w[dash + 1]) ||
          !std::all_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(dash), ascii_digit)) {
        continue;
      }
      const std::string_view after = without_joins(s.substr(w.data() + dash + 1 - s.data()));
      // The payer's note there may be wording, which names nobody ("-FUEL PAYMENT").
      if (!has_digit(after)) return without_wording(after) == after ? after : std::string_view();
    }
  }
  const auto first = std::find_if(words.begin(), words.end(), is_number_word);
  if (first == words.end()) return s;
  for (auto number = first; number != words.end();) {
    const auto next = std::find_if(number + 1, words.end(), is_number_word);
    const size_t after_start = number->data() + number->size() - s.data();
    const size_t after_end = next == words.end() ? s.size() : next->data() - s.data();
    const std::string_view after = without_joins(s.substr(after_start, after_end - after_start));
    if (has_letter(after) && !only_codes(after)) {
      if (!is_note(after)) return without_trailing_code(without_codes_around(after));
      break;
    }
    number = next;
  }
  const std::string_view before = without_joins(s.substr(0, first->data() - s.data()));
  if (has_letter(before)) return before;
  return s;
}

// Whether a text is only the name of a bank or a wallet of the region, in any letter case.
bool is_provider_name(std::string_view text) {
  if (text.size() < 3 || text.size() > 17) return false;
  const std::string lower = ascii_lower(text);
  return is_any(
      lower, {"nmb",       "crdb",     "nbc",      "kcb",      "ncba",         "equity",
              "absa",      "stanbic",  "dtb",      "exim",     "azania",       "centenary",
              "dfcu",      "selcom",   "m-pesa",   "mpesa",    "airtel money", "mixx by yas",
              "tigo pesa", "tigopesa", "halopesa", "azampesa", "mtn momo",     "mtn mobile money",
              "ttcl pesa"});
}

// "JOHN DOE/0772123456" or "0772123456/JOHN DOE": the name on one side of a lone slash, a
// number on the other; any other text stays whole ("A/C 0123", "12/03/2026").
std::string_view name_beside_slashed_number(std::string_view s) {
  const size_t slash = s.find('/');
  if (slash == std::string_view::npos || s.find('/', slash + 1) != std::string_view::npos) return s;
  const std::string_view before = without_joins(s.substr(0, slash));
  const std::string_view after = without_joins(s.substr(slash + 1));
  // A name may end in a number of its own ("VODACOM-BUNDLES 2/256772123456"), as long as some
  // word of it is no code.
  if (is_number_word(after) && has_letter(before) && !only_codes(before)) return before;
  if (is_number_word(before) && has_letter(after) && !has_digit(after)) return after;
  // The sender's bank after the name ("JANE MUSHI/NMB"): where the money came from, not who.
  if (has_letter(before) && is_provider_name(after)) return before;
  return s;
}

// "RTGS OUTWARD/NAKATO SARAH/HOUSE RENT", "MPESA/254722618304/PETER KAMAU": fields parted by two
// slashes or more, the channel's wording before the name and the purpose after it. The first
// field that is neither wording, a number nor a bank or wallet; a text whose slashes stand
// between digits (a date) or in "A/C" stays whole.
std::string_view name_among_slashed_fields(std::string_view s) {
  const size_t first = s.find('/');
  if (first == std::string_view::npos || s.find('/', first + 1) == std::string_view::npos) {
    return s;
  }
  for (size_t slash = first; slash != std::string_view::npos; slash = s.find('/', slash + 1)) {
    if (slash == 0 || slash + 1 == s.size()) return s;
    if (ascii_digit(s[slash - 1]) && ascii_digit(s[slash + 1])) return s;
    if (ascii_lower(s[slash - 1]) == 'a' && ascii_lower(s[slash + 1]) == 'c') return s;
  }
  for (size_t start = 0; start <= s.size();) {
    const size_t end = std::min(s.find('/', start), s.size());
    const std::string_view field = without_joins(s.substr(start, end - start));
    if (has_letter(field) && !is_provider_name(field) && !without_wording(field).empty()) {
      return field;
    }
    start = end + 1;
  }
  return s;
}

// "PESALINK TO MARY ATIENO KCB", "TRANSFER FROM JUMA ALLY MPESA": the bank or wallet the money
// went through, after the name, is no part of it.
// `least`: the words the name keeps at the least. A party's own column holds no channel after a
// one-word name: there the wallet's name after one word is a product of it ("KCB M-PESA",
// "Fuliza M-PESA").
std::string_view without_trailing_provider(std::string_view s, size_t least = 1) {
  const std::vector<std::string_view> words = words_of(s);
  for (size_t tail = 1; tail <= 2 && tail + least <= words.size(); ++tail) {
    const std::string_view last = words[words.size() - tail];
    const std::string_view provider =
        s.substr(last.data() - s.data(), words.back().data() + words.back().size() - last.data());
    if (is_provider_name(provider)) {
      const std::string_view before = words[words.size() - tail - 1];
      return s.substr(0, before.data() + before.size() - s.data());
    }
  }
  return s;
}

// "MICHAEL EMIL LUYANGI - NMB (201100XXXXX)", "NURU ISSA - Mixx by Yas (Tigo Pesa)
// (25571XXXXXXX)": the bank or wallet the other party uses, after a dash and before its
// account in brackets, is where the money went through, not who. The name before the dash.
std::string_view without_provider_tail(std::string_view s) {
  const size_t dash = s.rfind(" - ");
  if (dash == std::string_view::npos || dash == 0) return s;
  std::string_view after = s.substr(dash + 3);
  after = without_joins(after.substr(0, std::min(after.find('('), after.size())));
  // A number before the dash names nobody: the wallet itself is then the party.
  const std::string_view before = without_joins(s.substr(0, dash));
  return has_letter(before) && is_provider_name(after) ? before : s;
}

// The two sides a bank's transfer names, "IB FT AT XRATE 2680 FROM MSITU TO MSITU CONSULTING
// LIMITED  Transfer t": the words between "from" and "to", and those after "to" up to a run of
// blanks, where a padded narration's next field begins. Nothing unless both hold a letter.
struct Sides {
  std::string_view from;
  std::string_view to;
};

std::optional<Sides> sides_of(std::string_view s) {
  const std::vector<std::string_view> words = words_of(s);
  auto word_is = [](std::string_view w, std::string_view lower) {
    return w.size() == lower.size() && std::string_view(ShortLower(w)) == lower;
  };
  const auto from = std::find_if(words.begin(), words.end(),
                                 [&](std::string_view w) { return word_is(w, "from"); });
  if (from == words.end()) return std::nullopt;
  const auto to =
      std::find_if(from + 1, words.end(), [&](std::string_view w) { return word_is(w, "to"); });
  if (to == words.end() || to == from + 1 || to + 1 == words.end()) return std::nullopt;
  const size_t from_start = from->data() + from->size() - s.data();
  Sides sides;
  sides.from = without_joins(s.substr(from_start, to->data() - s.data() - from_start));
  const std::string_view rest = s.substr((to + 1)->data() - s.data());
  sides.to = without_joins(rest.substr(0, rest.find("  ")));
  if (!has_letter(sides.from) || !has_letter(sides.to)) return std::nullopt;
  return sides;
}

// Whether the two sides are one party: the words of one begin the other's ("MSITU" and
// "MSITU CONSULTING LIMITED"), in any letter case.
bool one_party(const Sides& sides) {
  const std::vector<std::string_view> a = words_of(sides.from);
  const std::vector<std::string_view> b = words_of(sides.to);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t j = 0; j < a[i].size(); ++j) {
      if (ascii_lower(a[i][j]) != ascii_lower(b[i][j])) return false;
    }
  }
  return n > 0;
}

// A fixed list of lower-case words that turns most other words away with one bit test: that of
// the word's first letter and length. Every row's details ask.
template <size_t N>
class WordList {
 public:
  constexpr explicit WordList(const std::array<std::string_view, N>& words) : words_(words) {
    for (const std::string_view w : words) shapes_[w[0] - 'a'] |= shape_bit(w);
  }
  bool has(std::string_view w) const {
    if (w.empty() || w[0] < 'a' || w[0] > 'z' || (shapes_[w[0] - 'a'] & shape_bit(w)) == 0) {
      return false;
    }
    return std::find(words_.begin(), words_.end(), w) != words_.end();
  }

 private:
  static constexpr uint32_t shape_bit(std::string_view w) {
    return uint32_t{1} << std::min<size_t>(w.size(), 31);
  }
  std::array<std::string_view, N> words_;
  std::array<uint32_t, 26> shapes_{};
};

// A word of a statement's own wording that can begin it: what moved and how ("ATM WDL",
// "SALARY", "Bill payment", "Cash In", "Interest from", "CASH DEP BY", "SALARY BULK PAYMENT").
// Never a word that starts a name.
bool is_wording_word(std::string_view w) {
  static constexpr WordList kWords(std::to_array<std::string_view>(
      {"payment",  "payments",  "pay",         "paid",      "bill",      "bills", "received",
       "receive",  "cash",      "interest",    "transfer",  "transfers", "sent",  "send",
       "funds",    "deposit",   "withdrawal",  "withdraw",  "atm",       "wdl",   "pos",
       "purchase", "salary",    "online",      "paybill",   "buy",       "goods", "push",
       "card",     "withdrawn", "transferred", "deposited", "dep",       "bulk",  "payed",
       "reversed", "reversal"}));
  return kWords.has(w);
}

// A bank's name for the way the money went, which no name begins with: "… TRF FROM …",
// "RTGS/EFT …", "PESALINK FROM …", "INWARD CLEARING CHQ 000418 …".
bool is_channel_word(std::string_view w) {
  static constexpr WordList kWords(std::to_array<std::string_view>(
      {"trf",     "tfr", "ft",    "rtgs",        "eft",  "rtgs/eft", "eft/rtgs", "pesalink",
       "ib",      "chq", "b2c",   "c2b",         "b2b",  "swift",    "ach",      "inward",
       "outward", "mps", "trnsf", "eazzy-funds", "trsf", "eazzybiz", "sweep",    "cheque"}));
  return kWords.has(w);
}

// A word that names the way money went only beside other wording ("MPESA TRF FROM", "MOBILE
// BANKING TRF TO", "STANDING ORDER TO", "AGENT WDL"): alone in front of a name it is the
// name's own ("Mobile World Ltd", "M-PESA Overdraw", "Agent Olivier").
bool is_weak_channel_word(std::string_view w) {
  static constexpr WordList kWords(std::to_array<std::string_view>(
      {"mpesa", "m-pesa", "momo", "mobile", "internet", "banking", "standing", "order", "clearing",
       "money", "instant", "agent"}));
  return kWords.has(w);
}

// A Kiswahili verb or noun of a wallet's wording in front of a name: "Umetuma pesa kwa" (you
// sent money to), "Umepokea pesa kutoka kwa" (you received money from), "Malipo ya bili kwa"
// (bill payment to), "Umetoa pesa kwa wakala" (you took cash out at the agent), "Lipa kwa simu"
// (pay by phone), "Imepokelewa kutoka" (received from).
bool is_kiswahili_wording(std::string_view w) {
  static constexpr WordList kWords(std::to_array<std::string_view>(
      {"umetuma", "umepokea", "umelipa", "imetumwa", "umetoa", "kutoa", "kuweka", "kutuma",
       "malipo", "imepokelewa", "imelipwa", "umeweka", "umewekewa", "lipa", "kulipa", "umenunua",
       "kununua", "bili"}));
  return kWords.has(w);
}

// A month or a year, which the wording may carry before or after a name ("SALARY MAR 26").
bool is_date_word(std::string_view w) {
  static constexpr std::string_view kMonths[] = {
      "jan",  "january",   "feb",  "february", "mar",  "march",    "apr",    "april",
      "may",  "jun",       "june", "jul",      "july", "aug",      "august", "sep",
      "sept", "september", "oct",  "october",  "nov",  "november", "dec",    "december"};
  if (std::find(std::begin(kMonths), std::end(kMonths), w) != std::end(kMonths)) return true;
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A word that carries the wording on once it has begun: a link word, a month or a year, and
// after a link word the agent, till or merchant a name follows ("Cash Out at Agent NAME").
// Kiswahili link words too: "kwa" (to, at), "kutoka" (from), "na" (by), "ya" (of), with
// "pesa" and "fedha" (money), "wakala" (agent), "bili" (bill) and "simu" (phone).
bool continues_wording(std::string_view w, std::string_view previous) {
  if (is_any(w, {"in", "out", "of", "for", "at", "from", "frm", "to", "by", "money", "kwa",
                 "kutoka", "na", "ya", "pesa", "fedha", "wakala", "bili", "simu"}) ||
      is_date_word(w)) {
    return true;
  }
  return is_any(previous, {"at", "from", "to", "by"}) && is_any(w, {"agent", "till", "merchant"});
}

// A word of the wording that can end a name's text: "M-Shwari Deposit", "Airtime Purchase",
// "HELB LOAN REPAYMENT", "… SALARY MAR 26".
bool is_trailing_wording(std::string_view w) {
  static constexpr WordList kWords(
      std::to_array<std::string_view>({"deposit", "withdraw", "withdrawal", "purchase", "payment",
                                       "transfer", "salary", "repayment", "loan", "disbursement"}));
  return kWords.has(w);
}

// Whether the text ends with wording and a month or year after it: "… SALARY MAR 26". Looks
// at the last few words only, without splitting the text.
bool ends_with_dated_wording(std::string_view s) {
  s = s.substr(0, s.find_last_not_of(" \t") + 1);
  for (int dated = 0; !s.empty(); ++dated) {
    const size_t blank = s.find_last_of(" \t");
    const ShortLower word(blank == std::string_view::npos ? s : s.substr(blank + 1));
    if (dated > 0 && is_trailing_wording(word)) return true;
    if (dated == 3 || blank == std::string_view::npos || !is_date_word(word)) return false;
    s = s.substr(0, s.find_last_not_of(" \t", blank) + 1);
  }
  return false;
}

// A channel's word joined to its number: a cheque's "CHQ:094038".
bool is_numbered_channel(std::string_view w) {
  const size_t colon = w.find(':');
  return colon != std::string_view::npos && is_channel_word(w.substr(0, colon)) &&
         has_digit(w.substr(colon));
}

// Whether a word can begin the wording in front of a name.
bool begins_wording(std::string_view w) {
  return is_wording_word(w) || is_kiswahili_wording(w) || is_channel_word(w) ||
         is_weak_channel_word(w) || is_numbered_channel(w);
}

// The text without the statement's wording before and after the name: "ATM WDL KIMIHURURA
// BRANCH", "SALARY SEPT 2024 UMWEZI LTD", "Cash Out at Agent JOSEPHINE MASSAWE", "M-Shwari
// Deposit", "MPESA TRF FROM GRACE NJERI". Empty when the text is only wording ("Cash deposit").
std::string_view without_wording(std::string_view s) {
  // Most details begin and end with a name: then nothing is taken off and nothing allocated.
  // Every word of the wording is plain letters, so plain blanks find the first and last words.
  const std::string_view first_word = s.substr(0, s.find_first_of(" \t"));
  std::string_view last_word = s.substr(0, s.find_last_not_of(" \t") + 1);
  if (const size_t blank = last_word.find_last_of(" \t"); blank != std::string_view::npos)
    last_word.remove_prefix(blank + 1);
  if (!begins_wording(ShortLower(first_word)) && !is_trailing_wording(ShortLower(last_word)) &&
      !ends_with_dated_wording(s)) {
    return s;
  }
  const std::vector<std::string_view> words = words_of(s);
  size_t first = 0;
  // Words that only name a channel beside other wording take nothing off on their own.
  bool sure = false;
  ShortLower previous{std::string_view()};
  while (first < words.size()) {
    const ShortLower w(words[first]);
    const bool weak = is_weak_channel_word(w);
    // A lone dash or colon after the wording parts it from the name: "STANDING ORDER - NAME".
    const bool mark =
        std::string_view(w).empty() && first > 0 && without_joins(words[first]).empty();
    // The code of the house or slip a deposit was made for stands before the depositor's name:
    // "CASH DEP GV-A1 NAME".
    const bool deposit_code =
        first + 1 < words.size() && is_any(previous, {"dep", "deposit"}) && has_digit(words[first]);
    // The transaction's code after the wording ("REVERSED ABA6CE209025 NAME", "AGENT WDL
    // SZ09BFCCEQN0"), and a cheque's number joined to its word ("CHQ:094038 NAME").
    const std::string_view word = words[first];
    const bool code = sure && word.size() >= 8 && has_digit(word) && has_letter(word);
    const bool numbered = is_numbered_channel(w);
    if (!(weak || mark || deposit_code || code || numbered || is_wording_word(w) ||
          is_kiswahili_wording(w) || is_channel_word(w) ||
          (first > 0 && continues_wording(w, previous)))) {
      break;
    }
    sure = sure || !weak || numbered;
    previous = w;
    ++first;
  }
  if (!sure) first = 0;
  // From the end: the wording and the month or year after it ("SALARY MAR 26").
  size_t last = words.size();
  for (size_t end = last; end > first;) {
    size_t at = end;
    while (at > first + 1 && is_date_word(ShortLower(words[at - 1]))) --at;
    if (at > first && is_trailing_wording(ShortLower(words[at - 1]))) {
      end = last = at - 1;
    } else {
      break;
    }
  }
  if (first == 0 && last == words.size()) return s;
  if (first >= last) return {};
  const size_t start = words[first].data() - s.data();
  // The dash or stop between the wording and the name goes too: "SALARY MARCH 2026 - NAME".
  const std::string_view name = without_joins(
      s.substr(start, words[last - 1].data() + words[last - 1].size() - s.data() - start));
  // A code after the name goes with the wording before it: "CHQ:000731 NAME S8627174".
  return first > 0 ? without_trailing_code(name) : name;
}

// Whether a narration begins with words that say a card paid: "POS PURCHASE …", "CARD …".
bool is_card_wording(std::string_view text) {
  // The first three letters turn most names away before the word is read.
  if (text.size() < 3) return false;
  const char a = ascii_lower(text[0]);
  const char b = ascii_lower(text[1]);
  const char c = ascii_lower(text[2]);
  if (!((a == 'p' && b == 'o' && c == 's') || (a == 'c' && b == 'a' && c == 'r') ||
        (a == 'v' && b == 'i' && c == 's') || (a == 'm' && b == 'a' && c == 's'))) {
    return false;
  }
  return is_any(ShortLower(leading_word(text)), {"pos", "card", "visa", "mastercard"});
}

// Whether a word is a town a card terminal names after its merchant ("… NAIROBI KE", "…
// KAMPALA", "… DAR ES SALAAM"): the region's cities, where most terminals stand.
bool is_terminal_town(std::string_view w) {
  static constexpr WordList kTowns(std::to_array<std::string_view>(
      {"nairobi", "nbi",     "mombasa",  "msa",     "kisumu", "nakuru",  "eldoret",
       "thika",   "kampala", "kla",      "entebbe", "jinja",  "mbarara", "gulu",
       "kigali",  "musanze", "huye",     "dar",     "dsm",    "arusha",  "dodoma",
       "mwanza",  "moshi",   "zanzibar", "mbeya",   "tanga",  "salaam",  "es"}));
  return kTowns.has(w);
}

// A card payment's merchant without the place its terminal gives after it: the words from the
// first that holds a digit on ("KN 4 AVE", "PLOT 12"), and the town and the street's or the
// country's code of one or two capitals before them or at the end ("SHOPRITE LUGOGO UG",
// "CARREFOUR JUNCTION NAIROBI KE"), as long as a word of the merchant is left.
std::string_view without_place(std::string_view merchant) {
  const std::vector<std::string_view> words = words_of(merchant);
  if (words.size() < 2) return merchant;
  auto is_code = [](std::string_view w) {
    return w.size() <= 2 &&
           std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  };
  size_t end = 1;
  while (end < words.size() && !has_digit(words[end])) ++end;
  while (end > 1 && (is_code(words[end - 1]) || is_terminal_town(ShortLower(words[end - 1]))))
    --end;
  const size_t start = words[0].data() - merchant.data();
  return merchant.substr(start, words[end - 1].data() + words[end - 1].size() - words[0].data());
}

// A card paid through the wallet's card gateway names its merchant in the gateway's account
// field, before the card's reference and the merchant's town: "M-PESA GlobalPay Acc. Spotify
// P3E3367B5B Stockholm SE". The merchant, or nothing when the text is no such payment.
std::optional<std::string_view> gateway_merchant(std::string_view s, std::string_view lower) {
  const size_t gateway = lower.find("global");
  if (gateway == std::string_view::npos) return std::nullopt;
  size_t at = gateway + 6;
  if (lower.substr(at).starts_with(" ")) ++at;
  if (!lower.substr(at).starts_with("pay acc")) return std::nullopt;
  at += 7;
  while (at < lower.size() && std::string_view(" .:").find(lower[at]) != std::string_view::npos)
    ++at;
  const std::vector<std::string_view> words = words_of(s.substr(at));
  size_t end = 0;
  while (end < words.size() && !has_digit(words[end])) ++end;
  if (end == 0) return std::nullopt;
  const std::string_view merchant = s.substr(
      words[0].data() - s.data(), words[end - 1].data() + words[end - 1].size() - words[0].data());
  if (!has_letter(merchant)) return std::nullopt;
  return without_place(merchant);
}

// Whether a row's details say an agent: "Customer Withdrawal At Agent Till", "AGENT DEPOSIT".
constexpr std::array<std::string_view, 3> kAgentWords = {"agent", "Agent", "AGENT"};
bool names_agent(std::string_view details) {
  return std::any_of(kAgentWords.begin(), kAgentWords.end(),
                     [&](std::string_view w) { return details.find(w) != std::string_view::npos; });
}

// An agent's name in capitals and the place it stands after it in other letters: "NESTPARK
// CAPITAL North Rift Eldoret Cbd Zion". The capital words; any other text stays whole, and so
// does one word after the capitals, a name's own ("ABC Ltd").
std::string_view without_agent_place(std::string_view name) {
  const std::vector<std::string_view> words = words_of(name);
  auto capitals = [](std::string_view w) {
    return has_letter(w) &&
           std::none_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  };
  size_t end = 0;
  while (end < words.size() && capitals(words[end])) ++end;
  if (end == 0 || end + 1 >= words.size()) return name;
  return name.substr(0, words[end - 1].data() + words[end - 1].size() - name.data());
}

// "MOBILE TRANSFER TO ACCOUNT 0123456789 - JANE DOE", "FUNDS TRANSFER TO ACC NO 123 - NAME":
// the account the money went to or came from, after "to" or "from", then its holder's name after
// its number. `cut` is where the account word stands in `s` (" acc", " a/c"), `lower` the text
// lower-cased. The holder's name, or nothing when the text says no such thing ("KPLC PREPAID
// Acc. 12345" names the account's holder before it).
std::optional<std::string_view> holder_after_account(std::string_view s, std::string_view lower,
                                                     size_t cut) {
  if (lower.compare(cut, 4, " acc") != 0 && lower.compare(cut, 4, " a/c") != 0) {
    return std::nullopt;
  }
  const std::string_view before = lower.substr(0, cut);
  const size_t blank = before.find_last_of(' ');
  if (!is_any(blank == std::string_view::npos ? before : before.substr(blank + 1),
              {"to", "from", "into"})) {
    return std::nullopt;
  }
  const std::vector<std::string_view> tail = words_of(s.substr(cut));
  const auto number =
      std::find_if(tail.begin(), tail.end(), [](std::string_view w) { return has_digit(w); });
  if (number == tail.end()) return std::nullopt;
  // The name may be glued to the number by a dash ("123-JANE DOE").
  size_t end = static_cast<size_t>(number->data() - s.data());
  while (end < s.size() && !ascii_digit(s[end])) ++end;
  while (end < s.size() && (is_number_mark(s[end]) || s[end] == 'x' || s[end] == 'X')) ++end;
  const std::string_view rest = without_joins(s.substr(end));
  if (!has_letter(rest) || is_note(rest)) return std::nullopt;
  return rest;
}

// The name in a row's details or in a cell that names the other party: the statement's
// wording in front, a phone, paybill or till number (masked or not) and the dashes or comma
// around it go; an account number after the name goes; the name is tidied as a message's is.
// Only details lose the wording around the name ("ATM WDL", "Cash Out at Agent"): a party's
// cell holds a name as the owner saved it ("Agent Olivier").
std::string name_of(std::string_view details, bool details_wording) {
  std::string s = trimmed(name_among_slashed_fields(name_field(details)));
  // A channel's code glued to what follows by a colon ("TIPS:TRANSFER FROM …", "POS:NAME") is
  // a word of the wording.
  if (const size_t colon = s.find(':'); colon >= 2 && colon <= 8 && colon + 1 < s.size() &&
                                        ascii_letter(s[colon + 1]) &&
                                        std::all_of(s.begin(), s.begin() + colon, ascii_letter)) {
    s[colon] = ' ';
  }
  for (std::string_view prefix : kDetailPrefixes) {
    const bool word_ends =
        s.size() == prefix.size() ||
        (s.size() > prefix.size() && (s[prefix.size()] == ' ' || s[prefix.size()] == '-'));
    if (word_ends && starts_with_ignoring_case(s, prefix)) {
      std::string_view rest = std::string_view(s).substr(prefix.size());
      auto skip = [&](auto keep) {
        while (!rest.empty() && (rest.front() == ' ' || keep(rest.front()))) rest.remove_prefix(1);
      };
      skip([](char c) { return c == '-'; });
      if (!rest.empty() && is_number_mark(rest.front())) {
        std::string_view number = rest;
        while (!number.empty() &&
               (is_number_mark(number.front()) || number.front() == 'x' || number.front() == 'X')) {
          number.remove_prefix(1);
        }
        if (rest.size() - number.size() >= 3) rest = number;
      }
      skip([](char c) { return c == '-' || c == ','; });
      s = std::string(rest);
      break;
    }
  }
  // "CRDB; MWAJUMA SAIDI": the bank or wallet the money came through, then the person.
  if (const size_t semicolon = s.rfind(';');
      semicolon != std::string::npos && has_letter(std::string_view(s).substr(semicolon))) {
    s.erase(0, semicolon + 1);
  }
  // "ACME via API", "KPLC PREPAID Acc. 12345", "JOHN DOE on 12/03/2026", "UMEME Ref 5521",
  // "UMEME METER 04123456789", "ACME LTD REF INV 2231",
  // "TIPS-SELCOM MF for account 06XXXXXXXX",
  // "Safaricom Offers by - 2547******433 NAME" (the owner's own number that bought it): what
  // follows the name is no part of it; an account, reference, date or buyer word counts only
  // before a number ("Equity Bulk Account" is a name). The tails are plain letters: ASCII
  // lower-casing finds them and keeps every byte in place.
  // "via" cuts wherever it stands; of the other tails, the first that stands before a number
  // cuts. Every tail is a blank and one of a few letters: one pass looks at those blanks only.
  const std::string lower = ascii_lower(std::string_view(s));
  if (details_wording) {
    if (const auto merchant = gateway_merchant(s, lower)) {
      return first_chars(clean_payee_name(*merchant), kPayeeLength);
    }
  }
  size_t via = std::string::npos;
  size_t cut = std::string::npos;
  for (size_t at = 1; at + 1 < lower.size() && via == std::string::npos; ++at) {
    const char next = lower[at + 1];
    if (lower[at] != ' ' || (next != 'v' && next != 'a' && next != 'r' && next != 'o' &&
                             next != 'b' && next != 'u' && next != 'f' && next != 'm')) {
      continue;
    }
    if (lower.compare(at, 5, " via ") == 0) {
      via = at;
    } else if (cut == std::string::npos) {
      for (std::string_view tail :
           {" acc.", " acc ", " a/c", " account ", " ref ", " ref:", " ref.", " on ", " by - ",
            " for account ", " for acc ", " meter ", " momopay "}) {
        if (lower.compare(at, tail.size(), tail) != 0) continue;
        // "REF INV 2231": a short word of the reference's own before its number.
        const size_t after = at + tail.size();
        const std::string_view word = leading_word(std::string_view(lower).substr(after));
        if (number_follows(lower, after) ||
            (tail == " ref " && word.size() >= 2 && word.size() <= 4 &&
             std::all_of(word.begin(), word.end(), ascii_letter) &&
             number_follows(lower, after + word.size()))) {
          cut = at;
          break;
        }
      }
      // "APPLECOMBILL using card ending 1915": the card that paid follows the merchant.
      if (cut == std::string::npos && (lower.compare(at, 12, " using card ") == 0 ||
                                       lower.compare(at, 17, " using your card ") == 0)) {
        cut = at;
      }
      // "ZIIDI MMF by M-PESA UnitTrust": the wallet that runs a fund follows the fund's name.
      if (cut == std::string::npos &&
          (lower.compare(at, 10, " by m-pesa") == 0 || lower.compare(at, 9, " by mpesa") == 0)) {
        cut = at;
        // The fund's kind goes with it: "MMF", a money market fund.
        if (at >= 4 && lower.compare(at - 4, 4, " mmf") == 0) cut = at - 4;
      }
    }
  }
  if (via != std::string::npos) cut = via;
  if (cut != std::string::npos) {
    // "DEPOSIT REF DEP58203 NAKIRYA": the slip's reference stands between the wording and the
    // depositor's name, which follows it.
    // "MPESA REF TKB41HX7QZ FROM 254722618304 PETER KAMAU": the sender after the reference.
    const std::vector<std::string_view> tail = words_of(std::string_view(s).substr(cut));
    if (const auto holder = holder_after_account(s, lower, cut)) {
      s = std::string(*holder);
    } else if (details_wording && tail.size() > 3 &&
               is_any(ShortLower(tail[2]), {"from", "kutoka"})) {
      s.erase(0, tail[3].data() - s.data());
    } else if (details_wording && tail.size() > 2 && has_letter(tail[2]) && !has_digit(tail[2]) &&
               without_wording(std::string_view(s).substr(0, cut)).empty()) {
      s.erase(0, tail[2].data() - s.data());
    } else {
      s.resize(cut);
    }
  }
  // What is left may be only a note after the number that was cut: "Sent to 0772… on 12/03".
  if (is_note(s)) return {};
  const std::string_view name = without_trailing_provider(
      name_beside_number(without_provider_tail(name_beside_slashed_number(s))),
      details_wording ? 1 : 2);
  if (!details_wording) return first_chars(clean_payee_name(name), kPayeeLength);
  std::string_view merchant = without_wording(name);
  // An agent's till names the agent, then where it stands.
  if (names_agent(details)) merchant = without_agent_place(merchant);
  return first_chars(clean_payee_name(is_card_wording(s) ? without_place(merchant) : merchant),
                     kPayeeLength);
}

// A card issuer's narration: "VISA IssuerPOS Purchase618204:<the network's 26-character
// reference>MICROSOFT#G1003…      IE", "…JE5Y9B5XZOHO-ZOHO CORP      SINGAPORE   SG". The merchant
// follows the reference, up to its own "#" code or the padding before the town; a short name
// that the full name repeats ("ZOHO-ZOHO CORP") is said once.
std::optional<std::string> card_issuer_merchant(std::string_view details) {
  constexpr size_t kReference = 26;
  const std::string lower = ascii_lower(details);
  const size_t purchase = lower.find("issuerpos purchase");
  if (purchase == std::string::npos) return std::nullopt;
  const size_t colon = details.find(':', purchase);
  if (colon == std::string_view::npos || colon + 1 + kReference >= details.size())
    return std::nullopt;
  const std::string_view reference = details.substr(colon + 1, kReference);
  if (!std::all_of(reference.begin(), reference.end(),
                   [](char c) { return ascii_digit(c) || (c >= 'A' && c <= 'Z'); })) {
    return std::nullopt;
  }
  std::string_view merchant = details.substr(colon + 1 + kReference);
  merchant =
      merchant.substr(0, std::min({merchant.find('#'), merchant.find("  "), merchant.size()}));
  while (!merchant.empty() && merchant.back() == ' ') merchant.remove_suffix(1);
  if (const size_t dash = merchant.find('-');
      dash != std::string_view::npos && dash > 0 &&
      merchant.substr(dash + 1).starts_with(merchant.substr(0, dash))) {
    merchant.remove_prefix(dash + 1);
  }
  if (!has_letter(merchant)) return std::nullopt;
  return first_chars(clean_payee_name(merchant), kPayeeLength);
}

// A card terminal's narration: "POS Loc-118204739611--CAPITAL SHOPPERS NTINDA   KAMPALA   UG".
// The merchant follows the terminal's number and two dashes, up to the padding before the town.
std::optional<std::string> terminal_merchant(std::string_view details) {
  const size_t loc = details.find("Loc-");
  if (loc == std::string_view::npos) return std::nullopt;
  const size_t dashes = details.find("--", loc + 4);
  if (dashes == std::string_view::npos || dashes == loc + 4) return std::nullopt;
  const std::string_view terminal = details.substr(loc + 4, dashes - loc - 4);
  if (!std::all_of(terminal.begin(), terminal.end(), ascii_digit)) return std::nullopt;
  std::string_view merchant = details.substr(dashes + 2);
  merchant = without_joins(merchant.substr(0, std::min(merchant.find("  "), merchant.size())));
  if (!has_letter(merchant)) return std::nullopt;
  return first_chars(clean_payee_name(merchant), kPayeeLength);
}

// Interest the bank itself credits, which names nobody: "CREDIT INTEREST", "Interest Earned".
bool is_own_interest(std::string_view details) {
  if (details.size() < 13 || details.size() > 20) return false;
  const std::string lower = ascii_lower(details);
  return is_any(lower, {"credit interest", "interest credit", "interest earned", "interest paid",
                        "interest capitalised", "interest capitalized"});
}

std::string payee_of(std::string_view details) {
  if (auto merchant = card_issuer_merchant(details)) return *merchant;
  // "ChequeNo.000021 Presented-CHQ-21": a cheque of the owner's the bank paid names nobody.
  if (details.size() > 9 && ascii_iequals(details.substr(0, 9), "chequeno.")) return {};
  if (auto merchant = terminal_merchant(details)) return *merchant;
  if (is_own_interest(details)) return {};
  return name_of(details, true);
}

std::string party_name(std::string_view cell) { return name_of(cell, false); }

// The payee of a row whose details name no party ("LEDGER FEE", "CASH DEPOSIT"): the details
// themselves, a transfer's leading words cut, so that the owner's payee rules and the list still
// tell such rows apart.
std::string details_payee(std::string_view details) {
  constexpr std::string_view kLeadingWords[] = {
      "payment received from ", "received from ", "payment to ", "payment from ", "transfer to ",
      "transfer from ",         "sent to ",       "paid to ",    "from ",         "to "};
  std::string_view s = trimmed_view(details);
  for (const std::string_view words : kLeadingWords) {
    if (starts_with_ignoring_case(s, words)) {
      s = trimmed_view(s.substr(words.size()));
      break;
    }
  }
  return first_chars(s, kPayeeLength);
}

std::string joined(CellRow row, std::string_view separator) {
  size_t size = row.empty() ? 0 : separator.size() * (row.size() - 1);
  for (std::string_view cell : row) size += cell.size();
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += separator;
    out += row[i];
  }
  return out;
}

}  // namespace

Mapping read_mapping(const JsonValue& value) {
  Mapping m;
  if (value.is_array()) {
    if (value.size() != kRoles.size()) {
      throw JsonMismatch("invalid length " + std::to_string(value.size()) +
                         ", expected struct Mapping with 8 elements");
    }
    for (size_t i = 0; i < kRoles.size(); ++i) m.*kRoles[i].second = read_column(value[i]);
    return m;
  }
  FieldReader r(value, "Mapping");
  for (const auto& [key, field] : kRoles) {
    if (const JsonValue* v = r.member(key)) m.*field = read_column(*v);
  }
  return m;
}

Json mapping_json(const Mapping& mapping) {
  Json out = Json::object();
  for (const auto& [key, field] : kRoles) {
    const auto& column = mapping.*field;
    out[key] = column ? Json(*column) : Json(nullptr);
  }
  return out;
}

std::string first_lines(std::string_view text, size_t n) {
  size_t end = 0;
  for (size_t line = 0; line < n; ++line) {
    const size_t feed = text.find('\n', end);
    if (feed == std::string_view::npos) return std::string(text);
    end = feed + 1;
  }
  return std::string(text.substr(0, end == 0 ? 0 : end - 1));
}

char pick_delimiter(std::string_view sample) {
  size_t commas = 0, semicolons = 0, tabs = 0;
  for (char c : sample) {
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (tabs >= semicolons && tabs >= commas) return '\t';
  if (semicolons >= commas) return ';';
  return ',';
}

namespace {

// The rows of a statement's text as views (see read_statement_rows). The text must outlive the
// table.
void read_cell_table(std::string_view text, char delimiter, CellTable& table) {
  // The largest statement with its header row in the last place it may stand.
  constexpr size_t kMaxTableRows = kMaxStatementRows + kHeaderSearchRows;
  table.text = text;
  // Room for every cell the text can hold at the most, one a delimiter or line end: reserved
  // once, so the cells are never moved; what no cell takes is never touched.
  table.cells.reserve(1 + static_cast<size_t>(std::count_if(text.begin(), text.end(), [&](char c) {
                        return c == delimiter || c == '\n' || c == '\r';
                      })));
  std::vector<size_t> row_ends;
  size_t row_start = 0;  // the current row's first cell
  // The current cell: one piece of the text, or pieces joined in `joined`.
  std::string_view piece;
  size_t pieces = 0;
  size_t cell_bytes = 0;
  std::string joined;
  bool in_quotes = false;
  auto append = [&](std::string_view more) {
    if (more.empty()) return;
    cell_bytes += more.size();
    if (cell_bytes > kMaxStatementCellBytes) throw Error(kStatementRowTooWideText);
    if (pieces == 0) {
      piece = more;
    } else {
      if (pieces == 1) joined.assign(piece);
      joined.append(more);
    }
    ++pieces;
  };
  auto end_cell = [&] {
    if (table.cells.size() - row_start == kMaxStatementCells) {
      throw Error(kStatementRowTooWideText);
    }
    if (pieces <= 1) {
      const std::string_view kept = trimmed_view(piece);
      table.cells.push_back(kept.empty() ? Cell{} : table.of_text(kept));
    } else {
      table.cells.push_back(table.copy(trimmed_view(joined)));
    }
    piece = {};
    pieces = 0;
    cell_bytes = 0;
  };
  auto end_row = [&] {
    end_cell();
    const auto row = std::span<const Cell>(table.cells).subspan(row_start);
    if (std::any_of(row.begin(), row.end(), [](const Cell& c) { return c.size > 0; })) {
      if (row_ends.size() == kMaxTableRows) throw Error(kStatementTooLongText);
      row_ends.push_back(table.cells.size());
    } else {
      table.cells.resize(row_start);
    }
    row_start = table.cells.size();
  };
  auto plain = [delimiter](char c) { return c != '"' && c != delimiter && c != '\n' && c != '\r'; };
  size_t i = 0;
  while (i < text.size()) {
    if (in_quotes) {
      const size_t quote = text.find('"', i);
      if (quote == std::string_view::npos) {
        append(text.substr(i));
        break;
      }
      append(text.substr(i, quote - i));
      if (quote + 1 < text.size() && text[quote + 1] == '"') {
        append(text.substr(quote, 1));
        i = quote + 2;
        continue;
      }
      // A closing quote; what follows is read as outside quotes and joins the same cell.
      in_quotes = false;
      i = quote + 1;
      continue;
    }
    size_t end = i;
    while (end < text.size() && plain(text[end])) ++end;
    if (end > i) {
      append(text.substr(i, end - i));
      i = end;
      continue;
    }
    const char c = text[i++];
    if (c == '"') {
      in_quotes = true;
    } else if (c == delimiter) {
      end_cell();
    } else {
      // A carriage return ends a row as a line feed does; one right after it ends the same row.
      end_row();
      if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
    }
  }
  end_row();
  table.make_rows(row_ends);
}

// A table of rows read otherwise, its cells copied into it.
void copy_rows(const std::vector<StatementRow>& rows, CellTable& table) {
  std::vector<size_t> row_ends;
  for (const StatementRow& row : rows) {
    for (const std::string& cell : row) table.cells.push_back(table.copy(cell));
    row_ends.push_back(table.cells.size());
  }
  table.make_rows(row_ends);
}

std::vector<StatementRow> rows_of(const CellTable& table) {
  std::vector<StatementRow> rows;
  rows.reserve(table.rows.size());
  for (const CellRow row : table.rows) rows.emplace_back(row.begin(), row.end());
  return rows;
}

template <class Headers>
Mapping guess_columns(const Headers& headers) {
  Mapping m;
  // A column of the other party ("Receiver Name", "From") holds the details only where no
  // other column does: beside a description it gives the payee alone.
  std::optional<int64_t> party_details;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (h.empty()) continue;
    if (const Role role = role_of_header(h)) {
      auto& column = role == &Mapping::details && is_party_header(h) ? party_details : m.*role;
      if (!column) column = static_cast<int64_t>(i);
    }
  }
  if (!m.details) m.details = party_details;
  return m;
}

std::optional<size_t> header_row(std::span<const CellRow> rows) {
  for (size_t i = 0; i < rows.size() && i < kHeaderSearchRows; ++i) {
    const Mapping m = guess_columns(rows[i]);
    if (m.date && (m.amount || m.money_in || m.money_out)) return i;
  }
  return std::nullopt;
}

}  // namespace

std::vector<StatementRow> read_statement_rows(std::string_view text, char delimiter) {
  CellTable table;
  read_cell_table(text, delimiter, table);
  return rows_of(table);
}

Mapping guess_statement_columns(const std::vector<std::string>& headers) {
  return guess_columns(headers);
}

std::optional<size_t> find_header_row(const std::vector<StatementRow>& rows) {
  const auto searched = static_cast<std::ptrdiff_t>(std::min(rows.size(), kHeaderSearchRows));
  const std::vector<StatementRow> first(rows.begin(), rows.begin() + searched);
  CellTable table;
  copy_rows(first, table);
  return header_row(table.rows);
}

std::vector<std::string> default_column_headers(size_t count) {
  std::vector<std::string> headers;
  for (size_t i = 1; i <= count; ++i) headers.push_back("Column " + std::to_string(i));
  return headers;
}

namespace {

// "YYYY-MM-DD": a date read from a cell has a four-digit year and is written digit by digit,
// as the general writer's formatted print costs more than all the rest of the row's date.
std::string row_date_text(const Date& date) {
  if (date.year < 0 || date.year > 9999) return date_text(date);
  std::string text = "0000-00-00";
  auto put = [&](size_t end, int value) {
    for (size_t i = end; value > 0; value /= 10) text[--i] = static_cast<char>('0' + value % 10);
  };
  put(4, date.year);
  put(7, date.month);
  put(10, date.day);
  return text;
}

// The wallet's overdraft, as its own messages name it.
constexpr std::string_view kOverdraftName = "Fuliza M-PESA";

// "OverDraft of Credit Party": the overdraft lent the wallet what the payment under the same
// receipt lacked. The statement names no lender; the overdraft is it.
bool is_overdraft_draw(const ParsedMovement& m, std::string_view lower_details) {
  return m.kind == ImportKind::TransferIn && contains(lower_details, "overdraft of credit party");
}

// The payee of cash taken out where no agent is named.
constexpr char kCashWithdrawal[] = "Cash withdrawal";

// Whether a payee names no agent: only the wording of where the cash was taken and numbers
// ("at the agent", "till 5544", an agent's number alone), or nothing.
bool names_no_agent(std::string_view payee) {
  for (const std::string_view word : words_of(payee)) {
    if (has_digit(word)) continue;
    if (!is_any(ascii_lower(without_marks(word)),
                {"at", "the", "agent", "agents", "till", "no", "number", "from", "by", "wakala"})) {
      return false;
    }
  }
  return true;
}

// One data row as a parsed record, and whether the row is only a charge. `signed_amounts`: the
// amount column's own sign says which way each row went, whatever the direction column's words.
std::optional<ParsedMovement> parse_row(CellRow row, const Mapping& mapping, bool signed_amounts,
                                        bool month_first, bool& charge) {
  const std::string_view date_cell = cell_of(row, mapping.date);
  const auto date = parse_date_text(date_cell, month_first);
  if (!date) return std::nullopt;
  const std::string details = trimmed(cell_of(row, mapping.details));

  int64_t amount = parse_amount_text(cell_of(row, mapping.amount)).value_or(0);
  const bool sign_read = signed_amounts && amount != 0;
  if (amount == 0) {
    const int64_t in = magnitude(parse_amount_text(cell_of(row, mapping.money_in)));
    const int64_t out = magnitude(parse_amount_text(cell_of(row, mapping.money_out)));
    amount = in > 0 ? in : -out;
  }
  const std::string direction = direction_text(row, mapping);
  if (!sign_read || is_debit_credit_mark(direction)) amount = apply_direction(amount, direction);
  if (amount == 0) return std::nullopt;

  const std::string lower_details = to_lower(details);
  std::string row_text;
  row_text.reserve(lower_details.size() + 1 + direction.size());
  row_text.append(lower_details).append(" ").append(direction);
  // The row's words known at once, so that the many keywords a row lacks cost a few bit tests.
  const KeywordText keywords(row_text);
  // Money that came in is no charge, whatever its payer's note says ("… /SCHOOL FEES").
  charge = amount < 0 &&
           contains_any(keywords, {"charge", "fee", "commission", "levy", "transaction cost",
                                   "duty", "vat", "crg", "int.coll"}) &&
           is_charge_text(lower_details);
  ParsedMovement out;
  out.raw = joined(row, " | ");
  out.date = row_date_text(*date);
  out.amount = amount < 0 ? -amount : amount;
  out.kind = kind_of_row(amount < 0, keywords, charge);
  // A wallet's own type for a row says what its wording may not: a loan repaid ("Loan
  // Repayment", "Rejesha Mkopo") goes to the wallet's loan account, and a reversal
  // ("Reversal", "Imerejeshwa") brings money back; both stay the owner's. A bank says the
  // reversal in the details ("REVERSED ABA6CE209025 SAFEWAYS EXPRESS").
  // So does a wallet's own "Send Money Reversal", "Transaction Reversal" in the details.
  if (!charge && (contains_any(direction, {"repay", "rejesha", "rejeshwa", "revers"}) ||
                  (amount > 0 && (lower_details.starts_with("revers") ||
                                  has_word(lower_details, {"reversal"}))))) {
    out.kind = amount < 0 ? ImportKind::TransferOut : ImportKind::TransferIn;
  }
  out.fee = magnitude(parse_amount_text(cell_of(row, mapping.fee)));

  const std::string_view reference = reference_of(row, mapping.reference);
  if (!reference.empty()) {
    out.reference = std::string(reference);
  } else {
    std::string generated;
    generated.reserve(3 + out.date.size() + 1 + 20 + 1 + 8);
    generated.append("st-").append(out.date).append("-");
    append_integer(generated, out.amount);
    generated.append("-");
    append_hex8(generated, fnv1a(details));
    out.reference = std::move(generated);
  }

  if (amount < 0 &&
      is_any(leading_word(row_text), {"fee", "charge", "commission", "levy", "tax"})) {
    out.category_hint = "Fees & Tax";
  } else {
    out.category_hint = category_hint_from_lower(lower_details);
  }
  // A charge is the statement's own; it names nobody the owner paid. Airtime and cash taken
  // out with no agent named go by the names a message's do.
  // "Muda wa maongezi" is airtime in Kiswahili.
  if ((keywords.has("airtime") && contains(row_text, "airtime")) ||
      (keywords.has("maongezi") && contains(lower_details, "muda wa maongezi"))) {
    out.payee = "Airtime";
  } else if (!charge) {
    // A transfer that names both sides: the other party is the side that is not the owner's;
    // one party on both sides is the owner moving money between its own accounts.
    const auto sides =
        contains(keywords, "from") && contains(keywords, " to ") ? sides_of(details) : std::nullopt;
    if (sides) {
      out.payee = payee_of(amount < 0 ? sides->to : sides->from);
      if (one_party(*sides)) {
        out.kind = amount < 0 ? ImportKind::TransferOut : ImportKind::TransferIn;
      }
    } else {
      out.payee = payee_of(details);
    }
    if (out.kind == ImportKind::TransferOut && names_no_agent(out.payee) &&
        takes_cash_out(keywords)) {
      out.payee = kCashWithdrawal;
    }
    if (is_overdraft_draw(out, lower_details)) out.payee = kOverdraftName;
    // A loan the bank paid out or took back without naming a lender ("LOAN DISBURSEMENT",
    // "LOAN REPAYMENT") moves money between the owner's account and its own loan.
    if (out.payee.empty() && keywords.has("loan") && contains(lower_details, "loan")) {
      out.kind = amount < 0 ? ImportKind::TransferOut : ImportKind::TransferIn;
    }
    // A move to or from the owner's own account names nobody else, nor does one named only by
    // the kinds of its places ("WALLET TO BANK").
    if ((keywords.has("own a") && contains_any(keywords, {"own acc", "own a/c"})) ||
        std::ranges::all_of(words_of(out.payee), [](std::string_view w) {
          return is_any(ascii_lower(w), {"bank", "wallet", "momo", "to", "transfer"});
        })) {
      out.payee.clear();
    }
  }
  out.confident = true;
  return out;
}

}  // namespace

std::optional<ParsedMovement> parse_statement_row(const StatementRow& row, const Mapping& mapping) {
  bool charge = false;
  CellTable table;
  copy_rows(std::vector<StatementRow>{row}, table);
  auto record = parse_row(table.rows.front(), mapping, false, false, charge);
  if (record && record->payee.empty()) {
    record->payee = details_payee(cell_of(table.rows.front(), mapping.details));
  }
  return record;
}

namespace {

// A transaction code: one word of letters and digits, with a digit ("TK9QW3E5RT", "13820471965").
bool is_code(std::string_view cell) {
  if (cell.size() < 6 || cell.size() > 40) return false;
  bool digit = false;
  for (const char c : cell) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
                 c == '.' || c == '/')) {
      return false;
    }
  }
  return digit;
}

// Whether a word is an amount as a statement copied from its PDF writes it: digits with their
// group commas and stop, a sign before them allowed ("-1,200.00").
bool is_amount_word(std::string_view word) {
  if (word.starts_with('-') || word.starts_with('+')) word.remove_prefix(1);
  return !word.empty() && ascii_digit(word.front()) && ascii_digit(word.back()) &&
         std::all_of(word.begin(), word.end(),
                     [](char c) { return ascii_digit(c) || c == ',' || c == '.'; });
}

// Whether a word is a time of day ("19:02:55", "07:20").
bool is_time_word(std::string_view word) {
  return (word.size() == 5 || word.size() == 8) && ascii_digit(word.front()) && word[2] == ':' &&
         std::all_of(word.begin(), word.end(), [](char c) { return ascii_digit(c) || c == ':'; });
}

// Whether a word is an amount with its cents, as a statement's PDF writes every sum ("420.00",
// "-1,200.00"); a bare number ("5731904", a till) is none.
bool is_money_word(std::string_view word) {
  return is_amount_word(word) && word.size() >= 4 && word[word.size() - 3] == '.';
}

// Whether a PDF statement's line (its words, `words`), below a row's amounts, carries on that
// row's details: not blank, no date nor sum in it, and neither a page's footer nor the header
// said again.
bool continues_details(std::string_view line, const std::vector<std::string_view>& words) {
  // Room for the longest date a word can begin ("30 September 2026"), so that a long line costs
  // no more than its length.
  constexpr size_t kDateRoom = 32;
  if (words.empty() || ascii_iequals(words.front(), "page") ||
      ascii_iequals(words.front(), "receipt")) {
    return false;
  }
  return std::none_of(words.begin(), words.end(), [&](std::string_view w) {
    return is_money_word(w) ||
           parse_date_text(line.substr(static_cast<size_t>(w.data() - line.data()), kDateRoom))
               .has_value();
  });
}

// A statement copied as text out of its PDF ("Receipt No. Completion Time Details Transaction
// Status Paid In Withdrawn Balance"), where no delimiter parts the columns and a row's details
// may run over several lines: its table rows, or nothing when the text is not one. A row opens
// with its receipt, its date and its time, and closes with its status, its amount (signed, or
// paid in and withdrawn) and the balance; the words between are its details, and so are the
// words of the lines right below its close that carry them on, where the PDF put the amounts
// beside the details' first line. Lines outside a row (a summary's totals, a page's footer, the
// header said again) are no part of the table.
std::optional<std::vector<StatementRow>> pdf_text_rows(std::string_view text) {
  // The details column wraps a long name over a few lines, no more.
  constexpr size_t kMaxCarriedLines = 3;
  constexpr size_t kMaxTableRows = kMaxStatementRows + kHeaderSearchRows;
  auto lines_of = [&](auto&& visit) {
    for (size_t begin = 0; begin < text.size();) {
      size_t end = text.find_first_of("\r\n", begin);
      if (end == std::string_view::npos) end = text.size();
      if (!visit(text.substr(begin, end - begin))) return;
      // A carriage return and a line feed end one line: no blank line stands between them.
      begin = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    }
  };
  // The header, among the first lines, with no delimiter in it.
  bool header = false;
  size_t seen = 0;
  lines_of([&](std::string_view line) {
    if (line.find_first_of(",;\t|") == std::string_view::npos) {
      const std::string lower = ascii_lower(line);
      const auto words = words_of(lower);
      header = words.size() >= 5 && words.front() == "receipt" && words.back() == "balance" &&
               lower.find("details") != std::string::npos &&
               lower.find("status") != std::string::npos;
    }
    return !header && ++seen < kSampleLines + kHeaderSearchRows;
  });
  if (!header) return std::nullopt;
  std::vector<StatementRow> rows{{"Receipt No.", "Completion Time", "Details", "Transaction Status",
                                  "Paid In", "Withdrawn", "Balance"}};
  std::vector<std::string_view> open;  // the words of the row read so far
  size_t open_bytes = 0;
  size_t carried = kMaxCarriedLines;  // lines carried on below the last row's close
  auto close = [&] {
    // Up to three amounts at the end, the balance last; the status before them.
    size_t amounts = 0;
    while (amounts < 3 && amounts < open.size() &&
           is_amount_word(open[open.size() - 1 - amounts])) {
      ++amounts;
    }
    if (amounts < 2 || open.size() < amounts + 4) return false;
    const std::string_view status = open[open.size() - 1 - amounts];
    if (!std::all_of(status.begin(), status.end(), ascii_letter)) return false;
    const std::string_view balance = open.back();
    std::string paid_in, withdrawn;
    if (amounts == 3) {
      paid_in = open[open.size() - 3];
      withdrawn = open[open.size() - 2];
    } else if (open[open.size() - 2].starts_with('-')) {
      withdrawn = open[open.size() - 2];
    } else {
      paid_in = open[open.size() - 2];
    }
    std::string details;
    for (size_t i = 3; i + amounts + 1 < open.size(); ++i) {
      if (!details.empty()) details += ' ';
      details.append(open[i]);
    }
    if (rows.size() == kMaxTableRows) throw Error(kStatementTooLongText);
    rows.push_back({std::string(open[0]), std::string(open[1]) + " " + std::string(open[2]),
                    std::move(details), std::string(status), std::move(paid_in),
                    std::move(withdrawn), std::string(balance)});
    return true;
  };
  lines_of([&](std::string_view line) {
    const auto words = words_of(line);
    const bool opens = words.size() >= 3 && is_code(words[0]) &&
                       parse_date_text(words[1]).has_value() && is_time_word(words[2]);
    // A row that never closed before the next one opens is left out.
    if (opens) {
      open.clear();
      open_bytes = 0;
    }
    if (opens || !open.empty()) {
      open_bytes += line.size();
      if (open_bytes > kMaxStatementCellBytes) throw Error(kStatementRowTooWideText);
      open.insert(open.end(), words.begin(), words.end());
      carried = kMaxCarriedLines;
      if (close()) {
        open.clear();
        carried = 0;
      }
      return true;
    }
    if (carried < kMaxCarriedLines && continues_details(line, words)) {
      open_bytes += line.size();
      if (open_bytes > kMaxStatementCellBytes) throw Error(kStatementRowTooWideText);
      std::string& details = rows.back()[2];
      for (const std::string_view word : words) {
        if (!details.empty()) details += ' ';
        details.append(word);
      }
      ++carried;
    } else {
      carried = kMaxCarriedLines;
    }
    return true;
  });
  if (rows.size() == 1) return std::nullopt;
  return rows;
}

}  // namespace

namespace {

// The rows of a whole statement's text (see statement_rows); the text must outlive the table.
void read_statement_table(std::string_view text, CellTable& table) {
  if (text.size() > kMaxStatementBytes) throw Error(kStatementTooLongText);
  while (text.starts_with(kByteOrderMark)) text.remove_prefix(3);
  if (auto rows = pdf_text_rows(text)) {
    copy_rows(*rows, table);
    return;
  }
  const char delimiter = pick_delimiter(first_lines(text, kSampleLines));
  read_cell_table(text, delimiter, table);
  if (table.rows.empty()) throw Error("The file is empty");
}

}  // namespace

std::vector<StatementRow> statement_rows(std::string_view text) {
  CellTable table;
  read_statement_table(text, table);
  return rows_of(table);
}

namespace {

// Whether the mapping has what every record needs: a date and an amount.
bool reads_movements(const Mapping& m) { return m.date && (m.amount || m.money_in || m.money_out); }

// What the columns without a role tell of each row.
struct SideColumns {
  // A wallet's From and To, which say which way a "Transfer" went and who the other party was.
  std::optional<size_t> from;
  std::optional<size_t> to;
  std::string owner;  // the owner's own number or name in them; empty when unknown
  // The names the From and To cells stand for, where the statement has them apart ("From
  // Name" beside a "From" that holds a number).
  std::optional<size_t> from_name;
  std::optional<size_t> to_name;
  // Without a From and To pair, a column that names the other party of each row, and the
  // owner's own name or number where it stands in most of its cells (a lone "Sender" column).
  std::optional<size_t> party;
  std::string party_owner;
  std::vector<size_t> more_fees;
  // Whether each row went through ("Completed", "Failed", "Declined").
  std::optional<size_t> status;
  // Whether the amount column carries a sign of its own, some rows below zero and some above:
  // then the sign says which way a row went ("Payment" into a merchant's wallet is money in).
  bool signed_amounts = false;
  // Whether the date column writes its dates month first.
  bool month_first = false;
  // A column that ties a row to another ("Linked Transaction ID"): a charge with a receipt of
  // its own names its payment's there.
  std::optional<size_t> linked;
  // A "Details" column beside the description ("Description" of the type, "Details" of the
  // other party): its name stands in where the description names nobody.
  std::optional<size_t> more_details;
};

// Whether the dates of the column are written month first: the first date that tells, one that
// reads only month first ("12/31/2025") or one whose day is past 12 read day first, decides.
bool dates_month_first(std::span<const CellRow> data, const std::optional<int64_t>& column) {
  if (!column) return false;
  for (CellRow row : data) {
    const std::string_view cell = cell_of(row, column);
    const auto day_first = parse_date_text(cell);
    if (day_first) {
      if (day_first->day > 12) return false;
    } else if (parse_date_text(cell, true)) {
      return true;
    }
  }
  return false;
}

// Whether some amounts of the column are below zero and some above.
bool has_signed_amounts(std::span<const CellRow> data, const std::optional<int64_t>& column) {
  if (!column) return false;
  bool below = false, above = false;
  for (CellRow row : data) {
    const int64_t amount = parse_amount_text(cell_of(row, column)).value_or(0);
    below = below || amount < 0;
    above = above || amount > 0;
    if (below && above) return true;
  }
  return false;
}

// Without a reference column, a column that its header ties to the transaction ("Transaction",
// "Code", "Txn") and whose every cell is a code holds each row's transaction id: the M-PESA
// app's export puts the receipt code under "Transaction". The first rows tell; most of their
// codes differ (a charge shares its payment's), which an account's or a branch's code does not.
std::optional<int64_t> code_column(const std::vector<std::string>& headers, const Mapping& m,
                                   std::span<const CellRow> data) {
  constexpr size_t kRowsLooked = 50;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (is_mapped(m, i) || !contains_any(h, {"transaction", "trans", "txn", "code"})) continue;
    std::vector<std::string_view> codes;
    bool all = true;
    for (size_t r = 0; r < data.size() && r < kRowsLooked && all; ++r) {
      const std::string_view cell = cell_of(data[r], static_cast<int64_t>(i));
      if (cell.empty()) continue;
      all = is_code(cell);
      // A charge shares its payment's code: a statement of payments that each have their
      // charge repeats every code once.
      if (!is_charge_text(to_lower(cell_of(data[r], m.details)))) codes.push_back(cell);
    }
    std::sort(codes.begin(), codes.end());
    const size_t distinct =
        static_cast<size_t>(std::unique(codes.begin(), codes.end()) - codes.begin());
    if (all && !codes.empty() && 2 * distinct > codes.size()) return static_cast<int64_t>(i);
  }
  return std::nullopt;
}

// The column of the name beside a party's column: "From Name" (or "From Handler Name") beside
// "From", "Sender Name" beside "Sender".
std::optional<size_t> name_column(const std::vector<std::string>& headers, size_t party) {
  const std::string prefix = header_key(headers[party]) + " ";
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (i != party && h.starts_with(prefix) && contains(h, "name")) return i;
  }
  return std::nullopt;
}

// The column that says whether each row went through, when no role has it: "Status", or "Hali"
// in Kiswahili ("Hali ya Muamala").
std::optional<size_t> status_column(const std::vector<std::string>& headers, const Mapping& m) {
  for (size_t i = 0; i < headers.size(); ++i) {
    if (is_mapped(m, i)) continue;
    const std::string h = header_key(headers[i]);
    if (contains(h, "status") || has_word(h, {"hali"})) return i;
  }
  return std::nullopt;
}

// Which way a row with no direction of its own went: the owner's own number or name is the
// one that stands in the From or To cell of most rows.
std::string owner_of(std::span<const CellRow> data, size_t from_column, size_t to_column) {
  std::string owner;
  std::unordered_map<std::string_view, int> counts;
  int best = 0;
  for (CellRow row : data) {
    for (const size_t column : {from_column, to_column}) {
      const std::string_view cell = cell_of(row, static_cast<int64_t>(column));
      if (cell.empty()) continue;
      const int n = ++counts[cell];
      if (n > best) best = n, owner = std::string(cell);
    }
  }
  return owner;
}

// Of the columns whose headers name a date, the guessed one unless its first rows hold no
// date and another's do: an export may carry an empty "Value Date" before each row's date.
std::optional<int64_t> dated_column(const std::vector<std::string>& headers,
                                    std::optional<int64_t> guessed, std::span<const CellRow> data) {
  constexpr size_t kRowsLooked = 20;
  auto holds_dates = [&](size_t column) {
    for (size_t r = 0; r < data.size() && r < kRowsLooked; ++r) {
      if (parse_date_text(cell_of(data[r], static_cast<int64_t>(column)), false) ||
          parse_date_text(cell_of(data[r], static_cast<int64_t>(column)), true)) {
        return true;
      }
    }
    return false;
  };
  if (!guessed || holds_dates(static_cast<size_t>(*guessed))) return guessed;
  for (size_t i = 0; i < headers.size(); ++i) {
    if (role_of_header(header_key(headers[i])) == &Mapping::date && holds_dates(i)) {
      return static_cast<int64_t>(i);
    }
  }
  return guessed;
}

// Finds the header row and gives `read` its headers ("Column 1" … when no row is one) and its
// mapping (the owner's, else the one the headers point to); answers the first data row.
// Throws kStatementTooLongText past kMaxStatementRows data rows.
size_t take_layout(std::span<const CellRow> rows, const std::optional<Mapping>& owner_mapping,
                   StatementRead& read) {
  size_t first_data = 0;
  if (const auto header = header_row(rows)) {
    for (const std::string_view cell : rows[*header]) read.headers.emplace_back(cell);
    first_data = *header + 1;
  } else {
    read.headers = default_column_headers(rows.front().size());
  }
  if (rows.size() - first_data > kMaxStatementRows) throw Error(kStatementTooLongText);
  if (owner_mapping) {
    read.mapping = *owner_mapping;
  } else {
    read.mapping = guess_statement_columns(read.headers);
    const auto data = rows.subspan(first_data);
    if (!read.mapping.reference)
      read.mapping.reference = code_column(read.headers, read.mapping, data);
    read.mapping.date = dated_column(read.headers, read.mapping.date, data);
  }
  return first_data;
}

SideColumns side_columns(const std::vector<std::string>& headers, const Mapping& m,
                         std::span<const CellRow> data) {
  SideColumns side;
  // In Kiswahili "Mtumaji" (sender) and "Mpokeaji" (receiver); in French "Expéditeur" and
  // "Destinataire".
  side.from = column_named(
      headers, {"from", "sender", "from account", "payer", "from name", "sender name", "payer name",
                "source", "mtumaji", "jina la mtumaji", "expéditeur", "expediteur"});
  side.to = column_named(
      headers, {"to", "receiver", "recipient", "to account", "to name", "receiver name",
                "recipient name", "beneficiary", "beneficiary name", "payee", "destination",
                "mpokeaji", "jina la mpokeaji", "destinataire", "bénéficiaire"});
  const bool from_and_to = side.from && side.to;
  // Signed columns already say which way each row went.
  if (from_and_to && !m.money_in && !m.money_out) side.owner = owner_of(data, *side.from, *side.to);
  if (from_and_to) {
    side.from_name = name_column(headers, *side.from);
    side.to_name = name_column(headers, *side.to);
  } else if (details_name_party(headers, m)) {
    // The details are the other party's name ("Receiver/Sender Name"): a party column beside
    // them holds only its number or short name.
  } else if ((side.party = other_party_column(headers, m, data))) {
    side.party_owner = owner_of(data, *side.party, *side.party);
    const auto rows_with = std::count_if(data.begin(), data.end(), [&](CellRow row) {
      return cell_of(row, static_cast<int64_t>(*side.party)) == side.party_owner;
    });
    // One row tells nothing of the owner: its party is the other side, as in any statement.
    constexpr size_t kLeastOwnerRows = 2;
    if (2 * static_cast<size_t>(rows_with) <= data.size() ||
        static_cast<size_t>(rows_with) < kLeastOwnerRows) {
      side.party_owner.clear();
    }
  }
  if (!side.from && !side.party) side.more_details = second_details_column(headers, m);
  side.more_fees = more_fee_columns(headers, m);
  side.status = status_column(headers, m);
  side.signed_amounts = has_signed_amounts(data, m.amount);
  side.month_first = dates_month_first(data, m.date);
  for (size_t i = 0; i < headers.size() && !side.linked; ++i) {
    if (!is_mapped(m, i) && contains(to_lower(headers[i]), "linked")) side.linked = i;
  }
  return side;
}

// Money that moved between the owner's own places: income and expense become transfers.
void as_transfer(ParsedMovement& record) {
  if (record.kind == ImportKind::Income) record.kind = ImportKind::TransferIn;
  if (record.kind == ImportKind::Expense) record.kind = ImportKind::TransferOut;
}

// Adds to the row's record what its columns without a role say: the charges beside the fee,
// the way a row that says none went, and the other party as the payee (none for a charge,
// `charge`).
void add_side_columns(ParsedMovement& record, CellRow row, const Mapping& m,
                      const SideColumns& side, bool charge) {
  for (const size_t column : side.more_fees) {
    record.fee += magnitude(parse_amount_text(cell_of(row, static_cast<int64_t>(column))));
  }
  if (side.from && side.to) {
    const std::string_view from = cell_of(row, static_cast<int64_t>(*side.from));
    const std::string_view to = cell_of(row, static_cast<int64_t>(*side.to));
    const std::string& owner = side.owner;
    if (!owner.empty()) {
      const bool unclear = !side.signed_amounts && direction_sign(direction_text(row, m)) == 0 &&
                           !cell_of(row, m.amount).starts_with('-');
      if (unclear && from == owner && to != owner) {
        record.kind = ImportKind::Expense;
      } else if (unclear && to == owner && from != owner) {
        record.kind = ImportKind::Income;
      }
    }
    const bool out = record.kind == ImportKind::Expense || record.kind == ImportKind::TransferOut;
    const std::string_view other = out ? to : from;
    const auto& name_column = out ? side.to_name : side.from_name;
    const std::string_view name =
        name_column ? cell_of(row, static_cast<int64_t>(*name_column)) : std::string_view();
    if (!other.empty() && other != owner) record.payee = party_name(name.empty() ? other : name);
    // Money in that nobody sent ("DEPOSIT" with an empty From) is the owner's own cash.
    if (!out && from.empty() && record.kind == ImportKind::Income &&
        (has_word(direction_text(row, m), {"deposit"}) ||
         has_word(to_lower(cell_of(row, m.details)), {"deposit"}))) {
      record.kind = ImportKind::TransferIn;
    }
  } else if (side.party) {
    const std::string_view party = cell_of(row, static_cast<int64_t>(*side.party));
    // A phone or account number is no better a payee than a name the details already give.
    const bool number_only = !has_letter(party) && has_letter(record.payee);
    if (!party.empty() && !charge && party != side.party_owner && !number_only) {
      record.payee = party_name(party);
    }
  } else if (side.more_details && record.payee.empty() && !charge) {
    record.payee = payee_of(cell_of(row, static_cast<int64_t>(*side.more_details)));
  }
  // Cash taken out at an agent its columns give only by number names no agent either.
  if (record.kind == ImportKind::TransferOut && !record.payee.empty() &&
      names_no_agent(record.payee)) {
    const std::string text = to_lower(cell_of(row, m.details)) + " " + direction_text(row, m);
    if (takes_cash_out(KeywordText(text))) record.payee = kCashWithdrawal;
  }
  // A salary or a dividend a bank paid is earnings, not the owner's own money moved.
  if (names_a_bank(record.payee) &&
      !has_word(to_lower(cell_of(row, m.details)), {"salary", "salaries", "payroll", "dividend"})) {
    as_transfer(record);
  }
}

// Gathers the records in row order, so that every movement keeps a reference of its own and
// each charge joins its payment. The rows' cells must outlive it.
class RecordJoiner {
 public:
  explicit RecordJoiner(std::vector<ParsedMovement>& records) : records_(records) {}

  // `receipt` is the row's own reference cell (empty when the statement gives none);
  // `moment`, the row's date cell; `charge`, whether the row is only a charge.
  void add(ParsedMovement&& record, std::string_view receipt, std::string_view moment,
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

 private:
  // Without receipts, a charge next to its payment at the very same time, to the second, is
  // that payment's: the row before it joins it ("Customer Transfer to …" and "Customer Transfer
  // of Funds Charge", both 18:42:10). A date without a time ties nothing: a bank's fee of the
  // same day is a movement of its own. Answers whether the record was joined.
  bool joins_neighbour(ParsedMovement& record, std::string_view moment, bool charge) {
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

  // Identical rows of one day keep apart: the second and later get "-2", "-3", … so every
  // one of them is saved, and the same statement read again finds each one again.
  void add_generated(ParsedMovement&& record) {
    const int count = ++generated_count_[*record.reference];
    if (count > 1) {
      *record.reference += "-";
      append_integer(*record.reference, count);
    }
    records_.push_back(std::move(record));
  }

  // Rows that name the same receipt: a charge is joined to its payment as the payment's fee,
  // wherever the two stand in the statement.
  void add_under_receipt(ParsedMovement&& record, std::string_view receipt, bool charge) {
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

}  // namespace

namespace {

// The owner's name as the title lines above the header row give it ("Customer Name:,WANJIRU
// KAMAU", "Account Name,MSITU CONSULTING LIMITED"), tidied as a payee is; empty when none does.
std::string owner_name(std::span<const CellRow> titles) {
  for (CellRow row : titles) {
    for (size_t i = 0; i + 1 < row.size(); ++i) {
      if (contains(to_lower(row[i]), "name") && has_letter(row[i + 1])) {
        return party_name(row[i + 1]);
      }
    }
  }
  return {};
}

// Whether a payee is the owner: the same name, or two or more words of it in order
// ("Jane Muthoni" for "Jane Muthoni Ndungu").
bool is_owner(std::string_view payee, std::string_view owner) {
  if (owner.empty() || payee.empty()) return false;
  const Sides both{payee, owner};
  return std::min(words_of(payee).size(), words_of(owner).size()) >= 2 ? one_party(both)
                                                                       : payee == owner;
}

// Whether a payee of one word is the first word of the owner's longer name ("Neema" of "Neema
// Self Help Group"), in any letter case.
bool begins_owner_name(std::string_view payee, std::string_view owner) {
  if (payee.empty() || payee.find(' ') != std::string_view::npos) return false;
  const size_t blank = owner.find(' ');
  return blank != std::string_view::npos && ascii_iequals(owner.substr(0, blank), payee);
}

}  // namespace

StatementRead read_statement(std::string_view text, const std::optional<Mapping>& owner_mapping) {
  CellTable table;
  read_statement_table(text, table);
  const std::span<const CellRow> rows = table.rows;
  StatementRead read;
  const size_t first_data = take_layout(rows, owner_mapping, read);
  const auto data = rows.subspan(first_data);
  const Mapping& m = read.mapping;
  if (!reads_movements(m)) {
    read.skipped = static_cast<int64_t>(data.size());
    return read;
  }
  const SideColumns side = side_columns(read.headers, m, data);
  // Money sent to or received from the owner's own name moved between the owner's places.
  const std::string owner = owner_name(rows.first(first_data > 0 ? first_data - 1 : 0));
  read.records.reserve(data.size());
  RecordJoiner joiner(read.records);
  for (const CellRow row : data) {
    // A failed or undone row moved no money.
    bool charge = false;
    auto record = side.status && is_failed_status(cell_of(row, static_cast<int64_t>(*side.status)))
                      ? std::nullopt
                      : parse_row(row, m, side.signed_amounts, side.month_first, charge);
    if (!record) {
      ++read.skipped;
      continue;
    }
    add_side_columns(*record, row, m, side, charge);
    if (!charge && is_owner(record->payee, owner)) {
      as_transfer(*record);
    } else if (!charge && begins_owner_name(record->payee, owner)) {
      // The owner's own name cut short after a deposit's codes ("MPS THA2K604R7 NEEMA") is the
      // account the payer paid into, not the payer.
      record->payee.clear();
    }
    if (record->payee.empty()) record->payee = details_payee(cell_of(row, m.details));
    std::string_view receipt = reference_of(row, m.reference);
    if (charge && side.linked) {
      const std::string_view linked = cell_of(row, static_cast<int64_t>(*side.linked));
      if (!linked.empty()) receipt = linked;
    }
    joiner.add(std::move(*record), receipt, cell_of(row, m.date), charge);
  }
  return read;
}

StatementReply propose_statement_items(Db& db, StatementRead read, int64_t account_id) {
  StatementReply reply;
  reply.headers = std::move(read.headers);
  reply.mapping = read.mapping;
  reply.skipped = read.skipped;
  if (read.records.empty()) return reply;
  reply.items = match_import_items(db, std::move(read.records), account_id);
  for (ImportItem& item : reply.items) item.source = kStatementSource;
  return reply;
}

StatementReply parse_statement(Db& db, std::string_view text, int64_t account_id,
                               const std::optional<Mapping>& owner_mapping) {
  return propose_statement_items(db, read_statement(text, owner_mapping), account_id);
}

Json statement_reply_json(StatementReply reply) {
  Json out = json_object_with_room(4);
  add_new_member(out, "headers", std::move(reply.headers));
  add_new_member(out, "mapping", mapping_json(reply.mapping));
  add_new_member(out, "items", import_items_json(std::move(reply.items)));
  add_new_member(out, "skipped", reply.skipped);
  return out;
}

}  // namespace tindo
