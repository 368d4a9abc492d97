#pragma once

#include <string>

namespace Engine {
class Scene;
}

namespace Tabula::App {

// Over every other canvas, ads and the launch cover included.
inline constexpr int BootFailureSortingOrder = 2000;

// "BootFailureCanvas" with the panel "BootFailurePanel" that a failed boot shows instead of the
// application: a plain screen that takes every touch, and the label "message", which reads
// "Tabula could not start: " and the reason.
void BuildBootFailurePanel(Engine::Scene& scene, const std::string& reason);

}  // namespace Tabula::App
