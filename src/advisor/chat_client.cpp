/*
 * Talks to the owner's OpenAI-compatible chat service and turns what comes back into either the
 * model's text or a sentence the owner can act on. ask_own_model builds the message list from the
 * system prompt, the snapshot and the latest turns, advisor_http_call sends it, and
 * chat_reply_text digs the answer out of the JSON. Failures leave as Error: transport problems are
 * worded where they are caught, while refusals by status go through status_error, which may quote
 * the service's own message with the key masked. Nothing is kept between calls.
 */
#include "advisor/chat_client.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/error.hpp"
#include "base/text.hpp"
#include "books/locale.hpp"

namespace tindo {
namespace {

// Written for Uganda and UGX. ask_own_model passes it through said_for_currency with the
// snapshot's currency before sending, so wording changed here has to keep working with that step.
constexpr char kSystemPrompt[] =
    "You are Tindo, a practical business and personal finance advisor for the owner of a small "
    "business in Uganda. The business name, its kind and the owner's name are in the numbers "
    "below under \"business\"; speak to the owner by name when it is given. All money is in "
    "Uganda shillings (UGX). Reply in the language the user writes in (English, Luganda or "
    "Swahili). Be concise and specific: short sentences, clear next steps, real figures. Use "
    "the numbers provided below and say so when a number you need is missing; never invent "
    "figures. Add the note \"This is guidance, not licensed financial advice.\" only when the "
    "question is about loans, investments or tax.";

// 10,485,760 bytes. A longer reply raises BodyTooLong, which advisor_http_call handles apart from
// the other failures.
constexpr size_t kMaxReplyBody = 10 * 1024 * 1024;
constexpr size_t kServiceMessageChars = 240;

bool is_blank(const std::string& text) { return trim(text).empty(); }

// Falls back to UGX when the snapshot is no object or its currency is missing, not a string or
// empty, so the prompt can always name a currency.
std::string snapshot_currency(const JsonValue& snapshot) {
  if (snapshot.is_object()) {
    auto it = snapshot.find("currency");
    if (it != snapshot.end() && it->is_string() && !it->get<std::string>().empty()) {
      return it->get<std::string>();
    }
  }
  return "UGX";
}

// One line without indentation. The replace handler swaps invalid UTF-8 for the replacement
// character; the default handler would throw on it.
std::string compact(const JsonValue& value) {
  return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

// The part of the address after "://" up to the first "/", without credentials.
std::string host_of(const std::string& base_url) {
  std::string url = url_without_credentials(base_url);
  const size_t scheme = url.find("://");
  if (scheme != std::string::npos) url = url.substr(scheme + 3);
  return url.substr(0, url.find('/'));
}

bool contains_any(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (text.find(w) != std::string::npos) return true;
  }
  return false;
}

// The service's own message in an error body, on one line, at most 240 characters.
// The key is masked before the cut, so no part of it survives at the end.
std::string service_message(const std::string& body, const std::optional<std::string>& key) {
  JsonValue value = JsonValue::parse(body, nullptr, false);
  if (value.is_discarded()) return "";
  // Some services wrap the error object in an array, so the first element is taken. It is copied
  // out before it replaces the array that owns it.
  if (value.is_array()) {
    if (value.empty()) return "";
    value = JsonValue(value[0]);
  }
  if (!value.is_object()) return "";
  const JsonValue* found = nullptr;
  auto text_at = [](const JsonValue& object, const char* key) -> const JsonValue* {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? &*it : nullptr;
  };
  // The nested error.message wins. After it come a plain string under "error", then "message",
  // then "detail"; the loop stops looking in effect once found is set. A body with none of them
  // gives an empty message.
  auto error = value.find("error");
  if (error != value.end() && error->is_object()) found = text_at(*error, "message");
  for (const char* key : {"error", "message", "detail"}) {
    if (found == nullptr) found = text_at(value, key);
  }
  if (found == nullptr) return "";
  return first_chars(join_words(mask_key(found->get<std::string>(), key)), kServiceMessageChars);
}

std::string status_error(const AdvisorSettings& settings, int status, const std::string& body) {
  const std::string message = service_message(body, settings.api_key);
  // The word lists below are in lower case, so the message has to be lowered before they are
  // searched.
  const std::string lower = to_lower(message);
  const bool key_words =
      contains_any(lower, {"api key", "api_key", "apikey", "unauthorized", "authentication"});
  // Needs "model" as well as one of the phrases, because "not found" or "invalid" alone could be
  // about something else, such as the path.
  const bool model_words =
      lower.find("model") != std::string::npos &&
      contains_any(lower, {"not found", "not supported", "does not exist", "unknown", "invalid"});
  const bool ollama = settings.base_url.find(":11434") != std::string::npos;
  std::string main;
  // The order of the cases matters. Key trouble is tested first and by wording too, so a 400
  // saying "API key not valid" gets the advice about the key and not the general sentence with the
  // number 400.
  if (status == 401 || status == 403 || key_words) {
    main = settings.api_key
               ? "The service did not accept the API key. Copy the key again and paste it in "
                 "Advisor settings."
               : "This service needs an API key. Open Advisor settings and paste your key.";
  } else if (status == 404 && ollama) {
    // Returns at once, so the service's own message is not added here: the command to run is the
    // whole advice. The port in the address is what marks the service as Ollama, and this case
    // must stay ahead of the general 404 below.
    return "Ollama does not have the model \"" + settings.model +
           "\" yet. Open a terminal, run: ollama pull " + settings.model + " and try again.";
  } else if (status == 404 || model_words) {
    // Reached by a 404 from another service, or by any status whose message speaks of an unknown
    // model, for example a 400 with "model does not exist".
    main = "The service does not know the model \"" + settings.model +
           "\". Open Advisor settings, press Find models and pick one from the list.";
  } else if (status == 429) {
    main =
        "You have reached this service's limit for now, or the free allowance for this model is "
        "used up. Wait a minute, or pick another model in Advisor settings.";
  } else if (status >= 500 && status <= 599) {
    main = "The advisor service had a problem on its side. Try again in a moment.";
  } else {
    main = "The advisor could not answer (error " + std::to_string(status) +
           "). Check the address and model in Advisor settings.";
  }
  if (message.empty()) return main;
  return main + " The service said: \"" + message + "\"";
}

}  // namespace

ChatMessage read_chat_message(const JsonValue& value) {
  // The array form is positional, role first and content second, and must have exactly two
  // elements.
  if (value.is_array()) {
    if (value.size() != 2) {
      throw JsonMismatch("invalid length " + std::to_string(value.size()) +
                         ", expected tuple struct ChatMessage with 2 elements");
    }
    return {read_text(value[0]), read_text(value[1])};
  }
  FieldReader fields(value, "ChatMessage");
  ChatMessage message;
  message.role = fields.text("role");
  message.content = fields.text("content");
  return message;
}

std::string mask_key(std::string text, const std::optional<std::string>& key) {
  // An absent or empty key leaves the text alone; an empty one would match at every position.
  if (key && !key->empty()) replace_all(text, *key, "(your key)");
  return text;
}

std::chrono::milliseconds advisor_time_limit(const Env& env) {
  if (env.advisor_time_limit_ms) {
    // strtol gives 0 for text without a leading number, so "abc", "0" and "-5" all fall back to
    // 180 seconds, while "1500" gives one and a half seconds.
    const long ms = std::strtol(env.advisor_time_limit_ms->c_str(), nullptr, 10);
    if (ms > 0) return std::chrono::milliseconds(ms);
  }
  return std::chrono::milliseconds(std::chrono::seconds(180));
}

void set_authorization_header(HttpRequest& request, const std::string& value) {
  // Header names ignore case, so "authorization" in any spelling is removed first; otherwise the
  // request could carry two. erase answers the next position, which is why the loop has no step of
  // its own.
  for (auto it = request.headers.begin(); it != request.headers.end();) {
    it = to_lower(it->first) == "authorization" ? request.headers.erase(it) : it + 1;
  }
  request.headers.emplace_back("Authorization", value);
}

std::string advisor_http_call(const Env& env, const AdvisorSettings& settings,
                              const std::string& path, const std::optional<JsonValue>& body) {
  // Trailing slashes go so that the join below makes exactly one: a base ending in "/v1/" and the
  // path "chat/completions" give "/v1/chat/completions".
  std::string base = trim(settings.base_url);
  while (!base.empty() && base.back() == '/') base.pop_back();
  HttpRequest request;
  request.url = base + "/" + path;
  if (settings.api_key) set_authorization_header(request, "Bearer " + *settings.api_key);
  if (body) {
    request.method = "POST";
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = compact(*body);
  }
  const HttpClient client({.connect = std::chrono::seconds(10),
                           .whole_call = advisor_time_limit(env),
                           .max_body = kMaxReplyBody});
  HttpResponse response;
  try {
    response = client.send(request);
  } catch (const HttpError& e) {
    // Each case throws except BodyTooLong. That one keeps the status and goes on with an empty
    // body, so a refusal still gets its sentence from status_error.
    switch (e.kind()) {
      case HttpFailure::BadRequest:
        throw Error("The advisor address in Advisor settings does not look right.");
      case HttpFailure::Timeout:
        throw Error(
            "The advisor took too long to answer. Try again, or choose a smaller model in "
            "Advisor settings.");
      case HttpFailure::BodyTooLong:
        response.status = e.status();  // an over-long body reads as an empty one
        break;
      case HttpFailure::Transport:
        if (settings.base_url.find(":11434") != std::string::npos) {
          throw Error("Can't reach Ollama. Is it running? Open Ollama and try again.");
        }
        throw Error("Can't reach the advisor at " + host_of(settings.base_url) +
                    ". Check your internet and the address in Advisor settings.");
    }
  }
  // A body that is not UTF-8 text reads as empty.
  if (lossy_utf8(response.body) != response.body) response.body.clear();
  // A success may carry an empty body, since over-long and non-UTF-8 replies were emptied above.
  // Callers have to cope with that when they parse it.
  if (response.status >= 200 && response.status <= 299) return response.body;
  throw Error(status_error(settings, response.status, response.body));
}

// Walks choices[0].message.content and checks the type at each step, because the reply comes from
// whatever service the owner chose. Content may be one string or a list of parts; the parts' texts
// are joined with nothing between them, so "Sell " and "more" give "Sell more". Parts without text
// are skipped.
std::optional<std::string> chat_reply_text(const JsonValue& reply) {
  if (!reply.is_object()) return std::nullopt;
  auto choices = reply.find("choices");
  if (choices == reply.end() || !choices->is_array() || choices->empty()) return std::nullopt;
  const JsonValue& first = (*choices)[0];
  if (!first.is_object()) return std::nullopt;
  auto message = first.find("message");
  if (message == first.end() || !message->is_object()) return std::nullopt;
  auto content = message->find("content");
  if (content == message->end()) return std::nullopt;
  std::string text;
  if (content->is_string()) {
    text = content->get<std::string>();
  } else if (content->is_array()) {
    for (const JsonValue& part : *content) {
      if (!part.is_object()) continue;
      auto t = part.find("text");
      if (t != part.end() && t->is_string()) text += t->get<std::string>();
    }
  } else {
    return std::nullopt;
  }
  text = trim(text);
  if (text.empty()) return std::nullopt;
  return text;
}

std::string ask_own_model(const Env& env, const AdvisorSettings& settings,
                          const JsonValue& snapshot, const std::vector<ChatMessage>& conversation) {
  // Both checks come before the request, so an empty question or a missing model costs no call.
  const bool has_question = std::any_of(conversation.begin(), conversation.end(), [](auto& m) {
    return m.role != "assistant" && !is_blank(m.content);
  });
  if (!has_question) throw Error(kTypeAQuestionText);
  if (is_blank(settings.model)) {
    throw Error("No model is chosen yet. Open Advisor settings, press Find models and pick one.");
  }
  const std::string code = snapshot_currency(snapshot);
  JsonValue messages = JsonValue::array();
  // The instructions and the books travel together in one system message, placed ahead of the
  // turns.
  messages.push_back({{"role", "system"},
                      {"content", said_for_currency(kSystemPrompt, code) +
                                      "\n\nThe owner's numbers from the Tindo app, as JSON (all "
                                      "amounts in " +
                                      code + "):\n" + compact(snapshot)}});
  // Of 20 turns, numbers 8 to 19 are looked at. Blank ones among them are skipped without reaching
  // further back, so fewer than 12 may be sent.
  const size_t from = conversation.size() > kTurnsSent ? conversation.size() - kTurnsSent : 0;
  for (size_t i = from; i < conversation.size(); ++i) {
    const std::string content = first_chars(conversation[i].content, kTurnChars);
    if (is_blank(content)) continue;
    // Any role but "assistant" is sent as "user", so a turn from the page cannot pass as a system
    // message.
    messages.push_back({{"role", conversation[i].role == "assistant" ? "assistant" : "user"},
                        {"content", content}});
  }
  const JsonValue body = {{"messages", std::move(messages)},
                          {"model", settings.model},
                          {"stream", false},
                          {"temperature", 0.4}};
  const std::string reply_text = advisor_http_call(env, settings, "chat/completions", body);
  // With exceptions off, a bad body gives a discarded value. An empty body ends here too, since it
  // is not valid JSON.
  const JsonValue reply = JsonValue::parse(reply_text, nullptr, false);
  if (reply.is_discarded()) {
    throw Error(
        "The advisor sent a reply Tindo could not read. Check the address in Advisor settings.");
  }
  auto answer = chat_reply_text(reply);
  if (!answer) throw Error("The advisor sent an empty reply. Try again.");
  return *answer;
}

}  // namespace tindo
