#pragma once

// The words taken off a name read in a payee's slot, one list per language: the labels and the
// role words before or after it, the channels the money went through and the networks' names. A
// new label or channel is one more word in its language's list.

#include <string_view>

#include "momo/message/names_words.hpp"

namespace tindo::message {

// A role or a description before the name, in small letters ("AGENT MOSES SHOP", "business
// J4U", "for TRANSFER FROM NAME"): the name itself follows.
inline constexpr std::string_view kLeadsBeforeNameEnglish[] = {
    "agent ", "business ", "merchant ",
    // a bank's description of a transfer before its party
    "transfer from ", "funds transfer from ", "trf from "};
// "wakala" (agent), "mpokeaji wa" (the receiver of)
inline constexpr std::string_view kLeadsBeforeNameKiswahili[] = {"wakala ", "mpokeaji wa "};
// The receiver's network or wallet ("mpokeaji wa Halo Pesa NAME", "Vodacom NAME").
inline constexpr std::string_view kNetworksBeforeName[] = {
    "vodacom ",  "halo pesa ", "halopesa ", "tigo pesa ",   "mixx by yas ", "airtel money ",
    "azampesa ", "azam pesa ", "t-pesa ",   "selcom pesa ", "halotel ",     "tigopesa "};
// A dash or a channel's code joined before the name ("Agent - AMINA", "MPESA-NAME", "C2B-NAME").
inline constexpr std::string_view kMarksBeforeName[] = {"- ",      "mpesa-", "m-pesa-",
                                                        "tips - ", "c2b-",   "b2c-"};
// All of them, as a name is read: at most one of them opens a name at a time.
inline constexpr auto kLeadsBeforeName = joined_words(
    kLeadsBeforeNameEnglish, kLeadsBeforeNameKiswahili, kNetworksBeforeName, kMarksBeforeName);

// The label of a till, paybill or account number at a name's end ("SHOP Till No."), in small
// letters with the blank before it: it names the number, not the holder.
inline constexpr std::string_view kNumberLabelsAtEndEnglish[] = {
    " till no", " till",       " paybill no", " paybill", " a/c no",
    " a/c",     " account no", " acc no",     " agent no"};
// "akaunti" (account)
inline constexpr std::string_view kNumberLabelsAtEndKiswahili[] = {" akaunti"};

// A name's last word that labels the number after it ("MoMoPay merchant", "Selcom Pay namba"):
// the name stands after the number.
inline constexpr std::string_view kNumberLabelWordsEnglish[] = {
    "number", "no", "no.", "merchant", "till", "paybill", "code", "momopay"};
// "namba" (number)
inline constexpr std::string_view kNumberLabelWordsKiswahili[] = {"namba"};
// The words of a label of one word or several before its number ("CAFE JAVAS Merchant Code
// 500124", "UMEME YAKA Meter No 0423…").
inline constexpr std::string_view kLabelWordsBeforeNumberEnglish[] = {
    "number",  "no",  "no.",     "merchant", "till",      "paybill", "code", "meter",
    "student", "pay", "account", "acc",      "smartcard", "card",    "prn"};

// The channel a bank's transfer came through, after a dash at the name's end ("IM BANK
// LIMITED- APP", "EQUITY BANK - MOBILE"), in small letters.
inline constexpr std::string_view kChannelsAfterNameEnglish[] = {
    "app", "mobile", "online", "ussd", "web", "internet banking", "mobile banking", "mobile app"};

// A mobile network, wallet or bank by its one short word ("HALOTEL", "CRDB"), in small letters.
inline constexpr std::string_view kNetworkShortNames[] = {
    "halotel",   "ttcl", "zantel", "vodacom", "tigo", "airtel", "mtn",
    "safaricom", "yas",  "mixx",   "selcom",  "kcb",  "ncba",   "absa",
    "stanbic",   "crdb", "nmb",    "nbc",     "dtb",  "equity", "centenary",
    "stanchart", "coop", "co-op",  "exim",    "tpb",  "azania"};

}  // namespace tindo::message
