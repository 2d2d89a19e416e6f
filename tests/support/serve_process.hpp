#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace tindo::testing {

// The program under test: TINDO_BINARY when set, else the `tindo` built beside the test binary,
// so the tests run from any folder.
std::filesystem::path program_path();

// The real program in serve mode, on temporary folders, for command-level tests.
class ServeProcess {
 public:
  struct Answer {
    int status = 0;
    nlohmann::json body;
  };

  // Starts `tindo --serve --port 0` with XDG folders under `home` and the extra environment;
  // `binary` replaces the program under test (TINDO_BINARY) when given.
  // When the program stops before printing its address, exit_code() and error_output() tell.
  ServeProcess(const std::filesystem::path& home,
               const std::map<std::string, std::string>& env = {}, const std::string& binary = "");
  ~ServeProcess();

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  const std::string& key() const { return key_; }
  pid_t pid() const { return pid_; }

  // POST /invoke/<command> with the key; the parsed JSON answer.
  Answer invoke(const std::string& command, const nlohmann::json& args = nlohmann::json::object());
  // {"ok": v} → v; fails the test on an error answer.
  nlohmann::json ok(const std::string& command,
                    const nlohmann::json& args = nlohmann::json::object());
  // {"error": text} → text; fails the test on a success.
  std::string error(const std::string& command,
                    const nlohmann::json& args = nlohmann::json::object());

  // Stops the program and waits for it; answers its exit code.
  int stop();
  // Sends SIGKILL, as a crash or a power cut would end it; stop() then collects it. Safe to
  // call from another thread while invoke() runs.
  void kill_now();
  int exit_code();
  std::string error_output();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string key_;
  int exit_code_ = -1;
  std::filesystem::path stderr_path_;
};

}  // namespace tindo::testing
