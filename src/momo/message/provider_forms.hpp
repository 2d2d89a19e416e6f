#pragma once

// The services' own forms of message, as data: the words that name each service, the marks of
// its form, the openings it writes, the banks that sign their messages, and the slots in which
// a service's name is another's. provider.cpp reads them; a new form of a service's message is
// one more entry here.

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace tindo::message {

// The services the books know, each with the words that name it and, for messages that name
// none, the marks of its own form of message. A word counts only where the message speaks of
// itself: a name in a counterparty's slot ("from Airtel Money", "to M-PESA 2547…", "- Mixx by
// Yas") or another service's reference label ("M-Pesa Ref") is someone else's.
struct ProviderForm {
  const char* provider;
  std::initializer_list<std::string_view> words;
  // Lower-case marks anywhere in the message; "a|b" needs both.
  std::initializer_list<std::string_view> marks;
  // Marks the message begins with, as written (the capitals are part of the form).
  std::initializer_list<std::string_view> openings;
};

inline const ProviderForm kProviderForms[] = {
    // M-PESA stamps a Kiswahili message with its date and then its hour ("tarehe 17/7/2026 saa
    // 12:17").
    {"M-PESA", {"m-pesa", "mpesa", "songesha"}, {" tarehe | saa "}, {}},
    {"Airtel Money",
     {"airtel"},
     // Airtel labels its transaction ids "TID" in every country.
     {"with agent id", "ugx|trans id:", "ugx|txn id:", "salio jipya|muamala no", "*tid ",
      "tid:", " tid ", "transid ",
      // Airtel Kenya writes the shillings after the cents ("50.00Ksh").
      "00ksh"},
     {"Trans. ID:", "SENT UGX", "SENT.TID", "RECEIVED.", "PAID.", "WITHDRAWN.", "CASH DEPOSIT",
      "Cash deposit of", "Cash withdrawal of"}},
    {"MTN MoMo",
     {"mtn", "momo", "y'ello", "yello"},
     // A mobile money account is MTN's own only as the owner's ("from your mobile money
     // account"); a bank names one as where it sent the money.
     {"financial transaction id", "reason:", "your mobile money account", "has been completed at",
      "new balance: ugx", "new balance is ugx", "ugx|new balance is:", "at a fee of ugx",
      // MTN Uganda stamps the time in full after "at" beside its "Transaction ID".
      "ugx|transaction id| at 20",
      // MTN Rwanda's service marks ("TxId:…*S*Your payment", "…*EN#"), its "FT Id" and its
      // payments to partners "with token".
      "*s*", "*en#", "ft id:", "with token"},
     // The "*EN#" that closes the message before, left at the start of the next one when its
     // "*" is taken as a quote's mark.
     {"*1", "EN#"}},
};

// The words before a wallet's name that make it the other side's: a counterparty's slot, one
// table a language. Kiswahili "kwa" (to, by), "kutoka", "toka" (from), "kwenda" (to).
inline constexpr std::string_view kSlotWordsEnglish[] = {
    "from ", "to ", "- ", "tips-", "via ", "(", "with ", "through ", "to your "};
inline constexpr std::string_view kSlotWordsKiswahili[] = {"kwa ", "kutoka ", "kwenda ", "toka "};

// The words before a network that make it the receiver's ("to NAME in MTN"), or the till product
// another wallet runs ("paid to Lipa Na Mpesa"): Kiswahili "lipa na" (pay with), "mpokeaji wa" /
// "mtumaji wa" (the receiver's / the sender's network); Kinyarwanda "muri" (in), "kuri" (to).
inline constexpr std::string_view kNetworkSlotsEnglish[] = {"in "};
inline constexpr std::string_view kNetworkSlotsKiswahili[] = {"lipa na ", "mpokeaji wa ",
                                                              "mtumaji wa "};
inline constexpr std::string_view kNetworkSlotsKinyarwanda[] = {"muri ", "kuri "};

// The words after a wallet's name that make it the channel of another's movement or reference
// ("your MPESA transfer of", "M-Pesa Ref"): "The MPESA receipt number is …" quotes the wallet's
// receipt; "your M-PESA to Account Deposit" names a bank's road from the wallet; "Please await
// MPESA notification": the wallet's own message is still to come. Kiswahili: a wallet before
// "kwenda" (to) is where a bank sent the money ("TZS40000 AIRTEL kwenda NAME").
inline constexpr std::string_view kWalletUsesEnglish[] = {
    " ref", " transfer", " payment",    " till",        " paybill",
    " id",  " receipt",  " to account", " notification"};
inline constexpr std::string_view kWalletUsesKiswahili[] = {" kwenda"};

// M-Pesa Tanzania's code may stand straight before the owner's Kiswahili verb ("FT25071748213
// Umetuma Tsh5,000.00 kwa …"): you have sent, paid, received, bought.
inline constexpr std::string_view kMpesaOpeningVerbsKiswahili[] = {" umetuma ", " umelipa ",
                                                                   " umepokea ", " umenunua "};

// Wallets the books do not name: a message in which one speaks of itself ("Salio lako HaloPesa
// ni …") is that wallet's, whatever its code looks like.
inline constexpr std::string_view kOtherWallets[] = {
    "halopesa", "halo pesa", "mixx", "tigo pesa", "tigopesa", "t-pesa", "azampesa", "selcom"};

// Whether the message opens with a bank's name and a colon ("Centenary: Dear …", "dfcu: Your
// account …"): the bank speaks, whatever wallet it names.
inline constexpr std::string_view kSigningBanks[] = {
    "centenary", "stanbic", "dfcu", "absa",     "equity",          "kcb", "ncba",
    "crdb",      "nmb",     "nbc",  "postbank", "housing finance", "i&m", "dtb",
    "coop",      "co-op",   "exim", "azania",   "family bank"};

}  // namespace tindo::message
