#pragma once

#include <string>

#include "platform/engine/core/component.h"

namespace Engine {
class GameObject;
}

namespace Tabula::App {

// For an area stretched over its parent that holds a screen's controls: its bottom and top edges
// move in by as much as a shown banner reaches over them, so that no control lies under the ad.
class BannerClearance final : public Engine::Component {
 protected:
  void Update() override;
};

// A child of `parent` filling it, kept clear of a shown banner.
Engine::GameObject& AddBannerClearArea(Engine::GameObject& parent, const std::string& name);

}  // namespace Tabula::App
