#pragma once

// The patterns of the other side of a movement: the payee or payer named in its slot.

#include <string_view>

#include "momo/message/pattern.hpp"
#include "momo/message/pattern_hand_texts.hpp"

namespace tindo::message {

struct PayeePatterns {
  using NameAfter = Pattern::NameAfter;
// A card's merchant: "Paid:", "Details: POS at".
#define TINDO_CARD_LABEL R"(paid:|details:(?:\s*pos\s+(?:at\s+)?)?)"
// A side's name with its own word: "Merchant name:", "Account Name ".
#define TINDO_SIDE_NAME_LABEL                                                           \
  R"((?:bank|merchant|receiver|recipient|sender|payer|biller|beneficiary)\s+name\s*:|)" \
  R"((?:a/c|acc|account|beneficiary|receiver|recipient|sender|payer)\s+name\s)"
// Kiswahili "taasisi:" (institution), "wakala:" (agent); "Beneficiary:", "Received by:".
#define TINDO_SIDE_COLON_LABEL R"(taasisi\s*:|beneficiary\s*:|wakala\s*:|received\s+by\s*:)"
// The one word of a side's label, before its colon: English; Kiswahili "jina" and Kinyarwanda
// "izina" (name); Kiswahili.
#define TINDO_SIDE_WORDS_ENGLISH \
  "to|from|recipient|receiver|sender|payer|payee|biller|merchant|company|agent|name"
#define TINDO_SIDE_WORDS_NAME "jina|izina"
#define TINDO_SIDE_WORDS_KISWAHILI \
  "kwa|kutoka|mpokeaji|mtumaji|mlipaji|mnufaika|kampuni|mfanyabiashara"
  // A card payment's merchant after its label: "Paid:NETFLIX.COM, NL"; a wallet's receipt that
  // names the other side by label: "Bank Name : ACB", "Merchant name: NAME", "To: NAME",
  // Kiswahili "Jina:" (name), "Mpokeaji:" (receiver), "Mtumaji:" (sender), "Mlipaji:" (payer); a
  // bank's payment "in favour of NAME"; a till's receipt "Received by: NAME". A phone before the
  // name is no part of it ("Recipient: 0741604188-DENNIS WAFULA").
  Pattern payee_paid_label{
      NameAfter{R"((?i)\b(?:)" TINDO_CARD_LABEL "|" TINDO_SIDE_NAME_LABEL "|" TINDO_SIDE_COLON_LABEL
                "|(?:" TINDO_SIDE_WORDS_ENGLISH "|" TINDO_SIDE_WORDS_NAME
                "|" TINDO_SIDE_WORDS_KISWAHILI
                R"()\s*:|in\s+favou?r\s+of\s)\s*(?:\+?[0-9]{9,12}\s*[-,]?\s*)?)"},
      {"paid",    "details",  "bank",     "merchant", "receiver",      "recipient", "sender",
       "payer",   "biller",   "a/c",      "acc",      "account",       "taasisi",   "beneficiary",
       "wakala",  "to",       "from",     "agent",    "name",          "jina",      "kwa",
       "kutoka",  "mpokeaji", "mtumaji",  "in",       "received",      "mlipaji",   "payee",
       "company", "izina",    "mnufaika", "kampuni",  "mfanyabiashara"}};
  // A receipt that labels both sides names the payer after the sender's label and the receiver
  // after the receiver's: "Sender: NAME Receiver: NAME", "From: NAME To: NAME", "Remitter: NAME
  // Beneficiary: NAME", Kiswahili "Mtumaji: NAME Mpokeaji: NAME".
  Pattern payee_sender_side{
      NameAfter{
          R"((?i)\b(?:(?:sender|remitter|payer)(?:\s+name)?|from|mtumaji|mlipaji|kutoka)\s*:\s*)"},
      {"sender", "remitter", "payer", "from", "mtumaji", "mlipaji", "kutoka"}};
  Pattern payee_receiver_side{
      NameAfter{
          R"((?i)\b(?:(?:receiver|recipient|beneficiary|payee)(?:\s+name)?|to|mpokeaji|mnufaika|kwenda)\s*:\s*)"},
      {"receiver", "recipient", "beneficiary", "payee", "to", "mpokeaji", "mnufaika", "kwenda"}};
  // A receipt's label without its colon, with the capital a heading has: "Receiver OKELLO JAMES
  // 2567…", "Payer Grace Atim".
  Pattern payee_bare_label{
      NameAfter{R"((?i)\b(?:receiver|recipient|payer|beneficiary|sender|agent)\s+)"},
      {"receiver", "recipient", "payer", "beneficiary", "sender", "agent"}};
  // A bank's narration, which says what a movement was ("Desc: SALARY") or names the other side
  // in a shape of its own: "Narration: MPESA-NAME-0712…", "Desc: NAME/FT26002ABCDE".
  Pattern payee_narration{NameAfter{R"((?i)\b(?:narration|desc(?:ription)?|info|remarks?)\s*:\s*)"},
                          {"narration", "desc", "info", "remark"}};
  // The note's third shape: a wallet's channel and the phone before the name ("Narrative: MPESA
  // C2B 254712345678 JOHN DOE").
  Pattern payee_narration_phone{
      NameAfter{
          R"((?i)\b(?:narrative|narration|desc(?:ription)?|info|remarks?)\s*:\s*(?:m-?pesa|airtel|mtn|momo|tigo|halopesa)\b[A-Za-z0-9 -]{0,12}?\+?\d{9,12}(?:\s*-\s*|\s+))"},
      {"narrative", "narration", "desc", "info", "remark"}};
  // A bank's head line names the side a transfer went to: "TRANSFER - I&M BANK Credited
  // account: …".
  Pattern payee_transfer_head{NameAfter{R"((?i)^transfer\s+-\s+)"}, {"transfer"}};
  // A biller named after the number the payment was for: "paid 2,000 TZS for phone number
  // 0621… of Buy Bundle", "for BAHATI TRADERS – 9949… – TANZANIA TELECOMMUNICATION CORPORATION".
  Pattern payee_bill_of{NameAfter{kBillOfSlot}, {"for"}};
  // A bank's head line naming what a payment was for: "Bill payment - NAME Credited A/C".
  Pattern payee_payment_dash{NameAfter{R"((?i)\bpayment\s+-\s+)"}, {"payment"}};
  Pattern payee_account_holder{
      NameAfter{
          R"((?i)\bto\s+(?:bank\s+)?(?:a/c|account)\s+(?:\d{4,}[X*]*|\d{2,}[X*]{2,}\d{2,})\s+)"},
      {"to"}};
  // The holder named after the account's own word: Kinyarwanda "kuri konti ya NAME" (to the
  // account of), "to the account of NAME".
  Pattern payee_holder_of{
      NameAfter{R"((?i)\b(?:kuri\s+konti\s+ya|to\s+(?:the\s+)?account\s+of)\s+)"}, {"kuri", "to"}};
  // French "de NAME" (from), "à NAME" (to), "chez l'agent NAME" (at the agent's), read in a
  // French confirmation only: the words are the language's commonest.
  Pattern payee_french{NameAfter{R"((?i)(?:^|\s)(?:de|à|chez)\s+(?:l'agent\s+)?)"},
                       {"de", "à", "chez"}};
  // Luganda "eri" (to) and "okuva ku" (from), and French "par" (by), too.
  Pattern payee_to_from{NameAfter{kToFromSlot},
                        {"to", "from", "kutoka", "kuva", "kuri", "eri", "okuva", "par"}};
// An account's number and the bracket its holder's name opens: "Equity A/C 0123… (".
#define TINDO_BEHIND_ACCOUNT_BRACKET                                       \
  R"((?:[A-Za-z][A-Za-z0-9 .&'\-]{0,40}?\s+)?(?:a/c|acc|account|akaunti))" \
  R"((?:\s+no\.?)?\s*:?\s*[0-9][0-9X*]{3,}\s*\()"
// A bank's or service's name, then a semicolon and maybe a phone ("CRDB; "), its account's
// number and a dash ("CRDB Bank, Akaunti ****7315 - "), or the name's word ("Airtel Money, jina
// ", Kiswahili name).
#define TINDO_BEHIND_SERVICE_NAME                                    \
  R"([A-Za-z][A-Za-z0-9 .&'\-]{1,40}?(?:;\s*(?:\+?\d{6,}\s*-\s*)?|)" \
  R"((?:,\s*|\s+)(?:akaunti|account|a/c)\s+\S+\s+-\s+|,\s*(?:jina|name)\s+))"
// A short name in capitals and a dash: "NMB - ".
#define TINDO_BEHIND_CAPITALS_DASH R"([A-Z][A-Z0-9.&']{1,11}\s+-\s+)"
// A wallet, maybe with its phone ("AIRTEL MONEY, ", "Vodacom M-Pesa 2557… - ").
#define TINDO_BEHIND_WALLET                                                           \
  R"((?:m-?pesa|airtel\s+money|tigo\s+pesa|mixx(?:\s+by\s+yas)?|halo\s?pesa|t-pesa|)" \
  R"(mtn(?:\s+mobile\s+money)?)(?:(?:\s*,\s*|\s+)\+?\d{6,}(?:\s*-\s*|\s+)|\s*[,:]\s*))"
  // A bank or wallet named as the other side, then the person behind it: "from CRDB; NAME",
  // "kutoka kwa Vodacom; 2557… - NAME", "kutoka CRDB Bank, Akaunti ****7315 - NAME" (with or
  // without its comma), "kwenda Airtel Money, jina NAME,", "kutoka AIRTEL MONEY, NAME", the holder
  // of an account in brackets after its number ("to Equity A/C 0123… (NAME)", "to A/C 1234567
  // (NAME)").
  Pattern payee_behind_service{
      NameAfter{R"((?i)\b(?:from|kutoka|kwenda|to)\s+(?:)" TINDO_BEHIND_ACCOUNT_BRACKET
                "|" TINDO_BEHIND_SERVICE_NAME "|" TINDO_BEHIND_CAPITALS_DASH "|" TINDO_BEHIND_WALLET
                ")"},
      {"from", "kutoka", "kwenda", "to"}};
  // The other side named after what a bank's debit or credit was for or went through:
  // "debited with TZS 1000 for MOBILE BANKING TXN CHARGES on", "completed via POS NAME on".
  Pattern payee_for_via{NameAfter{kForViaSlot}, {"for", "at", "with", "via"}};
  // The loan or overdraft a repayment goes to: "outstanding Fuliza M-PESA", "repayment of
  // M-Pesa Overdraft service", "makato ya deni la SONGESHA", "deni lako la Fuliza", "mkopo wa
  // Songesha", "kurejesha Mshiko Fasta", "paid back … for your Fuliza M-PESA".
  Pattern payee_loan{
      NameAfter{
          R"((?i)\b(?:outstanding|repayment\s+of|deni\s+(?:lako\s+)?la|mkopo\s+wa|kurejesha|paid\s+your|repay\s+your|for\s+your)\s+)"},
      {"outstanding", "repayment", "deni", "mkopo", "kurejesha", "paid", "repay", "for"}};
  Pattern payee_through{NameAfter{R"((?i)\bkupitia\s+)"}, {"kupitia"}};
  // A bill paid from a bank's app, its biller where a wallet's network stands and its control
  // number after "kwenda" (to): "Muamala umefanikiwa TZS45000 DAWASA kwenda 991418203514".
  Pattern payee_biller_before_number{
      R"((?i)\bumefanikiwa\s+(?:tzs|tsh)\s*[0-9][0-9,.]*\s+([A-Za-z][A-Za-z0-9 &\-]{1,30}?)\s+kwenda\s+[0-9]{6,}(?:[^0-9A-Za-z]|$))"};
  // A loan named before the sum it paid into the wallet: "Quickloan of UGX 3,000 disbursed",
  // "Success! Quickloan UGX 2,900 deposited", the currency glued or after the number.
  Pattern payee_loan_sum{
      R"((?i)(?:^|[.!:]\s*)([A-Za-z][A-Za-z ]{0,30}?loans?)\s+(?:of\s+)?(?:(?:UGX|USHS|KES|KSHS?|TZS|TSHS?|RWF|FRW)\.?\s*\d|\d[\d,.]*\s*(?:UGX|USHS|KES|KSHS?|TZS|TSHS?|RWF|FRW)\b))"};
  // What was bought named before its price: "Bought LUKU 4,000 TZS for meter", Kiswahili
  // "Umelipia LUKU TSh 12,000" (paid for).
  Pattern payee_bought{kBoughtBeforePrice, "", {"bought", "umelipia", "umenunua"}};
  // Or after its price, before the meter it was for: "Umelipia TZS 25,000 LUKU kwa mita …".
  Pattern payee_bought_after_price{
      R"((?i)\b(?:umelipia|umenunua)\s+(?:TZS|Tshs|Tsh|KES|Kshs|Ksh)\.?\s*[0-9][0-9,]*(?:\.[0-9]{1,2})?\s+([A-Za-z][A-Za-z&'\-]*)\s+(?:kwa|ya)\s+(?:mita|meter)\b)",
      "",
      {"umelipia", "umenunua"}};
  // The payee in capitals between the verb and the sum: "Paid DAWASA 25,000 TZS for …",
  // Kiswahili "Umelipa DUKA LA JUMA TSh 12,000" (you have paid).
  Pattern payee_paid_before_sum{
      R"(\b(?:[Pp]aid|PAID|[Uu]melipa|UMELIPA)\s+([A-Z][A-Z0-9.&'\-]*(?:\s+[A-Z0-9][A-Z0-9.&'\-]*){0,5}?)\s+(?:(?:TZS|Tshs|Tsh|TSh|KES|Kshs|Ksh|UGX|Ushs|USh|RWF|FRW)\.?\s*)?[0-9])",
      "",
      {"paid", "umelipa"}};
  // The holder of the account a payment went to: "kwenye akaunti namba 40218837 ya NMB BANK",
  // "kwenda akaunti 0152XXXX7788 ya NAME" (masked), "kwenye akaunti ya NAME"; elsewhere "akaunti
  // ya" names the owner's ("Salio … la akaunti ya M-Pesa"). Money from a group's account names the
  // group: "toka akaunti ya kikundi cha NAME".
  Pattern payee_account_of{
      NameAfter{
          R"((?i)\b(?:kwenye|kwenda|(?:ku)?toka)\s+(?:kwenye\s+)?akaunti\s+(?:(?:namba\s+)?\d[0-9X*]*\s+)?ya\s+(?:kikundi\s+(?:cha\s+)?)?)"},
      {"kwenye", "kwenda", "kutoka", "toka"}};
  // A wallet's holder after its number: "to MTN MoMo 2567… NAKATO SARAH", "from Airtel Money
  // 2567… (NAME)".
  Pattern payee_wallet_number_name{
      NameAfter{
          R"((?i)\b(?:to|from)\s+(?:mtn\s+)?(?:momo|mobile\s+money|airtel\s+money|m-?pesa|tigo\s*pesa|halo\s*pesa|mixx)\s+\+?\d{9,12}\s*[\-,(]?\s*)"},
      {"to", "from"}};
  // The name after a number whose label a service's name goes before: "to MoMoPay merchant
  // 123456 CAFE JAVAS", "kwa Selcom Pay namba 60123456 - NAME".
  Pattern payee_label_number_name{
      NameAfter{
          R"((?i)\b(?:to|kwa|for)\s+(?:[A-Za-z][A-Za-z'\-]*\s+){0,3}?(?:namba|number|no\.?|merchant|till|paybill|code|momopay)\s*[:#]?\s*\d{4,}(?:\s*[\-,]\s*|\s+))"},
      {"to", "kwa", "for"}};
  // The holder of the account the money came from or went to: "from A/C of NAME", "from the
  // account of NAME", "to account 0123… of NAME".
  Pattern payee_account_of_holder{
      NameAfter{R"((?i)\b(?:from|to)\s+(?:the\s+)?(?:a/c|acc|account)\s+(?:[0-9X*]{4,}\s+)?of\s+)"},
      {"from", "to"}};
  // The agent a withdrawal or a cash-in was made through: "via agent: Agent Olivier (2507…)",
  // "via Agent SHOP417", "Cash Out … at agent KATO STORES", "deposit … with agent NAME", "Cash
  // deposit … by agent NAME"; the agent's number may stand before the name ("at agent 452318
  // JUMA SHOP").
  Pattern payee_agent{NameAfter{kAgentSlot}, {"via", "at", "with", "through", "by", "kwa"}};
  // A phone, paybill or till number before the name, maybe masked or written in groups: "to
  // 256771234567, MARY AKELLO", "to 255718XXXXXX - NAME", "to 254****613 - NAME", "to 256772…
  // (NAME)", "from +256 772 111 222 NAME", "from 256772… [NAME]"; the number's network in
  // brackets before the name ("to 256752… (Airtel) NAME").
  Pattern payee_number_name{NameAfter{kNumberNameSlot},
                            {"to", "from", "kutoka", "toka", "kwa", "kwenda", "kuri", "kupitia"}};
  // Kiswahili money in with the sender after the amount: "Umepokea Tsh1,000.00, 747358201 NAME".
  // The same in English with no "from", the sender's phone after the name: "You have received
  // Ksh1,235 JOHN MUTUKU 254721608437 on …".
  Pattern payee_received_amount{
      NameAfter{joined({R"((?i)\breceived\s+)", kCurrencyAmount, R"(\s+)"})}, {"received"}};
  // A card's merchant after the sum taken from the card: "USD 11.99 GOOGLE *YOUTUBE PREM from your
  // card *5527".
  Pattern payee_card_sum{
      joined({"(?i)", kCurrencyAmount,
              R"(\s+([A-Za-z][A-Za-z0-9 .&'*\-]{1,48}?)\s+from\s+your\s+(?:[a-z]+\s+)?card\b)"})};
  // What was bought, after the sum: "You have purchased Ksh1,000.00 SAFARICOM DATA BUNDLES on".
  Pattern payee_purchased_amount{
      NameAfter{joined({R"((?i)\bpurchased\s+)", kCurrencyAmount, R"(\s+(?:of\s+)?)"})},
      {"purchased"}};
  // The payer behind the bank or wallet that brought the money, after its phone: "kutoka BANK :
  // 2557… - NAME".
  Pattern payee_service_phone{
      NameAfter{R"((?i)\bkutoka\s+[A-Za-z][A-Za-z -]{0,20}?\s*:\s*\+?\d{9,12}\s*-\s*)"},
      {"kutoka"}};
  Pattern payee_after_amount{
      NameAfter{joined({R"((?i)\bumepokea\s+)", kCurrencyAmount, R"(,\s+(?:\d{6,},?\s*)?)"})},
      {"umepokea"}};
  // The sender's own name in the note of a transfer from another service: "Reason: NAME ,",
  // "Reason: Sent by NAME".
  Pattern payee_reason{
      NameAfter{R"((?i)\b(?:reason|message\s+from\s+sender):\s+(?:(?:sent\s+)?by\s+|from\s+)?)"},
      {"reason", "message"}};
// The name (group 1): a leading number joined to a letter or a short one before a word, then
// letters with Latin accents, digits, a dot inside a web name, a short bracket ("(U)").
#define TINDO_BEFORE_VERB_NAME                                               \
  R"(((?:[0-9]+[A-Za-z]|[1-9][0-9]{0,3}\s[A-Za-z]|[A-Za-zÀ-ÖØ-öø-ɏ]))" \
  R"((?:[A-Za-zÀ-ÖØ-öø-ɏ0-9 &'\-]|\.[A-Za-z0-9]|\([A-Za-z]{1,2}\))+?))"
// The payer's phone after the name, in brackets or not.
#define TINDO_BEFORE_VERB_PHONE R"((?:\s*\(\+?[0-9][0-9 \-]{4,16}\)|\s+\+?[0-9]{9,12})?)"
// The verbs, English: "has (successfully) deducted", "sent you", "paid UGX 5,000 to you".
#define TINDO_BEFORE_VERB_ENGLISH                                                        \
  R"(has\s+(?:successfully\s+)?(?:deducted|debited|credited|charged|refunded|reversed|)" \
  R"(deposited|sent|transferred|collected|paid|received)|sent\s+you|paid\s+you|)"        \
  R"((?:paid|received)\s+(?:UGX|USh|KES|Kshs?|TZS|Tshs?|RWF|FRW)\.?\s*[0-9][0-9,.]*\s+(?:to|from)\s+you)"
// Kiswahili: has received, has sent you, has paid you, has put in for you, has put in.
#define TINDO_BEFORE_VERB_KISWAHILI "amepokea|amekutumia|amekulipa|amekuwekea|ameweka|imeweka"
// Luganda: has sent you, has paid you.
#define TINDO_BEFORE_VERB_LUGANDA R"(akuwee?rezza|akusasudde)"
// Kinyarwanda: has given you back.
#define TINDO_BEFORE_VERB_KINYARWANDA "yagusubije"
  // A merchant or payer named before its verb: "BODA RIDES has deducted UGX 8,000", "SIMBA
  // TRADERS has credited your a/c", "Y'ello, MTN
  // RWANDACELL LIMITED has successfully refunded 1000 RWF", "2B SUPERMARKET (U) LTD has deducted",
  // "7 HILLS HOTEL has deducted",
  // with the payer's phone after the name ("NAME (0712…) has sent you"), a dot inside a web name
  // ("Netflix.com") and Latin accents ("Café Javas").
  Pattern payee_before_verb{R"((?i)(?:^|[.:!,]\s+))" TINDO_BEFORE_VERB_NAME TINDO_BEFORE_VERB_PHONE
                            R"((?:\s+\.)?\s+(?:)" TINDO_BEFORE_VERB_ENGLISH
                            "|" TINDO_BEFORE_VERB_KISWAHILI "|" TINDO_BEFORE_VERB_LUGANDA
                            "|" TINDO_BEFORE_VERB_KINYARWANDA R"()\b)"};
  // A merchant that took a payment the owner approved: "A transaction of 300 RWF by NAME was
  // completed", the currency on either side of its number ("of Frw 300 by", "of RWF300 by").
  Pattern payee_by{
      NameAfter{
          R"((?i)\b(?:rwf|frw|ugx|ushs|kes|kshs?|tzs|tshs?)(?:\.?\s*[0-9][0-9,]*(?:\.[0-9]+)?)?\s+by\s+)"},
      {"rwf", "frw", "ugx", "ush", "kes", "ksh", "tzs", "tsh"}};
  // "by NAME" after the time or date a bank stamps its credit with ("… at 14:05 by PAUL OCHIENG.",
  // "… on 12-11-2026 by EMPLOYER LTD.").
  // The payer of a credit into the owner's account: "… A/C Ref … by NAME Phone 2547… on".
  // "refunded by 864213 - NAME": the till's number before its name.
  Pattern payee_payer{NameAfter{R"((?i)\bby\s+(?:\d{4,}\s+-\s+)?)"}, {"by"}};
  // A bank's short "FRM" (from) in its narration: "TRF FRM NAKATO SARAH".
  Pattern payee_frm{NameAfter{R"((?i)\bfrm\s+)"}, {"frm"}};
  Pattern payee_sent_to_them{NameAfter{R"((?i)\bumem(?:tumia|lipa)\s+)"}, {"umem"}};
  // Kiswahili and Kinyarwanda name who sent or paid after "na" (by): "Umetumiwa Tsh … na NAME",
  // "Woherejwe … na NAME".
  Pattern payee_na{NameAfter{R"((?i)\bna\s+)"}, {"na"}};
  Pattern payee_by_time{
      NameAfter{
          R"((?i)(?:[0-2]?\d:[0-5]\d(?:\s*[ap]m)?|\b\d{1,2}[-/.]\d{1,2}[-/.]\d{2,4})\s+by\s+)"},
      {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}};
  // "paid UGX 95,000 for CITY POWER".
  Pattern payee_paid_for{
      joined({R"((?i)\bpaid\s+)", kCurrencyAmount, R"(\s+(?:for|to)\s+)", kName, kNameEnd}),
      "",
      {"paid"}};
  // The same with the number first, read when no other form names the payee: "paid 2,000 TSh
  // for NAME".
  Pattern payee_paid_sum_for{
      NameAfter{
          R"((?i)\bpaid\s+[0-9][0-9,]*(?:\.[0-9]{1,2})?\s*(?:UGX|KES|Ksh|TZS|Tsh|RWF|FRW|USD)\b\.?\s+(?:for|to)\s+)"},
      {"paid"}};
  // Kiswahili: "imetumwa kwa NAME", "kutoka kwa NAME".
  Pattern payee_kwa{NameAfter{R"((?i)\b(?:kwa|kwenda)\s+)"}, {"kwa", "kwenda"}};
  Pattern payee_mpesa_from{
      R"((?i)\b(?:from|cash to)\s+(?:\d{3,}\s*-\s*)?([A-Za-z][A-Za-z0-9 .&'\-]+?)\s+New M-PESA)",
      "",
      {"from", "cash"}};
  Pattern payee_sent_paid_to{
      R"((?i)\b(?:sent|paid) to\s+([A-Za-z][A-Za-z0-9 .&'@#\-]+?)(?:\s+\+?\d{9,})?\.?\s+(?:for account\b|on \d))",
      "",
      {"sent", "paid"}};
};

#undef TINDO_CARD_LABEL
#undef TINDO_SIDE_NAME_LABEL
#undef TINDO_SIDE_COLON_LABEL
#undef TINDO_SIDE_WORDS_ENGLISH
#undef TINDO_SIDE_WORDS_NAME
#undef TINDO_SIDE_WORDS_KISWAHILI
#undef TINDO_BEHIND_ACCOUNT_BRACKET
#undef TINDO_BEHIND_SERVICE_NAME
#undef TINDO_BEHIND_CAPITALS_DASH
#undef TINDO_BEHIND_WALLET
#undef TINDO_BEFORE_VERB_NAME
#undef TINDO_BEFORE_VERB_PHONE
#undef TINDO_BEFORE_VERB_ENGLISH
#undef TINDO_BEFORE_VERB_KISWAHILI
#undef TINDO_BEFORE_VERB_LUGANDA
#undef TINDO_BEFORE_VERB_KINYARWANDA

}  // namespace tindo::message
