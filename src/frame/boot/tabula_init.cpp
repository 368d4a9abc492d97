/*
 * Splits boot over two engine callbacks: the modules run on creation, and the first screen opens
 * at scene start. The two are joined by bootFailure and by the container, from which the second
 * takes the navigator.
 */
#include "src/frame/boot/tabula_init.h"

#include <exception>
#include <utility>

#include "platform/engine/core/application.h"
#include "platform/engine/core/game_object.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/navigation/navigator.h"

namespace Tabula {

TabulaInit::TabulaInit(Engine::GameObject& viewsContainer, BootSequence sequence)
    : viewsContainer(&viewsContainer), sequence(std::move(sequence)) {}

void TabulaInit::Awake() {
  Engine::Application::SetTargetFrameRate(TargetFrameRate);
  const BootScene bootScene{gameObject()->scene(), *viewsContainer};
  try {
    for (const auto& module : sequence.modules) module(bootScene);
  } catch (const std::exception& error) {
    // Recorded before the rethrow, because Start reads it to tell a finished boot from a broken
    // one.
    bootFailure = error.what();
    throw;
  }
}

void TabulaInit::Start() {
  if (bootFailure) return;
  const auto navigator = Orvane::Utils::DependencyManager::Resolve<Orvane::Base::Navigation::Navigator>();
  navigator->InitializeViews();
  sequence.openFirstScreen(*navigator);
}

}  // namespace Tabula
