#include "app/command_line.h"

#include <charconv>
#include <set>
#include <string_view>
#include <utility>

namespace Tabula::App {
namespace {

constexpr int MaxScreenSide = 8192;

std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 1 || value > MaxScreenSide)
    return std::nullopt;
  return value;
}

ScreenSize ParseSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  const auto width = x == std::string_view::npos ? std::nullopt : ParseSide(text.substr(0, x));
  const auto height = x == std::string_view::npos ? std::nullopt : ParseSide(text.substr(x + 1));
  if (!width || !height)
    throw CommandLineError("--size needs WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(MaxScreenSide) +
                           ", such as 1080x2400; got \"" + std::string(text) + "\"");
  return {*width, *height};
}

std::filesystem::path DefaultDataDir(const Environment& environment) {
  // Relative values are to be ignored, as the XDG base directory rules say.
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "tabula";
  if (auto home = environment("HOME"); home && !home->empty())
    return std::filesystem::path(*home) / ".local" / "share" / "tabula";
  throw CommandLineError("no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
}

class ArgumentReader {
 public:
  explicit ArgumentReader(std::span<const std::string> args) : args_(args) {}

  bool Done() const { return next_ >= args_.size(); }

  // The next option's name; a value written as --name=value is kept for Value().
  std::string Name() {
    std::string_view arg = args_[next_++];
    inlineValue_.reset();
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      inlineValue_ = std::string(arg.substr(equals + 1));
      arg = arg.substr(0, equals);
    }
    if (!seen_.insert(std::string(arg)).second) throw CommandLineError(std::string(arg) + " is given twice");
    return std::string(arg);
  }

  std::string Value(const std::string& name, const char* what) {
    if (inlineValue_) return *std::exchange(inlineValue_, std::nullopt);
    if (Done() || args_[next_].starts_with("--")) throw CommandLineError(name + " needs " + what);
    return args_[next_++];
  }

  void NoValue(const std::string& name) const {
    if (inlineValue_) throw CommandLineError(name + " takes no value");
  }

  bool Seen(const char* name) const { return seen_.contains(name); }

 private:
  std::span<const std::string> args_;
  std::size_t next_ = 0;
  std::optional<std::string> inlineValue_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace

Options ParseCommandLine(std::span<const std::string> args, const Environment& environment,
                         const std::filesystem::path& assetsDir) {
  Options options;
  ArgumentReader reader(args);
  bool headless = false;
  bool dumpPrefs = false;
  bool help = false;
  while (!reader.Done()) {
    const std::string name = reader.Name();
    if (name == "--headless") {
      reader.NoValue(name);
      headless = true;
    } else if (name == "--dump-prefs") {
      reader.NoValue(name);
      dumpPrefs = true;
    } else if (name == "--help" || name == "-h") {
      reader.NoValue(name);
      help = true;
    } else if (name == "--debug-overlay") {
      reader.NoValue(name);
      options.debugOverlay = true;
    } else if (name == "--script") {
      options.script = reader.Value(name, "a script file");
    } else if (name == "--size") {
      options.size = ParseSize(reader.Value(name, "WIDTHxHEIGHT"));
    } else if (name == "--data-dir") {
      options.dataDir = reader.Value(name, "a folder");
    } else if (name == "--sdk-dir") {
      options.sdkDir = reader.Value(name, "a folder");
    } else if (name == "--out") {
      options.outDir = reader.Value(name, "a folder");
    } else if (name.starts_with("-")) {
      throw CommandLineError("unknown option " + name);
    } else {
      throw CommandLineError("unexpected argument \"" + name + "\"");
    }
  }

  if (help) {
    options.mode = RunMode::Help;
    return options;
  }
  if (dumpPrefs && (headless || reader.Seen("--script")))
    throw CommandLineError("--dump-prefs only reads the store; it cannot be combined with --headless or --script");
  if (headless && !reader.Seen("--script")) throw CommandLineError("--headless needs --script FILE");
  if (!headless && reader.Seen("--script")) throw CommandLineError("--script runs headless; add --headless");
  options.mode = dumpPrefs ? RunMode::DumpPreferences : headless ? RunMode::Headless : RunMode::Window;

  if (options.dataDir.empty()) options.dataDir = DefaultDataDir(environment);
  if (options.sdkDir.empty()) options.sdkDir = assetsDir / "sdk";
  if (options.outDir.empty()) options.outDir = std::filesystem::current_path();
  options.assetsDir = assetsDir;
  return options;
}

std::string Usage() {
  return R"(Usage:
  tabula [--size WxH] [--data-dir DIR] [--sdk-dir DIR] [--debug-overlay]
      the application in a window that plays a phone screen (540x1200 by default)
  tabula --headless --script FILE [--size WxH] [--data-dir DIR] [--sdk-dir DIR] [--out DIR] [--debug-overlay]
      the application without a window, driven by the script (1080x2400 by default)
  tabula [--data-dir DIR] --dump-prefs
      the preferences store as one JSON object, keys sorted

  --data-dir DIR  where the preferences and other data live; $XDG_DATA_HOME/tabula by default
                  (~/.local/share/tabula without it)
  --sdk-dir DIR   settings of the simulated SDKs; assets/sdk by default
  --out DIR       where log.txt, screenshots and boards go; the current folder by default
  --debug-overlay show the frame rate at the top left
)";
}

}  // namespace Tabula::App
