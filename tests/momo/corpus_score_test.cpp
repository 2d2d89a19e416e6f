// Scores the Mobile Money readers against the labelled corpus of real messages and statement
// layouts in tests/momo/corpus: one table per part (work and held), field by field, and the
// ids that fail each field in the work part. The held part is only counted, never shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/dates.hpp"
#include "books/money_fixture.hpp"
#include "momo/corpus_records.hpp"
#include "momo/message/paste.hpp"
#include "momo/paste_day.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Right answers out of those asked, and who got it wrong.
struct Tally {
  int right = 0;
  int asked = 0;
  std::vector<std::string> wrong;

  void add(bool good, const std::string& id) {
    ++asked;
    if (good) {
      ++right;
    } else {
      wrong.push_back(id);
    }
  }
};

std::string figure(const Tally& t) {
  char text[48];
  if (t.asked == 0) return "-";
  std::snprintf(text, sizeof text, "%d/%d %5.1f%%", t.right, t.asked, 100.0 * t.right / t.asked);
  return text;
}

// Fields in the order the table shows them.
using Fields = std::vector<std::pair<std::string, Tally>>;

Tally& field(Fields& fields, const std::string& name) {
  for (auto& [n, t] : fields) {
    if (n == name) return t;
  }
  return fields.emplace_back(name, Tally{}).second;
}

void print_table(const char* title, const Fields& work, const Fields& held) {
  std::printf("\n%s\n%-28s %-22s %-22s\n", title, "", "work", "held");
  for (const auto& [name, tally] : work) {
    Tally none;
    const Tally* other = &none;
    for (const auto& [n, t] : held) {
      if (n == name) other = &t;
    }
    std::printf("%-28s %-22s %-22s\n", name.c_str(), figure(tally).c_str(), figure(*other).c_str());
  }
  std::printf("\n");
}

void print_wrong(const Fields& work) {
  std::printf("\nFailing work ids per field:\n");
  for (const auto& [name, tally] : work) {
    if (tally.wrong.empty()) continue;
    std::printf("  %s:", name.c_str());
    for (const std::string& id : tally.wrong) std::printf(" %s", id.c_str());
    std::printf("\n");
  }
}

std::optional<int64_t> label_number(const json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<int64_t>();
}

std::optional<std::string> label_text(const json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<std::string>();
}

Fields score_messages(const std::vector<json>& records) {
  Fields f;
  for (const char* name :
       {"recognised", "money read", "money read once", "notices left out", "provider", "direction",
        "kind", "amount", "fee", "balance", "payee present", "payee", "reference", "date"}) {
    field(f, name);
  }
  const std::string today = date_text(kToday);
  for (const json& r : records) {
    if (!message_faults(r).empty()) continue;
    const std::string id = r["id"];
    const auto items = parse_sms_messages(split_sms_messages(r["text"].get<std::string>()), kToday);
    if (!r["money"].get<bool>()) {
      field(f, "recognised").add(items.empty(), id);
      field(f, "notices left out").add(items.empty(), id);
      continue;
    }
    field(f, "recognised").add(items.size() == 1, id);
    field(f, "money read").add(!items.empty(), id);
    field(f, "money read once").add(items.size() <= 1, id);
    const ParsedMovement* got = items.empty() ? nullptr : &items.front();
    auto check = [&](const char* name, auto&& good) { field(f, name).add(got && good(), id); };
    check("provider", [&] { return got->provider == r["provider"].get<std::string>(); });
    check("direction", [&] {
      return direction_of(import_kind_text(*got->kind)) == r["direction"].get<std::string>();
    });
    check("kind", [&] { return got->kind == read_import_kind(r["kind"].get<std::string>()); });
    check("amount", [&] { return got->amount == r["amount"].get<int64_t>(); });
    check("fee", [&] { return got->fee == r["fee"].get<int64_t>(); });
    check("balance", [&] { return got->balance == label_number(r["balance"]); });
    const std::string payee = r["payee"];
    if (!payee.empty()) check("payee present", [&] { return !got->payee.empty(); });
    check("payee", [&] { return got->payee == payee; });
    check("reference", [&] { return got->reference == label_text(r["reference"]); });
    const std::string date = r["date"].is_null() ? today : r["date"].get<std::string>();
    check("date", [&] { return got->date == date; });
  }
  return f;
}

TEST(CorpusScore, MessagesAreWellFormedAndScoredOnBothParts) {
  const auto work = read_records(corpus_folder() / "messages_work.jsonl");
  const auto held = read_records(corpus_folder() / "held" / "messages_held.jsonl");
  ASSERT_FALSE(work.empty());
  ASSERT_FALSE(held.empty());
  std::set<std::string> ids;
  for (const auto* part : {&work, &held}) {
    for (const json& r : *part) {
      const auto faults = message_faults(r);
      const std::string id = r.is_object() && r.value("id", json()).is_string()
                                 ? r["id"].get<std::string>()
                                 : r.dump().substr(0, 40);
      for (const std::string& fault : faults) ADD_FAILURE() << id << ": " << fault;
      EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
    }
  }
  const Fields w = score_messages(work);
  const Fields h = score_messages(held);
  auto count = [](const std::vector<json>& part, bool money) {
    int n = 0;
    for (const json& r : part) n += r.value("money", !money) == money ? 1 : 0;
    return n;
  };
  std::printf("\nMessages: work %d (%d money, %d notices), held %d (%d money, %d notices)",
              static_cast<int>(work.size()), count(work, true), count(work, false),
              static_cast<int>(held.size()), count(held, true), count(held, false));
  print_table("Messages, one at a time through the paste reader", w, h);
  auto row_of = [](const Fields& f, const char* name) {
    for (const auto& [n, t] : f) {
      if (n == name) return t;
    }
    return Tally{};
  };
  for (const auto& [part, f] : {std::pair{"work", &w}, std::pair{"held", &h}}) {
    const Tally money = row_of(*f, "money read");
    const Tally notices = row_of(*f, "notices left out");
    const int as_money = notices.asked - notices.right;
    std::printf("%s: real movements with no item %d; notices read as money %d (%.1f%%)\n", part,
                money.asked - money.right, as_money,
                notices.asked ? 100.0 * as_money / notices.asked : 0.0);
  }
  print_wrong(w);
}

// Statement layouts: each <layout>.csv or .txt with its <layout>.labels.json.
struct Layout {
  std::string name;
  std::string text;
  json labels;
};

std::vector<Layout> read_layouts(const fs::path& folder) {
  std::vector<Layout> layouts;
  if (!fs::exists(folder)) return layouts;
  std::vector<fs::path> label_files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (file.ends_with(".labels.json")) label_files.push_back(entry.path());
  }
  std::sort(label_files.begin(), label_files.end());
  for (const fs::path& labels : label_files) {
    const std::string file = labels.filename().string();
    const std::string name = file.substr(0, file.size() - std::string(".labels.json").size());
    fs::path statement;
    for (const char* ext : {".csv", ".txt"}) {
      if (fs::exists(folder / (name + ext))) statement = folder / (name + ext);
    }
    if (statement.empty()) {
      ADD_FAILURE() << name << ": no statement file beside its labels";
      continue;
    }
    try {
      layouts.push_back({name, read_file(statement), json::parse(read_file(labels))});
    } catch (const json::exception& e) {
      ADD_FAILURE() << file << ": " << e.what();
    }
  }
  return layouts;
}

size_t occurrences(const std::string& text, const std::string& key) {
  size_t count = 0;
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++count;
  return count;
}

// What is wrong with one layout's labels; empty when they are well formed.
std::vector<std::string> layout_faults(const Layout& layout) {
  std::vector<std::string> faults;
  const json& l = layout.labels;
  if (!l.is_object() || !l.value("rows", json()).is_array() || l["rows"].empty()) {
    faults.emplace_back("labels need a non-empty rows array");
    return faults;
  }
  if (!is_one_of(l.value("country", json()), {"UG", "KE", "TZ", "RW"})) {
    faults.emplace_back("country");
  }
  if (!l.value("source", json()).is_string()) faults.emplace_back("source");
  if (!l.value("variant", json()).is_boolean()) faults.emplace_back("variant");
  for (const json& row : l["rows"]) {
    if (!row.is_object()) {
      faults.emplace_back("a row that is no object");
      continue;
    }
    const std::string key =
        row.value("key", json()).is_string() ? row["key"].get<std::string>() : "";
    const std::string where = "row " + key + ": ";
    if (key.empty() || occurrences(layout.text, key) != 1) {
      faults.push_back(where + "key must stand in exactly one place of the statement");
    }
    if (!is_label_date(row.value("date", json()))) faults.push_back(where + "date");
    if (!is_whole(row.value("amount", json()), 1)) faults.push_back(where + "amount");
    if (!is_whole(row.value("fee", json()), 0)) faults.push_back(where + "fee");
    if (!is_one_of(row.value("direction", json()), {"in", "out"})) {
      faults.push_back(where + "direction");
    }
    const json kind = row.value("kind", json());
    if (!is_one_of(kind, {"income", "expense", "transfer_in", "transfer_out"}) ||
        (row["direction"].is_string() &&
         direction_of(kind.get<std::string>()) != row["direction"].get<std::string>())) {
      faults.push_back(where + "kind");
    }
    if (!row.value("payee", json()).is_string()) faults.push_back(where + "payee");
    const json reference = row.value("reference", json());
    if (!reference.is_null() && !reference.is_string()) faults.push_back(where + "reference");
  }
  return faults;
}

class CorpusStatements : public BooksTest {
 protected:
  // Every layout is read into the seeded bank account, beside cash and the wallets; the labels
  // take the owner's own places to exist, so a move from another bank or a savings pocket is a
  // transfer from one of them.
  void SetUp() override {
    BooksTest::SetUp();
    db().exec(
        "INSERT INTO accounts(name, kind) VALUES ('Second bank', 'bank'), "
        "('Savings', 'savings')");
  }

  // Each labelled row is found by its key in the raw text of the item read from it.
  Fields score(const std::vector<Layout>& layouts, bool show_ids) {
    Fields f;
    for (const char* name : {"statements read", "rows read", "items from no labelled row",
                             "direction", "kind", "amount", "fee", "payee", "reference", "date"}) {
      field(f, name);
    }
    for (const Layout& layout : layouts) {
      if (!layout_faults(layout).empty()) continue;
      std::vector<ImportItem> items;
      bool read = true;
      try {
        items = parse_statement(db(), layout.text, kBank, std::nullopt).items;
      } catch (const std::exception&) {
        read = false;
      }
      field(f, "statements read").add(read, layout.name);
      std::vector<bool> used(items.size(), false);
      for (const json& row : layout.labels["rows"]) {
        const std::string key = row["key"];
        const std::string id = show_ids ? layout.name + ":" + key : layout.name;
        const ImportItem* got = nullptr;
        for (size_t i = 0; i < items.size() && !got; ++i) {
          if (!used[i] && items[i].raw.find(key) != std::string::npos) {
            used[i] = true;
            got = &items[i];
          }
        }
        field(f, "rows read").add(got != nullptr, id);
        auto check = [&](const char* name, auto&& good) { field(f, name).add(got && good(), id); };
        check("direction", [&] {
          return direction_of(import_kind_text(*got->kind)) == row["direction"].get<std::string>();
        });
        check("kind",
              [&] { return got->kind == read_import_kind(row["kind"].get<std::string>()); });
        check("amount", [&] { return got->amount == row["amount"].get<int64_t>(); });
        check("fee", [&] { return got->fee == row["fee"].get<int64_t>(); });
        check("payee", [&] { return got->payee == row["payee"].get<std::string>(); });
        if (!row["reference"].is_null()) {
          check("reference", [&] { return got->reference == label_text(row["reference"]); });
        }
        check("date", [&] { return got->date == row["date"].get<std::string>(); });
      }
      for (size_t i = 0; i < items.size(); ++i) {
        field(f, "items from no labelled row").add(used[i], layout.name);
      }
    }
    return f;
  }
};

TEST_F(CorpusStatements, LayoutsAreWellFormedAndScoredOnBothParts) {
  const auto work = read_layouts(corpus_folder() / "statements");
  const auto held = read_layouts(corpus_folder() / "held" / "statements");
  ASSERT_FALSE(work.empty());
  ASSERT_FALSE(held.empty());
  for (const auto* part : {&work, &held}) {
    for (const Layout& layout : *part) {
      for (const std::string& fault : layout_faults(layout)) {
        ADD_FAILURE() << layout.name << ": " << fault;
      }
    }
  }
  const Fields w = score(work, true);
  const Fields h = score(held, false);
  std::printf("\nStatement layouts: work %d, held %d", static_cast<int>(work.size()),
              static_cast<int>(held.size()));
  print_table("Statements, each read whole with the guessed columns", w, h);
  print_wrong(w);
}

}  // namespace
}  // namespace tindo::testing
