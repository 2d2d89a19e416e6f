#pragma once

// The words around a name in a message, one list per language: the slot words that lead a name,
// the words that stand in a slot but name no one, and the words that end a name. A new form of
// message that leads or ends a name with a new word is one more word in its language's list.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "base/text.hpp"
#include "momo/keywords.hpp"
#include "momo/message/words.hpp"

namespace tindo::message {

// The slot words that lead the other side's name, as the message's small letters hold them:
// whether any stands in a message ("to NAME", "kutoka NAME", "kuri NAME").
inline constexpr Keyword kSlotsBeforeNameEnglish[] = {"to ", "from "};
inline constexpr Keyword kSlotsBeforeNameKiswahili[] = {"kutoka ", "kwenda "};
inline constexpr Keyword kSlotsBeforeNameKinyarwanda[] = {"kuri "};
// Luganda "eri" (to), "okuva ku" (from)
inline constexpr Keyword kSlotsBeforeNameLuganda[] = {" eri ", "okuva ku "};
// French "(received) from"
inline constexpr Keyword kSlotsBeforeNameFrench[] = {" par "};

// The slot words in small letters that lead capitals words as a name ("for GIFT", "kwa MAMA
// NEW"), where a label before them leads none ("Narration: TRF FROM …").
inline constexpr std::string_view kNameSlotWordsEnglish[] = {"for",  "at", "to",
                                                             "from", "of", "via"};
inline constexpr std::string_view kNameSlotWordsKiswahili[] = {"kwa", "kwenda", "kutoka"};
inline constexpr std::string_view kNameSlotWordsKinyarwanda[] = {"kuri"};
inline constexpr std::string_view kNameSlotWordsLuganda[] = {"eri"};

// The slot words that, written in capitals before a capitals word, begin a name ("BY GRACE
// HARDWARE", "KWA MAMA SHOP", "ON THE GO CAFE"), in small letters.
inline constexpr std::string_view kSlotWordsInNameEnglish[] = {
    "by", "on", "at", "for", "with", "in", "pay", "of", "and", "from", "to"};
inline constexpr std::string_view kSlotWordsInNameKiswahili[] = {"kwa"};

// A slot's next word that is no name ("from 3652 at 2024-…", "to partially pay", "for account
// 0705…"), in small letters: the slot holds no counterparty.
inline constexpr std::string_view kNoNameWordsEnglish[] = {
    "at", "on", "in", "by", "for", "with", "via", "the", "a", "an", "is", "was", "you", "account",
    "partially", "fully", "pay", "repay", "be", "and", "of", "acc", "acc.", "acct", "a/c", "ac",
    // the next slot after a number that stood where the name would ("from 1184… to 2547…")
    "to", "from",
    // a help note after "for": "For enquiry call BK"
    "enquiry", "enquiries", "inquiries", "queries", "help", "assistance"};
inline constexpr std::string_view kNoNameWordsKiswahili[] = {
    "akaunti", "kwenye", "sasa", "kiasi", "kwa",
    // a date's word after a number that stood where the name would ("tarehe", on the date)
    "tarehe",
    // "kwa wakati" (on time), "kwa muda"
    "wakati", "muda"};
inline constexpr std::string_view kNoNameWordsKinyarwanda[] = {"konti",
                                                               // "number" before a phone's
                                                               "nomero",
                                                               // "(ku) (i)tariki", on the date
                                                               "tariki", "itariki", "ku"};
// French "number" before a phone's
inline constexpr std::string_view kNoNameWordsFrench[] = {"numero"};
// A currency ("repayment of Ksh 500").
inline constexpr std::string_view kNoNameCurrencies[] = {"ksh", "kshs", "kes", "tsh", "tshs", "tzs",
                                                         "ugx", "ushs", "rwf", "frw", "usd"};

// A verb in the message's own small letters after "to" ("to avoid penalties", "to get 1GB"): a
// name is written with a capital.
inline constexpr std::string_view kVerbsAfterSlotEnglish[] = {
    "avoid",   "get",  "check",   "buy",      "send", "dial",  "enjoy", "continue",
    "confirm", "view", "receive", "withdraw", "opt",  "learn", "save",  "win"};

// A month's word before its day ("at Oct 9, 2026 09:12"): a date, no name.
inline constexpr std::string_view kMonthWordsEnglish[] = {
    "jan",   "feb",  "mar",  "apr",    "may",       "jun",     "jul",      "aug",
    "sep",   "sept", "oct",  "nov",    "dec",       "january", "february", "march",
    "april", "june", "july", "august", "september", "october", "november", "december"};

// The words that end a name in a sentence even inside capitals ("from GIFT FROM GOD SHOP", "kwa
// MAMA NEW SHOP"), where capitals words go on after them.
inline constexpr std::string_view kNameEndWordsEnglish[] = {"from", "new", "for",
                                                            "with", "on",  "at"};
inline constexpr std::string_view kNameEndWordsKiswahili[] = {"kwa"};
// The same right before the name's phone ("from ASHA TOTAL (2567…)", "OMARI SAA 0712…").
inline constexpr std::string_view kNameEndBeforePhoneEnglish[] = {"total", "as", "is", "into",
                                                                  "via"};
// Kiswahili "saa" (hour), "tar(ehe)" (date)
inline constexpr std::string_view kNameEndBeforePhoneKiswahili[] = {"saa", "tar"};

// The words that open a message's next sentence after a name ("Your Balance is …", "Thank
// you").
inline constexpr std::string_view kSentenceOpenersEnglish[] = {
    "your", "you", "thank", "thanks", "dear", "please", "kindly", "dial", "call", "use", "the"};
// "thanks", "please", "dial"
inline constexpr std::string_view kSentenceOpenersKiswahili[] = {"asante", "tafadhali", "piga"};

// The sentence's next word where a slot held a number rather than a name ("kwa 0754000111 tarehe
// …", "kuri 0788… muri MTN"), in small letters.
inline constexpr std::string_view kWordsAfterSlotNumberEnglish[] = {"successfully", "successful",
                                                                    // the sentence's verb
                                                                    "has", "have"};
inline constexpr std::string_view kWordsAfterSlotNumberKiswahili[] = {
    // "on the date", "on", "at (the hour)"
    "tarehe", "tar", "mnamo", "saa",
    // "balance", "remaining", "charge", "deduction", "total", "reference", "transaction"
    "salio", "baki", "ada", "makato", "jumla", "kumbukumbu", "muamala",
    // "kutoka katika akaunti", from in the account
    "katika"};
// "in (MTN)"
inline constexpr std::string_view kWordsAfterSlotNumberKinyarwanda[] = {"muri"};

}  // namespace tindo::message
