#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/color.h"
#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/landing/projects/project_service.h"
#include "tests/support/scratch_dir.h"

namespace Tabula::Landing::Testing {

// The real project store over a preferences store, open for the fixture's lifetime: a scratch one, or the
// one in a prepared folder.
class ProjectStore {
 public:
  explicit ProjectStore(std::filesystem::path prepared = {})
      : folder(prepared.empty() ? dir.Path() : std::move(prepared)) {
    Engine::Preferences::Open(folder);
  }
  ~ProjectStore() { Engine::Preferences::Close(); }
  ProjectStore(const ProjectStore&) = delete;
  ProjectStore& operator=(const ProjectStore&) = delete;

  // A small board of one colour, so that its thumbnail tells the projects apart.
  static std::shared_ptr<Engine::Texture2D> Board(Engine::Color32 color) {
    auto board = std::make_shared<Engine::Texture2D>(12, 24, Engine::TextureFormat::RGB24, false);
    board->SetPixels32(std::vector<Engine::Color32>(12 * 24, color));
    board->Apply();
    return board;
  }

  // Projects named as given, each board a different shade of red.
  void Add(const std::vector<std::string>& names) {
    for (const auto& name : names) service->Add(name, Board(Shade(service->Count())));
  }
  // Up to twelve projects.
  static Engine::Color32 Shade(int index) { return {static_cast<std::uint8_t>(20 + 20 * index), 0, 0, 255}; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int index = 0; index < service->Count(); ++index) names.push_back(service->Get(index)->ProjectName());
    return names;
  }

  const std::filesystem::path& Path() const { return folder; }

  std::shared_ptr<Services::ProjectService> service =
      std::make_shared<Services::ProjectService>(std::make_shared<Infrastructure::PrefsProjectRepository>());

 private:
  ScratchDir dir;
  std::filesystem::path folder;
};

}  // namespace Tabula::Landing::Testing
