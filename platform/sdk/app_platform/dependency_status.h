#pragma once

#include <optional>
#include <string_view>

namespace Sdk::AppPlatform {

// The result of the suite's check of its native dependencies.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The member's name, "Available", "UnavailableMissing", ...
std::string_view ToString(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

}  // namespace Sdk::AppPlatform
