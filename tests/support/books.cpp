#include <gtest/gtest.h>

#include "support/books.hpp"

#include <utility>

#include "base/clock.hpp"
#include "base/files.hpp"

namespace tindo::testing {

void BooksTest::SetUp() {
  // The environment the temporary home set, read as a start of the program reads it.
  Env env = read_env();
  Clock::init(env);
  const auto books = data_folder(env) / "tindo.db";
  app_ = open_app_state(books, std::move(env));
}

Reply BooksTest::call(const std::string& name, const nlohmann::json& args) {
  const Command* command = find_command(name);
  if (command == nullptr) return Reply{false, nullptr, command_not_found_text(name)};
  Reply reply = run_command(*command, *app_, args);
  // Replies written as text are read back, so tests look into every reply the same way.
  if (!reply.text.empty()) reply.value = Json::parse(reply.text);
  return reply;
}

Json BooksTest::ok(const std::string& name, const nlohmann::json& args) {
  Reply reply = call(name, args);
  EXPECT_TRUE(reply.ok) << name << ": " << reply.error;
  return reply.value;
}

std::string BooksTest::error(const std::string& name, const nlohmann::json& args) {
  Reply reply = call(name, args);
  EXPECT_FALSE(reply.ok) << name << " answered " << reply.value.dump();
  return reply.error;
}

}  // namespace tindo::testing
