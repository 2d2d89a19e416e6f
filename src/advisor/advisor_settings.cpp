#include "advisor/advisor_settings.hpp"

#include <algorithm>

#include "base/error.hpp"
#include "base/http_client.hpp"
#include "base/text.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

constexpr const char* kLeftOutForGemini[] = {"embedding", "image",    "tts",         "audio",
                                             "live",      "robotics", "computer-use"};

// Trims, drops straight quotes at both ends, trims again.
std::string unquote(const std::string& typed) {
  std::string text = trim(typed);
  size_t start = 0;
  size_t end = text.size();
  while (start < end && (text[start] == '"' || text[start] == '\'')) ++start;
  while (end > start && (text[end - 1] == '"' || text[end - 1] == '\'')) --end;
  return trim(std::string_view(text).substr(start, end - start));
}

std::optional<std::string> stored_text(Db& db, MetaKey key) {
  std::optional<std::string> value = get_meta(db, key);
  if (!value || trim(*value).empty()) return std::nullopt;
  return value;
}

bool strip_suffix(std::string& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.resize(text.size() - suffix.size());
  return true;
}

}  // namespace

AdvisorSettings load_advisor_settings(Db& db) {
  AdvisorSettings settings;
  settings.base_url = stored_text(db, meta::kAdvisorBaseUrl).value_or(kDefaultAdvisorBaseUrl);
  settings.model = stored_text(db, meta::kAdvisorModel).value_or(kDefaultAdvisorModel);
  settings.api_key = stored_text(db, meta::kAdvisorApiKey);
  return settings;
}

bool is_public_provider_host(const std::string& base_url) {
  return base_url.find(kGeminiHost) != std::string::npos;
}

std::string normalize_advisor_base_url(const std::string& typed) {
  std::string url = unquote(typed);
  if (url.empty()) return kDefaultAdvisorBaseUrl;
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    if (url.find("://") != std::string::npos || url.find('.') == std::string::npos) {
      throw Error("The address must start with http:// or https://");
    }
    url = "https://" + url;
  }
  url = url.substr(0, url.find_first_of("?#"));
  for (bool changed = true; changed;) {
    const size_t before = url.size();
    while (!url.empty() && url.back() == '/') url.pop_back();
    strip_suffix(url, "/chat/completions");
    strip_suffix(url, "/completions");
    changed = url.size() != before;
  }
  if (is_public_provider_host(url)) return kGeminiBaseUrl;
  return url;
}

std::string clean_api_key(const std::string& typed) {
  std::string key;
  for (size_t at = 0; at < typed.size();) {
    const std::string one = first_chars(std::string_view(typed).substr(at), 1);
    at += one.empty() ? 1 : one.size();
    if (one.empty() || one == "\"" || one == "'" || trim(one).empty()) continue;
    key += one;
  }
  if (key.size() >= 6 && ascii_iequals(std::string_view(key).substr(0, 6), "bearer")) {
    key.erase(0, 6);
  }
  return key;
}

std::string normalize_model_name(const std::string& base_url, const std::string& typed) {
  std::string name = unquote(typed);
  if (!is_public_provider_host(base_url)) return name;
  if (name.starts_with("models/")) name.erase(0, 7);
  std::string joined = join_words(to_lower(name));
  std::replace(joined.begin(), joined.end(), ' ', '-');
  return joined;
}

AdvisorSettings effective_advisor_settings(Db& db, const std::string& base_url,
                                           const std::string& model,
                                           const std::optional<std::string>& api_key) {
  AdvisorSettings settings;
  settings.base_url = normalize_advisor_base_url(base_url);
  if (api_key) {
    std::string cleaned = clean_api_key(*api_key);
    if (!cleaned.empty()) settings.api_key = std::move(cleaned);
  }
  settings.model = normalize_model_name(settings.base_url, model);
  const AdvisorSettings stored = load_advisor_settings(db);
  // The stored key belongs to the address it was saved with; it never goes anywhere else.
  if (!settings.api_key && stored.base_url == settings.base_url) settings.api_key = stored.api_key;
  return settings;
}

Json advisor_settings_reply(Db& db) {
  const AdvisorSettings settings = load_advisor_settings(db);
  Json out = Json::object();
  out["base_url"] = settings.base_url;
  out["model"] = settings.model;
  out["has_api_key"] = settings.api_key.has_value();
  return out;
}

Json save_advisor_settings(Db& db, const std::string& base_url, const std::string& model,
                           const std::optional<std::string>& api_key) {
  const std::string url = normalize_advisor_base_url(base_url);
  std::string name = normalize_model_name(url, model);
  if (name.empty()) {
    if (url.find(":11434") == std::string::npos) {
      throw Error("Enter the model name. Press Find models to see the names this service offers.");
    }
    name = kDefaultAdvisorModel;
  }
  const std::string key = api_key ? clean_api_key(*api_key) : std::string();
  // The stored key belongs to the origin it was saved with: another origin without a key of
  // its own drops it, so it is never sent there.
  const auto origin = url_origin(url);
  const bool same_origin = origin && origin == url_origin(load_advisor_settings(db).base_url);
  Savepoint all(db, "advisor_settings");
  set_meta(db, meta::kAdvisorBaseUrl, url);
  set_meta(db, meta::kAdvisorModel, name);
  if (!key.empty()) {
    set_meta(db, meta::kAdvisorApiKey, key);
  } else if (api_key || !same_origin) {
    erase_meta(db, meta::kAdvisorApiKey.name);
  }
  all.release();
  return advisor_settings_reply(db);
}

std::vector<std::string> list_advisor_models(const Env& env, const AdvisorSettings& settings) {
  const std::string text = advisor_http_call(env, settings, "models", std::nullopt);
  const JsonValue reply = JsonValue::parse(text, nullptr, false);
  if (reply.is_discarded()) {
    throw Error("This service did not send a list of models. Type the model name instead.");
  }
  const JsonValue* list = nullptr;
  if (reply.is_object()) {
    for (const char* key : {"data", "models"}) {
      auto it = reply.find(key);
      if (list == nullptr && it != reply.end() && it->is_array()) list = &*it;
    }
  }
  const bool gemini = is_public_provider_host(settings.base_url);
  std::vector<std::string> names;
  if (list != nullptr) {
    for (const JsonValue& item : *list) {
      if (!item.is_object()) continue;
      std::optional<std::string> name;
      for (const char* key : {"id", "name"}) {
        auto it = item.find(key);
        if (!name && it != item.end() && it->is_string()) name = it->get<std::string>();
      }
      if (!name) continue;
      if (name->starts_with("models/")) name->erase(0, 7);
      if (gemini) {
        if (!name->starts_with("gemini")) continue;
        const bool left_out =
            std::any_of(std::begin(kLeftOutForGemini), std::end(kLeftOutForGemini),
                        [&](const char* w) { return name->find(w) != std::string::npos; });
        if (left_out) continue;
      }
      names.push_back(std::move(*name));
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.empty()) {
    throw Error("This service did not list any models. Type the model name instead.");
  }
  return names;
}

std::string test_advisor(const Env& env, const AdvisorSettings& settings) {
  (void)ask_own_model(env, settings, JsonValue::object(),
                      {ChatMessage{"user", "Reply with the single word OK."}});
  return "It works. " + settings.model + " answered.";
}

}  // namespace tindo
