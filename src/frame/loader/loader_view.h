#pragma once

#include "platform/engine/core/component.h"
#include "src/frame/loader/i_loader_view.h"

namespace Orvane::Base::Shared::Delivery {

// The scene's loading indicator: visible while at least one operation runs. Hidden from its
// creation until the first Begin.
class LoaderView final : public Engine::Component, public Public::ILoaderView {
 public:
  void Begin() override;
  void Error() override;
  void Success() override;

  int InProgress() const { return inProgress; }

 protected:
  void Awake() override;

 private:
  void SetActiveIfNeeded();
  void Show();
  void Hide();

  int inProgress = 0;
};

}  // namespace Orvane::Base::Shared::Delivery
