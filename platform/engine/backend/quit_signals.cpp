#include "platform/engine/backend/quit_signals.h"

#include "platform/engine/core/application.h"

namespace Engine::Backend {
namespace {

void RequestQuit(int) { Application::Quit(); }

}  // namespace

QuitSignals::QuitSignals() {
  struct sigaction action {};
  action.sa_handler = RequestQuit;
  sigemptyset(&action.sa_mask);
  // A write or a wait that the signal interrupts goes on; the frame loop sees the request after it.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &previousInterrupt_);
  sigaction(SIGTERM, &action, &previousTerminate_);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
}

}  // namespace Engine::Backend
