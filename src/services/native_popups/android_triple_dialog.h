#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/component.h"

namespace Engine {
class Scene;
}

namespace Orvane::Base::NativePopups {

enum class TripleDialogResponse { Positive = 0, Neutral = 1, Negative = 2 };

// The receiving end of a native three-button dialog: the plugin sends the pressed button's index,
// as decimal text, to OnTripleDialogCallBack of the object named "AndroidTripleDialog".
class AndroidTripleDialog final : public Engine::Component {
 public:
  static constexpr const char* ObjectName = "AndroidTripleDialog";

  // Makes the object in `scene` (the engine has no global scene) and shows the dialog.
  static std::shared_ptr<AndroidTripleDialog> Create(Engine::Scene& scene, const std::string& title,
                                                     const std::string& message, const std::string& rateText,
                                                     const std::string& remindText, const std::string& declineText,
                                                     std::function<void(TripleDialogResponse)> onResponse);

  // Shows the dialog again with the stored texts.
  void Init();
  // 0, 1 or 2 answer Positive, Neutral or Negative; any other text answers nothing (text that is
  // not a 16-bit number is logged as a warning). The object is destroyed either way.
  void OnTripleDialogCallBack(const std::string& buttonIndex);

  std::string title;
  std::string message;
  std::string rateText;
  std::string remindText;
  std::string declineText;
  std::function<void(TripleDialogResponse)> onTripleDialogComplete;
};

}  // namespace Orvane::Base::NativePopups
