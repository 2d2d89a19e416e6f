// A real movement gives its item whatever form its amounts are written in: every money message of
// the corpus's work part that the reader reads right is read again with its amount, its fee and
// its balance each rewritten in every form providers write them in (the figure kept), with its
// code or its balance left out, and with its line breaks made blanks and its blanks line breaks.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_paste.hpp"

namespace tindo::testing {
namespace {

using nlohmann::json;

struct Reading {
  int64_t amount = 0;
  int64_t fee = 0;
  std::optional<int64_t> balance;
};

// The one item of a text, or nothing when it gives none or several.
std::optional<Reading> reading_of(const std::string& text) {
  const auto items = parse_sms_messages(split_sms_messages(text), kToday);
  if (items.size() != 1) return std::nullopt;
  return Reading{items.front().amount, items.front().fee, items.front().balance};
}

// Where a written amount of the figure `value` stands: a currency before or after a number whose
// whole units are `value`.
struct Place {
  size_t begin = 0;
  size_t end = 0;
};
std::vector<Place> places_of(const std::string& text, int64_t value) {
  static const std::regex kWritten(
      R"(((?:UGX|USh|Ushs|Kshs|Ksh|KES|Tshs|Tsh|TZS|RWF|FRW|USD|Shs|Sh)\.?\s?)?([0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)(\.[0-9]{1,2})?(\s?(?:(?:UGX|USh|Ushs|Kshs|Ksh|KES|Tshs|Tsh|TZS|RWF|FRW|Shs)\b|/=|/-))?)",
      std::regex::icase);
  auto word_byte = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  std::vector<Place> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kWritten);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const size_t begin = static_cast<size_t>(m.position(0));
    const size_t end = begin + static_cast<size_t>(m.length(0));
    if (!m[1].matched && !m[4].matched) continue;
    if (begin > 0 && word_byte(text[begin - 1])) continue;
    if (end < text.size() && word_byte(text[end]) && !m[4].matched) continue;
    std::string digits;
    for (char c : m[2].str()) {
      if (c != ',') digits += c;
    }
    if (digits.size() < 16 && std::stoll(digits) == value) out.push_back({begin, end});
  }
  return out;
}

// One way of writing a figure.
struct Form {
  std::string currency;
  bool after = false;
  bool glued = false;
  char thousands = ',';
  const char* cents = "";
  const char* suffix = "";
  const char* sign = "";
  bool sign_after_currency = false;
  const char* word = "";
};

std::string written(int64_t value, const Form& f) {
  const std::string digits = std::to_string(value);
  std::string number;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (f.thousands && i > 0 && (digits.size() - i) % 3 == 0) number += f.thousands;
    number += digits[i];
  }
  number += f.cents;
  const std::string blank = f.glued || f.currency.empty() ? "" : " ";
  std::string out = *f.word ? std::string(f.word) + " " : "";
  if (f.after) return out + f.sign + number + blank + f.currency + f.suffix;
  if (!f.sign_after_currency) out += f.sign;
  out += f.currency + blank;
  if (f.sign_after_currency) out += f.sign;
  return out + number + f.suffix;
}

std::vector<std::string> currencies(const std::string& country) {
  if (country == "UG") return {"UGX", "Ush", "Shs", "USh.", "ugx", "UShs"};
  if (country == "KE") return {"KES", "KSh", "Ksh.", "Kshs", "kes", "KSH"};
  if (country == "TZ") return {"TZS", "TSh", "Tsh.", "tzs", "TSH", "Tshs"};
  return {"RWF", "Frw", "RwF", "FRW", "rwf"};
}

// Every form, each named by the class it varies.
std::vector<std::pair<std::string, Form>> forms(const std::string& country, bool money_out,
                                                bool moved) {
  std::vector<std::pair<std::string, Form>> out;
  const Form plain{currencies(country).front()};
  for (const std::string& c : currencies(country)) {
    for (bool after : {false, true}) {
      for (bool glued : {false, true}) {
        if (after && glued && c.back() == '.') continue;
        Form f = plain;
        f.currency = c;
        f.after = after;
        f.glued = glued;
        out.push_back({"currency", f});
      }
    }
  }
  for (const char* c : {"USD", "$", "usd"}) {
    for (bool glued : {false, true}) {
      Form f = plain;
      f.currency = c;
      f.glued = glued;
      out.push_back({"dollars", f});
    }
  }
  for (char thousands : {'\0', ',', '.', ' ', '\''}) {
    for (const char* cents : {"", ".00", ".50"}) {
      for (bool after : {false, true}) {
        Form f = plain;
        f.thousands = thousands;
        f.cents = thousands == '.' && *cents ? (cents[1] == '0' ? ",00" : ",50") : cents;
        f.after = after;
        out.push_back({"thousands and cents", f});
      }
    }
  }
  for (const char* suffix : {"/=", "/-"}) {
    for (bool alone : {false, true}) {
      Form f = plain;
      f.suffix = suffix;
      if (alone) f.currency.clear();
      f.after = alone;
      out.push_back({"shilling marks", f});
    }
  }
  if (!moved) return out;
  for (bool sign_after_currency : {false, true}) {
    for (bool after : {false, true}) {
      Form f = plain;
      f.sign = money_out ? "-" : "+";
      f.sign_after_currency = sign_after_currency;
      f.after = after;
      out.push_back({"signs", f});
    }
  }
  for (const char* word : {"amount", "Amount:", "kiasi", "Kiasi cha", "Amt:", "Amt"}) {
    Form f = plain;
    f.word = word;
    out.push_back({"amount words", f});
  }
  return out;
}

// Counts the rewritten messages that give no item or read a figure wrong, by class, and shows
// the first few of each.
class Faults {
 public:
  void check(const std::string& what, const std::string& id, const std::string& text,
             const Reading& want) {
    ++pairs_;
    const std::optional<Reading> got = reading_of(text);
    const bool none = !got;
    const bool wrong =
        got && (got->amount != want.amount || got->fee != want.fee || got->balance != want.balance);
    if (!none && !wrong) return;
    ++(none ? none_ : wrong_)[what];
    if (none_[what] + wrong_[what] <= 2) {
      std::printf("%s %s: %s\n", none ? "no item" : "wrong", id.c_str(), text.c_str());
    }
  }
  int none(const std::string& what) const { return count(none_, what); }
  int wrong(const std::string& what) const { return count(wrong_, what); }
  int pairs() const { return pairs_; }
  void show() const {
    for (const auto* counts : {&none_, &wrong_}) {
      for (const auto& [what, n] : *counts) {
        if (n == 0) continue;
        std::printf("  %4d %s %s\n", n, counts == &none_ ? "no item" : "wrong", what.c_str());
      }
    }
  }

 private:
  static int count(const std::map<std::string, int>& counts, const std::string& what) {
    const auto it = counts.find(what);
    return it == counts.end() ? 0 : it->second;
  }
  std::map<std::string, int> none_;
  std::map<std::string, int> wrong_;
  int pairs_ = 0;
};

std::string replaced(const std::string& text, const Place& p, const std::string& with) {
  return text.substr(0, p.begin) + with + text.substr(p.end);
}

TEST(SmsAmountRewrites, EveryFormOfARealMovementsAmountsGivesItsItem) {
  Faults faults;
  int records = 0;
  for (const json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (!message_faults(r).empty() || !r["money"].get<bool>()) continue;
    const std::string text = r["text"].get<std::string>();
    const std::string id = r["id"].get<std::string>();
    const std::string country = r["country"].get<std::string>();
    Reading want{r["amount"].get<int64_t>(), r["fee"].get<int64_t>(), std::nullopt};
    if (!r["balance"].is_null()) want.balance = r["balance"].get<int64_t>();
    const std::optional<Reading> before = reading_of(text);
    // Only what the reader reads right: each figure that it reads wrong is left as it is read.
    if (!before || before->amount != want.amount) continue;
    ++records;
    const bool money_out = r["direction"] == "out";
    const std::vector<Place> moved = places_of(text, want.amount);
    if (!moved.empty()) {
      for (const auto& [what, f] : forms(country, money_out, true)) {
        faults.check("amount: " + what, id, replaced(text, moved.front(), written(want.amount, f)),
                     *before);
      }
    }
    if (want.balance && before->balance == want.balance) {
      const std::vector<Place> at = places_of(text, *want.balance);
      if (!at.empty() && (moved.empty() || at.back().begin != moved.front().begin)) {
        for (const auto& [what, f] : forms(country, false, false)) {
          faults.check("balance: " + what, id, replaced(text, at.back(), written(*want.balance, f)),
                       *before);
        }
      }
    }
    if (want.fee > 0 && before->fee == want.fee) {
      for (const Place& p : places_of(text, want.fee)) {
        if (!moved.empty() && p.begin == moved.front().begin) continue;
        for (const auto& [what, f] : forms(country, false, false)) {
          faults.check("fee: " + what, id, replaced(text, p, written(want.fee, f)), *before);
        }
        break;
      }
    }
    // A code or a balance alone still marks a movement.
    if (!r["reference"].is_null() && want.balance && before->balance == want.balance) {
      const std::vector<Place> at = places_of(text, *want.balance);
      std::string lower = text;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!at.empty()) {
        // From the balance's label to its figure.
        size_t label = std::string::npos;
        for (const char* word : {"balance", "bal", "salio", "baki", "avail", "mufite"}) {
          const size_t w = lower.rfind(word, at.back().begin);
          if (w != std::string::npos && at.back().begin - w < 40 &&
              (label == std::string::npos || w > label)) {
            label = w;
          }
        }
        if (label != std::string::npos) {
          Reading without = *before;
          without.balance.reset();
          faults.check("balance left out", id, replaced(text, {label, at.back().end}, ""), without);
        }
      }
    }
    if (!r["reference"].is_null() && want.balance) {
      const std::string code = r["reference"].get<std::string>();
      if (const size_t at = text.find(code); at != std::string::npos) {
        Reading without = *before;
        faults.check("code left out", id, replaced(text, {at, at + code.size()}, ""), without);
      }
    }
    std::string joined = text;
    for (char& c : joined) c = c == '\n' ? ' ' : c;
    if (joined != text) faults.check("line breaks made blanks", id, joined, *before);
    std::string broken = text;
    for (size_t i = 1; i < broken.size(); ++i) {
      if (broken[i] == ' ' && broken[i - 1] == '.') broken[i] = '\n';
    }
    if (broken != text) faults.check("sentences on lines of their own", id, broken, *before);
    // A run of blanks is one break: two would make a blank line, which parts two messages.
    std::string lines;
    for (const char c : text) {
      if (c != ' ') {
        lines += c;
      } else if (lines.empty() || lines.back() != '\n') {
        lines += '\n';
      }
    }
    faults.check("every blank a line break", id, lines, *before);
  }
  std::printf("Amount rewrites: %d records read right, %d texts\n", records, faults.pairs());
  faults.show();
  EXPECT_GT(records, 500);
  EXPECT_GT(faults.pairs(), 40000);
  // Measured when these bounds were set; the goal is none, and the bounds only fall. Before the
  // readers knew every form of an amount, 4,519 texts gave no item and 14,601 read a figure
  // wrong; when the bounds were set, 86 and 195.
  const struct {
    const char* what;
    int none;
    int wrong;
  } kBounds[] = {
      {"amount: currency", 45, 42},
      {"amount: dollars", 6, 0},
      {"amount: thousands and cents", 17, 60},
      {"amount: shilling marks", 0, 8},
      {"amount: signs", 8, 10},
      {"amount: amount words", 6, 6},
      {"balance: currency", 0, 0},
      {"balance: dollars", 0, 0},
      {"balance: thousands and cents", 0, 0},
      {"balance: shilling marks", 0, 0},
      {"fee: currency", 0, 0},
      {"fee: dollars", 0, 0},
      {"fee: thousands and cents", 0, 0},
      {"fee: shilling marks", 0, 0},
      {"code left out", 0, 0},
      {"balance left out", 1, 1},
      {"line breaks made blanks", 0, 0},
      {"sentences on lines of their own", 1, 1},
      {"every blank a line break", 0, 5},
  };
  for (const auto& b : kBounds) {
    EXPECT_LE(faults.none(b.what), b.none) << b.what;
    EXPECT_LE(faults.wrong(b.what), b.wrong) << b.what;
  }
}

}  // namespace
}  // namespace tindo::testing
