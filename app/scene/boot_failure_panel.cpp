/*
 * Builds the failure screen as a canvas of its own, with a touch-taking image over the whole of it
 * and one wrapped label inside margins.
 */
#include "app/scene/boot_failure_panel.h"

#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/text.h"
#include "src/utils/text_cut.h"

namespace Tabula::App {

void BuildBootFailurePanel(Engine::Scene& scene, const std::string& reason) {
  using namespace SceneParts;
  // A reason is one error message; a much longer one would only run off the screen.
  constexpr std::size_t ShownReasonLength = 600;
  auto& canvas = Engine::UI::Build::AddCanvas(scene, "BootFailureCanvas", BootFailureSortingOrder, ReferenceWidth);
  auto& panel = AddStretched(canvas, "BootFailurePanel");
  AddImage(panel, nullptr, Palette::Paper, true);
  // The area is anchored to all four corners, so these offsets are margins: 80 units at the sides,
  // 160 at the bottom and top.
  auto& message = AddArea(panel, "message", {0.0f, 0.0f}, {1.0f, 1.0f}, {80.0f, 160.0f}, {-80.0f, -160.0f});
  AddLabel(message, "Tabula could not start: " + Orvane::Utils::CutText(reason, ShownReasonLength), 44.0f, Palette::Ink,
           Engine::UI::TextAnchor::MiddleLeft)
      ->SetWrap(true);
}

}  // namespace Tabula::App
