/*
 * Keeps the advisor's conversations in two tables, chats and chat_messages, and answers them as
 * JSON for the page. Adding a message is what creates a chat: its title comes from that first
 * message and is not changed by later ones. Each added message also renews the chat's time, which
 * is what the list is sorted by. Reads check the type of each column they take from the tables and
 * fail as a whole on a mismatch.
 */
#include "advisor/chats.hpp"

#include "base/error.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

constexpr size_t kTitleChars = 60;
// Counted in bytes, unlike the limit above, because it is compared with a position from rfind.
constexpr size_t kTitleCutAfterByte = 30;

// The subquery counts messages for each chat, so a chat with none is still listed, with 0. Chats
// updated in the same second are ordered by id, newest first.
constexpr char kListChats[] =
    "SELECT c.id, c.title, c.updated_at, (SELECT COUNT(*) FROM chat_messages m WHERE "
    "m.chat_id=c.id)\n"
    "FROM chats c ORDER BY c.updated_at DESC, c.id DESC LIMIT 200";
constexpr char kChatTitle[] = "SELECT title FROM chats WHERE id=?1";
constexpr char kChatMessages[] =
    "SELECT role, content FROM chat_messages WHERE chat_id=?1 ORDER BY id";
constexpr char kChatExists[] = "SELECT 1 FROM chats WHERE id=?1";
constexpr char kNewChat[] = "INSERT INTO chats(title) VALUES (?1)";
constexpr char kAddMessage[] =
    "INSERT INTO chat_messages(chat_id, role, content) VALUES (?1, ?2, ?3)";
constexpr char kTouchChat[] = "UPDATE chats SET updated_at=datetime('now','localtime') WHERE id=?1";
constexpr char kDeleteMessages[] = "DELETE FROM chat_messages WHERE chat_id=?1";
constexpr char kDeleteChat[] = "DELETE FROM chats WHERE id=?1";
constexpr char kDeleteAll[] = "DELETE FROM chat_messages; DELETE FROM chats;";

// A column of another type than expected fails the whole read, as a row that cannot be read.
int64_t integer_column(SQLite::Statement& q, int i) {
  // SQLite can store another type than the column declares, and getInt64 would convert it
  // silently. NULL is refused as well.
  if (!q.getColumn(i).isInteger()) {
    throw Error("Invalid column type at index " + std::to_string(i));
  }
  return q.getColumn(i).getInt64();
}

std::string text_column(SQLite::Statement& q, int i) {
  if (!q.getColumn(i).isText()) {
    throw Error("Invalid column type at index " + std::to_string(i));
  }
  return q.getColumn(i).getString();
}

// For statements whose one parameter is the chat's id. An id that matches no row changes nothing
// and raises no error.
void run_with_id(Db& db, const char* sql, int64_t id) {
  Query q(db, sql);
  q.bind(1, id);
  q.exec();
}

}  // namespace

std::string chat_title(const std::string& content) {
  const std::string joined = join_words(content);
  if (joined.empty()) return "Chat";
  if (char_count(joined) <= kTitleChars) return joined;
  std::string title = first_chars(joined, kTitleChars);
  // Goes back to the last blank if it lies beyond byte 30: a blank at byte 54 leaves 54 bytes. If
  // the last blank is at byte 12, before one very long word, the cut stays inside that word, as
  // going back would leave too little.
  const size_t space = title.rfind(' ');
  if (space != std::string::npos && space > kTitleCutAfterByte) title.resize(space);
  // Keeps "stock," from becoming "stock,…". Titles short enough to be returned whole keep their
  // punctuation.
  while (!title.empty() && std::string_view(",.;:").find(title.back()) != std::string_view::npos) {
    title.pop_back();
  }
  return title + "\u2026";
}

Json chat_list(Db& db) {
  Query q(db, kListChats);
  Json out = Json::array();
  while (q.executeStep()) {
    Json row = Json::object();
    row["id"] = integer_column(q, 0);
    row["title"] = text_column(q, 1);
    row["updated_at"] = text_column(q, 2);
    row["messages"] = integer_column(q, 3);
    out.push_back(std::move(row));
  }
  return out;
}

Json chat_open(Db& db, int64_t id) {
  Query title(db, kChatTitle);
  title.bind(1, id);
  // The title row doubles as the test that the chat exists; a chat without messages is still
  // opened, with an empty list.
  if (!title.executeStep()) throw Error("That chat was deleted");
  Json out = Json::object();
  out["id"] = id;
  out["title"] = text_column(title, 0);
  Json messages = Json::array();
  Query q(db, kChatMessages);
  q.bind(1, id);
  while (q.executeStep()) {
    Json message = Json::object();
    message["role"] = text_column(q, 0);
    message["content"] = text_column(q, 1);
    messages.push_back(std::move(message));
  }
  out["messages"] = std::move(messages);
  return out;
}

int64_t chat_add(Db& db, std::optional<int64_t> chat_id, const std::string& role,
                 const std::string& content) {
  // Checked before anything is written, so a wrong role leaves no empty chat behind.
  if (role != "user" && role != "assistant") throw Error("Unknown speaker");
  std::optional<int64_t> id;
  if (chat_id) {
    Query exists(db, kChatExists);
    exists.bind(1, *chat_id);
    // An id whose chat is gone leaves id unset, and the message then starts a new chat. Callers
    // must go on with the returned id, not the one they passed.
    if (exists.executeStep()) id = chat_id;
  }
  if (!id) {
    Query insert(db, kNewChat);
    insert.bind(1, chat_title(content));
    insert.exec();
    // Has to be read before the message is inserted, because that insert changes the last row id.
    id = db.getLastInsertRowid();
  }
  Query add(db, kAddMessage);
  add.bind(1, *id);
  add.bind(2, role);
  add.bind(3, content);
  add.exec();
  run_with_id(db, kTouchChat, *id);
  return *id;
}

void chat_delete(Db& db, std::optional<int64_t> id) {
  // An absent id means everything, so a caller that has lost its id must not pass it on as absent.
  if (!id) {
    db.exec(kDeleteAll);
    return;
  }
  run_with_id(db, kDeleteMessages, *id);
  run_with_id(db, kDeleteChat, *id);
}

}  // namespace tindo
