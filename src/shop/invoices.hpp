#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"
#include "books/profile.hpp"

namespace tindo {

// One line the owner types on a new invoice.
struct LineInput {
  std::string description;
  int64_t qty = 0;
  int64_t unit_price = 0;
};

// A new invoice as the page sends it (an object, or an array in field order without or with
// the note).
struct InvoiceInput {
  std::string client;
  std::string phone;
  std::string due_date;
  std::vector<LineInput> lines;
  std::string note;
};

LineInput read_line_input(const JsonValue& value);
InvoiceInput read_invoice_input(const JsonValue& value);

struct InvoiceLine {
  std::string description;
  int64_t qty = 0;
  int64_t unit_price = 0;
  int64_t total = 0;  // unit_price times qty, a qty below 2 counting as 1
};

// The invoice of one receivable: number, date, note and lines from the invoice; client, due
// date and amounts from the receivable as it is now.
struct Invoice {
  int64_t receivable_id = 0;
  std::string number;
  std::string issued;
  std::string due_date;
  std::string client;
  std::string phone;
  std::vector<InvoiceLine> lines;
  std::string note;
  int64_t total = 0;
  int64_t received = 0;
  int64_t outstanding = 0;
  Profile business;
};

Json invoice_json(const Invoice& invoice);

// Creates the receivable and its invoice with the lines kept (blank rows dropped), in one
// transaction; answers the receivable's id. Throws Error("Add at least one line to the
// invoice"), Error("Say what each line is for"), Error("Every line needs a price"),
// Error("That amount is too large"), Error("Invalid date: …") or the receivable save's
// sentence; nothing is kept then.
int64_t create_invoice(Db& db, const InvoiceInput& input, const std::string& today);

// The invoice of receivable `id` on `today`, made first (with one line for the whole amount)
// when it has none; the invoice and its line are written together. Throws Error("That
// payment was not found") for a missing or cancelled receivable, or SQLite's message.
Invoice load_invoice(Db& db, int64_t receivable_id, const std::string& today);

// "INV-" and the number after the last invoice's, at least four digits.
std::string next_invoice_number(Db& db);

// "2026-03-05" → "5 Mar 2026"; a text that is no date comes back unchanged.
std::string invoice_date_text(const std::string& date);

}  // namespace tindo
