#pragma once

// The texts of the patterns and parts of patterns that a hand reader reads in ASCII text. Each is
// written once, here: Patterns gives it to RE2, and kHandPatterns and kHandParts key its reader
// by the same text, so a text changed here is read by RE2 again until its reader is changed too.

namespace tindo::message {

// What was bought named before its price (Patterns::payee_bought).
inline constexpr char kBoughtBeforePrice[] =
    R"((?i)\b(?:bought|umelipia|umenunua)\s+((?:[0-9]+[A-Za-z]|[A-Za-z])[A-Za-z .&'()\-]*?)\s+(?:ya\s+)?(?:(?:TZS|Tshs|Tsh|KES|Kshs|Ksh|UGX|Ushs|USh|RWF|FRW)\.?\s*)?\d)";

// The slot before a name: English "to", "from"; Kiswahili "kutoka" (from); Kinyarwanda "kuva
// kuri" (from), "kuri" (to); Luganda "eri" (to), "okuva ku" (from); French "par" (by).
inline constexpr char kToFromSlot[] =
    R"((?i)\b(?:to|from|kutoka|kuva\s+kuri|kuri|eri|okuva\s+ku|par)\s+(?:-\s+)?\(?)";

// A phone, paybill or till number before a name (Patterns::payee_number_name).
inline constexpr char kNumberNameSlot[] =
    R"((?i)\b(?:to|from|kutoka|toka|kwa|kwenda|kuri|kupitia)\s+(?:agent:?\s+|wakala\s+|lipa\s+namba\s+|paybill\s+|till\s+)?\+?(?:\d{3,4}(?:\s\d{3}){2,3}|\d{4,}[X*]*|\d{2,}[X*]{2,}\d{2,})(?:\s*\((?:airtel|mtn|safaricom|vodacom|tigo|halotel|mixx|ttcl)\))?(?:\s*[,\-(\[]\s*|\s+))";

// A transaction's code after its label.
inline constexpr char kCode[] = R"([A-Za-z0-9][A-Za-z0-9.]{4,}[A-Za-z0-9])";

// What a bank's debit or credit was for or went through (Patterns::payee_for_via).
inline constexpr char kForViaSlot[] = R"((?i)\b(?:for|at|with|via(?:\s+pos(?:\s+at)?)?)\s+)";

// The agent a withdrawal or a cash-in was made through (Patterns::payee_agent).
inline constexpr char kAgentSlot[] =
    R"((?i)\b(?:via|at|with|through|by|kwa)\s+agent(?::\s+|\s+)(?:\d{4,}\s+)?)";

// The number a bill was paid for, before its biller (Patterns::payee_bill_of).
inline constexpr char kBillOfSlot[] =
    R"((?i)\bfor\s+(?:(?:phone|mobile|meter|account|customer)(?:\s+(?:number|no\.?))?|[A-Za-z][A-Za-z0-9 .&']{0,40}?\s+(?:-|–))\s+\+?\d{4,}\s+(?:of|-|–)\s+)";

// The labels of a transaction's code, each with its ways of being written: the transaction's
// own ID ("Financial Transaction ID", "Trans. ID", "TxnId", "TID", "Tnx").
#define TINDO_CODE_LABEL_TRANSACTION \
  R"(financial\s+transaction\s+id|transaction\s+(?:id|code)|trans(?:action)?\.?\s*id|txn\s*id|tx\s*id|tnx|tid)"
// A reference or receipt: "Ref", "BankRef", "Reference No.", "Ref Number is", "Receipt number".
#define TINDO_CODE_LABEL_REFERENCE \
  R"((?:bank)?ref(?:erence)?\.?(?:\s*(?:no|number))?(?:\s+is)?|receipt\s+number(?:\s+is)?)"
// Kiswahili "kumbukumbu (namba) (ya malipo)" (reference (number) (of the payment)), "muamala
// (no)" (transaction).
#define TINDO_CODE_LABEL_KISWAHILI \
  R"(kumb(?:ukumbu)?(?:\s*(?:no|namba))?(?:\s+ya\s+malipo)?|muamala(?:\s*no)?)"
// An "Event"; Kinyarwanda "igikorwa" (transaction); a bare "ID".
#define TINDO_CODE_LABEL_OTHER R"(event|igikorwa|id)"

// A code's label and what stands between it and the code: blanks and at most two marks ("Ref:
// #", "ID (", "Ref."); or "TID" glued to the code ("TID123").
inline constexpr char kCodeLabel[] =
    R"((?i)\b(?:(?:)" TINDO_CODE_LABEL_TRANSACTION "|" TINDO_CODE_LABEL_REFERENCE
    "|" TINDO_CODE_LABEL_KISWAHILI "|" TINDO_CODE_LABEL_OTHER R"()\b\s*[:#.(]{0,2}\s*|tid))";

#undef TINDO_CODE_LABEL_TRANSACTION
#undef TINDO_CODE_LABEL_REFERENCE
#undef TINDO_CODE_LABEL_KISWAHILI
#undef TINDO_CODE_LABEL_OTHER

}  // namespace tindo::message
