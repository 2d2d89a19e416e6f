#include "app/advisor_commands.hpp"

#include "advisor/advisor_settings.hpp"
#include "advisor/ask.hpp"
#include "advisor/chats.hpp"
#include "advisor/hosted.hpp"
#include "advisor/hosted_voice.hpp"
#include "advisor/luganda_voice.hpp"
#include "advisor/receipt.hpp"
#include "base/error.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

// The attachment is judged by the command itself, whatever its JSON shape.
void accept_any(const JsonValue&) {}

Json cmd_ask_advisor(Call& c) {
  return ask_advisor(c.app, c.args.list("messages", read_chat_message), c.args.value("attachment"));
}

Json cmd_chat_list(Call& c) { return chat_list(c.db()); }
Json cmd_chat_open(Call& c) { return chat_open(c.db(), c.args.integer("id")); }
Json cmd_chat_add(Call& c) {
  return chat_add(c.db(), c.args.optional_integer("chatId"), c.args.text("role"),
                  c.args.text("content"));
}
Json cmd_chat_delete(Call& c) {
  chat_delete(c.db(), c.args.optional_integer("id"));
  return nullptr;
}

Json cmd_ask_service(Call& c) { return ask_service_status_json(hosted_service_status(c.db())); }
Json cmd_set_ask_service(Call& c) {
  const bool on = c.args.boolean("on");
  if (on && !hosted_service_base_url()) throw Error(kHostedOffText);
  set_meta(c.db(), meta::kAdvisorMode, on ? "velmora" : "own");
  return ask_service_status_json(hosted_service_status(c.db()));
}

Json cmd_advisor_settings(Call& c) { return advisor_settings_reply(c.db()); }
Json cmd_save_advisor_settings(Call& c) {
  return save_advisor_settings(c.db(), c.args.text("baseUrl"), c.args.text("model"),
                               c.args.optional_text("apiKey"));
}

AdvisorSettings typed_settings(Call& c, const std::string& model) {
  AdvisorSettings settings;
  with_books(c.app, [&](Db& db) {
    settings = effective_advisor_settings(db, c.args.text("baseUrl"), model,
                                          c.args.optional_text("apiKey"));
    return Json();
  });
  return settings;
}
Json cmd_list_advisor_models(Call& c) { return list_advisor_models(typed_settings(c, "")); }
Json cmd_test_advisor(Call& c) { return test_advisor(typed_settings(c, c.args.text("model"))); }

Json cmd_read_receipt(Call& c) {
  return receipt_draft_json(read_receipt_with_ai(c.app, c.args.text("image")));
}
Json cmd_receipt_settings(Call& c) { return receipt_settings_json(load_receipt_settings(c.db())); }
Json cmd_save_receipt_settings(Call& c) {
  set_meta_flag(c.db(), meta::kReceiptAi, c.args.boolean("enabled"));
  return receipt_settings_json(load_receipt_settings(c.db()));
}

Json cmd_speak_answer(Call& c) { return speak_answer(c.app, c.args.text("text")); }
Json cmd_hear_question(Call& c) { return hear_question(c.app, c.args.text("audio")); }

Json cmd_voice_settings(Call& c) { return read_voice_settings(c.db()); }
Json cmd_save_voice_token(Call& c) { return save_voice_token(c.db(), c.args.text("token")); }
Json cmd_speak_luganda(Call& c) { return speak_luganda(c.app, c.args.text("text")); }
Json cmd_hear_luganda(Call& c) {
  return hear_luganda(c.app, c.args.bytes("audio"), c.args.text("mime"));
}

}  // namespace

std::vector<Command> advisor_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  return {
      {"ask_advisor",
       S::NetworkTask,
       L::None,
       F::Own,
       {list_arg<ChatMessage, read_chat_message>("messages"), {"attachment", true, accept_any}},
       cmd_ask_advisor},
      {"chat_list", S::Sync, L::Check, F::Generic, {}, cmd_chat_list},
      {"chat_open", S::Sync, L::Check, F::Generic, {integer_arg("id")}, cmd_chat_open},
      {"chat_add",
       S::Sync,
       L::Check,
       F::Generic,
       {optional_integer_arg("chatId"), text_arg("role"), text_arg("content")},
       cmd_chat_add},
      {"chat_delete", S::Sync, L::Check, F::Generic, {optional_integer_arg("id")}, cmd_chat_delete},
      {"ask_service", S::Sync, L::Check, F::Generic, {}, cmd_ask_service},
      {"set_ask_service", S::Sync, L::Check, F::Generic, {bool_arg("on")}, cmd_set_ask_service},
      {"advisor_settings", S::Sync, L::Check, F::Generic, {}, cmd_advisor_settings},
      {"save_advisor_settings",
       S::Sync,
       L::Check,
       F::Generic,
       {text_arg("baseUrl"), text_arg("model"), optional_text_arg("apiKey")},
       cmd_save_advisor_settings},
      {"list_advisor_models",
       S::NetworkTask,
       L::Check,
       F::Own,
       {text_arg("baseUrl"), optional_text_arg("apiKey")},
       cmd_list_advisor_models},
      {"test_advisor",
       S::NetworkTask,
       L::Check,
       F::Own,
       {text_arg("baseUrl"), text_arg("model"), optional_text_arg("apiKey")},
       cmd_test_advisor},
      {"read_receipt", S::NetworkTask, L::Check, F::Own, {text_arg("image")}, cmd_read_receipt},
      {"receipt_settings", S::Sync, L::Check, F::Generic, {}, cmd_receipt_settings},
      {"save_receipt_settings",
       S::Sync,
       L::Check,
       F::Generic,
       {bool_arg("enabled")},
       cmd_save_receipt_settings},
      {"speak_answer", S::NetworkTask, L::None, F::Own, {text_arg("text")}, cmd_speak_answer},
      {"hear_question", S::NetworkTask, L::None, F::Own, {text_arg("audio")}, cmd_hear_question},
      {"voice_settings", S::Sync, L::Check, F::Generic, {}, cmd_voice_settings},
      {"save_voice_token",
       S::Sync,
       L::Check,
       F::Generic,
       {text_arg("token")},
       cmd_save_voice_token},
      {"speak_luganda", S::NetworkTask, L::Check, F::Own, {text_arg("text")}, cmd_speak_luganda},
      {"hear_luganda",
       S::NetworkTask,
       L::Check,
       F::Own,
       {bytes_arg("audio"), {"mime", false, check_media_type}},
       cmd_hear_luganda},
  };
}

}  // namespace tindo
