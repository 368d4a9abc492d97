/*
 * Parses the arguments, starts the chosen run and turns its outcome into an exit status. Bad
 * arguments give 2, other exceptions 1, and a window or headless run supplies its own status.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/assets_folder.h"
#include "app/command_line.h"
#include "app/runs.h"
#include "platform/engine/backend/preferences_dump.h"

int main(int argc, char** argv) {
  using namespace Tabula::App;
  // Skips argv[0], the program's name, which ParseCommandLine does not expect.
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const Options options = ParseCommandLine(args, ProcessEnvironment(), FindAssetsFolder());
    switch (options.mode) {
      case RunMode::Help:
        std::cout << Usage();
        return 0;
      case RunMode::DumpPreferences:
        std::cout << Engine::Backend::DumpPreferences(options.dataDir) << '\n';
        return 0;
      case RunMode::Headless:
        return RunHeadless(options);
      case RunMode::Window:
        return RunWindow(options);
    }
  } catch (const ArgumentPathError& error) {
    // Caught ahead of its base class CommandLineError, whose handler would add the usage text.
    std::cerr << "tabula: " << error.Message() << '\n';
    return 2;
  } catch (const CommandLineError& error) {
    std::cerr << "tabula: " << error.Message() << "\n\n" << Usage();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "tabula: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
