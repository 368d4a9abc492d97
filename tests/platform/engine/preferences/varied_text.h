#pragma once

#include <cstddef>
#include <string>

namespace Engine::Testing {

// A string whose bytes differ from their neighbours', and from another seed's at most places, so that a
// part read from the wrong place or the wrong value shows.
inline std::string VariedText(std::size_t size, int seed) {
  std::string text(size, ' ');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('A' + (i * 31 + seed * 7) % 57);
  return text;
}

}  // namespace Engine::Testing
