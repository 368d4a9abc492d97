#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/resources.h"
#include "platform/engine/system/exceptions.h"
#include "src/frame/config/config_parser.h"
#include "src/frame/container/type_name.h"

namespace Orvane::Base::Shared::Config {

// Configuration assets live among the built-in resources as "config/<name>.json".
class ConfigAssets {
 public:
  ConfigAssets() = delete;

  static std::string PathOf(const std::string& fileName) { return "config/" + fileName + ".json"; }

  // The asset named fileName read as a T. A missing asset is a plain error telling how to add it;
  // an asset that does not read as a T throws ConfigAssetException.
  template <ConfigRecord T>
  static std::shared_ptr<T> Find(const std::string& fileName) {
    const auto text = Engine::Resources::LoadText(PathOf(fileName));
    if (!text) throw Engine::Exception(MissingAssetMessage(fileName, Utils::FullTypeName<T>()));
    return std::make_shared<T>(ParseConfig<T>(fileName, *text));
  }

 private:
  static std::string MissingAssetMessage(const std::string& fileName, const std::string& typeName);
};

}  // namespace Orvane::Base::Shared::Config
