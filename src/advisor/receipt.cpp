/*
 * Turns a receipt photo into a draft expense by asking an AI service to read it. Where the build
 * has a hosted address the photo goes there, otherwise to the service in the owner's advisor
 * settings. Either way the answer comes back as loose text, from which the parser takes a JSON
 * object and builds a checked draft. The category is looked up last, in a separate database step,
 * because the parser itself has no database. Problems with the total stop the reading, while an
 * unusable date, shop or item list just leaves its part of the draft unset or at a default.
 */
#include "advisor/receipt.hpp"

#include <cmath>
#include <cstdlib>

#include "advisor/advisor_settings.hpp"
#include "advisor/chat_client.hpp"
#include "advisor/hosted.hpp"
#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "books/categories.hpp"
#include "books/locale.hpp"
#include "books/settings.hpp"
#include "momo/category_guess.hpp"
#include "momo/statement/cell_values.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

constexpr size_t kMaxImageBytes = 4'000'000;
constexpr size_t kPayeeChars = 60;
constexpr size_t kMaxItems = 6;
constexpr size_t kNoteChars = 140;
// Today counts as day 0, so 399 makes a window of 400 days.
constexpr int64_t kOldestDays = 399;
constexpr char kHostedName[] = "Velmora's Ask Tindo service";
constexpr char kSwitchedOffText[] = "Reading receipt photos is off. Turn it on in Settings first.";
// The keys asked for here are the ones parse_receipt_reply looks up, so the two must change
// together. A total of 0 for other pictures leads to the no-total sentence there.
constexpr char kReceiptPrompt[] =
    "This is a photo of a shop receipt or invoice from Uganda. Read it and answer with JSON "
    "only, no other words: {\"date\": \"YYYY-MM-DD or null\", \"shop\": \"who was paid\", "
    "\"total\": whole number of Uganda shillings paid, \"items\": [\"short item names\"], "
    "\"paid_by\": \"cash\" or \"mobile money\" or \"card\" or null}. If the picture is not a "
    "receipt, answer {\"total\": 0}.";
constexpr char kNoTotalText[] =
    "No total was found on this photo. Is it a receipt? Try a clearer photo.";

// The host part of an address: after the first "//" up to the next "/".
std::string host_part(const std::string& url) {
  const size_t slashes = url.find("//");
  const std::string rest = slashes == std::string::npos ? url : url.substr(slashes + 2);
  return rest.substr(0, rest.find('/'));
}

// Both limits are tested before the cast, because casting a double outside the int64_t range is
// undefined. The upper literal rounds to 2^63 as a double, hence >= and not >.
int64_t clamp_to_int64(double value) {
  const double rounded = std::round(value);  // halves away from zero
  if (rounded >= 9223372036854775807.0) return INT64_MAX;
  if (rounded <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(rounded);
}

std::optional<int64_t> amount_from(const JsonValue& total) {
  // Unsigned must come first: the library's is_number_integer also accepts unsigned values, and
  // one above INT64_MAX would turn negative in get<int64_t>.
  if (total.is_number_unsigned()) {
    const uint64_t u = total.get<uint64_t>();
    return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
  }
  if (total.is_number_integer()) return total.get<int64_t>();
  if (total.is_number_float()) return clamp_to_int64(total.get<double>());
  if (total.is_string()) return parse_amount_text(total.get<std::string>());
  return std::nullopt;
}

// A date that cannot be used gives nothing and does not fail the receipt. Tomorrow counts as -1
// days before and is dropped, as is 400 days ago. `today` must be a valid date, since its parse
// result is used unchecked.
std::optional<std::string> draft_date(const JsonValue& date, const std::string& today) {
  if (!date.is_string()) return std::nullopt;
  const std::optional<Date> read = parse_date_text(date.get<std::string>());
  if (!read) return std::nullopt;
  const int64_t days_before = day_number(*parse_date(today)) - day_number(*read);
  if (days_before < 0 || days_before > kOldestDays) return std::nullopt;
  return date_text(*read);
}

// A member holding JSON null still gives a pointer, so callers test the type as well.
const JsonValue* member(const JsonValue& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The category step: the one database touch after the answer, only with a hint.
void set_category(VaultState& vault_state, ParsedReceipt& parsed) {
  if (!parsed.category_name) return;
  // Checked again here because the books can be locked while the service is answering.
  ensure_unlocked(vault_state);
  with_books(vault_state, [&](Db& db) {
    parsed.draft.category_id = category_id_by_name(db, *parsed.category_name);
    return Json();
  });
}

std::string read_with_hosted_service(VaultState& vault_state, const std::string& base,
                                     const std::string& image) {
  ensure_unlocked(vault_state);
  HostedIdentity identity;
  with_books(vault_state, [&](Db& db) {
    if (!receipt_ai_enabled(db)) throw Error(kSwitchedOffText);
    identity = installation_identity(vault_state.env);
    return Json();
  });
  // Comes after the switch is read, so a switched-off reader is reported before a bad picture.
  check_receipt_image(image);
  const JsonValue answer =
      hosted_reply(base, "/v1/receipt",
                   {{"code", identity.code}, {"device", identity.device}, {"image", image}});
  const std::string text = answer_text(answer, "reply");
  if (text.empty()) throw Error("The receipt reader sent an empty answer. Try again.");
  // Reached only with a non-empty answer, so an empty one leaves the stored counters as they were.
  keep_hosted_usage(vault_state, answer);
  return text;
}

std::string read_with_own_service(VaultState& vault_state, const std::string& image) {
  ensure_unlocked(vault_state);
  AdvisorSettings settings;
  std::string currency;
  // Settings and currency are copied out here, so the slow request below runs after the database
  // step has ended.
  with_books(vault_state, [&](Db& db) {
    if (!load_receipt_settings(db, vault_state.env).enabled) throw Error(kSwitchedOffText);
    settings = load_advisor_settings(db);
    currency = load_locale(db).currency;
    return Json();
  });
  if (trim(settings.model).empty()) {
    throw Error(
        "No AI model is chosen yet. Open Advisor settings and pick one that can read pictures.");
  }
  check_receipt_image(image);
  // A chat message with two parts, the instruction and the picture as a data URL. The prompt is
  // worded for shillings and is adapted to the books' currency first.
  const JsonValue content =
      JsonValue::array({{{"text", said_for_currency(kReceiptPrompt, currency)}, {"type", "text"}},
                        {{"image_url", {{"url", image}}}, {"type", "image_url"}}});
  const JsonValue body = {
      {"messages", JsonValue::array({{{"content", content}, {"role", "user"}}})},
      {"model", settings.model},
      {"temperature", 0}};
  const JsonValue reply = JsonValue::parse(
      advisor_http_call(vault_state.env, settings, "chat/completions", body), nullptr, false);
  if (reply.is_discarded()) throw Error("The AI sent an answer Tindo could not read.");
  std::optional<std::string> answer = chat_reply_text(reply);
  if (!answer) throw Error("The AI sent an empty answer. Try again.");
  return *answer;
}

}  // namespace

// Missing optional values are written as null, so the keys are the same for every draft.
Json receipt_draft_json(const ReceiptDraft& d) {
  Json out = Json::object();
  out["date"] = d.date ? Json(*d.date) : Json();
  out["payee"] = d.payee;
  out["amount"] = d.amount;
  out["note"] = d.note;
  out["paid_by"] = d.paid_by ? Json(*d.paid_by) : Json();
  out["category_id"] = d.category_id ? Json(*d.category_id) : Json();
  return out;
}

Json receipt_settings_json(const ReceiptSettings& s) {
  Json out = Json::object();
  out["enabled"] = s.enabled;
  out["service"] = s.service;
  out["model"] = s.model;
  return out;
}

bool receipt_ai_enabled(Db& db) { return get_meta_flag(db, meta::kReceiptAi, false); }

ReceiptSettings load_receipt_settings(Db& db, const Env& env) {
  // Chooses by the same address test as read_receipt_with_ai, so the name shown is the service
  // that gets the photo. The hosted case leaves the model empty.
  if (hosted_service_base_url(env)) return {receipt_ai_enabled(db), kHostedName, ""};
  const AdvisorSettings advisor = load_advisor_settings(db);
  return {receipt_ai_enabled(db), host_part(advisor.base_url), advisor.model};
}

void check_receipt_image(const std::string& image) {
  if (!image.starts_with("data:image/")) throw Error("That file is not a picture.");
  // Measures the whole data URL. Base64 spends 4 characters on 3 bytes, so the limit allows a
  // picture of roughly 3 MB.
  if (image.size() > kMaxImageBytes) {
    throw Error("The photo is too big. Try again; Tindo makes it smaller first.");
  }
}

ParsedReceipt parse_receipt_reply(const std::string& answer, const std::string& today) {
  // Taking the text from the first { to the last } drops any words or code fences around the
  // object. When the last } stands before the first {, the value is marked discarded and ends in
  // the unreadable-answer error.
  const size_t open = answer.find('{');
  const size_t close = answer.rfind('}');
  if (open == std::string::npos || close == std::string::npos) {
    throw Error("The AI could not read this receipt. Try a clearer photo, flat and in good light.");
  }
  const JsonValue value =
      close > open ? JsonValue::parse(answer.substr(open, close - open + 1), nullptr, false)
                   : JsonValue(JsonValue::value_t::discarded);
  if (value.is_discarded()) throw Error("The AI's answer could not be read. Try again.");

  ParsedReceipt parsed;
  ReceiptDraft& draft = parsed.draft;
  const JsonValue* total = member(value, "total");
  const std::optional<int64_t> amount = total != nullptr ? amount_from(*total) : std::nullopt;
  if (!amount || *amount == 0) throw Error(kNoTotalText);
  // Refunds or minus signs are read as plain amounts, so -5000 gives 5000. INT64_MIN has no
  // positive counterpart and std::abs would overflow on it, so it becomes INT64_MAX.
  draft.amount = *amount == INT64_MIN ? INT64_MAX : std::abs(*amount);

  if (const JsonValue* date = member(value, "date")) draft.date = draft_date(*date, today);
  if (const JsonValue* shop = member(value, "shop"); shop != nullptr && shop->is_string()) {
    draft.payee = first_chars(trim(shop->get<std::string>()), kPayeeChars);
  }
  std::vector<std::string> items;
  if (const JsonValue* list = member(value, "items"); list != nullptr && list->is_array()) {
    for (const JsonValue& item : *list) {
      // Counts the names kept, so blank or non-text entries do not use up one of the six places.
      if (items.size() == kMaxItems) break;
      if (!item.is_string()) continue;
      std::string name = trim(item.get<std::string>());
      if (!name.empty()) items.push_back(std::move(name));
    }
  }
  // The same names are joined twice: "Sugar, Soap" for the note the owner reads, "Sugar Soap" for
  // guessing the category.
  std::string joined_comma;
  std::string joined_space;
  for (const std::string& name : items) {
    joined_comma += (joined_comma.empty() ? "" : ", ") + name;
    joined_space += (joined_space.empty() ? "" : " ") + name;
  }
  draft.note =
      items.empty() ? "From a receipt photo" : first_chars("Receipt: " + joined_comma, kNoteChars);
  parsed.category_name = category_hint_from_text(draft.payee + " " + joined_space);
  if (const JsonValue* paid = member(value, "paid_by"); paid != nullptr && paid->is_string()) {
    const std::string lower = to_lower(paid->get<std::string>());
    // A model may send the word "null" as text; it is treated as no answer. Other words are kept
    // in lower case, even ones the prompt did not offer.
    if (!lower.empty() && lower != "null") draft.paid_by = lower;
  }
  return parsed;
}

ReceiptDraft read_receipt_with_ai(VaultState& vault_state, const std::string& image,
                                  const std::string& today) {
  const std::optional<std::string> base = hosted_service_base_url(vault_state.env);
  const std::string answer = base ? read_with_hosted_service(vault_state, *base, image)
                                  : read_with_own_service(vault_state, image);
  ParsedReceipt parsed = parse_receipt_reply(answer, today);
  set_category(vault_state, parsed);
  return parsed.draft;
}

}  // namespace tindo
