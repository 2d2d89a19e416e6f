#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/db.hpp"
#include "base/json.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// A draft expense read from a receipt photo; nothing is written until the owner saves it.
struct ReceiptDraft {
  std::optional<std::string> date;  // "YYYY-MM-DD", within the last 400 days
  std::string payee;
  int64_t amount = 0;  // always above 0
  std::string note;
  std::optional<std::string> paid_by;
  std::optional<int64_t> category_id;
};
Json receipt_draft_json(const ReceiptDraft& draft);

struct ReceiptSettings {
  bool enabled = false;
  std::string service;  // who reads the photos
  std::string model;
};
Json receipt_settings_json(const ReceiptSettings& settings);

// Throws SQLite::Exception.
bool receipt_ai_enabled(Db& db);
ReceiptSettings load_receipt_settings(Db& db, const Env& env);

// Throws Error("That file is not a picture.") or the too-big sentence.
void check_receipt_image(const std::string& image);

struct ParsedReceipt {
  ReceiptDraft draft;
  std::optional<std::string> category_name;
};
// Reads the model's answer (a JSON object among other words). Throws Error.
ParsedReceipt parse_receipt_reply(const std::string& answer, const std::string& today);

// Reads the photo through the hosted service when it has an address, else through the
// owner's own service (asked for a total in the books' currency), judging the receipt's date
// against `today` ("YYYY-MM-DD"); holds the database mutex only for its short steps. Throws
// Error.
ReceiptDraft read_receipt_with_ai(VaultState& vault_state, const std::string& image,
                                  const std::string& today);

}  // namespace tindo
