#include "base/known_failures.hpp"

#include "base/error.hpp"
#include "base/money.hpp"

namespace tindo {
namespace {

constexpr char kDiskFullText[] = "The disk is full. Free some space, then try again.";
constexpr char kDiskErrorText[] =
    "The disk could not be read or written. Check the disk, then try again.";
constexpr char kCannotOpenText[] =
    "Could not open or create the file. Check that its folder exists and can be written, then "
    "try again.";
constexpr char kNoMemoryText[] =
    "There is not enough memory for this. Close other programs, then try again.";
constexpr char kFileExistsText[] = "A file of that name already exists. Choose another name.";
constexpr char kReadOnlyText[] =
    "Tindo cannot write its data file. Check the folder's permissions, then try again.";
constexpr char kMissingTablesText[] =
    "The books are missing part of their tables. Restore your latest backup.";

// Library and system messages that are no sentence for the owner, and what the owner reads
// instead. A `prefix` entry matches every message that begins with its text.
// "cannot start a transaction within a transaction" is deliberately absent: every body nests
// with Savepoint, so that message is a mistake in the program and must show as itself.
struct KnownFailure {
  std::string_view message;
  bool prefix;
  const char* sentence;
};
constexpr KnownFailure kKnownFailures[] = {
    // SQLite's SUM() refuses to wrap past 64 bits.
    {"integer overflow", false, kAmountTooLargeText},
    {"database or disk is full", false, kDiskFullText},
    {"disk I/O error", false, kDiskErrorText},
    {"unable to open database file", false, kCannotOpenText},
    {"cannot VACUUM", true, kDatabaseBusyText},
    {"cannot commit transaction", true, kDatabaseBusyText},
    {"database is locked", false, kDatabaseBusyText},
    {"database table is locked", true, kDatabaseBusyText},
    {"output file already exists", false, kFileExistsText},
    {"std::bad_alloc", false, kNoMemoryText},
    {"out of memory", false, kNoMemoryText},
    {"attempt to write a readonly database", false, kReadOnlyText},
    {"no such column: ", true, kMissingTablesText},
    {"no such table: ", true, kMissingTablesText},
    {"database disk image is malformed", false, kDamagedFileText},
    {"file is not a database", false, kDamagedFileText},
};

}  // namespace

const char* known_failure_sentence(std::string_view message) {
  for (const KnownFailure& known : kKnownFailures) {
    const bool match = known.prefix ? message.starts_with(known.message) : message == known.message;
    if (match) return known.sentence;
  }
  return nullptr;
}

void rethrow_known_failure(const std::exception& failure) {
  if (const char* sentence = known_failure_sentence(failure.what())) throw Error(sentence);
  throw;
}

}  // namespace tindo
