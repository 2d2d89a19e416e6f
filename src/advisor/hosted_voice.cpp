/*
 * Turns an answer into speech and a recording into words by posting JSON to the hosted service.
 * Both public functions begin with the same gate, which checks that the books are open and the
 * service is on, and hands back the base address and this installation's identity. Their own input
 * is checked after that, and the request goes out once the database step has ended.
 */
#include "advisor/hosted_voice.hpp"

#include "advisor/hosted.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

constexpr size_t kSpokenChars = 900;
constexpr char kVoiceNeedsHostedText[] = "Voice needs Velmora's Ask Tindo service.";

struct VoicePrerequisites {
  std::string base;
  HostedIdentity identity;
};

VoicePrerequisites hosted_voice_prerequisites(VaultState& vault_state) {
  // Locked books answer as locked first, whatever the build offers.
  ensure_unlocked(vault_state);
  const std::optional<std::string> base = hosted_service_base_url(vault_state.env);
  if (!base) throw Error(kVoiceNeedsHostedText);
  HostedIdentity identity;
  with_books(vault_state, [&](Db& db) {
    // An address alone is not enough: `on` is also false when the owner has chosen the own model.
    if (!hosted_service_status(db, vault_state.env).on) throw Error(kVoiceNeedsHostedText);
    identity = installation_identity(vault_state.env);
    return Json();
  });
  return {*base, std::move(identity)};
}

// A missing, null or non-text member reads as "", so one test in the caller covers those answers
// and a reply that was not JSON.
std::string text_or_empty(const JsonValue& answer, const char* key) {
  if (!answer.is_object()) return "";
  auto it = answer.find(key);
  return it != answer.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

std::string speak_answer(VaultState& vault_state, const std::string& text) {
  const VoicePrerequisites pre = hosted_voice_prerequisites(vault_state);
  if (trim(text).empty()) throw Error("There is nothing to read aloud.");
  const JsonValue body = {{"code", pre.identity.code},
                          {"device", pre.identity.device},
                          {"text", first_chars(text, kSpokenChars)}};
  const std::string audio = text_or_empty(hosted_reply(pre.base, "/v1/speak", body), "audio");
  if (!audio.starts_with("data:audio/")) throw Error("The voice sent no sound. Try again.");
  return audio;
}

std::string hear_question(VaultState& vault_state, const std::string& audio) {
  const VoicePrerequisites pre = hosted_voice_prerequisites(vault_state);
  // Checked before the upload, so a recording in another format costs no request.
  if (!audio.starts_with("data:audio/wav;base64,")) {
    throw Error("Tindo could not hear that. Hold the microphone button and speak again.");
  }
  const JsonValue body = {
      {"audio", audio}, {"code", pre.identity.code}, {"device", pre.identity.device}};
  const std::string words = trim(text_or_empty(hosted_reply(pre.base, "/v1/listen", body), "text"));
  if (words.empty()) throw Error("Tindo did not hear any words. Speak again a little closer.");
  return words;
}

}  // namespace tindo
