/*
 * Runs command-line PDF tools as child processes and gathers what they say about a file. Each run
 * goes through run_tool, which blocks until the tool has ended, and read_pdf sorts the exit codes
 * and output of four tools into one record.
 */
#include "support/pdf_tools.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace tindo::testing {
namespace fs = std::filesystem;

ToolRun run_tool(const std::vector<std::string>& argv) {
  ToolRun run;
  int pipe_ends[2];
  if (argv.empty() || pipe(pipe_ends) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_ends[1], 1);
    dup2(pipe_ends[1], 2);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and unflushed buffers copied from the test process.
    // pdf_tools_installed() takes 127 to mean the tool is absent.
    _exit(127);
  }
  // Without this close the read below would never see the end of the output. Reading comes before
  // waitpid, since a tool that filled the pipe would otherwise block and never exit.
  close(pipe_ends[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, n);
  close(pipe_ends[0]);
  int status = 0;
  // A tool ended by a signal keeps the exit code -1.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.exit_code = WEXITSTATUS(status);
  }
  return run;
}

bool pdf_tools_installed() {
  for (const char* tool : {"qpdf", "pdftoppm", "pdftotext", "pdfinfo"}) {
    if (run_tool({tool, "--version"}).exit_code == 127) return false;
  }
  return true;
}

PdfReading read_pdf(const fs::path& pdf, const fs::path& work) {
  PdfReading reading;
  const ToolRun check = run_tool({"qpdf", "--check", pdf.string()});
  reading.checks = check.exit_code == 0;
  reading.check_output = check.output;

  fs::create_directories(work);
  const fs::path prefix = work / "page";
  if (run_tool({"pdftoppm", "-r", "30", "-png", pdf.string(), prefix.string()}).exit_code == 0) {
    for (const auto& entry : fs::directory_iterator(work)) {
      // Every PNG in the folder counts, so work should hold none beforehand.
      if (entry.path().extension() == ".png") ++reading.rendered_pages;
    }
  }

  std::istringstream info(run_tool({"pdfinfo", pdf.string()}).output);
  for (std::string line; std::getline(info, line);) {
    // A line "Pages:   3" splits at index 5, and skipping the spaces leaves "3".
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    const size_t start = line.find_first_not_of(' ', colon + 1);
    const std::string value = start == std::string::npos ? "" : line.substr(start);
    if (key == "Pages") reading.pages = std::atoi(value.c_str());
    if (key == "Page size") reading.page_size = value;
  }
  reading.text = run_tool({"pdftotext", "-layout", pdf.string(), "-"}).output;
  return reading;
}

}  // namespace tindo::testing
