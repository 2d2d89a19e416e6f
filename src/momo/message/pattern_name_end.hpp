#pragma once

// Where a name read after a label ends (kNameEnd), composed of its named parts. The parts are
// tried in the order written, the first that fits at a place deciding how much it takes, so a
// new way for a name to end is one more part in its place, not a change to another.

namespace tindo::message {

// A bracket.
#define TINDO_NAME_END_BRACKET R"(\s*[()\[\]])"

// A phone or short code, but not a number of three or four digits before a capital word of the
// name ("KILIMANJARO 2000 SUPERMARKET").
#define TINDO_NAME_END_NUMBER \
  R"(\s+\+?\d[0-9*X/]{4,}|\s+\+?\d[0-9*X/]{2,3}(?-i:$|[^ 0-9*X/]| $| [^A-Z]| [A-WYZ][^A-Za-z]| X[^A-WYZa-z]))"

// The short names of the months, in English.
#define TINDO_NAME_END_MONTH R"((?:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*)"

// A date: "14/01/2025", "14-01-2025", "14.01.2025", "14 Jan 2025", "Jan 14, 2025".
#define TINDO_NAME_END_DATE                                                                    \
  R"(\s+\d{1,2}(?:[.\-]\d{1,2}[.\-]|(?:[\-\s]+))" TINDO_NAME_END_MONTH R"([\-\s]+)\d{2,4}\b|)" \
  R"(\s+)" TINDO_NAME_END_MONTH R"(\.?\s+\d{1,2},?\s+\d{4}\b)"

// The label of the till, paybill, agent or account number that follows the name ("NAME Till No.
// 52041", Kiswahili "akaunti namba"), or a number after a dash.
#define TINDO_NAME_END_PLACE_NUMBER                                                        \
  R"(\s+(?:till|paybill|a/c|akaunti|acct|acc|(?:agent|account)\s+no)(?:\s+(?:no|namba))?)" \
  R"(\.?\s*[:#]?\s*\+?\d|\s+-\s+\d{4,})"

// A semicolon, a comma that no letter follows, a full stop.
#define TINDO_NAME_END_STOP R"(\s*;|\s*,(?:[^A-Za-z]|$)|\s*\.\s|\s*\.$)"

// When or where: "on", "on" glued to a date, "at".
#define TINDO_NAME_END_ON_AT R"(\s+on\b|\s+on\d|\s+at\b)"

// A fee's label, only where its figure or its verb follows: "… for SMS ALERT FEE on …" and "to
// UDSM TUITION FEE 15284693" (a till's number) name what the charge was for.
#define TINDO_NAME_END_FEE \
  R"(\s+fee(?:\s*[^\sa-z.0-9]|\s*\d{1,5}(?:[^0-9]|$)|\s+(?:[a-np-z]|o[^n]|on\S)))"

// English words that go on after a name.
#define TINDO_NAME_END_GOING_ON_ENGLISH \
  R"(\s+ref\b|\s+id\b|\s+via\b|\s+has\b|\s+was\b|\s+for\b|\s+new\b)"

// Kiswahili "tarehe", "tar" (date); Kinyarwanda "(ku) itariki", "tariki" (on the date) and
// "byakunze", "byagenze", "byarangiye" (it worked, it went, it is done).
#define TINDO_NAME_END_DATE_WORDS                               \
  R"(\s+tarehe\b|\s+tar\b|\s+(?:ku\s+)?itariki\b|\s+tariki\b|)" \
  R"(\s+(?:byakunze|byagenze|byarangiye)\b)"

// A bill's number: "control number", "PRN".
#define TINDO_NAME_END_BILL_NUMBER R"(\s+control\s+(?:no|number)\b|\s+prn\b)"

// Kiswahili "baki", "salio" (balance); Kinyarwanda "kuva" (from).
#define TINDO_NAME_END_BALANCE_FROM R"(\s+baki\b|\s+salio\b|\s+kuva\b)"

// The way the money went: "credited", "debited", "through", Kiswahili "kupitia" (through),
// "mnamo" (on), "saa" (at the hour), "kwa" (to, by); "phone", Kiswahili "kode" (code), "into".
#define TINDO_NAME_END_WAY                                                               \
  R"(\s+(?:credited|debited)\b|\s+through\b|\s+kupitia\b|\s+mnamo\b|\s+saa\b|\s+kwa\b|)" \
  R"(\s+phone\b|\s+kode\b|\s+into\b)"

// The word that it is done: English, Kiswahili ("kwa NAME yamekamilika", it is complete).
#define TINDO_NAME_END_DONE                                 \
  R"(\s+successful(?:ly)?\b|\s+completed\b|\s+received\b|)" \
  R"(\s+(?:executed|processed|approved)\b|\s+[a-z]{1,3}me(?:fanikiwa|kamilika|pokelewa|pokewa)\b)"

// The receiver's network: "in MTN", Kinyarwanda "muri" (in).
#define TINDO_NAME_END_NETWORK R"(\s+(?:in|muri)\s+(?:mtn|airtel|tigo)\b)"

// Kiswahili "kwenye" (on), "mita" (meter), "namba ya" (number of), which opens a label as
// "control number" and "PRN" do a bill's ("kodi ya TRA namba ya malipo 9912…").
#define TINDO_NAME_END_KISWAHILI_LABELS R"(\s+kwenye\b|\s+mita\b|\s+namba\s+ya\b)"

// The next words of the sentence: "… from NAME to your account", "from NAME to A/C ***221";
// Kiswahili "jumla" (total), "kulipwa" (to be paid).
#define TINDO_NAME_END_SENTENCE_GOES_ON                                            \
  R"(\s+is\b|\s+with\b|\s+as\b|\s+in\s+reference\b|\s+total\b|\s+mobile\s+app\b|)" \
  R"(\s+from\b|\s+a/c\b|\s+jumla\b|\s+kulipwa\b|\s+to\s+(?:your|a/c|acc|acct|account)\b)"

// Where the money came from and its reference: Kiswahili "kutoka" (from), "kumbukumbu",
// "kumb" (reference); "Bank Ref", "M-Pesa Ref".
#define TINDO_NAME_END_FROM_REFERENCE \
  R"(\s+kutoka\b|\s+(?:bank|m-?pesa)\s+ref\b|\s+kumbukumbu\b|\s+kumb\b)"

// An amount with its currency, or a charge's label with its figure.
#define TINDO_NAME_END_AMOUNT                                   \
  R"(\s+(?:tzs|tshs?|kshs?|kes|ugx|ushs?|rwf|frw)\.?\s*[0-9]|)" \
  R"(\s+charges?\s*(?:[:=]|(?:tsh|tzs|ksh|kes|ugx|rwf|usd)(?:\b|\d)|\d{1,5}(?:[^0-9]|$)))"

// The next label glued on with no stop ("NAME Bal UGX …", "NAME TxnId: …"): Kinyarwanda
// "usigaranye" (what you have left), Kiswahili "muamala" (transaction), "ada" (fee).
#define TINDO_NAME_END_GLUED_LABEL                                                          \
  R"(\s+ac\b|\s+till\s+no\b|\s+balance\b|\s+(?:bal|avail|tid|txnid|usigaranye|muamala)\b|)" \
  R"(\s+txn\s*(?:id|ref|no)\b|\s+ada\s+(?:tsh|tzs|ksh|kes)\b|\s+trans(?:action)?\.?\s*(?:id|ref|no)\b)"

// Any one-word label with its colon ("NAME Phone: …", "NAME Simu: …"), as a labelled name ends
// on its own line.
#define TINDO_NAME_END_COLON_LABEL R"(\s+(?:date|amount|reason|message)\s*:|\s+[A-Za-z]+\s*:)"

// Kiswahili "kwenda" (to) and Kinyarwanda "konti" (account); a date after its word; a time
// ("NAME 10:00").
#define TINDO_NAME_END_TO_DATE_TIME R"(\s+kwenda\b|\s+konti\b|\s+date\s+\d|\s+[0-2]?\d:[0-5]\d\b)"

// The sender's country before the service that brought the money ("in US via Sendwave", "in
// Saudi Arabia via WorldRemit"), or "into your".
#define TINDO_NAME_END_COUNTRY_YOUR \
  R"(\s+in\s+[a-z]+(?:\s+[a-z]+){0,2}\s+via\b|\s+in(?:to)?\s+your\b)"

// The next sentence or label glued on after a full stop ("NAME.Your balance", "NAME.BAL").
#define TINDO_NAME_END_GLUED_SENTENCE \
  R"((?-i:\.[A-Z][a-z]+(?:\s|:|$))|(?-i:\.(?:CHARGES?|FEES?|BAL|BALANCE|TID|TXN))\b)"

// A wallet after a dash ("NAME - Mixx by Yas").
#define TINDO_NAME_END_DASH_WALLET R"(\s+-\s+(?:mixx|airtel|tigo|vodacom|halopesa|m-pesa)\b)"

// The end of the text.
#define TINDO_NAME_END_TEXT R"(\s*$)"

inline constexpr char kNameEnd[] =
    "(?:" TINDO_NAME_END_BRACKET "|" TINDO_NAME_END_NUMBER "|" TINDO_NAME_END_DATE
    "|" TINDO_NAME_END_PLACE_NUMBER "|" TINDO_NAME_END_STOP "|" TINDO_NAME_END_ON_AT
    "|" TINDO_NAME_END_FEE "|" TINDO_NAME_END_GOING_ON_ENGLISH "|" TINDO_NAME_END_DATE_WORDS
    "|" TINDO_NAME_END_BILL_NUMBER "|" TINDO_NAME_END_BALANCE_FROM "|" TINDO_NAME_END_WAY
    "|" TINDO_NAME_END_DONE "|" TINDO_NAME_END_NETWORK "|" TINDO_NAME_END_KISWAHILI_LABELS
    "|" TINDO_NAME_END_SENTENCE_GOES_ON "|" TINDO_NAME_END_FROM_REFERENCE "|" TINDO_NAME_END_AMOUNT
    "|" TINDO_NAME_END_GLUED_LABEL "|" TINDO_NAME_END_COLON_LABEL "|" TINDO_NAME_END_TO_DATE_TIME
    "|" TINDO_NAME_END_COUNTRY_YOUR "|" TINDO_NAME_END_GLUED_SENTENCE "|" TINDO_NAME_END_DASH_WALLET
    "|" TINDO_NAME_END_TEXT ")";

#undef TINDO_NAME_END_BRACKET
#undef TINDO_NAME_END_NUMBER
#undef TINDO_NAME_END_MONTH
#undef TINDO_NAME_END_DATE
#undef TINDO_NAME_END_PLACE_NUMBER
#undef TINDO_NAME_END_STOP
#undef TINDO_NAME_END_ON_AT
#undef TINDO_NAME_END_FEE
#undef TINDO_NAME_END_GOING_ON_ENGLISH
#undef TINDO_NAME_END_DATE_WORDS
#undef TINDO_NAME_END_BILL_NUMBER
#undef TINDO_NAME_END_BALANCE_FROM
#undef TINDO_NAME_END_WAY
#undef TINDO_NAME_END_DONE
#undef TINDO_NAME_END_NETWORK
#undef TINDO_NAME_END_KISWAHILI_LABELS
#undef TINDO_NAME_END_SENTENCE_GOES_ON
#undef TINDO_NAME_END_FROM_REFERENCE
#undef TINDO_NAME_END_AMOUNT
#undef TINDO_NAME_END_GLUED_LABEL
#undef TINDO_NAME_END_COLON_LABEL
#undef TINDO_NAME_END_TO_DATE_TIME
#undef TINDO_NAME_END_COUNTRY_YOUR
#undef TINDO_NAME_END_GLUED_SENTENCE
#undef TINDO_NAME_END_DASH_WALLET
#undef TINDO_NAME_END_TEXT

}  // namespace tindo::message
