/*
 * Turns script text into a list of typed commands, each with its line number. Every line loses its
 * comment, is split into words and goes to the parser registered under its first word, or else to
 * the texture commands the caller passed in. The helpers report a bad argument as
 * std::invalid_argument without knowing where they are; Parse alone knows the line and rethrows it
 * as a ScriptError. Lines are cut as views into the caller's text, while the finished commands own
 * their strings.
 */
#include "platform/engine/backend/headless/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <map>
#include <optional>

namespace Engine::Backend::Script {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// isdigit is undefined for negative values, which a plain char can hold, hence the cast.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Cuts at the first '#' that starts a word, unless a digit follows it. In "click a/#1 # note" the
// first '#' follows a '/' and stays, the second follows a blank and ends the text, leaving "click
// a/#1". "click #0/x" is kept whole, but "#1 x" is a comment, because a '#' at the very start is
// not taken for a child number.
std::string_view WithoutComment(std::string_view line) {
  line = Trim(line);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '#') continue;
    const bool startsWord = i == 0 || IsBlank(line[i - 1]);
    const bool childNumber = i > 0 && i + 1 < line.size() && IsDigit(line[i + 1]);
    if (startsWord && !childNumber) return Trim(line.substr(0, i));
  }
  return line;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// One command's words after its name, and the line's text after the name, for file names and paths.
struct Arguments {
  std::string_view command;
  std::vector<std::string_view> words;
  // Blanks inside it are kept, so "screenshot my shot.png" names one file although words holds two
  // entries.
  std::string_view rest;
};

[[noreturn]] void Fail(const Arguments& args, const std::string& usage) {
  throw std::invalid_argument(std::string(args.command) + " " + usage);
}

// The whole word has to be the number: "3x" is refused, and so is "1.5" when Number is int, since
// parsing stops at the point. A value out of range gives nullopt too. from_chars accepts "inf" and
// "nan" for floating-point types, so these are refused separately.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view word) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

Vector2 Position(const Arguments& args) {
  if (args.words.size() == 2) {
    const auto x = ParseNumber<double>(args.words[0]);
    const auto y = ParseNumber<double>(args.words[1]);
    if (x && y) return {static_cast<float>(*x), static_cast<float>(*y)};
  }
  Fail(args, "needs the two coordinates X Y of a screen point, in pixels from the bottom left");
}

void NoArguments(const Arguments& args) {
  if (!args.words.empty()) Fail(args, "takes no arguments");
}

std::string_view Text(const Arguments& args, const char* what) {
  if (args.rest.empty()) Fail(args, std::string("needs ") + what);
  return args.rest;
}

std::string_view Word(const Arguments& args, std::initializer_list<std::string_view> choices) {
  if (args.words.size() == 1)
    for (const auto choice : choices)
      if (args.words[0] == choice) return choice;
  std::string usage = "needs one of:";
  for (const auto choice : choices) usage += " " + std::string(choice);
  Fail(args, usage);
}

// A file the run writes: relative to the output folder and never outside it.
std::string OutputFile(const Arguments& args) {
  const std::string text(Text(args, "a file name"));
  const std::filesystem::path path(text);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    Fail(args, "needs a file name inside the output folder, not the absolute path \"" + text + "\"");
  // The check is on the parts as written, so "a/../b.png" is refused as well, although it would
  // end up inside the folder.
  for (const auto& part : path)
    if (part == "..") Fail(args, "needs a file name inside the output folder; \"" + text + "\" leads out of it");
  // A path ending in a separator, such as "shots/", has an empty file name.
  if (!path.has_filename()) Fail(args, "needs a file name, not the folder \"" + text + "\"");
  return text;
}

using CommandParser = std::function<Command(const Arguments&)>;

const std::map<std::string_view, CommandParser>& Parsers() {
  static const std::map<std::string_view, CommandParser> parsers{
      {"frames",
       [](const Arguments& args) -> Command {
         const auto count = args.words.size() == 1 ? ParseNumber<int>(args.words[0]) : std::nullopt;
         if (!count || *count < 0) Fail(args, "needs a whole number of frames, 0 or more");
         return Frames{*count};
       }},
      {"wait",
       [](const Arguments& args) -> Command {
         const auto seconds = args.words.size() == 1 ? ParseNumber<double>(args.words[0]) : std::nullopt;
         if (!seconds || *seconds < 0.0) Fail(args, "needs a number of seconds, 0 or more");
         return Wait{*seconds};
       }},
      {"down", [](const Arguments& args) -> Command { return Down{Position(args)}; }},
      {"move", [](const Arguments& args) -> Command { return Move{Position(args)}; }},
      {"up", [](const Arguments& args) -> Command { NoArguments(args); return Up{}; }},
      {"tap", [](const Arguments& args) -> Command { return Tap{Position(args)}; }},
      {"click",
       [](const Arguments& args) -> Command {
         try {
           return Click{ObjectPath::Parse(Text(args, "the path of an object, such as itemContainer/#1/deleteButton"))};
         } catch (const ArgumentException& error) {
           // The path's own exception becomes the std::invalid_argument that Parse catches, so
           // this error gets its line number like the others.
           Fail(args, "cannot use " + error.Message());
         }
       }},
      {"key", [](const Arguments& args) -> Command { Word(args, {"back"}); return BackKey{}; }},
      {"focus", [](const Arguments& args) -> Command { return Focus{Word(args, {"lost", "gained"}) == "gained"}; }},
      {"screenshot",
       [](const Arguments& args) -> Command { return Screenshot{OutputFile(args)}; }},
      {"quit", [](const Arguments& args) -> Command { NoArguments(args); return Quit{}; }},
  };
  return parsers;
}

// The list is written out by hand, so a command added to Parsers has to be added here too.
[[noreturn]] void UnknownCommand(std::string_view command, const std::vector<NamedTexture>& textures) {
  std::string known = "frames, wait, down, move, up, tap, click, key, focus, screenshot, ";
  for (const auto& texture : textures) known += texture.command + ", ";
  throw std::invalid_argument("unknown command \"" + std::string(command) + "\"; commands are " + known + "quit");
}

std::optional<Command> ParseLine(std::string_view line, const std::vector<NamedTexture>& textures) {
  const std::string_view text = WithoutComment(line);
  if (text.empty()) return std::nullopt;
  auto words = Words(text);
  // The text is trimmed and not empty, so there is a first word and it begins at offset 0; what
  // follows its length is the rest.
  Arguments args{words.front(), {words.begin() + 1, words.end()}, Trim(text.substr(words.front().size()))};
  // Built-in commands are looked up first, so a texture command with the same name as one of them
  // is not reached.
  if (const auto parser = Parsers().find(args.command); parser != Parsers().end()) return parser->second(args);
  for (const auto& texture : textures)
    if (args.command == texture.command) return SaveTexture{texture.command, OutputFile(args)};
  UnknownCommand(args.command, textures);
}

}  // namespace

std::vector<Line> Parse(std::string_view text, const std::vector<NamedTexture>& textures) {
  std::vector<Line> lines;
  int number = 0;
  // The number goes up for blank and comment lines too, so errors show the line as an editor
  // counts it. For "up\nquit", 7 characters long, start goes 0, 3, 8 and the loop ends. After a
  // final newline start equals the size, which gives one more empty line that adds no command.
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    try {
      if (auto command = ParseLine(text.substr(start, end - start), textures))
        lines.push_back({number + 1, std::move(*command)});
    } catch (const std::invalid_argument& error) {
      throw ScriptError(number + 1, error.what());
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace Engine::Backend::Script
