#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "support/temp_folder.hpp"

namespace tindo::testing {

// Fresh books in a temporary folder, opened as the program's start opens them.
class BooksTest : public ::testing::Test {
 protected:
  void SetUp() override;

  Db& db() { return *app_->db; }
  AppState& app() { return *app_; }

  // Runs a command through the table and frame, as the page's call does.
  Reply call(const std::string& name, const nlohmann::json& args = nlohmann::json::object());
  // The command's value; fails the test when it answers an error.
  Json ok(const std::string& name, const nlohmann::json& args = nlohmann::json::object());
  // The command's error text; fails the test when it succeeds.
  std::string error(const std::string& name, const nlohmann::json& args = nlohmann::json::object());

  TempHome home_;
  std::unique_ptr<AppState> app_;
};

}  // namespace tindo::testing
