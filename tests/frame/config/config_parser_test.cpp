/*
 * Parses JSON text into config structs and pins down both the values and the exact wording of
 * refusals. A struct lists its fields in `Fields()`, and the parser starts from a default-built
 * object and overwrites what the text gives. Nested structs, lists and enums follow the same
 * scheme, and errors carry the path to the spot, such as `defaultConfig[1].value`. Messages must
 * help to find the mistake without quoting the value, since a config may hold keys.
 */
#include "src/frame/config/config_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace Orvane::Base::Shared::Config {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

enum class Corner { Top, Bottom };

struct Entry {
  std::string key;
  // A default other than the empty string shows whether a list entry that omits `value` kept its
  // own default.
  std::string value = "unset";
  static constexpr auto Fields() { return std::tuple{Field("key", &Entry::key), Field("value", &Entry::value)}; }
};

// Has one field for each kind of value under test, with defaults that differ from zero or empty
// where possible, so that a lost default is noticed.
struct SampleConfig {
  std::string ApiKey;
  bool Enabled = true;
  int Sessions = 6;
  float Seconds = 3.0f;
  Corner Position = Corner::Bottom;
  std::vector<std::string> Devices{"first-device", "second-device"};
  std::vector<Entry> defaultConfig;

  static constexpr auto Fields() {
    // `AtLeast{0}` applies to `Seconds` alone. `Sessions` has no lower bound of its own, which is
    // why -2 is accepted there and -0.5 is refused here.
    return std::tuple{Field("ApiKey", &SampleConfig::ApiKey),     Field("Enabled", &SampleConfig::Enabled),
                      Field("Sessions", &SampleConfig::Sessions), Field("Seconds", &SampleConfig::Seconds, AtLeast{0}),
                      Field("Position", &SampleConfig::Position), Field("Devices", &SampleConfig::Devices),
                      Field("defaultConfig", &SampleConfig::defaultConfig)};
  }
};

}  // namespace

// A specialization has to be declared in a namespace that encloses the template, so the unnamed
// namespace is closed before it and opened again after it. It must also come before the first
// `ParseConfig<SampleConfig>` that needs it. The order of `Names` is the order in which the
// refusal message lists the choices.
template <>
struct ConfigEnum<Corner> {
  static constexpr std::array Names{EnumName{"Top", Corner::Top}, EnumName{"Bottom", Corner::Bottom}};
};

namespace {

TEST(ConfigParserTest, AnEmptyAssetHasTheDefaultsOfANewOne) {
  const auto config = ParseConfig<SampleConfig>("sample", "{}");
  EXPECT_EQ(config.ApiKey, "");
  EXPECT_TRUE(config.Enabled);
  EXPECT_EQ(config.Sessions, 6);
  EXPECT_EQ(config.Seconds, 3.0f);
  EXPECT_EQ(config.Position, Corner::Bottom);
  EXPECT_EQ(config.Devices, (std::vector<std::string>{"first-device", "second-device"}));
  EXPECT_TRUE(config.defaultConfig.empty());
}

// A given list replaces the default one as a whole: `[]` leaves `Devices` empty instead of keeping
// the two default devices. The integer 7 is accepted for a float, and the entry with only `key`
// keeps "unset".
TEST(ConfigParserTest, GivenFieldsReplaceTheDefaultsAndListEntriesStartFromTheirOwn) {
  const auto config = ParseConfig<SampleConfig>("sample", R"({
    "ApiKey": "key", "Enabled": false, "Sessions": -2, "Seconds": 7, "Position": "Top",
    "Devices": [],
    "defaultConfig": [{"key": "a", "value": "1"}, {"key": "b"}]
  })");
  EXPECT_EQ(config.ApiKey, "key");
  EXPECT_FALSE(config.Enabled);
  EXPECT_EQ(config.Sessions, -2);
  EXPECT_EQ(config.Seconds, 7.0f);
  EXPECT_EQ(config.Position, Corner::Top);
  EXPECT_TRUE(config.Devices.empty());
  ASSERT_EQ(config.defaultConfig.size(), 2u);
  EXPECT_EQ(config.defaultConfig[0].key, "a");
  EXPECT_EQ(config.defaultConfig[0].value, "1");
  EXPECT_EQ(config.defaultConfig[1].key, "b");
  EXPECT_EQ(config.defaultConfig[1].value, "unset");
}

struct Refusal {
  const char* text;
  const char* message;
};

TEST(ConfigParserTest, AnAssetThatDoesNotReadIsRefusedNamingAssetAndField) {
  // The numbers sit just past different limits. 2147483648 is one more than the largest 32-bit
  // int, 1e300 fits a double but not a float, and 1e400 does not even fit a double, hence its
  // separate message. Messages are compared whole, so any change of wording in the parser shows up
  // here.
  const Refusal refusals[] = {
      {R"({"Enabled": "yes"})", R"(Config asset "sample": field "Enabled" must be a bool, not a string)"},
      {R"({"Sessions": 6.5})", R"(Config asset "sample": field "Sessions" must be an integer, not a number with a fraction)"},
      {R"({"Sessions": 2147483648})",
       R"(Config asset "sample": field "Sessions" must be an integer from -2147483648 to 2147483647)"},
      {R"({"Seconds": true})", R"(Config asset "sample": field "Seconds" must be a number, not a bool)"},
      {R"({"Seconds": 1e300})", R"(Config asset "sample": field "Seconds" is too large for a float)"},
      {R"({"Seconds": 1e400})", R"(Config asset "sample": field "Seconds" is a number out of range)"},
      {R"({"defaultConfig": [{"key": "a"}, {"value": -1e400}]})",
       R"(Config asset "sample": field "defaultConfig[1].value" is a number out of range)"},
      {R"({"Seconds": -0.5})", R"(Config asset "sample": field "Seconds" must not be less than 0)"},
      {R"({"ApiKey": null})", R"(Config asset "sample": field "ApiKey" must be a string, not null)"},
      {R"({"Position": "Middle"})", R"(Config asset "sample": field "Position" must be one of "Top", "Bottom")"},
      {R"({"Devices": "one"})", R"(Config asset "sample": field "Devices" must be a list, not a string)"},
      {R"({"Devices": ["one", 2]})", R"(Config asset "sample": field "Devices[1]" must be a string, not an integer)"},
      {R"({"defaultConfig": [{"key": "a"}, ["b"]]})",
       R"(Config asset "sample": field "defaultConfig[1]" must be an object, not a list)"},
      {R"({"Enabeld": false})", R"(Config asset "sample": unknown field "Enabeld")"},
      {R"({"defaultConfig": [{"key": "a", "valeu": "1"}]})", R"(Config asset "sample": unknown field "defaultConfig[0].valeu")"},
      {R"({"Sessions": 1, "Sessions": 2})", R"(Config asset "sample": field "Sessions" is given twice)"},
      {R"([1, 2])", R"(Config asset "sample" must be an object, not a list)"},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.text);
    try {
      ParseConfig<SampleConfig>("sample", refusal.text);
      // Unlike `FAIL()`, this does not return, so the remaining refusals are still checked.
      ADD_FAILURE() << "accepted";
    } catch (const ConfigAssetException& error) {
      EXPECT_EQ(error.Message(), refusal.message);
    }
  }
}

TEST(ConfigParserTest, TextThatIsNotJsonIsRefusedWithWhereItBrokeButNotWhatItRead) {
  struct Damage {
    const char* text;
    const char* says;
  };
  // The cases break off in different places: a raw line break inside a string, a value without
  // quotes, a stray `x` after a complete value, and text that ends inside a list entry. The third
  // names no field because its value had already ended.
  const Damage damages[] = {
      {"{\n  \"ApiKey\": \"secret-key-123\n}", R"(Config asset "sample": field "ApiKey" is not valid JSON: )"},
      {R"({"ApiKey": secret-key-123})", R"(Config asset "sample": field "ApiKey" is not valid JSON: )"},
      {R"({"ApiKey": "secret; key; expected"x})", R"(Config asset "sample" is not valid JSON: parse error at line 1)"},
      {R"({"Devices": ["secret-key-123)", R"(Config asset "sample": field "Devices[0]" is not valid JSON: )"},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.text);
    try {
      ParseConfig<SampleConfig>("sample", damage.text);
      ADD_FAILURE() << "accepted";
    } catch (const ConfigAssetException& error) {
      // Only a part is compared, as the rest of the message is the parser's own description of the
      // error.
      EXPECT_THAT(error.Message(), HasSubstr(damage.says));
      EXPECT_THAT(error.Message(), Not(HasSubstr("secret")));
      // Catches a message that drops the start of the third value but still shows its middle. That
      // value contains semicolons and the word "expected", so it can pass for part of an error
      // text.
      EXPECT_THAT(error.Message(), Not(HasSubstr("key;")));
    }
  }
}

// Here the JSON is valid but an object stands where `Devices` wants a string. The refusal may name
// the kind of value found, not its content.
TEST(ConfigParserTest, AWrongTypeNeverQuotesTheValueFound) {
  try {
    ParseConfig<SampleConfig>("sample", R"({"Devices": [{"key": "secret-key-123"}]})");
    FAIL() << "accepted";
  } catch (const ConfigAssetException& error) {
    EXPECT_THAT(error.Message(), Not(HasSubstr("secret-key")));
  }
}

}  // namespace
}  // namespace Orvane::Base::Shared::Config
