/*
 * Connects the advisor's command names to the functions that do the work for questions, saved
 * chats, settings, receipts and voice. An args struct names its JSON keys once, in map, and that
 * one list serves both to describe the arguments for checking and to fill the fields. Bodies that
 * use c.db() run while the frame holds the books; the network ones run without that hold and are
 * given c.app, or settings read out beforehand.
 */
#include "app/advisor_commands.hpp"

#include "advisor/advisor_settings.hpp"
#include "advisor/ask.hpp"
#include "advisor/chats.hpp"
#include "advisor/hosted.hpp"
#include "advisor/hosted_voice.hpp"
#include "advisor/luganda_voice.hpp"
#include "advisor/receipt.hpp"
#include "base/clock.hpp"
#include "base/error.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

struct AskAdvisorArgs {
  std::vector<ChatMessage> messages;
  // Points into the call's JSON instead of copying it, so it is valid only as long as those
  // arguments live. A missing or null attachment leaves it nullptr.
  const JsonValue* attachment = nullptr;
  void map(ArgMap& m) {
    m.record<read_chat_message>("messages", messages)("attachment", attachment);
  }
};

Json cmd_ask_advisor(Call& c, const AskAdvisorArgs& a) {
  return ask_advisor(c.app, a.messages, a.attachment, today());
}

struct ChatAddArgs {
  // A missing or null chatId reaches chat_add as nullopt, while role and content must be present.
  std::optional<int64_t> chat_id;
  std::string role;
  std::string content;
  void map(ArgMap& m) { m("chatId", chat_id)("role", role)("content", content); }
};

// The id may be left out or null; chat_delete then receives nullopt, so a request without an id is
// not stopped by the argument check.
struct ChatDeleteArgs {
  std::optional<int64_t> id;
  void map(ArgMap& m) { m("id", id); }
};

Json cmd_chat_list(Call& c) { return chat_list(c.db()); }
Json cmd_chat_open(Call& c, const IdArgs& a) { return chat_open(c.db(), a.id); }
Json cmd_chat_add(Call& c, const ChatAddArgs& a) {
  return chat_add(c.db(), a.chat_id, a.role, a.content);
}
Json cmd_chat_delete(Call& c, const ChatDeleteArgs& a) {
  chat_delete(c.db(), a.id);
  return nullptr;
}

Json cmd_ask_service(Call& c) {
  return ask_service_status_json(hosted_service_status(c.db(), c.app.env));
}
Json cmd_set_ask_service(Call& c, const OnArgs& a) {
  // Switching on without a service address in the environment throws before anything is stored, so
  // the mode in the books stays as it was. Switching off needs no address.
  if (a.on && !hosted_service_base_url(c.app.env)) throw Error(kHostedOffText);
  set_meta(c.db(), meta::kAdvisorMode, a.on ? "velmora" : "own");
  // Worked out again after the write, so the reply shows the mode as stored.
  return ask_service_status_json(hosted_service_status(c.db(), c.app.env));
}

struct AdvisorAddressArgs {
  std::string base_url;
  std::string model;
  // An absent or null key stays nullopt, which keeps it distinct from a key given as empty text.
  std::optional<std::string> api_key;
  void map(ArgMap& m) { m("baseUrl", base_url)("model", model)("apiKey", api_key); }
};

Json cmd_advisor_settings(Call& c) { return advisor_settings_reply(c.db()); }
Json cmd_save_advisor_settings(Call& c, const AdvisorAddressArgs& a) {
  return save_advisor_settings(c.db(), a.base_url, a.model, a.api_key);
}

struct ListAdvisorModelsArgs {
  std::string base_url;
  std::optional<std::string> api_key;
  void map(ArgMap& m) { m("baseUrl", base_url)("apiKey", api_key); }
};

// Works out the settings in one short with_books call and returns them by value, so the request
// that follows does not hold the database mutex. Its callers run in their own frame, where the
// call carries no connection and c.db() cannot serve.
AdvisorSettings typed_settings(Call& c, const std::string& base_url, const std::string& model,
                               const std::optional<std::string>& api_key) {
  AdvisorSettings settings;
  with_books(c.app, [&](Db& db) {
    settings = effective_advisor_settings(db, base_url, model, api_key);
    // The callback has to return a Json; the settings themselves leave through the captured
    // reference.
    return Json();
  });
  return settings;
}
Json cmd_list_advisor_models(Call& c, const ListAdvisorModelsArgs& a) {
  return list_advisor_models(c.app.env, typed_settings(c, a.base_url, "", a.api_key));
}
Json cmd_test_advisor(Call& c, const AdvisorAddressArgs& a) {
  return test_advisor(c.app.env, typed_settings(c, a.base_url, a.model, a.api_key));
}

struct ReadReceiptArgs {
  std::string image;
  void map(ArgMap& m) { m("image", image); }
};

struct SaveReceiptSettingsArgs {
  bool enabled = false;
  void map(ArgMap& m) { m("enabled", enabled); }
};

Json cmd_read_receipt(Call& c, const ReadReceiptArgs& a) {
  return receipt_draft_json(read_receipt_with_ai(c.app, a.image, today()));
}
Json cmd_receipt_settings(Call& c) {
  return receipt_settings_json(load_receipt_settings(c.db(), c.app.env));
}
// Stores the flag first and loads the settings afterwards, so the reply comes from the books and
// the environment, not from the argument.
Json cmd_save_receipt_settings(Call& c, const SaveReceiptSettingsArgs& a) {
  set_meta_flag(c.db(), meta::kReceiptAi, a.enabled);
  return receipt_settings_json(load_receipt_settings(c.db(), c.app.env));
}

struct SpeechTextArgs {
  std::string text;
  void map(ArgMap& m) { m("text", text); }
};

struct HearQuestionArgs {
  std::string audio;
  void map(ArgMap& m) { m("audio", audio); }
};

Json cmd_speak_answer(Call& c, const SpeechTextArgs& a) { return speak_answer(c.app, a.text); }
Json cmd_hear_question(Call& c, const HearQuestionArgs& a) { return hear_question(c.app, a.audio); }

struct SaveVoiceTokenArgs {
  std::string token;
  void map(ArgMap& m) { m("token", token); }
};

struct HearLugandaArgs {
  // Read as bytes, while hear_question takes its audio as text, so the two commands need
  // differently shaped arguments.
  std::vector<uint8_t> audio;
  std::string mime;
  // check_media_type runs only when the arguments are checked; filling the field reads plain text,
  // so the body relies on that check having gone first.
  void map(ArgMap& m) { m("audio", audio)("mime", mime, check_media_type); }
};

Json cmd_voice_settings(Call& c) { return read_voice_settings(c.db()); }
Json cmd_save_voice_token(Call& c, const SaveVoiceTokenArgs& a) {
  return save_voice_token(c.db(), a.token);
}
Json cmd_speak_luganda(Call& c, const SpeechTextArgs& a) { return speak_luganda(c.app, a.text); }
Json cmd_hear_luganda(Call& c, const HearLugandaArgs& a) {
  return hear_luganda(c.app, a.audio, a.mime);
}

}  // namespace

// Network tasks are all paired with the Own frame, because the Generic frame runs a body inside
// with_books and would keep the books held for a whole request. Rows with LockCheck::None reach
// their bodies even while the app is locked, so a refusal there has to come from the function
// called.
std::vector<Command> advisor_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_ask_advisor>("ask_advisor", S::NetworkTask, L::None, F::Own),
      bind<cmd_chat_list>("chat_list", S::Sync, L::Check, F::Generic),
      bind<cmd_chat_open>("chat_open", S::Sync, L::Check, F::Generic),
      bind<cmd_chat_add>("chat_add", S::Sync, L::Check, F::Generic),
      bind<cmd_chat_delete>("chat_delete", S::Sync, L::Check, F::Generic),
      bind<cmd_ask_service>("ask_service", S::Sync, L::Check, F::Generic),
      bind<cmd_set_ask_service>("set_ask_service", S::Sync, L::Check, F::Generic),
      bind<cmd_advisor_settings>("advisor_settings", S::Sync, L::Check, F::Generic),
      bind<cmd_save_advisor_settings>("save_advisor_settings", S::Sync, L::Check, F::Generic),
      bind<cmd_list_advisor_models>("list_advisor_models", S::NetworkTask, L::Check, F::Own),
      bind<cmd_test_advisor>("test_advisor", S::NetworkTask, L::Check, F::Own),
      bind<cmd_read_receipt>("read_receipt", S::NetworkTask, L::Check, F::Own),
      bind<cmd_receipt_settings>("receipt_settings", S::Sync, L::Check, F::Generic),
      bind<cmd_save_receipt_settings>("save_receipt_settings", S::Sync, L::Check, F::Generic),
      bind<cmd_speak_answer>("speak_answer", S::NetworkTask, L::None, F::Own),
      bind<cmd_hear_question>("hear_question", S::NetworkTask, L::None, F::Own),
      bind<cmd_voice_settings>("voice_settings", S::Sync, L::Check, F::Generic),
      bind<cmd_save_voice_token>("save_voice_token", S::Sync, L::Check, F::Generic),
      bind<cmd_speak_luganda>("speak_luganda", S::NetworkTask, L::Check, F::Own),
      bind<cmd_hear_luganda>("hear_luganda", S::NetworkTask, L::Check, F::Own),
  };
  // clang-format on
}

}  // namespace tindo
