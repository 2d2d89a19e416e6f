/*
 * Takes one question from the owner and gets it answered by either the hosted service or the
 * owner's own model. The attachment is checked first, then everything the call needs is read from
 * the books in one go and carried out in an AskContext, so the network call runs on copies.
 * Whether that context holds an identity decides the route. The hosted route ends by writing the
 * usage figures from the answer back into the books.
 */
#include "advisor/ask.hpp"

#include <algorithm>

#include "advisor/advisor_settings.hpp"
#include "advisor/hosted.hpp"
#include "advisor/snapshot.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

// Counted on the encoded text, not on the file: base64 turns 3 bytes into 4 characters, so
// 4,000,000 characters hold a file of about 3 MB, the figure the owner is told.
constexpr size_t kMaxAttachmentBytes = 4'000'000;
constexpr size_t kTextAttachmentChars = 40'000;
constexpr size_t kNameChars = 80;
constexpr char kCannotAttachText[] = "Tindo can attach photos, PDFs and text files such as CSV.";

// Drops C0 controls, DEL and the C1 controls (U+0080 to U+009F, bytes C2 80 to C2 9F).
std::string without_control_characters(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) continue;
    // The second byte decides: C2 85 is dropped whole, while C2 A3 (the pound sign) falls through
    // and is copied byte by byte.
    if (c == 0xc2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9f) {
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A missing key, a value that is not a string and a non-object all give nothing, so callers choose
// the fallback with value_or.
std::optional<std::string> text_member(const JsonValue& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool has_owner_question(const std::vector<ChatMessage>& messages) {
  return std::any_of(messages.begin(), messages.end(), [](const ChatMessage& m) {
    return m.role != "assistant" && !trim(m.content).empty();
  });
}

// What the locked read hands to the call after it. A set identity means the hosted route was
// chosen.
struct AskContext {
  AskServiceStatus status;
  std::optional<HostedIdentity> identity;
  AdvisorSettings settings;
  JsonValue snapshot;
};

}  // namespace

JsonValue check_advisor_attachment(const JsonValue& attachment) {
  // Cleaning comes before the cut, so the 80 characters are counted on what is kept.
  const std::string name = first_chars(
      without_control_characters(text_member(attachment, "name").value_or("file")), kNameChars);
  std::string data = text_member(attachment, "data").value_or("");
  if (data.empty()) throw Error("That file is empty.");
  if (data.size() > kMaxAttachmentBytes)
    throw Error("That file is too big. Attach one under 3 MB.");
  const std::string kind = text_member(attachment, "kind").value_or("");
  if (kind == "pdf") {
    if (!data.starts_with("data:application/pdf;base64,")) throw Error(kCannotAttachText);
  } else if (kind == "text") {
    // The size limit above has already run, so an oversized text is refused and not shortened to
    // fit.
    data = first_chars(data, kTextAttachmentChars);
  } else if (kind == "image") {
    if (!data.starts_with("data:image/jpeg;base64,") &&
        !data.starts_with("data:image/png;base64,") &&
        !data.starts_with("data:image/webp;base64,")) {
      throw Error(kCannotAttachText);
    }
  } else {
    throw Error(kCannotAttachText);
  }
  return {{"data", std::move(data)}, {"kind", kind}, {"name", name}};
}

std::string ask_advisor(VaultState& vault_state, const std::vector<ChatMessage>& messages,
                        const JsonValue* attachment, const std::string& today) {
  std::optional<JsonValue> file;
  if (attachment != nullptr) file = check_advisor_attachment(*attachment);

  ensure_unlocked(vault_state);
  // Filled inside with_books and used after it returns, which keeps the slow call outside the
  // database mutex.
  AskContext context;
  with_books(vault_state, [&](Db& db) {
    context.status = hosted_service_status(db, vault_state.env);
    if (context.status.on) context.identity = installation_identity(vault_state.env);
    context.settings = load_advisor_settings(db);
    context.snapshot = build_advisor_snapshot(db, today);
    return Json();
  });

  if (!context.identity) {
    if (file) throw Error("Attaching files needs Velmora's Ask Tindo service.");
    return ask_own_model(vault_state.env, context.settings, context.snapshot, messages);
  }

  const std::optional<std::string> base = hosted_service_base_url(vault_state.env);
  if (!base) throw Error(kHostedOffText);
  if (!has_owner_question(messages)) throw Error(kTypeAQuestionText);
  // With 15 messages from is 3, so the last 12 go out; with 12 or fewer it is 0. The test also
  // keeps the unsigned subtraction from wrapping.
  const size_t from = messages.size() > kTurnsSent ? messages.size() - kTurnsSent : 0;
  const std::vector<ChatMessage> last_turns(messages.begin() + static_cast<ptrdiff_t>(from),
                                            messages.end());
  JsonValue body = {{"code", context.identity->code},
                    {"device", context.identity->device},
                    {"messages", hosted_chat_messages(last_turns)},
                    {"snapshot", std::move(context.snapshot)}};
  if (file) body["attachment"] = std::move(*file);

  const JsonValue answer = hosted_reply(*base, "/v1/ask", body);
  const std::string reply = answer_text(answer, "reply");
  if (reply.empty()) throw Error("Velmora's Ask Tindo service sent an empty answer. Try again.");
  // Runs after the reply has been checked, and swallows its own failures, so a failed save cannot
  // cost the owner the answer.
  keep_hosted_usage(vault_state, answer);
  return reply;
}

}  // namespace tindo
