/*
 * Runs the Tindo process against a fake Sunbird server and checks Luganda voice in both
 * directions: text through translation to sound, and a recording to text. The fixture gives each
 * test its own home folder, server and process, so a token saved in one test is gone in the next.
 * Apart from the test of the switch itself, a case saves a token, sets the fake's replies, invokes
 * a command, then compares the answer and the recorded requests. Sentences and request bodies are
 * largely matched letter for letter, so new wording or another field order in the program must be
 * changed here too.
 */
#include "advisor/luganda_voice.hpp"

#include <gtest/gtest.h>

#include "support/fake_server.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

// Replies name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tindo {
namespace {

using nlohmann::json;
using testing::FakeServer;
using testing::ServeProcess;
using testing::TempFolder;

class LugandaVoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The address ends in two slashes while the replies are registered under /sb/tasks/, so the
    // program has to trim trailing slashes before it adds a path. The address travels in the
    // environment, which must be complete before the process starts.
    tindo_ = std::make_unique<ServeProcess>(
        home_.path(),
        std::map<std::string, std::string>{{"TINDO_SUNBIRD_URL", sunbird_.url("/sb//")}});
    // A fatal failure in SetUp keeps the test body from running against a process that is not
    // there.
    ASSERT_TRUE(tindo_->running()) << tindo_->error_output();
  }
  // Hands back the whole answer, so a case can look under "ok" or "error". Asking for the key that
  // is absent yields null, which fails the comparison instead of throwing.
  json speak(const std::string& text) {
    return tindo_->invoke("speak_luganda", {{"text", text}}).body;
  }
  json hear(const std::vector<uint8_t>& audio, const std::string& mime) {
    return tindo_->invoke("hear_luganda", {{"audio", audio}, {"mime", mime}}).body;
  }
  void translation(const std::string& body) {
    sunbird_.on("POST", "/sb/tasks/translate", {.body = body});
  }

  // Members are destroyed in reverse order, so the process goes first, while the server and folder
  // it uses still exist. Keep tindo_ last.
  TempFolder home_;
  FakeServer sunbird_;
  std::unique_ptr<ServeProcess> tindo_;
};

TEST_F(LugandaVoice, TokenSwitchesItOn) {
  EXPECT_EQ(tindo_->ok("voice_settings"), json::parse(R"({"enabled":false})"));
  // Blank text and a two-byte recording would each be refused for their own reasons, so these
  // answers show that the missing token is checked before the input.
  EXPECT_EQ(speak("   ")["error"],
            "Luganda voice is off. Add your Sunbird AI token in Settings first.");
  EXPECT_EQ(hear({1, 2}, "audio/webm")["error"],
            "Luganda voice is off. Add your Sunbird AI token in Settings first.");
  // People may paste the token with its prefix, even twice. Spaces and each leading "Bearer" are
  // removed, and the header is later built with exactly one.
  EXPECT_EQ(tindo_->ok("save_voice_token", {{"token", "  Bearer Bearer tok-123  "}}),
            json::parse(R"({"enabled":true})"));
  // No reply is registered for this call. Only the header of the request matters, and the answer
  // is ignored.
  speak("Hello");
  EXPECT_EQ(sunbird_.last().header("Authorization"), "Bearer tok-123");
  // Nothing is left once the prefix is removed, and saving an empty token switches the voice off
  // again.
  EXPECT_EQ(tindo_->ok("save_voice_token", {{"token", "Bearer "}}),
            json::parse(R"({"enabled":false})"));
  // One request in total: the calls made while the voice was off sent nothing, and the failed
  // translation was not followed by a speech request.
  EXPECT_EQ(sunbird_.request_count(), 1u);
}

TEST_F(LugandaVoice, SpeaksTheTranslation) {
  tindo_->ok("save_voice_token", {{"token", "tok"}});
  translation(R"({"output":{"translated_text":"  Oli otya  "}})");
  sunbird_.on(
      "POST", "/sb/tasks/audio/speech",
      {.body = std::string("RIFF\x01\x02", 6), .content_type = "audio/mpeg; charset=binary"});
  // The stars go, and the line break and the double space each become one space before
  // translation. The six sound bytes become the eight base64 characters UklGRgEC, and the media
  // type loses its charset parameter.
  EXPECT_EQ(speak("**Hello**\nthere  friend")["ok"],
            json::parse(R"({"text":"Oli otya","audio":"data:audio/mpeg;base64,UklGRgEC"})"));
  const auto requests = sunbird_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/sb/tasks/translate");
  EXPECT_EQ(requests[0].body,
            R"({"source_language":"eng","target_language":"lug","text":"Hello there friend"})");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
  EXPECT_EQ(
      requests[1].body,
      R"({"language":"lug","response_mode":"stream","text":"Oli otya","voice":"salt_lug_0001"})");

  // A text is cut at 1200 characters, after its last mark when that lies past byte 400.
  struct Cut {
    const char* name;
    std::string text;
    std::string sent;
  };
  const std::string a400(400, 'a');
  // With the mark at byte 400, 1201 characters are cut to 1200 and the mark is ignored. With it at
  // byte 401, the text ends right after the mark, at 402 bytes. In the last case the two-byte
  // letter counts once: 600 + 1 + 599 is 1200 characters but 1201 bytes.
  const Cut cuts[] = {
      {"exactly 1200", std::string(1200, 'b'), std::string(1200, 'b')},
      {"mark at byte 400", a400 + "." + std::string(800, 'c'), a400 + "." + std::string(799, 'c')},
      {"mark at byte 401", a400 + "a!" + std::string(800, 'c'), a400 + "a!"},
      {"characters, not bytes", std::string(600, 'x') + "\xc3\xa9" + std::string(700, 'y'),
       std::string(600, 'x') + "\xc3\xa9" + std::string(599, 'y')},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    speak(c.text);
    // Each successful call sends a translation and then a speech request, so the translation is
    // the second to last one recorded.
    EXPECT_EQ(json::parse(sunbird_.requests().at(sunbird_.request_count() - 2).body)["text"],
              c.sent);
  }
  EXPECT_EQ(speak("** \n **")["error"], "There is nothing to read aloud.");
}

TEST_F(LugandaVoice, SpeechFailures) {
  tindo_->ok("save_voice_token", {{"token", "tok"}});
  struct Case {
    const char* name;
    FakeServer::Reply translate;
    FakeServer::Reply speech;
    json answer;
  };
  const FakeServer::Reply good = {.body = R"({"output":{"translated_text":"Weebale"}})"};
  const FakeServer::Reply sound = {.body = "abc", .content_type = "application/octet-stream"};
  // The whole answer is compared, so an extra field fails too. Failures are placed on either step,
  // because both share the same sentences. In the first case a reply that is not typed as audio is
  // still played, labelled audio/wav.
  const Case cases[] = {
      {"not audio type",
       good,
       sound,
       {{"ok", {{"text", "Weebale"}, {"audio", "data:audio/wav;base64,YWJj"}}}}},
      {"blank translation",
       {.body = R"({"output":{"translated_text":"  "}})"},
       sound,
       {{"error", "Sunbird AI sent an empty translation."}}},
      {"no output",
       {.body = R"({"text":"x"})"},
       sound,
       {{"error", "Sunbird AI sent an empty translation."}}},
      {"translation not JSON",
       {.body = "<html>"},
       sound,
       {{"error", "Sunbird AI sent an answer Tindo could not read."}}},
      {"JSON instead of sound",
       good,
       {.body = R"({"detail":"x"})"},
       {{"error", "Sunbird AI sent no sound. Try again."}}},
      {"empty sound",
       good,
       {.body = "", .content_type = "audio/wav"},
       {{"error", "Sunbird AI sent no sound. Try again."}}},
      {"422",
       {.status = 422, .body = "{}"},
       sound,
       {{"error", "Sunbird AI could not use that. Try a shorter answer or a clearer recording."}}},
      {"400",
       {.status = 400, .body = "{}"},
       sound,
       {{"error", "Sunbird AI could not use that. Try a shorter answer or a clearer recording."}}},
      {"401",
       {.status = 401},
       sound,
       {{"error",
         "Sunbird AI did not accept the token. Tokens last about a week: get a new one from your "
         "Sunbird AI account and save it in Settings."}}},
      {"429",
       good,
       {.status = 429},
       {{"error", "Sunbird AI is busy or the daily limit is reached. Try again later."}}},
      {"500",
       {.status = 500},
       sound,
       {{"error", "Sunbird AI had a problem (error 500). Try again later."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sunbird_.on("POST", "/sb/tasks/translate", c.translate);
    sunbird_.on("POST", "/sb/tasks/audio/speech", c.speech);
    EXPECT_EQ(speak("Thank you"), c.answer);
  }
}

TEST_F(LugandaVoice, HearsARecordingSentAsOneMultipartBody) {
  tindo_->ok("save_voice_token", {{"token", "tok"}});
  sunbird_.on("POST", "/sb/tasks/audio/transcriptions",
              {.body = R"({"audio_transcription":"  Nsasule ssente  "})"});
  std::vector<uint8_t> audio(1000);
  // The cast keeps the low eight bits, for example 37 * 7 = 259 becomes 3. As 7 is odd, 256 steps
  // cover each byte value, zero and line breaks included, so a body handled as text would show up.
  for (size_t i = 0; i < audio.size(); ++i) audio[i] = static_cast<uint8_t>(i * 7);
  EXPECT_EQ(hear(audio, "audio/webm;codecs=opus")["ok"], "Nsasule ssente");
  const FakeServer::Request sent = sunbird_.last();
  EXPECT_EQ(sent.header("Content-Type"), "multipart/form-data; boundary=tindo-voice-7d2f9a");
  EXPECT_EQ(sent.header("Authorization"), "Bearer tok");
  // The lengths and line breaks are part of the format: a blank line ends the headers of a part,
  // and the closing boundary carries two extra dashes. The part keeps the full media type, while
  // the file name follows only the type before the semicolon.
  const std::string expected =
      "--tindo-voice-7d2f9a\r\n"
      "Content-Disposition: form-data; name=\"language\"\r\n"
      "\r\n"
      "lug\r\n"
      "--tindo-voice-7d2f9a\r\n"
      "Content-Disposition: form-data; name=\"audio\"; filename=\"question.webm\"\r\n"
      "Content-Type: audio/webm;codecs=opus\r\n"
      "\r\n" +
      std::string(audio.begin(), audio.end()) + "\r\n--tindo-voice-7d2f9a--\r\n";
  EXPECT_EQ(sent.body, expected);

  struct Name {
    const char* mime;
    const char* file;
  };
  const Name names[] = {{"audio/ogg", "question.ogg"},
                        {"audio/mp4", "question.m4a"},
                        {"audio/x-m4a", "question.m4a"},
                        {"audio/wav", "question.wav"},
                        {"", "question.webm"}};
  for (const Name& n : names) {
    SCOPED_TRACE(n.mime);
    hear(audio, n.mime);
    EXPECT_NE(sunbird_.last().body.find(std::string("filename=\"") + n.file + "\""),
              std::string::npos);
  }

  // Taken before the refused calls. The equal count after them shows that they were stopped before
  // a request was made.
  const size_t calls = sunbird_.request_count();
  // One byte less than the 1000-byte recording accepted above.
  EXPECT_EQ(hear(std::vector<uint8_t>(999), "audio/webm")["error"],
            "The recording is too short. Hold the button a little longer.");
  EXPECT_EQ(hear(std::vector<uint8_t>(3'000'001), "audio/webm")["error"],
            "The recording is too long. Keep a question under a minute.");
  // A media type that could start a header of its own is refused as an argument.
  EXPECT_EQ(hear(audio, "audio/webm\r\nX-Evil: 1")["error"],
            "invalid args `mime` for command `hear_luganda`: invalid value: string with control "
            "characters, expected a media type");
  EXPECT_EQ(sunbird_.request_count(), calls);

  sunbird_.once("POST", "/sb/tasks/audio/transcriptions",
                {.body = R"({"audio_transcription":" "})"});
  EXPECT_EQ(hear(audio, "audio/wav")["error"],
            "No words were heard. Try again, closer to the microphone.");
  // A 403 gets the same advice about the token as a 401.
  sunbird_.once("POST", "/sb/tasks/audio/transcriptions", {.status = 403, .body = "{}"});
  EXPECT_NE(hear(audio, "audio/wav")["error"].get<std::string>().find("did not accept the token"),
            std::string::npos);
}

// Uses no fixture, since here the address must lead to a port where nothing listens. The recording
// has 1000 bytes so that it passes the length check and gets as far as the connection.
TEST(LugandaVoiceReach, UnreachableService) {
  TempFolder home;
  ServeProcess tindo(
      home.path(),
      {{"TINDO_SUNBIRD_URL", "http://127.0.0.1:" + std::to_string(FakeServer::closed_port())}});
  ASSERT_TRUE(tindo.running());
  tindo.ok("save_voice_token", {{"token", "tok"}});
  EXPECT_EQ(tindo.error("speak_luganda", {{"text", "Hi"}}),
            "Tindo could not reach Sunbird AI. Check the internet connection.");
  EXPECT_EQ(
      tindo.error("hear_luganda", {{"audio", std::vector<uint8_t>(1000)}, {"mime", "audio/wav"}}),
      "Tindo could not reach Sunbird AI. Check the internet connection.");
}

}  // namespace
}  // namespace tindo
