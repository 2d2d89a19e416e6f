#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.hpp"
#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "support/books.hpp"

namespace tindo::testing {

// A monotonic clock the test moves by hand. The program's threads read it while the test
// moves it, and a detached one (a Wi-Fi offer's accept loop) may read it after the test has
// ended, so the time is atomic and every reader shares its ownership.
class FakeClock {
 public:
  using time_point = std::chrono::steady_clock::time_point;

  // What the program calls for "now".
  std::function<time_point()> reader() const {
    return [now = now_] { return now->load(); };
  }
  void set(time_point at) { now_->store(at); }
  void advance(std::chrono::steady_clock::duration by) { now_->store(now_->load() + by); }

 private:
  std::shared_ptr<std::atomic<time_point>> now_ =
      std::make_shared<std::atomic<time_point>>(time_point(std::chrono::hours(1)));
};

// Cheap Argon2 costs, no wrong-try delay and a hand-driven monotonic clock.
void make_vault_cheap(AppState& app, const FakeClock& clock);

// Books through the real command table, with the lock made cheap enough for unit tests.
// restart() opens the same data folder again, as a new start of the program does.
class VaultTest : public BooksTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void restart();
  std::filesystem::path db_path() const { return app_->db_path; }
  std::vector<uint8_t> file_bytes() const;
  std::string file_head() const;

  // Every name in the data file's folder but the data file's own (hidden temporaries too),
  // sorted.
  std::vector<std::string> names_beside_books() const;

  // While `fail` holds, every write of the books' file fails as on a full disk, when the new
  // file is whole and about to replace the data file.
  void fail_books_writes(bool fail);

  // A fresh support key pair; the public half goes to the state's TINDO_SUPPORT_PUBLIC_KEY.
  void use_support_key();

  // Protects fresh books with `pin`; answers the recovery code.
  std::string protect_with_pin(const std::string& pin);

  void advance(std::chrono::milliseconds by) { clock_.advance(by); }

  FakeClock clock_;
  Key32 support_private_{};
  Key32 support_public_{};
};

// What the maker's support does with an escrow: its data key and identity bytes.
struct OpenedEscrow {
  Key32 data_key{};
  std::string identity;  // the 64 bytes, zero padding included
};
OpenedEscrow open_escrow(const Key32& support_private, std::span<const uint8_t> escrow);

// "SC1-" and the hexadecimal of the key and the first two bytes of its SHA-256.
std::string support_reset_code(const Key32& data_key);

// Moves the program's clock to a local time for one test, and back to real time after.
class ClockAt {
 public:
  explicit ClockAt(const std::string& local);
  ~ClockAt();
};

// Definitions below: the test build compiles only *_test.cpp files and tests/support.

inline void make_vault_cheap(AppState& app, const FakeClock& clock) {
  app.vault_tuning.memory_cost_kib = 8;
  app.vault_tuning.passes = 1;
  app.vault_tuning.wrong_try_delay = std::chrono::milliseconds(0);
  app.vault_tuning.monotonic_now = clock.reader();
}

inline void VaultTest::SetUp() {
  unsetenv("TINDO_SUPPORT_PUBLIC_KEY");
  BooksTest::SetUp();
  make_vault_cheap(*app_, clock_);
}

inline void VaultTest::TearDown() { unsetenv("TINDO_SUPPORT_PUBLIC_KEY"); }

inline void VaultTest::restart() {
  const std::filesystem::path path = app_->db_path;
  // The next start of the program runs in the same environment.
  Env env = app_->env;
  app_.reset();
  app_ = open_app_state(path, std::move(env));
  make_vault_cheap(*app_, clock_);
}

inline std::vector<uint8_t> VaultTest::file_bytes() const {
  const auto text = read_file(app_->db_path);
  if (!text) return {};
  return std::vector<uint8_t>(text->begin(), text->end());
}

inline std::string VaultTest::file_head() const { return read_file_head(app_->db_path, 8); }

inline std::vector<std::string> VaultTest::names_beside_books() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(app_->db_path.parent_path())) {
    if (entry.path() != app_->db_path) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline void VaultTest::fail_books_writes(bool fail) {
  if (!fail) {
    app_->vault_tuning.before_books_replaced = nullptr;
    return;
  }
  app_->vault_tuning.before_books_replaced = [] { throw Error(system_message(ENOSPC)); };
}

inline void VaultTest::use_support_key() {
  const auto bytes = random_bytes(32);
  std::memcpy(support_private_.data(), bytes.data(), 32);
  support_public_ = x25519_public_key(support_private_);
  app_->env.support_public_key =
      hex_encode(std::vector<uint8_t>(support_public_.begin(), support_public_.end()));
}

inline std::string VaultTest::protect_with_pin(const std::string& pin) {
  const Json code = ok("set_pin", {{"current", nullptr}, {"pin", pin}});
  EXPECT_TRUE(code.is_string());
  return code.is_string() ? code.get<std::string>() : "";
}

inline OpenedEscrow open_escrow(const Key32& support_private, std::span<const uint8_t> escrow) {
  OpenedEscrow out;
  Key32 ephemeral{};
  std::memcpy(ephemeral.data(), escrow.data(), 32);
  Nonce12 nonce{};
  std::memcpy(nonce.data(), escrow.data() + 32, 12);
  const Key32 shared = x25519_shared(support_private, ephemeral);
  const Key32 support_public = x25519_public_key(support_private);
  Sha256 hash;
  hash.update(as_bytes("TINDO-ESCROW-v01")).update(shared).update(ephemeral).update(support_public);
  const Key32 seal_key = hash.finish();
  std::array<uint8_t, 96> plain{};
  if (!aead_open(seal_key, nonce, {}, escrow.subspan(44, 112), plain.data())) {
    ADD_FAILURE() << "the escrow does not open with the support key";
    return out;
  }
  std::memcpy(out.data_key.data(), plain.data(), 32);
  out.identity.assign(reinterpret_cast<const char*>(plain.data() + 32), 64);
  return out;
}

inline std::string support_reset_code(const Key32& data_key) {
  std::vector<uint8_t> bytes(data_key.begin(), data_key.end());
  const Digest check = sha256(data_key);
  bytes.push_back(check[0]);
  bytes.push_back(check[1]);
  return "SC1-" + hex_encode(bytes);
}

inline ClockAt::ClockAt(const std::string& local) { Clock::set_local_now(local); }

inline ClockAt::~ClockAt() {
  const time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  Clock::set_local_now(text);
}

}  // namespace tindo::testing
