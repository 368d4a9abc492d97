#pragma once

namespace Orvane::Base::Shared::Infrastructure {

// Which platform this build is for, fixed when it is compiled (TABULA_PLATFORM and TABULA_EDITOR).
class BuildEnv {
 public:
  static constexpr bool IsEditor() {
#if defined(TABULA_EDITOR)
    return true;
#else
    return false;
#endif
  }

  static constexpr bool IsAndroid() {
#if defined(TABULA_PLATFORM_android)
    return true;
#else
    return false;
#endif
  }

  static constexpr bool IsIos() {
#if defined(TABULA_PLATFORM_ios)
    return true;
#else
    return false;
#endif
  }
};

}  // namespace Orvane::Base::Shared::Infrastructure
