#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/core/time.h"
#include "platform/engine/system/pending_answers.h"
#include "tests/support/frame_stepper.h"

namespace Sdk::Testing {

// Frames of 0.1 s that, like the headless loop, wait before each frame for the worker-thread
// answers due by then.
class SdkFrames {
 public:
  static constexpr float Step = 0.1f;

  SdkFrames() {
    frames_.application().SetInputPhase([] {
      Engine::WaitForDueAnswers(Engine::Time::realtimeSinceStartup(), std::chrono::seconds(5));
    });
  }

  void Frames(int count) { frames_.Frames(count); }
  void Seconds(double seconds) { frames_.Frames(static_cast<int>(seconds / Step + 0.5)); }

 private:
  Orvane::Testing::FrameStepper frames_{Step};
};

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace Sdk::Testing
