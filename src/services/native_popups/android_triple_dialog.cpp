/*
 * Creates a scene object that carries the dialog's texts and callback, then asks the native side
 * to show the dialog. The answer returns as text to OnTripleDialogCallBack, which parses it, runs
 * the callback for a known button and destroys the object. One object therefore serves one answer,
 * and showing the dialog again with Init has to happen before that answer arrives.
 */
#include "src/services/native_popups/android_triple_dialog.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/log.h"
#include "src/services/native_popups/android_native_popups.h"

namespace Orvane::Base::NativePopups {
namespace {

// Decimal text with an optional sign and surrounding blanks, within 16 bits.
std::optional<std::int16_t> ParseInt16(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Empty or all-blank text stops here; without this check substr would be given npos as its start
  // and throw.
  if (first == std::string_view::npos) return std::nullopt;
  // For " 12 " the first digit is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2 and "12"
  // remains.
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // std::from_chars accepts a minus but not a plus, so the plus is removed by hand. The second
  // check refuses "+-1", which would otherwise be read as -1.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  std::int16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "40000" fails with a range error, and "2x" parses but stops before the x; both give no value.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::shared_ptr<AndroidTripleDialog> AndroidTripleDialog::Create(Engine::Scene& scene, const std::string& title,
                                                                 const std::string& message,
                                                                 const std::string& rateText,
                                                                 const std::string& remindText,
                                                                 const std::string& declineText,
                                                                 std::function<void(TripleDialogResponse)> onResponse) {
  auto dialog = scene.CreateRoot(ObjectName).AddComponent<AndroidTripleDialog>();
  dialog->title = title;
  dialog->message = message;
  dialog->rateText = rateText;
  dialog->remindText = remindText;
  dialog->declineText = declineText;
  dialog->onTripleDialogComplete = std::move(onResponse);
  // Comes after the fields are filled, so that the callback is in place whenever the answer
  // arrives.
  AndroidNativePopups::ShowTripleDialog(title, message, rateText, remindText, declineText);
  return dialog;
}

void AndroidTripleDialog::Init() {
  AndroidNativePopups::ShowTripleDialog(title, message, rateText, remindText, declineText);
}

void AndroidTripleDialog::OnTripleDialogCallBack(const std::string& buttonIndex) {
  const std::optional<std::int16_t> index = ParseInt16(buttonIndex);
  if (!index) Engine::Log::Warning("AndroidTripleDialog: the answer \"" + buttonIndex + "\" is not a button index");
  // The range is checked before the cast, so "2" gives Negative while "3" is a valid number that
  // is passed over without a warning. The callback is tested because calling an empty
  // std::function throws.
  if (index && *index >= 0 && *index <= 2 && onTripleDialogComplete)
    onTripleDialogComplete(static_cast<TripleDialogResponse>(*index));
  // Must stay last, since the callback just run is a member of the component being destroyed.
  gameObject()->scene().Destroy(*gameObject());
}

}  // namespace Orvane::Base::NativePopups
