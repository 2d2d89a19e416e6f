#include <gtest/gtest.h>

#include "support/books.hpp"

#include "base/clock.hpp"
#include "base/files.hpp"

namespace tindo::testing {

void BooksTest::SetUp() {
  Clock::init_from_environment();
  app_ = open_app_state(data_folder() / "tindo.db");
}

Reply BooksTest::call(const std::string& name, const nlohmann::json& args) {
  const Command* command = find_command(name);
  if (command == nullptr) return Reply{false, nullptr, command_not_found_text(name)};
  return run_command(*command, *app_, args);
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
