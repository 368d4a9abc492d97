#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Texture2D;

// The application's built-in assets, read from one folder that the application names at start
// (the installed assets folder; tests name a scratch folder). Paths are relative to it, with '/'.
class Resources {
 public:
  Resources() = delete;

  static void SetRoot(std::filesystem::path root);
  // Throws InvalidOperationException while no root has been set.
  static const std::filesystem::path& Root();

  // The file's whole content; nothing when there is no such file. A file that exists but cannot
  // be read is an error, not a missing asset.
  static std::optional<std::string> LoadText(std::string_view path);

  // "images/<name>.png", decoded; nullptr when there is no such image. A file that does not
  // decode throws the decoder's error.
  static std::shared_ptr<Texture2D> LoadTexture(std::string_view name);
};

}  // namespace Engine
