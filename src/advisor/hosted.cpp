/*
 * Handles the hosted side of the advisor: where the service is, whether it is in use, how requests
 * reach it and what is remembered afterwards. The status combines the configured address with the
 * mode and usage figures stored in the books. hosted_reply does the exchange and hands back JSON
 * that may be null, so the small readers below it accept any shape and fall back to zero or empty
 * text. The installation's identity lives in a file in the data folder, not in the database.
 */
#include "advisor/hosted.hpp"

#include <charconv>
#include <cstdio>
#include <mutex>

#include "base/build_settings.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "books/settings.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

constexpr size_t kErrorChars = 300;
constexpr char kDeviceFile[] = "device-id";

// 32 hex digits are the 16 random bytes that installation_identity writes.
bool is_device_id(const std::string& text) {
  return text.size() == 32 && hex_decode(text).has_value();
}

}  // namespace

Json ask_service_status_json(const AskServiceStatus& status) {
  Json out = Json::object();
  out["available"] = status.available;
  out["on"] = status.on;
  out["used"] = status.used;
  out["limit"] = status.limit;
  return out;
}

std::optional<std::string> normalize_hosted_base_url(const std::string& text) {
  // Trailing slashes are removed because paths such as "/v1/ask" are joined straight on. Text with
  // none of the accepted beginnings gives nothing, which makes the service count as unavailable.
  std::string url = trim(text);
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.starts_with("https://") || url.starts_with("http://127.0.0.1") ||
      url.starts_with("http://localhost")) {
    return url;
  }
  return std::nullopt;
}

std::optional<std::string> hosted_service_base_url(const Env& env) {
  return normalize_hosted_base_url(hosted_url_setting(env));
}

int64_t read_meta_number(Db& db, const std::string& key) {
  const std::optional<std::string> value = get_meta(db, key);
  if (!value) return 0;
  std::string_view digits = *value;
  // from_chars takes a minus but no plus, so one leading plus is removed by hand: "+12" gives 12.
  // "++5", "12x", an empty text and a number too large for 64 bits all give 0.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+') return 0;
  int64_t number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return number;
}

AskServiceStatus hosted_service_status(Db& db, const Env& env) {
  AskServiceStatus status;
  status.available = hosted_service_base_url(env).has_value();
  status.used = read_meta_number(db, meta::kHostedUsed.name);
  status.limit = read_meta_number(db, meta::kHostedLimit.name);
  // With no mode stored the comparison is true as well, so an available service is on until the
  // owner's mode is "own".
  status.on = status.available && get_meta(db, meta::kAdvisorMode) != "own";
  return status;
}

void store_hosted_usage(Db& db, int64_t used, int64_t limit) {
  set_meta_integer(db, meta::kHostedUsed, used);
  set_meta_integer(db, meta::kHostedLimit, limit);
}

JsonValue hosted_chat_messages(const std::vector<ChatMessage>& turns) {
  JsonValue out = JsonValue::array();
  for (const ChatMessage& turn : turns) {
    // Blank turns are left out, so the list can be shorter than the turns given.
    if (trim(turn.content).empty()) continue;
    out.push_back({{"content", first_chars(turn.content, kTurnChars)},
                   {"role", turn.role == "assistant" ? "assistant" : "user"}});
  }
  return out;
}

HttpClient service_agent(size_t max_body) {
  return HttpClient({.connect = std::chrono::seconds(10),
                     .whole_call = std::chrono::seconds(120),
                     .max_body = max_body});
}

JsonValue hosted_reply(const std::string& base, const std::string& path, const JsonValue& body) {
  HttpRequest request{.method = "POST",
                      .url = base + path,
                      .headers = {{"Content-Type", "application/json"}},
                      .body = body.dump(-1, ' ', false, JsonValue::error_handler_t::replace)};
  // Stays with an empty body when the reply was too long; the parse below then fails and the
  // status alone decides what happens.
  HttpResponse response;
  try {
    response = service_agent().send(request);
  } catch (const HttpError& e) {
    if (e.kind() == HttpFailure::Timeout) {
      throw Error("Velmora's Ask Tindo service took too long to answer. Try again.");
    }
    if (e.kind() != HttpFailure::BodyTooLong) {
      std::fprintf(stderr, "[tindo hosted] %s\n", e.what());
      throw Error(
          "Tindo could not reach Velmora's Ask Tindo service. Check your internet and try again.");
    }
    response.status = e.status();  // an over-long body counts as unreadable
  }
  const JsonValue value = JsonValue::parse(response.body, nullptr, false);
  // A body that is not JSON becomes null. With a 2xx status it is returned as such and not thrown,
  // and answer_text then reads it as empty.
  const JsonValue answer = value.is_discarded() ? JsonValue() : value;
  if (response.status >= 200 && response.status <= 299) return answer;
  // The service's own sentence is shown to the owner if it sent one, cut to 300 characters;
  // otherwise the general one with the status number is used.
  if (answer.is_object()) {
    auto error = answer.find("error");
    if (error != answer.end() && error->is_string()) {
      const std::string text = trim(error->get<std::string>());
      if (!text.empty()) throw Error(first_chars(text, kErrorChars));
    }
  }
  throw Error("Velmora's Ask Tindo service had a problem (number " +
              std::to_string(response.status) + "). Try again later.");
}

HostedIdentity installation_identity(const Env& env) {
  static std::mutex file_mutex;  // two first questions at once make one identity
  std::lock_guard lock(file_mutex);
  const auto path = data_folder(env) / kDeviceFile;
  // A stored id is reused, with blanks or a newline around it ignored. A missing file or one with
  // other contents leads to a new id that replaces it.
  if (auto stored = read_file(path)) {
    const std::string id = trim(*stored);
    if (is_device_id(id)) return {id, ""};
  }
  const std::string id = hex_encode(random_bytes(16));
  write_file_replacing(path, id);
  return {id, ""};
}

int64_t json_integer_or_zero(const JsonValue& object, const char* key) {
  if (!object.is_object()) return 0;
  auto it = object.find(key);
  if (it == object.end()) return 0;
  // Unsigned is tested first because is_number_integer is true for unsigned values too. Values
  // above INT64_MAX become 0 and do not wrap to a negative number; fractions and strings give 0 as
  // well.
  if (it->is_number_unsigned()) {
    const uint64_t u = it->get<uint64_t>();
    return u <= static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(u) : 0;
  }
  return it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::string answer_text(const JsonValue& answer, const char* key) {
  if (!answer.is_object()) return "";
  auto it = answer.find(key);
  return it != answer.end() && it->is_string() ? trim(it->get<std::string>()) : "";
}

// Figures missing from the answer are stored as 0. The lock is tested again because the app may
// have been locked while the service was answering; in that case nothing is written.
void keep_hosted_usage(VaultState& vault_state, const JsonValue& answer) {
  const int64_t used = json_integer_or_zero(answer, "used");
  const int64_t limit = json_integer_or_zero(answer, "limit");
  try {
    ensure_unlocked(vault_state);
    with_books(vault_state, [&](Db& db) {
      store_hosted_usage(db, used, limit);
      return Json();
    });
  } catch (...) {
    // Left as they were; the answer itself still stands.
  }
}

}  // namespace tindo
