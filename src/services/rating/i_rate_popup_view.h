#pragma once

#include <functional>

#include "platform/engine/system/event.h"

namespace Orvane::Base::AppRate::Presentation {

// The rate popup as its presenter sees it: three choices, and the action that the caller wants run
// when the user leaves the application to rate or to write.
class IRatePopupView {
 public:
  using ExitAction = std::function<void()>;

  virtual ~IRatePopupView() = default;
  virtual Engine::Event<ExitAction>& OnShow() = 0;
  virtual Engine::Event<>& OnRate() = 0;
  virtual Engine::Event<>& OnWrite() = 0;
  virtual Engine::Event<>& OnClose() = 0;
  virtual void ShowWith(ExitAction onExitAppForFeedback) = 0;
  virtual void Close() = 0;
};

}  // namespace Orvane::Base::AppRate::Presentation
