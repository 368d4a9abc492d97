/*
 * Reads single JSON values for the record templates and words the refusals. Each reader checks the
 * JSON kind before converting, because the library's own conversion would turn a fraction into an
 * integer silently, or throw an error that names no asset. ValuePath is extended by copying as the
 * templates descend, so a refusal can name the exact field.
 */
#include "src/frame/config/config_parser.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "platform/engine/json/json_document.h"

namespace Orvane::Base::Shared::Config::detail {
namespace {

using nlohmann::json;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string KindOf(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number with a fraction";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "an unreadable value";
  }
}

}  // namespace

// Returns a longer copy, so sibling fields start from the same unchanged parent. Member("key") on
// "defaultConfig[1]" gives "defaultConfig[1].key"; at the root no dot is put in front.
ValuePath ValuePath::Member(std::string_view name) const {
  ValuePath member = *this;
  if (!member.field_.empty()) member.field_ += '.';
  member.field_ += name;
  return member;
}

ValuePath ValuePath::Element(std::size_t index) const {
  ValuePath element = *this;
  element.field_ += "[" + std::to_string(index) + "]";
  return element;
}

// The field part is left out at the root, so a document that is a list is refused with the asset's
// name alone.
std::string ValuePath::Where() const {
  return "Config asset " + Quoted(asset_) + (field_.empty() ? std::string() : ": field " + Quoted(field_));
}

void ValuePath::Refuse(const std::string& requirement) const {
  throw ConfigAssetException(Where() + " " + requirement);
}

void ValuePath::WrongType(std::string_view expected, const json& found) const {
  Refuse("must be " + std::string(expected) + ", not " + KindOf(found));
}

// Called on the enclosing record's path, so the offending name has to be appended here before it
// is shown.
void ValuePath::UnknownField(std::string_view name) const {
  throw ConfigAssetException("Config asset " + Quoted(asset_) + ": unknown field " + Quoted(Member(name).field_));
}

void ValuePath::BelowMinimum(double minimum) const {
  // A stream prints a minimum of 0 as "0", where std::to_string would give "0.000000".
  std::ostringstream text;
  text << "must not be less than " << minimum;
  Refuse(text.str());
}

void ValuePath::UnknownName(const std::vector<std::string_view>& known) const {
  std::string choices;
  for (const auto name : known) choices += (choices.empty() ? "" : ", ") + Quoted(name);
  Refuse("must be one of " + choices);
}

// Turns the engine's parse error into ConfigAssetException, so bad syntax and bad fields reach the
// caller as one type.
json ParseDocument(std::string_view asset, std::string_view text) {
  try {
    return Engine::Json::ParseDocument(text);
  } catch (const Engine::Json::DocumentException& error) {
    const std::string where = error.Field().empty() ? "" : ": field " + Quoted(error.Field());
    throw ConfigAssetException("Config asset " + Quoted(asset) + where + " " + error.Reason());
  }
}

bool ReadBool(const json& value, const ValuePath& path) {
  if (!value.is_boolean()) path.WrongType("a bool", value);
  return value.get<bool>();
}

int ReadInt(const json& value, const ValuePath& path) {
  constexpr auto lowest = std::numeric_limits<int>::min();
  constexpr auto highest = std::numeric_limits<int>::max();
  // The library stores 2.0 as a float, so it is refused even though it has no fractional part.
  if (!value.is_number_integer()) path.WrongType("an integer", value);
  // Signed and unsigned values are each compared in their own 64-bit type, so nothing wraps before
  // the check: 3000000000 fails the first test, -3000000000 the second.
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                        : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
  if (!fits) path.Refuse("must be an integer from " + std::to_string(lowest) + " to " + std::to_string(highest));
  return value.get<int>();
}

float ReadFloat(const json& value, const ValuePath& path) {
  if (!value.is_number()) path.WrongType("a number", value);
  // Checked as a double, since converting a value outside float's range is undefined: 1e39 is
  // refused, while 0.1 merely loses precision.
  if (std::abs(value.get<double>()) > std::numeric_limits<float>::max()) path.Refuse("is too large for a float");
  return value.get<float>();
}

std::string ReadString(const json& value, const ValuePath& path) {
  if (!value.is_string()) path.WrongType("a string", value);
  return value.get<std::string>();
}

}  // namespace Orvane::Base::Shared::Config::detail
