#pragma once

// The words that tell which way a movement went, one table a language: a new form of message is
// a row here. Each table is asked only "does the text hold any of these?", so the order of its
// rows and of the tables changes no answer. Written as constant tables of keywords, each is
// tested as a list written at the call is, its pairs of bytes worked out when compiled.

#include <cstddef>

#include "momo/keywords.hpp"
#include "momo/message/words.hpp"

namespace tindo::message {

// The owner giving money back to someone ("You have refunded UGX … to NAME"): money out.
inline constexpr Keyword kOwnerRefundedEnglish[] = {"you have refunded", "you refunded"};
// "umemrudishia", "umemrejeshea": you have returned (it) to them.
inline constexpr Keyword kOwnerRefundedKiswahili[] = {"umemrudishia", "umemrejeshea"};

// A reversal or a refund that gives money back.
inline constexpr Keyword kReversedEnglish[] = {
    "has been reversed", "have been reversed", "was reversed", "refunded", "refund of",
    "reversal of", "reversal:", "refund:", "returned to your",
    // "We have reversed …", "… to NAME reversed.", "has been rolled back", "reversed to your
    // account"
    "we have reversed", " reversed.", "rolled back", "reversed to your",
    // "NAME has reversed UGX …"; money received sent back ("has been returned to the sender")
    "has reversed", "returned to the sender",
    // a card's hold released ("Auth Reversal for card 5198..3306 … Amt: RWF 12 000.00")
    "auth reversal", "authorisation reversal", "authorization reversal"};
// "has been returned" and "you have been refunded", with whatever subject the verb agrees with
// ("imerudishwa", "umerudishwa", "umerudishiwa", "umerejeshewa"), not "umerejesha", you repaid;
// "has come back to your account", "(it) has been annulled".
inline constexpr Keyword kReversedKiswahili[] = {
    "merudishwa",  "merejeshwa", "merudishiwa", "merejeshewa", "merudi kwenye akaunti",
    "mebatilishwa"};
// "(it) has been returned", "(he) returned to you", "(it) has come back to your account".
inline constexpr Keyword kReversedKinyarwanda[] = {"yasubijwe", "cyasubijwe", "wasubijwe",
                                                   "yagusubije", "yagarutse kuri konti"};

// Money that came from someone else, named before the word of its reversal: its reversal takes
// the money away.
inline constexpr Keyword kReversedReceiptEnglish[] = {
    "transaction from ", "received from ", "payment from ", "transfer from ", "deposit from ",
    "you received ",
    // money put in the owner's account by mistake
    "wrongly credited", "credited in error", "erroneously credited", "to you in error",
    "to you by mistake",
    // a bank's credit taken back ("the credit of KES … to your account … has been reversed")
    "the credit of ", "provisional credit", "in error has",
    // sent back to whoever sent it
    "returned to the sender"};
// "(the money) which you received", "which you were sent", "which were put in … by mistake";
// sent back to whoever sent it ("umerejeshwa kwa mtumaji").
inline constexpr Keyword kReversedReceiptKiswahili[] = {
    "uliopokea",   "uliyopokea",    "ulizopokea", "ulipokea",        "uliotumiwa",
    "ulizotumiwa", "zilizoingizwa", "kimakosa",   "shwa kwa mtumaji"};

// A reversal that says itself the money left the owner's account ("… is debited from your
// M-PESA account").
inline constexpr Keyword kReversalTakenEnglish[] = {"debited from your", "deducted from your"};
// "has been taken out of, deducted from your account".
inline constexpr Keyword kReversalTakenKiswahili[] = {"metolewa kwenye akaunti yako",
                                                      "mekatwa kwenye akaunti yako"};

// Cash put into the wallet or the account.
inline constexpr Keyword kCashInEnglish[] = {"cash-in", "cash in"};
// "you have put in", "(succeeded) to put in", "the putting in of", "to put in money".
inline constexpr Keyword kCashInKiswahili[] = {"umeweka",      "kuweka tsh", "kuweka tzs",
                                               "kuweka kiasi", "uwekaji wa", "kuweka pesa"};
// "you deposited", "(the) depositing of".
inline constexpr Keyword kCashInKinyarwanda[] = {"wabikije", "kubitsa rwf", "kubitsa amafaranga"};
// "deposit of".
inline constexpr Keyword kCashInFrench[] = {"dépôt de", "depot de"};

// The owner said to have received money.
inline constexpr Keyword kMoneyReceivedEnglish[] = {
    "received", "credited", "you got", "sent you", "receive tsh", "receive ksh", "receive ugx",
    "receive kes", "receive tzs", "receive rwf",
    // a bank's "Credit of KES …", "Credit Alert", "CREDIT UGX …"
    "credit of kes", "credit of ksh", "credit of ugx", "credit of tzs", "credit of tsh",
    "credit of rwf", "credit alert", "credit ugx", "credit kes", "credit ksh", "credit tzs",
    "credit tsh", "credit rwf",
    // a customer's payment to the owner's business ("NAME has paid KES … to your till", "paid to
    // you by NAME")
    "paid to you", "to your till", "to your paybill", "to your business", "has paid",
    // a bank's "KES … paid in by NAME"
    "paid in by", "to your momopay", "to your merchant",
    // paid into the owner's account
    "paid into a/c", "paid into acc", "paid into your",
    // the owner's wallet "topped up with"; a balance that grew
    "topped up with", "balance has increased", "balance increased"};
inline constexpr Keyword kMoneyReceivedKiswahili[] = {
    // "has been received"; "has been put in" in its noun classes; "(the account) has been paid
    // into"
    "imepokelewa", "imewekwa", "kimewekwa", "umewekewa", "zimewekwa", "imewekewa",
    // "has been put in", "(the account) has been put into", "(we, he) sent you"
    "imeingizwa", "umeingizwa", "zimeingizwa", "kimeingizwa", "imeingiziwa", "umeingiziwa",
    "tumekutumia", "amekutumia",
    // "(he) paid you", "(he) deposited for you", "moved to you"
    "amekulipa", "amekuwekea", "amekuhamishia", "tumekuwekea", "tumekulipa",
    // "(he, it) has put (… into your account)"
    "ameweka ", "imeweka ",
    // "(you) succeeded in receiving"
    "mefanikiwa kupokea",
    // "has come in", in its noun classes ("Mshahara … umeingia", "Malipo … yameingia",
    // "yamewekwa kwenye akaunti yako")
    "imeingia kwenye", "zimeingia kwenye", "kimeingia kwenye", "umeingia kwenye",
    "yameingia kwenye", "yamewekwa kwenye", "umewekwa kwenye",
    // "you were given", "you were added", "you were awarded", "you were paid"
    "umepewa ", "umeongezewa", "umezawadiwa", "umelipwa",
    // "(it, you) has been added to"; a balance that grew ("limeongezeka", has increased)
    "meongezewa", "meongezeka",
    // "you have got interest"
    "umepata riba"};
inline constexpr Keyword kMoneyReceivedKinyarwanda[] = {
    // "you received", "(the account) received"; "you were sent to"
    "wakiriye", "yakiriye", "wohererejwe",
    // "you were sent", "you were paid"
    "woherejwe", "wishyuwe",
    // "(it) has reached, has come into your account"
    "yageze kuri konti", "yinjiye kuri konti", "yinjiye kuri konte",
    // "you were given", "(your account) has been added to", "(the money) has been put on your
    // account"
    "uhawe rwf", "uhawe amafaranga", "yongereweho", "yashyizwe kuri konti yawe"};
// "you received", "you were sent", "you were paid", "you have put (in)", "(he) has sent you",
// "(he) has paid you".
inline constexpr Keyword kMoneyReceivedLuganda[] = {
    "ofunye", "oweerezeddwa", "osasuddwa", "otadde", "akuweerezza", "akuwerezza", "akusasudde"};
// "(has been) credited with", "you have received".
inline constexpr Keyword kMoneyReceivedFrench[] = {"crédité", "credite de", "avez reçu",
                                                   "avez recu"};

// The owner's own verbs of money out: sent, paid, bought, debited.
inline constexpr Keyword kMoneyOutEnglish[] = {
    "sent",     "paid",        "bought",           "purchase", "card trxn", "card transaction",
    "debited",  "transferred", "transfered",       "airtime",  "bundle",    "deducted",
    "debit of", "debit alert", "debit transaction"};
// "has been sent", "you have sent", "has been paid", "you have paid (for)", "you have moved",
// "you have bought", airtime; "you have sent (to him/her)", "you have paid (him/her)".
inline constexpr Keyword kMoneyOutKiswahili[] = {
    "imetumwa",   "umetuma",  "imelipwa",         "umelipa",   "umelipia",
    "umehamisha", "umenunua", "muda wa maongezi", "umemtumia", "umemlipa"};
// "you sent", "(it) was sent", "you paid".
inline constexpr Keyword kMoneyOutKinyarwanda[] = {"wohereje", "yoherejwe", "wishyuye"};
// "you sent", "you paid".
inline constexpr Keyword kMoneyOutLuganda[] = {"oweerez", "osasudde"};
// "(has been) debited with".
inline constexpr Keyword kMoneyOutFrench[] = {"débité", "debite de"};

// Kiswahili "has been taken out", "has left", "has been deducted", "(the deductions) have been
// taken".
inline constexpr Keyword kTakenOutKiswahili[] = {
    "imetolewa",       "kimetolewa", "imetoka kwenye", "zimetoka kwenye",
    "kimetoka kwenye", "imekatwa",   "zimekatwa",      "yamekatwa"};

}  // namespace tindo::message
