#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

using nlohmann::json;

constexpr char kPin[] = "2468";

// Saves run in a child process that is killed with SIGKILL at a random moment; every save
// the child had answered ok for must be in the books after a restart, and the file whole.
class CrashDuringSaves : public testing::VaultTest {
 protected:
  // Starts a child that saves transactions with amounts from `first` upwards and writes each
  // acknowledged amount to a pipe; kills it after `life`; answers the amounts acknowledged.
  std::set<int64_t> run_and_kill(int64_t first, std::chrono::milliseconds life) {
    const std::filesystem::path path = db_path();
    const bool locked_file = app_->is_protected.load();
    app_.reset();  // the child owns the file while it runs
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      auto app = open_app_state(path);
      const std::chrono::steady_clock::time_point clock{};
      testing::make_vault_cheap(*app, &clock);
      auto run = [&](const char* name, const json& args) {
        return run_command(*find_command(name), *app, args);
      };
      if (locked_file && !run("unlock", {{"pin", kPin}}).ok) ::_exit(3);
      for (int64_t amount = first;; ++amount) {
        const Reply reply = run("save_transaction", {{"tx",
                                                      {{"date", "2026-11-05"},
                                                       {"kind", "expense"},
                                                       {"amount", amount},
                                                       {"account_id", 1}}}});
        if (!reply.ok) ::_exit(4);
        if (::write(fds[1], &amount, sizeof amount) != sizeof amount) ::_exit(5);
      }
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(life);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
    std::set<int64_t> acknowledged;
    int64_t amount = 0;
    while (::read(fds[0], &amount, sizeof amount) == sizeof amount) acknowledged.insert(amount);
    ::close(fds[0]);
    app_ = open_app_state(path);
    testing::make_vault_cheap(*app_, &clock_);
    return acknowledged;
  }

  std::set<int64_t> amounts_in_books() {
    std::set<int64_t> out;
    SQLite::Statement q(db(), "SELECT amount FROM transactions");
    while (q.executeStep()) out.insert(q.getColumn(0).getInt64());
    return out;
  }

  void kill_and_check(int rounds) {
    std::mt19937 random(12345);
    std::set<int64_t> acknowledged;
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const auto life = std::chrono::milliseconds(20 + random() % 120);
      const auto more = run_and_kill(1000000 * (round + 1), life);
      acknowledged.insert(more.begin(), more.end());
      if (app_->is_protected.load()) {
        ASSERT_EQ(ok("unlock", {{"pin", kPin}}), true);
      }
      SQLite::Statement check(db(), "PRAGMA integrity_check");
      ASSERT_TRUE(check.executeStep());
      EXPECT_EQ(check.getColumn(0).getString(), "ok");
      const auto stored = amounts_in_books();
      for (int64_t amount : acknowledged) {
        ASSERT_TRUE(stored.contains(amount)) << "acknowledged save " << amount << " was lost";
      }
    }
    EXPECT_FALSE(acknowledged.empty());
  }
};

TEST_F(CrashDuringSaves, PlainBooksKeepEveryAcknowledgedSave) { kill_and_check(8); }

TEST_F(CrashDuringSaves, ProtectedBooksKeepEveryAcknowledgedSave) {
  protect_with_pin(kPin);
  kill_and_check(6);
}

}  // namespace
}  // namespace tindo
