#pragma once

#include <string>
#include <string_view>

#include "base/json.hpp"
#include "books/share_links.hpp"
#include "shop/invoices.hpp"

namespace tindo {

// The three messages about one invoice, each with its WhatsApp and SMS links.
struct InvoiceMessages {
  Invoice invoice;
  ShareMessage send_invoice;
  ShareMessage receipt;
  ShareMessage reminder;
};

// The messages of `invoice` on `today`; the reminder is in Luganda when `lang` is exactly
// "lg", else in English. The links carry the phone normalised for `calling_code`, the owner's
// country's.
InvoiceMessages invoice_messages(const Invoice& invoice, const std::string& lang,
                                 const std::string& today, std::string_view calling_code);
Json invoice_messages_json(const InvoiceMessages& messages);

// A line break and "Pay to: " with the trimmed text, or nothing when the text is blank.
std::string pay_to_line(const std::string& pay_to);

// Throws Error("Tindo only opens WhatsApp or SMS links") unless `url` is a WhatsApp link of
// the share builder or an "sms:" link.
void check_message_link(const std::string& url);

}  // namespace tindo
