#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/app_state.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"
#include "base/known_failures.hpp"
#include "vault/saving.hpp"

namespace tindo {

// Sync: one at a time on the main thread. Task: on the worker pool (keys from PINs, backups).
// NetworkTask: on a pool of its own, since an outside service may keep it waiting for
// minutes; it must never hold back unlock or a backup.
enum class RunAs { Sync, Task, NetworkTask };
// Whether the frame refuses the command while the books are locked.
enum class LockCheck { Check, None };
// Generic: the frame takes the database mutex around the whole body and saves after a
// change. Own: the body takes what it needs itself.
enum class Frame { Generic, Own };

// How one argument is read: its key and a reader that throws JsonMismatch.
struct ArgSpec {
  const char* key;
  bool nullable;  // "X or null": missing and null read as absent
  void (*check)(const JsonValue& value);
};

// The arguments of one call, already checked against the command's ArgSpecs.
class Args {
 public:
  Args(const JsonValue& object, std::string_view command) : object_(object), command_(command) {}

  int64_t integer(const char* key) const;
  std::optional<int64_t> optional_integer(const char* key) const;
  std::string text(const char* key) const;
  std::optional<std::string> optional_text(const char* key) const;
  bool boolean(const char* key) const;
  std::vector<uint8_t> bytes(const char* key) const;
  // The raw value, or nullptr when missing or null.
  const JsonValue* value(const char* key) const;

  // A record read with `reader` (the same one its ArgSpec checks with).
  template <class T>
  T record(const char* key, T (*reader)(const JsonValue&)) const {
    return reader(required(key));
  }
  template <class T>
  std::optional<T> optional_record(const char* key, T (*reader)(const JsonValue&)) const {
    const JsonValue* v = value(key);
    if (v == nullptr) return std::nullopt;
    return reader(*v);
  }
  template <class T>
  std::vector<T> list(const char* key, T (*reader)(const JsonValue&)) const;

  std::string_view command() const { return command_; }

 private:
  const JsonValue& required(const char* key) const;
  const JsonValue& object_;
  std::string_view command_;
};

// What a command body gets: the shared state, the call's arguments (which its row reads into
// the body's record) and, under the generic frame, the connection (the database mutex is held).
struct Call {
  AppState& app;
  const Args& args;
  Db* connection = nullptr;
  // A reply with thousands of rows is written as JSON text by the body itself (the body
  // answers null); the page receives these bytes as the reply's value.
  std::string reply_text = {};

  Db& db() const { return *connection; }
};

using CommandBody = Json (*)(Call& call);

// One row of the table, made by bind: `args` describe the body's argument record, and `body`
// reads that record and runs the body with it.
struct Command {
  const char* name;
  RunAs run_as;
  LockCheck lock;
  Frame frame;
  std::vector<ArgSpec> args;
  CommandBody body;
};

// The answer of one command: a JSON value or the owner's sentence.
struct Reply {
  bool ok = false;
  Json value;
  std::string error;
  std::string text = {};  // the value as JSON text, when the command wrote it so; `value` is null
};

// Argument checkers of the specs.
void check_integer(const JsonValue& v);
void check_text(const JsonValue& v);
void check_bool(const JsonValue& v);
void check_bytes(const JsonValue& v);
// Any JSON value: the body judges it itself.
void check_any(const JsonValue& v);
template <class T, T (*Reader)(const JsonValue&)>
void check_record(const JsonValue& v) {
  (void)Reader(v);
}
template <class T, T (*Reader)(const JsonValue&)>
void check_list(const JsonValue& v) {
  if (!v.is_array())
    throw JsonMismatch("invalid type: " + describe_json(v) + ", expected a sequence");
  for (const auto& item : v) (void)Reader(item);
}

// The one list of a command's arguments, walked twice: once to describe them (the table's
// specs, which check a call before it runs) and once to read them into the command's record.
// A record lists its fields once:
//   struct PayArgs {
//     int64_t id = 0;
//     std::string date;
//     void map(ArgMap& m) { m("id", id)("date", date); }
//   };
class ArgMap {
 public:
  explicit ArgMap(std::vector<ArgSpec>& specs) : specs_(&specs) {}
  explicit ArgMap(const Args& args) : args_(&args) {}

  ArgMap& operator()(const char* key, int64_t& field);
  ArgMap& operator()(const char* key, std::optional<int64_t>& field);
  ArgMap& operator()(const char* key, std::string& field);
  ArgMap& operator()(const char* key, std::optional<std::string>& field);
  ArgMap& operator()(const char* key, bool& field);
  ArgMap& operator()(const char* key, std::vector<uint8_t>& field);
  // Text with a check of its own.
  ArgMap& operator()(const char* key, std::string& field, void (*check)(const JsonValue&));
  // Any value, judged by the body; nullptr when missing or null.
  ArgMap& operator()(const char* key, const JsonValue*& field);

  // A record, an optional record or a list of records, each read with `Reader`.
  template <auto Reader, class T>
  ArgMap& record(const char* key, T& field);

 private:
  template <class T>
  struct Shape {
    static constexpr bool kOptional = false;
    static constexpr bool kList = false;
  };
  template <class T>
  struct Shape<std::optional<T>> {
    static constexpr bool kOptional = true;
    static constexpr bool kList = false;
  };
  template <class T>
  struct Shape<std::vector<T>> {
    static constexpr bool kOptional = false;
    static constexpr bool kList = true;
  };

  bool describe(const char* key, bool nullable, void (*check)(const JsonValue&));

  std::vector<ArgSpec>* specs_ = nullptr;
  const Args* args_ = nullptr;
};

template <auto Reader, class T>
ArgMap& ArgMap::record(const char* key, T& field) {
  using R = decltype(Reader(std::declval<const JsonValue&>()));
  constexpr bool kList = Shape<T>::kList;
  constexpr bool kOptional = Shape<T>::kOptional;
  if (describe(key, kOptional, kList ? check_list<R, Reader> : check_record<R, Reader>)) {
    return *this;
  }
  if constexpr (kList) {
    field = args_->list(key, Reader);
  } else if constexpr (kOptional) {
    field = args_->optional_record(key, Reader);
  } else {
    field = args_->record(key, Reader);
  }
  return *this;
}

// A command without arguments.
struct NoArgs {
  void map(ArgMap&) {}
};

// The arguments many commands share.
struct IdArgs {
  int64_t id = 0;
  void map(ArgMap& m) { m("id", id); }
};
struct MonthArgs {
  std::string month;
  void map(ArgMap& m) { m("month", month); }
};
struct OnArgs {
  bool on = false;
  void map(ArgMap& m) { m("on", on); }
};
struct UrlArgs {
  std::string url;
  void map(ArgMap& m) { m("url", url); }
};
// Where to save a file: a path, a file URL, or nothing for the downloads folder.
struct DestArgs {
  std::optional<std::string> dest;
  void map(ArgMap& m) { m("dest", dest); }
};
// A payment towards a bill or an expected payment.
struct PaymentArgs {
  int64_t id = 0;
  int64_t account_id = 0;
  int64_t amount = 0;
  std::string date;
  void map(ArgMap& m) { m("id", id)("accountId", account_id)("amount", amount)("date", date); }
};

template <class A>
A args_record_of(Json (*)(Call&, const A&));
NoArgs args_record_of(Json (*)(Call&));

// One row of the table: the command's name, how it runs, and its body, whose argument record
// (the body's second parameter, if any) gives the argument specs and is read for each call.
template <auto Body>
Command bind(const char* name, RunAs run_as, LockCheck lock, Frame frame) {
  using A = decltype(args_record_of(Body));
  std::vector<ArgSpec> specs;
  ArgMap described(specs);
  A{}.map(described);
  CommandBody run = [](Call& call) -> Json {
    if constexpr (std::is_same_v<A, NoArgs>) {
      return Body(call);
    } else {
      A args;
      ArgMap read(call.args);
      args.map(read);
      return Body(call, args);
    }
  };
  return {name, run_as, lock, frame, std::move(specs), run};
}

// Every command the back end answers, in the order of the subsystems.
std::span<const Command> command_table();

// The command named exactly `name` (case and blanks count), or nullptr.
const Command* find_command(std::string_view name);

// The text the page shows for a failure `message`: a sentence that says what to do in place
// of a library or system message that is none ("database or disk is full", "std::bad_alloc",
// …), and any other text cut to a bounded length.
std::string owner_error_text(std::string_view message);

// "Command NAME not found" (a very long name cut).
std::string command_not_found_text(std::string_view name);

// Runs `command` on the calling thread: reads the arguments, checks the lock, and runs the
// body in its frame. Never throws: every failure becomes the reply's sentence.
Reply run_command(const Command& command, AppState& app, const JsonValue& args);

template <class T>
std::vector<T> Args::list(const char* key, T (*reader)(const JsonValue&)) const {
  std::vector<T> out;
  for (const auto& item : required(key)) out.push_back(reader(item));
  return out;
}

}  // namespace tindo
