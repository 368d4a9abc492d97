#pragma once

namespace Tabula::Landing {

// Boot step: builds the project store and registers its service for the views to resolve.
class LandingModule {
 public:
  LandingModule() = delete;

  // Registers a ProjectService over a new PrefsProjectRepository under the type ProjectService.
  static void Init();
};

}  // namespace Tabula::Landing
