#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "momo/keywords.hpp"

namespace tindo {

// The name of the seeded spending category whose keywords the text holds ("Utilities" for
// "UMEME YAKA TOKEN"), the earliest rule winning; nothing when no keyword occurs. Keywords
// are plain substrings of the lower-cased text padded with one blank at each end.
std::optional<std::string> category_hint_from_text(std::string_view text);

// The same for a text already lower-cased, which spares a reader that holds its text in
// lower case the work of doing it again.
std::optional<std::string> category_hint_from_lower(std::string_view lower);

// The same for a payee and a message text, both lower-cased, read as the payee, a blank and
// the message (a keyword is looked for in each of the two, not across them).
std::optional<std::string> category_hint_from_words(std::string_view payee_lower,
                                                    std::string_view lower);

// The same, where `words` holds the pairs of bytes of the message `lower` was made from by
// turning stretches of it into blanks (or of `lower` itself): a keyword whose pieces between
// blanks are not all there is passed over without a search, as most are.
std::optional<std::string> category_hint_from_words(std::string_view payee_lower,
                                                    std::string_view lower,
                                                    const KeywordText& words);

}  // namespace tindo
