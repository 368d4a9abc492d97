/*
 * Turns the program's arguments into an Options value or throws. ArgumentReader walks the
 * arguments once, and ParseCommandLine handles the mode switches itself while the other options go
 * through the OptionSpecs table, whose entries write into Options. Only when all arguments are
 * read is the mode known, so the checks across options follow the loop: first the mode, then
 * options that don't fit it, then the folders named, and last the defaults for what is still
 * empty.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace Tabula::App {
namespace {

// Upper limit for either side of --size, included in the range and quoted in the error message.
constexpr int MaxScreenSide = 8192;

// Accepts plain decimal digits from 1 to MaxScreenSide and nothing around them.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses leftovers: "1080px" parses as 1080 but stops at the p. A number too
  // large for int sets error, while "0", "-5" and "8193" parse and fail the range.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 1 || value > MaxScreenSide)
    return std::nullopt;
  return value;
}

// Splits at the first x: "1080x2400" gives 1080 and 2400. In "10x20x30" the second half is
// "20x30", which ParseSide refuses.
ScreenSize ParseSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  const auto width = x == std::string_view::npos ? std::nullopt : ParseSide(text.substr(0, x));
  const auto height = x == std::string_view::npos ? std::nullopt : ParseSide(text.substr(x + 1));
  if (!width || !height)
    throw CommandLineError("--size needs WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(MaxScreenSide) +
                           ", such as 1080x2400; got \"" + std::string(text) + "\"");
  return {*width, *height};
}

// With XDG_DATA_HOME=/data the answer is /data/tabula; with only HOME=/home/user it is
// /home/user/.local/share/tabula. An empty XDG_DATA_HOME is not an absolute path either, so it
// falls through to HOME.
std::filesystem::path DefaultDataDir(const Environment& environment) {
  // Relative values are to be ignored, as the XDG base directory rules say.
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "tabula";
  if (auto home = environment("HOME"); home && !home->empty())
    return std::filesystem::path(*home) / ".local" / "share" / "tabula";
  throw CommandLineError("no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
}

// The run modes an option belongs to.
enum Modes : unsigned { InWindow = 1, InHeadless = 2, InDump = 4 };

// Help has no bit, so no option would fit it; ParseCommandLine returns for help before this is
// asked.
unsigned ModeBit(RunMode mode) {
  switch (mode) {
    case RunMode::Window:
      return InWindow;
    case RunMode::Headless:
      return InHeadless;
    case RunMode::DumpPreferences:
      return InDump;
    case RunMode::Help:
      break;
  }
  return 0;
}

// One option of the command line: a flag when `value` is null, else what its value is.
struct OptionSpec {
  std::string_view name;
  // Worded to follow "needs" in the messages of ArgumentReader::Value, as in "--out needs a
  // folder".
  const char* value;
  // Modes bits joined with |; an option valid in a window and headless has 1 | 2 = 3.
  unsigned modes;
  // Stores the value in Options and may throw, as ParseSize does. A flag is called with an empty
  // string, which it ignores.
  std::function<void(Options&, const std::string&)> apply;
};

// Built on the first call and constant from then on, so the pointers that FindSpec hands out stay
// valid. A new option needs an entry here and a line in Usage, which is written by hand.
const std::vector<OptionSpec>& OptionSpecs() {
  static const std::vector<OptionSpec> specs{
      {"--size", "WIDTHxHEIGHT", InWindow | InHeadless,
       [](Options& options, const std::string& value) { options.size = ParseSize(value); }},
      {"--data-dir", "a folder", InWindow | InHeadless | InDump,
       [](Options& options, const std::string& value) { options.dataDir = value; }},
      {"--sdk-dir", "a folder", InWindow | InHeadless,
       [](Options& options, const std::string& value) { options.sdkDir = value; }},
      {"--script", "a script file", InHeadless,
       [](Options& options, const std::string& value) { options.script = value; }},
      {"--out", "a folder", InHeadless,
       [](Options& options, const std::string& value) { options.outDir = value; }},
      {"--debug-overlay", nullptr, InWindow | InHeadless,
       [](Options& options, const std::string&) { options.debugOverlay = true; }},
      {"--frame-stats", "a file", InWindow,
       [](Options& options, const std::string& value) { options.frameStats = value; }},
  };
  return specs;
}

// Null for unknown names, and also for --headless, --dump-prefs and --help, which have no entry in
// the table.
const OptionSpec* FindSpec(std::string_view name) {
  for (const auto& spec : OptionSpecs())
    if (spec.name == name) return &spec;
  return nullptr;
}

// A cursor over the arguments. After each Name() the caller must call Value() or NoValue(), since
// the next Name() discards an inline value nobody asked for. It only views the arguments, so they
// must outlive it.
class ArgumentReader {
 public:
  explicit ArgumentReader(std::span<const std::string> args) : args_(args) {}

  bool Done() const { return next_ >= args_.size(); }

  // The next option's name; a value written as --name=value is kept for Value().
  std::string Name() {
    std::string_view arg = args_[next_++];
    inlineValue_.reset();
    // Only the first equals sign splits: "--out=a=b" is the option --out with the value "a=b". An
    // argument without the two dashes stays whole.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      inlineValue_ = std::string(arg.substr(equals + 1));
      arg = arg.substr(0, equals);
    }
    // The name is compared without its value, so "--out=a --out b" counts as a repeat.
    if (!seen_.insert(std::string(arg)).second) throw CommandLineError(std::string(arg) + " is given twice");
    order_.emplace_back(arg);
    return std::string(arg);
  }

  std::string Value(const std::string& name, const char* what) {
    std::string value;
    if (inlineValue_) {
      // Taking the value also clears it, so it cannot be handed out twice.
      value = *std::exchange(inlineValue_, std::nullopt);
    } else {
      // A following argument that starts with two dashes is read as the next option, so "--out
      // --size" reports a missing value. A folder with such a name can still be given as
      // --out=--name.
      if (Done() || args_[next_].starts_with("--")) throw CommandLineError(name + " needs " + what);
      value = args_[next_++];
    }
    if (value.empty()) throw CommandLineError(name + " needs " + what + ", not an empty value");
    return value;
  }

  void NoValue(const std::string& name) const {
    // "--headless=" is refused too: the inline value is then empty but present.
    if (inlineValue_) throw CommandLineError(name + " takes no value");
  }

  bool Seen(const char* name) const { return seen_.contains(name); }
  // The options in the order they were given.
  const std::vector<std::string>& Order() const { return order_; }

 private:
  std::span<const std::string> args_;
  std::size_t next_ = 0;
  std::optional<std::string> inlineValue_;
  std::set<std::string, std::less<>> seen_;
  std::vector<std::string> order_;
};

// An option that the chosen mode would ignore is refused rather than silently dropped.
void RefuseOptionsOutsideTheirMode(const ArgumentReader& reader, RunMode mode) {
  // Goes in the order given, so the message names the first option that does not fit.
  for (const auto& name : reader.Order()) {
    const OptionSpec* spec = FindSpec(name);
    // The mode switches have no spec and are passed over. Headless is bit 2: --size has 3, and 3 &
    // 2 is not 0, so it fits; --frame-stats has 1, and 1 & 2 is 0, so it goes on to an error.
    if (!spec || (spec->modes & ModeBit(mode)) != 0) continue;
    if (mode == RunMode::DumpPreferences)
      throw CommandLineError("--dump-prefs only reads the store; it cannot be combined with " + name);
    // Dumping is dealt with above, so a window-only option can only have clashed with a headless
    // run. What remains below is a headless-only option in a window run.
    if (spec->modes == InWindow)
      throw CommandLineError(name + " is for the window; it cannot be combined with --headless");
    throw CommandLineError(name + " is for headless runs (--headless --script FILE)");
  }
}

// `path` itself or the nearest folder above it that exists; empty when none does.
std::filesystem::path FirstExisting(std::filesystem::path path) {
  std::error_code error;
  // Made absolute first, because the parent of a bare relative name like "shots" is empty and the
  // climb would end before reaching the current folder.
  path = std::filesystem::absolute(path, error);
  while (!path.empty() && !std::filesystem::exists(path, error)) {
    // The root is its own parent; without this stop the loop would not end if the root could not
    // be found.
    if (path == path.parent_path()) return {};
    path = path.parent_path();
  }
  return path;
}

// The folder itself may be missing, as RunHeadless creates it. What must not happen is a file in
// the way: for /tmp/a/b where /tmp/a is a file, FirstExisting answers /tmp/a and the path is
// refused.
void CheckOutFolder(const std::filesystem::path& out) {
  const std::filesystem::path existing = FirstExisting(out);
  if (!existing.empty() && !std::filesystem::is_directory(existing))
    throw ArgumentPathError("--out " + out.string() + ": " + existing.string() + " is a file, not a folder");
}

void CheckSdkFolder(const std::filesystem::path& sdk) {
  std::error_code error;
  if (!std::filesystem::is_directory(sdk, error))
    throw ArgumentPathError("--sdk-dir " + sdk.string() +
                           (std::filesystem::exists(sdk, error) ? " is not a folder" : " does not exist"));
  // One .json entry is enough, and its content is not looked at. A folder that cannot be opened
  // yields no entries and ends in the error below.
  for (const auto& entry : std::filesystem::directory_iterator(sdk, error))
    if (entry.path().extension() == ".json") return;
  throw ArgumentPathError("--sdk-dir " + sdk.string() + " holds no settings file (such as ads.json)");
}

}  // namespace

Environment ProcessEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    // Copied into a string, since the memory getenv points to may change when the environment
    // does.
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
}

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
    } else if (const OptionSpec* spec = FindSpec(name)) {
      if (spec->value)
        spec->apply(options, reader.Value(name, spec->value));
      else {
        reader.NoValue(name);
        spec->apply(options, {});
      }
    } else if (name.starts_with("-")) {
      throw CommandLineError("unknown option " + name);
    } else {
      throw CommandLineError("unexpected argument \"" + name + "\"");
    }
  }

  // Help wins over clashing modes and unsuitable folders, but not over a malformed argument, which
  // has already thrown in the loop.
  if (help) {
    options.mode = RunMode::Help;
    return options;
  }
  if (dumpPrefs && headless)
    throw CommandLineError("--dump-prefs only reads the store; it cannot be combined with --headless");
  if (headless && !reader.Seen("--script")) throw CommandLineError("--headless needs --script FILE");
  options.mode = dumpPrefs ? RunMode::DumpPreferences : headless ? RunMode::Headless : RunMode::Window;
  RefuseOptionsOutsideTheirMode(reader, options.mode);

  // Only folders the user named are checked, so this comes before the defaults are filled in.
  if (reader.Seen("--sdk-dir")) CheckSdkFolder(options.sdkDir);
  if (reader.Seen("--out")) CheckOutFolder(options.outDir);
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir(environment);
  if (options.sdkDir.empty()) options.sdkDir = assetsDir / "sdk";
  if (options.outDir.empty()) options.outDir = std::filesystem::current_path();
  options.assetsDir = assetsDir;
  return options;
}

std::string Usage() {
  return R"(Usage:
  tabula [--size WxH] [--data-dir DIR] [--sdk-dir DIR] [--debug-overlay] [--frame-stats FILE]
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
  --frame-stats FILE
                  write one line a frame of the window to FILE: the frame's number and the
                  milliseconds it worked, from its first event to the end of the present
)";
}

}  // namespace Tabula::App
