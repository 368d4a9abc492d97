#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/button.h"

namespace Orvane::Testing {

// The first object of that name that is active in the hierarchy, or null.
inline Engine::GameObject* FindActive(const Engine::Scene& scene, const std::string& name) {
  for (auto* object : scene.AllObjects())
    if (object->name() == name && object->activeInHierarchy()) return object;
  return nullptr;
}

// Presses the button of the active object of that name, as a tap would; fails the test without one.
inline void ClickActive(const Engine::Scene& scene, const std::string& name) {
  auto* object = FindActive(scene, name);
  ASSERT_NE(object, nullptr) << name;
  object->GetComponent<Engine::UI::Button>()->onClick.Raise();
}

}  // namespace Orvane::Testing
