/*
 * Speaks answers in Luganda and hears Luganda questions through Sunbird AI, using a token the
 * owner saves. Speaking takes two requests in a row: the cleaned English text is translated, then
 * the translation is turned into sound. Hearing uploads the recording as one multipart form and
 * reads the words from the JSON reply. Both first copy the token and address out of the books, so
 * the database step is over before the network is used. Replies pass through one sender, which
 * turns transport failures and bad statuses into sentences for the owner.
 */
#include "advisor/luganda_voice.hpp"

#include "advisor/hosted.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "books/settings.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

constexpr char kPublicSunbirdUrl[] = "https://api.sunbird.ai";
constexpr char kBoundary[] = "tindo-voice-7d2f9a";
// Bounds both JSON posts, so it covers the translation reply as well as the sound.
constexpr size_t kMaxSpeechBody = 20'000'000;
constexpr size_t kMaxTranscriptionBody = 10'485'760;
constexpr size_t kMaxSpokenChars = 1200;
// A byte position, while the limit above counts characters.
constexpr size_t kSpokenCutAfterByte = 400;
// Sizes in bytes of the raw recording; exactly 1000 and exactly 3,000,000 are both accepted.
constexpr size_t kMinRecording = 1000;
constexpr size_t kMaxRecording = 3'000'000;
constexpr char kUnreachableText[] =
    "Tindo could not reach Sunbird AI. Check the internet connection.";
constexpr char kUnreadableText[] = "Sunbird AI sent an answer Tindo could not read.";

struct SunbirdSettings {
  std::string base_url;
  std::string token;
};

struct SunbirdReply {
  int status = 0;
  std::string content_type;
  std::string body;
};

// The public address, or TINDO_SUNBIRD_URL when it is set.
std::string default_sunbird_url(const Env& env) {
  return env.sunbird_url && !env.sunbird_url->empty() ? *env.sunbird_url : kPublicSunbirdUrl;
}

// Copies what a request needs out of the books in one short step. A token of blanks counts as
// none, and an empty saved address falls back to the default, so clearing that setting restores
// it.
SunbirdSettings sunbird_settings(VaultState& vault_state) {
  ensure_unlocked(vault_state);
  SunbirdSettings settings;
  with_books(vault_state, [&](Db& db) {
    const std::optional<std::string> token = get_meta(db, meta::kSunbirdToken);
    if (!token || trim(*token).empty()) {
      throw Error("Luganda voice is off. Add your Sunbird AI token in Settings first.");
    }
    settings.token = *token;
    const std::optional<std::string> base = get_meta(db, meta::kSunbirdBaseUrl);
    settings.base_url = base && !base->empty() ? *base : default_sunbird_url(vault_state.env);
    return Json();
  });
  return settings;
}

std::string service_url(const SunbirdSettings& settings, const char* path) {
  // The paths begin with a slash, so the slashes at the end of the address go first: "host/" plus
  // "/tasks/translate" gives "host/tasks/translate".
  std::string base = settings.base_url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

// A header value of tabs and visible ASCII only, else empty.
std::string clean_content_type(const std::optional<std::string>& value) {
  // The value ends up inside the data URL built by speak_luganda, so one odd byte discards it
  // whole and the caller falls back to its default type.
  if (!value) return "";
  for (char ch : *value) {
    const auto c = static_cast<unsigned char>(ch);
    if (c != '\t' && (c < 0x20 || c > 0x7e)) return "";
  }
  return *value;
}

// Sends one request; an over-long body reads as empty. Throws Error when no reply came or
// the status is outside 200 to 299.
SunbirdReply sunbird_send(const HttpRequest& request, size_t max_body) {
  SunbirdReply reply;
  try {
    const HttpResponse response = service_agent(max_body).send(request);
    reply.status = response.status;
    reply.content_type = clean_content_type(response.header("Content-Type"));
    reply.body = response.body;
  } catch (const HttpError& e) {
    // A body over the limit still came with a status, so that status is kept and judged below like
    // any other. With a 200 the caller receives an empty body and reports it in its own words.
    if (e.kind() != HttpFailure::BodyTooLong) throw Error(kUnreachableText);
    reply.status = e.status();
  }
  if (reply.status < 200 || reply.status > 299) throw Error(sunbird_status_message(reply.status));
  return reply;
}

SunbirdReply sunbird_post_json(const SunbirdSettings& settings, const char* path,
                               const JsonValue& body) {
  // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
  // would make dump throw on such text.
  HttpRequest request{.method = "POST",
                      .url = service_url(settings, path),
                      .headers = {{"Authorization", "Bearer " + settings.token},
                                  {"Content-Type", "application/json"}},
                      .body = body.dump(-1, ' ', false, JsonValue::error_handler_t::replace)};
  return sunbird_send(request, kMaxSpeechBody);
}

// Prepares an answer for the voice: bold marks and line breaks go, and the length is held to 1200
// characters, ending at a sentence where possible.
std::string text_to_speak(const std::string& text) {
  std::string cleaned = text;
  // The search resumes at the place of the removal, so "a****b" becomes "a**b" and then "ab".
  for (size_t at = cleaned.find("**"); at != std::string::npos; at = cleaned.find("**", at)) {
    cleaned.erase(at, 2);
  }
  for (char& c : cleaned) {
    if (c == '\n') c = ' ';
  }
  cleaned = join_words(cleaned);
  if (char_count(cleaned) <= kMaxSpokenChars) return cleaned;
  cleaned = first_chars(cleaned, kMaxSpokenChars);
  // Cutting after the last sentence mark avoids stopping mid-sentence. With the mark at byte 950,
  // 951 bytes stay; with the last one at byte 120 the cut is skipped, since it would drop most of
  // the text. The marks are ASCII, so the resize cannot split a UTF-8 character.
  const size_t mark = cleaned.find_last_of(".!?");
  if (mark != std::string::npos && mark > kSpokenCutAfterByte) cleaned.resize(mark + 1);
  return cleaned;
}

// Looks for a part of the type, so parameters do no harm: "audio/ogg;codecs=opus" gives "ogg". An
// unknown type is named "webm".
std::string recording_extension(const std::string& mime) {
  if (mime.find("ogg") != std::string::npos) return "ogg";
  if (mime.find("mp4") != std::string::npos) return "m4a";
  if (mime.find("m4a") != std::string::npos) return "m4a";
  if (mime.find("wav") != std::string::npos) return "wav";
  return "webm";
}

}  // namespace

std::string sunbird_status_message(int status) {
  switch (status) {
    case 400:
    case 422:
      return "Sunbird AI could not use that. Try a shorter answer or a clearer recording.";
    case 401:
    case 403:
      return "Sunbird AI did not accept the token. Tokens last about a week: get a new one from "
             "your Sunbird AI account and save it in Settings.";
    case 429:
      return "Sunbird AI is busy or the daily limit is reached. Try again later.";
    default:
      return "Sunbird AI had a problem (error " + std::to_string(status) + "). Try again later.";
  }
}

void check_media_type(const JsonValue& value) {
  const std::string text = read_text(value);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Carriage returns and line feeds matter most here, as hear_luganda writes the type straight
    // into a part header. Bytes from 0x80 up pass.
    if (c < 0x20 || c == 0x7f) {
      throw JsonMismatch("invalid value: string with control characters, expected a media type");
    }
  }
}

Json read_voice_settings(Db& db) {
  const std::optional<std::string> token = get_meta(db, meta::kSunbirdToken);
  Json out = Json::object();
  // The same test as in sunbird_settings, so the switch shown agrees with what a request will
  // accept.
  out["enabled"] = token && !trim(*token).empty();
  return out;
}

Json save_voice_token(Db& db, const std::string& token) {
  // Repeated prefixes are peeled off one by one: "Bearer Bearer abc" ends as "abc". The second
  // trim takes the blanks left by "Bearer  abc" with two spaces. An empty result is stored too,
  // and that turns the voice off.
  std::string cleaned = trim(token);
  while (cleaned.starts_with("Bearer ")) cleaned.erase(0, 7);
  cleaned = trim(cleaned);
  // A pasted "Bearer " arrives trimmed to the bare word: it is the prefix alone, no token.
  if (cleaned == "Bearer") cleaned.clear();
  set_meta(db, meta::kSunbirdToken, cleaned);
  return read_voice_settings(db);
}

Json speak_luganda(VaultState& vault_state, const std::string& text) {
  const SunbirdSettings settings = sunbird_settings(vault_state);
  const std::string english = text_to_speak(text);
  if (english.empty()) throw Error("There is nothing to read aloud.");

  const SunbirdReply translated = sunbird_post_json(
      settings, "/tasks/translate",
      {{"source_language", "eng"}, {"target_language", "lug"}, {"text", english}});
  const JsonValue reply = JsonValue::parse(translated.body, nullptr, false);
  if (reply.is_discarded()) throw Error(kUnreadableText);
  std::string luganda;
  // Presence is tested before the indexing, because operator[] on a const JSON object must not be
  // given a missing key.
  if (reply.is_object() && reply.contains("output") && reply["output"].is_object()) {
    const JsonValue& output = reply["output"];
    auto it = output.find("translated_text");
    if (it != output.end() && it->is_string()) luganda = trim(it->get<std::string>());
  }
  if (luganda.empty()) throw Error("Sunbird AI sent an empty translation.");

  const SunbirdReply speech = sunbird_post_json(settings, "/tasks/audio/speech",
                                                {{"language", "lug"},
                                                 {"response_mode", "stream"},
                                                 {"text", luganda},
                                                 {"voice", "salt_lug_0001"}});
  // A JSON body under a good status is a message and not sound, so it must not be wrapped as
  // audio.
  if (speech.body.empty() || speech.content_type.find("json") != std::string::npos) {
    throw Error("Sunbird AI sent no sound. Try again.");
  }
  const std::string& type = speech.content_type;
  // Parameters are cut off: "audio/mpeg; rate=24000" becomes "audio/mpeg". Without a semicolon
  // find gives npos and substr keeps the whole type.
  const std::string media = type.size() >= 6 && type.starts_with("audio/")
                                ? type.substr(0, type.find(';'))
                                : std::string("audio/wav");
  Json out = Json::object();
  out["text"] = luganda;
  out["audio"] = "data:" + media + ";base64," +
                 base64_encode(std::vector<uint8_t>(speech.body.begin(), speech.body.end()));
  return out;
}

std::string hear_luganda(VaultState& vault_state, const std::vector<uint8_t>& audio,
                         const std::string& mime) {
  const SunbirdSettings settings = sunbird_settings(vault_state);
  if (audio.size() < kMinRecording) {
    throw Error("The recording is too short. Hold the button a little longer.");
  }
  if (audio.size() > kMaxRecording) {
    throw Error("The recording is too long. Keep a question under a minute.");
  }
  // The same boundary must stand in the Content-Type header and before each part, or the receiver
  // cannot split the form.
  const std::string boundary = kBoundary;
  std::string body;
  body.reserve(audio.size() + 512);
  body += "--" + boundary + "\r\n";
  body += "Content-Disposition: form-data; name=\"language\"\r\n\r\n";
  body += "lug\r\n";
  body += "--" + boundary + "\r\n";
  body += "Content-Disposition: form-data; name=\"audio\"; filename=\"question." +
          recording_extension(mime) + "\"\r\n";
  body += "Content-Type: " + mime + "\r\n\r\n";
  body.append(audio.begin(), audio.end());
  // The line break before the closing boundary belongs to the boundary, so it adds nothing to the
  // recording.
  body += "\r\n--" + boundary + "--\r\n";

  HttpRequest request{.method = "POST",
                      .url = service_url(settings, "/tasks/audio/transcriptions"),
                      .headers = {{"Authorization", "Bearer " + settings.token},
                                  {"Content-Type", "multipart/form-data; boundary=" + boundary}},
                      .body = std::move(body)};
  SunbirdReply reply = sunbird_send(request, kMaxTranscriptionBody);
  // A body that is not valid UTF-8 is emptied; the parse below then fails and the owner gets the
  // unreadable-answer sentence.
  if (lossy_utf8(reply.body) != reply.body) reply.body.clear();
  const JsonValue value = JsonValue::parse(reply.body, nullptr, false);
  if (value.is_discarded()) throw Error(kUnreadableText);
  std::string words;
  if (value.is_object()) {
    auto it = value.find("audio_transcription");
    if (it != value.end() && it->is_string()) words = trim(it->get<std::string>());
  }
  if (words.empty()) throw Error("No words were heard. Try again, closer to the microphone.");
  return words;
}

}  // namespace tindo
