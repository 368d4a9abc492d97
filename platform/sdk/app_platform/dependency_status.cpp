/*
 * Maps dependency statuses to their names and back through one table, so the two directions cannot
 * disagree. The directions treat unknown input differently: a status outside the table prints as
 * "UnavailableOther", while unknown text yields no status at all.
 */
#include "platform/sdk/app_platform/dependency_status.h"

#include <array>
#include <utility>

namespace Sdk::AppPlatform {
namespace {

// Keep the size equal to the number of rows: a spare row would be zero-filled and pair Available
// with an empty name.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> Names{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string_view ToString(DependencyStatus status) {
  for (const auto& [member, name] : Names)
    if (member == status) return name;
  return "UnavailableOther";
}

// The match is exact and case-sensitive, so "available" gives nullopt.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
  for (const auto& [member, memberName] : Names)
    if (memberName == name) return member;
  return std::nullopt;
}

}  // namespace Sdk::AppPlatform
