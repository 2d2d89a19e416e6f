/*
 * Tests what stands between a caller and the body of a command: the command table, lookup by name,
 * the reading of arguments and the wording of errors. Arguments are checked first and the lock
 * second, and the tests pin that order by which error comes out. The table and reader tests need
 * no books, while the frame tests call commands on the fixture's books.
 */
#include <gtest/gtest.h>

#include <set>

#include "books/settings.hpp"
#include "support/books.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::BooksTest;

// Walks the whole table, so a new command is held to these rules as soon as it is listed.
TEST(CommandTable, NamesAreUniqueSnakeCaseAndArgumentsRead) {
  std::set<std::string> names;
  for (const Command& command : command_table()) {
    SCOPED_TRACE(command.name);
    EXPECT_TRUE(names.insert(command.name).second) << "listed twice";
    for (const char* c = command.name; *c != '\0'; ++c) {
      EXPECT_TRUE((*c >= 'a' && *c <= 'z') || *c == '_') << "not snake_case";
    }
    EXPECT_NE(command.body, nullptr);
    for (const ArgSpec& arg : command.args) EXPECT_NE(arg.check, nullptr);
    // The rule runs one way: a Generic command has to be Sync, but a Sync command may use another
    // frame.
    if (command.frame == Frame::Generic) {
      EXPECT_EQ(command.run_as, RunAs::Sync) << "tasks take the mutex per step";
    }
  }
}

TEST(CommandTable, MatchesNamesExactly) {
  EXPECT_NE(find_command("bootstrap"), nullptr);
  // Near misses in case, trailing space and length, plus the empty name: lookup neither folds,
  // trims nor accepts a prefix.
  for (const char* name : {"Bootstrap", "bootstrap ", "boot", "BOOTSTRAP", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(find_command(name), nullptr);
  }
  EXPECT_EQ(command_not_found_text("Bootstrap"), "Command Bootstrap not found");
}

TEST(ErrorTexts, LibraryMessagesBecomeSentencesThatSayWhatToDo) {
  // The mapping sees only the message text. Known library messages are replaced, and the last rows
  // show that other text passes through as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"std::bad_alloc",
       "There is not enough memory for this. Close other programs, then try again."},
      {"no such column: ref",
       "The books are missing part of their tables. Restore your latest backup."},
      {"cannot VACUUM from within a transaction", "Database is busy, try again"},
      {"unable to open database file",
       "Could not open or create the file. Check that its folder exists and can be written, "
       "then try again."},
      {"disk I/O error", "The disk could not be read or written. Check the disk, then try again."},
      {"database or disk is full", "The disk is full. Free some space, then try again."},
      {"output file already exists", "A file of that name already exists. Choose another name."},
      {"integer overflow", "That amount is too large"},
      {"database disk image is malformed", "The data file is damaged. Restore your latest backup."},
      // A BEGIN inside a transaction is a mistake in the program, not a busy database: it
      // shows as itself, so a test that meets it fails loudly.
      {"cannot start a transaction within a transaction",
       "cannot start a transaction within a transaction"},
      // The owner's own sentences pass unchanged.
      {"That file is not a Tindo backup", "That file is not a Tindo backup"},
      {"Tindo is locked. Enter your PIN first.", "Tindo is locked. Enter your PIN first."},
  };
  for (const auto& [message, expected] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(owner_error_text(message), expected);
  }
}

class CommandFrameTest : public BooksTest {};

TEST_F(CommandFrameTest, EchoedValuesAreCut) {
  // A million characters make an uncut echo obvious against the limit of 400 bytes used below.
  const std::string huge(1000000, 'x');
  // The month has the wrong type and x is a key the command does not know. The full text is
  // compared, so the huge value must not appear in it at all.
  const std::string argument_error = error("summary", {{"month", 5}, {"x", huge}});
  EXPECT_EQ(argument_error,
            "invalid args `month` for command `summary`: invalid type: integer `5`, expected a "
            "string");
  // Now the huge value is itself the wrong one, so it is echoed. The text must still name the key
  // and show how the value begins.
  const std::string wrong_kind = error("archive_account", {{"id", huge}});
  EXPECT_LT(wrong_kind.size(), 400u);
  EXPECT_TRUE(
      wrong_kind.starts_with("invalid args `id` for command `archive_account`: invalid "
                             "type: string \"xxxx"))
      << wrong_kind.substr(0, 200);
  EXPECT_LT(error("summary", {{"month", huge}}).size(), 400u);
  EXPECT_LT(command_not_found_text(huge).size(), 400u);
}

TEST_F(CommandFrameTest, ArgumentErrorsNameTheKeyAndTheCommand) {
  // With both keys missing only currency is named, so one error is reported at a time. A null for
  // a required string counts as a wrong type, not as a missing key.
  const std::pair<json, std::string> cases[] = {
      {json::object(),
       "invalid args `currency` for command `save_locale`: command save_locale missing "
       "required key currency"},
      {{{"currency", "UGX"}},
       "invalid args `language` for command `save_locale`: command save_locale missing "
       "required key language"},
      {{{"currency", 5}, {"language", "en"}},
       "invalid args `currency` for command `save_locale`: invalid type: integer `5`, expected "
       "a string"},
      {{{"currency", nullptr}, {"language", "en"}},
       "invalid args `currency` for command `save_locale`: invalid type: null, expected a "
       "string"},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(args.dump());
    EXPECT_EQ(error("save_locale", args), expected);
  }
  // The third case carries a good language and the second a good currency; neither may leave a
  // currency stored.
  EXPECT_FALSE(get_meta(db(), "currency").has_value());
}

TEST_F(CommandFrameTest, RecordFieldsDecodeStrictly) {
  // Inside a record the error names both the argument and the missing field, while a string in
  // place of the record is refused as a whole.
  EXPECT_EQ(error("save_business_profile", {{"profile", {{"kind", "shop"}}}}),
            "invalid args `profile` for command `save_business_profile`: missing field `name`");
  EXPECT_EQ(error("save_business_profile", {{"profile", "Mama Rose"}}),
            "invalid args `profile` for command `save_business_profile`: invalid type: string "
            "\"Mama Rose\", expected struct Profile");
}

TEST(ArgumentReaders, IntegersMustBeJsonIntegers) {
  // Nothing is converted: "12" is not parsed and 1.5 is not rounded. 18446744073709551615 is an
  // integer but larger than a signed 64-bit value can hold, so it gives an invalid value, not an
  // invalid type.
  const std::pair<json, const char*> cases[] = {
      {json("12"), "invalid type: string \"12\", expected i64"},
      {json(1.5), "invalid type: floating point `1.5`, expected i64"},
      {json(true), "invalid type: boolean `true`, expected i64"},
      {json(18446744073709551615ull),
       "invalid value: integer `18446744073709551615`, expected i64"},
      {json::array(), "invalid type: sequence, expected i64"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.dump());
    try {
      read_integer(value);
      // Reached only when read_integer returns, so a wrongly accepted value fails the test instead
      // of slipping past the catch.
      ADD_FAILURE() << "accepted";
    } catch (const JsonMismatch& e) {
      EXPECT_STREQ(e.what(), expected);
    }
  }
  // The smallest value is written as a subtraction because C++ reads the digits before the minus
  // sign, and 9223372036854775808 does not fit a long long.
  EXPECT_EQ(read_integer(json(-9223372036854775807LL - 1)), INT64_MIN);
  EXPECT_EQ(read_integer(json(9223372036854775807LL)), INT64_MAX);
}

TEST_F(CommandFrameTest, UnknownKeysAreIgnored) {
  const Json locale = ok("save_locale", {{"currency", "KES"}, {"language", "sw"}, {"x", {1, 2}}});
  EXPECT_EQ(locale.dump(),
            R"({"currency":"KES","currency_name":"Kenya shillings","language":"sw"})");
  // Puts the currency back to UGX. The published currency is not part of this test's books, so KES
  // could otherwise reach a later test in the same process.
  ok("save_locale", {{"currency", "UGX"}, {"language", "en"}});
}

TEST_F(CommandFrameTest, LockedBooksRefuseDataCommandsAfterTheArguments) {
  app().locked = true;
  EXPECT_EQ(error("bootstrap"), "Tindo is locked. Enter your PIN first.");
  EXPECT_EQ(error("save_locale", {{"currency", "KES"}, {"language", "en"}}),
            "Tindo is locked. Enter your PIN first.");
  // The same locked books now report the missing language, which shows that arguments are read
  // before the lock is checked.
  EXPECT_EQ(error("save_locale", {{"currency", "KES"}}),
            "invalid args `language` for command `save_locale`: command save_locale missing "
            "required key language");
  // This command answers even while locked, and the reply must be the same once the books are
  // open.
  const Json location = ok("data_location");
  EXPECT_TRUE(location.get<std::string>().ends_with("/tindo.db"));
  app().locked = false;
  EXPECT_TRUE(ok("data_location") == location);
}

}  // namespace
}  // namespace tindo
