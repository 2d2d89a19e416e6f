/*
 * Checks where exported text may be written and what is left on disk afterwards.
 * save_to_destination picks Downloads when no place is given and refuses places inside the data
 * folder, and write_to_user_path is tested directly for bad addresses and failed writes. Temporary
 * folders keep the real home out of it, and the results are read back from disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/destination.hpp"
#include "base/clock.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

// Turns a thrown exception into its text so that refusals can be compared as strings. The fixed
// text for no exception makes a call that wrongly succeeds fail the comparison.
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
  // The stamp stops at the minute, so 09:05:00 gives 20260315-0905. The second save below gets the
  // same name and replaces the first file.
  Clock::set_local_now("2026-03-15 09:05:00");
  EXPECT_EQ(file_stamp(), "20260315-0905");
  const std::string path = save_to_destination(std::nullopt, "Tindo-" + file_stamp() + ".csv", "a");
  EXPECT_EQ(path, (home.downloads() / "Tindo-20260315-0905.csv").string());
  save_to_destination(std::nullopt, "Tindo-" + file_stamp() + ".csv", "b");
  EXPECT_EQ(read_file(path), "b");
  // Downloads is shared with other programs: what the books put there is the owner's alone.
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and keeps the permissions; 0600 lets only the
  // owner read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Destination, RefusesTheDataFolderHoweverItIsNamed) {
  testing::TempHome home;
  const auto data = data_folder();
  write_file_replacing(data / "tindo.db", "the books");
  const auto outside = home.root() / "out";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directory_symlink(data, outside / "link");
  std::filesystem::create_symlink(data / "tindo.db", outside / "books.csv");
  // The same folder is reached by plain paths, through a linked folder, through a linked file with
  // a harmless name, and by climbing out with .. and back in. A comparison of path text alone
  // would miss several of these. A new file and the folder itself are refused as well.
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
    EXPECT_EQ(error_of([&] { save_to_destination(place, "unused", "csv"); }),
              "Choose a place outside Tindo's own data folder. Saving there would overwrite "
              "your books.");
  }
  EXPECT_EQ(read_file(data / "tindo.db"), "the books");
  // The folder that holds the links is itself allowed; only places that lead into the data folder
  // are refused.
  EXPECT_EQ(save_to_destination((outside / "fine.csv").string(), "unused", "csv"),
            (outside / "fine.csv").string());
}

TEST(Destination, ChosenPathsAndFileUrls) {
  testing::TempFolder folder;
  const auto target = folder.path() / "my books.csv";
  EXPECT_EQ(save_to_destination(target.string(), "unused", "first"), target.string());
  EXPECT_EQ(save_to_destination(target.string(), "unused", "second"), target.string());
  EXPECT_EQ(read_file(target), "second");

  // The %20 is decoded to a space for the file on disk, but the reply gives back the address as
  // the caller wrote it.
  std::string url = "file://" + (folder.path() / "my%20books.csv").string();
  EXPECT_EQ(save_to_destination(url, "unused", "third"), url);
  EXPECT_EQ(read_file(target), "third");
  // The text goes first to a sibling ending in .writing, which must be gone once the save is done.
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
    EXPECT_EQ(error_of([&] { write_to_user_path(destination, "x"); }), expected);
  }
  // A missing parent folder is reported and not created, so a mistyped path leaves nothing behind.
  const auto missing = folder.path() / "no-such-folder" / "x.csv";
  EXPECT_EQ(error_of([&] { write_to_user_path(missing.string(), "x"); }),
            "That file or folder is not there. Check the name and the folder, then try again.");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no-such-folder"));
}

TEST(Destination, AFailedWriteKeepsTheOldFile) {
  testing::TempFolder folder;
  const auto target = folder.path() / "keep.csv";
  write_to_user_path(target.string(), "precious");
  // A folder in the way of the temporary sibling makes the write fail before the rename.
  std::filesystem::create_directory(folder.path() / "keep.csv.writing");
  // Only the fact of an error matters here, not its wording; the old content below is the real
  // check.
  EXPECT_NE(error_of([&] { write_to_user_path(target.string(), "new"); }), "(no error)");
  EXPECT_EQ(read_file(target), "precious");
}

TEST(Folders, AreCreatedPrivate) {
  testing::TempHome home;
  const auto data = data_folder();
  struct stat info {};
  ASSERT_EQ(::stat(data.c_str(), &info), 0);
  // 0700 gives the owner full use of the folder and others none.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(data, home.data());
}

}  // namespace
}  // namespace tindo
