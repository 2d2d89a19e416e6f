#include "shell/books_lock.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ServeProcess;
using testing::TempFolder;

constexpr char kTaken[] =
    "These books may be open in another Tindo: the lock file in their folder was removed or "
    "replaced while this Tindo ran. So that neither undoes the other's changes, this one saves "
    "nothing more. Close it, then start Tindo again.";

fs::path data_folder_in(const fs::path& home) {
  return home / "data" / "com.velmorasoftware.tindo";
}

// What can happen to the lock file's name while the program runs.
struct PathChange {
  const char* what;
  void (*apply)(const fs::path& folder);
};

const PathChange kPathChanges[] = {
    {"removed", [](const fs::path& folder) { fs::remove(folder / "tindo.lock"); }},
    {"replaced by a new file",
     [](const fs::path& folder) {
       fs::remove(folder / "tindo.lock");
       std::ofstream(folder / "tindo.lock") << "";
     }},
    {"replaced by a file renamed over it",
     [](const fs::path& folder) {
       std::ofstream(folder / "other") << "";
       fs::rename(folder / "other", folder / "tindo.lock");
     }},
    {"moved away with its folder, and the folder made again",
     [](const fs::path& folder) {
       fs::rename(folder, folder.string() + "-moved");
       fs::create_directories(folder);
     }},
};

TEST(BooksLock, IsNoLongerHeldOnceItsFileIsNotTheOneLocked) {
  for (const PathChange& change : kPathChanges) {
    SCOPED_TRACE(change.what);
    TempFolder home;
    const fs::path folder = home.path() / "data";
    auto lock = BooksLock::take(folder);
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(BooksLock::take(folder).has_value()) << "a second program is kept out";
    // The books' own files coming and going leave the lock as it is.
    std::ofstream(folder / "tindo.db") << "books";
    fs::rename(folder / "tindo.db", folder / "tindo.writing");
    EXPECT_TRUE(lock->held());
    change.apply(folder);
    EXPECT_FALSE(lock->held());
    // Which is what lets a second program in.
    EXPECT_TRUE(BooksLock::take(folder).has_value());
  }
}

// After the lock file went, a second program can start on the same books. The first then
// takes no change at all, while it still answers reads; the second goes on as the one program.
// After a restart every change either of them acknowledged is in the books.
TEST(BooksLock, AProgramThatLostItsLockFileSavesNothingMore) {
  const json filter = {{"filter", json::object()}};
  for (const bool with_pin : {false, true}) {
    for (const PathChange& change : {kPathChanges[0], kPathChanges[1]}) {
      SCOPED_TRACE(
          std::string(with_pin ? "protected books, lock file " : "plain books, lock file ") +
          change.what);
      TempFolder home;
      std::set<int64_t> acknowledged;
      const auto save = [&](ServeProcess& tindo, int64_t amount) {
        const auto answer = tindo.invoke("save_transaction", {{"tx",
                                                               {{"date", "2026-06-01"},
                                                                {"kind", "expense"},
                                                                {"amount", amount},
                                                                {"account_id", 1}}}});
        if (answer.body.contains("ok")) acknowledged.insert(amount);
        return answer.body;
      };
      {
        ServeProcess first(home.path());
        ASSERT_TRUE(first.running()) << first.error_output();
        if (with_pin) first.ok("set_pin", {{"current", nullptr}, {"pin", "2468"}});
        save(first, 1);
        change.apply(data_folder_in(home.path()));

        ServeProcess second(home.path());
        ASSERT_TRUE(second.running()) << second.error_output();
        if (with_pin) {
          EXPECT_EQ(second.ok("unlock", {{"pin", "2468"}}), true);
        }
        for (int64_t i = 0; i < 5; ++i) {
          SCOPED_TRACE(i);
          EXPECT_EQ(save(first, 100 + i), json({{"error", kTaken}}));
          EXPECT_TRUE(save(second, 200 + i).contains("ok"));
        }
        EXPECT_FALSE(first.ok("list_transactions", filter).empty());
        EXPECT_EQ(first.error("save_business_profile", {{"profile", {{"name", "First"}}}}), kTaken);
        if (with_pin) {
          EXPECT_EQ(first.error("set_pin", {{"current", "2468"}, {"pin", "1357"}}), kTaken);
        } else {
          EXPECT_EQ(first.error("set_pin", {{"current", nullptr}, {"pin", "1357"}}), kTaken);
        }
        EXPECT_EQ(first.error("remove_pin", {{"current", "2468"}}), kTaken);
        first.kill_now();
        second.kill_now();
      }
      ServeProcess again(home.path());
      ASSERT_TRUE(again.running()) << again.error_output();
      if (with_pin) {
        EXPECT_EQ(again.ok("unlock", {{"pin", "2468"}}), true);
      }
      std::set<int64_t> stored;
      for (const json& tx : again.ok("list_transactions", filter))
        stored.insert(tx["amount"].get<int64_t>());
      EXPECT_EQ(stored, acknowledged);
      EXPECT_EQ(acknowledged.size(), 6u);
    }
  }
}

// When the data folder cannot be written, the owner reads what is wrong there and what to do
// before the next start; the program opens nothing.
TEST(BooksLock, AFolderThatCannotBeWrittenIsNamedWithWhatToDo) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& folder);
    const char* text;  // after the folder's path
    const char* path_tail;
    const char* start;  // before it
  };
  constexpr char kLockFileStart[] = "Failed to setup app: Tindo's lock file ";
  const Case cases[] = {
      {"the lock file is a folder",
       [](const fs::path& folder) { fs::create_directories(folder / "tindo.lock"); },
       " is a folder or a link. Remove it, then start Tindo again.", "/tindo.lock", kLockFileStart},
      {"the lock file is a link",
       [](const fs::path& folder) {
         fs::create_directories(folder);
         fs::create_symlink(folder / "elsewhere", folder / "tindo.lock");
       },
       " is a folder or a link. Remove it, then start Tindo again.", "/tindo.lock", kLockFileStart},
      {"a file stands where the folder should be",
       [](const fs::path& folder) {
         fs::create_directories(folder.parent_path());
         std::ofstream(folder) << "";
       },
       " (or a folder above it) should be. Move that file away, then start Tindo again.", "",
       "Failed to setup app: A file stands where Tindo's data folder "},
      {"a folder above it is a link to a place that is not there",
       [](const fs::path& folder) {
         fs::create_directory_symlink(folder.parent_path().parent_path() / "unplugged",
                                      folder.parent_path());
       },
       " is not there and could not be made: a folder above it is missing, or is a link to a "
       "place that is not there. Connect the disk that holds it, or make the folders above it "
       "again, then start Tindo again.",
       "", "Failed to setup app: Tindo's data folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home;
    const fs::path folder = data_folder_in(home.path());
    c.prepare(folder);
    ServeProcess tindo(home.path());
    EXPECT_FALSE(tindo.running());
    EXPECT_NE(tindo.exit_code(), 0);
    EXPECT_EQ(tindo.error_output(), c.start + folder.string() + c.path_tail + c.text + "\n");
  }
}

// Each reason the system gives says what is wrong and what the owner can do about it; none
// asks for another folder, which the owner cannot choose. Every reason a folder can give has a
// sentence of its own: only an error none of them names falls to the general one.
TEST(BooksLock, EachReasonTheFolderCannotBeWrittenHasItsSentence) {
  struct Reason {
    const char* what;
    std::vector<int> errors;
    const char* text;
  };
  const Reason reasons[] = {
      {"not allowed",
       {EACCES, EPERM},
       "Tindo is not allowed to write in its data folder /d/tindo. Make your user the owner of "
       "that folder and of the files in it, with the right to write, then start Tindo again."},
      {"read-only",
       {EROFS},
       "Tindo cannot save in its data folder /d/tindo: the disk it is on can only be read. Make "
       "that disk writable again (check it for errors if it changed by itself), then start "
       "Tindo again."},
      {"missing",
       {ENOENT},
       "Tindo's data folder /d/tindo is not there and could not be made: a folder above it is "
       "missing, or is a link to a place that is not there. Connect the disk that holds it, or "
       "make the folders above it again, then start Tindo again."},
      {"full",
       {ENOSPC, EDQUOT},
       "The disk that holds Tindo's data folder /d/tindo is full. Free some space on it, then "
       "start Tindo again."},
      {"a file in the way",
       {ENOTDIR, EEXIST},
       "A file stands where Tindo's data folder /d/tindo (or a folder above it) should be. Move "
       "that file away, then start Tindo again."},
      {"anything else",
       {EIO},
       "Tindo cannot save in its data folder /d/tindo (Input/output error). Check that the "
       "folder and the disk it is on can be written, then start Tindo again."},
  };
  std::set<std::string> sentences;
  for (const Reason& reason : reasons) {
    for (const int error : reason.errors) {
      SCOPED_TRACE(std::string(reason.what) + ", " + std::strerror(error));
      EXPECT_EQ(data_folder_text("/d/tindo", error), reason.text);
    }
    sentences.insert(reason.text);
  }
  EXPECT_EQ(sentences.size(), std::size(reasons));
}

// A books file that is a link to a file elsewhere is not opened: locking it later with a PIN
// would leave the plain books readable where the link points.
TEST(BooksLock, BooksBehindALinkAreNotOpened) {
  TempFolder home;
  const fs::path folder = data_folder_in(home.path());
  {
    ServeProcess first(home.path());
    ASSERT_TRUE(first.running()) << first.error_output();
    first.ok("save_business_profile", {{"profile", {{"name", "Linked"}}}});
  }
  const fs::path elsewhere = home.path() / "elsewhere.db";
  fs::rename(folder / "tindo.db", elsewhere);
  fs::create_symlink(elsewhere, folder / "tindo.db");
  const auto size = fs::file_size(elsewhere);
  ServeProcess tindo(home.path());
  EXPECT_FALSE(tindo.running());
  EXPECT_NE(tindo.exit_code(), 0);
  EXPECT_EQ(tindo.error_output(),
            "Failed to setup app: Tindo's books file " + (folder / "tindo.db").string() +
                " is a link to " + elsewhere.string() +
                ". Tindo keeps its books only in its own folder, so that a PIN locks them "
                "wherever they are: close Tindo, move that file in place of the link, then "
                "start Tindo again.\n");
  EXPECT_TRUE(fs::is_symlink(folder / "tindo.db"));
  EXPECT_EQ(fs::file_size(elsewhere), size);
}

}  // namespace
}  // namespace tindo
