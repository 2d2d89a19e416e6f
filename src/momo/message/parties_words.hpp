#pragma once

// The words that tell where the other side's name stands, one list per language: the verbs after
// which a payer is named by "na", the verbs a subject named before them does, the verbs before
// Kiswahili "kwa NAME", and the labels of a payee. A new form of message is one more word in its
// language's list. The message's small letters hold each of them as written here.

#include "momo/keywords.hpp"

namespace tindo::message {

// The verbs after which the payer follows "na" (by): "… kimeingizwa kwenye akaunti yako na
// NAME" (has been put into your account by), "umewekewa … na wakala NAME" (you were given … by
// the agent), "Akaunti yako imeingiziwa TZS … na NAME" (your account has been paid into by).
inline constexpr Keyword kVerbsBeforeNaKiswahili[] = {
    "umetumiwa", "umelipwa",
    // "which you were sent by", "has been received by"
    "tumiwa na", "imepokelewa na", "meingizwa", "imewekwa", "mewekewa", "meingiziwa"};
// "(the money) sent by"; "you were given (by)"
inline constexpr Keyword kVerbsBeforeNaKinyarwanda[] = {"woherejwe", "wohererejwe", "yoherejwe",
                                                        "uhawe "};

// The verbs of a subject named before them: a merchant that pulled the money, a payer, a sender,
// a receiver of the owner's money ("NAME has deducted", "NAME received UGX … from you").
inline constexpr Keyword kSubjectVerbsEnglish[] = {
    "has deducted", "has debited", "has charged", "refunded", "has reversed", "sent you",
    "paid you", "has deposited", "has received", "has collected",
    // a customer who paid the owner's business
    "has paid",
    // a payer into the owner's account
    "has credited", "from you"};
// "(NAME) has sent you", "has paid you", "(he, it) has put (in for you)", "has received"
inline constexpr Keyword kSubjectVerbsKiswahili[] = {"amekutumia", "amekulipa", "amekuwekea",
                                                     "ameweka ",   "imeweka ",  "amepokea "};
// "(NAME) has sent you", "has paid you"
inline constexpr Keyword kSubjectVerbsLuganda[] = {"akuweerezza", "akuwerezza", "akusasudde"};
// "(he) has returned to you"
inline constexpr Keyword kSubjectVerbsKinyarwanda[] = {"yagusubije"};

// The verbs before "kwa NAME": "malipo ya … kwa NAME" (payment of … to), "Toa Tsh42,000.00 kwa
// NAME" (withdraw at), "umerejesha … kwa NAME" (repaid to), "Utumaji wa Tsh … kwa NAME" (the
// sending of).
inline constexpr Keyword kVerbsBeforeKwaKiswahili[] = {
    "imetumwa", "imelipwa", "umetuma", "umelipa", "umelipia", "weka ", "utumaji wa", "ulipaji wa",
    // "(the money) which you sent, paid (to NAME)"
    "uliotuma", "uliyotuma", "ulizotuma", "uliolipa", "uliyolipa", "kutoka kwa", "toa ", "kwenda",
    "kutok kwa", "pokea", "malipo ya", "kutuma ", "kulipa ", "umerejesha",
    // "you have moved", "has been moved", "to pay for"
    "umehamisha", "mehamishwa", "kulipia"};
// "coming from (NAME)"
inline constexpr Keyword kVerbsBeforeKwaKinyarwanda[] = {"uvuye kwa"};

// The payee's own label ("Paid:", "Merchant name:").
inline constexpr Keyword kPayeeLabelsEnglish[] = {
    "paid:",       "name",     "details:",  "beneficiary", "in favour of ", "in favor of ",
    "to:",         "from:",    "recipient", "sender",      "merchant",      "agent",
    "received by", "receiver", "payer",     "biller",      "payee:",        "company:"};
// "Taasisi:" (institution), "wakala" (agent), "jina" (name), "kwa:" (to), "kutoka" (from),
// "mpokeaji" (receiver), "mtumaji" (sender), "mlipaji" (payer), "Mnufaika:" (beneficiary),
// "Kampuni:" (company), "Mfanyabiashara:" (merchant)
inline constexpr Keyword kPayeeLabelsKiswahili[] = {
    "taasisi", "wakala",  "jina",      "kwa:",     "kutoka",         "mpokeaji",
    "mtumaji", "mlipaji", "mnufaika:", "kampuni:", "mfanyabiashara:"};
// "Izina:" (name)
inline constexpr Keyword kPayeeLabelsKinyarwanda[] = {"izina:"};

}  // namespace tindo::message
