/*
 * Feeds script text to Parse and checks the commands, line numbers and error messages that come
 * back. Good lines yield one numbered command each, while blank and comment lines yield none but
 * still count. A bad line throws a ScriptError that carries its number. The table of offered
 * textures decides which extra command names exist, so the same text can parse with one table and
 * fail with another.
 */
#include "platform/engine/backend/headless/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Backend::Script {
namespace {

// A texture command as an application offers one; parsing needs only its name.
const std::vector<NamedTexture> Textures{{"board", nullptr, ""}};

// One script line and the command it must parse to.
struct GoodLine {
  std::string text;
  Command expected;
};

// Each text is parsed alone, so it must give exactly one command numbered 1. The file name cases
// show that spaces inside a name survive and that a name may begin with two dots, as in
// shots/..board.png, without being taken for a step up. The last case mixes a tab, repeated spaces
// and a trailing comment.
TEST(ScriptTest, ParsesEveryCommand) {
  const std::vector<GoodLine> cases{
      {"frames 3", Frames{3}},
      {"frames 0", Frames{0}},
      {"wait 0.25", Wait{0.25}},
      {"down 10 20.5", Down{{10.0f, 20.5f}}},
      {"move -4 7", Move{{-4.0f, 7.0f}}},
      {"up", Up{}},
      {"tap 540 1200", Tap{{540.0f, 1200.0f}}},
      {"click itemContainer/#1/deleteButton", Click{ObjectPath::Parse("itemContainer/#1/deleteButton")}},
      {"click #0/okButton", Click{ObjectPath::Parse("#0/okButton")}},
      {"key back", BackKey{}},
      {"focus lost", Focus{false}},
      {"focus gained", Focus{true}},
      {"screenshot shots/first screen.png", Screenshot{"shots/first screen.png"}},
      {"board board.png", SaveTexture{"board", "board.png"}},
      {"board shots/..board.png", SaveTexture{"board", "shots/..board.png"}},
      {"quit", Quit{}},
      {"\t frames   2  # two frames, then the rest", Frames{2}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const auto lines = Parse(text, Textures);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_TRUE(lines[0].command == expected);
  }
}

TEST(ScriptTest, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
  const auto lines = Parse("# a script\r\n\r\nframes 1\r\n   # indented comment\n#1 a comment too\ntap 1 2\nquit");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_TRUE(lines[0].command == Command(Frames{1}));
  EXPECT_EQ(lines[1].number, 6);
  EXPECT_TRUE(lines[1].command == Command(Tap{{1.0f, 2.0f}}));
  EXPECT_EQ(lines[2].number, 7);
  EXPECT_TRUE(lines[2].command == Command(Quit{}));
}

// A line that must be refused and a piece of the message it must cause.
struct BadLine {
  std::string text;
  std::string fragment;
};

// Command names are case-sensitive, counts must be whole and not negative, and extra words are
// errors too. File names must stay inside the output folder: shots/../../up.png goes one folder
// down and two up, so it ends outside even though it does not begin with dots.
TEST(ScriptTest, RefusesBadLinesWithTheirNumber) {
  const std::vector<BadLine> cases{
      {"jump 3", "unknown command \"jump\""},
      {"Frames 3", "unknown command \"Frames\""},
      {"frames", "frames needs a whole number"},
      {"frames -1", "frames needs a whole number"},
      {"frames 2.5", "frames needs a whole number"},
      {"frames 1 2", "frames needs a whole number"},
      {"wait -0.5", "wait needs a number of seconds"},
      {"wait nan", "wait needs a number of seconds"},
      {"wait soon", "wait needs a number of seconds"},
      {"down 1", "down needs the two coordinates"},
      {"move 1 2 3", "move needs the two coordinates"},
      {"tap x 2", "tap needs the two coordinates"},
      {"tap 1 2#3", "tap needs the two coordinates"},  // a '#' inside a word starts no comment
      {"up now", "up takes no arguments"},
      {"quit 1", "quit takes no arguments"},
      {"key front", "key needs one of: back"},
      {"focus", "focus needs one of: lost gained"},
      {"screenshot", "screenshot needs a file name"},
      {"board   # no file", "board needs a file name"},
      {"screenshot ../up.png", "\"../up.png\" leads out of it"},
      {"screenshot shots/../../up.png", "leads out of it"},
      {"board /tmp/board.png", "not the absolute path \"/tmp/board.png\""},
      {"screenshot shots/", "not the folder \"shots/\""},
      {"click", "click needs the path"},
      {"click list//row", "empty name"},
      {"click list/", "empty name"},
      {"click list/#x", "\"#x\""},
      {"click list/#-1", "\"#-1\""},
  };
  for (const auto& [text, fragment] : cases) {
    SCOPED_TRACE(text);
    try {
      // The bad line sits third, behind a command and a comment, so the expected 3 also proves
      // that comments are counted. The good line after it must not hide the error.
      Parse("frames 1\n# fine so far\n" + text + "\nframes 1\n", Textures);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), 3);
      EXPECT_TRUE(error.Message().starts_with("line 3: ")) << error.Message();
      EXPECT_NE(error.Message().find(fragment), std::string::npos) << error.Message();
    }
  }
}

TEST(ScriptTest, TextureCommandsAreOnlyThoseTheApplicationOffers) {
  const struct {
    std::vector<NamedTexture> textures;
    // The whole list is compared as one piece, which fixes its order: offered textures come after
    // screenshot, in table order, and before quit.
    const char* commands;
  } cases[] = {
      {{}, "commands are frames, wait, down, move, up, tap, click, key, focus, screenshot, quit"},
      {{{"board", nullptr, ""}, {"thumb", nullptr, ""}},
       "commands are frames, wait, down, move, up, tap, click, key, focus, screenshot, board, thumb, quit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commands);
    try {
      Parse("jump 1", c.textures);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      EXPECT_NE(error.Message().find(c.commands), std::string::npos) << error.Message();
    }
  }
  // Without a second argument Parse knows no texture commands.
  EXPECT_THROW(Parse("board b.png"), ScriptError) << "no texture offered, no such command";
  const auto lines = Parse("thumb t.png", cases[1].textures);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].command == Command(SaveTexture{"thumb", "t.png"}));
}

}  // namespace
}  // namespace Engine::Backend::Script
