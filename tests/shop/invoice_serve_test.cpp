/*
 * Drives the app from outside, as a separate process run on a temporary home with a fixed clock,
 * through the whole life of an invoice: creating it, reading its messages, saving its PDF and
 * opening a link. The steps build on each other, since the second invoice supplies the messages
 * and the PDF, and its Luganda reminder supplies the link that is opened at the end. Opened links
 * are observed through the process's standard error, which is read after it has stopped.
 */
#include <gtest/gtest.h>

#include "base/files.hpp"
#include "support/pdf_tools.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::ServeProcess;
using testing::TempFolder;

TEST(InvoiceServe, InvoicesTheirMessagesPdfAndLinks) {
  TempFolder home;
  // The clock stands one day after the due date used below, which is what makes the reminder say
  // "yesterday". Declared after the folder, the process object is destroyed before it.
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-03-15 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  tindo.ok("save_business_profile",
           {{"profile", {{"name", "Mama Rose Bakery"}, {"pay_to", "MTN MoMo 0772 000111"}}}});

  // The middle line has no description and no price and is dropped, leaving 250000 + 3 x 10000 =
  // 280000 over two lines.
  const json input = {{"client", "Amina Nakato"},
                      {"phone", "+256 772 123 456"},
                      {"due_date", "2026-03-14"},
                      {"lines",
                       {{{"description", "Wedding cake"}, {"qty", 1}, {"unit_price", 250000}},
                        {{"description", ""}, {"qty", 1}, {"unit_price", 0}},
                        {{"description", "Cupcakes"}, {"qty", 3}, {"unit_price", 10000}}}}};
  const int64_t first = tindo.ok("create_invoice", {{"invoice", input}});
  const int64_t second = tindo.ok("create_invoice", {{"invoice", input}});
  // An explicit json::array() is needed here, because empty braces would make a null instead of a
  // list with no lines.
  EXPECT_EQ(
      tindo.error(
          "create_invoice",
          {{"invoice", {{"client", "A"}, {"due_date", "2026-03-14"}, {"lines", json::array()}}}}),
      "Add at least one line to the invoice");

  // The second invoice is read before the first, and the numbers still follow the order of
  // creation.
  const json messages = tindo.ok("invoice_messages", {{"id", second}});
  EXPECT_EQ(messages["invoice"]["number"], "INV-0002");
  EXPECT_EQ(messages["invoice"]["lines"].size(), 2u);
  EXPECT_EQ(messages["invoice"]["total"], 280000);
  EXPECT_EQ(tindo.ok("invoice_messages", {{"id", first}})["invoice"]["number"], "INV-0001");
  const std::string text = messages["send_invoice"]["text"];
  EXPECT_TRUE(text.starts_with("*Mama Rose Bakery*\nInvoice INV-0002 for Amina Nakato\n")) << text;
  EXPECT_NE(text.find("- 3 x Cupcakes @ UGX 10,000 = UGX 30,000\n"), std::string::npos);
  // The number loses its spaces and its plus sign for WhatsApp, while the SMS link keeps the plus.
  // In both, the text is percent-encoded: an asterisk is %2A, a space %20 and a newline %0A.
  EXPECT_TRUE(messages["send_invoice"]["whatsapp"].get<std::string>().starts_with(
      "https://wa.me/256772123456?text=%2AMama%20Rose%20Bakery%2A%0AInvoice%20INV-0002"));
  EXPECT_TRUE(messages["send_invoice"]["sms"].get<std::string>().starts_with(
      "sms:+256772123456?body=%2AMama%20Rose%20Bakery%2A"));
  // The receipt text is there although nothing has been paid yet.
  EXPECT_TRUE(messages["receipt"]["text"].get<std::string>().starts_with(
      "*Mama Rose Bakery*\nReceipt for INV-0002\n"));
  // The greeting takes the first name alone, and the work is named by the first line, with no
  // mention of the cupcakes.
  EXPECT_EQ(messages["reminder"]["text"],
            "Hello Amina, a friendly reminder that UGX 280,000 for Wedding cake (INV-0002) was "
            "due yesterday, 14 Mar 2026.\nPay to: MTN MoMo 0772 000111\nIf you have already paid, "
            "thank you and please ignore this message. Mama Rose Bakery");
  // The language is chosen per call; the call above, which named none, answered in English.
  const json luganda = tindo.ok("invoice_messages", {{"id", second}, {"lang", "lg"}});
  EXPECT_EQ(luganda["reminder"]["text"],
            "Gyebale ko Amina. Nkujjukiza ku UGX 280,000 ezaali zirina okusasulwa nga 14 Mar "
            "2026, ku Wedding cake (INV-0002).\nSasula ku: MTN MoMo 0772 000111\nWebale nnyo. Mama "
            "Rose Bakery");
  EXPECT_TRUE(luganda["reminder"]["sms"].get<std::string>().starts_with(
      "sms:+256772123456?body=Gyebale%20ko%20Amina."));

  // The PDF: to Downloads under its number, and to a place the owner chose.
  const std::string downloaded = tindo.ok("save_invoice_pdf", {{"id", second}});
  EXPECT_EQ(downloaded, (home.path() / "Downloads" / "INV-0002.pdf").string());
  const auto chosen = home.path() / "Amina invoice.pdf";
  EXPECT_EQ(tindo.ok("save_invoice_pdf", {{"id", second}, {"dest", chosen.string()}}),
            chosen.string());
  EXPECT_EQ(read_file(chosen), read_file(downloaded));
  // A plain condition and not a skip, so the link checks after it still run where the tools are
  // missing.
  if (testing::pdf_tools_installed()) {
    const auto reading = testing::read_pdf(chosen, home.path() / "pages");
    EXPECT_TRUE(reading.checks) << reading.check_output;
    EXPECT_EQ(reading.rendered_pages, 1);
    for (const char* line : {"Mama Rose Bakery", "INV-0002", "Wedding cake", "Cupcakes", "280,000",
                             "HOW TO PAY", "MTN MoMo 0772 000111"}) {
      EXPECT_NE(reading.text.find(line), std::string::npos) << line << "\n" << reading.text;
    }
  }

  // Opening a link is reported on standard error, as one JSON line.
  const std::string link = luganda["reminder"]["whatsapp"];
  EXPECT_TRUE(tindo.ok("open_message", {{"url", link}}).is_null());
  // Refused by its address, with an error in place of a result.
  EXPECT_EQ(tindo.error("open_message", {{"url", "https://example.com/"}}),
            "Tindo only opens WhatsApp or SMS links");
  // Stopped before its error output is read, so that the text searched is complete.
  tindo.stop();
  const std::string stderr_text = tindo.error_output();
  EXPECT_NE(stderr_text.find(json({{"open", link}}).dump() + "\n"), std::string::npos)
      << stderr_text;
  // The refused address must not have been reported as opened.
  EXPECT_EQ(stderr_text.find("example.com"), std::string::npos);
}

}  // namespace
}  // namespace tindo
