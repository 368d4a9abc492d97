#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/system/color.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/delivery/landing_view.h"
#include "tests/board/presentation/recording_ad_shower.h"
#include "tests/landing/project_store.h"
#include "tests/support/headless_views.h"

namespace Engine {
class GameObject;
}

namespace Tabula::Landing::Testing {

struct SceneOptions {
  int width = 540;
  int height = 1200;
  // Launches before this one: the rate button shows from the third launch on.
  int earlierLaunches = 2;
  // A folder with a store of projects to show, instead of an empty scratch one.
  std::filesystem::path storeFolder{};
};

// The landing screen with the board screen and the message popup under the views container. The
// services are the real ones over a scratch preferences store, except for the ad facade and the
// analytics sink, which record. Nothing is shown until Start, so that a test can fill the store first.
class LandingScene : public Orvane::Testing::HeadlessViews {
 public:
  explicit LandingScene(SceneOptions options = {});
  ~LandingScene() override;

  // What the boot object does when the scene starts: every view initialised, the landing screen
  // opened; then a frame. The analytics calls of the start (the board's first tool) are forgotten.
  void Start();
  // The tiles under itemContainer that are still alive, in order.
  std::vector<Engine::GameObject*> Tiles();
  std::vector<std::string> TileNames();
  // The colour in the middle of a tile's thumbnail texture.
  Engine::Color32 ThumbnailColour(Engine::GameObject& tile);
  // The colour of the board's middle pixel.
  Engine::Color32 BoardColour();

  ProjectStore store;
  std::shared_ptr<Slate::Testing::RecordingAdShower> ads = std::make_shared<Slate::Testing::RecordingAdShower>();
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
  std::shared_ptr<Delivery::LandingView> view;
};

}  // namespace Tabula::Landing::Testing
