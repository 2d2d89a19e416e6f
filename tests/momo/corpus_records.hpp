#pragma once

// Reading the labelled corpus of tests/momo/corpus: its files, its message records and the
// check that a record is well formed, shared by the tests that score or vary its messages.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/dates.hpp"

namespace tindo::testing {

inline std::filesystem::path corpus_folder() {
  return std::filesystem::path(__FILE__).parent_path() / "corpus";
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One JSON object per line; a line that does not read fails the test.
inline std::vector<nlohmann::json> read_records(const std::filesystem::path& path) {
  std::vector<nlohmann::json> records;
  std::istringstream lines(read_file(path));
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      records.push_back(nlohmann::json::parse(line));
    } catch (const nlohmann::json::exception& e) {
      ADD_FAILURE() << path.filename() << " line " << number << ": " << e.what();
    }
  }
  return records;
}

// ASCII letters in capitals, every other byte kept: a message retyped in capitals.
inline std::string ascii_upper(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return text;
}

inline bool is_one_of(const nlohmann::json& value, std::initializer_list<const char*> allowed) {
  if (!value.is_string()) return false;
  for (const char* a : allowed) {
    if (value.get<std::string>() == a) return true;
  }
  return false;
}

inline bool is_whole(const nlohmann::json& value, int64_t least) {
  return value.is_number_integer() && value.get<int64_t>() >= least;
}

inline bool is_label_date(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  const auto date = parse_date(value.get<std::string>());
  return date && date_text(*date) == value.get<std::string>();
}

inline std::string direction_of(std::string_view kind) {
  return kind == "income" || kind == "transfer_in" ? "in" : "out";
}

// What is wrong with one message record; empty when it is well formed.
inline std::vector<std::string> message_faults(const nlohmann::json& r) {
  using nlohmann::json;
  std::vector<std::string> faults;
  auto need = [&](bool good, const char* what) {
    if (!good) faults.emplace_back(what);
  };
  need(r.is_object(), "not an object");
  if (!r.is_object()) return faults;
  need(r.value("id", json()).is_string() && !r["id"].get<std::string>().empty(), "id");
  need(is_one_of(r.value("country", json()), {"UG", "KE", "TZ", "RW"}), "country");
  need(r.value("text", json()).is_string() && !r["text"].get<std::string>().empty(), "text");
  need(is_one_of(r.value("provider", json()), {"M-PESA", "Airtel Money", "MTN MoMo", ""}),
       "provider");
  need(r.value("variant", json()).is_boolean(), "variant");
  need(r.value("source", json()).is_string() && !r["source"].get<std::string>().empty(), "source");
  const json date = r.value("date", json());
  need(date.is_null() || is_label_date(date), "date");
  need(r.value("payee", json()).is_string(), "payee");
  const json money = r.value("money", json());
  need(money.is_boolean(), "money");
  if (!money.is_boolean()) return faults;
  if (money.get<bool>()) {
    const json kind = r.value("kind", json());
    need(is_one_of(kind, {"income", "expense", "transfer_in", "transfer_out"}), "kind");
    need(is_one_of(r.value("direction", json()), {"in", "out"}), "direction");
    if (kind.is_string() && r.value("direction", json()).is_string()) {
      need(direction_of(kind.get<std::string>()) == r["direction"].get<std::string>(),
           "direction against kind");
    }
    need(is_whole(r.value("amount", json()), 1), "amount");
    need(is_whole(r.value("fee", json()), 0), "fee");
    const json balance = r.value("balance", json());
    need(balance.is_null() || is_whole(balance, 0), "balance");
    const json reference = r.value("reference", json());
    need(reference.is_null() || (reference.is_string() && !reference.get<std::string>().empty()),
         "reference");
    need(r.value("notice_class", json()).is_null(), "notice_class on money");
  } else {
    need(is_one_of(r.value("notice_class", json()),
                   {"failed", "balance", "offer", "security", "promotion", "pending"}),
         "notice_class");
    need(r.value("direction", json()).is_null() && r.value("kind", json()).is_null() &&
             r.value("amount", json()).is_null(),
         "movement on a notice");
  }
  return faults;
}

}  // namespace tindo::testing
