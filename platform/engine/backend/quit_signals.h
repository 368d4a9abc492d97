#pragma once

#include <csignal>

namespace Engine::Backend {

// While it lives, SIGINT and SIGTERM ask the application to quit (Application::Quit) instead of
// ending the process at once, so that the run ends as a closed window does. The handlers in place
// before come back when it goes.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};

}  // namespace Engine::Backend
