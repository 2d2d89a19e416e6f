#pragma once

#include <functional>
#include <string_view>

#include "base/json_read.hpp"

namespace tindo {

// Walks a JSON object text without building its values: `member` gets each top-level key and
// the member's value as its own JSON text (views into `text`, in text order; a repeated key
// comes again). The whole text is checked as JSON is (strings, escapes, UTF-8, nesting), and
// the walk answers false when it is not one object, and also for what it leaves to the full
// parser: a number with a fraction or an exponent or past 64 bits, a key with an escape, a
// byte-order mark. After false, the members already handed out mean nothing.
[[nodiscard]] bool scan_object_members(
    std::string_view text, const std::function<void(std::string_view, std::string_view)>& member);

// One value text the walk handed out, as the full parser reads it.
JsonValue member_value(std::string_view value);

}  // namespace tindo
