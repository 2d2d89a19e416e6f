/*
 * Tests the ways to open locked books, by PIN, recovery code or support reset code, with the rules
 * around them: waits after wrong tries, unlocks that overlap, and new keys after a reset. Time is
 * moved by advance instead of by sleeping. The after_file_read hook stops an unlock between
 * reading the sealed file and going on to its secret, and Gate holds it there so that a race runs
 * in a fixed order. The support tests also play the other side: they open the stored escrow with
 * the private key and make the reset code from the data key inside.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "base/text.hpp"
#include "vault/data_file.hpp"
#include "vault/unlock.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

using namespace std::chrono_literals;

// The tests compare the whole message, so this must match the program word for word: "2 minutes"
// gives "Too many wrong tries. Wait 2 minutes, then try again."
std::string wait_text(const char* wait) {
  return std::string("Too many wrong tries. Wait ") + wait + ", then try again.";
}

// Holds unlocks where they have just read the sealed file, until opened.
class Gate {
 public:
  // Counts the caller in, wakes a wait_for that may be short of this arrival, then blocks until
  // open. Waiting gives up the mutex, so other threads can arrive meanwhile. Once the gate is
  // open, later arrivals pass straight through, because open_ is not set back.
  void arrive() {
    std::unique_lock lock(mutex_);
    ++arrived_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  // Returns at once if enough threads have already come, since the count only grows. The threads
  // have to reach the hook, or this does not return.
  void wait_for(int arrivals) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return arrived_ >= arrivals; });
  }
  // The flag is set under the mutex, so a thread between testing open_ and going to sleep cannot
  // miss the wake-up.
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  // Guards arrived_ and open_. Arrivals and the opening share one condition variable, so each
  // change wakes all waiters and each tests its own condition again.
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_ = false;
};

class Unlock : public testing::VaultTest {
 protected:
  std::string business_name() { return ok("bootstrap")["business"]["name"].get<std::string>(); }
  // The escrow as stored in the data file's header.
  std::vector<uint8_t> stored_escrow() {
    const auto file = file_bytes();
    const auto header = parse_data_file_header(file);
    EXPECT_TRUE(header.support_escrow.has_value());
    // EXPECT_TRUE records a failure but does not stop, so this return keeps the next line from
    // reading an empty optional.
    if (!header.support_escrow) return {};
    return std::vector<uint8_t>(header.support_escrow->begin(), header.support_escrow->end());
  }
};

TEST_F(Unlock, WrongPinsMakeTheOwnerWaitLongerAndLonger) {
  protect_with_pin("2580");
  ok("lock_now");
  // Four wrong tries cost nothing. The fifth, which opens the loop over the steps, starts the
  // first wait.
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ok("unlock", {{"pin", "0000"}}), false);
  }
  struct Step {
    const char* wait;
    std::chrono::seconds length;
  };
  // Wrong tries 5 to 9 bring waits of 30, 60, 120, 300 and 300 seconds: from the fourth wait on,
  // the length stays at five minutes.
  const Step steps[] = {{"30 seconds", 30s},
                        {"60 seconds", 60s},
                        {"2 minutes", 120s},
                        {"5 minutes", 300s},
                        {"5 minutes", 300s}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.wait);
    EXPECT_EQ(ok("unlock", {{"pin", "0000"}}), false);
    // With 29.999 seconds left of the first wait, the message still has to say 30.
    advance(1ms);
    // Even the right PIN is not tried while the wait runs.
    EXPECT_EQ(error("unlock", {{"pin", "2580"}}), wait_text(step.wait));
    EXPECT_EQ(error("unlock_with_recovery", {{"code", "X"}, {"newPin", "1234"}}),
              wait_text(step.wait));
    // Together with the millisecond above this is just past the wait, so the next PIN is tried
    // again. The two refused tries must not have counted, or the next step would meet a longer
    // wait than its own.
    advance(step.length);
  }
  EXPECT_EQ(ok("unlock", {{"pin", "2580"}}), true);
  ok("lock_now");
  // The right PIN cleared the count: four more wrong tries cost no wait.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ok("unlock", {{"pin", "0000"}}), false);
  EXPECT_EQ(ok("unlock", {{"pin", "2580"}}), true);

  // A restart forgets the count and any wait.
  ok("lock_now");
  for (int i = 1; i <= 5; ++i) ok("unlock", {{"pin", "0000"}});
  advance(1ms);
  EXPECT_EQ(error("unlock", {{"pin", "2580"}}), wait_text("30 seconds"));
  restart();
  EXPECT_EQ(ok("unlock", {{"pin", "2580"}}), true);
}

TEST_F(Unlock, RacingUnlocksOpenTheBooksOnce) {
  protect_with_pin("2580");
  ok("save_business_profile", {{"profile", {{"name", "Raced"}}}});
  ok("lock_now");
  std::vector<std::thread> threads;
  std::atomic<int> opened{0};
  // Nothing fixes the order of these threads. Each must be told true, whether it opened the books
  // itself or found them open.
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      if (ok("unlock", {{"pin", "2580"}}) == true) ++opened;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(opened.load(), 4);
  EXPECT_EQ(business_name(), "Raced");
  ok("save_business_profile", {{"profile", {{"name", "After The Race"}}}});
  // A late unlock finds the books open and leaves them as they are.
  EXPECT_EQ(ok("unlock", {{"pin", "2580"}}), true);
  EXPECT_EQ(business_name(), "After The Race");
}

// An unlock still stretching its secret while the books change under it must not bring back
// the books it read: they may be older than the file, or no longer the books at all (after a
// restore they would open without the restored books' PIN and outside the data file, so the
// next change would be lost at the next start). It says so; the books stay as they are. When
// nothing changed meanwhile, it opens as it would alone. Every way to unlock, each way the
// books can move meanwhile.
TEST_F(Unlock, AnUnlockOverlappedByAnotherNeverBringsBackOlderBooks) {
  enum class By { Pin, RecoveryCode, SupportCode };
  enum class Meanwhile {
    Nothing,              // only reads
    Opened,               // another unlock, nothing changed
    OpenedChangedLocked,  // another unlock, a saved change, lock_now
    Replaced,             // another unlock, remove_pin, a restore of a copy with a PIN
  };
  struct Row {
    const char* what;
    By by;
    Meanwhile meanwhile;
    const char* answer;  // the slow unlock's error, or empty when it opens
    bool books_locked;   // after it all
    bool books_protected;
    const char* pin;            // the PIN that opens them then
    const char* business_name;  // once opened
  };
  constexpr char kPinMeanwhile[] =
      "Tindo was opened or locked while your PIN was checked. Enter it again.";
  constexpr char kCodeMeanwhile[] =
      "Tindo was opened or locked while your code was checked. Enter it again.";
  // Where nothing changed, the slow unlock succeeds, and one by code also sets the new PIN 1357.
  // Where the books were changed or replaced it must fail, and 2580 stays the PIN. After a
  // replacement the two codes get the answer for a data file that has no recovery code or PIN of
  // its own.
  const Row rows[] = {
      {"PIN, nothing meanwhile", By::Pin, Meanwhile::Nothing, "", false, true, "2580", "Before"},
      {"PIN, books opened", By::Pin, Meanwhile::Opened, "", false, true, "2580", "Before"},
      {"PIN, books changed", By::Pin, Meanwhile::OpenedChangedLocked, kPinMeanwhile, true, true,
       "2580", "After"},
      {"PIN, books replaced", By::Pin, Meanwhile::Replaced, kPinMeanwhile, true, false, "2580",
       "Backed Up"},
      {"recovery code, nothing meanwhile", By::RecoveryCode, Meanwhile::Nothing, "", false, true,
       "1357", "Before"},
      {"recovery code, books opened", By::RecoveryCode, Meanwhile::Opened, "", false, true, "1357",
       "Before"},
      {"recovery code, books changed", By::RecoveryCode, Meanwhile::OpenedChangedLocked,
       kCodeMeanwhile, true, true, "2580", "After"},
      {"recovery code, books replaced", By::RecoveryCode, Meanwhile::Replaced,
       "This data file has no recovery code", true, false, "2580", "Backed Up"},
      {"support code, nothing meanwhile", By::SupportCode, Meanwhile::Nothing, "", false, true,
       "1357", "Before"},
      {"support code, books opened", By::SupportCode, Meanwhile::Opened, "", false, true, "1357",
       "Before"},
      {"support code, books changed", By::SupportCode, Meanwhile::OpenedChangedLocked,
       kCodeMeanwhile, true, true, "2580", "After"},
      {"support code, books replaced", By::SupportCode, Meanwhile::Replaced,
       "This data file is not locked with a PIN", true, false, "2580", "Backed Up"},
  };
  use_support_key();
  const auto backup = home_.root() / "backup.db";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string code = protect_with_pin("2580");
    ok("save_business_profile", {{"profile", {{"name", "Backed Up"}}}});
    // A copy of the sealed file from the time the name was "Backed Up". The books are renamed
    // right after, so that name can return only through the restore. Each row overwrites the copy
    // of the row before.
    std::filesystem::copy_file(db_path(), backup,
                               std::filesystem::copy_options::overwrite_existing);
    ok("save_business_profile", {{"profile", {{"name", "Before"}}}});
    ok("lock_now");
    // Made before the slow unlock starts, from the escrow of the very file it will read, so the
    // code fits that file whatever happens to the books meanwhile.
    const std::string support_code = testing::support_reset_code(
        testing::open_escrow(support_private_, stored_escrow()).data_key);
    Gate gate;
    // Only the first unlock to read the file is held: exchange answers true once. The unlock this
    // test sends meanwhile must pass, since the gate opens only after it has answered.
    std::atomic<bool> hold_next{true};
    app().vault_tuning.after_file_read = [&] {
      if (hold_next.exchange(false)) gate.arrive();
    };
    // Written by the other thread, so it may be read only after the join.
    Reply slow;
    std::thread first([&] {
      switch (row.by) {
        case By::Pin:
          slow = call("unlock", {{"pin", "2580"}});
          break;
        case By::RecoveryCode:
          slow = call("unlock_with_recovery", {{"code", code}, {"newPin", "1357"}});
          break;
        case By::SupportCode:
          slow = call("unlock_with_support", {{"code", support_code}, {"newPin", "1357"}});
          break;
      }
    });
    // From here the slow unlock has the old file in hand and has not finished, so the steps below
    // fall in the middle of it.
    gate.wait_for(1);
    switch (row.meanwhile) {
      case Meanwhile::Nothing:
        // These commands must answer while the unlock is held, and the books still count as
        // locked.
        EXPECT_EQ(ok("lock_status")["locked"], true);
        EXPECT_EQ(ok("support_reset_request")["available"], true);
        EXPECT_EQ(error("bootstrap"), "Tindo is locked. Enter your PIN first.");
        break;
      case Meanwhile::Opened:
        EXPECT_EQ(ok("unlock", {{"pin", "2580"}}), true);
        break;
      case Meanwhile::OpenedChangedLocked:
        EXPECT_EQ(ok("unlock", {{"pin", "2580"}}), true);
        ok("save_business_profile", {{"profile", {{"name", "After"}}}});
        ok("lock_now");
        break;
      case Meanwhile::Replaced:
        EXPECT_EQ(ok("unlock", {{"pin", "2580"}}), true);
        ok("remove_pin", {{"current", "2580"}});
        // A copy of the protected file: plain books that come back locked with its PIN.
        ok("restore", {{"file", backup.string()}, {"password", "2580"}});
        break;
    }
    gate.open();
    first.join();
    // The hook refers to gate and hold_next, which end with this row, so it is cleared once the
    // thread is done.
    app().vault_tuning.after_file_read = nullptr;
    EXPECT_EQ(slow.error, row.answer);
    if (std::string(row.answer).empty()) {
      // Opened: true, or the new recovery code.
      EXPECT_TRUE(slow.ok && (slow.value == true || slow.value.is_string())) << slow.value;
    }
    // Read before any further unlock, so it shows what the overlap alone left behind.
    const Json status = ok("lock_status");
    EXPECT_EQ(status["locked"], row.books_locked);
    EXPECT_EQ(status["protected"], row.books_protected);

    if (row.books_locked) {
      EXPECT_EQ(ok("unlock", {{"pin", row.pin}}), true);
    }
    EXPECT_EQ(business_name(), row.business_name);
    // One more change has to survive a restart. If the open books were no longer the ones behind
    // the data file, it would be lost here.
    ok("save_business_profile", {{"profile", {{"name", "Kept"}}}});
    restart();
    EXPECT_EQ(ok("unlock", {{"pin", row.pin}}), true);
    EXPECT_EQ(business_name(), "Kept");
    // Leaves plain books for the next row, which sets a PIN of its own.
    ok("remove_pin", {{"current", row.pin}});
  }
}

TEST_F(Unlock, ConcurrentWrongPinsCountNoMoreTriesThanTheScheduleAllows) {
  protect_with_pin("2580");
  ok("lock_now");
  constexpr int kTries = 32;
  Gate gate;
  // Unlike the test above, this holds every unlock and not just the first, so none of the 32 has
  // been counted when the gate opens.
  app().vault_tuning.after_file_read = [&] { gate.arrive(); };
  std::atomic<int> answered_wrong{0};
  std::atomic<int> told_to_wait{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kTries; ++i) {
    threads.emplace_back([&] {
      const Reply reply = call("unlock", {{"pin", "0000"}});
      if (reply.error.starts_with("Too many wrong tries. Wait ")) ++told_to_wait;
      if (reply.ok && reply.value.dump() == "false") ++answered_wrong;
    });
  }
  // Every try has read the file before any of them goes on to the PIN.
  gate.wait_for(kTries);
  gate.open();
  for (auto& thread : threads) thread.join();
  app().vault_tuning.after_file_read = nullptr;
  // Having read the file earlier gives no right to a try. Five are checked and counted, the fifth
  // starts the wait, and the other 27 are told to wait without adding to the count. The test does
  // not advance the clock in between.
  EXPECT_EQ(answered_wrong.load(), 5);
  EXPECT_EQ(told_to_wait.load(), kTries - 5);
  EXPECT_EQ(app().pin_attempts.failures, 5u);
}

TEST_F(Unlock, PlainBooksWithoutAPinRefuseEveryPinAndCountIt) {
  // No PIN is set, so none can match, but the tries count as they do on protected books and the
  // sixth meets the wait.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(ok("unlock", {{"pin", "1234"}}), false);
  advance(1ms);
  EXPECT_EQ(error("unlock", {{"pin", "1234"}}), wait_text("30 seconds"));
  // The wait is still running, yet both codes are answered with what the file lacks: that is
  // checked first.
  EXPECT_EQ(error("unlock_with_recovery", {{"code", "ABCDE"}, {"newPin", "1234"}}),
            "This data file has no recovery code");
  EXPECT_EQ(error("unlock_with_support", {{"code", "SC1-00"}, {"newPin", "1234"}}),
            "This data file is not locked with a PIN");
}

TEST_F(Unlock, OpenProtectedBooksCheckThePinWithoutTheFile) {
  protect_with_pin("1470");
  const auto moved = db_path().parent_path() / "moved-away";
  // With the data file out of the way, both PINs have to be judged by what the open books hold in
  // memory.
  std::filesystem::rename(db_path(), moved);
  EXPECT_EQ(ok("unlock", {{"pin", "1471"}}), false);
  EXPECT_EQ(ok("unlock", {{"pin", "1470"}}), true);
  std::filesystem::rename(moved, db_path());
}

TEST_F(Unlock, TheRecoveryCodeOpensTheFileHoweverItIsTyped) {
  const std::string code = protect_with_pin("1111");
  ok("save_business_profile", {{"profile", {{"name", "Recovered Shop"}}}});
  std::string lower = code;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string no_dashes;
  std::string spaced;
  // For a code part AB-CD, no_dashes holds ABCD and spaced holds AB and CD with two blanks between
  // them.
  for (char c : code) {
    if (c != '-') no_dashes += c;
    spaced += c == '-' ? std::string("  ") : std::string(1, c);
  }
  const std::string forms[] = {code, lower, no_dashes, " " + spaced + " "};
  int n = 0;
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    // n runs from 0 to 3, giving the PINs 2010 to 2013: each is new, and none is the old 1111.
    const std::string new_pin = "20" + std::to_string(10 + n++);
    // The same code must work in each round, because a recovery replaces the PIN but not the
    // recovery code.
    ok("lock_now");
    EXPECT_EQ(ok("unlock_with_recovery", {{"code", form}, {"newPin", new_pin}}), true);
    EXPECT_EQ(business_name(), "Recovered Shop");
    // The new PIN is in the file, the old one is not.
    restart();
    EXPECT_EQ(ok("unlock", {{"pin", "1111"}}), false);
    EXPECT_EQ(ok("unlock", {{"pin", new_pin}}), true);
  }
}

TEST_F(Unlock, RecoveryChecksTheNewPinAndTheCode) {
  const std::string code = protect_with_pin("1111");
  ok("lock_now");
  // The code is right here, so the refusal comes from the new PIN alone.
  EXPECT_EQ(error("unlock_with_recovery", {{"code", code}, {"newPin", "12"}}),
            "A PIN is 4 to 6 digits");
  std::string wrong = code;
  // Swaps the first character for another one that codes may contain, so the result is well formed
  // but wrong.
  wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
  EXPECT_EQ(ok("unlock_with_recovery", {{"code", wrong}, {"newPin", "4444"}}), false);
  EXPECT_EQ(error("bootstrap"), "Tindo is locked. Enter your PIN first.");
  EXPECT_EQ(ok("unlock", {{"pin", "1111"}}), true);
  // Open books keep what they hold; only the PIN changes.
  ok("save_business_profile", {{"profile", {{"name", "Kept In Memory"}}}});
  EXPECT_EQ(ok("unlock_with_recovery", {{"code", code}, {"newPin", "4444"}}), true);
  EXPECT_EQ(business_name(), "Kept In Memory");
  restart();
  EXPECT_EQ(ok("unlock", {{"pin", "4444"}}), true);
  EXPECT_EQ(business_name(), "Kept In Memory");
}

TEST_F(Unlock, RecoveryCodesUseTheirAlphabetOnly) {
  std::set<char> seen;
  // Each code is four groups of five with three dashes, 23 characters. 200 codes give 4000 drawn
  // characters, enough that each of the 31 possible ones is all but certain to appear.
  for (int i = 0; i < 200; ++i) {
    const std::string code = make_recovery_code();
    ASSERT_EQ(code.size(), 23u);
    ASSERT_EQ(code[5], '-');
    ASSERT_EQ(code[11], '-');
    ASSERT_EQ(code[17], '-');
    for (char c : code) {
      if (c != '-') seen.insert(c);
    }
  }
  // The 36 capitals and digits less these five leave the 31 counted below.
  for (char c : std::string("ILO01")) EXPECT_EQ(seen.count(c), 0u) << c;
  EXPECT_EQ(seen.size(), 31u);
  // Letters are raised to capitals and digits stay; the blanks, the dash, the tab, the exclamation
  // mark and the two-byte é are dropped.
  EXPECT_EQ(normalize_code(" ab-c d\t9!é"), "ABCD9");
}

TEST_F(Unlock, SupportCanResetALostPinFromTheEscrow) {
  use_support_key();
  ok("save_business_profile", {{"profile", {{"name", "Kato Hardware"}, {"phone", "0772 123456"}}}});
  const std::string old_code = protect_with_pin("1234");
  EXPECT_EQ(file_head(), "TINDODB2");
  EXPECT_EQ(ok("lock_status")["support"], true);
  ok("lock_now");

  const Json request = ok("support_reset_request");
  ASSERT_EQ(request["available"], true);
  const std::string text = request["request"].get<std::string>();
  // Four characters of prefix and 312 hex digits, two for each of the escrow's 156 bytes.
  ASSERT_EQ(text.size(), 316u);
  EXPECT_TRUE(text.starts_with("SR1-"));
  EXPECT_EQ(text.substr(4).find_first_not_of("0123456789ABCDEF"), std::string::npos);
  const auto escrow = hex_decode(text.substr(4)).value();
  EXPECT_EQ(escrow, stored_escrow());

  const testing::OpenedEscrow opened = testing::open_escrow(support_private_, escrow);
  // 13 bytes of name, 3 of separator and 11 of phone make 27, and 37 zero bytes fill the block to
  // 64.
  EXPECT_EQ(opened.identity, std::string("Kato Hardware | 0772 123456") + std::string(37, '\0'));

  // Lower-case prefix, upper-case digits, blanks between pairs.
  std::string code = testing::support_reset_code(opened.data_key);
  std::string typed = "  sc1-";
  // Starts behind the four-character prefix and copies two digits at a time, so the number of
  // digits after it must be even.
  for (size_t i = 4; i < code.size(); i += 2) {
    typed += static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
    typed += static_cast<char>(std::toupper(static_cast<unsigned char>(code[i + 1])));
    typed += ' ';
  }
  // Success answers the new recovery code instead of true. It has to be kept, because the old one
  // stops working.
  const Json new_code = ok("unlock_with_support", {{"code", typed}, {"newPin", "8642"}});
  ASSERT_TRUE(new_code.is_string());
  EXPECT_EQ(ok("lock_status")["locked"], false);
  EXPECT_EQ(business_name(), "Kato Hardware");

  // New keys throughout: the old reset code, recovery code and PIN stop working.
  restart();
  // A wrong reset code answers null, a wrong recovery code or PIN false. These three wrong tries
  // stay below the five that start a wait, so the right PIN after them is still tried.
  EXPECT_EQ(ok("unlock_with_support", {{"code", code}, {"newPin", "1111"}}), nullptr);
  EXPECT_EQ(ok("unlock_with_recovery", {{"code", old_code}, {"newPin", "1111"}}), false);
  EXPECT_EQ(ok("unlock", {{"pin", "1234"}}), false);
  EXPECT_EQ(ok("unlock", {{"pin", "8642"}}), true);
  ok("lock_now");
  EXPECT_EQ(ok("unlock_with_recovery", {{"code", new_code}, {"newPin", "9753"}}), true);
  // The new escrow opens to the new key.
  const auto reopened = testing::open_escrow(support_private_, stored_escrow());
  const auto header = parse_data_file_header(file_bytes());
  EXPECT_TRUE(try_decrypt_books_body(file_bytes(), header, reopened.data_key).has_value());
}

TEST_F(Unlock, AWrongResetCodeCountsAsAWrongTry) {
  use_support_key();
  protect_with_pin("1234");
  ok("lock_now");
  const auto opened = testing::open_escrow(support_private_, stored_escrow());
  const std::string code = testing::support_reset_code(opened.data_key);
  std::string changed = code;
  changed[10] = changed[10] == '0' ? '1' : '0';
  // A changed digit, a code one byte short, nothing at all and the bare prefix: each is answered
  // like a wrong code, not with an error.
  const std::string wrong_codes[] = {changed, code.substr(0, code.size() - 2), "", "SC1-"};
  for (const std::string& wrong : wrong_codes) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(ok("unlock_with_support", {{"code", wrong}, {"newPin", "1111"}}), nullptr);
  }
  // A key with a right check value that does not open the body is just as wrong.
  Key32 other = random_key();
  EXPECT_EQ(
      ok("unlock_with_support", {{"code", testing::support_reset_code(other)}, {"newPin", "1111"}}),
      nullptr);
  advance(1ms);
  // The four codes above and the foreign key make five wrong tries, so even the right code now has
  // to wait.
  EXPECT_EQ(error("unlock_with_support", {{"code", code}, {"newPin", "1111"}}),
            wait_text("30 seconds"));
  // The form of the new PIN is checked before the wait, so this answer comes even while tries are
  // held off.
  EXPECT_EQ(error("unlock_with_support", {{"code", code}, {"newPin", "11"}}),
            "A PIN is 4 to 6 digits");
}

TEST_F(Unlock, WithoutASupportKeyNoEscrowIsMade) {
  app_->env.support_public_key = "abcd";  // not 32 bytes: support is off
  protect_with_pin("1234");
  // The first bytes tell the two kinds of file apart: TINDODB2 with an escrow, as in the support
  // reset test, and TINDODB1 without.
  EXPECT_EQ(file_head(), "TINDODB1");
  EXPECT_EQ(ok("lock_status")["support"], false);
  const Json request = ok("support_reset_request");
  // Comparing the whole text also catches a field too many.
  EXPECT_EQ(request.dump(), R"({"available":false,"request":"","whatsapp":""})");
}

TEST_F(Unlock, TheResetRequestTravelsInAWhatsAppLink) {
  EXPECT_EQ(ok("support_reset_request").dump(),
            R"({"available":false,"request":"","whatsapp":""})");
  use_support_key();
  protect_with_pin("1234");
  const Json request = ok("support_reset_request");
  const std::string link = request["whatsapp"].get<std::string>();
  const std::string prefix = "https://wa.me/256772000246?text=";
  ASSERT_TRUE(link.starts_with(prefix)) << link;
  const std::string query = link.substr(prefix.size());
  // A blank, colon or comma left as it is would mean that the message was not percent-encoded.
  EXPECT_EQ(query.find_first_of(" :,"), std::string::npos);
  std::string decoded;
  // "%20" becomes the single byte 0x20. i moves on by two here and by one in the loop, which skips
  // both digits.
  for (size_t i = 0; i < query.size(); ++i) {
    if (query[i] == '%') {
      decoded += static_cast<char>(std::stoi(query.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += query[i];
    }
  }
  EXPECT_EQ(decoded,
            "Hello Velmora, I forgot my Tindo PIN and lost my recovery code. Please help me reset "
            "it. My reset request: " +
                request["request"].get<std::string>());
  // Each save seals a new escrow, so the request changes.
  ok("save_business_profile", {{"profile", {{"name", "Changed"}}}});
  EXPECT_NE(ok("support_reset_request")["request"], request["request"]);

  std::filesystem::remove(db_path());
  // The request is read from the data file and not from memory, so with the file gone it fails
  // even though the books are open.
  EXPECT_EQ(error("support_reset_request"),
            "That file or folder is not there. Check the name and the folder, then try again.");
}

}  // namespace
}  // namespace tindo
