#pragma once

// A message prepared once for every stage that reads it: its texts, its words, its sentences and
// the confirmation inside it. The stages read views of these; none prepares a text of its own.

#include <optional>
#include <string>
#include <string_view>

#include "momo/keywords.hpp"
#include "momo/message/amounts.hpp"
#include "momo/message/sentences.hpp"
#include "momo/message/text.hpp"

namespace tindo::message {

// A pasted message without what surrounded it (quote marks, a forward mark, the date stamp and
// the sender's name above it in either order, a phone link, a closing mark), its white space
// made single blanks and its appended adverts set apart by a full stop; with its lower case and
// the body read for the movement, after any greeting before its code. Neither copied nor moved:
// its views point into it.
struct PreparedMessage {
  explicit PreparedMessage(std::string_view pasted);
  PreparedMessage(const PreparedMessage&) = delete;
  PreparedMessage& operator=(const PreparedMessage&) = delete;

  // The date and time pasted beside the message, or empty: its date stands in only for a
  // message that names none.
  std::string_view stamp;
  // The service the sender's name above the message names, where one stood there.
  std::optional<std::string_view> sender;
  std::string text;
  std::string lower_text;
  KeywordText lower;
  // Where the body begins: past a greeting, which is ASCII, so its lower case takes its bytes'
  // places and the body's lower case is a view of the whole's.
  size_t greeting = 0;
  std::string_view body;
  std::string_view body_lower;
  const KeywordText& body_words() const { return greeted_ ? *greeted_ : lower; }
  SearchText body_search;

 private:
  struct Unwrapped {
    std::string_view stamp;
    std::optional<std::string_view> sender;
    std::string text;
  };
  explicit PreparedMessage(Unwrapped unwrapped);
  static Unwrapped unwrapped(std::string_view pasted);
  MaybeKeywordText greeted_;
};

// The confirmation inside a prepared message: its sentences, the confirmation's own sentence and
// where the confirmation ends, with the texts the movement is read from (the body up to that
// end). Reading it may move the money moved to an amount before the confirmation's end, or find
// none there (`amounts.amount` is then empty). Neither copied nor moved: its views point into it
// and into the message.
struct ConfirmationText {
  ConfirmationText(const PreparedMessage& message, Amounts& amounts);
  ConfirmationText(const ConfirmationText&) = delete;
  ConfirmationText& operator=(const ConfirmationText&) = delete;

  Sentences sentences;
  size_t own = 0;
  size_t end = 0;
  // Whether sentences stand after the confirmation.
  bool cut = false;
  // The code the whole body names, read before the confirmation's end is known.
  std::optional<std::string> reference;
  const SearchText& norm() const { return cut ? *cut_search_ : message_.body_search; }
  const KeywordText& lower() const { return cut ? *cut_words_ : message_.body_words(); }
  // Whether the lower case takes the text's places, as it does for all but a few texts beyond
  // ASCII.
  bool same_places() const { return lower().text().size() == norm().size(); }

 private:
  const PreparedMessage& message_;
  std::optional<SearchText> cut_search_;
  std::string cut_lower_text_;
  MaybeKeywordText cut_words_;
};

}  // namespace tindo::message
