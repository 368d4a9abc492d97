#pragma once

#include "src/frame/shared/build_env.h"

namespace Orvane::Base::Testing {

// The ads SDK exists only in builds for a phone; CI also builds for no platform at all.
inline constexpr bool AdsPlatform = Shared::Infrastructure::BuildEnv::IsAndroid() ||
                                    Shared::Infrastructure::BuildEnv::IsIos();

}  // namespace Orvane::Base::Testing
