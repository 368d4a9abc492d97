/*
 * Supplies the benchmarks' shared board, reading its PNG once and decoding a fresh texture for
 * each caller, who may then change it freely.
 */
#include "bench/typical_board.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Bench {

const std::vector<std::uint8_t>& TypicalBoardPng() {
  static const std::vector<std::uint8_t> bytes = [] {
    // The path comes from where this source was compiled, so the source tree must still be there
    // at run time.
    const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "board_typical.png";
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
  }();
  return bytes;
}

std::unique_ptr<Engine::Texture2D> LoadTypicalBoard() {
  auto board = std::make_unique<Engine::Texture2D>(4, 4);
  board->LoadImage(TypicalBoardPng());
  if (board->format() != Engine::TextureFormat::RGB24) throw std::runtime_error("the board PNG is not RGB");
  return board;
}

}  // namespace Bench
