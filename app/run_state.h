#pragma once

#include <memory>

#include "app/command_line.h"
#include "app/data_folder_lock.h"

namespace Tabula::App {

// Everything process-wide that a run sets up and that must go before the process does, owned by
// the run: the data folder's lock, the preferences store, and, made during the run, the services of
// the dependency container and the SDKs' shared instances with their worker threads. It is made
// before the scene and outlives it; the scene (with the frame scheduler's work) goes first, then in
// this order:
//   1. the dependency container's services, whose own workers join after their last write;
//   2. the SDKs' instances (Sdk::ReleaseSharedInstances), whose workers join;
//   3. the frame scheduler's timers and the actions posted to the main thread that steps 1 and 2
//      left behind;
//   4. the store: saved and closed after a run that ended well (Finish); otherwise left unsaved
//      until the process ends, as when a phone kills the application;
//   5. the data folder's lock.
// Only the pending-answer book and the main thread's posting queue outlive it: any thread may reach
// them at any time, so they are never destroyed.
class RunState {
 public:
  // Locks the data folder, opens the store and says where the assets and the SDKs' settings are.
  // Throws what the lock and the store throw.
  explicit RunState(const Options& options);
  // Releases without saving unless Finish ran.
  ~RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // The run ended well: releases everything, saving the store on the way. Throws when the store
  // cannot be saved; the rest is released all the same.
  void Finish();

 private:
  void ReleaseRunningParts();

  std::unique_ptr<DataFolderLock> lock;
  bool released = false;
};

}  // namespace Tabula::App
