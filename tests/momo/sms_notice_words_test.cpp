// The mirror of the unknown-verb table: every notice of the corpus's work part that the reader
// reads as a notice is read again with its marking words written in other forms or languages,
// with an unknown verb added, and with its marks swapped for a word the reader does not know.
// A notice that keeps a notice's marks, in whatever form, moves no money; one that lost them
// still moves none where it carries no code and no balance.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_paste.hpp"

namespace tindo::notice_testing {
namespace {

using nlohmann::json;
using testing::corpus_folder;
using testing::message_faults;
using testing::read_records;

std::vector<json> work_notices() {
  std::vector<json> out;
  for (json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (message_faults(r).empty() && !r["money"].get<bool>()) out.push_back(std::move(r));
  }
  return out;
}

size_t items_of(const std::string& text) {
  return parse_sms_messages(split_sms_messages(text), kToday).size();
}

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Every place `word` stands as a whole word, in the case written.
std::vector<size_t> whole_words(std::string_view text, std::string_view word) {
  std::vector<size_t> out;
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    if ((at == 0 || !letter(text[at - 1])) &&
        (at + word.size() == text.size() || !letter(text[at + word.size()]))) {
      out.push_back(at);
    }
  }
  return out;
}

// Counts the variants that gave an item, and shows the first few.
struct Tally {
  int variants = 0;
  int items = 0;
  void check(const std::string& id, const std::string& text) {
    ++variants;
    if (items_of(text) == 0) return;
    if (++items <= 12) std::printf("  %s: %s\n", id.c_str(), text.c_str());
  }
  // Prints the figures and holds them to the least counts and the bound on items.
  void report(const char* what, int notices, int least_notices, int least_variants,
              int still_items) const {
    std::printf("%s: %d notices, %d variants, %d gave an item\n", what, notices, variants, items);
    EXPECT_GT(notices, least_notices);
    EXPECT_GT(variants, least_variants);
    EXPECT_LE(items, still_items);
  }
};

// A notice's marks, each with other forms and languages it is written in: a notice still.
struct OtherForms {
  const char* mark;
  std::vector<const char*> forms;
};

TEST(SmsNoticeWords, ANoticesMarksInOtherFormsStillMoveNoMoney) {
  const OtherForms kForms[] = {
      {"failed",
       {"was unsuccessful", "did not go through", "could not be processed", "has not succeeded",
        "haikufanikiwa", "imeshindikana"}},
      {"Failed", {"Unsuccessful", "Not successful", "Imeshindikana"}},
      {"insufficient", {"not sufficient", "not enough", "haitoshi"}},
      {"Insufficient", {"Not enough"}},
      {"cancelled", {"canceled", "imeghairiwa"}},
      {"declined", {"rejected", "refused", "imekataliwa"}},
      {"pending", {"awaiting approval", "waiting for approval", "inasubiri"}},
      {"approve", {"authorise", "authorize", "thibitisha"}},
      {"reversed", {"cancelled", "rolled back"}},
      {"offer", {"promotion", "promo", "ofa"}},
      {"PIN", {"secret code", "namba ya siri"}},
  };
  Tally tally;
  int notices = 0;
  for (const json& r : work_notices()) {
    const std::string text = r["text"].get<std::string>();
    if (items_of(text) != 0) continue;
    ++notices;
    const std::string id = r["id"].get<std::string>();
    for (const OtherForms& f : kForms) {
      const std::string_view mark = f.mark;
      for (size_t at : whole_words(text, mark)) {
        for (const char* form : f.forms) {
          std::string changed = text;
          changed.replace(at, mark.size(), form);
          tally.check(id, changed);
        }
      }
    }
    // An unknown verb said beside the notice.
    tally.check(id, "Processed: " + text);
    tally.check(id, text + " Processed.");
  }
  // Measured when this bound was last lowered; the goal is none, and the bound only falls.
  constexpr int kStillItems = 1;
  tally.report("Notice marks in other forms", notices, 150, 400, kStillItems);
}

// Whether the text carries what marks a movement: a code (a word of six or more letters and
// digits with a digit among them) or a balance.
bool carries_code_or_balance(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view word : {"bal", "salio", "baki", "usigaranye", "mufite"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  size_t run = 0;
  bool digit = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (std::isalnum(static_cast<unsigned char>(c))) {
      ++run;
      digit = digit || std::isdigit(static_cast<unsigned char>(c));
      continue;
    }
    if (run >= 6 && digit) return true;
    run = 0;
    digit = false;
  }
  return false;
}

// A notice whose marks are swapped for a word the reader does not know has nothing left that
// says it is a notice; with no code and no balance, it still moves no money.
TEST(SmsNoticeWords, ANoticeWithoutItsMarksNorACodeMovesNoMoney) {
  constexpr const char* kMarks[] = {
      "failed", "Failed", "insufficient", "cancelled", "declined", "pending", "approve", "offer",
      "PIN",    "loan",   "limit",        "expired",   "reminder", "bonus",   "dial",    "Dial"};
  Tally tally;
  int notices = 0;
  for (const json& r : work_notices()) {
    const std::string text = r["text"].get<std::string>();
    if (items_of(text) != 0 || carries_code_or_balance(text)) continue;
    ++notices;
    for (std::string_view mark : kMarks) {
      for (size_t at : whole_words(text, mark)) {
        std::string changed = text;
        changed.replace(at, mark.size(), "blorked");
        tally.check(r["id"].get<std::string>(), changed);
      }
    }
  }
  // Measured when this bound was last lowered; the goal is none, and the bound only falls.
  constexpr int kStillItems = 4;
  tally.report("Notice marks swapped", notices, 40, 40, kStillItems);
}

}  // namespace
}  // namespace tindo::notice_testing
