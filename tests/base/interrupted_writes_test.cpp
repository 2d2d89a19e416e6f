#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "base/destination.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) out.insert(entry.path().filename());
  return out;
}

// Runs `write(n)` for n = 0, 1, 2, … in a child process and kills it with SIGKILL at a random
// moment after the first write went through. Answers whether the child died of the kill.
bool kill_while_writing(std::mt19937& random, const std::function<void(int)>& write) {
  int started[2];
  if (::pipe(started) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(started[0]);
    try {
      for (int n = 0;; ++n) {
        write(n);
        if (n == 0) (void)!::write(started[1], "x", 1);
      }
    } catch (const std::exception&) {
      ::_exit(1);
    }
  }
  ::close(started[1]);
  char mark = 0;
  const bool wrote = ::read(started[0], &mark, 1) == 1;  // one write went through
  ::close(started[0]);
  // The moment of the kill: anywhere inside the writes that follow.
  if (wrote) std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
  ::kill(child, SIGKILL);
  int status = 0;
  return ::waitpid(child, &status, 0) == child && wrote && WIFSIGNALED(status);
}

// A child process writes `target` whole again and again, each time all of one letter, through
// the chosen-place writer, and is killed with SIGKILL at a random moment: afterwards nothing
// but the target is in its folder, and the target is one whole write.
TEST(InterruptedWrites, AKillLeavesNoTemporaryAndTheTargetWhole) {
  testing::TempHome home;
  const fs::path folder = home.root() / "chosen";
  fs::create_directories(folder);
  const fs::path target = folder / "report.csv";
  constexpr size_t kSize = size_t{1} << 20;
  write_to_user_path(read_env(), target.string(), std::string(kSize, 'a'));
  std::mt19937 random(2024);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(kill_while_writing(random, [&](int n) {
      write_to_user_path(read_env(), target.string(),
                         std::string(kSize, static_cast<char>('b' + n % 20)));
    }));

    // The target is one whole write. A kill in the moment between a finished temporary taking
    // its name and its rename can leave it, whole, and the next write takes it away.
    const auto bytes = read_file(target);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), kSize);
    EXPECT_EQ(bytes->find_first_not_of(bytes->front()), std::string::npos) << "a mixed file";
    for (const std::string& name : names_in(folder)) {
      if (name != "report.csv") {
        EXPECT_TRUE(name.ends_with(".whole")) << name;
      }
    }
    write_to_user_path(read_env(), target.string(), std::string(kSize, 'a'));
    EXPECT_EQ(names_in(folder), std::set<std::string>{"report.csv"});
  }
}

// The same for a copy written under a new free name (a backup into Downloads): every copy the
// kill leaves visible is whole, and nothing is left under a copy's name half written.
TEST(InterruptedWrites, AKillLeavesEveryNewCopyWhole) {
  TempFolder home;
  const fs::path folder = home.path();
  constexpr size_t kSize = size_t{1} << 20;
  std::mt19937 random(2025);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(kill_while_writing(random, [&](int n) {
      // Written in pieces, as a copy is, so that a kill can fall between two of them.
      const std::vector<uint8_t> piece(kSize / 256, static_cast<uint8_t>('a' + n % 20));
      write_new_file(folder / ("copy-" + std::to_string(n) + ".db"), 0600, [&](FileSink& sink) {
        for (int i = 0; i < 256; ++i) sink.write(piece);
      });
    }));

    for (const std::string& name : names_in(folder)) {
      if (name.starts_with(".")) {
        EXPECT_TRUE(name.ends_with(".whole")) << name;
        continue;
      }
      const auto bytes = read_file(folder / name);
      ASSERT_TRUE(bytes) << name;
      ASSERT_EQ(bytes->size(), kSize) << name;
      EXPECT_EQ(bytes->find_first_not_of(bytes->front()), std::string::npos) << name;
    }
    // The next copy clears what the kill left, and takes a name of its own.
    const fs::path next = write_new_file(
        folder / "copy-0.db", 0600, [](FileSink& sink) { sink.write(std::vector<uint8_t>{'z'}); });
    EXPECT_EQ(next, folder / "copy-0-2.db");
    EXPECT_EQ(read_file(next), "z");
    for (const std::string& name : names_in(folder)) EXPECT_FALSE(name.starts_with(".")) << name;
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
  }
}

// Where a temporary kept a name (a writer that hands its file to a library by name, or a file
// system without unnamed files), the next write in that folder removes the ones whose writer
// has ended, and only those.
TEST(InterruptedWrites, TemporariesOfEndedWritersAreRemovedNextTime) {
  TempFolder home;
  const fs::path folder = home.path();
  const auto make = [&](const std::string& name, int minutes_old) {
    const fs::path path = folder / name;
    std::ofstream(path) << "left over";
    const auto when = fs::file_time_type::clock::now() - std::chrono::minutes(minutes_old);
    fs::last_write_time(path, when);
    return path;
  };
  const fs::path ended = make(".tindo-00112233aabbccdd.writing", 5);
  const fs::path fresh = make(".tindo-0011223344556677.writing", 0);
  const fs::path in_use = make(".tindo-8899aabbccddeeff.writing", 5);
  const fs::path other = make("notes.writing", 5);
  // The journals SQLite kept beside temporaries it filled by name go with their temporaries.
  make(ended.filename().string() + "-journal", 5);
  make(".tindo-0123456789abcdef.whole-journal", 5);  // its temporary is already gone
  const fs::path in_use_journal = make(in_use.filename().string() + "-journal", 5);
  // A live writer holds its temporary's lock.
  const UniqueFd holder(::open(in_use.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(holder.get(), LOCK_EX), 0);

  write_file_replacing(folder / "report.csv", "new");

  EXPECT_EQ(names_in(folder),
            (std::set<std::string>{"report.csv", fresh.filename(), in_use.filename(),
                                   in_use_journal.filename(), other.filename()}));

  // A file a library fills by its name keeps the write whole too.
  write_through_temporary(folder / "copy.db", 0600, [](FileSink& sink) {
    const UniqueFd named(::open(sink.name().c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(named.valid());
    write_all(named.get(), std::vector<uint8_t>{'d', 'b'});
  });
  EXPECT_EQ(read_file(folder / "copy.db"), "db");
  EXPECT_EQ(names_in(folder).size(), 6u);
}

}  // namespace
}  // namespace tindo
