/*
 * Runs a named command from raw JSON arguments to a Reply. run_command checks the arguments
 * against the command's list, then the lock, then calls the body in the frame its row asks for,
 * and turns exceptions into error text. ArgMap and Args serve the bodies' side: the first
 * describes or fills struct fields, the second reads single keys. Checks and reads share the same
 * reader functions, so a value that passed its check reads the same way later.
 */
#include "app/commands.hpp"

#include <SQLiteCpp/Exception.h>

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/known_failures.hpp"
#include "base/text.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

// The argument error of one key, wrapped around the reader's description.
class ArgumentError : public std::exception {
 public:
  // For a speak_answer call without its text this gives: invalid args `text` for command
  // `speak_answer`: command speak_answer missing required key text.
  ArgumentError(const char* key, std::string_view command, const std::string& message)
      : text_("invalid args `" + std::string(key) + "` for command `" + std::string(command) +
              "`: " + message) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// Walks the command's list, not the caller's object, so unknown keys are ignored and the first bad
// key in list order is the one reported. Arguments that are not an object count as an empty one,
// which suits commands that take none.
void read_arguments(const Command& command, const JsonValue& args) {
  static const JsonValue kEmpty = JsonValue::object();
  const JsonValue& object = args.is_object() ? args : kEmpty;
  for (const ArgSpec& spec : command.args) {
    auto it = object.find(spec.key);
    // Null equals absent for a nullable key. A required key that holds null goes on to its
    // checker, which can then describe the wrong type.
    const bool absent = it == object.end() || it->is_null();
    if (absent) {
      if (spec.nullable) continue;
      if (it == object.end()) {
        throw ArgumentError(
            spec.key, command.name,
            std::string("command ") + command.name + " missing required key " + spec.key);
      }
    }
    try {
      spec.check(*it);
    } catch (const JsonMismatch& e) {
      throw ArgumentError(spec.key, command.name, e.what());
    }
  }
}

// Never is for the path where a body has already failed: the open transaction is still rolled
// back, but the first error stays the one reported.
enum class Report { AsError, Never };

// Bodies in their own frame get the same guard as the generic frame, after they end.
void end_open_transaction(AppState& app, Report report = Report::AsError) {
  // Takes the database mutex itself, so it is called only after the body has ended.
  std::lock_guard lock(app.db_mutex);
  if (!roll_back_open_transaction(*app.db) || report == Report::Never) return;
  throw Error(kUnfinishedChangeText);
}

}  // namespace

// These checkers read the value and drop it; what counts is the JsonMismatch thrown on a wrong
// type.
void check_integer(const JsonValue& v) { (void)read_integer(v); }
void check_text(const JsonValue& v) { (void)read_text(v); }
void check_bool(const JsonValue& v) { (void)read_bool(v); }
void check_bytes(const JsonValue& v) { (void)read_bytes(v); }
void check_any(const JsonValue&) {}

// Returns true when the map is collecting specs, which tells the operators below to leave the
// field alone. Without a spec list it returns false and the operator reads the value.
bool ArgMap::describe(const char* key, bool nullable, void (*check)(const JsonValue&)) {
  if (specs_ == nullptr) return false;
  specs_->push_back({key, nullable, check});
  return true;
}

ArgMap& ArgMap::operator()(const char* key, int64_t& field) {
  if (!describe(key, false, check_integer)) field = args_->integer(key);
  return *this;
}

ArgMap& ArgMap::operator()(const char* key, std::optional<int64_t>& field) {
  if (!describe(key, true, check_integer)) field = args_->optional_integer(key);
  return *this;
}

ArgMap& ArgMap::operator()(const char* key, std::string& field) {
  if (!describe(key, false, check_text)) field = args_->text(key);
  return *this;
}

ArgMap& ArgMap::operator()(const char* key, std::optional<std::string>& field) {
  if (!describe(key, true, check_text)) field = args_->optional_text(key);
  return *this;
}

ArgMap& ArgMap::operator()(const char* key, bool& field) {
  if (!describe(key, false, check_bool)) field = args_->boolean(key);
  return *this;
}

ArgMap& ArgMap::operator()(const char* key, std::vector<uint8_t>& field) {
  if (!describe(key, false, check_bytes)) field = args_->bytes(key);
  return *this;
}

// The given check goes into the spec only; when filling, the value is read as plain text without
// it.
ArgMap& ArgMap::operator()(const char* key, std::string& field, void (*check)(const JsonValue&)) {
  if (!describe(key, false, check)) field = args_->text(key);
  return *this;
}

// Hands out a pointer into the arguments, accepts a value of any type, and gives nullptr for
// missing or null.
ArgMap& ArgMap::operator()(const char* key, const JsonValue*& field) {
  if (!describe(key, true, check_any)) field = args_->value(key);
  return *this;
}

const JsonValue* Args::value(const char* key) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

// Missing and null end alike here, since value() returns nullptr for both.
const JsonValue& Args::required(const char* key) const {
  const JsonValue* v = value(key);
  if (v == nullptr) throw Error(std::string("Missing argument ") + key);
  return *v;
}

int64_t Args::integer(const char* key) const { return read_integer(required(key)); }

std::optional<int64_t> Args::optional_integer(const char* key) const {
  const JsonValue* v = value(key);
  if (v == nullptr) return std::nullopt;
  return read_integer(*v);
}

std::string Args::text(const char* key) const { return read_text(required(key)); }

std::optional<std::string> Args::optional_text(const char* key) const {
  const JsonValue* v = value(key);
  if (v == nullptr) return std::nullopt;
  return read_text(*v);
}

bool Args::boolean(const char* key) const { return read_bool(required(key)); }

std::vector<uint8_t> Args::bytes(const char* key) const { return read_bytes(required(key)); }

// A message with a known sentence is replaced by it whole; others pass through, cut to the limit.
std::string owner_error_text(std::string_view message) {
  if (const char* sentence = known_failure_sentence(message)) return sentence;
  // Sentences that echo a value are kept short; the few fixed texts are far shorter.
  return cut_echo(message, 4 * kMaxEchoBytes);
}

// The pointer leads into the static table, so the caller may keep it. An unknown name gives
// nullptr.
const Command* find_command(std::string_view name) {
  for (const Command& command : command_table()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

std::string command_not_found_text(std::string_view name) {
  return "Command " + cut_echo(name) + " not found";
}

// Exceptions from the arguments, the lock check or the body become a reply with ok false. The
// order means that malformed arguments are reported even while the app is locked.
Reply run_command(const Command& command, AppState& app, const JsonValue& args) {
  Reply reply;
  try {
    read_arguments(command, args);
    Args reader(args, command.name);
    if (command.lock == LockCheck::Check) ensure_unlocked(app);
    Call call{app, reader};
    if (command.frame == Frame::Generic) {
      reply.value = with_books(app, [&](Db& db) {
        // Set for Generic bodies only; a body in its own frame has to go through with_books.
        call.connection = &db;
        return command.body(call);
      });
    } else {
      reply.value = command.body(call);
      // A transaction left open turns a finished body into a failure. The value is already set by
      // then, so callers must go by ok, not by the value.
      end_open_transaction(app);
    }
    reply.text = std::move(call.reply_text);
    reply.ok = true;
  } catch (const std::exception& e) {
    if (command.frame == Frame::Own) end_open_transaction(app, Report::Never);
    reply.ok = false;
    reply.error = owner_error_text(e.what());
  } catch (...) {
    if (command.frame == Frame::Own) end_open_transaction(app, Report::Never);
    reply.ok = false;
    reply.error = "Something went wrong, try again";
  }
  return reply;
}

}  // namespace tindo
