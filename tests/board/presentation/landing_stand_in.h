#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/system/event.h"
#include "src/landing/public/i_landing_view.h"

namespace Tabula::Slate::Testing {

// The landing screen as far as the board needs it: a screen that counts its showings.
class LandingStandIn final : public Engine::Component, public Landing::Presentation::ILandingView {
 public:
  void Init() override {}
  void Hide() override { gameObject()->SetActive(false); }
  void Show() override {
    ++shows;
    gameObject()->SetActive(true);
  }
  Engine::Event<>& OnNewProject() override { return onNewProject; }
  Engine::Event<>& OnRate() override { return onRate; }
  void ToggleRateButton(bool) override {}

  int shows = 0;

 private:
  Engine::Event<> onNewProject;
  Engine::Event<> onRate;
};

}  // namespace Tabula::Slate::Testing
