/*
 * Runs the PIN and lock commands against books in a temporary home and checks their replies, the
 * lock status and the first bytes of the data file. Books with a PIN come in two kinds: a plain
 * file with stored PIN rows, where the lock only refuses commands, and a sealed file whose content
 * is out of reach until an unlock. Tests reach the first with store_pin and the second with
 * protect_with_pin, set_pin or protect_file, and remove_pin leads back to plain books. A restart
 * stands between a change and its last checks in many tests, so that what reached the disk is
 * judged and not what memory still holds.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

#include "books/books_file.hpp"
#include "books/settings.hpp"
#include "vault/pin.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

// Compared as a whole with the reply's error, so a change of the wording in the program has to be
// made here too.
constexpr char kLocked[] = "Tindo is locked. Enter your PIN first.";

class LockCommands : public testing::VaultTest {
 protected:
  // The name serves as a marker: a test saves one, locks, seals or restarts, and reads it back to
  // see that the books came through.
  void name_business(const std::string& name) {
    ok("save_business_profile", {{"profile", {{"name", name}, {"phone", "0772 123456"}}}});
  }
  // Goes through bootstrap, which is refused while the books are locked, so a test can call this
  // only after an unlock.
  std::string business_name() { return ok("bootstrap")["business"]["name"].get<std::string>(); }
  Json status() { return ok("lock_status"); }
  // Tests compare the dumped text of both objects, so a key added to or dropped from lock_status
  // fails them as surely as a wrong value.
  Json expected_status(bool has_pin, bool locked, bool is_protected, bool support = false) {
    Json out = Json::object();
    out["has_pin"] = has_pin;
    out["locked"] = locked;
    out["protected"] = is_protected;
    out["support"] = support;
    return out;
  }
};

// Four groups of five characters joined by dashes, from the digits 2 to 9 and the capitals without
// I, L and O, which leaves 31 characters. "ABCDE-23456-FGHJK-MNPQR" passes; a 0, a 1, a small
// letter or a fifth group fails, as regex_match has to cover the whole string.
bool is_recovery_code(const std::string& code) {
  static const std::regex form("[2-9A-HJKMNP-Z]{5}(-[2-9A-HJKMNP-Z]{5}){3}");
  return std::regex_match(code, form);
}

TEST_F(LockCommands, PlainBooksWithoutPinNeverLock) {
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
  // False means that nothing was locked, as there is no PIN that could open the books again; the
  // status after it has to be unchanged.
  EXPECT_EQ(ok("lock_now"), false);
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
  // The same reply as for a wrong PIN, so false from unlock does not by itself tell a caller that
  // the books are locked.
  EXPECT_EQ(ok("unlock", {{"pin", "1234"}}), false);
  // With no PIN set there is nothing to check "anything" against, and the removal succeeds without
  // a change. Other tests rely on this when they clean up.
  EXPECT_EQ(ok("remove_pin", {{"current", "anything"}}), nullptr);
  name_business("Plain Shop");
  restart();
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
  EXPECT_EQ(business_name(), "Plain Shop");
}

TEST_F(LockCommands, SettingAPinSealsTheBooksAndLockingKeepsThemSafe) {
  name_business("Nakato Shop");
  // The leading zero matters: a PIN is text, and one turned into a number on the way would become
  // 123 and no longer match.
  const std::string code = protect_with_pin("0123");
  EXPECT_TRUE(is_recovery_code(code)) << code;
  EXPECT_EQ(file_head(), "TINDODB1");  // no support key in this build
  EXPECT_EQ(status().dump(), expected_status(true, false, true).dump());
  EXPECT_EQ(business_name(), "Nakato Shop");

  EXPECT_EQ(ok("lock_now"), true);
  EXPECT_EQ(status().dump(), expected_status(true, true, true).dump());
  EXPECT_EQ(error("bootstrap"), kLocked);
  EXPECT_EQ(error("save_business_profile", {{"profile", {{"name", "X"}}}}), kLocked);
  // One set of arguments carries the keys of all these commands. The PIN in it is right and the
  // file need not exist: the lock has to answer before either is looked at.
  for (const char* command :
       {"set_pin", "protect_file", "new_recovery_code", "remove_pin", "backup", "restore"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(error(command, {{"pin", "0123"}, {"current", "0123"}, {"file", "/x"}}), kLocked);
  }
  // The place of the data file is no secret of the books, so this command still answers while they
  // are locked.
  EXPECT_TRUE(ok("data_location").get<std::string>().ends_with("tindo.db"));
  // An argument error still comes before the lock.
  EXPECT_EQ(error("save_locale", {{"currency", "UGX"}}),
            "invalid args `language` for command `save_locale`: command save_locale missing "
            "required key language");
  // Locking books that are already locked answers true again and is no error.
  EXPECT_EQ(ok("lock_now"), true);
  // The connection itself has no tables while sealed books are locked, so even code that goes past
  // the command check finds nothing to read.
  EXPECT_EQ(db().execAndGet("SELECT COUNT(*) FROM sqlite_schema").getInt(), 0);

  // The right digits in another order: the try is refused and the books stay locked.
  EXPECT_EQ(ok("unlock", {{"pin", "1230"}}), false);
  EXPECT_EQ(error("bootstrap"), kLocked);
  EXPECT_EQ(ok("unlock", {{"pin", "0123"}}), true);
  EXPECT_EQ(status().dump(), expected_status(true, false, true).dump());
  EXPECT_EQ(business_name(), "Nakato Shop");
}

TEST_F(LockCommands, ProtectedBooksSurviveARestart) {
  protect_with_pin("4321");
  // Saved after the sealing, so finding the name after the restart shows that later saves reach
  // the sealed file too.
  name_business("Saved While Protected");
  restart();
  EXPECT_EQ(status().dump(), expected_status(true, true, true).dump());
  EXPECT_EQ(db().execAndGet("SELECT COUNT(*) FROM sqlite_schema").getInt(), 0);
  EXPECT_EQ(error("bootstrap"), kLocked);
  EXPECT_EQ(ok("unlock", {{"pin", "4321"}}), true);
  EXPECT_EQ(business_name(), "Saved While Protected");
}

TEST_F(LockCommands, PlainBooksWithAPinLockTheScreenOnly) {
  // Stores the PIN rows without sealing the file, which gives a PIN with "protected" false.
  store_pin(db(), std::nullopt, "2468");
  name_business("Screen Lock");
  EXPECT_EQ(status().dump(), expected_status(true, false, false).dump());
  EXPECT_EQ(ok("lock_now"), true);
  EXPECT_EQ(status().dump(), expected_status(true, true, false).dump());
  EXPECT_EQ(error("bootstrap"), kLocked);
  // The lock outlasts the program: books with a PIN start locked even when their file is plain.
  restart();
  EXPECT_EQ(status().dump(), expected_status(true, true, false).dump());
  EXPECT_EQ(ok("unlock", {{"pin", "2460"}}), false);
  EXPECT_EQ(ok("unlock", {{"pin", "2468"}}), true);
  EXPECT_EQ(business_name(), "Screen Lock");

  // A stored PIN of any value, even empty, means a PIN is set.
  set_meta(db(), "pin_hash", "");
  restart();
  EXPECT_EQ(status().dump(), expected_status(true, true, false).dump());
}

TEST_F(LockCommands, SetPinRefusesPinsOutsideTheRuleAndChangesNothing) {
  // In order: one digit too few, one too many, a letter, a space, and nothing at all.
  for (const char* pin : {"123", "1234567", "12a4", "12 4", ""}) {
    SCOPED_TRACE(pin);
    EXPECT_EQ(error("set_pin", {{"current", nullptr}, {"pin", pin}}), "A PIN is 4 to 6 digits");
  }
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
  EXPECT_EQ(file_head(), "SQLite f");
  // A missing key is an argument error with its own text, apart from the rule on digits that a
  // present but bad PIN meets.
  EXPECT_EQ(error("set_pin", {{"current", nullptr}}),
            "invalid args `pin` for command `set_pin`: command set_pin missing required key pin");
}

TEST_F(LockCommands, ChangingThePinKeepsTheRecoveryCode) {
  const std::string code = protect_with_pin("1111");
  // A null current PIN is right only for books without one; here it counts as a wrong PIN.
  EXPECT_EQ(error("set_pin", {{"current", nullptr}, {"pin", "2222"}}),
            "The current PIN is not right");
  EXPECT_EQ(error("set_pin", {{"current", "1112"}, {"pin", "2222"}}),
            "The current PIN is not right");
  // The reply is null and not a code, because the books were sealed before and their recovery code
  // goes on working. Six digits is also the longest PIN allowed.
  EXPECT_EQ(ok("set_pin", {{"current", "1111"}, {"pin", "222222"}}), nullptr);
  restart();
  EXPECT_EQ(ok("unlock", {{"pin", "1111"}}), false);
  EXPECT_EQ(ok("unlock", {{"pin", "222222"}}), true);
  EXPECT_EQ(ok("lock_now"), true);
  // The code handed out with the first PIN opens the books after the change, so a PIN change has
  // to carry the recovery way in along.
  EXPECT_EQ(ok("unlock_with_recovery", {{"code", code}, {"newPin", "3333"}}), true);
}

TEST_F(LockCommands, SetPinOnPlainBooksWithAPinAsksForIt) {
  store_pin(db(), std::nullopt, "5555");
  EXPECT_EQ(error("set_pin", {{"current", nullptr}, {"pin", "6666"}}),
            "The current PIN is not right");
  EXPECT_EQ(file_head(), "SQLite f");
  // Unlike a change on sealed books, this call seals the file for the first time and so answers
  // with a new recovery code.
  const Json code = ok("set_pin", {{"current", "5555"}, {"pin", "6666"}});
  EXPECT_TRUE(code.is_string() && is_recovery_code(code.get<std::string>()));
  restart();
  EXPECT_EQ(ok("unlock", {{"pin", "6666"}}), true);
}

TEST_F(LockCommands, ASetPinThatCannotSealChangesNothing) {
  // Makes the writes that replace the whole data file fail. Ordinary saves to plain books still
  // work, as the save further down shows.
  fail_books_writes(true);
  const std::string failed =
      "Could not lock the data file. Nothing was changed. (The disk is full. Free some space, "
      "then try again.)";
  EXPECT_EQ(error("set_pin", {{"current", nullptr}, {"pin", "1234"}}), failed);
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
  EXPECT_EQ(file_head(), "SQLite f");

  // With a PIN already set, the old PIN stays the one that works.
  store_pin(db(), std::nullopt, "4321");
  EXPECT_EQ(error("set_pin", {{"current", "4321"}, {"pin", "5678"}}), failed);
  // Asks the stored rows directly: a set_pin that stored the new PIN before the sealing failed has
  // to have put the old one back.
  EXPECT_TRUE(check_pin(db(), "4321"));
  EXPECT_FALSE(check_pin(db(), "5678"));
  EXPECT_EQ(error("protect_file", {{"pin", "4321"}}), failed);
  EXPECT_EQ(status().dump(), expected_status(true, false, false).dump());
  name_business("Still Plain");
  EXPECT_TRUE(names_beside_books().empty());
  fail_books_writes(false);
  restart();
  EXPECT_EQ(ok("unlock", {{"pin", "4321"}}), true);
  EXPECT_EQ(business_name(), "Still Plain");
}

// A books file that is a link to a file elsewhere is never sealed: the sealed file would take
// the link's place and leave the plain books readable where it points. The owner is told
// what to do, and nothing changes.
TEST_F(LockCommands, BooksBehindALinkAreNotSealed) {
  name_business("Linked");
  const auto elsewhere = home_.root() / "elsewhere.db";
  // The file moves while the program has it open. An open file follows its rename, so the
  // connection goes on with the books at the new place while db_path() becomes a link to them.
  std::filesystem::rename(db_path(), elsewhere);
  std::filesystem::create_symlink(elsewhere, db_path());
  const std::string refusal = "Tindo's books file " + db_path().string() + " is a link to " +
                              elsewhere.string() +
                              ". Tindo keeps its books only in its own folder, so that a PIN "
                              "locks them wherever they are: close Tindo, move that file in "
                              "place of the link, then start Tindo again.";
  EXPECT_EQ(error("set_pin", {{"current", nullptr}, {"pin", "2468"}}), refusal);
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
  // Tried once more with a PIN in place, since set_pin with a right current PIN and protect_file
  // also seal and have to meet the same refusal.
  store_pin(db(), std::nullopt, "1357");
  EXPECT_EQ(error("set_pin", {{"current", "1357"}, {"pin", "2468"}}), refusal);
  EXPECT_EQ(error("protect_file", {{"pin", "1357"}}), refusal);
  EXPECT_TRUE(check_pin(db(), "1357"));
  EXPECT_EQ(status().dump(), expected_status(true, false, false).dump());
  EXPECT_TRUE(std::filesystem::is_symlink(db_path()));
  EXPECT_EQ(read_file_head(elsewhere, 8), "SQLite f");
  EXPECT_EQ(business_name(), "Linked");
}

TEST_F(LockCommands, ProtectFileSealsBooksThatAlreadyHaveAPin) {
  // Without any PIN set, whatever is given is "not right"; protect_file never sets a first PIN
  // itself.
  EXPECT_EQ(error("protect_file", {{"pin", "1234"}}), "That PIN is not right");
  store_pin(db(), std::nullopt, "7777");
  name_business("Protect Me");
  EXPECT_EQ(error("protect_file", {{"pin", "7778"}}), "That PIN is not right");
  const Json code = ok("protect_file", {{"pin", "7777"}});
  EXPECT_TRUE(code.is_string() && is_recovery_code(code.get<std::string>()));
  EXPECT_EQ(status().dump(), expected_status(true, false, true).dump());
  // The right PIN and a wrong one get the same reply, so the check for sealed books comes before
  // the check of the PIN.
  EXPECT_EQ(error("protect_file", {{"pin", "7777"}}),
            "The data file is already locked with your PIN");
  EXPECT_EQ(error("protect_file", {{"pin", "0000"}}),
            "The data file is already locked with your PIN");
  restart();
  EXPECT_EQ(ok("unlock", {{"pin", "7777"}}), true);
  EXPECT_EQ(business_name(), "Protect Me");
}

TEST_F(LockCommands, ANewRecoveryCodeReplacesTheOldOne) {
  store_pin(db(), std::nullopt, "1357");
  // The books do have a PIN here, but the file is not sealed, and only sealed books have a
  // recovery code to replace.
  EXPECT_EQ(error("new_recovery_code", {{"pin", "1357"}}), "Set a PIN first");
  const std::string old_code = ok("protect_file", {{"pin", "1357"}}).get<std::string>();
  EXPECT_EQ(error("new_recovery_code", {{"pin", "1358"}}), "That PIN is not right");
  const std::string new_code = ok("new_recovery_code", {{"pin", "1357"}}).get<std::string>();
  EXPECT_TRUE(is_recovery_code(new_code));
  EXPECT_NE(new_code, old_code);
  restart();
  // The old code has to fail first: it leaves the books locked and their PIN unchanged, so the new
  // code is tried on the same state.
  EXPECT_EQ(ok("unlock_with_recovery", {{"code", old_code}, {"newPin", "2468"}}), false);
  EXPECT_EQ(ok("unlock_with_recovery", {{"code", new_code}, {"newPin", "2468"}}), true);
}

TEST_F(LockCommands, RemovingThePinWritesThePlainFileBack) {
  protect_with_pin("9876");
  name_business("Back To Plain");
  EXPECT_EQ(error("remove_pin", {{"current", "9875"}}), "The current PIN is not right");
  EXPECT_EQ(file_head(), "TINDODB1");
  EXPECT_EQ(ok("remove_pin", {{"current", "9876"}}), nullptr);
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
  EXPECT_EQ(file_head(), "SQLite f");
  EXPECT_FALSE(pin_is_set(db()));
  // A save after the removal has to land in the plain file; the restart would lose it if the
  // connection were still cut off from that file.
  name_business("Changed After");
  restart();
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
  EXPECT_EQ(business_name(), "Changed After");
  EXPECT_TRUE(names_beside_books().empty());
}

TEST_F(LockCommands, RemovingAScreenLockPin) {
  store_pin(db(), std::nullopt, "1212");
  EXPECT_EQ(error("remove_pin", {{"current", "2121"}}), "The current PIN is not right");
  EXPECT_EQ(ok("remove_pin", {{"current", "1212"}}), nullptr);
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
}

TEST_F(LockCommands, EveryPinCheckMeetsTheSameWaitsAsUnlock) {
  using namespace std::chrono_literals;
  struct Row {
    const char* command;
    const char* key;  // the argument that carries the PIN
    bool is_protected;
    const char* wrong_text;
  };
  // new_recovery_code needs sealed books and protect_file needs plain ones, so each has one row;
  // the two commands that work on both have a row for each kind.
  const Row rows[] = {
      {"new_recovery_code", "pin", true, "That PIN is not right"},
      {"remove_pin", "current", true, "The current PIN is not right"},
      {"set_pin", "current", true, "The current PIN is not right"},
      {"remove_pin", "current", false, "The current PIN is not right"},
      {"set_pin", "current", false, "The current PIN is not right"},
      {"protect_file", "pin", false, "That PIN is not right"},
  };
  struct Wait {
    const char* text;
    std::chrono::seconds length;
  };
  // The wait after the 5th, 6th, 7th and 8th wrong PIN; every later one waits as the 8th.
  const Wait waits[] = {
      {"30 seconds", 30s}, {"60 seconds", 60s}, {"2 minutes", 120s}, {"5 minutes", 300s}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.command) + (row.is_protected ? ", protected" : ", plain"));
    if (row.is_protected) {
      protect_with_pin("2580");
    } else {
      store_pin(db(), std::nullopt, "2580");
    }
    auto args = [&](const char* pin) {
      nlohmann::json out = {{row.key, pin}};
      if (std::string(row.command) == "set_pin") out["pin"] = "1111";
      return out;
    };
    for (int attempt = 1; attempt <= 20; ++attempt) {
      SCOPED_TRACE(attempt);
      EXPECT_EQ(error(row.command, args("0000")), row.wrong_text);
      if (attempt < 5) continue;
      // The first four wrong PINs bring no wait. The 5th takes entry 0 (30 seconds), the 7th entry
      // 2 (2 minutes), and the 8th to the 20th all take entry 3 (5 minutes).
      const Wait& wait = waits[std::min(attempt, 8) - 5];
      // Puts the next two tries inside the wait. The text still names the full length, although a
      // millisecond of it has gone.
      advance(1ms);
      // While the wait runs not even the right PIN is tried, here or in unlock.
      const std::string refusal =
          std::string("Too many wrong tries. Wait ") + wait.text + ", then try again.";
      EXPECT_EQ(error(row.command, args("2580")), refusal);
      // Refused tries must not count as failures. If these two did, the 6th wrong PIN would be the
      // 8th failure and bring 5 minutes instead of 60 seconds.
      EXPECT_EQ(error("unlock", {{"pin", "2580"}}), refusal);
      advance(wait.length);
    }
    // The right PIN still works after the waits, and clears the count.
    ok(row.command, args("2580"));
    EXPECT_EQ(app().pin_attempts.failures, 0u);
    // Leaves plain books without a PIN for the next row. A set_pin row has changed the PIN to 1111
    // by now; after a remove_pin row there is none left, and the call succeeds all the same.
    ok("remove_pin", {{"current", std::string(row.command) == "set_pin" ? "1111" : "2580"}});
  }
}

TEST_F(LockCommands, ProtectingTheBooksLeavesNoPlainCopyBesideThem) {
  const std::string ways[] = {"set_pin", "protect_file"};
  for (const std::string& way : ways) {
    SCOPED_TRACE(way);
    name_business("Before The Restores");
    const auto copy = home_.root() / "copy.db";
    {
      // The inner scope closes these books before a restore reads the file.
      auto books = open_books_file(copy);
      set_meta(*books, "biz_name", "Restored");
    }
    // Two restores in one second: two plain safety copies, the second under a free name. The
    // clock is set again before each, as a slow run may take a second over the first.
    for (int restore = 0; restore < 2; ++restore) {
      testing::ClockAt clock("2024-06-01 10:00:00");
      ok("restore", {{"file", copy.string()}});
    }
    std::vector<std::filesystem::path> safety_copies;
    for (const auto& entry : std::filesystem::directory_iterator(db_path().parent_path())) {
      if (entry.path().filename().string().starts_with("tindo.before-restore-")) {
        safety_copies.push_back(entry.path());
      }
    }
    ASSERT_EQ(safety_copies.size(), 2u);
    // The second copy is the one written last: a slow run may have named it a second later
    // instead of under the free name. Copies written within one tick of the file clock are
    // told apart by that name.
    const auto written = [](const std::filesystem::path& p) {
      return std::pair(std::filesystem::last_write_time(p), p.stem().string().ends_with("-2"));
    };
    std::sort(safety_copies.begin(), safety_copies.end(),
              [&](const auto& a, const auto& b) { return written(a) < written(b); });
    if (way == "set_pin") {
      protect_with_pin("2468");
    } else {
      // protect_file accepts only a PIN that is already stored, while the other way sets the first
      // PIN and seals in one go.
      store_pin(db(), std::nullopt, "2468");
      ok("protect_file", {{"pin", "2468"}});
    }
    // Nothing in the data folder reads as an SQLite database any more.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(db_path().parent_path())) {
      if (!entry.is_regular_file()) continue;
      SCOPED_TRACE(entry.path().filename().string());
      // Fifteen bytes are read because the sixteenth of SQLite's header is a zero byte, which the
      // literal does not hold.
      EXPECT_NE(read_file_head(entry.path(), 15), "SQLite format 3");
    }
    // The sealed safety copies open with the books' PIN and hold what they held.
    for (size_t c = 0; c < safety_copies.size(); ++c) {
      const auto& path = safety_copies[c];
      EXPECT_EQ(read_file_head(path, 8), "TINDODB1");
      ok("restore", {{"file", path.string()}, {"password", "2468"}});
      // The first copy was taken before the first restore and holds the old name. The second was
      // taken before the second restore, when the books already were those of the first, and so
      // holds "Restored".
      EXPECT_EQ(business_name(), c == 1 ? "Restored" : "Before The Restores");
    }
    ok("remove_pin", {{"current", "2468"}});
    // Clears the safety copies and whatever else lies beside the books; otherwise the next way
    // would count more than two copies.
    for (const auto& entry : std::filesystem::directory_iterator(db_path().parent_path())) {
      if (entry.path().filename() != "tindo.db") std::filesystem::remove(entry.path());
    }
  }
}

// How many times a file was put in place under `name` in `folder` while `action` ran.
int replacements_of(const std::filesystem::path& folder, const std::string& name,
                    const std::function<void()>& action) {
  // Non-blocking, so that the read loop below ends once the queue is empty instead of waiting for
  // another event.
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // IN_MOVED_TO reports a rename into the folder, not a write into an existing file. The watch has
  // to stand before the action runs, and the -1 on failure can match no expected count.
  if (fd < 0 || inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO) < 0) {
    ADD_FAILURE() << "inotify unavailable";
    return -1;
  }
  action();
  int count = 0;
  // Aligned because the bytes are read in place as inotify_event records.
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // An event without a name has len 0 and no text to compare. The name ends at its first zero
      // byte, so the padding after it does no harm.
      if (event->len > 0 && name == event->name) ++count;
      // Records vary in length, and len includes the padding of the name. For "tindo.db" that is
      // 16 bytes after a header of 16, so the next record starts 32 bytes on.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(fd);
  return count;
}

TEST_F(LockCommands, RemovingThePinReplacesTheFileOnce) {
  protect_with_pin("4321");
  // Saved before the watch starts, since a save of protected books replaces the data file as well
  // and would be counted.
  name_business("Kept");
  // One replace: a stop at any moment leaves the sealed file with its PIN rows, or the plain
  // one without them; never a sealed file that no longer knows its PIN.
  EXPECT_EQ(replacements_of(db_path().parent_path(), "tindo.db",
                            [&] {
                              EXPECT_EQ(ok("remove_pin", {{"current", "4321"}}), nullptr);
                            }),
            1);
  EXPECT_EQ(file_head(), "SQLite f");
  restart();
  EXPECT_EQ(business_name(), "Kept");
  EXPECT_EQ(status().dump(), expected_status(false, false, false).dump());
}

TEST_F(LockCommands, AFailedRemovalKeepsThePinWorking) {
  protect_with_pin("4321");
  fail_books_writes(true);
  // The bare reason, without the "Could not lock the data file" around it that a failed sealing
  // gets.
  EXPECT_EQ(error("remove_pin", {{"current", "4321"}}),
            "The disk is full. Free some space, then try again.");
  EXPECT_TRUE(names_beside_books().empty()) << "no plain image of the books stays";
  fail_books_writes(false);
  // Memory and file still agree on the PIN: changing it with the right one works.
  EXPECT_EQ(ok("set_pin", {{"current", "4321"}, {"pin", "5555"}}), nullptr);
  restart();
  // The unlock and the next change both have to accept 5555 after the restart, which shows that
  // the change made after the failed removal reached the file.
  EXPECT_EQ(ok("unlock", {{"pin", "5555"}}), true);
  EXPECT_EQ(ok("set_pin", {{"current", "5555"}, {"pin", "6666"}}), nullptr);
}

}  // namespace
}  // namespace tindo
