/*
 * Starts the program as a child process, learns its port and key from the first line it prints,
 * and sends it commands over HTTP. The constructor returns once that line has come or the child's
 * output has closed; a port_ above 0 then marks a program that can be called. The child is
 * collected in stop(), which the destructor and exit_code() also go through.
 */
#include "support/serve_process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace tindo::testing {
namespace fs = std::filesystem;

fs::path program_path() {
  if (const char* path = std::getenv("TINDO_BINARY")) return path;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path("./tindo") : self.parent_path() / "tindo";
}

ServeProcess::ServeProcess(const fs::path& home, const std::map<std::string, std::string>& env,
                           const std::string& binary_override) {
  stderr_path_ = home / "serve-stderr.txt";
  int out[2];
  if (pipe(out) != 0) return;
  // execve hands over this list alone; nothing else of the test's own environment reaches the
  // program.
  std::vector<std::string> environment = {
      "XDG_DATA_HOME=" + (home / "data").string(),
      "XDG_CACHE_HOME=" + (home / "cache").string(),
      "XDG_DOWNLOAD_DIR=" + (home / "Downloads").string(),
      "HOME=" + home.string(),
      "TZ=Africa/Kampala",
      "NO_PROXY=127.0.0.1,localhost",
  };
  for (const auto& [name, value] : env) environment.push_back(name + "=" + value);
  // Everything the child needs is made before fork: other threads of the tests (fake
  // servers) may hold the allocator's lock at that moment, so the child must not allocate.
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string binary = binary_override.empty() ? program_path().string() : binary_override;
  char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>("--serve"),
                  const_cast<char*>("--port"), const_cast<char*>("0"), nullptr};
  const std::string stderr_path = stderr_path_.string();
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    const int err = ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    close(out[0]);
    execve(binary.c_str(), argv, envp.data());
    _exit(127);
  }
  // The parent's copy of the write end must go, or the loop below would wait forever when the
  // child exits without printing a line.
  close(out[1]);
  std::string line;
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  const std::string prefix = "http://127.0.0.1:";
  const size_t key_at = line.find("/#key=");
  if (line.rfind(prefix, 0) != 0 || key_at == std::string::npos) return;
  // With port 40123 and key abc, the prefix takes 17 characters and key_at is 22, so 5 characters
  // make the port and the key starts at 28.
  port_ = std::stoi(line.substr(prefix.size(), key_at - prefix.size()));
  key_ = line.substr(key_at + 6);
}

ServeProcess::~ServeProcess() { stop(); }

ServeProcess::Answer ServeProcess::invoke(const std::string& command, const nlohmann::json& args) {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(60, 0);
  const auto res = client.Post(("/invoke/" + command).c_str(), {{"X-Tindo-Key", key_}}, args.dump(),
                               "application/json");
  Answer answer;
  // No answer at all leaves status 0 and a null body.
  if (!res) return answer;
  answer.status = res->status;
  answer.body = nlohmann::json::parse(res->body, nullptr, false);
  return answer;
}

nlohmann::json ServeProcess::ok(const std::string& command, const nlohmann::json& args) {
  const Answer a = invoke(command, args);
  EXPECT_EQ(a.status, 200);
  EXPECT_TRUE(a.body.contains("ok")) << command << ": " << a.body.dump();
  return a.body.value("ok", nlohmann::json());
}

std::string ServeProcess::error(const std::string& command, const nlohmann::json& args) {
  const Answer a = invoke(command, args);
  EXPECT_EQ(a.status, 200);
  EXPECT_TRUE(a.body.contains("error")) << command << ": " << a.body.dump();
  return a.body.value("error", std::string());
}

int ServeProcess::stop() {
  if (pid_ > 0) {
    // A program that gave no address is taken to be ending by itself, so it gets no signal and is
    // only waited for.
    if (port_ > 0) kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    // A program ended by SIGKILL (9) gives 128 + 9 = 137.
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Later calls now return the stored code and can't signal a process id the system has reused.
    pid_ = -1;
    port_ = 0;
  }
  return exit_code_;
}

void ServeProcess::kill_now() {
  // No member changes here, so stop() still has the pid to wait for, and running() stays true
  // until then.
  if (pid_ > 0) kill(pid_, SIGKILL);
}

// Asking for the code ends a program that still runs.
int ServeProcess::exit_code() { return stop(); }

std::string ServeProcess::error_output() {
  std::ifstream in(stderr_path_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tindo::testing
