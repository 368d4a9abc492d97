#pragma once

namespace Engine {
class Scene;
}

namespace Tabula::App {

// Canvases drawn over the views, in the screen's stack under the launch cover and the ads.
inline constexpr int LoaderSortingOrder = 800;
inline constexpr int DebugSortingOrder = 850;

// "LoaderCanvas" with the loading indicator "LoaderView": a dimmed screen with a turning ring,
// hidden until an operation begins.
void BuildLoaderOverlay(Engine::Scene& scene);

// "DebugCanvas" with the frame-rate overlay "DebugWidget" at the top left: its text "fpsDetails" and
// the button "resetButton" that starts the lowest and highest over.
void BuildDebugOverlay(Engine::Scene& scene);

}  // namespace Tabula::App
