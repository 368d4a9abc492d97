#pragma once

#include "tests/support/scratch_dir.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tabula::EndToEnd {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the built tabula executable with the arguments and waits for it. The environment is this
// process's, with `environment` set on top (an empty value removes the variable).
ProcessResult RunTabula(const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& environment = {});

// A fresh folder removed with everything in it at scope end.
using TempFolder = ScratchDir;

// The built tabula executable started with the arguments and left running; killed with the object
// unless waited for.
class RunningTabula {
 public:
  explicit RunningTabula(const std::vector<std::string>& args);
  ~RunningTabula();
  RunningTabula(const RunningTabula&) = delete;
  RunningTabula& operator=(const RunningTabula&) = delete;

  // True once the process has ended, which it then no longer is to be asked.
  bool HasEnded() const;
  void Signal(int signal) const;
  // Waits for its end: the exit code (-1 when a signal ended it), output and errors.
  ProcessResult Wait();

 private:
  TempFolder capture;
  int pid;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
// How many times part stands in text, overlaps included.
int Occurrences(const std::string& text, const std::string& part);

}  // namespace Tabula::EndToEnd
