#pragma once

#include <optional>
#include <string>
#include <vector>

#include "advisor/chat_client.hpp"
#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The owner's own advisor service: its stored address, model and key, its model list, a test.

constexpr char kDefaultAdvisorBaseUrl[] = "http://127.0.0.1:11434/v1";
constexpr char kDefaultAdvisorModel[] = "llama3.1";
constexpr char kGeminiHost[] = "generativelanguage.googleapis.com";
constexpr char kGeminiBaseUrl[] = "https://generativelanguage.googleapis.com/v1beta/openai";

// The stored settings with the defaults filled in. Throws SQLite::Exception.
AdvisorSettings load_advisor_settings(Db& db);

// True when the address names Google Gemini's API host anywhere.
bool is_public_provider_host(const std::string& base_url);
// Throws Error("The address must start with http:// or https://").
std::string normalize_advisor_base_url(const std::string& typed);
std::string clean_api_key(const std::string& typed);
std::string normalize_model_name(const std::string& base_url, const std::string& typed);

// The given address and model, cleaned, with the given key or else the stored one. The
// stored key goes only to the address it was saved with: for any other address, no key
// unless one is given. Throws Error or SQLite::Exception.
AdvisorSettings effective_advisor_settings(Db& db, const std::string& base_url,
                                           const std::string& model,
                                           const std::optional<std::string>& api_key);

// {"base_url", "model", "has_api_key"} of the stored settings.
Json advisor_settings_reply(Db& db);
// Stores the cleaned settings (a key given as "" deletes the stored one) and answers the
// settings reply. Throws Error with the owner's sentence or SQLite::Exception.
Json save_advisor_settings(Db& db, const std::string& base_url, const std::string& model,
                           const std::optional<std::string>& api_key);

// The names the service lists, sorted, without repeats. Throws Error.
std::vector<std::string> list_advisor_models(const Env& env, const AdvisorSettings& settings);
// "It works. {model} answered." Throws Error with the chat client's sentences.
std::string test_advisor(const Env& env, const AdvisorSettings& settings);

}  // namespace tindo
