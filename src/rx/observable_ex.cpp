/*
 * Builds the one-shot timer from the platform timer, replacing its tick number with a Unit.
 */
#include "src/rx/observable_ex.h"

namespace Orvane::Utils::RxUtils {

Rx::Observable<Rx::Unit> ObservableEx::Timer(float seconds) {
  return Rx::Timer(static_cast<double>(seconds)) | Rx::Select([](std::int64_t) { return Rx::Unit{}; });
}

}  // namespace Orvane::Utils::RxUtils
