#pragma once

#include <memory>
#include <string>

#include "src/frame/config/config_assets.h"
#include "src/frame/loader/i_loader_view.h"

namespace Engine {
class Scene;
}

namespace Orvane::Base::Shared {

// The first boot module: the loading indicator and the focus detection service, and the lookup of
// configuration assets that later modules use.
class CoreModule {
 public:
  CoreModule() = delete;

  // Registers ILoaderView, then IAppFocusDetectionService. The engine has no global scene, so the
  // boot object hands in the one it belongs to.
  static void Init(const Engine::Scene& scene);

  // The configuration asset of that name, for the modules after this one.
  template <Config::ConfigRecord T>
  static std::shared_ptr<T> FindConfig(const std::string& fileName) {
    return Config::ConfigAssets::Find<T>(fileName);
  }

 private:
  static std::shared_ptr<Public::ILoaderView> FindLoaderView(const Engine::Scene& scene);
};

}  // namespace Orvane::Base::Shared
