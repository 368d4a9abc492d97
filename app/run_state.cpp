/*
 * Sets up the process-wide state of a run and takes it down again, either through Finish, which
 * also closes the store, or through the destructor, which does not. Both share
 * ReleaseRunningParts, and the released flag keeps it from running twice.
 */
#include "app/run_state.h"

#include "app/data_folder_lock.h"
#include "platform/engine/core/application.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/reactive/frame_scheduler.h"
#include "platform/sdk/sdk_environment.h"
#include "platform/sdk/shared_instances.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/native_popups/android_native_popups.h"

namespace Tabula::App {
namespace {

// Who the application is on a phone, for the simulated SDKs.
Sdk::AppIdentity Identity() {
  return {.packageIdentifier = "com.orvane.tabula",
          .activityClass = Orvane::Base::NativePopups::AndroidNativePopups::ActivityClass};
}

}  // namespace

// The lock is taken in the initializer list, so a folder already in use throws before the store is
// opened.
RunState::RunState(const Options& options) : lock(std::make_unique<DataFolderLock>(options.dataDir)) {
  Engine::Preferences::Open(options.dataDir);
  Engine::Application::SetPersistentDataPath(options.dataDir);
  Engine::Resources::SetRoot(options.assetsDir);
  Sdk::Environment::Configure(options.dataDir, options.sdkDir, Identity());
}

RunState::~RunState() {
  if (released) return;
  ReleaseRunningParts();
}

void RunState::Finish() {
  if (released) return;
  ReleaseRunningParts();
  // If this throws, released is already true: the destructor does nothing more, and the lock goes
  // with its member.
  Engine::Preferences::Close();
  lock.reset();
}

void RunState::ReleaseRunningParts() {
  released = true;
  Orvane::Utils::DependencyManager::Clear();
  Sdk::ReleaseSharedInstances();
  Rx::FrameScheduler::Instance().Reset();
}

}  // namespace Tabula::App
