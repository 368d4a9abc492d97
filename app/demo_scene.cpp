/*
 * Builds a small scene by hand to show drawing and input working together. A canvas holds a
 * background, a generated picture and a button with a label, and an event system stands beside it.
 * ClickCounter ties the button to the label: it subscribes to the button's clicks when it awakes
 * and unsubscribes when it is destroyed.
 */
#include "app/demo_scene.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/log.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/outline.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"
#include "platform/engine/ui/text.h"

namespace Tabula::App {
namespace {

using Engine::Color;
using Engine::GameObject;
namespace UI = Engine::UI;

// Both the texture's side in pixels and the size of its rectangle on the canvas, so the two stay
// equal. GradientPicture halves coordinates to fit a byte, which holds up to a side of 512.
constexpr int PictureSide = 512;

// Red grows to the right, green upwards: a picture whose every pixel says where it is.
std::shared_ptr<Engine::Texture2D> GradientPicture() {
  auto picture = std::make_shared<Engine::Texture2D>(PictureSide, PictureSide, Engine::TextureFormat::RGB24, false);
  // Halving maps 0 to 511 onto 0 to 255: the pixel at x = 511, y = 100 gets red 255 and green 50.
  // Two neighbouring pixels therefore share each value.
  for (int y = 0; y < PictureSide; ++y)
    for (int x = 0; x < PictureSide; ++x)
      picture->SetPixel(x, y,
                        Engine::Color32(static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(y / 2), 160, 255));
  // The pixels are set on the texture first and Apply is called once for them all, after the
  // loops.
  picture->Apply();
  return picture;
}

// Shares ownership of the button, so that it is still there to unsubscribe from in OnDestroy. The
// label is held weakly: once it is gone, clicks are still counted and logged, just not shown.
class ClickCounter : public Engine::Component {
 public:
  ClickCounter(std::shared_ptr<UI::Button> button, std::shared_ptr<UI::Text> label)
      : button_(std::move(button)), label_(std::move(label)) {}

 protected:
  void Awake() override {
    // The handler captures this, so the subscription must not outlive the component; the handle is
    // kept for OnDestroy to end it.
    subscription_ = button_->onClick.Subscribe([this] {
      ++clicks_;
      if (auto label = label_.lock()) label->SetText("Clicked " + std::to_string(clicks_));
      Engine::Log::Info("Demo: demoButton clicked (" + std::to_string(clicks_) + ")");
    });
  }
  void OnDestroy() override { button_->onClick.Unsubscribe(subscription_); }

 private:
  std::shared_ptr<UI::Button> button_;
  std::weak_ptr<UI::Text> label_;
  Engine::Event<>::Handle subscription_ = 0;
  int clicks_ = 0;
};

}  // namespace

void BuildDemoScene(Engine::Scene& scene) {
  auto& canvasObject = scene.CreateRoot("DemoCanvas");
  canvasObject.AddComponent<UI::RectTransform>();
  canvasObject.AddComponent<UI::Canvas>()->SetReferenceWidth(1080.0f);
  canvasObject.AddComponent<UI::GraphicRaycaster>();

  auto background = UI::Build::AddStretched(canvasObject, "background").AddComponent<UI::Image>();
  background->SetColor(Color(0.13f, 0.15f, 0.19f));
  // The background fills the canvas and is mere decoration, so it is kept out of the search for
  // what a touch hits.
  background->SetRaycastTarget(false);

  UI::Build::AddRect(canvasObject, "demoPicture", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -200.0f}, {PictureSide, PictureSide})
      .AddComponent<UI::RawImage>()
      ->SetTexture(GradientPicture());

  auto& buttonObject = UI::Build::AddRect(canvasObject, "demoButton", {0.5f, 0.3f}, {0.5f, 0.5f}, {}, {600.0f, 180.0f});
  buttonObject.AddComponent<UI::Image>()->SetColor(Color(0.95f, 0.76f, 0.25f));
  auto outline = buttonObject.AddComponent<UI::Outline>();
  outline->SetEffectColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
  outline->SetEffectDistance({6.0f, -6.0f});
  auto button = buttonObject.AddComponent<UI::Button>();

  auto label = UI::Build::AddLabel(buttonObject, "demoLabel", "Click me", {64.0f});

  // Added after the button and the label, since it needs both.
  buttonObject.AddComponent<ClickCounter>(button, label);

  scene.CreateRoot("EventSystem").AddComponent<UI::EventSystem>();
}

}  // namespace Tabula::App
