/*
 * Hands the views container to a new Navigator and registers that; code resolving Navigator, such
 * as LandingView::Init, needs this run first.
 */
#include "src/frame/navigation/navigation_module.h"

#include <memory>

#include "src/frame/container/dependency_manager.h"
#include "src/frame/navigation/navigator.h"

namespace Orvane::Base::Navigation {

void NavigationModule::Init(Engine::GameObject& viewsContainer) {
  Utils::DependencyManager::Register<Navigator>(std::make_shared<Navigator>(viewsContainer));
}

}  // namespace Orvane::Base::Navigation
