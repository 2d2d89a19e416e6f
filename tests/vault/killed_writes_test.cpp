#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "books/settings.hpp"
#include "vault/pin.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kBooksPin[] = "2468";

class KilledWrites : public testing::VaultTest {
 protected:
  // Runs the command in a child of this test that is killed outright in the worst moment of
  // its write of the books' file: the new file is whole and has its name, and is about to
  // replace the data file. Answers whether the kill came there.
  bool killed_while_writing(const std::string& command, const json& args) {
    const pid_t child = ::fork();
    if (child == 0) {
      app().vault_tuning.before_books_replaced = [] { ::kill(::getpid(), SIGKILL); };
      (void)call(command, args);
      ::_exit(0);  // no write of the books' file came
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  std::string business_name() { return ok("bootstrap")["business"]["name"].get<std::string>(); }
};

// A kill in any write of the data file, then a start: the data file is the one from before the
// write, and nothing else is left beside it: no temporary, and no plain image of books that
// still ask for their PIN.
TEST_F(KilledWrites, AStartAfterAKilledWriteFindsNothingBesideTheBooks) {
  enum class Books { Plain, PlainWithPin, Protected };
  struct Write {
    const char* what;
    Books books;
    const char* command;
    json args;
    const char* pin_after;  // the PIN the books ask for after the start
  };
  const Write writes[] = {
      {"a save",
       Books::Protected,
       "save_business_profile",
       {{"profile", {{"name", "Later"}}}},
       kBooksPin},
      {"a PIN change",
       Books::Protected,
       "set_pin",
       {{"current", kBooksPin}, {"pin", "1357"}},
       kBooksPin},
      // Plain books keep the PIN the call stored before it sealed them.
      {"the first PIN, which protects the books",
       Books::Plain,
       "set_pin",
       {{"current", nullptr}, {"pin", "1357"}},
       "1357"},
      {"protecting books that have a PIN",
       Books::PlainWithPin,
       "protect_file",
       {{"pin", kBooksPin}},
       kBooksPin},
      {"removing the PIN", Books::Protected, "remove_pin", {{"current", kBooksPin}}, kBooksPin},
  };
  for (const Write& write : writes) {
    SCOPED_TRACE(write.what);
    ok("save_business_profile", {{"profile", {{"name", "Before"}}}});
    if (write.books == Books::PlainWithPin) store_pin(db(), std::nullopt, kBooksPin);
    if (write.books == Books::Protected) protect_with_pin(kBooksPin);
    const auto before = file_bytes();

    ASSERT_TRUE(killed_while_writing(write.command, write.args));
    restart();
    EXPECT_EQ(names_beside_books(), std::vector<std::string>{});
    if (write.books == Books::Protected) {
      EXPECT_TRUE(file_bytes() == before);
    } else {
      EXPECT_EQ(file_head(), "SQLite f");
    }
    EXPECT_EQ(ok("unlock", {{"pin", write.pin_after}}), true);
    EXPECT_EQ(business_name(), "Before");
    // Back to plain books without a PIN for the next row.
    ok("remove_pin", {{"current", write.pin_after}});
    ASSERT_EQ(file_head(), "SQLite f");
  }
}

// What kills left beside the books, by this version or an earlier one (which wrote through one
// fixed sibling), goes at the next start, however young; other files stay.
TEST_F(KilledWrites, AStartRemovesWhatKilledWritesLeft) {
  ok("save_business_profile", {{"profile", {{"name", "Kept"}}}});
  const fs::path folder = db_path().parent_path();
  const auto plain_image = file_bytes();
  protect_with_pin(kBooksPin);
  const auto leave = [&](const std::string& name) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(plain_image.data()),
               static_cast<std::streamsize>(plain_image.size()));
  };
  leave("tindo.writing");
  leave(".tindo-0011223344556677.whole");
  leave(".tindo-8899aabbccddeeff.writing");
  leave(".tindo-8899aabbccddeeff.writing-journal");
  leave("notes.txt");
  restart();
  EXPECT_EQ(names_beside_books(), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(ok("unlock", {{"pin", kBooksPin}}), true);
  EXPECT_EQ(business_name(), "Kept");
}

}  // namespace
}  // namespace tindo
