#pragma once

namespace Engine {
class Scene;
}

namespace Tabula::App {

// What the application shows until its own screens are built: a generated picture and a button,
// demoButton, whose label demoLabel counts the clicks ("Clicked 1", "Clicked 2", ...), with a log
// line for each. On a 1080-pixel-wide screen the picture's 512 x 512 pixels show one to one.
void BuildDemoScene(Engine::Scene& scene);

}  // namespace Tabula::App
