// The labelled work statements rewritten the ways one bank's or wallet's export differs from
// another's: other names for the columns, columns in another order, columns of no use beside
// them, the other party in a column of its own beside the details (its name next to a phone
// or account number), a transaction type column, quoted cells, other delimiters and a title
// block above the header. Every rewrite keeps what each row says, so the payee and the kind
// the labels give must still be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/import_kind.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct LabelledLayout {
  std::string name;
  std::string text;  // as the file holds it
  json rows;
  std::vector<StatementRow> titles;
  StatementRow header;
  std::vector<StatementRow> data;
};

// The work layouts as tables: the lines above the header, the header and the data rows.
std::vector<LabelledLayout> labelled_layouts() {
  std::vector<LabelledLayout> layouts;
  const fs::path folder = testing::corpus_folder() / "statements";
  std::vector<fs::path> statements;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".csv" || ext == ".txt") statements.push_back(entry.path());
  }
  std::sort(statements.begin(), statements.end());
  for (const fs::path& path : statements) {
    fs::path labels = path;
    labels.replace_extension(".labels.json");
    LabelledLayout layout;
    layout.name = path.stem().string();
    layout.rows = json::parse(testing::read_file(labels))["rows"];
    const std::string text = testing::read_file(path);
    layout.text = text;
    const auto rows = statement_rows(text);
    const auto header = find_header_row(rows);
    if (!header) {
      ADD_FAILURE() << layout.name << ": no header row";
      continue;
    }
    layout.titles.assign(rows.begin(), rows.begin() + static_cast<long>(*header));
    layout.header = rows[*header];
    layout.data.assign(rows.begin() + static_cast<long>(*header) + 1, rows.end());
    layouts.push_back(std::move(layout));
  }
  return layouts;
}

// A table written out again: every cell quoted when `quote_all`, else only where it must be.
std::string written(const LabelledLayout& t, char delimiter, bool quote_all) {
  std::string out;
  auto row_out = [&](const StatementRow& row) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += delimiter;
      const std::string& cell = row[i];
      const bool quote =
          quote_all || cell.find_first_of(std::string("\"\n\r") + delimiter) != std::string::npos;
      if (!quote) {
        out += cell;
        continue;
      }
      out += '"';
      for (const char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += "\r\n";
  };
  for (const StatementRow& row : t.titles) row_out(row);
  row_out(t.header);
  for (const StatementRow& row : t.data) row_out(row);
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return out;
}

// The column whose lower-cased header is one of the names; -1 when none is.
int column_of(const LabelledLayout& t, std::initializer_list<std::string_view> names) {
  for (size_t i = 0; i < t.header.size(); ++i) {
    for (std::string_view n : names) {
      if (lower(t.header[i]) == n) return static_cast<int>(i);
    }
  }
  return -1;
}

// The data row a label stands on: the first that holds its key.
int row_of_key(const LabelledLayout& t, const std::string& key) {
  for (size_t r = 0; r < t.data.size(); ++r) {
    std::string line;
    for (const std::string& cell : t.data[r]) line += cell + "\x1f";
    if (line.find(key) != std::string::npos) return static_cast<int>(r);
  }
  return -1;
}

void insert_column(LabelledLayout& t, size_t at, const std::string& header,
                   const std::function<std::string(size_t)>& cell) {
  at = std::min(at, t.header.size());
  t.header.insert(t.header.begin() + static_cast<long>(at), header);
  for (size_t r = 0; r < t.data.size(); ++r) {
    StatementRow& row = t.data[r];
    if (row.size() < at) row.resize(at);
    row.insert(row.begin() + static_cast<long>(at), cell(r));
  }
}

// The payee's cell as an export of the other party writes it, name and number in `form`
// ("{N}" the name, "{P}" a number).
std::string party_cell(std::string_view form, std::string_view name) {
  std::string out;
  for (size_t i = 0; i < form.size(); ++i) {
    if (form.substr(i, 3) == "{N}") {
      out += name;
      i += 2;
    } else if (form.substr(i, 3) == "{P}") {
      out += "256772123456";
      i += 2;
    } else {
      out += form[i];
    }
  }
  return out;
}

// The label's payee on each data row, empty on rows no label stands on and on rows that name
// no party, whose payee is a cell of their own as it stands ("LEDGER FEE"): an export of the
// other party leaves its cell empty there.
std::vector<std::string> labelled_payees(const LabelledLayout& t) {
  std::vector<std::string> payees(t.data.size());
  for (const json& label : t.rows) {
    const int r = row_of_key(t, label["key"]);
    if (r < 0) continue;
    const std::string payee = label["payee"];
    const StatementRow& row = t.data[static_cast<size_t>(r)];
    if (std::find(row.begin(), row.end(), payee) == row.end()) {
      payees[static_cast<size_t>(r)] = payee;
    }
  }
  return payees;
}

// The type words a wallet's "Transaction Type" column uses for a row of each kind; in
// Kiswahili when `kiswahili`: "Kupokea Pesa" (receive money), "Kutuma Pesa" (send money),
// "Malipo" (payment), "Kutoa Pesa" (take cash out), "Kuweka Pesa" (put cash in).
std::string type_word(const json& label, size_t variant, bool kiswahili) {
  const std::string kind = label["kind"];
  const std::string payee = label["payee"];
  if (payee == "Airtime") return kiswahili ? "Muda wa Maongezi" : "Airtime";
  if (kind == "transfer_out")
    return kiswahili ? "Kutoa Pesa" : variant % 2 ? "Cash Out" : "Withdrawal";
  if (kind == "transfer_in") return kiswahili ? "Kuweka Pesa" : variant % 2 ? "Cash In" : "Deposit";
  if (kind == "income")
    return kiswahili ? "Kupokea Pesa" : variant % 2 ? "Transfer" : "Receive Money";
  if (kiswahili) return variant % 2 ? "Kutuma Pesa" : "Malipo";
  static const char* const kOut[] = {"Payment", "Merchant Payment", "Bill Payment", "Transfer"};
  return kOut[variant % 4];
}

// The columns of money in and money out, -1 each where the layout has none.
std::pair<int, int> in_and_out_columns(const LabelledLayout& t) {
  const Mapping m = guess_statement_columns(t.header);
  if (!m.money_in || !m.money_out || m.amount) return {-1, -1};
  return {static_cast<int>(*m.money_in), static_cast<int>(*m.money_out)};
}

// The money in and out of a row as one amount: "-" before money out.
std::string one_amount(const StatementRow& row, int in, int out, bool sign) {
  const std::string paid_in =
      static_cast<size_t>(in) < row.size() ? row[static_cast<size_t>(in)] : "";
  std::string paid_out = static_cast<size_t>(out) < row.size() ? row[static_cast<size_t>(out)] : "";
  if (!paid_out.empty() && paid_out.front() == '-') paid_out.erase(0, 1);
  const bool is_out = !paid_out.empty() && paid_out.find_first_not_of("0.,") != std::string::npos;
  if (!sign) return is_out ? paid_out : paid_in;
  return is_out ? "-" + paid_out : paid_in;
}

struct Rewrite {
  std::string name;
  // Changes the table; answers false when the rewrite does not fit the layout.
  std::function<bool(LabelledLayout&)> change;
  char delimiter = ',';
  bool quote_all = false;
};

// The roles' other names: each rename applies where a header of the role stands.
const std::vector<std::pair<std::vector<std::string_view>, std::vector<std::string>>> kRenames = {
    {{"details", "description", "narration", "narrative", "transaction details", "remarks"},
     {"Particulars", "Transaction Description", "Maelezo", "Libellé", "Narration (Details)"}},
    {{"transaction type", "type"},
     {"Txn Type", "Aina ya Muamala", "Type d'opération", "Transaction\nType", "Service Type",
      "TRANSACTION_TYPE"}},
    {{"from", "sender"}, {"Sender", "Mtumaji", "Payer", "Expéditeur", "Source"}},
    {{"to", "receiver"}, {"Receiver", "Mpokeaji", "Destinataire", "Beneficiary", "Destination"}},
};

// The names an export gives the column of the other party.
const std::vector<std::string> kPartyHeaders = {
    "Details",
    "Other Party",
    "Counterparty",
    "Beneficiary",
    "Sender/Receiver",
    "Receiver Name",
    "From/To",
    "Opposite Party",
    "Party",
    "Name",
    "Recipient",
    "Mpokeaji",
    "Jina la Mpokeaji",
    "Bénéficiaire",
    "Contrepartie",
    "Other\nParty",
    "Party (Name)",
    "Counterparty [Name/No.]",
    "Sender / Receiver Name",
    "OTHER_PARTY_NAME",
};

const std::vector<std::string> kPartyForms = {"{P} - {N}", "{N} ({P})",       "{P} {N}",
                                              "{N}/{P}",   "2547****123 {N}", "{N}"};

std::vector<Rewrite> rewrites() {
  std::vector<Rewrite> all;
  for (const auto& [names, others] : kRenames) {
    for (const std::string& other : others) {
      all.push_back({"rename to " + other, [names, other](LabelledLayout& t) {
                       for (size_t i = 0; i < t.header.size(); ++i) {
                         const std::string was = lower(t.header[i]);
                         if (std::find(names.begin(), names.end(), was) == names.end()) continue;
                         t.header[i] = other;
                         // Its companions too: "From Name" beside "From".
                         for (std::string& h : t.header) {
                           if (lower(h).starts_with(was + " ")) h = other + h.substr(was.size());
                         }
                         return true;
                       }
                       return false;
                     }});
    }
  }
  all.push_back({"columns reversed", [](LabelledLayout& t) {
                   std::reverse(t.header.begin(), t.header.end());
                   for (StatementRow& row : t.data) {
                     row.resize(t.header.size());
                     std::reverse(row.begin(), row.end());
                   }
                   return true;
                 }});
  all.push_back({"columns of no use", [](LabelledLayout& t) {
                   insert_column(t, 1, "Status", [](size_t) { return "SUCCESS"; });
                   insert_column(t, 3, "Channel", [](size_t r) { return r % 2 ? "USSD" : "APP"; });
                   insert_column(t, 99, "Branch", [](size_t) { return "HEAD OFFICE"; });
                   insert_column(t, 2, "Value Date", [](size_t) { return ""; });
                   return true;
                 }});
  all.push_back({"quoted, semicolons", [](LabelledLayout&) { return true; }, ';', true});
  all.push_back({"tabs", [](LabelledLayout&) { return true; }, '\t', false});
  all.push_back({"title block", [](LabelledLayout& t) {
                   t.titles.insert(t.titles.begin(), {{"Statement of account"},
                                                      {"Period", "01/01/2026 to 31/12/2026"},
                                                      {"Printed on", "2026-12-14 09:00"},
                                                      {""}});
                   return true;
                 }});
  for (size_t h = 0; h < kPartyHeaders.size(); ++h) {
    const std::string header = kPartyHeaders[h];
    // "Details" as the party's name needs the layout's own details column named otherwise.
    all.push_back(
        {"party column " + header + " " + kPartyForms[h % kPartyForms.size()],
         [h, header, form = kPartyForms[h % kPartyForms.size()]](LabelledLayout& t) {
           if (column_of(t, {"from", "to", "sender", "receiver", "other party info", "from/to",
                             "other party"}) >= 0) {
             return false;
           }
           const std::vector<std::string> payees = labelled_payees(t);
           if (header == "Details") {
             const int details = column_of(t, {"details", "transaction details", "description"});
             if (details >= 0) t.header[static_cast<size_t>(details)] = "Narration";
           }
           // In front of the details in half the layouts, after them in the rest.
           const size_t at = h % 2 ? 0 : t.header.size() / 2;
           insert_column(t, at, header, [&](size_t r) {
             return payees[r].empty() ? std::string() : party_cell(form, payees[r]);
           });
           return true;
         }});
  }
  for (const std::string header : {"Transaction Type", "Type", "Aina ya Muamala"}) {
    all.push_back(
        {"type column " + header, [header](LabelledLayout& t) {
           if (column_of(t, {"transaction type", "type", "credit/debit", "debit/credit"}) >= 0) {
             return false;
           }
           std::vector<std::string> types(t.data.size());
           size_t variant = 0;
           for (const json& label : t.rows) {
             const int r = row_of_key(t, label["key"]);
             if (r >= 0) {
               types[static_cast<size_t>(r)] =
                   type_word(label, variant++, header == "Aina ya Muamala");
             }
           }
           insert_column(t, 1, header, [&](size_t r) { return types[r]; });
           return true;
         }});
  }
  // Money in and out as one signed amount, or as one amount beside a "Dr/Cr" column.
  for (const bool sign : {true, false}) {
    all.push_back({sign ? "one signed amount" : "amount with Dr/Cr", [sign](LabelledLayout& t) {
                     const auto [in, out] = in_and_out_columns(t);
                     if (in < 0) return false;
                     for (StatementRow& row : t.data) {
                       const std::string amount = one_amount(row, in, out, sign);
                       const bool is_out = one_amount(row, in, out, true).starts_with('-');
                       row.resize(t.header.size());
                       row[static_cast<size_t>(in)] = amount;
                       row[static_cast<size_t>(out)] = sign ? "" : is_out ? "DR" : "CR";
                     }
                     t.header[static_cast<size_t>(in)] = "Amount";
                     t.header[static_cast<size_t>(out)] = sign ? "Channel" : "Dr/Cr";
                     return true;
                   }});
  }
  return all;
}

struct Miss {
  std::string where;
  std::string field;
  std::string want;
  std::string got;
};

// The records of a statement's text matched to the labels by date and amount, which every
// rewrite keeps; each miss where the plain layout reads the label right.
void compare(const LabelledLayout& t, const std::string& text, const std::string& rewrite,
             const std::vector<ParsedMovement>& plain, std::vector<Miss>& misses, int& checked) {
  std::vector<ParsedMovement> records;
  try {
    records = read_statement(text, std::nullopt).records;
  } catch (const std::exception& e) {
    misses.push_back({t.name + " / " + rewrite, "read", "", e.what()});
    return;
  }
  auto find = [](const std::vector<ParsedMovement>& in, std::vector<bool>& used,
                 const json& label) -> const ParsedMovement* {
    for (size_t i = 0; i < in.size(); ++i) {
      if (!used[i] && in[i].date == label["date"].get<std::string>() &&
          in[i].amount == label["amount"].get<int64_t>()) {
        used[i] = true;
        return &in[i];
      }
    }
    return nullptr;
  };
  std::vector<bool> used(records.size()), plain_used(plain.size());
  for (const json& label : t.rows) {
    const ParsedMovement* base = find(plain, plain_used, label);
    const ParsedMovement* got = find(records, used, label);
    const std::string where = t.name + " / " + rewrite + " / " + label["key"].get<std::string>();
    const std::string payee = label["payee"];
    const std::string kind = label["kind"];
    auto kind_of = [](const ParsedMovement* r) {
      return r && r->kind ? std::string(import_kind_text(*r->kind)) : std::string("none");
    };
    checked += 2;
    if (base && base->payee == payee && (!got || got->payee != payee))
      misses.push_back({where, "payee", payee, got ? got->payee : "no row"});
    if (base && kind_of(base) == kind && kind_of(got) != kind)
      misses.push_back({where, "kind", kind, kind_of(got)});
  }
}

// The misses of every rewrite of every work layout.
std::vector<Miss> rewrite_misses(int& checked) {
  std::vector<Miss> misses;
  for (const LabelledLayout& layout : labelled_layouts()) {
    const std::vector<ParsedMovement> plain =
        read_statement(written(layout, ',', false), std::nullopt).records;
    for (const Rewrite& rewrite : rewrites()) {
      LabelledLayout t = layout;
      if (!rewrite.change(t)) continue;
      compare(t, written(t, rewrite.delimiter, rewrite.quote_all), rewrite.name, plain, misses,
              checked);
    }
  }
  return misses;
}

TEST(StatementLayouts, RewrittenLayoutsKeepEveryPayeeAndKind) {
  int checked = 0;
  const std::vector<Miss> misses = rewrite_misses(checked);
  for (const Miss& m : misses) {
    std::printf("  %s: %s want \"%s\" got \"%s\"\n", m.where.c_str(), m.field.c_str(),
                m.want.c_str(), m.got.c_str());
  }
  std::printf("Rewritten layouts: %zu misses of %d payees and kinds\n", misses.size(), checked);
  EXPECT_GT(checked, 4000);
  EXPECT_TRUE(misses.empty());
}

// Each work layout read as it stands: every labelled row's kind, payee, fee and reference, the
// row found by its date and amount. The misses left are bounded where the reader stands.
TEST(StatementLayouts, WorkLayoutsReadAsLabelled) {
  int rows = 0;
  std::vector<std::string> misses;
  for (const LabelledLayout& t : labelled_layouts()) {
    const std::vector<ParsedMovement> records = read_statement(t.text, std::nullopt).records;
    std::vector<bool> used(records.size());
    for (const json& label : t.rows) {
      ++rows;
      const ParsedMovement* got = nullptr;
      for (size_t i = 0; i < records.size() && !got; ++i) {
        if (!used[i] && records[i].date == label["date"].get<std::string>() &&
            records[i].amount == label["amount"].get<int64_t>()) {
          used[i] = true;
          got = &records[i];
        }
      }
      const std::string where = t.name + " / " + label["key"].get<std::string>();
      if (!got) {
        misses.push_back(where + ": no row");
        continue;
      }
      auto check = [&](const char* field, const std::string& want, const std::string& read) {
        if (want != read)
          misses.push_back(where + ": " + field + " \"" + read + "\", not \"" + want + "\"");
      };
      check("kind", label["kind"], got->kind ? std::string(import_kind_text(*got->kind)) : "");
      check("payee", label["payee"], got->payee);
      check("fee", std::to_string(label["fee"].get<int64_t>()), std::to_string(got->fee));
      if (!label["reference"].is_null()) {
        check("reference", label["reference"], got->reference.value_or(""));
      }
    }
  }
  for (const std::string& m : misses) std::printf("  %s\n", m.c_str());
  std::printf("Work layouts: %zu misses over %d labelled rows\n", misses.size(), rows);
  EXPECT_GT(rows, 130);
  EXPECT_LE(misses.size(), 3u);
}

// A wallet's type codes ("CASH_OUT", "BILL_PAYMENT") say the kind where no details do; a
// loan repaid or a reversal is the owner's own money moving, in English and Kiswahili.
TEST(StatementLayouts, TypeCodesSayTheKindWithoutDetails) {
  const std::string text =
      "Date,Type,Amount,Other Party\n"
      "2026-10-01,CASH_OUT,20000,256771005432 KASULE AGENCIES\n"
      "2026-10-02,CASH_IN,50000,256772600871 WANDEGEYA SHOP\n"
      "2026-10-03,AIRTIME,5000,\n"
      "2026-10-04,BILL_PAYMENT,60000,UMEME LIMITED\n"
      "2026-10-05,SEND_MONEY,45000,256782330518 OKELLO DENIS\n"
      "2026-10-06,RECEIVE_MONEY,150000,256772914036 NAMUGGA PROSSY\n"
      "2026-10-07,LOAN_REPAYMENT,30000,\n"
      "2026-10-08,REVERSAL,45000,256782330518 OKELLO DENIS\n"
      "2026-10-09,Rejesha Mkopo,10000,\n"
      "2026-10-10,Imerejeshwa,8000,\n";
  const std::pair<const char*, const char*> want[] = {
      {"transfer_out", "Kasule Agencies"},
      {"transfer_in", "Wandegeya Shop"},
      {"expense", "Airtime"},
      {"expense", "Umeme Limited"},
      {"expense", "Okello Denis"},
      {"income", "Namugga Prossy"},
      {"transfer_out", ""},
      {"transfer_in", "Okello Denis"},
      {"transfer_out", ""},
      {"transfer_in", ""},
  };
  const auto records = read_statement(text, std::nullopt).records;
  ASSERT_EQ(records.size(), std::size(want));
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].raw);
    EXPECT_EQ(std::string(import_kind_text(*records[i].kind)), want[i].first);
    EXPECT_EQ(records[i].payee, want[i].second);
  }
}

}  // namespace
}  // namespace tindo
