#include "momo/message/prepared.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/text.hpp"
#include "momo/message/amounts.hpp"
#include "momo/message/codes.hpp"
#include "momo/message/confirmation.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/surroundings.hpp"
#include "momo/message/text.hpp"

namespace tindo::message {

PreparedMessage::Unwrapped PreparedMessage::unwrapped(std::string_view pasted) {
  // The sender's name and the stamp stand in either order above the message.
  Stamped stamped = without_stamp(without_forward_mark(without_quote_marks(pasted)));
  SenderTagged tagged = without_sender_tag(stamped.message);
  if (stamped.stamp.empty() && !tagged.stamp.empty()) stamped.stamp = tagged.stamp;
  if (stamped.stamp.empty() && tagged.provider) {
    const Stamped again = without_stamp(tagged.message);
    stamped.stamp = again.stamp;
    tagged.message = again.message;
  }
  return {stamped.stamp, tagged.provider,
          with_stops_before_adverts(with_blanks_after_glued_stops(normalise(
              without_quote_marks(without_phone_link(up_to_closing_mark(tagged.message))))))};
}

PreparedMessage::PreparedMessage(std::string_view pasted) : PreparedMessage(unwrapped(pasted)) {}

PreparedMessage::PreparedMessage(Unwrapped unwrapped)
    : stamp(unwrapped.stamp),
      sender(unwrapped.sender),
      text(std::move(unwrapped.text)),
      lower_text(to_lower(text)),
      lower(lower_text),
      greeting(greeting_end(text)),
      body(std::string_view(text).substr(greeting)),
      body_lower(std::string_view(lower_text).substr(greeting)),
      body_search(body) {
  if (greeting > 0) greeted_.emplace(body_lower);
}

ConfirmationText::ConfirmationText(const PreparedMessage& message, Amounts& amounts)
    : sentences(message.body), message_(message) {
  const SearchText& body_search = message.body_search;
  const KeywordText& body_words = message.body_words();
  own = sentences.holding(amounts.amount->at);
  // The confirmation's own sentence is the first that names the money moved: an amount written
  // with its number first, or in a bank's own words, may stand before the first written with
  // its currency first.
  std::optional<MovedAmount> earlier;
  if (own > 0 && !amounts.amount->bare) {
    const SearchText before(body_search, sentences[own].begin);
    if (amounts.amount->currency_first) {
      earlier = find_amount_of(patterns().amount_number_currency, before, amounts.reserved);
    }
    if (!earlier) earlier = find_bare_amount(before, body_words);
    if (earlier) own = sentences.holding(earlier->at);
  }
  reference = reference_of(body_search, body_words);
  end = find_confirmation(message.body, message.body_lower, sentences, amounts, own,
                          reference ? message.body.find(*reference) : std::string_view::npos)
            .end;
  // The first amount written with its currency first, where it stands after the confirmation.
  if (amounts.amount->at >= end) amounts.amount = earlier;
  if (!amounts.amount) return;
  cut = end < message.body.size();
  if (cut) {
    cut_search_.emplace(body_search, end);
    const bool same = message.body_lower.size() == message.body.size();
    cut_words_.emplace(same ? message.body_lower.substr(0, end)
                            : std::string_view(cut_lower_text_ = to_lower(*cut_search_)));
  }
}

}  // namespace tindo::message
