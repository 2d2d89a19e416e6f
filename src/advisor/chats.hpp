#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The title of a chat made from its first message: the words joined by one blank, cut near
// 60 characters at a word with "…" after it; "Chat" when there are no words.
std::string chat_title(const std::string& content);

// The 200 chats updated last, newest first: [{"id", "title", "updated_at", "messages"}].
// Throws SQLite::Exception.
Json chat_list(Db& db);
// {"id", "title", "messages": [{"role", "content"}]}. Throws Error("That chat was deleted").
Json chat_open(Db& db, int64_t id);
// Adds one message, making a new chat when `chat_id` is absent or gone; answers the chat's id.
// Throws Error("Unknown speaker") for a role other than "user" or "assistant".
int64_t chat_add(Db& db, std::optional<int64_t> chat_id, const std::string& role,
                 const std::string& content);
// Deletes one chat, or every chat when `id` is absent.
void chat_delete(Db& db, std::optional<int64_t> id);

}  // namespace tindo
