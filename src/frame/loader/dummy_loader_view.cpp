/*
 * Logs its own creation, so a run without a real loading indicator can be recognised in the log.
 */
#include "src/frame/loader/dummy_loader_view.h"

#include "platform/engine/system/log.h"

namespace Orvane::Base::Shared::Domain {

DummyLoaderView::DummyLoaderView() {
  Engine::Log::Info("[Info] No LoaderView object found. Creating DummyLoaderView for async rx operations.");
}

}  // namespace Orvane::Base::Shared::Domain
