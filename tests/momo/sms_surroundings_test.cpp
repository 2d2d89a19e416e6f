// What surrounds a real confirmation never changes what it says: every money message of the
// corpus's work part that the reader reads right is read again with a greeting before it, in the
// marks it is quoted with when copied from a chat or a page, or with a sentence a provider appends
// after it (an advert, a loan limit or offer, a dial code, a PIN
// warning, a promotion, a thank-you, a tariff, a reminder, a survey), in English, Kiswahili,
// Kinyarwanda and Luganda, after a blank, a line break or glued to its full stop.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/import_kind.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_paste.hpp"

namespace tindo::testing {
namespace {

using nlohmann::json;

// Every class of sentence a provider puts after its confirmation, in each language.
constexpr const char* kAppended[] = {
    // adverts and app downloads
    "Download the MoMo App to send money to any network.",
    "Get the M-PESA App on Play Store: https://mpesa.example/app",
    "Pakua App ya M-Pesa sasa upate huduma zote.",
    // loan limits and loan, overdraft and savings offers
    "Your loan limit is UGX 200,000.",
    "Your Fuliza M-PESA limit is Ksh 2,500.",
    "Get a loan of up to Ksh 5,000 on M-Shwari, dial *334#.",
    "Save & get a loan on Mshwari",
    "Borrow up to UGX 500,000 on MoKash. Dial *165*5#.",
    "Your overdraft limit is TZS 100,000. Use it anytime.",
    "Kopa hadi Tsh 50,000 kwa Songesha. Piga *150*00#.",
    "Ushobora kuguza kugeza 50,000 RWF kuri MoKash.",
    "Osobola okwewola UGX 100,000 ku MoKash. Kuba *165*5#.",
    // dial codes
    "Dial *165# to check your balance.",
    "Piga *150*00# kuangalia salio lako.",
    "Kanda *182*6*1# urebe amafaranga ufite.",
    // PIN warnings
    "Never share your PIN with anyone.",
    "Usitoe PIN yako kwa mtu yeyote.",
    "Ntuzigere uha umuntu umubare w'ibanga.",
    "Togabana PIN yo na muntu yenna.",
    "If you did not make this transaction, call 100.",
    // promotions, bonus points, bundles
    "Win up to UGX 1,000,000 in the MoMo promotion!",
    "You have earned 50 Bonga points.",
    "Shinda hadi Tsh 1,000,000 kwenye promosheni ya M-Pesa!",
    "Buy 1GB for only UGX 1,000, dial *150#.",
    "Nunua bando la GB 2 kwa Tsh 2,000 tu!",
    // thanks
    "Thank you for using M-PESA.",
    "Asante kwa kutumia M-Pesa.",
    "Murakoze gukoresha MTN Mobile Money.",
    "Webale kukozesa MTN MoMo.",
    // tariffs
    "Sending UGX 5,000 to other networks costs UGX 500.",
    "Kutuma Tsh 10,000 kunagharimu Tsh 300.",
    // reminders to pay
    "Remember to repay your loan of Ksh 2,000 on time.",
    "Kumbuka kulipa mkopo wako wa Tsh 20,000 kwa wakati.",
    // a survey
    "Rate our service: reply with a number from 1 to 5.",
};

// Greetings a provider puts before its confirmation.
constexpr const char* kGreetings[] = {
    "Dear Customer, ", "Mpendwa Mteja, ", "Y'ello! ", "Muraho, ", "Gyebale ko! ",
};

// Marks a message is wrapped in when the owner copies it from a chat or a page.
constexpr std::pair<const char*, const char*> kQuoteMarks[] = {
    {"\"", "\""}, {"\u201c", "\u201d"}, {"> ", ""}, {"\u2022 ", ""}, {"* ", ""}, {" \n", "\n "},
};

// How an appended sentence meets the confirmation's full stop.
constexpr const char* kJoins[] = {" ", "\n", ""};

// What must stay: the fields of the item that the label states.
struct Reading {
  std::string kind;
  int64_t amount = 0;
  std::string payee;
  std::optional<std::string> reference;

  bool operator==(const Reading&) const = default;
};

std::string shown(const Reading& r) {
  return r.kind + " " + std::to_string(r.amount) + " payee '" + r.payee + "' ref " +
         r.reference.value_or("-");
}

std::vector<ParsedMovement> read_alone(const std::string& text) {
  return parse_sms_messages(split_sms_messages(text), kToday);
}

// The one item of a text, or nothing when it gives none or several.
std::optional<Reading> reading_of(const std::string& text) {
  const auto items = read_alone(text);
  if (items.size() != 1) return std::nullopt;
  const ParsedMovement& m = items.front();
  return Reading{import_kind_text(*m.kind), m.amount, m.payee, m.reference};
}

Reading label_of(const json& r) {
  std::optional<std::string> reference;
  if (!r["reference"].is_null()) reference = r["reference"].get<std::string>();
  return Reading{r["kind"].get<std::string>(), r["amount"].get<int64_t>(),
                 r["payee"].get<std::string>(), reference};
}

std::vector<json> work_records(bool money) {
  std::vector<json> out;
  for (json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (message_faults(r).empty() && r["money"].get<bool>() == money) out.push_back(std::move(r));
  }
  return out;
}

// The message with its closing full stop: a provider appends its sentence after one.
std::string with_full_stop(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
  return text;
}

// Whether the message opens with a greeting of its own: a few words closed by a comma or "!"
// ("Dear GRACE WANJIRU KAMAU, …", "Y'ello! …").
bool opens_with_greeting(std::string_view text) {
  const size_t end = text.find_first_of(",!");
  if (end == std::string_view::npos || end > 32) return false;
  for (char c : text.substr(0, end)) {
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ' && c != '\'') return false;
  }
  return true;
}

// How many of the pairs still read wrong are shown.
constexpr int kShown = 10;

// Counts the (record, variant) pairs whose reading changed, and shows the first few.
class Changes {
 public:
  void check(const std::string& id, const std::string& text, const Reading& before,
             const std::string& what) {
    ++pairs_;
    const std::optional<Reading> after = reading_of(text);
    if (after == before) return;
    ++changed_;
    // A few of each variant, so that every class of fault shows.
    if (++by_what_[what] <= kShownEach) {
      std::printf("%s: %s\n  was %s\n  now %s\n", id.c_str(), text.c_str(), shown(before).c_str(),
                  after ? shown(*after).c_str() : "no single item");
    }
  }
  int changed() const { return changed_; }
  int pairs() const { return pairs_; }
  // The variants that changed a reading, with how many readings each changed.
  const std::map<std::string, int>& by_what() const { return by_what_; }

 private:
  std::map<std::string, int> by_what_;
  static constexpr int kShownEach = 2;

  int pairs_ = 0;
  int changed_ = 0;
};

TEST(SmsSurroundings, NothingAroundAConfirmationChangesWhatItSays) {
  Changes changes;
  int records = 0;
  for (const json& r : work_records(true)) {
    const std::string base = with_full_stop(r["text"].get<std::string>());
    const std::optional<Reading> before = reading_of(base);
    if (!before || before != label_of(r)) continue;
    ++records;
    const std::string id = r["id"].get<std::string>();
    for (const char* sentence : kAppended) {
      for (const char* join : kJoins) {
        changes.check(id, base + join + sentence, *before, std::string("after: ") + sentence);
      }
    }
    for (const auto& [open, close] : kQuoteMarks) {
      changes.check(id, open + base + close, *before, std::string("quoted: ") + open);
    }
    // A provider greets once: a message that opens with its own greeting gets no other.
    if (opens_with_greeting(base)) continue;
    for (const char* greeting : kGreetings) {
      changes.check(id, greeting + base, *before, std::string("before: ") + greeting);
    }
  }
  std::printf("Surroundings: %d records read right, %d pairs, %d changed\n", records,
              changes.pairs(), changes.changed());
  for (const auto& [what, count] : changes.by_what())
    std::printf("  %4d %s\n", count, what.c_str());
  EXPECT_GT(records, 400);
  // None changes (5,044 of 50,986 pairs did before the confirmation was read first).
  EXPECT_EQ(changes.changed(), 0);
}

// What a provider appends is a notice of its own class: on a line of its own, which a paste
// cuts into a message of its own, it gives nothing.
TEST(SmsSurroundings, AnAppendedSentenceAloneIsANotice) {
  for (const char* sentence : kAppended) {
    SCOPED_TRACE(sentence);
    EXPECT_TRUE(read_alone(sentence).empty());
  }
}

// A thank-you or a greeting makes no money of a notice.
TEST(SmsSurroundings, ANoticeWithAGreetingOrAThankYouStaysANotice) {
  constexpr const char* kThanks[] = {
      "Thank you for using M-PESA.",
      "Asante kwa kutumia huduma zetu.",
      "Murakoze gukoresha MTN Mobile Money.",
      "Webale kukozesa MTN MoMo.",
  };
  int notices = 0;
  for (const json& r : work_records(false)) {
    const std::string base = with_full_stop(r["text"].get<std::string>());
    if (!read_alone(base).empty()) continue;
    ++notices;
    std::vector<std::string> texts;
    for (const char* thanks : kThanks) {
      for (const char* join : kJoins) texts.push_back(base + join + thanks);
    }
    for (const char* greeting : kGreetings) texts.push_back(greeting + base);
    for (const std::string& text : texts) {
      SCOPED_TRACE(r["id"].get<std::string>() + ": " + text);
      EXPECT_TRUE(read_alone(text).empty());
    }
  }
  EXPECT_GT(notices, 100);
}

// Whether `word` stands at `at` as a whole word.
bool whole_word_at(std::string_view text, size_t at, std::string_view word) {
  auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  return text.substr(at, word.size()) == word && (at == 0 || !letter(text[at - 1])) &&
         (at + word.size() == text.size() || !letter(text[at + word.size()]));
}

// A confirmation whose verb the reader does not know, with its amount and a code or a new
// balance, still gives its item, never nothing; and an item sure of its kind has it right.
TEST(SmsSurroundings, AnUnknownVerbStillGivesAnItem) {
  constexpr std::string_view kKnownVerbs[] = {
      "received",  "sent",     "paid",     "credited", "debited",  "transferred", "withdrawn",
      "deposited", "bought",   "Umepokea", "umepokea", "Umetuma",  "umetuma",     "Umelipa",
      "umelipa",   "imetumwa", "Wakiriye", "Wohereje", "wohereje", "Ofunye",      "Oweerezza"};
  constexpr std::string_view kUnknownVerbs[] = {"processed", "effected", "completed",
                                                "imefanikiwa"};
  int pairs = 0;
  int wrong = 0;
  for (const json& r : work_records(true)) {
    if (r["reference"].is_null() && r["balance"].is_null()) continue;
    const std::string text = r["text"].get<std::string>();
    const std::optional<Reading> before = reading_of(text);
    if (!before || before != label_of(r)) continue;
    for (std::string_view verb : kKnownVerbs) {
      size_t at = text.find(verb);
      while (at != std::string::npos && !whole_word_at(text, at, verb))
        at = text.find(verb, at + 1);
      if (at == std::string::npos) continue;
      for (std::string_view unknown : kUnknownVerbs) {
        std::string changed = text;
        changed.replace(at, verb.size(), unknown);
        ++pairs;
        const auto items = read_alone(changed);
        const bool right =
            items.size() == 1 && items.front().amount == before->amount &&
            (!items.front().confident || import_kind_text(*items.front().kind) == before->kind);
        if (!right && ++wrong <= kShown) {
          std::printf("  %s: %s\n", r["id"].get<std::string>().c_str(), changed.c_str());
        }
      }
    }
  }
  std::printf("Unknown verbs: %d pairs, %d without their one item or sure of a wrong kind\n", pairs,
              wrong);
  EXPECT_GT(pairs, 1000);
  // Measured when this bound was last lowered; the goal is none, and the bound only falls.
  constexpr int kStillWrong = 4;
  EXPECT_LE(wrong, kStillWrong);
}

// The direction of every form a provider or a bank writes the movement in, taken as the owner's
// account sees it: each subject (the owner, the owner's account, an account of theirs by its
// masked number, the amount, a named person) with each verb it takes and each object (the
// owner, their account, another account, a named person), in English, Kiswahili, Kinyarwanda and
// Luganda.
TEST(SmsSurroundings, TheDirectionIsTheOwnersAccountsSide) {
  struct Form {
    const char* verb;
    const char* object;
    const char* direction;
  };
  // The owner's account as the subject: "{subject} has been {verb} UGX 25,000".
  constexpr const char* kOwnAccounts[] = {"Your account", "Your account 12**34",
                                          "Account 0012***441", "Your A/C 12**34"};
  constexpr Form kAccountForms[] = {{"credited with", "", "in"}, {"debited with", "", "out"}};
  // The amount as the subject: "UGX 25,000 has been {verb} {object}".
  constexpr Form kAmountForms[] = {
      {"credited", "to your account", "in"},
      {"credited", "to account 12**34", "in"},
      {"credited", "to you", "in"},
      {"credited", "to JOHN MUKASA 256772000111", "out"},
      {"sent", "to you", "in"},
      {"sent", "to your account", "in"},
      {"sent", "to JOHN MUKASA 256772000111", "out"},
      {"paid", "to you", "in"},
      {"paid", "to your account", "in"},
      {"paid", "to JOHN MUKASA 256772000111", "out"},
      {"transferred", "to you", "in"},
      {"transferred", "to your account", "in"},
      {"transferred", "to JOHN MUKASA 256772000111", "out"},
      {"deposited", "to your account", "in"},
      {"deposited", "to account 12**34", "in"},
      {"refunded", "to your account", "in"},
      {"reversed", "to your account", "in"},
      {"debited", "from your account", "out"},
      {"debited", "from account 12**34", "out"},
      {"withdrawn", "from your account", "out"},
  };
  // A named person as the subject: "JOHN MUKASA has {verb} UGX 25,000 {object}".
  constexpr Form kPersonForms[] = {
      {"sent", "to you", "in"},
      {"sent", "to your account", "in"},
      {"sent", "to your account 12**34", "in"},
      {"paid", "to you", "in"},
      {"paid", "to your account", "in"},
      {"transferred", "to you", "in"},
      {"transferred", "to your account", "in"},
      {"deposited", "to your account", "in"},
  };
  // The owner as the subject: "You have {verb} UGX 25,000 {object}".
  constexpr Form kOwnerForms[] = {
      {"received", "from JOHN MUKASA 256772000111", "in"},
      {"sent", "to JOHN MUKASA 256772000111", "out"},
      {"sent", "to account 0012345678", "out"},
      {"paid", "to JOHN MUKASA 256772000111", "out"},
      {"transferred", "to JOHN MUKASA 256772000111", "out"},
      {"deposited", "", "in"},
      {"withdrawn", "", "out"},
      {"been credited with", "", "in"},
      {"been debited with", "", "out"},
      {"been refunded", "", "in"},
      {"been paid", "by JOHN MUKASA", "in"},
  };
  const std::string tail = " on 02/01/2026. Ref FT26002ABCDE.";
  std::vector<std::pair<std::string, std::string>> cases;
  for (const char* subject : kOwnAccounts) {
    for (const Form& f : kAccountForms) {
      cases.emplace_back(std::string(subject) + " has been " + f.verb + " UGX 25,000" + tail,
                         f.direction);
    }
  }
  for (const Form& f : kAmountForms) {
    cases.emplace_back(std::string("UGX 25,000 has been ") + f.verb + " " + f.object + tail,
                       f.direction);
  }
  for (const Form& f : kPersonForms) {
    cases.emplace_back(std::string("JOHN MUKASA has ") + f.verb + " UGX 25,000 " + f.object + tail,
                       f.direction);
  }
  for (const Form& f : kOwnerForms) {
    std::string text = std::string("You have ") + f.verb + " UGX 25,000";
    if (*f.object) text += std::string(" ") + f.object;
    cases.emplace_back(text + tail, f.direction);
  }
  // Kiswahili, Kinyarwanda and Luganda verbs of the owner as subject or object.
  const std::pair<const char*, const char*> kOtherLanguages[] = {
      {"Umepokea Tsh 25,000 kutoka kwa JOHN MUSHI 0754000111.", "in"},
      {"Umetuma Tsh 25,000 kwa JOHN MUSHI 0754000111.", "out"},
      {"Umelipa Tsh 25,000 kwa LUKU.", "out"},
      {"Umeweka Tsh 25,000 kwa wakala JOHN MUSHI.", "in"},
      {"Umetoa Tsh 25,000 kwa wakala JOHN MUSHI.", "out"},
      {"Umewekewa Tsh 25,000 kwenye akaunti yako.", "in"},
      {"Umetumiwa Tsh 25,000 na JOHN MUSHI.", "in"},
      {"Umelipwa Tsh 25,000 na DUKA LA MAMA.", "in"},
      {"Tsh 25,000 zimetumwa kwa JOHN MUSHI.", "out"},
      {"Tsh 25,000 imepokelewa kutoka kwa JOHN MUSHI.", "in"},
      {"Tsh 25,000 imewekwa kwenye akaunti yako.", "in"},
      {"Tsh 25,000 imetolewa kwenye akaunti yako.", "out"},
      {"Wakiriye 25,000 RWF kuva kuri JEAN UWIMANA.", "in"},
      {"Wohereje 25,000 RWF kuri JEAN UWIMANA.", "out"},
      {"Wishyuye 25,000 RWF kuri SIMBA LTD.", "out"},
      {"Woherejwe 25,000 RWF na JEAN UWIMANA.", "in"},
      {"Wabikuje 25,000 RWF kuri agent JEAN.", "out"},
      {"Ofunye UGX 25,000 okuva ku JOHN MUKASA.", "in"},
      {"Oweerezza UGX 25,000 eri JOHN MUKASA.", "out"},
      {"Osasudde UGX 25,000 eri UMEME LTD.", "out"},
      {"Oweerezeddwa UGX 25,000 okuva ku JOHN MUKASA.", "in"},
      {"Osasuddwa UGX 25,000 okuva ku JOHN MUKASA.", "in"},
  };
  for (const auto& [text, direction] : kOtherLanguages) {
    cases.emplace_back(std::string(text) + " Ref FT26002ABCDE.", direction);
  }
  for (const auto& [text, direction] : cases) {
    SCOPED_TRACE(text);
    const auto items = read_alone(text);
    EXPECT_EQ(items.size(), 1u);
    if (items.empty()) continue;
    EXPECT_EQ(direction_of(import_kind_text(*items.front().kind)), direction);
  }
}

// A message as damaged or framed by copying, and what it says.
struct Copied {
  const char* text;
  Reading says;
};

void expect_readings(const std::vector<Copied>& rows) {
  for (const auto& [text, says] : rows) {
    SCOPED_TRACE(text);
    const std::optional<Reading> read = reading_of(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, says) << shown(*read);
  }
}

// A phone's button to copy a message, copied on a line of its own before or after it, is no
// word of it: no code, no payee's word.
TEST(SmsSurroundings, APhonesCopyButtonIsNoWordOfTheMessage) {
  expect_readings({
      {"Copy\nRX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at "
       "9:12 AM. New M-PESA balance is Ksh8,410.00.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"Transaction ID: 7150293846. You have paid 3,500 TZS for phone number 0754120937 of Buy "
       "Bundle\nCopy",
       {"expense", 3500, "Buy Bundle", "7150293846"}},
      {"copy \r\nYou have received 40,000 RWF from Eric NKURUNZIZA (*********311) at 2026-05-02 "
       "08:14:10 . Balance:61,900 RWF. FT Id: 31844027711.\r\nCOPY",
       {"income", 40000, "Eric NKURUNZIZA", "31844027711"}},
  });
}

// An advert glued to the confirmation with no full stop, after a blank or a line break, is no
// part of it: the movement is still read, and the payee ends where the advert begins. A name
// that only opens with such a word ("Save The Children", "Get Well") stays whole.
TEST(SmsSurroundings, AnAdvertGluedWithoutAFullStopIsNoPartOfTheConfirmation) {
  expect_readings({
      {"RX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 AM "
       "New M-PESA balance is Ksh8,410.00 Save with Ziidi and earn daily interest.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"RX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 AM "
       "New M-PESA balance is Ksh8,410.00\nDial *334# to get a loan.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"Your local funds transfer request of KES 12,400.00 to Brian Otieno has been processed "
       "successfully Save with Ziidi and earn daily interest.",
       {"expense", 12400, "Brian Otieno", std::nullopt}},
      {"PAID.TID 160245318274. UGX 25,000 to KATUSABE HARDWARE LIMITED Charge UGX 300. Bal UGX "
       "41,250. 02-March-2026 11:05 Win up to UGX 1,000,000 in the MoMo promotion!",
       {"expense", 25000, "Katusabe Hardware Limited", "160245318274"}},
      {"Top up of UGX 5,000 for 0772104388. Bal : UGX 12,900\nBorrow up to UGX 500,000 on "
       "MoKash. Dial *165*5#.",
       {"expense", 5000, "Airtime", std::nullopt}},
      {"Transaction ID: 7150293846. You have paid 3,500 TZS for phone number 0754120937 of Buy "
       "Bundle Thank you for using Mobile Money",
       {"expense", 3500, "Buy Bundle", "7150293846"}},
      {"Transaction ID: 7150293846. You have paid 3,500 TZS for phone number 0754120937 of Buy "
       "Bundle Send using MyAirtel App https://example.com/app",
       {"expense", 3500, "Buy Bundle", "7150293846"}},
      {"PAID.TID 160245318274. UGX 25,000 to KATUSABE HARDWARE LIMITED Charge UGX 300. Bal UGX "
       "41,250. 02-March-2026 11:05 Your loan limit is UGX 200,000.",
       {"expense", 25000, "Katusabe Hardware Limited", "160245318274"}},
      {"RX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 AM "
       "New M-PESA balance is Ksh8,410.00 Remember to repay your loan of Ksh 1,000 on time.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"Tnx 6260918273645099. Sent 4,000 TZS to HALIMA JUMA (0713000111, Mixx by Yas) at "
       "21/09/2026 19:37:06. Fee: 40 TZS.\nNew balance: 4,880.00 TZS Kutuma Tsh 10,000 "
       "kunagharimu Tsh 300.",
       {"expense", 4000, "Halima Juma", "6260918273645099"}},
      {"You have received 12,000 RWF from Eric NKURUNZIZA (*********311) at 2026-05-02 08:14:10 . "
       "Balance:61,900 RWF Ushobora kuguza kugeza 50,000 RWF kuri MoKash.",
       {"income", 12000, "Eric NKURUNZIZA", std::nullopt}},
      {"Umelipa Tsh 6,000 kwa Kopa Haraka Tanzania. Salio jipya ni Tsh 14,500. Muamala No. "
       "MP261002.1412.K40918",
       {"expense", 6000, "Kopa Haraka Tanzania", "MP261002.1412.K40918"}},
      {"TK52RM7Q1Z Confirmed. Ksh640.00 paid to Save The Children Fund on 6/5/26 at 4:40 PM.New "
       "M-PESA balance is Ksh3,120.00.",
       {"expense", 640, "Save The Children Fund", "TK52RM7Q1Z"}},
      {"SK31PL8Q2W Confirmed. Ksh1,000.00 paid to Get Well Pharmacy on 6/5/26 at 4:40 PM New "
       "M-PESA balance is Ksh3,120.00 Download the M-PESA app today",
       {"expense", 1000, "Get Well Pharmacy", "SK31PL8Q2W"}},
  });
}

// A line break copied inside a label ("balance" / "is", "Fee" / "UGX 500", "Balance" / ": …")
// cuts no message in two, though each line carries an amount, and moves no field.
TEST(SmsSurroundings, ALineBreakInsideALabelKeepsOneMessage) {
  expect_readings({
      {"RX48KT2M9Q Confirmed. Ksh2,350.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 "
       "AM. New M-PESA balance\nis Ksh8,410.00. Transaction cost, Ksh23.00.",
       {"expense", 2350, "Wanjiku Ndungu", "RX48KT2M9Q"}},
      {"SENT UGX 15,000 to OKELLO MARTIN on 256772480915. Fee\nUGX 500. Bal UGX 61,200. TID "
       "160245318111.",
       {"expense", 15000, "Okello Martin", "160245318111"}},
      {"*165*S*2,500 RWF transferred to Aline MUKAMANA (250788123456) at 2026-05-02 08:14:10 "
       ".Fee: 20RWF.Balance\n: 7,320RWF. *EN#",
       {"expense", 2500, "Aline MUKAMANA", std::nullopt}},
      {"CENTENARY: Dear JOEL, a trxn of -82,000 on your A/C **614 on 12-05-2026 at 10:20. "
       "Bal\n:310,440 (Mobile Rent payment /Ebanking). Call 0800200555",
       {"expense", 82000, "Mobile Rent payment /Ebanking", std::nullopt}},
      // A line that opens with a field's label (its date, a tax, a fee) reports on the movement
      // above it.
      {"Cash withdrawal of UGX80,000 with Agent ID: 41230987655.ChargeUGX2,500.\nBal UGX "
       "4,100.TID: 61520934871.\nDate 02-May-2026 10:37.Tax UGX 400.",
       {"transfer_out", 80000, "Cash withdrawal", "61520934871"}},
      {"SENT UGX 15,000 to OKELLO MARTIN on 256772480915.\nTax UGX 75. Bal UGX 61,200. TID "
       "160245318113.",
       {"expense", 15000, "Okello Martin", "160245318113"}},
      // A label's comma before the line break ("Transaction cost," / "Ksh22.00.").
      {"QK41PLQ7XA Confirmed. Ksh750.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 AM. "
       "New M-PESA balance is Ksh8,410.00. Transaction cost,\nKsh13.00. Amount you can transact "
       "within the day is 499,250.00.",
       {"expense", 750, "Wanjiku Ndungu", "QK41PLQ7XA"}},
      // A code whose letters open like a currency ("SH41…", shillings 41) is no amount: the
      // line that holds it alone opens the message below it.
      {"SH41PLQ7XZ Confirmed.\nKsh750.00 sent to WANJIKU NDUNGU 0712345678 on 4/3/26 at 9:12 "
       "AM.\nNew M-PESA balance is Ksh8,410.00.",
       {"expense", 750, "Wanjiku Ndungu", "SH41PLQ7XZ"}},
  });
  // Two messages one per line still give two items.
  EXPECT_EQ(read_alone("SENT UGX 15,000 to OKELLO MARTIN on 256772480915. Fee UGX 500. Bal UGX "
                       "61,200. TID 160245318111.\nSENT UGX 4,000 to NAKATO SARAH on "
                       "256701234567. Fee UGX 100. Bal UGX 57,100. TID 160245318112.")
                .size(),
            2u);
  // Nor does an advert's last word that names an amount ("… check your balance").
  EXPECT_EQ(read_alone("Y'ello. You have received UGX 5,000 from OKELLO MARTIN. Dial *165# to "
                       "check your balance\nY'ello. You have received UGX 7,000 from NAKATO "
                       "SARAH. Dial *165# to check your balance")
                .size(),
            2u);
}

// The currency written in any of its forms, before the number or after it, glued or apart
// ("Frw 4,500", "RWF4500", "Ushs 2,000", "4,200 UGX"), is no name: the payee read beside it stays.
TEST(SmsSurroundings, ACurrencysFormIsNoName) {
  expect_readings({
      {"*164*S*Y'ello, A transaction of Frw 4,500 by NYAMIRAMBO FRESH FOODS Ltd was completed at "
       "2026-04-11 10:05:12. Balance:8120 RWF. Fee 0 RWF. FT Id: 31022048815.*EN#",
       {"expense", 4500, "NYAMIRAMBO FRESH FOODS Ltd", "31022048815"}},
      {"*164*S*Y'ello, A transaction of RWF4500 by NYAMIRAMBO FRESH FOODS Ltd was completed at "
       "2026-04-11 10:05:12. Balance:8120 RWF. Fee 0 RWF. FT Id: 31022048815.*EN#",
       {"expense", 4500, "NYAMIRAMBO FRESH FOODS Ltd", "31022048815"}},
      {"*164*S*Y'ello, You have bought Frw 1,000 of airtime for 0788112233 at 2026-04-11 "
       "10:05:12. Fee was 0 RWF. Your new balance: 7,120 RWF. TxId: 31022048816.",
       {"expense", 1000, "Airtime", "31022048816"}},
      {"You have bought Ushs 2,000 airtime. New MoMo balance: UGX 15,300.",
       {"expense", 2000, "Airtime", std::nullopt}},
      {"Your repayment of Frw 12000 for loan id 5512 to MoFaya has been successfully completed "
       "2026-03-02 09:10:11.",
       {"transfer_out", 12000, "MoFaya", std::nullopt}},
      {"Success. Quickloan of UGX7,500 disbursed. Please dial 185 to continue using Airtel "
       "Money.TID 160311829475",
       {"transfer_in", 7500, "Quickloan", "160311829475"}},
      {"Success! Quickloan 4,200 UGX deposited into your Airtel money account. TID 160311829476",
       {"transfer_in", 4200, "Quickloan", "160311829476"}},
  });
}

}  // namespace
}  // namespace tindo::testing
