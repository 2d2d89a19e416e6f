#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tindo::testing {

// What a program run by a test answered.
struct ToolRun {
  int exit_code = -1;
  std::string output;  // standard output and standard error together
};

// Runs `argv` (argv[0] looked up on PATH) without a shell and waits for it.
ToolRun run_tool(const std::vector<std::string>& argv);

// Whether qpdf, pdftoppm, pdftotext and pdfinfo are installed; tests skip without them.
bool pdf_tools_installed();

// The file as the PDF tools see it: the checker's verdict, the pages rendered, the text.
struct PdfReading {
  bool checks = false;       // qpdf --check found no error
  std::string check_output;  // what it said
  int rendered_pages = 0;    // PNG files pdftoppm wrote
  std::string page_size;     // pdfinfo's "Page size" line, trimmed
  int pages = 0;             // pdfinfo's page count
  std::string text;          // pdftotext -layout
};

// Reads `pdf` with every tool; the pages are rendered into `work`.
PdfReading read_pdf(const std::filesystem::path& pdf, const std::filesystem::path& work);

}  // namespace tindo::testing
