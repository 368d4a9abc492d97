/*
 * Builds the consent form's screen and turns whichever input comes first into one answer. The
 * screen's back key and both buttons call the same shared function, which checks that the form
 * still exists, removes it and then passes the choice on. That function is filled in last, because
 * it needs the finished screen, while the screen needs its back-key handler when it is created.
 */
#include "platform/sdk/consent/consent_form_overlay.h"

#include <memory>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scene_building.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/ads/overlay_layer.h"

namespace Sdk::Consent {

using Engine::Color;
namespace Build = Engine::UI::Build;

bool ShowConsentFormOverlay(const std::string& objectName, const std::string& question,
                            std::function<void(FormChoice)> onChoice) {
  // Returns before anything is built, and onChoice is then not called, so the caller has to answer
  // for itself on false.
  const auto layer = Ads::OverlayLayer::Current();
  if (!layer) return false;
  // The screen's back key and the buttons below share one answer, made once the screen exists.
  auto answer = std::make_shared<std::function<void(FormChoice)>>();
  // Captures the pointer, not the function, which is still empty here and gets its target further
  // down.
  auto& screen = layer->AddScreen(objectName, Color(0.0f, 0.0f, 0.0f, 0.7f), [answer] { (*answer)(FormChoice::Back); });
  auto& panel = Build::AddArea(screen, "panel", {0.08f, 0.3f}, {0.92f, 0.7f});
  panel.AddComponent<Engine::UI::Image>()->SetColor(Color(0.97f, 0.97f, 0.97f));
  Build::AddLabel(Build::AddArea(panel, "question", {0.06f, 0.45f}, {0.94f, 0.94f}), "label", question, {44.0f});

  const Build::LabelStyle buttonLabel{42.0f};
  const auto accept = Build::MakeButton(Build::AddArea(panel, "consentAcceptButton", {0.06f, 0.08f}, {0.47f, 0.32f}),
                                        "Consent", Color(0.55f, 0.78f, 0.98f), buttonLabel);
  const auto decline = Build::MakeButton(Build::AddArea(panel, "consentDeclineButton", {0.53f, 0.08f}, {0.94f, 0.32f}),
                                         "Do not consent", Color(0.88f, 0.88f, 0.88f), buttonLabel);
  // The buttons belong to the form, so they hold it weakly; the first press wins.
  *answer = [form = std::weak_ptr<Engine::UI::Image>(screen.GetComponent<Engine::UI::Image>()),
             onChoice = std::move(onChoice), answered = false](FormChoice choice) mutable {
    // The lock keeps the image alive while its own object is being destroyed below.
    const auto alive = form.lock();
    if (answered || !alive || alive->destroyed()) return;
    // This flag lives inside the one shared function object; copies of that function would each
    // count their own first press.
    answered = true;
    alive->gameObject()->scene().Destroy(*alive->gameObject());
    onChoice(choice);
  };
  accept->onClick.Subscribe([answer] { (*answer)(FormChoice::Accept); });
  decline->onClick.Subscribe([answer] { (*answer)(FormChoice::Decline); });
  return true;
}

}  // namespace Sdk::Consent
