#pragma once

// The marks of the notices that move no money, one table a language: a new form of notice is a
// row here. Each table is asked only "does the text hold any of these?", so the order of its
// rows and of the tables changes no answer.

#include "momo/keywords.hpp"

namespace tindo::message {

// A failed, refused, cancelled or reversed-before-done attempt.
inline constexpr Keyword kFailedEnglish[] = {
    "transaction failed", "has failed", " failed at", "was not successful", "unsuccessful",
    "cannot complete", "could not complete", "could not be completed", "insufficient",
    "not have sufficient", "not have enough", "unable to process", "unable to complete",
    "not enough money", "not enough funds", "declined", "was rejected", "has been rejected",
    "has been cancelled", "was cancelled", "have cancelled", "cancelled the transaction",
    "has expired", "timed out", "invalid", "is less than the minimum", "less than the",
    "not completed", "because it failed", "failed to ", " failed.", " failed,", "not been charged",
    "were not charged", "did not go through", "could not", "was not processed",
    // "has not succeeded", "was not successful"; "canceled" as Americans spell it; refused or
    // rejected by the other side
    "not succe", "has been canceled", "was canceled", "have canceled", "was refused",
    "has been refused", "has refused", "have refused", "has rejected", "have rejected",
    // "You cannot send …", "you are unable to withdraw …"
    "you cannot ", "you can not ", "you are unable to ",
    // a bank's field of the outcome ("Status: FAILED Date: …")
    "status: failed", "status: rejected", "status: declined", "status: cancel",
    "status: unsuccessful"};
// "not enough money", "(it) is not enough" in its noun classes, "(it) could not be done", "(it)
// did not succeed", "(it) has failed", "(it) is not complete", "(it) has been stopped", "you
// have not been charged", "(it) has been cancelled", "(it) is not available"; "you have refused
// (to approve)", "you cannot (withdraw)", "you have stopped (the transaction)".
inline constexpr Keyword kFailedKiswahili[] = {"hakuna pesa za kutosha",
                                               "haitoshi",
                                               "halitoshi",
                                               "hazitoshi",
                                               "meshindikana",
                                               "haikufanikiwa",
                                               "haukufanikiwa",
                                               "imeshindwa",
                                               "haijakamilika",
                                               "imesitishwa",
                                               "umesitishwa",
                                               "umeshindwa",
                                               "hujakatwa",
                                               "umeghairiwa",
                                               "imeghairiwa",
                                               "haukukamilika",
                                               "haikukamilika",
                                               "haipatikani",
                                               "umekataa",
                                               "huwezi ",
                                               "umesitisha"};
// Not possible, did not work, not enough (money said not enough).
inline constexpr Keyword kFailedKinyarwanda[] = {"ntibishobotse", "ntibyakunze", "ntabwo ahagije",
                                                 "amafaranga ahagije"};

// A request that waits for the owner's approval or PIN, money held or still to come, an order
// set up for later, a code to type.
inline constexpr Keyword kPendingEnglish[] = {
    "to approve", "approve this", "pending approval", "to authorise", "you are about to",
    "to authorize", "you have requested", "has requested", "is requesting",
    "waiting for your approval", "enter your pin to", "is being processed", "transfer request for",
    "is pending", "transaction pending", "your otp", "otp is", "otp:", "use otp",
    "verification code", "use code", "share this code", "one-time code", "one time code",
    "one time password", "one-time password", "requires your approval", "request to pay",
    "confirm payment of", "to accept or", "will be processed", "my approvals", "for processing",
    "will be available", "will be disbursed", "under review", "awaiting your", "awaiting approval",
    "after clearing", "to complete your payment", "approve the transaction", "to allow payment",
    "a request for", "payment request", "enter pin to", "pending payment", "pending transaction",
    // money held or still to come back; an order set up for later
    "will be refunded", "will be reversed", "will be credited", "is on hold", "on hold pending",
    // a card's hold on a sum, released if not claimed
    "pre-authorisation", "pre-authorization", "preauthorisation", "preauthorization",
    "temporary hold", "will be released",
    // a reversal the sender asks for, to be approved ("NAME has initiated a reversal of …")
    "initiated a reversal", "is in progress", "set up successfully", "has been set up",
    "request to reverse",
    // an instruction taken but not yet carried out, or set for a later day
    "request to withdraw", "request has been received", "request is being", "will be executed",
    "will be deducted", "is scheduled", "scheduled for", "will be debited", "will be charged",
    // a payment started, not yet carried out; a cash-out that waits for its code at the agent's
    "you have initiated", "has been initiated", "secret code", "withdrawal code",
    // a request sent to or by the owner, a standing order to come, a code for the machine
    "sent you a request", "sent a request", "your request for", "will run on", "authorization code",
    "authorisation code", "pending withdrawal", "pending deposit", "have a pending",
    "status: pending", "status: processing", "will be paid on"};
// "(it) is waiting", "(it) is being handled", "enter the secret number", "confirm the payment",
// "enter your PIN", "put in your PIN"; "your request of", "a request of payment, of sending, of
// money", "(he) is asking you", "your request … has been received"; "(it) will be put in" in any
// noun class ("utaingizwa", "zitaingizwa").
inline constexpr Keyword kPendingKiswahili[] = {
    "inasubiri",         "inashughulikiwa", "ingiza namba ya siri",
    "thibitisha malipo", "ingiza pin",      "weka namba ya siri",
    "ombi lako la",      "ombi la malipo",  "ombi la kutuma",
    "ombi la pesa",      "anakuomba",       "amekuomba",
    "limepokelewa",      "taingizwa",       "tawekwa"};
// "you were asked to pay", "confirm using".
inline constexpr Keyword kPendingKinyarwanda[] = {"wasabwe kwishyura", "emeza ukoresheje"};

// A movement verb in a completed form.
inline constexpr Keyword kMovementDoneEnglish[] = {
    "confirmed", "successful", "you paid", "you sent", "has been sent", "has been credited",
    "has been paid", "has been moved", "has deducted", "completed via", "processed successfully",
    "has been completed", "was completed", "completed at", "completed successfully",
    // a card's "You made a purchase of KES …"
    "made a purchase", "made a payment"};
// "you have sent, received, paid, bought, taken out, put in", "(it) is confirmed", "(it) has been
// sent, paid", "has been taken out", "has been put in", "(it) is done".
inline constexpr Keyword kMovementDoneKiswahili[] = {
    "umetuma",  "umepokea", "umelipa",   "umenunua",   "imethibitishwa", "umetoa",    "umeweka",
    "imetumwa", "imelipwa", "imetolewa", "kimetolewa", "imewekwa",       "kimewekwa", "mekamilika"};
// "you received", "you sent", "you paid", "(it) was sent".
inline constexpr Keyword kMovementDoneKinyarwanda[] = {"wakiriye", "wohereje", "wishyuye",
                                                       "yoherejwe"};

// An offer or a condition said of money not yet moved.
inline constexpr Keyword kOfferEnglish[] = {
    "get up to", "up to ksh", "up to tsh", "up to ugx", "up to rwf", "up to kes", "you qualify",
    "you are eligible", "will be charged", "will be deducted", "will receive", "if you ",
    "cashback", "when you pay", "when you send", "you can get", "you can borrow",
    // an amount that is a bound, not a sum moved
    "minimum", "maximum"};
// "up to", "you will be charged", "you will get", "you can get", "if you pay", "if you send",
// "you can borrow"; "your limit".
inline constexpr Keyword kOfferKiswahili[] = {
    "mpaka tsh",      "hadi tsh", "hadi ksh", "mpaka ksh",      "utatozwa",     "utapata",
    "unaweza kupata", "ukilipa",  "ukituma",  "unaweza kukopa", "kiwango chako"};
// "you can get", "you will be given"; "you can", "up to".
inline constexpr Keyword kOfferKinyarwanda[] = {"ushobora kubona", "uzahabwa", "ushobora",
                                                "kugeza"};
// "you can".
inline constexpr Keyword kOfferLuganda[] = {"osobola"};

// A reminder of a sum due.
inline constexpr Keyword kReminderEnglish[] = {
    "this is a reminder", "reminder:", "kindly repay", "please repay", "is due on",
    // a sum still owed: "is due.", "is due tomorrow", "have not paid"
    "is due.", "is due tomorrow", "is due today", "have not paid", "not yet paid", "not yet repaid",
    "due date", "if you have already paid", "remember to pay", "remember to repay",
    // a bill received for an account, still to be paid
    "bill for account"};
// "you are reminded", "you have … days left", "we remind you", "to pay the debt"; "you have not
// paid", "(it) is owed"; "remember to pay", "pay your debt"; "(it) is to be paid"
// ("linatakiwa", "inatakiwa"), "you are to pay"; "the last day (to repay)", "(it) is late",
// "repay now".
inline constexpr Keyword kReminderKiswahili[] = {"unakumbushwa",
                                                 "umebakiwa na siku",
                                                 "tunakukumbusha",
                                                 "ili kulipa deni",
                                                 "hujalipa",
                                                 "yanadaiwa",
                                                 "inadaiwa",
                                                 "kumbuka kulipa",
                                                 "lipa deni lako",
                                                 "inatakiwa kulipwa",
                                                 "unatakiwa kulipa",
                                                 "inatakiwa kurejeshwa",
                                                 "unatakiwa kurejeshwa",
                                                 "siku ya mwisho",
                                                 "umechelewa",
                                                 "imechelewa",
                                                 "rejesha sasa"};

// The balance left after a movement, which a balance answer never reports.
inline constexpr Keyword kNewBalanceEnglish[] = {"new balance",   "new bal",   "new m-pesa balance",
                                                 "balance after", "bal after", "updated balance"};
// "new balance", as written in full and short.
inline constexpr Keyword kNewBalanceKiswahili[] = {"salio jipya", "salio jpya"};
// "now you have", "now on the account you have", "you are left with".
inline constexpr Keyword kNewBalanceKinyarwanda[] = {"ubu mufite", "ubu kuri konti mufite",
                                                     "usigaranye"};

// A balance given in answer, with no movement word.
inline constexpr Keyword kBalanceAnswerEnglish[] = {
    "balance is",        "balance was",     "balance:",  "bal is",      "your balance",
    "available balance", "account balance", "avail bal", "balance for", "bal for"};
// "your balance", "the balance is", "the balance of", "(he) has contributed".
inline constexpr Keyword kBalanceAnswerKiswahili[] = {"baki yako", "salio lako", "salio ni",
                                                      "salio la",  "amechangia", "baki ya"};
// "(money) left on".
inline constexpr Keyword kBalanceAnswerKinyarwanda[] = {"asigaye kuri"};

// A provider's note on what happens to transactions in general: a rule, habitual or still to
// come, and no movement of the message.
inline constexpr Keyword kInGeneralEnglish[] = {
    "are refunded", "are reversed",  "are returned",   "be refunded",      "be reversed",
    "be returned",  "get refunded",  "gets refunded",  "is refunded",      "is returned",
    "refunds are",  "reversals are", "reversals will", "reversals of",     "refund of a",
    "subject to",   "terms apply",   "if a payment",   "if a transaction", "if the transaction"};
// Habitual and future "is returned", "will be returned", and "to all customers".
inline constexpr Keyword kInGeneralKiswahili[] = {"hurudishwa",     "hurejeshwa",   "itarudishwa",
                                                  "itarejeshwa",    "zitarudishwa", "zitarejeshwa",
                                                  "kwa wateja wote"};

// A loan or an overdraft notice: a limit, a sum due, an access fee.
inline constexpr Keyword kLoanNoticeEnglish[] = {
    "outstanding", "due on", "access fee", "you qualify", "limit is",
    // "your line has qualified for … LOAN of Ksh. 50,000", "You have guaranteed … Loan of Kes
    // 200000"
    "qualified for", "have guaranteed",
    // the overdraft's running sum ("Fuliza M-PESA amount is Ksh …")
    "m-pesa amount is", "is due", "remind", "used from your", "limit has been", "application",
    "has been closed", "was closed", "approved", "limit:"};
// "has been approved", "total debt", "access fee".
inline constexpr Keyword kLoanNoticeKiswahili[] = {"idhinishwa", "jumla ya deni",
                                                   "ada ya matumizi"};

}  // namespace tindo::message
