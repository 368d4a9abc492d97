#include "src/frame/boot/core_module.h"

#include "platform/engine/core/scene.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/focus/app_focus_detection_service.h"
#include "src/frame/loader/dummy_loader_view.h"

namespace Orvane::Base::Shared {

void CoreModule::Init(const Engine::Scene& scene) {
  Utils::DependencyManager::Register<Public::ILoaderView>(FindLoaderView(scene));
  Utils::DependencyManager::Register<Public::IAppFocusDetectionService>(
      std::make_shared<Domain::AppFocusDetectionService>());
}

// Objects under an inactive parent are passed over, but a loader view's own object may be inactive:
// an idle loader view hides itself as soon as it is created, before boot looks for it.
std::shared_ptr<Public::ILoaderView> CoreModule::FindLoaderView(const Engine::Scene& scene) {
  for (const auto& loader : scene.FindObjectsOfType<Public::ILoaderView>(/*includeInactive=*/true)) {
    const auto* component = dynamic_cast<const Engine::Component*>(loader.get());
    const Engine::GameObject* parent = component->gameObject()->parent();
    if (parent == nullptr || parent->activeInHierarchy()) return loader;
  }
  return std::make_shared<Domain::DummyLoaderView>();
}

}  // namespace Orvane::Base::Shared
