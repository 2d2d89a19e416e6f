/*
 * Checks the invoice, receipt and reminder texts made by the invoice_messages command, the links
 * built from them, and the open_message command that hands a link to the desktop. A fixture sets
 * up one business and one invoice; tests then change rows directly with SQL and ask for the
 * messages again, so each answer reflects the books at the time of that call. The link test swaps
 * the app's desktop for a recorder that keeps the addresses in the order they were opened.
 * Expected texts depend on the fixture's day being 10 March 2025.
 */
#include "shop/invoice_messages.hpp"

#include <gtest/gtest.h>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

// The desktop's opener, remembering what it was asked to open.
class RecordingDesktop : public Desktop {
 public:
  void notify(const std::string&, const std::string&, const std::string&) override {}
  void open_url(const std::string& url) override { opened.push_back(url); }
  // Kept in call order and unaltered, so a test can compare the whole list at once.
  std::vector<std::string> opened;
};

class InvoiceMessagesTest : public MoneyTest {
 protected:
  // Books with the business profile and an invoice of two lines for Amina.
  void SetUp() override {
    MoneyTest::SetUp();
    // The stray spaces around both values are deliberate: the expected texts hold them trimmed.
    ok("save_business_profile",
       {{"profile", {{"name", " Mama Rose Bakery "}, {"pay_to", " MTN MoMo 0772 000111 "}}}});
    // Totals 250,000 + 3 x 10,000 = 280,000, the figure the later sums start from. The local phone
    // number is what the links turn into international form.
    id_ = ok("create_invoice",
             {{"invoice",
               {{"client", "Amina Nakato"},
                {"phone", "0772 123456"},
                {"due_date", "2025-03-20"},
                {"lines",
                 {{{"description", "Wedding cake"}, {"qty", 1}, {"unit_price", 250000}},
                  {{"description", "Cupcakes"}, {"qty", 3}, {"unit_price", 10000}}}},
                {"note", "Delivery on Saturday"}}}});
  }
  // Without an argument, lang is sent as JSON null, which the tests expect to give English.
  Json messages(const JsonValue& lang = nullptr) {
    return ok("invoice_messages", {{"id", id_}, {"lang", lang}});
  }
  // Replaces the amount received rather than adding to it, and has no WHERE, so it changes all
  // receivables. It writes to the table directly, without recording a payment through a command.
  void set_received(int64_t received) {
    db().exec("UPDATE receivables SET received=" + std::to_string(received));
  }

  int64_t id_ = 0;
};

TEST_F(InvoiceMessagesTest, TheInvoiceText) {
  const Json m = messages();
  EXPECT_EQ(m["send_invoice"]["text"],
            "*Mama Rose Bakery*\nInvoice INV-0001 for Amina Nakato\nDate: 10 Mar 2025\n\n"
            "- Wedding cake: UGX 250,000\n"
            "- 3 x Cupcakes @ UGX 10,000 = UGX 30,000\n"
            "\n*Total: UGX 280,000*\n"
            "Please pay by 20 Mar 2025.\nPay to: MTN MoMo 0772 000111\n"
            "Delivery on Saturday\n\nThank you for your business.");
  EXPECT_EQ(m["invoice"]["number"], "INV-0001");
  EXPECT_EQ(m["invoice"]["business"]["name"], "Mama Rose Bakery");
  // Compared as a list, so the order of the keys counts as well as their names; it is not
  // alphabetical.
  std::vector<std::string> keys;
  for (const auto& [key, value] : m.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"invoice", "send_invoice", "receipt", "reminder"}));
}

TEST_F(InvoiceMessagesTest, PaymentsChangeTheInvoiceAndTheReceipt) {
  set_received(100000);
  Json m = messages();
  EXPECT_NE(m["send_invoice"]["text"].get<std::string>().find(
                "\n*Total: UGX 280,000*\nPaid so far: UGX 100,000\n*Still to pay: UGX 180,000*\n"
                "Please pay by 20 Mar 2025."),
            std::string::npos);
  EXPECT_EQ(m["receipt"]["text"],
            "*Mama Rose Bakery*\nReceipt for INV-0001\n\nReceived from Amina Nakato: UGX "
            "100,000\nFor: Wedding cake\nStill to pay: UGX 180,000\n\nThank you!");

  // Now the full 280,000, leaving 0 to pay. The note of two spaces counts as no note, so its line
  // disappears from the invoice text.
  set_received(280000);
  db().exec("UPDATE invoices SET note='  '");
  m = messages();
  EXPECT_TRUE(m["send_invoice"]["text"].get<std::string>().ends_with(
      "*Still to pay: UGX 0*\nPaid in full.\n\nThank you for your business."));
  EXPECT_EQ(m["receipt"]["text"],
            "*Mama Rose Bakery*\nReceipt for INV-0001\n\nReceived from Amina Nakato: UGX "
            "280,000\nFor: Wedding cake\nPaid in full.\n\nThank you!");

  // Without lines the receipt says what for with nothing.
  db().exec("DELETE FROM invoice_lines");
  EXPECT_NE(messages()["receipt"]["text"].get<std::string>().find("\nFor: \n"), std::string::npos);
}

TEST_F(InvoiceMessagesTest, RemindersByTheDaysSinceTheDueDate) {
  // Leaves 280,000 - 30,000 = 250,000, the amount each reminder below asks for.
  set_received(30000);
  struct Case {
    const char* due;
    JsonValue lang;
    const char* text;
  };
  // Days count from 10 March 2025: 9 March is yesterday, 28 February is 1 + 9 = 10 days ago. Only
  // the exact code "lg" selects Luganda here; "LG" and "sw" fall back to English. The Luganda text
  // gives the date even when it is today, and changes its verb once the date has passed.
  const Case cases[] = {
      {"2025-03-09", nullptr,
       "Hello Amina, a friendly reminder that UGX 250,000 for Wedding cake (INV-0001) was due "
       "yesterday, 9 Mar 2025.\nPay to: MTN MoMo 0772 000111\nIf you have already paid, thank "
       "you and please ignore this message. Mama Rose Bakery"},
      {"2025-03-13", "en",
       "Hello Amina, a friendly reminder that UGX 250,000 for Wedding cake (INV-0001) is due on "
       "13 Mar 2025.\nPay to: MTN MoMo 0772 000111\nIf you have already paid, thank you and "
       "please ignore this message. Mama Rose Bakery"},
      {"2025-02-28", "LG",
       "Hello Amina, a friendly reminder that UGX 250,000 for Wedding cake (INV-0001) was due on "
       "28 Feb 2025 (10 days ago).\nPay to: MTN MoMo 0772 000111\nIf you have already paid, "
       "thank you and please ignore this message. Mama Rose Bakery"},
      {"2025-03-10", "sw",
       "Hello Amina, a friendly reminder that UGX 250,000 for Wedding cake (INV-0001) is due "
       "today.\nPay to: MTN MoMo 0772 000111\nIf you have already paid, thank you and please "
       "ignore this message. Mama Rose Bakery"},
      {"2025-03-10", "lg",
       "Gyebale ko Amina. Nkujjukiza ku UGX 250,000 ezirina okusasulwa nga 10 Mar 2025, ku "
       "Wedding cake (INV-0001).\nSasula ku: MTN MoMo 0772 000111\nWebale nnyo. Mama Rose Bakery"},
      {"2025-03-09", "lg",
       "Gyebale ko Amina. Nkujjukiza ku UGX 250,000 ezaali zirina okusasulwa nga 9 Mar 2025, ku "
       "Wedding cake (INV-0001).\nSasula ku: MTN MoMo 0772 000111\nWebale nnyo. Mama Rose Bakery"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.due) + " " + c.lang.dump());
    db().exec(std::string("UPDATE receivables SET due_date='") + c.due + "'");
    EXPECT_EQ(messages(c.lang)["reminder"]["text"], c.text);
  }
}

TEST_F(InvoiceMessagesTest, GreetingsAndPayToLines) {
  // Blank values, here spaces around a tab, count as missing: the name becomes "My business" and
  // the pay-to line is left out of the reminder.
  db().exec("UPDATE meta SET value=' \t ' WHERE key IN ('biz_name', 'biz_pay_to')");
  // The greeting takes the first word of the name, so leading and doubled spaces must not yield an
  // empty one.
  db().exec("UPDATE clients SET name='  Amina  Nakato'");
  Json m = messages();
  EXPECT_EQ(m["reminder"]["text"],
            "Hello Amina, a friendly reminder that UGX 280,000 for Wedding cake (INV-0001) is due "
            "on 20 Mar 2025.\nIf you have already paid, thank you and please ignore this "
            "message. My business");
  EXPECT_NE(m["send_invoice"]["text"].get<std::string>().find("Please pay by 20 Mar 2025.\n"),
            std::string::npos);

  // With no name the space before it goes too, giving "Hello," and "Gyebale ko." rather than a gap
  // before the punctuation.
  db().exec("UPDATE clients SET name=''");
  m = messages("lg");
  EXPECT_TRUE(m["reminder"]["text"].get<std::string>().starts_with("Gyebale ko. Nkujjukiza"));
  EXPECT_TRUE(
      messages()["reminder"]["text"].get<std::string>().starts_with("Hello, a friendly reminder"));
  EXPECT_EQ(pay_to_line(""), "");
  // The result begins with its own newline, so text without a pay-to line gets no blank line in
  // its place.
  EXPECT_EQ(pay_to_line(" Airtel 0700 "), "\nPay to: Airtel 0700");
}

TEST_F(InvoiceMessagesTest, EveryMessageCarriesItsLinks) {
  const Json m = messages();
  for (const char* key : {"send_invoice", "receipt", "reminder"}) {
    SCOPED_TRACE(key);
    const std::string text = m[key]["text"];
    const std::string whatsapp = m[key]["whatsapp"];
    const std::string sms = m[key]["sms"];
    // 0772 123456 becomes 256772123456: the space is dropped and the leading 0 gives way to 256.
    // The SMS link puts a plus sign in front.
    EXPECT_TRUE(whatsapp.starts_with("https://wa.me/256772123456?text=")) << whatsapp;
    EXPECT_TRUE(sms.starts_with("sms:+256772123456?body=")) << sms;
    // Both links must carry the same encoded message, whatever their prefixes; 5 is the length of
    // "text=" and of "body=".
    EXPECT_EQ(whatsapp.substr(whatsapp.find("text=") + 5), sms.substr(sms.find("body=") + 5));
    EXPECT_EQ(sms.find(' '), std::string::npos);
    EXPECT_EQ(sms.find('\n'), std::string::npos);
  }
  // A newline is encoded as %0A and a space as %20, not as a plus sign.
  EXPECT_TRUE(m["send_invoice"]["whatsapp"].get<std::string>().ends_with(
      "%0A%0AThank%20you%20for%20your%20business."));

  // Without a phone number the WhatsApp link still works, only with no recipient, while the SMS
  // link is an empty string.
  db().exec("UPDATE clients SET phone=''");
  const Json none = messages();
  EXPECT_TRUE(none["reminder"]["whatsapp"].get<std::string>().starts_with("https://wa.me/?text="));
  EXPECT_EQ(none["reminder"]["sms"], "");
}

TEST_F(InvoiceMessagesTest, OpensOnlyWhatsAppAndSmsLinksAsTheyAre) {
  RecordingDesktop desktop;
  app().desktop = &desktop;
  // Only the start of a link decides whether it is accepted; the rest reaches the desktop
  // unchanged, spaces included.
  const char* opened[] = {
      "https://wa.me/256772123456?text=Hello%20there",
      "https://wa.me/?text=x; rm -rf ~",
      "sms:+256772123456?body=Hi",
      "sms:anything at all",
  };
  for (const char* url : opened) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(ok("open_message", {{"url", url}}).is_null());
  }
  EXPECT_EQ(desktop.opened, std::vector<std::string>(std::begin(opened), std::end(opened)));

  // The match is exact: capitals, a leading space, http, or a missing slash after wa.me are each
  // refused. That slash is what tells wa.me/ from a longer host name beginning the same way.
  for (const char* url :
       {"SMS:+256772123456", "https://wa.me", "https://wa.me.evil.example/x", "http://wa.me/256",
        "https://example.com", "file:///etc/passwd", " sms:1", ""}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(error("open_message", {{"url", url}}), "Tindo only opens WhatsApp or SMS links");
  }
  // Still the four from before, so no refused link reached the desktop.
  EXPECT_EQ(desktop.opened.size(), 4u);

  // The books stay closed to it: it needs neither the PIN nor the database.
  app().locked = true;
  EXPECT_TRUE(ok("open_message", {{"url", "sms:1"}}).is_null());
  app().locked = false;
  // The app holds a plain pointer to the local recorder, so it is cleared before the recorder goes
  // out of scope.
  app().desktop = nullptr;
}

}  // namespace
}  // namespace tindo::testing
