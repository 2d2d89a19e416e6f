/*
 * Picks the shop's stored phrases by the language in the books' settings and builds sale notes
 * from them. The setting is read on each call, so a change shows in the next text written.
 */
#include "shop/note_words.hpp"

#include "books/locale.hpp"

namespace tindo {
namespace {

// Values are matched to NoteWords by position. Their blanks matter, since callers join them
// directly to names and numbers.
constexpr NoteWords kEnglish{"Sale: ", "Order #", "Stock and delivery for order #", " and more"};
constexpr NoteWords kLuganda{"Okutunda: ", "Ekyalagiddwa #",
                             "Ebyamaguzi n'okutambuza eby'ekyalagiddwa #", " n'ebirala"};
constexpr NoteWords kKiswahili{"Mauzo: ", "Oda #", "Bidhaa na usafirishaji wa oda #", " na zaidi"};

}  // namespace

const NoteWords& note_words(Db& db) {
  const std::string language = load_locale(db).language;
  if (language == "lg") return kLuganda;
  if (language == "sw") return kKiswahili;
  return kEnglish;
}

std::string sale_note_text(Db& db, int64_t qty, const std::string& name) {
  const std::string words = note_words(db).sale;
  return qty == 1 ? words + name : words + std::to_string(qty) + " x " + name;
}

}  // namespace tindo
