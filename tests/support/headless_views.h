#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/backend/headless/headless_backend.h"
#include "platform/engine/backend/headless/object_path.h"
#include "platform/engine/backend/headless/script.h"
#include "platform/engine/backend/headless/script_runner.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/log.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/scene_building.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/sdk_environment.h"
#include "src/frame/container/dependency_manager.h"
#include "tests/services/metrics/recording_metrics_service.h"
#include "tests/support/scratch_dir.h"

namespace Orvane::Testing {

// Screens and popups in a headless application, laid out as the application scene lays them out
// (a canvas "Canvas" 1080 units wide holding the views container "views"), driven through the
// headless script driver. A fixture builds its views under views(), then calls AddEventSystem, and
// registers its services; the analytics sink here records.
class HeadlessViews {
 public:
  HeadlessViews(int width, int height) : backend_(width, height) {
    auto& canvas = Engine::UI::Build::AddCanvas(scene(), "Canvas", 0, 1080.0f);
    views_ = &Engine::UI::Build::AddStretched(canvas, "views");
    Utils::DependencyManager::Clear();
  }
  virtual ~HeadlessViews() { TearDown(); }
  HeadlessViews(const HeadlessViews&) = delete;
  HeadlessViews& operator=(const HeadlessViews&) = delete;

  // Runs script lines through the driver, with the fixture's texture commands; files it writes land
  // in outDir().
  void Run(std::string_view script) {
    Engine::Backend::ScriptRunner(backend_, out_.Path(), scriptTextures)
        .Run(Engine::Backend::Script::Parse(script, scriptTextures));
  }
  Engine::GameObject& Find(std::string_view path) {
    Engine::GameObject* found = Engine::Backend::ObjectPath::Parse(path).Find(scene());
    if (!found) throw std::runtime_error("no active object at " + std::string(path));
    return *found;
  }
  bool Active(std::string_view path) { return Engine::Backend::ObjectPath::Parse(path).Find(scene()) != nullptr; }
  // The names of the analytics events sent so far, in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& call : metrics->calls) names.push_back(call.arguments.front());
    return names;
  }
  // The message popup's text while it is open, else empty.
  std::string Message() {
    if (!Active("InfoPopupView/card/contentText")) return "";
    return Find("InfoPopupView/card/contentText").GetComponent<Engine::UI::Text>()->text();
  }

  Engine::Backend::HeadlessBackend& backend() { return backend_; }
  Engine::Scene& scene() { return backend_.application().scene(); }
  std::filesystem::path outDir() const { return out_.Path(); }

  Engine::LogCapture log;
  std::shared_ptr<Base::Metrics::Testing::RecordingMetricsService> metrics =
      std::make_shared<Base::Metrics::Testing::RecordingMetricsService>();

 protected:
  // What the fixture's scripts may save besides the screen, none unless it says.
  std::vector<Engine::Backend::Script::NamedTexture> scriptTextures;

  Engine::GameObject& views() { return *views_; }
  // After the views, as the application scene has it.
  void AddEventSystem() { scene().CreateRoot("EventSystem").AddComponent<Engine::UI::EventSystem>(); }
  // The scene and the services go; a fixture whose members the scene may still use calls it first.
  void TearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    Utils::DependencyManager::Clear();
    scene().DestroyAll();
    Sdk::Environment::Reset();
  }

 private:
  ScratchDir out_;
  Engine::Backend::HeadlessBackend backend_;
  Engine::GameObject* views_ = nullptr;
  bool tornDown_ = false;
};

}  // namespace Orvane::Testing
