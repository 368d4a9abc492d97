/*
 * Turns the configured list of defaults into a map and registers the remote configuration adapter
 * built over it. A repeated key throws before the adapter is created or registered.
 */
#include "src/services/remote_config/dynamic_config_module.h"

#include <map>
#include <memory>
#include <string>

#include "platform/engine/system/exceptions.h"
#include "src/frame/boot/core_module.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/remote_config/dynamic_config_config.h"
#include "src/services/remote_config/firebase_remote_config_adapter.h"

namespace Orvane::Base::DynamicConfig {

void DynamicConfigModule::Init() {
  const auto config = Shared::CoreModule::FindConfig<DynamicConfigConfig>("dynamicConfigConfig");
  std::map<std::string, std::string> defaults;
  // emplace keeps an existing entry and returns false, so a repeated key is noticed here instead
  // of being dropped silently.
  for (const auto& field : config->defaultConfig)
    if (!defaults.emplace(field.key, field.value).second)
      throw Engine::ArgumentException("An item with the same key has already been added. Key: " + field.key, "key");
  // The adapter subscribes to readiness in its constructor, so its flow can begin before the
  // registration is made.
  Utils::DependencyManager::Register<Public::IDynamicConfigService>(std::shared_ptr<Public::IDynamicConfigService>(
      std::make_shared<Infrastructure::FirebaseRemoteConfigAdapter>(std::move(defaults))));
}

}  // namespace Orvane::Base::DynamicConfig
