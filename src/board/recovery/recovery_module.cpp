/*
 * Connects board recovery at boot: a board kept in the engine's data folder is first restored into
 * the project store, and the state that this restore answers then seeds the writer registered as
 * IBoardRecovery.
 */
#include "src/board/recovery/recovery_module.h"

#include <memory>

#include "platform/engine/core/application.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/system/exceptions.h"
#include "src/board/recovery/recovery_restore.h"
#include "src/board/recovery/recovery_writer.h"
#include "src/frame/container/dependency_manager.h"

namespace Tabula::Slate {

void RecoveryModule::Init() {
  using Orvane::Utils::DependencyManager;
  const auto dataDir = Engine::Application::persistentDataPath();
  if (dataDir.empty()) throw Engine::InvalidOperationException("The engine has no data folder for the kept board");
  const Infrastructure::RecoveryFiles files(dataDir);
  // Comes before the writer is built, whose worker thread would otherwise share the files while
  // they are still being read, stored and removed.
  const auto start =
      Infrastructure::RestoreKeptBoard(files, *DependencyManager::Resolve<Landing::Services::ProjectService>());
  // The board is the screen's size (DrawableWidget).
  DependencyManager::Register<Services::IBoardRecovery>(std::make_shared<Infrastructure::RecoveryWriter>(
      files, Engine::Screen::width(), Engine::Screen::height(), start));
}

}  // namespace Tabula::Slate
