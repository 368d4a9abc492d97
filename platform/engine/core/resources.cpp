/*
 * Maps a path relative to one process-wide root folder to file content, and an image name to a
 * texture. The root sits in a function-local static that SetRoot fills, so SetRoot has to run
 * before the first load. LoadTexture takes its bytes from LoadText and passes an empty result on
 * as nullptr.
 */
#include "platform/engine/core/resources.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/texture/texture2d.h"

namespace Engine {
namespace {

std::optional<std::filesystem::path>& RootSetting() {
  static std::optional<std::filesystem::path> root;
  return root;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSetting() = std::move(root); }

const std::filesystem::path& Resources::Root() {
  const auto& root = RootSetting();
  if (!root) throw InvalidOperationException("Resources: no assets folder set; call Resources::SetRoot at start");
  return *root;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const std::filesystem::path file = Root() / std::filesystem::path(path);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  const auto fail = [&file](const std::string& reason) {
    return Exception("Cannot read the resource " + file.string() + ": " + reason);
  };
  if (!std::filesystem::is_regular_file(file, error)) throw fail("not a file");
  const auto size = std::filesystem::file_size(file, error);
  if (error) throw fail(error.message());
  std::ifstream in(file, std::ios::binary);
  // The buffer gets the size measured above. If the file shrinks before the read, the read comes
  // up short and sets the stream's fail state, which ends in the exception below.
  std::string content(size, '\0');
  // A failed open skips the read and leaves the stream failed, so one check covers both cases.
  if (in) in.read(content.data(), static_cast<std::streamsize>(size));
  if (!in) throw fail(std::strerror(errno));
  return content;
}

std::shared_ptr<Texture2D> Resources::LoadTexture(std::string_view name) {
  auto bytes = LoadText("images/" + std::string(name) + ".png");
  if (!bytes) return nullptr;
  const std::vector<std::uint8_t> png(bytes->begin(), bytes->end());
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->LoadImage(png);
  return texture;
}

}  // namespace Engine
