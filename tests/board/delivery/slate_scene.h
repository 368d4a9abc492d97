#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/gallery/gallery.h"
#include "platform/sdk/share/share_sheet.h"
#include "src/board/delivery/slate_view.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/projects/project_service.h"
#include "tests/board/presentation/landing_stand_in.h"
#include "tests/board/presentation/recording_ad_shower.h"
#include "tests/support/headless_views.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
class GameObject;
}

namespace Tabula::Slate::Testing {

// Script lines for a finger that goes down at the first point, moves through the others a frame
// apart, rests a frame and lifts.
std::string StrokeScript(const std::vector<Engine::Vector2>& points);

struct SceneOptions {
  int width = 540;
  int height = 1200;
  // Settings of the simulated gallery, as its settings file would hold them.
  std::string gallerySettings = "{}";
};

// The board screen with the info popup and the colour picker under the views container. The
// services are the real ones over a scratch data folder (preferences store, gallery and share
// folders), except for the ad facade and the analytics sink, which record.
class SlateScene : public Orvane::Testing::HeadlessViews {
 public:
  explicit SlateScene(SceneOptions options = {});
  ~SlateScene() override;

  // The landing screen's part: the board shown for a new drawing, or for the stored project at index.
  void OpenNewDrawing();
  void OpenProject(int index);

  // The board texture's pixel at a screen position, and all of them.
  Engine::Color32 BoardPixel(int x, int y) const;
  std::vector<Engine::Color32> BoardPixels() const;
  // The screen position of an object's centre.
  Engine::Vector2 CentreOf(std::string_view path);
  // The value of a parameter of the last event of that name.
  std::string LastParameter(const std::string& event, const std::string& key) const;

  const std::filesystem::path& dataDir() const { return data_.Path(); }

  std::shared_ptr<RecordingAdShower> ads = std::make_shared<RecordingAdShower>();
  std::shared_ptr<Landing::Services::ProjectService> projects;
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
  std::shared_ptr<Delivery::SlateView> view;
  std::shared_ptr<LandingStandIn> landing;

 private:
  ScratchDir data_;
  std::unique_ptr<Sdk::ScopedInstance<Sdk::Gallery::IGallery>> gallery_;
  std::unique_ptr<Sdk::ScopedInstance<Sdk::Share::IShareSheet>> shareSheet_;
};

}  // namespace Tabula::Slate::Testing
