/*
 * Starts the tabula executable as a child process and turns its end into an exit code and captured
 * text, next to small file and text helpers for the tests. Both ways in go through Spawn, which
 * sends output and errors to files in a temporary folder: RunTabula blocks until the child ends,
 * while RunningTabula leaves it running to be signalled, waited for or killed. The system hands
 * out a child's end just once, so Wait sets the pid to -1 to mark it as collected.
 */
#include "tests/e2e/tabula_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace Tabula::EndToEnd {

namespace {

// Starts the executable with its output and errors going to the two files.
pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
            const std::string& outFile, const std::string& errFile) {
  std::vector<std::string> argv{TABULA_EXECUTABLE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argvPointers;
  // The pointers lead into argv's own strings, so argv must not change until posix_spawn has
  // returned.
  for (auto& arg : argv) argvPointers.push_back(arg.data());
  argvPointers.push_back(nullptr);

  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The first equals sign splits the entry: "A=b=c" gives the name A and the value "b=c".
    const auto equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : environment) {
    if (value.empty())
      variables.erase(name);
    else
      variables[name] = value;
  }
  std::vector<std::string> envStrings;
  for (const auto& [name, value] : variables) envStrings.push_back(name + "=" + value);
  std::vector<char*> envPointers;
  for (auto& text : envStrings) envPointers.push_back(text.data());
  envPointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

}  // namespace

ProcessResult RunTabula(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment) {
  const TempFolder capture;
  const std::string outFile = (capture / "stdout").string();
  const std::string errFile = (capture / "stderr").string();
  const pid_t pid = Spawn(args, environment, outFile, errFile);

  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(outFile);
  result.err = ReadFile(errFile);
  return result;
}

// The class declares capture before pid, so the folder exists by the time Spawn opens files in it.
RunningTabula::RunningTabula(const std::vector<std::string>& args)
    : pid(Spawn(args, {}, (capture / "stdout").string(), (capture / "stderr").string())) {}

RunningTabula::~RunningTabula() {
  if (pid < 0) return;
  kill(pid, SIGKILL);
  int status = 0;
  // Collects the killed child so that no zombie stays behind; capture is removed after this body.
  waitpid(pid, &status, 0);
}

void RunningTabula::Signal(int signal) const {
  if (pid >= 0) kill(pid, signal);
}

ProcessResult RunningTabula::Wait() {
  int status = 0;
  // The pid is cleared so that the destructor and Signal leave alone a number the system may give
  // to another process.
  waitpid(std::exchange(pid, -1), &status, 0);
  ProcessResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(capture / "stdout");
  result.err = ReadFile(capture / "stderr");
  return result;
}

bool RunningTabula::HasEnded() const {
  int status = 0;
  // With WNOHANG the call returns 0 at once while the child still runs.
  return waitpid(pid, &status, WNOHANG) == pid;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened reads as empty text, so a log can be polled before it exists.
  text << in.rdbuf();
  return text.str();
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // Moving on by one character counts overlaps: "aa" stands twice in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace Tabula::EndToEnd
