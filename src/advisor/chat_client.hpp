#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/env.hpp"
#include "base/http_client.hpp"
#include "base/json_read.hpp"

namespace tindo {

// One conversation turn as the page sends it. Only "assistant" is told apart; any other role
// is the owner's.
struct ChatMessage {
  std::string role;
  std::string content;
};

// Reads {"role": …, "content": …} (other keys ignored) or ["role", "content"].
// Throws JsonMismatch.
ChatMessage read_chat_message(const JsonValue& value);

// The connection to the owner's OpenAI-compatible chat service.
struct AdvisorSettings {
  std::string base_url;
  std::string model;
  std::optional<std::string> api_key;  // sent as a bearer token when present, even empty
};

constexpr char kTypeAQuestionText[] = "Type a question first";

// What a conversation sends of itself to a model: its last turns, each cut to a length.
constexpr size_t kTurnsSent = 12;
constexpr size_t kTurnChars = 4000;

// Asks the owner's model about `conversation` (oldest first) with the snapshot of the books
// in the system prompt; answers the model's text. Throws Error with the owner's sentence
// (see advisor_http_call for the service's failures).
std::string ask_own_model(const Env& env, const AdvisorSettings& settings,
                          const JsonValue& snapshot, const std::vector<ChatMessage>& conversation);

// Sends one request to `base_url` + "/" + `path`: a POST of `body` as JSON, or a GET without
// one. Answers the body of a 2xx reply; every other outcome throws Error with the owner's
// sentence, the key masked as "(your key)" and no credentials of the address shown.
std::string advisor_http_call(const Env& env, const AdvisorSettings& settings,
                              const std::string& path, const std::optional<JsonValue>& body);

// The answer text of a chat-completions reply, trimmed; nothing when it holds none.
std::optional<std::string> chat_reply_text(const JsonValue& reply);

// Sets the request's Authorization header to exactly `value`.
void set_authorization_header(HttpRequest& request, const std::string& value);

// `text` with every occurrence of a non-empty `key` replaced by "(your key)".
std::string mask_key(std::string text, const std::optional<std::string>& key);

// The whole-call limit of the owner's service: 180 s, or TINDO_ADVISOR_TIME_LIMIT_MS in `env`
// (a number above 0) so tests can see the time limit run out.
std::chrono::milliseconds advisor_time_limit(const Env& env);

}  // namespace tindo
