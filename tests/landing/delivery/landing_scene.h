#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/backend/headless/headless_backend.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/log.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/delivery/landing_view.h"
#include "tests/board/presentation/recording_ad_shower.h"
#include "tests/landing/project_store.h"
#include "tests/services/metrics/recording_metrics_service.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
class GameObject;
}

namespace Tabula::Landing::Testing {

struct SceneOptions {
  int width = 540;
  int height = 1200;
  // Launches before this one: the rate button shows from the third launch on.
  int earlierLaunches = 2;
};

// The landing screen with the board screen and the message popup in a headless application, as the
// application scene puts them under its views container, driven through the headless script driver.
// The services are the real ones over a scratch preferences store, except for the ad facade and the
// analytics sink, which record. Nothing is shown until Start, so that a test can fill the store first.
class LandingScene {
 public:
  explicit LandingScene(SceneOptions options = {});
  ~LandingScene();
  LandingScene(const LandingScene&) = delete;
  LandingScene& operator=(const LandingScene&) = delete;

  // What the boot object does when the scene starts: every view initialised, the landing screen
  // opened; then a frame. The analytics calls of the start (the board's first tool) are forgotten.
  void Start();
  // Runs script lines through the driver; files it writes land in outDir().
  void Run(std::string_view script);

  Engine::GameObject& Find(std::string_view path);
  bool Active(std::string_view path);
  // The tiles under itemContainer that are still alive, in order.
  std::vector<Engine::GameObject*> Tiles();
  std::vector<std::string> TileNames();
  // The colour in the middle of a tile's thumbnail texture.
  Engine::Color32 ThumbnailColour(Engine::GameObject& tile);
  // The colour of the board's middle pixel.
  Engine::Color32 BoardColour();
  std::vector<std::string> Events() const;
  // The message popup's text while it is open, else empty.
  std::string Message();

  std::filesystem::path outDir() const { return out_.Path(); }

  Engine::LogCapture log;
  ProjectStore store;
  std::shared_ptr<Slate::Testing::RecordingAdShower> ads = std::make_shared<Slate::Testing::RecordingAdShower>();
  std::shared_ptr<Orvane::Base::Metrics::Testing::RecordingMetricsService> metrics =
      std::make_shared<Orvane::Base::Metrics::Testing::RecordingMetricsService>();
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
  std::shared_ptr<Delivery::LandingView> view;

 private:
  ScratchDir out_;
  Engine::Backend::HeadlessBackend backend_;
};

}  // namespace Tabula::Landing::Testing
