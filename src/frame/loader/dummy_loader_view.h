#pragma once

#include "src/frame/loader/i_loader_view.h"

namespace Orvane::Base::Shared::Domain {

// Stands in when the scene has no loader view: operations run without an indicator.
class DummyLoaderView final : public Public::ILoaderView {
 public:
  DummyLoaderView();
  void Begin() override {}
  void Error() override {}
  void Success() override {}
};

}  // namespace Orvane::Base::Shared::Domain
