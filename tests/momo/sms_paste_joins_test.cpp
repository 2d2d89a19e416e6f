// Messages pasted one after another with a single line break between them, as an owner does
// who presses Enter once after each paste, or as a chat copies them with the time and sender
// before each: every message still gives its own item.

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "momo/corpus_records.hpp"
#include "momo/import_kind.hpp"
#include "momo/paste_day.hpp"
#include "momo/sms_parser.hpp"
#include "momo/sms_paste.hpp"

namespace tindo::testing {
namespace {

using nlohmann::json;

std::string reading(const ParsedMovement& m) {
  return std::string(import_kind_text(*m.kind)) + " " + std::to_string(m.amount) + " '" + m.payee +
         "' " + m.reference.value_or("-") + " " + m.date;
}

std::vector<std::string> readings_of(const std::string& text) {
  std::vector<std::string> out;
  for (const ParsedMovement& m : read_sms_paste(split_sms_messages(text), kToday).items) {
    out.push_back(reading(m));
  }
  return out;
}

// Each message alone gives one item; pasted one after the other with each of `joins` between
// them, both give their items as they did alone.
void expect_apart(const std::string& first, const std::string& second,
                  std::initializer_list<const char*> joins) {
  const std::vector<std::string> one = readings_of(first);
  const std::vector<std::string> other = readings_of(second);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(other.size(), 1u);
  for (const char* join : joins) {
    EXPECT_EQ(readings_of(first + join + second), (std::vector<std::string>{one[0], other[0]}));
  }
}

TEST(SmsPasteJoins, EachMessageOfSeveralLinesKeepsItsOwnLines) {
  struct Case {
    const char* first;
    const char* second;
  };
  // The second message opens with a code and "Confirmed", a code's label with the message going
  // on, a bank's label and greeting, a reference's label, or its own movement.
  const Case cases[] = {
      {"QK47RM3S2 Confirmed.\nYou have received Ksh3,500.00 from\nJANE WAMBUI 0722000111\non "
       "1/12/26 at 6:43 PM\nNew M-PESA balance is Ksh11,312.00.",
       "QK48AB7CD Confirmed.\nKsh1,200.00 sent to PETER OTIENO 0733000222\non 2/12/26 at 9:05 "
       "AM.\nNew M-PESA balance is Ksh10,112.00. Transaction cost, Ksh0.00."},
      {"Trans. ID: 2248310527694 You have sent 50.00Ksh to\nUHASIBU in reference to RENT.\nYour "
       "available balance is\n105.00Ksh.",
       "Trans. ID: 1461830274915 You\nhave sent 300.00Ksh to FAITH NYAMBURA. Your available "
       "\nbalance is 1,105.00Ksh."},
      {"You have received UGX 20,000 from JOHN OKELLO (256772000111) on 09/11/2026.\nBalance "
       "UGX 1,930,000. Transaction ID: 12345678901",
       "CENTENARY: Dear AGNES,\na trxn of UGX 36,000 has been debited from your A/C **382 on "
       "06-11-2026.\nBal: UGX 5,829"},
      {"Utambulisho wa Muamala: 3122700581.\nUmetuma TSH 50,000.00 kwenda Airtel Money,\njina "
       "RAMADHANI SALUM,\ngharama TSH 1,210.00\n(HaloPesa TSH 1,200.00 + TOZO ya serikali TSH "
       "10.00),\nwakati 2026/04/02 08:15:10.\nSalio lako jipya ni TSH 8,790.00.",
       "Kumb: GWX102246307159 Imethibitishwa.\nKiasi cha TSH334,500 kimetumwa kutoka katika "
       "akaunti inayoishia na 4086 kwenda ZAWADI MUSHI 255763418290.\nTarehe:10-06-2026 "
       "20:11:13."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    expect_apart(c.first, c.second, {"\n", "\r\n", "\n\n"});
  }
}

// Short messages of one or two lines each, with no empty line between them: a line that reads as
// a movement of its own (an amount and its verb) opens a message, whatever the line before it
// ends with or the line itself opens with, and with or without a code or a balance.
TEST(SmsPasteJoins, AMovementOnALineOfItsOwnOpensAMessage) {
  struct Case {
    const char* why;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"the second opens with a small letter", "A/C **4417 debited UGX 5,000 at KATO SHOP",
       "you have received UGX 2,000 from MARY AUMA"},
      {"the first ends with a charge's word", "UGX 12,000 sent to PETER OBOTH, no charge",
       "Received UGX 7,500 from GRACE NAKATO"},
      {"the second opens with its time", "Paid UGX 3,000 to LAKE VIEW CAFE",
       "14:06 Received UGX 20,000 from JOEL MUGISHA"},
      {"the second opens with a field's word", "Sent UGX 4,000 to ROSE ATIM",
       "Date 12/11/2026: You have received UGX 9,000 from ACME SACCO"},
      {"each with a line of its own that moves no money",
       "Sent UGX 1,000 to JOHN OKELLO\nThank you", "Received UGX 2,000 from MARY AUMA\nThank you"},
      {"each with its code", "Sent UGX 1,000 to JOHN OKELLO\nID 12345678",
       "Received UGX 2,000 from MARY AUMA\nID 87654321"},
      {"each with its balance", "Sent UGX 1,000 to JOHN OKELLO, no charge\nBal UGX 9,000",
       "you received UGX 2,000 from MARY AUMA\nBal UGX 11,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    expect_apart(c.first, c.second, {"\n", "\r\n", "\n   \n"});
  }
}

// The work part's money messages that one paste of their own reads as one item, with that
// reading; the count of messages, money or notice, that the cutting of a paste reads otherwise
// than the message read whole.
struct WorkReadings {
  std::vector<std::string> texts;
  std::vector<std::string> readings;
  std::vector<std::string> references;
  int cut_wrong = 0;
};

WorkReadings work_readings() {
  WorkReadings w;
  for (const json& r : read_records(corpus_folder() / "messages_work.jsonl")) {
    if (!message_faults(r).empty()) continue;
    const std::string text = r["text"].get<std::string>();
    const auto items = read_sms_paste(split_sms_messages(text), kToday).items;
    const auto whole = parse_momo_sms(kToday, text);
    if (!r["money"].get<bool>()) {
      w.cut_wrong += items.empty() == !whole ? 0 : 1;
      continue;
    }
    if (!whole) continue;
    if (items.size() != 1 || reading(items[0]) != reading(*whole)) {
      ++w.cut_wrong;
      std::printf("%s is cut apart\n", r["id"].get<std::string>().c_str());
      continue;
    }
    w.texts.push_back(text);
    w.readings.push_back(reading(*whole));
    w.references.push_back(whole->reference.value_or(""));
  }
  return w;
}

// Pastes each message with the next as `paste` joins them, for the pairs `take` accepts, and
// counts the pairs not read as the two messages alone; shows the first few.
template <typename Join, typename Take>
std::pair<int, int> wrong_pairs(const WorkReadings& w, const char* what, Join paste, Take take) {
  int wrong = 0;
  int pairs = 0;
  for (size_t i = 0; i + 1 < w.texts.size(); ++i) {
    // Two reports of one movement (the same code) rightly give one item.
    if (!w.references[i].empty() && w.references[i] == w.references[i + 1]) continue;
    if (!take(w.texts[i + 1])) continue;
    ++pairs;
    const std::string pasted = paste(i, w.texts[i], w.texts[i + 1]);
    if (readings_of(pasted) == std::vector<std::string>{w.readings[i], w.readings[i + 1]}) {
      continue;
    }
    if (++wrong <= 5) std::printf("%s\n---\n", pasted.c_str());
  }
  std::printf("%s: %d of %d pairs read wrong\n", what, wrong, pairs);
  return {wrong, pairs};
}

bool any_message(const std::string&) { return true; }

// Every work message read alone is read the same after the paste is cut; joined with the next
// one by a single line break, both read as they did alone.
TEST(SmsPasteJoins, WorkMessagesJoinedByALineBreakStayApart) {
  const WorkReadings w = work_readings();
  EXPECT_EQ(w.cut_wrong, 0);
  EXPECT_GT(w.texts.size(), 400u);
  const auto [wrong, pairs] = wrong_pairs(
      w, "Joined by a line break",
      [](size_t, const std::string& a, const std::string& b) { return a + "\n" + b; }, any_message);
  // A message that gives its balance before its movement, or a receipt with no verb, cannot be
  // told from the tail of the one before it (44 of 535 pairs read wrong before messages of several
  // lines were cut apart).
  EXPECT_LE(wrong, 8);
}

// A message that opens with its transaction code and "Confirmed" opens a new message even with
// only a blank, or nothing, after the one before it.
TEST(SmsPasteJoins, ACodeThatOpensAConfirmationOpensAMessageInsideALine) {
  const WorkReadings w = work_readings();
  auto opens_with_code = [](const std::string& text) {
    const size_t blank = text.find(' ');
    return blank != std::string::npos && blank >= 8 && blank <= 12 &&
           (text.compare(blank, 10, " Confirmed") == 0 ||
            text.compare(blank, 10, " confirmed") == 0 ||
            text.compare(blank, 15, " Imethibitishwa") == 0);
  };
  const auto blank = wrong_pairs(
      w, "Joined by a blank",
      [](size_t, const std::string& a, const std::string& b) { return a + " " + b; },
      opens_with_code);
  EXPECT_GT(blank.second, 60);
  EXPECT_EQ(blank.first, 0);
  const auto glued = wrong_pairs(
      w, "Glued", [](size_t, const std::string& a, const std::string& b) { return a + b; },
      opens_with_code);
  // A code glued onto capitals or a web address before it cannot be told from them (166 of 167
  // pairs read wrong before codes inside a line opened messages).
  EXPECT_LE(glued.first, 29);
}

// A chat copies each message after the time it was sent and its sender, in the form of the
// computer's app or of an exported chat; none of that is the message's.
TEST(SmsPasteJoins, MessagesCopiedFromAChatReadAsTheMessagesAlone) {
  const char* const marks[] = {"[10:45, 12/11/2026] Grace Achieng: ", "[9:02 pm, 1/3/2026] Me: ",
                               "[12/11/2026, 10:45:12] +256 772 000111: ",
                               "12/11/2026, 10:45 - Mama Ruth: ", "3/1/26, 9:02 PM - You: "};
  const auto [wrong, pairs] = wrong_pairs(
      work_readings(), "Copied from a chat",
      [&](size_t i, const std::string& a, const std::string& b) {
        return marks[i % std::size(marks)] + a + "\n" + marks[(i + 1) % std::size(marks)] + b;
      },
      any_message);
  EXPECT_GT(pairs, 400);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tindo::testing
