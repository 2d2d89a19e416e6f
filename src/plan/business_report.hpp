#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/dates.hpp"
#include "base/db.hpp"
#include "base/json.hpp"
#include "base/sentence.hpp"
#include "books/profile.hpp"

namespace tindo {

// The business report of the last six whole months: figures, totals and sentences.

struct ReportMonth {
  std::string month;  // "YYYY-MM"
  int64_t business_in = 0;
  int64_t business_out = 0;  // fees included
  int64_t profit = 0;
  int64_t all_in = 0;   // business and personal
  int64_t all_out = 0;  // every expense plus every fee
  int64_t transactions = 0;
};

// The business side of the six whole calendar months before today's month.
struct BusinessReport {
  Profile business;
  std::string currency;  // of the books: tells the owner's country and its wallets
  Date made_on;
  Date from;
  Date to;
  std::vector<ReportMonth> months;  // six, oldest first
  int64_t total_in = 0;
  int64_t total_out = 0;
  int64_t total_profit = 0;
  int64_t average_in = 0;
  int64_t average_profit = 0;
  int64_t profit_months = 0;
  std::optional<ReportMonth> best;   // highest profit of the active months, the latest on ties
  std::optional<ReportMonth> worst;  // lowest profit of the active months, the earliest on ties
  int64_t checkable_pct = 0;
  int64_t days_recorded = 0;
  int64_t days_in_period = 0;
  int64_t owed_total = 0;
  int64_t owed_overdue = 0;
  int64_t balance_now = 0;
  std::vector<Sentence> sentence_lines;  // 1 to 7, for the page to say in the owner's language
  std::vector<std::string> sentences;    // the same in English
};

// Reads the report for `today`; the caller holds the database mutex.
// Throws Error("That amount is too large") for sums past 64 bits, or SQLite's message.
BusinessReport build_business_report(Db& db, const Date& today);

Json business_report_json(const BusinessReport& r);

}  // namespace tindo
