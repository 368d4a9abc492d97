#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/core/component.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"

namespace Orvane::Base::Shared::Delivery {

// Stretches its element's anchors over the screen's safe area, once on the frame after each time
// the element becomes active (by then the screen reports its final safe area). Offsets and pivot
// are left as they are.
class SafeAreaScaler : public Engine::Component {
 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateAnchors();

  std::shared_ptr<Engine::UI::RectTransform> rectTransform;
  std::shared_ptr<Engine::UI::Canvas> canvas;
  // The frame in which the element last became active, until its anchors have been updated.
  std::optional<std::int64_t> activatedFrame;
};

}  // namespace Orvane::Base::Shared::Delivery
