#pragma once

#include <span>
#include <string_view>

#include "momo/statement/statement_reader.hpp"

// The words of a statement's header row, a table a language: the role each header gives its
// column, and the headers of the column that names the other party of each row. A header is
// read lower-cased, its words parted by single blanks (see header_key). A new header word is
// one row of its language's table; the tables are tried in the order kHeaderTables gives, each
// rule of a table in turn.
namespace tindo::statement {

using Role = std::optional<int64_t> Mapping::*;

// How a rule's words are looked for in a header.
enum class Look {
  Within,      // anywhere in it
  Whole,       // the whole header
  StartsWith,  // at its start
  EndsWith,    // at its end
  AllWithin,   // every one of the words, anywhere in it
  Word,        // one of its words (a table read word by word)
};

// What a rule's match says of the column.
enum class Says {
  Role,       // it has the rule's role
  NoRole,     // it has none (a balance): no later rule is asked
  NextTable,  // this language says no more of it: the next table is asked
};

struct HeaderRule {
  Says says;
  Role role;
  Look look;
  std::span<const std::string_view> words;
};

constexpr HeaderRule role(Role role, Look look, std::span<const std::string_view> words) {
  return {Says::Role, role, look, words};
}
constexpr HeaderRule no_role(Look look, std::span<const std::string_view> words) {
  return {Says::NoRole, nullptr, look, words};
}
constexpr HeaderRule next_table(Look look, std::span<const std::string_view> words) {
  return {Says::NextTable, nullptr, look, words};
}

// A run of rules asked in turn; `by_word`: each word of the header in turn asks every rule of
// the run (the first word that any rule takes decides), where whole words matter.
struct HeaderRun {
  bool by_word;
  std::span<const HeaderRule> rules;
};

// The words of one party column's header.
struct PartyWords {
  Look look;
  std::span<const std::string_view> words;
};

using M = Mapping;

// ---- Any language: a balance column is never used. --------------------------------------------
constexpr std::string_view kBalanceWords[] = {"balance"};
constexpr HeaderRule kBalanceRules[] = {no_role(Look::Within, kBalanceWords)};
constexpr HeaderRun kBalanceHeader[] = {{false, kBalanceRules}};

// ---- Kiswahili: Tanzanian and Kenyan exports. --------------------------------------------------
// "Tarehe" (date), "Maelezo" (details), "Kiasi" (amount), "Ada", "Makato" or "Tozo" (fee, levy),
// "Kumbukumbu" or "Namba ya Muamala" (reference), "Aina ya Muamala" (type), "Imewekwa", "Kuweka"
// or "Mapato" (paid in), "Imetolewa", "Kutoa" or "Matumizi" (paid out); "Salio" (balance) has no
// role. Whole words only: "ada" stands inside English words.
constexpr std::string_view kSwBalance[] = {"salio"};
constexpr std::string_view kSwMoneyIn[] = {
    "imewekwa", "imeingia",     "iliyoingia",   "zilizoingia", "mapato",
    "kuweka",   "kilichowekwa", "kilichoingia", "zilizowekwa", "krediti"};
constexpr std::string_view kSwMoneyOut[] = {
    "imetolewa", "imetoka",       "iliyotoka",   "zilizotoka",   "matumizi",
    "kutoa",     "kilichotolewa", "kilichotoka", "zilizotolewa", "debiti"};
constexpr std::string_view kSwFee[] = {"ada", "makato", "gharama", "tozo", "ushuru"};
constexpr std::string_view kSwDate[] = {"tarehe"};
constexpr std::string_view kSwReference[] = {"kumbukumbu"};
constexpr std::string_view kSwReferenceWhole[] = {"namba ya muamala"};
constexpr std::string_view kSwDirection[] = {"aina"};
constexpr std::string_view kSwAmount[] = {"kiasi"};
constexpr std::string_view kSwDetails[] = {"maelezo"};
// The side a column holds outranks the amount it names ("Kiasi Kilichowekwa", amount put in).
constexpr HeaderRule kSwSideRules[] = {
    no_role(Look::Word, kSwBalance),
    role(&M::money_in, Look::Word, kSwMoneyIn),
    role(&M::money_out, Look::Word, kSwMoneyOut),
};
constexpr HeaderRule kSwRoleRules[] = {
    role(&M::fee, Look::Word, kSwFee),
    role(&M::date, Look::Word, kSwDate),
    role(&M::reference, Look::Word, kSwReference),
    role(&M::reference, Look::Whole, kSwReferenceWhole),
    role(&M::direction, Look::Word, kSwDirection),
    role(&M::amount, Look::Word, kSwAmount),
    role(&M::details, Look::Word, kSwDetails),
};
constexpr HeaderRule kSwBalanceRules[] = {no_role(Look::Within, kSwBalance)};
constexpr HeaderRun kKiswahiliHeader[] = {
    {true, kSwSideRules}, {true, kSwRoleRules}, {false, kSwBalanceRules}};

// ---- French exports. ---------------------------------------------------------------------------
// "Libellé" (details), "Montant" (amount), "Frais" (fee), "Référence", "Débit", "Crédit", "Type
// d'opération"; "Solde" (balance) has no role here.
constexpr std::string_view kFrBalance[] = {"solde"};
constexpr std::string_view kFrFee[] = {"frais", "commission"};
constexpr std::string_view kFrReference[] = {"référence", "reference", "n° de transaction",
                                             "numéro de transaction"};
constexpr std::string_view kFrCreditDebit[] = {"crédit", "débit"};
constexpr std::string_view kFrCredit[] = {"crédit"};
constexpr std::string_view kFrDebit[] = {"débit"};
constexpr std::string_view kFrDirection[] = {"type d", "type de", "nature"};
constexpr std::string_view kFrAmount[] = {"montant"};
constexpr std::string_view kFrDetails[] = {"libellé", "libelle", "motif"};
constexpr HeaderRule kFrRules[] = {
    next_table(Look::Within, kFrBalance),
    role(&M::fee, Look::Within, kFrFee),
    role(&M::reference, Look::Within, kFrReference),
    role(&M::direction, Look::AllWithin, kFrCreditDebit),
    role(&M::money_in, Look::Within, kFrCredit),
    role(&M::money_out, Look::Within, kFrDebit),
    role(&M::direction, Look::Within, kFrDirection),
    role(&M::amount, Look::Within, kFrAmount),
    role(&M::details, Look::Within, kFrDetails),
};
constexpr HeaderRun kFrenchHeader[] = {{false, kFrRules}};

// ---- English. ----------------------------------------------------------------------------------
// "Transaction Cost" is what M-PESA calls its fee.
constexpr std::string_view kEnFee[] = {"fee", "charge", "commission", "cost"};
constexpr std::string_view kEnDate[] = {"date", "time"};
// "Value Dt", "Txn Dt": a date shortened.
constexpr std::string_view kEnDateEnds[] = {" dt", " dt."};
constexpr std::string_view kEnReference[] = {"transaction id", "txn id",     "trans id",
                                             "transaction no", "reference",  "receipt",
                                             "ref no",         "ref number", "ref."};
constexpr std::string_view kEnReferenceWhole[] = {"id", "ref", "tid", "external id",
                                                  "financial transaction id"};
// "Credit/Debit" names the direction of each row, not money in.
constexpr std::string_view kEnCreditDebit[] = {"credit", "debit"};
constexpr std::string_view kEnDebitCredit[] = {"dr/cr", "cr/dr"};
constexpr std::string_view kEnDebitCreditWhole[] = {"d/c", "c/d"};
constexpr std::string_view kEnMoneyIn[] = {"credit",   "paid in", "money in", "amount in",
                                           "received", "deposit", "inflow",   "lodgement"};
constexpr std::string_view kEnMoneyInWhole[] = {"cr", "in"};
constexpr std::string_view kEnMoneyOut[] = {"debit",     "paid out",   "money out", "amount out",
                                            "withdrawn", "withdrawal", "sent",      "outflow"};
constexpr std::string_view kEnMoneyOutWhole[] = {"dr", "out"};
// A reason's or an account's type says no way ("Reason Type": "Pay Bill" is money in to the
// business that was paid).
constexpr std::string_view kEnDirection[] = {"dr/cr", "cr/dr", "direction"};
constexpr std::string_view kEnDirectionWhole[] = {"type",         "transaction type", "txn type",
                                                  "trans type",   "tran type",        "entry type",
                                                  "service type", "operation type"};
constexpr std::string_view kEnAmount[] = {"amount", "value"};
constexpr std::string_view kEnDetails[] = {"detail",     "description", "narration", "narrative",
                                           "particular", "remark",      "memo",      "payee",
                                           "name",       "from",        "to",        "message"};
constexpr HeaderRule kEnRules[] = {
    role(&M::fee, Look::Within, kEnFee),
    role(&M::date, Look::Within, kEnDate),
    role(&M::date, Look::EndsWith, kEnDateEnds),
    role(&M::reference, Look::Within, kEnReference),
    role(&M::reference, Look::Whole, kEnReferenceWhole),
    role(&M::direction, Look::AllWithin, kEnCreditDebit),
    role(&M::direction, Look::Within, kEnDebitCredit),
    role(&M::direction, Look::Whole, kEnDebitCreditWhole),
    role(&M::money_in, Look::Within, kEnMoneyIn),
    role(&M::money_in, Look::Whole, kEnMoneyInWhole),
    role(&M::money_out, Look::Within, kEnMoneyOut),
    role(&M::money_out, Look::Whole, kEnMoneyOutWhole),
    role(&M::direction, Look::Within, kEnDirection),
    role(&M::direction, Look::Whole, kEnDirectionWhole),
    role(&M::amount, Look::Within, kEnAmount),
    role(&M::details, Look::Within, kEnDetails),
};
constexpr HeaderRun kEnglishHeader[] = {{false, kEnRules}};

// The tables in the order they are asked: the first rule that takes a header decides.
constexpr std::span<const HeaderRun> kHeaderTables[] = {kBalanceHeader, kKiswahiliHeader,
                                                        kFrenchHeader, kEnglishHeader};

// ---- The column that names the other party of each row. ----------------------------------------
// English.
constexpr std::string_view kEnPartyWithin[] = {"party",     "counterpart", "beneficiar", "payee",
                                               "recipient", "receiver",    "sender",     "merchant",
                                               "remitter",  "payer",       "originator"};
constexpr std::string_view kEnPartyStarts[] = {"from ", "to "};
constexpr std::string_view kEnPartyWhole[] = {"name",    "full name", "customer",  "customer name",
                                              "from/to", "to/from",   "from / to", "to / from",
                                              "from",    "to"};
// Kiswahili: "Mpokeaji" receiver, "Mtumaji" sender, "Mteja" customer, "Mhusika" the one
// concerned, "Jina" name.
constexpr std::string_view kSwPartyWithin[] = {"mteja", "mpokeaji", "mtumaji", "mlipwaji",
                                               "mhusika"};
constexpr std::string_view kSwPartyStarts[] = {"jina"};
// French: "Bénéficiaire", "Destinataire", "Expéditeur", "Contrepartie", "Tiers", "Nom".
constexpr std::string_view kFrPartyWithin[] = {"bénéficiaire", "destinataire", "expéditeur",
                                               "expediteur", "contrepartie"};
constexpr std::string_view kFrPartyStarts[] = {"nom "};
constexpr std::string_view kFrPartyWhole[] = {"nom", "tiers"};
constexpr PartyWords kPartyHeaders[] = {
    {Look::Within, kEnPartyWithin},     {Look::Within, kSwPartyWithin},
    {Look::Within, kFrPartyWithin},     {Look::StartsWith, kSwPartyStarts},
    {Look::StartsWith, kFrPartyStarts}, {Look::StartsWith, kEnPartyStarts},
    {Look::Whole, kEnPartyWhole},       {Look::Whole, kFrPartyWhole},
};

}  // namespace tindo::statement
