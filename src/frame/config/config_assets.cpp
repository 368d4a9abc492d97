/*
 * Words the error for a missing asset, naming both the file to create and its type.
 */
#include "src/frame/config/config_assets.h"

namespace Orvane::Base::Shared::Config {

std::string ConfigAssets::MissingAssetMessage(const std::string& fileName, const std::string& typeName) {
  return "[ERROR] No `" + fileName + "` asset found! Create a `" + typeName + "` instance named `" + fileName +
         "` inside `Resources`.";
}

}  // namespace Orvane::Base::Shared::Config
