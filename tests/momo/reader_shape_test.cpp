// The readers of messages and statements stay in rooms a newcomer can hold: no file of
// src/momo over 1,200 lines, no function over 70, no string literal over 300 characters (a long
// pattern is composed of named parts). A new form of message belongs in a table or a small step,
// not in one more branch of a long function.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tindo {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMostFileLines = 1200;
constexpr size_t kMostFunctionLines = 70;
constexpr size_t kMostLiteralChars = 300;

std::vector<std::string> lines_of(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t indent_of(std::string_view line) {
  const size_t at = line.find_first_not_of(' ');
  return at == std::string_view::npos ? line.size() : at;
}

bool opens_statement(std::string_view text) {
  for (std::string_view word :
       {"if ",        "if(",     "for ",    "for(",      "while ", "while(",
        "switch ",    "catch ",  "return ", "else",      "do ",    "case ",
        "namespace ", "struct ", "class ",  "enum ",     "using ", "static_assert",
        "#",          "//",      "}",       "template ", ":",      ",",
        "&&",         "||",      "?"}) {
    if (text.starts_with(word)) return true;
  }
  return false;
}

// Each function defined in the text (as formatted: its closing brace alone at the indentation of
// its first line) with its length in lines. A lambda passed to a call closes with "});" and is
// counted with the function around it.
std::vector<std::pair<size_t, size_t>> function_lengths(const std::vector<std::string>& lines) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t indent = indent_of(lines[i]);
    const std::string_view text = std::string_view(lines[i]).substr(indent);
    if (text.empty() || opens_statement(text) || text.find('(') == std::string_view::npos) {
      continue;
    }
    // The declarator runs to the line that opens the body; a declaration, a one-line body or an
    // initialiser ends the search.
    size_t open = i;
    while (open < lines.size() && open < i + 8) {
      const std::string_view l = lines[open];
      if (l.ends_with(";") || l.ends_with("}") || l.ends_with("};")) break;
      if (l.ends_with("{")) break;
      ++open;
    }
    if (open >= lines.size() || !lines[open].ends_with("{")) continue;
    if (lines[open].find(" = ") != std::string::npos || lines[open].ends_with("= {")) continue;
    const std::string close = std::string(indent, ' ') + "}";
    for (size_t k = open + 1; k < lines.size(); ++k) {
      if (lines[k] == close) {
        out.emplace_back(i + 1, k - i + 1);
        i = k;
        break;
      }
      if (!lines[k].empty() && indent_of(lines[k]) < indent) break;
    }
  }
  return out;
}

// The length of each string literal, raw or quoted, by its first line.
std::vector<std::pair<size_t, size_t>> literal_lengths(const std::string& text) {
  std::vector<std::pair<size_t, size_t>> out;
  size_t line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = std::min(text.find('\n', i), text.size()) - 1;
      continue;
    }
    if (c == '\'') {
      i = text.find('\'', i + (text[i + 1] == '\\' ? 3 : 2));
      continue;
    }
    if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"') {
      const size_t open = text.find('(', i + 2);
      const std::string end = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const size_t close = text.find(end, open);
      out.emplace_back(line, close - open - 1);
      for (size_t k = i; k < close; ++k) line += text[k] == '\n';
      i = close + end.size() - 1;
      continue;
    }
    if (c == '"') {
      size_t k = i + 1;
      while (k < text.size() && text[k] != '"') k += text[k] == '\\' ? 2 : 1;
      out.emplace_back(line, k - i - 1);
      i = k;
    }
  }
  return out;
}

TEST(ReaderShape, FilesFunctionsAndLiteralsStayShort) {
  const fs::path momo = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src/momo";
  ASSERT_TRUE(fs::is_directory(momo)) << momo;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(momo)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".hpp") continue;
    ++files;
    const std::vector<std::string> lines = lines_of(path);
    EXPECT_LE(lines.size(), kMostFileLines) << path;
    for (const auto& [first, length] : function_lengths(lines)) {
      EXPECT_LE(length, kMostFunctionLines) << path << ":" << first;
    }
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    for (const auto& [first, length] : literal_lengths(text.str())) {
      EXPECT_LE(length, kMostLiteralChars) << path << ":" << first;
    }
  }
  EXPECT_GT(files, 20u);
}

// The measures themselves, on a small text: a long function and a long pattern are caught, a
// lambda inside a function is counted with it, and a declaration is no function.
TEST(ReaderShape, TheMeasuresCatchWhatTheyMeasure) {
  std::vector<std::string> lines = {"bool declared(int a,", "              int b);",
                                    "int long_one(int a) {"};
  for (int i = 0; i < 80; ++i) lines.push_back("  a += 1;");
  lines.insert(lines.end(), {"  each(a, [&](int x) {", "    a += x;", "  });", "  return a;", "}",
                             "struct S {", "  int inside() const {", "    return 1;", "  }", "};"});
  const auto lengths = function_lengths(lines);
  ASSERT_EQ(lengths.size(), 2u);
  EXPECT_EQ(lengths[0], std::make_pair(size_t{3}, size_t{86}));
  EXPECT_EQ(lengths[1], std::make_pair(size_t{90}, size_t{3}));

  const std::string code = "// \"not a literal\"\nconst char k[] = R\"(" + std::string(301, 'x') +
                           ")\" \"ab\\\"c\";\nchar q = '\"';\n";
  const auto literals = literal_lengths(code);
  ASSERT_EQ(literals.size(), 2u);
  EXPECT_EQ(literals[0], std::make_pair(size_t{2}, size_t{301}));
  EXPECT_EQ(literals[1].second, 5u);
}

}  // namespace
}  // namespace tindo
