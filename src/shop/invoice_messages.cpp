/*
 * Turns one loaded invoice into the texts the owner sends the client: the full invoice, a receipt
 * and a payment reminder. invoice_messages formats names, dates and amounts once into a
 * MessageValues, hands it to the text builders and passes each text with the client's phone to
 * share_links. As the builders share those values, an amount or date is spelled alike in every
 * message. check_message_link stands apart and decides which links may be opened.
 */
#include "shop/invoice_messages.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

// What every message says about the invoice, written once.
struct MessageValues {
  std::string biz;
  std::string number;
  std::string client;
  std::string issued;
  std::string due;
  std::string total;
  std::string received;
  std::string outstanding;
  std::string pay_to;
  std::string pay_to_lg;  // the same line in Luganda
  std::string first;      // the first line's description
  std::string greet;      // a blank and the client's first word, or nothing
  int64_t days = 0;       // days since the due date; 0 when it does not read
};

// Only `days` depends on `today`. Due on 2026-03-05 and asked on 2026-03-08 it is 3; before the
// due date it is negative.
MessageValues message_values(const Invoice& invoice, const std::string& today) {
  MessageValues v;
  v.biz = business_display_name(invoice.business.name);
  v.number = invoice.number;
  v.client = invoice.client;
  v.issued = invoice_date_text(invoice.issued);
  v.due = invoice_date_text(invoice.due_date);
  v.total = format_money(invoice.total);
  v.received = format_money(invoice.received);
  v.outstanding = format_money(invoice.outstanding);
  v.pay_to = pay_to_line(invoice.business.pay_to);
  const std::string pay_to = trim(invoice.business.pay_to);
  // The line break is part of the value, so the reminder appends it unconditionally and a blank
  // pay_to leaves no empty line.
  v.pay_to_lg = pay_to.empty() ? "" : "\nSasula ku: " + pay_to;
  if (!invoice.lines.empty()) v.first = invoice.lines.front().description;
  const auto words = split_words(invoice.client);
  // With the blank inside the value, "Hello" + greet + "," reads "Hello Corner," for the client
  // "Corner Shop" and "Hello," when the client has no words.
  if (!words.empty()) v.greet = " " + words.front();
  const auto due = parse_date(invoice.due_date);
  const auto now = parse_date(today);
  if (due && now) v.days = day_number(*now) - day_number(*due);
  return v;
}

// The asterisks are WhatsApp's marks for bold; an SMS shows them as they are.
std::string invoice_text(const Invoice& invoice, const MessageValues& v) {
  std::string text =
      "*" + v.biz + "*\nInvoice " + v.number + " for " + v.client + "\nDate: " + v.issued + "\n\n";
  for (const InvoiceLine& line : invoice.lines) {
    // Three pieces read "- 3 x Cake @ price = total"; a single piece needs no sum, so only its
    // total is shown.
    if (line.qty > 1) {
      text += "- " + std::to_string(line.qty) + " x " + line.description + " @ " +
              format_money(line.unit_price) + " = " + format_money(line.total) + "\n";
    } else {
      text += "- " + line.description + ": " + format_money(line.total) + "\n";
    }
  }
  text += "\n*Total: " + v.total + "*\n";
  if (invoice.received > 0) {
    text += "Paid so far: " + v.received + "\n*Still to pay: " + v.outstanding + "*\n";
  }
  // The way to pay is given only while something is outstanding; v.pay_to brings its own line
  // break.
  text += invoice.outstanding > 0 ? "Please pay by " + v.due + "." + v.pay_to : "Paid in full.";
  const std::string note = trim(invoice.note);
  if (!note.empty()) text += "\n" + note;
  return text + "\n\nThank you for your business.";
}

// Shows the received total of the invoice, not one payment, and names only the first line's
// description even when there are several.
std::string receipt_text(const Invoice& invoice, const MessageValues& v) {
  std::string text = "*" + v.biz + "*\nReceipt for " + v.number + "\n\nReceived from " + v.client +
                     ": " + v.received + "\nFor: " + v.first + "\n";
  text += invoice.outstanding > 0 ? "Still to pay: " + v.outstanding + "\n" : "Paid in full.\n";
  return text + "\nThank you!";
}

// Chooses the wording by `days`: 3 gives "(3 days ago)", 1 "yesterday", 0 "today", and -2 the
// plain due date.
std::string english_reminder(const MessageValues& v) {
  std::string when;
  if (v.days > 1) {
    when = "was due on " + v.due + " (" + std::to_string(v.days) + " days ago)";
  } else if (v.days == 1) {
    when = "was due yesterday, " + v.due;
  } else if (v.days == 0) {
    when = "is due today";
  } else {
    when = "is due on " + v.due;
  }
  return "Hello" + v.greet + ", a friendly reminder that " + v.outstanding + " for " + v.first +
         " (" + v.number + ") " + when + "." + v.pay_to +
         "\nIf you have already paid, thank you and please ignore this message. " + v.biz;
}

// Knows two cases only, past due (1 day or more) and not yet past due; the due date follows in
// both, without a count of days.
std::string luganda_reminder(const MessageValues& v) {
  const std::string when =
      (v.days >= 1 ? "ezaali zirina okusasulwa nga " : "ezirina okusasulwa nga ") + v.due;
  return "Gyebale ko" + v.greet + ". Nkujjukiza ku " + v.outstanding + " " + when + ", ku " +
         v.first + " (" + v.number + ")." + v.pay_to_lg + "\nWebale nnyo. " + v.biz;
}

}  // namespace

std::string pay_to_line(const std::string& pay_to) {
  const std::string trimmed = trim(pay_to);
  return trimmed.empty() ? "" : "\nPay to: " + trimmed;
}

InvoiceMessages invoice_messages(const Invoice& invoice, const std::string& lang,
                                 const std::string& today, std::string_view calling_code) {
  const MessageValues v = message_values(invoice, today);
  InvoiceMessages messages;
  messages.invoice = invoice;
  messages.send_invoice = share_links(invoice.phone, invoice_text(invoice, v), calling_code);
  messages.receipt = share_links(invoice.phone, receipt_text(invoice, v), calling_code);
  messages.reminder = share_links(
      invoice.phone, lang == "lg" ? luganda_reminder(v) : english_reminder(v), calling_code);
  return messages;
}

Json invoice_messages_json(const InvoiceMessages& messages) {
  Json out = Json::object();
  out["invoice"] = invoice_json(messages.invoice);
  out["send_invoice"] = share_message_json(messages.send_invoice);
  out["receipt"] = share_message_json(messages.receipt);
  out["reminder"] = share_message_json(messages.reminder);
  return out;
}

void check_message_link(const std::string& url) {
  // The "/" is part of the comparison, so an address that merely begins with the same letters and
  // runs on is refused. The match is case-sensitive: "SMS:" does not pass.
  const std::string whatsapp = std::string(kWhatsAppAddress) + "/";
  if (url.starts_with(whatsapp) || url.starts_with("sms:")) return;
  throw Error("Tindo only opens WhatsApp or SMS links");
}

}  // namespace tindo
