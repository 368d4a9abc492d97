#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/log.h"
#include "platform/engine/texture/texture2d.h"
#include "tests/support/scratch_dir.h"

namespace Tabula::Landing::Testing {

inline constexpr Engine::Color32 White{255, 255, 255, 255};

// An RGB24 board, like the drawing surface's, of one colour.
inline std::shared_ptr<Engine::Texture2D> Board(int width, int height, Engine::Color32 color) {
  auto board = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
  board->SetPixels32(std::vector<Engine::Color32>(static_cast<std::size_t>(width) * height, color));
  board->Apply();
  return board;
}

inline void FillRect(Engine::Texture2D& board, int x, int y, int width, int height, Engine::Color32 color) {
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) board.SetPixel(column, row, color);
}

inline bool AllPixelsAre(const Engine::Texture2D& texture, Engine::Color32 color) {
  for (Engine::Color32 pixel : texture.GetPixels32())
    if (pixel != color) return false;
  return true;
}

// Appending, unlike prefix + std::to_string(n), draws no false -Wrestrict warning from g++ 12 at -O3.
inline std::string Numbered(std::string_view prefix, int number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

inline std::string ProjectKey(int index) { return Numbered("projects/project_", index); }

// The preferences store opened on a fresh folder, with the log captured.
class ProjectStoreTest : public ::testing::Test {
 protected:
  ProjectStoreTest() { Engine::Preferences::Open(dir.Path()); }
  ~ProjectStoreTest() override { Engine::Preferences::Close(); }

  ScratchDir dir;
  Engine::LogCapture log;
};

}  // namespace Tabula::Landing::Testing
