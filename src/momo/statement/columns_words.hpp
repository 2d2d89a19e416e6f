#pragma once

#include <string_view>

#include "momo/keywords.hpp"

// The header words of the columns no role takes, which still tell of each row: a wallet's From
// and To, the status, the charges beside the fee, a transaction's code, a second details
// column, a link to another row. Headers are read as header_key gives them. A table a language.
namespace tindo::statement {

// ---- A wallet's From and To (whole headers), which say which way a "Transfer" went. ----------
constexpr std::string_view kEnFromHeaders[] = {
    "from", "sender", "from account", "payer", "from name", "sender name", "payer name", "source"};
constexpr std::string_view kEnToHeaders[] = {"to",
                                             "receiver",
                                             "recipient",
                                             "to account",
                                             "to name",
                                             "receiver name",
                                             "recipient name",
                                             "beneficiary",
                                             "beneficiary name",
                                             "payee",
                                             "destination"};
// "Mtumaji" (sender) and "Mpokeaji" (receiver).
constexpr std::string_view kSwFromHeaders[] = {"mtumaji", "jina la mtumaji"};
constexpr std::string_view kSwToHeaders[] = {"mpokeaji", "jina la mpokeaji"};
// "Expéditeur" and "Destinataire".
constexpr std::string_view kFrFromHeaders[] = {"expéditeur", "expediteur"};
constexpr std::string_view kFrToHeaders[] = {"destinataire", "bénéficiaire"};

// ---- The name beside a party's column ("From Name" beside "From"). ----------------------------
constexpr std::string_view kEnNameWord = "name";

// ---- A column that names the other party: a wallet's id in it names nobody. -------------------
// "FRI:216093847/MM", "ID:256772123456/MSISDN" (any letter case).
constexpr std::string_view kWalletIdMarks[] = {"fri:", "id:"};

// ---- A second details column ("Details" beside "Description"). --------------------------------
constexpr std::string_view kEnDetailsWord = "detail";
constexpr std::string_view kEnDetailsWords[] = {"details", "detail"};

// ---- Charges beside the fee column. ------------------------------------------------------------
// A tax, levy or duty column counts without a fee column too ("Amount, Excise Duty").
constexpr Keyword kEnTaxWithin[] = {"tax", "levy", "levies", "duty", "excise"};
constexpr std::string_view kEnTaxWhole[] = {"vat"};
// "Tozo", a levy, and "Ushuru", a duty (whole words).
constexpr std::string_view kSwTaxWords[] = {"tozo", "ushuru"};
// A fee column the mapping leaves out stays out; beside a fee column these add to it.
constexpr Keyword kEnFeeWithin[] = {"fee", "charge", "commission"};
constexpr std::string_view kSwFeeWords[] = {"ada", "makato", "gharama"};

// ---- The column that says whether each row went through. --------------------------------------
constexpr std::string_view kEnStatusWord = "status";
// "Hali" ("Hali ya Muamala"), a whole word.
constexpr std::string_view kSwStatusWords[] = {"hali"};

// ---- A column that ties a charge to its payment ("Linked Transaction ID"). --------------------
constexpr std::string_view kEnLinkedWord = "linked";

// ---- A column of transaction codes ("Transaction", "Code", "Txn"). ----------------------------
constexpr Keyword kEnCodeHeaders[] = {"transaction", "trans", "txn", "code"};

}  // namespace tindo::statement
