#pragma once

#include <memory>

namespace Engine {
class Scene;
}

namespace Orvane::Base::Ads::Delivery {

class AppOpenLoadingView;

// The launch cover's interface template, built in code for want of engine templates: a canvas
// "AppOpenLoadingCanvas" above the application's canvases (and below the ads SDK's layer, so that
// the app-open ad shows over it) with an opaque backdrop that takes the pointer and a label.
class AppOpenLoadingCanvas {
 public:
  static constexpr const char* TemplateName = "AppOpenLoadingCanvas";
  static constexpr int SortingOrder = 900;

  AppOpenLoadingCanvas() = delete;

  // A new instance as a root of `scene`, answering its view.
  static std::shared_ptr<AppOpenLoadingView> Instantiate(Engine::Scene& scene);
};

}  // namespace Orvane::Base::Ads::Delivery
