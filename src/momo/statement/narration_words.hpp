#pragma once

#include <string_view>

// The words a bank's or a wallet's narration holds around the other party's name: the codes of
// its channels, the banks and wallets of the region, the notes of ids and times after a name.
// The same in every language the statements are written in.
namespace tindo::statement {

// A channel's code that opens a narration of fields parted by slashes ("EFT/STANBIC/NAME/…",
// "MOMO/256772408153/NAME/TRF"), lower-cased.
constexpr std::string_view kSlashedChannelCodes[] = {"eft", "ift",      "rtgs", "momo",     "mmp",
                                                     "nip", "ach",      "tips", "pesalink", "swift",
                                                     "app", "eazzypay", "ussd"};

// The banks and wallets of the region, lower-cased: where the money went through, not who.
constexpr std::string_view kProviderNames[] = {
    "nmb",       "crdb",     "nbc",      "kcb",      "ncba",         "equity",
    "absa",      "stanbic",  "dtb",      "exim",     "azania",       "centenary",
    "dfcu",      "selcom",   "m-pesa",   "mpesa",    "airtel money", "mixx by yas",
    "tigo pesa", "tigopesa", "halopesa", "azampesa", "mtn momo",     "mtn mobile money",
    "ttcl pesa"};
// The lengths of the shortest and longest of them, or a little more: a quick refusal.
constexpr size_t kProviderNameShortest = 3;
constexpr size_t kProviderNameLongest = 17;

// The statement's note of another id after a name ("Sender TID", "Ref 5521", "via API").
constexpr std::string_view kNoteIdWords[] = {"tid", "txn", "ref", "sender", "via"};
// The note of a time when a date or time follows ("on 12/03/2026", "at 10:42").
constexpr std::string_view kNoteTimeWords[] = {"on", "at", "date", "time"};

// The words before a number that stands for one ("Acc. No 5417", "Ref number 5521").
constexpr std::string_view kNumberWords[] = {"number", "no"};

// The two sides a bank's transfer names: "… FROM <one> TO <other>".
constexpr std::string_view kFromWord = "from";
constexpr std::string_view kToWord = "to";

// The mark before an agent's deposit's depositor comes to its end ("NAME T-BY:/1372…").
constexpr std::string_view kDepositorMark = "BY:";

}  // namespace tindo::statement
