#pragma once

#include <memory>

namespace Engine {
class Scene;
}

namespace Orvane::Base::Ads::Delivery {
class AppOpenLoadingView;
}

namespace Tabula::App {

// The launch cover's canvas sits above the application's canvases and below the ads SDK's layer, so
// that the app-open ad shows over it.
inline constexpr int LaunchCoverSortingOrder = 900;

// A new launch cover as a root of `scene`, answering its view: a canvas "AppOpenLoadingCanvas" with an
// opaque backdrop that takes the pointer and a label "loadingLabel". The ads module is handed this at
// boot and builds a cover with it when it asks for the app-open ad at launch.
std::shared_ptr<Orvane::Base::Ads::Delivery::AppOpenLoadingView> BuildLaunchCover(Engine::Scene& scene);

}  // namespace Tabula::App
