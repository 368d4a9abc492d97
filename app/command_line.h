#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/system/exceptions.h"

namespace Tabula::App {

enum class RunMode { Window, Headless, DumpPreferences, Help };

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct Options {
  RunMode mode = RunMode::Window;
  std::filesystem::path script;
  // Empty: the mode's own default.
  std::optional<ScreenSize> size;
  std::filesystem::path dataDir;
  std::filesystem::path sdkDir;
  std::filesystem::path outDir;
  // The frame-rate overlay, for looking into performance; off for users.
  bool debugOverlay = false;
  // Empty: none. Where the window writes how long each frame works.
  std::filesystem::path frameStats;
  // Configuration assets and images.
  std::filesystem::path assetsDir;
};

// Arguments that do not make a run; the message says what is wrong.
class CommandLineError : public Engine::Exception {
 public:
  using Exception::Exception;
};

// Arguments well formed but naming a file or folder that cannot serve: the message alone tells the
// fix, without the usage.
class ArgumentPathError : public CommandLineError {
 public:
  using CommandLineError::CommandLineError;
};

// The value of an environment variable, if it is set.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// This process's environment variables.
Environment ProcessEnvironment();

// args without the program name. Fills the defaults: the data folder from XDG_DATA_HOME (else
// HOME/.local/share) plus "tabula", the output folder the current one, the SDK settings
// assetsDir/sdk. Throws CommandLineError.
Options ParseCommandLine(std::span<const std::string> args, const Environment& environment,
                         const std::filesystem::path& assetsDir);

std::string Usage();

}  // namespace Tabula::App
