/*
 * Measures the frame rate in Update on each frame, but writes the text only from a timer, so the
 * display shows the latest frame's rate rather than an average. Awake and the reset button both
 * start the extremes over through Reset.
 */
#include "src/landing/widgets/debug_widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/time.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/reactive/interval.h"

namespace Tabula::Debug::Delivery {

std::int32_t RoundHalfToEven(float value) {
  const double lower = std::floor(static_cast<double>(value));
  const double fraction = static_cast<double>(value) - lower;
  // An odd lower neighbour means the even one is above; fmod gives -1 for -3, so -2.5 goes up to
  // -2.
  const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0);
  const double rounded = up ? lower + 1.0 : lower;
  // Clamped before the cast, which is undefined for a value outside the target's range.
  return static_cast<std::int32_t>(std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                              static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

DebugWidget::DebugWidget(std::shared_ptr<Engine::UI::Text> fpsDetails, std::shared_ptr<Engine::UI::Button> resetButton)
    : fpsDetails(std::move(fpsDetails)), resetButton(std::move(resetButton)) {}

void DebugWidget::Awake() {
  // Without this minFps would start at 0, and no frame could go below it.
  Reset();
  resetHandle = resetButton->onClick.Subscribe([this] { Reset(); });
  refreshTimer = Rx::Interval(RefreshSeconds).Subscribe([this](std::int64_t) { RefreshText(); });
}

void DebugWidget::Update() {
  const float delta = Engine::Time::deltaTime();
  // A frame that took no time has no rate.
  if (delta <= 0.0f) return;
  fps = RoundHalfToEven(1.0f / delta);
  minFps = std::min(minFps, fps);
  maxFps = std::max(maxFps, fps);
}

void DebugWidget::OnDestroy() {
  // Both callbacks hold a bare this, so they are detached before the widget goes away.
  refreshTimer->Dispose();
  resetButton->onClick.Unsubscribe(resetHandle);
}

void DebugWidget::Reset() {
  minFps = 9999;
  maxFps = 0;
}

void DebugWidget::RefreshText() {
  fpsDetails->SetText("FPS Details\n  - FPS: " + Engine::ToText(fps) + "\n  - Min: " + Engine::ToText(minFps) +
                      "\n  - Max: " + Engine::ToText(maxFps) + "\n\n");
}

}  // namespace Tabula::Debug::Delivery
