/*
 * Stores and loads invoices, each tied to a receivable that holds the client, due date and
 * amounts. create_invoice checks the input and then writes the receivable, the invoice and its
 * lines; load_invoice joins the stored invoice with the receivable's present state and makes an
 * invoice where there is none. Both take the number from next_invoice_number inside the savepoint
 * that also inserts the row. JSON readers and writers at either end connect this to the page.
 */
#include "shop/invoices.hpp"

#include <algorithm>

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/text.hpp"
#include "owed/owed_view.hpp"
#include "owed/receivables.hpp"
#include "shop/note_words.hpp"

namespace tindo {
namespace {

// Takes the newest row, not the highest number, so numbering goes on from whatever was inserted
// last.
constexpr char kLastNumber[] = "SELECT number FROM invoices ORDER BY id DESC LIMIT 1";
constexpr char kInsertInvoice[] =
    "INSERT INTO invoices(receivable_id, number, issued, note) VALUES (?1,?2,?3,?4)";
constexpr char kInsertLine[] =
    "INSERT INTO invoice_lines(invoice_id, description, qty, unit_price) VALUES (?1,?2,?3,?4)";
constexpr char kInvoiceOf[] =
    "SELECT id, number, issued, note FROM invoices WHERE receivable_id=?1";
constexpr char kLines[] =
    "SELECT description, qty, unit_price FROM invoice_lines WHERE invoice_id=?1 ORDER BY id";

constexpr char kNumberPrefix[] = "INV-";
constexpr char kWorkDone[] = "Work done";

// A qty below 2 counts as one piece.
int64_t counted_qty(int64_t qty) { return qty < 2 ? 1 : qty; }

bool has_text(const std::string& text) { return !trim(text).empty(); }

// The page's empty rows: no description and no price.
bool is_blank_line(const LineInput& line) {
  // The quantity is ignored, so a row with only a quantity is dropped. A row with a price but no
  // description is not blank; create_invoice refuses it.
  return !has_text(line.description) && line.unit_price == 0;
}

// Inserts the invoice row; answers its id.
int64_t insert_invoice(Db& db, int64_t receivable_id, const std::string& number,
                       const std::string& issued, const std::string& note) {
  Query q(db, kInsertInvoice);
  q.bind(1, receivable_id);
  q.bind(2, number);
  q.bind(3, issued);
  q.bind(4, note);
  q.exec();
  // Must be read before the lines are inserted, as each insert on the connection replaces this id.
  return db.getLastInsertRowid();
}

void insert_line(Db& db, int64_t invoice_id, const std::string& description, int64_t qty,
                 int64_t unit_price) {
  Query q(db, kInsertLine);
  q.bind(1, invoice_id);
  q.bind(2, description);
  q.bind(3, qty);
  q.bind(4, unit_price);
  q.exec();
}

// Columns are read by position and must keep the order of kLines. The total is not stored but
// worked out here.
InvoiceLine read_invoice_line(SQLite::Statement& q) {
  InvoiceLine line;
  line.description = q.getColumn(0).getString();
  line.qty = q.getColumn(1).getInt64();
  line.unit_price = q.getColumn(2).getInt64();
  line.total = checked_mul(line.unit_price, counted_qty(line.qty));
  return line;
}

std::vector<InvoiceLine> read_invoice_lines(Db& db, int64_t invoice_id) {
  Query q(db, kLines);
  q.bind(1, invoice_id);
  std::vector<InvoiceLine> lines;
  while (q.executeStep()) lines.push_back(read_invoice_line(q));
  return lines;
}

// The counter written after "INV-" with at least four digits ("-004" for -4).
std::string invoice_number_text(int64_t counter) {
  // Negating as unsigned also works for the smallest int64_t, whose positive value does not fit in
  // the signed type.
  const uint64_t magnitude =
      counter < 0 ? uint64_t{0} - static_cast<uint64_t>(counter) : static_cast<uint64_t>(counter);
  std::string digits = std::to_string(magnitude);
  // The minus sign takes one of the four places: 12 gives "0012" and -4 gives "-004". Longer
  // numbers are never cut.
  const size_t width = counter < 0 ? 3 : 4;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return std::string(kNumberPrefix) + (counter < 0 ? "-" : "") + digits;
}

Json invoice_line_json(const InvoiceLine& line) {
  Json out = Json::object();
  out["description"] = line.description;
  out["qty"] = line.qty;
  out["unit_price"] = line.unit_price;
  out["total"] = line.total;
  return out;
}

}  // namespace

LineInput read_line_input(const JsonValue& value) {
  FieldReader r(value, "LineInput");
  LineInput line;
  line.description = r.text("description");
  line.qty = r.integer("qty");
  line.unit_price = r.integer("unit_price");
  return line;
}

InvoiceInput read_invoice_input(const JsonValue& value) {
  static const std::vector<const char*> kFields = {"client", "phone", "due_date", "lines", "note"};
  // Brings both accepted shapes to one object, so the fields below are read by name either way.
  const JsonValue object = record_from_sequence(value, kFields, 4, "InvoiceInput");
  FieldReader r(object, "InvoiceInput");
  InvoiceInput input;
  input.client = r.text("client");
  input.phone = r.text_or("phone", "");
  input.due_date = r.text("due_date");
  const JsonValue& lines = r.required("lines");
  // Checked before the loop, so a text or an object is refused with a message naming what came
  // instead of being walked as lines.
  if (!lines.is_array()) {
    throw JsonMismatch("invalid type: " + describe_json(lines) + ", expected a sequence");
  }
  for (const JsonValue& line : lines) input.lines.push_back(read_line_input(line));
  input.note = r.text_or("note", "");
  return input;
}

// "INV-0041" is followed by "INV-0042". No invoice yet, or a NULL number, gives "INV-0001", and so
// does a last number whose rest does not read as a whole number. Nothing is reserved here: the
// caller must insert the number within the same savepoint.
std::string next_invoice_number(Db& db) {
  Query q(db, kLastNumber);
  int64_t counter = 1;
  if (q.executeStep() && !q.getColumn(0).isNull()) {
    // The view points into the statement's row, so q must not be stepped while it is used. The
    // prefix is removed as often as it occurs: "INV-INV-7" counts as 7.
    std::string_view rest = q.getColumn(0).getText();
    while (rest.starts_with(kNumberPrefix)) rest.remove_prefix(sizeof kNumberPrefix - 1);
    counter = checked_add(read_whole_number(rest).value_or(0), 1);
  }
  return invoice_number_text(counter);
}

std::string invoice_date_text(const std::string& date) {
  const auto parsed = parse_date(date);
  if (!parsed) return date;
  // The sign is set aside before padding, so year 33 gives "0033" and year -44 gives "-0044".
  std::string year = std::to_string(parsed->year < 0 ? -parsed->year : parsed->year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return std::to_string(parsed->day) + " " + month_short_name(parsed->month) + " " +
         (parsed->year < 0 ? "-" : "") + year;
}

// All checks on the lines, the sum and the due date come before the savepoint, so input refused
// there has touched no table.
int64_t create_invoice(Db& db, const InvoiceInput& input, const std::string& today) {
  std::vector<LineInput> lines;
  std::copy_if(input.lines.begin(), input.lines.end(), std::back_inserter(lines),
               [](const LineInput& line) { return !is_blank_line(line); });
  if (lines.empty()) throw Error("Add at least one line to the invoice");
  // Two separate loops set which message wins: a missing description on any line is reported
  // before a missing price on any line.
  for (const LineInput& line : lines) {
    if (!has_text(line.description)) throw Error("Say what each line is for");
  }
  for (const LineInput& line : lines) {
    if (line.unit_price < 1) throw Error("Every line needs a price");
  }
  int64_t amount = 0;
  for (const LineInput& line : lines) {
    // Three pieces at 2000 and one at 500 make 6500. The checked steps throw when the sum does not
    // fit in 64 bits.
    amount = checked_add(amount, checked_mul(line.unit_price, counted_qty(line.qty)));
  }
  const std::string due_date = check_date(input.due_date);
  std::string summary = trim(lines.front().description);
  // Only the first line is named; the receivable then reads like "INV-0007: Cake and more" in the
  // owner's language.
  if (lines.size() > 1) summary += note_words(db).and_more;

  // The receivable, the invoice and its lines land together, so a number is never used up
  // by an invoice without its lines.
  Savepoint transaction(db, "create_invoice");
  const std::string number = next_invoice_number(db);
  ReceivableInput receivable;
  receivable.client = input.client;
  receivable.phone = input.phone;
  receivable.description = number + ": " + summary;
  receivable.amount = amount;
  receivable.due_date = due_date;
  const int64_t receivable_id = save_receivable(db, receivable);
  const int64_t invoice_id = insert_invoice(db, receivable_id, number, today, trim(input.note));
  for (const LineInput& line : lines) {
    // Stores a quantity below 1 as 1, as counted_qty counted it in the sum, so the line totals
    // worked out on loading add up to the receivable's amount.
    insert_line(db, invoice_id, trim(line.description), std::max<int64_t>(line.qty, 1),
                line.unit_price);
  }
  // An exception before this point leaves the savepoint unreleased, and its destructor undoes the
  // writes.
  transaction.release();
  return receivable_id;
}

Invoice load_invoice(Db& db, int64_t receivable_id, const std::string& today) {
  // `item` points into this list, so the list must stay alive and unchanged to the end of the
  // method.
  const auto items = owed_items(db, today);
  const auto item = std::find_if(items.begin(), items.end(),
                                 [&](const OwedItem& i) { return i.id == receivable_id; });
  if (item == items.end()) throw Error("That payment was not found");

  Invoice invoice;
  // 0 stands for "no invoice yet"; ids that SQLite assigns by itself start at 1.
  int64_t invoice_id = 0;
  {
    // The inner block ends this statement before the savepoint and the inserts below begin.
    Query q(db, kInvoiceOf);
    q.bind(1, receivable_id);
    if (q.executeStep()) {
      invoice_id = q.getColumn(0).getInt64();
      invoice.number = q.getColumn(1).getString();
      invoice.issued = q.getColumn(2).getString();
      invoice.note = q.getColumn(3).getString();
    }
  }
  if (invoice_id == 0) {
    // The invoice and its one line are written together, so it never shows without lines.
    Savepoint savepoint(db, "load_invoice");
    // So the first load of such a receivable writes to the books; later loads find the row and
    // keep this number and issue date.
    invoice.number = next_invoice_number(db);
    invoice.issued = today;
    invoice_id = insert_invoice(db, receivable_id, invoice.number, today, "");
    insert_line(db, invoice_id, has_text(item->description) ? item->description : kWorkDone, 1,
                item->amount);
    savepoint.release();
  }
  invoice.receivable_id = receivable_id;
  invoice.due_date = item->due_date;
  invoice.client = item->client;
  invoice.phone = item->phone;
  invoice.lines = read_invoice_lines(db, invoice_id);
  // Comes from the receivable, not from adding up the lines, so it follows a later change of the
  // amount while the stored lines stay as written.
  invoice.total = item->amount;
  invoice.received = item->received;
  invoice.outstanding = item->outstanding;
  invoice.business = load_profile(db);
  return invoice;
}

// Amounts and dates go out as held, not formatted for reading as the messages and the PDF show
// them.
Json invoice_json(const Invoice& invoice) {
  Json lines = Json::array();
  for (const InvoiceLine& line : invoice.lines) lines.push_back(invoice_line_json(line));
  Json out = Json::object();
  out["receivable_id"] = invoice.receivable_id;
  out["number"] = invoice.number;
  out["issued"] = invoice.issued;
  out["due_date"] = invoice.due_date;
  out["client"] = invoice.client;
  out["phone"] = invoice.phone;
  out["lines"] = std::move(lines);
  out["note"] = invoice.note;
  out["total"] = invoice.total;
  out["received"] = invoice.received;
  out["outstanding"] = invoice.outstanding;
  out["business"] = profile_json(invoice.business);
  return out;
}

}  // namespace tindo
