#include "momo/sms_paste.hpp"

#include <algorithm>
#include <unordered_map>

#include "base/text.hpp"
#include "momo/sms_parser.hpp"

namespace tindo {
namespace {

std::vector<std::string_view> split_at(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string without_crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

void fill_missing(ParsedSms& first, const ParsedSms& again) {
  if (first.provider.empty()) first.provider = again.provider;
  if (first.payee.empty()) first.payee = again.payee;
  if (!first.balance) first.balance = again.balance;
  if (first.fee == 0) first.fee = again.fee;
  if (!first.category_hint) first.category_hint = again.category_hint;
}

}  // namespace

std::vector<std::string> split_sms_messages(std::string_view text) {
  const std::string plain = without_crlf(text);
  std::vector<std::string> messages;
  for (std::string_view raw_piece : split_at(plain, "\n\n")) {
    std::string piece = trim(raw_piece);
    if (piece.empty()) continue;
    std::vector<std::string> lines;
    for (std::string_view line : split_at(piece, "\n")) {
      std::string trimmed = trim(line);
      if (!trimmed.empty()) lines.push_back(std::move(trimmed));
    }
    // Messages pasted one per line, with no empty line between them.
    if (lines.size() >= 2 && std::all_of(lines.begin(), lines.end(),
                                         [](const std::string& l) { return has_sms_amount(l); })) {
      // A line that moves no money of its own (a balance, fee, cost or limit) ends the message
      // before it.
      bool open = false;
      for (std::string& line : lines) {
        if (open && !sms_moves_money(line)) {
          messages.back() += '\n';
          messages.back() += line;
          continue;
        }
        messages.push_back(std::move(line));
        open = true;
      }
    } else {
      messages.push_back(std::move(piece));
    }
  }
  return messages;
}

std::vector<ParsedSms> parse_sms_messages(const std::vector<std::string>& messages,
                                          const Date& today) {
  return read_sms_paste(messages, today).items;
}

SmsPasteReading read_sms_paste(const std::vector<std::string>& messages, const Date& today) {
  SmsPasteReading reading;
  std::vector<ParsedSms>& parsed = reading.items;
  // The same transaction reported twice (a bank's notice and the wallet's own message, or one
  // message pasted twice) is one item; the later report fills what the first left out.
  std::unordered_map<std::string, size_t> by_reference;
  for (const std::string& message : messages) {
    auto sms = parse_momo_sms(today, message);
    if (!sms) {
      reading.skipped.push_back(message);
      continue;
    }
    if (sms->reference) {
      auto [it, fresh] = by_reference.try_emplace(*sms->reference, parsed.size());
      if (!fresh) {
        ParsedSms& first = parsed[it->second];
        // The wallet's own message (it names its provider) reads the movement best.
        if (first.provider.empty() && !sms->provider.empty()) std::swap(first, *sms);
        fill_missing(first, *sms);
        continue;
      }
    }
    parsed.push_back(std::move(*sms));
  }
  return reading;
}

}  // namespace tindo
