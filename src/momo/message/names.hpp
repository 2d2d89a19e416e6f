#pragma once

// The shapes of a name in a message: capitals, initials, labels and the words around it.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/dates.hpp"
#include "base/text.hpp"
#include "momo/import_records.hpp"
#include "momo/keywords.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

// Whether a text writes its ASCII letters in both cases. A message all in capitals (as some banks
// send them) or all in small letters (as an owner may retype one) tells nothing by its case:
// where a rule reads the end of a name or a code from the case of a word, such a text is read
// by other marks.
struct LetterCases {
  bool small = false;
  bool capital = false;
};

LetterCases letter_cases(std::string_view text);
bool case_tells(std::string_view text);
std::string word_as_written(std::string_view word, bool capitals);
std::optional<std::string> first_group(const Pattern& p, const SearchText& text, int group = 1);
// A name that is the owner's own account, or an unnamed agent, is no payee ("from your mobile money
// account").
// Where a slot's first word may be a verb that no name is: in the message's own small letters
// (the case tells a name from it), in any case (a message all in one case), or never (a biller's
// slot after the number paid for).
enum class SlotVerbs { small_letters, any_case, none };

bool capitals_name(std::string_view name);
bool capitals_words_after(std::string_view name, size_t first);
std::string_view numbered_name_word(std::string_view lower, std::string_view name);
[[gnu::flatten]] bool is_own_account(std::string_view name,
                                     SlotVerbs verbs = SlotVerbs::small_letters,
                                     std::string_view message = {});
bool names_charge(std::string_view name);
bool is_movement_name(std::string_view name);
bool speaks_of_account(std::string_view norm, const KeywordText& lower);
bool wallet_with_number(std::string_view lower, std::string_view wallet);
bool names_wallet(std::string_view name);
[[gnu::flatten]] bool is_wallet_alone(std::string_view name);
bool ends_with_number_label(std::string_view name);
bool is_service_name(std::string_view name);
bool names_purpose(std::string_view note);
size_t country_mark_end(std::string_view text, size_t at);
bool joined_initials(std::string_view word);
// A shop's or a firm's trade cut short inside its name ("O'BRIEN COMM. AGENCIES", "KATO ELEC.
// WORKS", "JOY ENT. LTD"), in small letters.
inline constexpr std::string_view kTradeShortForms[] = {
    "comm", "elec", "ent", "gen", "hosp", "bros", "intl", "assoc", "dist", "sch", "univ", "dept",
    "inv", "tech", "mgt", "supp", "agcy", "hdw", "hdwe", "pharm",
    // a school's kind ("ST. MARY'S PRI. SCHOOL", "NUR. & PRIM. SCH", "VOC. INSTITUTE")
    "pri", "prim", "nur", "voc", "coll", "acad"};

bool initial_or_title(std::string_view word);
std::string_view before_sentence_stop(std::string_view name);
size_t capitals_word_end(std::string_view text, std::string_view name, size_t end);
bool after_name_slot(std::string_view text, size_t end);
bool opens_sentence_at(std::string_view text, size_t at);
std::string_view past_initials(std::string_view text, std::string_view name);
std::string_view without_label_word(std::string_view text, std::string_view name);
bool capitals_joined(std::string_view word);
bool slashes_fit(std::string_view name);
bool phone_follows(std::string_view norm, std::string_view name, bool dash = false);
bool is_instruction(std::string_view name);
bool names_own_card(std::string_view name);
std::optional<std::string> name_of(const Pattern& p, const SearchText& text, int group = 1,
                                   bool own_refused = false, size_t start = 0);
std::optional<std::string> name_for_via(const SearchText& norm);
bool names_network(std::string_view word);
void drop_number_label(std::string& name);
void drop_channel_and_code(std::string& name);
bool company_after_network(std::string_view name, std::string_view lead);
size_t glued_phone_at(std::string_view name);
void without_network_before_person(std::string& name, size_t phone_at);
bool names_in_narration(std::string_view said);
size_t owner_mark_before(std::string_view name, size_t at);
bool is_payment_switch(std::string_view name);
bool given_name_first(std::string_view name, std::string_view first);
[[gnu::flatten]] bool is_no_name(std::string_view name);
void said_once(std::string& name);
void drop_network_after_dash(std::string& name);
void drop_grouped_phone(std::string& name);

}  // namespace tindo::message
