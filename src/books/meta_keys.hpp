#pragma once

#include <cstdint>
#include <string>

namespace tindo {

// A setting's name in the books' `meta` table, typed by what its text holds. The names are in
// people's books: never change one.
struct MetaKey {  // any text
  const char* name;
};
struct IntegerKey : MetaKey {};  // a whole number in decimal
struct FlagKey : MetaKey {};     // "1" on, "0" off

namespace meta {

// Every setting the program keeps, with the feature that reads and writes it.

// The business profile (app/profile; seeded and filled in for old books by app/schema).
inline constexpr MetaKey kBizName{"biz_name"};
inline constexpr MetaKey kBizKind{"biz_kind"};  // one of the profile's kinds, else "other"
inline constexpr MetaKey kBizOwner{"biz_owner"};
inline constexpr MetaKey kBizPhone{"biz_phone"};
inline constexpr MetaKey kBizPayTo{"biz_pay_to"};
inline constexpr FlagKey kBizSetup{{"biz_setup"}};  // the owner finished setting up
// The default categories were put in once (app/schema); only its presence counts.
inline constexpr FlagKey kSeeded{{"seeded"}};

// Money display and language (app/locale).
inline constexpr MetaKey kCurrency{"currency"};
inline constexpr MetaKey kLanguage{"language"};

// The support WhatsApp number, normalised (app/support).
inline constexpr MetaKey kSupportWhatsapp{"support_whatsapp"};

// The PIN's salt and hash, hex (vault/pin, vault/pin_change; app/app_state reads the lock).
inline constexpr MetaKey kPinSalt{"pin_salt"};
inline constexpr MetaKey kPinHash{"pin_hash"};

// Google Drive backups (sync/drive_status, drive_backup, drive_restore, sync_commands). All of
// them belong to the device (vault/restore keeps them across a copy).
inline constexpr MetaKey kDriveRefreshToken{"drive_refresh_token"};
inline constexpr MetaKey kDriveBackupPassword{"drive_backup_password"};
inline constexpr FlagKey kDriveAuto{{"drive_auto"}};             // on unless "0"
inline constexpr MetaKey kDriveLastBackup{"drive_last_backup"};  // "YYYY-MM-DD HH:MM"
inline constexpr MetaKey kDriveLastError{"drive_last_error"};    // the owner's sentence, or ""

// The owner's own advisor service (advisor/advisor_settings); device-bound.
inline constexpr MetaKey kAdvisorBaseUrl{"advisor_base_url"};
inline constexpr MetaKey kAdvisorModel{"advisor_model"};
inline constexpr MetaKey kAdvisorApiKey{"advisor_api_key"};
// "velmora" (the maker's hosted service) or "own" (advisor/hosted, advisor_commands).
inline constexpr MetaKey kAdvisorMode{"advisor_mode"};
// The hosted service's usage as it last answered (advisor/hosted).
inline constexpr IntegerKey kHostedUsed{{"hosted_used"}};
inline constexpr IntegerKey kHostedLimit{{"hosted_limit"}};
// Receipts read by the advisor (advisor/receipt, advisor_commands); off unless "1".
inline constexpr FlagKey kReceiptAi{{"receipt_ai"}};

// Luganda voice through Sunbird AI (advisor/luganda_voice); device-bound.
inline constexpr MetaKey kSunbirdToken{"sunbird_token"};
inline constexpr MetaKey kSunbirdBaseUrl{"sunbird_base_url"};

// Reminders of money owed and the day-close notice (owed/reminder_settings, reminder_notices).
inline constexpr FlagKey kRemindersOn{{"reminders_on"}};  // on unless "0"
inline constexpr IntegerKey kRemindersHour{{"reminders_hour"}};
inline constexpr FlagKey kDayCloseOn{{"day_close_on"}};  // on unless "0"
inline constexpr IntegerKey kDayCloseHour{{"day_close_hour"}};
inline constexpr MetaKey kRemindersShownOn{"reminders_shown_on"};  // "YYYY-MM-DD"
inline constexpr MetaKey kDayCloseShownOn{"day_close_shown_on"};   // "YYYY-MM-DD"

// The account the last quick sale went to (shop/products).
inline constexpr IntegerKey kQuickSaleAccount{{"quick_sale_account"}};

// The balance the last Mobile Money SMS showed for an account, "BALANCE|YYYY-MM-DD" (written by
// momo/importer, read by books/wallets).
inline std::string sms_balance_key(int64_t account_id) {
  return "sms_balance_" + std::to_string(account_id);
}

// What deleting a transaction undid (receivables paid, stock taken), JSON kept until the
// put-back uses it (books/put_back).
inline std::string put_back_links_key(int64_t transaction_id) {
  return "put_back_links_" + std::to_string(transaction_id);
}

}  // namespace meta
}  // namespace tindo
