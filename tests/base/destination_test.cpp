#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "base/clock.hpp"
#include "base/destination.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Destination, DefaultGoesToDownloadsUnderTheStamp) {
  testing::TempHome home;
  Clock::set_local_now("2026-03-15 09:05:00");
  EXPECT_EQ(file_stamp(), "20260315-0905");
  const std::string path =
      save_to_destination(read_env(), std::nullopt, "Tindo-" + file_stamp() + ".csv", "a");
  EXPECT_EQ(path, (home.downloads() / "Tindo-20260315-0905.csv").string());
  save_to_destination(read_env(), std::nullopt, "Tindo-" + file_stamp() + ".csv", "b");
  EXPECT_EQ(read_file(path), "b");
  // Downloads is shared with other programs: what the books put there is the owner's alone.
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Destination, RefusesTheDataFolderHoweverItIsNamed) {
  testing::TempHome home;
  const auto data = data_folder(read_env());
  write_file_replacing(data / "tindo.db", "the books");
  const auto outside = home.root() / "out";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directory_symlink(data, outside / "link");
  std::filesystem::create_symlink(data / "tindo.db", outside / "books.csv");
  const std::string places[] = {
      (data / "tindo.db").string(),
      (data / "new.csv").string(),
      data.string(),
      (outside / "link" / "tindo.db").string(),
      (outside / "link" / ".." / data.filename() / "x.csv").string(),
      (outside / "books.csv").string(),
      (data / ".." / ".." / data.parent_path().filename() / data.filename() / "x").string(),
  };
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    EXPECT_EQ(error_of([&] { save_to_destination(read_env(), place, "unused", "csv"); }),
              "Choose a place outside Tindo's own data folder. Saving there would overwrite "
              "your books.");
  }
  EXPECT_EQ(read_file(data / "tindo.db"), "the books");
  EXPECT_EQ(save_to_destination(read_env(), (outside / "fine.csv").string(), "unused", "csv"),
            (outside / "fine.csv").string());
}

TEST(Destination, ChosenPathsAndFileUrls) {
  testing::TempFolder folder;
  const auto target = folder.path() / "my books.csv";
  EXPECT_EQ(save_to_destination(read_env(), target.string(), "unused", "first"), target.string());
  EXPECT_EQ(save_to_destination(read_env(), target.string(), "unused", "second"), target.string());
  EXPECT_EQ(read_file(target), "second");

  std::string url = "file://" + (folder.path() / "my%20books.csv").string();
  EXPECT_EQ(save_to_destination(read_env(), url, "unused", "third"), url);
  EXPECT_EQ(read_file(target), "third");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "my books.csv.writing"));
}

TEST(Destination, RefusesWhatIsNotALocalFile) {
  testing::TempFolder folder;
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.com/x.csv", "cannot use a URL to load files on desktop and iOS"},
      {"ftp://host/x", "cannot use a URL to load files on desktop and iOS"},
      {"file://otherhost/x.csv", "invalid file URL"},
      {"file:x.csv", "invalid file URL"},
  };
  for (const auto& [destination, expected] : cases) {
    SCOPED_TRACE(destination);
    EXPECT_EQ(error_of([&] { write_to_user_path(read_env(), destination, "x"); }), expected);
  }
  const auto missing = folder.path() / "no-such-folder" / "x.csv";
  EXPECT_EQ(error_of([&] { write_to_user_path(read_env(), missing.string(), "x"); }),
            "That file or folder is not there. Check the name and the folder, then try again.");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no-such-folder"));
}

TEST(Destination, AFailedWriteKeepsTheOldFile) {
  testing::TempFolder folder;
  const auto target = folder.path() / "keep.csv";
  write_to_user_path(read_env(), target.string(), "precious");
  // A file size limit makes the write fail halfway, before the rename.
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 4;
  ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error =
      error_of([&] { write_to_user_path(read_env(), target.string(), "new and longer"); });
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(error,
            "Tindo could not use the file (File too large). Try again, or choose another place.");
  EXPECT_EQ(read_file(target), "precious");
  // Nor is a half-written temporary left beside it.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"keep.csv"});
}

TEST(Destination, APlantedWritingLinkIsNeverFollowed) {
  testing::TempHome home;
  const auto folder = home.root() / "shared";
  std::filesystem::create_directories(folder);
  const auto victim = home.root() / "victim.txt";
  write_file_replacing(victim, "untouched");
  downloads_folder(read_env());
  struct Row {
    const char* writer;
    std::filesystem::path written;
    std::function<void()> write;
  };
  const Row rows[] = {
      {"chosen place", folder / "report.csv",
       [&] { write_to_user_path(read_env(), (folder / "report.csv").string(), "report"); }},
      {"Downloads", home.downloads() / "export.csv",
       [&] { save_to_destination(read_env(), std::nullopt, "export.csv", "report"); }},
      {"private file", folder / "private.bin",
       [&] { write_file_replacing(folder / "private.bin", "report"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.writer);
    // The temporary's old, guessable name points at someone else's file.
    auto planted = row.written;
    planted += ".writing";
    std::filesystem::create_symlink(victim, planted);
    row.write();
    EXPECT_EQ(read_file(row.written), "report");
    EXPECT_EQ(read_file(victim), "untouched");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
  }
}

TEST(Destination, OnlyAFileOrAFreeNameIsAPlaceToSave) {
  testing::TempFolder folder;
  const auto fifo = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto inside = folder.path() / "a folder";
  std::filesystem::create_directory(inside);
  const auto null_link = folder.path() / "null.csv";
  std::filesystem::create_symlink("/dev/null", null_link);
  const auto folder_link = folder.path() / "folder.csv";
  std::filesystem::create_directory_symlink(inside, folder_link);
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/null", "Choose a file to save to: /dev/null is not a file."},
      {fifo.string(), "Choose a file to save to: " + fifo.string() + " is not a file."},
      {inside.string(), "Choose a file to save to: " + inside.string() + " is not a file."},
      {null_link.string(), "Choose a file to save to: " + null_link.string() + " is not a file."},
      {"file://" + folder_link.string(),
       "Choose a file to save to: " + folder_link.string() + " is not a file."},
      {"report.pdf",
       "Choose where to save with a full path: report.pdf does not say which folder."},
  };
  for (const auto& [destination, expected] : cases) {
    SCOPED_TRACE(destination);
    EXPECT_EQ(error_of([&] { save_to_destination(read_env(), destination, "unused", "x"); }),
              expected);
  }
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(null_link));
  EXPECT_TRUE(std::filesystem::is_empty(inside));
  EXPECT_FALSE(std::filesystem::exists("report.pdf"));
}

TEST(Folders, AreCreatedPrivate) {
  testing::TempHome home;
  const auto data = data_folder(read_env());
  struct stat info {};
  ASSERT_EQ(::stat(data.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(data, home.data());
}

}  // namespace
}  // namespace tindo
