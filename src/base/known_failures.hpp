#pragma once

#include <exception>
#include <string_view>

namespace tindo {

// Library and system messages that are no sentence, and the owner's sentences in their place.

constexpr char kDatabaseBusyText[] = "Database is busy, try again";
constexpr char kDamagedFileText[] = "The data file is damaged. Restore your latest backup.";

// The owner's sentence in place of a library or system message that is none ("integer
// overflow", "database or disk is full", "std::bad_alloc", …), or nullptr when `message` is
// not one of them.
const char* known_failure_sentence(std::string_view message);

// Call only inside a catch block for `failure`: throws Error(its sentence) when its message
// is a known failure, and rethrows it unchanged otherwise.
[[noreturn]] void rethrow_known_failure(const std::exception& failure);

}  // namespace tindo
