/*
 * Checks the text a FileLogSink leaves in its file.
 */
#include "platform/engine/system/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

TEST(FileLogSinkTest, EveryLineOfTheFileIsALevelATabAndText) {
  const ScratchDir folder;
  const auto file = folder / "log.txt";
  {
    // The inner scope destroys the sink before the file is read back.
    FileLogSink sink(file.string());
    sink.Write(LogLevel::Info, "one line");
    // The level is repeated on every line; the final newline adds no empty line, yet an empty text
    // still gets one.
    sink.Write(LogLevel::Warning, "Current Keys:\n    a = 1\n    b = 2\n");
    sink.Write(LogLevel::Error, "");
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Info\tone line\nWarning\tCurrent Keys:\nWarning\t    a = 1\nWarning\t    b = 2\nError\t\n");
}

}  // namespace
}  // namespace Engine
