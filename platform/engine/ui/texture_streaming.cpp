#include "platform/engine/ui/texture_streaming.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/parallel_for.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_walk.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/reporting_failure.h"

namespace Engine::UI {

// The scene's images that came near and have not yet been found far.
struct NearImages {
  std::vector<std::weak_ptr<Component>> listed;
  std::uint64_t pass = 0;

  void Stream(const Scene& scene) {
    ++pass;
    // Loaders run after the walk: one may change the tree the walk is going through.
    struct Near {
      RawImage* image;
      bool shown;
    };
    std::vector<Near> near;
    for (const auto& canvas : CanvasesInDrawOrder(scene))
      WalkCanvas(
          *canvas,
          [&](const CanvasElement& element) {
            element.object.ForEachComponent<RawImage>([&](RawImage& image) {
              const Rect rect = element.frame.ScreenRect();
              if (image.hasTextureLoader() && image.enabled() && HasArea(Intersection(rect, NearArea(element.clip))))
                near.push_back({&image, HasArea(Intersection(rect, ShownArea(element.clip)))});
            });
          },
          WalkReach::Near);
    // What shows is loaded in the frame it arrives; what is only near, a few pictures a frame, so that
    // a screen shown again (a return from the board) does not wait for three screens of pictures.
    constexpr std::size_t NearLoadsPerFrame = 4;
    std::size_t nearLoads = 0;
    std::vector<std::pair<RawImage*, RawImage::TextureWork>> works;
    for (const auto [image, shown] : near) {
      const bool mayLoad = shown || nearLoads < NearLoadsPerFrame;
      if (auto work = image->ComeNear(pass, mayLoad)) {
        nearLoads += !shown;
        works.emplace_back(image, std::move(work));
      }
      if (image->listed_) continue;
      image->listed_ = true;
      listed.push_back(image->weak_from_this());
    }
    // The pictures arriving together (a whole screen at start) are made together, on the cores.
    std::vector<std::shared_ptr<Texture2D>> made(works.size());
    ParallelFor(works.size(), [&](std::size_t i) { made[i] = ReportingFailure(works[i].second); });
    for (std::size_t i = 0; i < works.size(); ++i) works[i].first->Take(std::move(made[i]));
    std::erase_if(listed, [this](const std::weak_ptr<Component>& entry) {
      const auto image = std::static_pointer_cast<RawImage>(entry.lock());
      if (!image) return true;
      if (image->nearPass_ == pass && !image->destroyed()) return false;
      image->GoFar();
      image->listed_ = false;
      return true;
    });
  }
};

void StreamTextures(const Scene& scene) {
  auto& images = scene.Extension<NearImages>();
  // Without loaders there is nothing to load, and nothing loaded is listed.
  if (RawImage::withLoaders() > 0 || !images.listed.empty()) images.Stream(scene);
}

}  // namespace Engine::UI
