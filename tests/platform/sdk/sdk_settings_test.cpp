/*
 * Checks how settings files are loaded and read. Each test writes a JSON file into a scratch
 * folder, loads it by name through the environment and reads values through typed getters that
 * take a default. Mistakes show up at two moments: text that is not a valid JSON object is refused
 * on loading, while a value of the wrong type or range is refused by the getter that asks for it.
 * The errors name the file and the path of the setting.
 */
#include "platform/sdk/sdk_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/sdk/sdk_environment.h"
#include "tests/support/scratch_dir.h"

namespace Sdk {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

class SdkSettingsTest : public ::testing::Test {
 protected:
  SdkSettingsTest() { Environment::Configure(data.Path(), sdk.Path()); }
  ~SdkSettingsTest() override { Environment::Reset(); }

  // The temporary stream closes at the end of the statement, so the text is on disk before a load.
  // Opening it truncates the file, which lets each case replace the one before.
  void Write(const std::string& name, const std::string& text) { std::ofstream(sdk / (name + ".json")) << text; }

  ScratchDir data;
  ScratchDir sdk;
};

TEST_F(SdkSettingsTest, AnAbsentFileOrFolderLeavesEveryDefault) {
  // The missing section also answers with defaults, so callers can chain calls without testing for
  // it.
  EXPECT_EQ(Environment::LoadSettings("absent").Section("inner").Get("key", "fallback"), "fallback");
  // After the reset no settings folder is configured at all, which must act like an absent file.
  Environment::Reset();
  EXPECT_EQ(Environment::LoadSettings("absent").Seconds("delay", 0.25), 0.25);
}

TEST_F(SdkSettingsTest, ValuesAndSectionsAreReadWithTheirTypes) {
  Write("suite", R"({"on": true, "count": 3, "delay": 0.5, "name": "x",
                     "inner": {"values": {"a": "1", "b": "2"}, "items": [{"from": "p"}, {"from": "q"}]}})");
  const Settings settings = Environment::LoadSettings("suite");
  // The defaults passed here differ from the stored values, such as 9.0 against 0.5, so a getter
  // that fell back to its default would fail the test.
  EXPECT_TRUE(settings.Get("on", false));
  EXPECT_EQ(settings.Get("count", 0), 3);
  EXPECT_EQ(settings.Seconds("delay", 9.0), 0.5);
  EXPECT_EQ(settings.Get("name", "y"), "x");
  const Settings inner = settings.Section("inner");
  EXPECT_EQ(inner.StringMap("values"), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
  const auto items = inner.List("items");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Get("from", ""), "q");
}

TEST_F(SdkSettingsTest, AMistakeInTheFileIsAnErrorNamingTheFileAndTheSetting) {
  struct Case {
    const char* text;
    std::function<void(const Settings&)> read;
    const char* says;
  };
  // The path in the message grows with each section and list index, as in inner.count and
  // items[1]. The count 4294967296 is 2 to the power 32: cut down to 32 bits it would become 0, so
  // it has to be refused by range rather than converted.
  const Case cases[] = {
      {R"({"on": "yes"})", [](const Settings& s) { s.Get("on", false); }, "\"on\" must be true or false"},
      {R"({"inner": {"count": 1.5}})", [](const Settings& s) { s.Section("inner").Get("count", 0); },
       "\"inner.count\" must be an integer"},
      {R"({"delay": -1})", [](const Settings& s) { s.Seconds("delay", 0.0); }, "\"delay\" must be a number of seconds"},
      {R"({"count": 4294967296})", [](const Settings& s) { s.Get("count", 0); },
       "\"count\" must be an integer from -2147483648 to 2147483647"},
      {R"({"inner": {"count": -1}})", [](const Settings& s) { s.Section("inner").Count("count", 0); },
       "\"inner.count\" must be a whole number, not negative"},
      {R"({"items": [{}, 4]})", [](const Settings& s) { s.List("items"); }, "\"items[1]\" must be an object"},
      {R"({"values": {"a": 1}})", [](const Settings& s) { s.StringMap("values"); }, "\"values.a\" must be a string"},
      {R"({"inner": {"typo": 1}})", [](const Settings& s) { s.Section("inner").CheckKeys({"known"}); },
       "unknown setting \"inner.typo\""},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.text);
    Write("suite", entry.text);
    // Stands outside the try block because these files must load without error; the exception
    // belongs to the read that follows.
    const Settings settings = Environment::LoadSettings("suite");
    try {
      entry.read(settings);
      ADD_FAILURE() << "no error";
    } catch (const SettingsException& error) {
      EXPECT_THAT(error.Message(), AllOf(HasSubstr("suite.json"), HasSubstr(entry.says)));
    }
  }
}

TEST_F(SdkSettingsTest, ADamagedFileIsRefusedNamingFileAndSettingButNeverTheValue) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The texts break in different places: inside a string, at an unquoted word, in a literal, at a
  // number or at a repeated key. Both 1e400 and -1e999 lie beyond the range of a double, whose
  // largest value is about 1.8e308.
  const Case cases[] = {
      {R"({"messaging": {"token": "secret-token-1)", "\"messaging.token\" is not valid JSON: parse error at line 1"},
      {R"({"deviceUniqueIdentifier": secret-id})", "\"deviceUniqueIdentifier\" is not valid JSON"},
      {R"({"id": "a", "secret": tru})", "\"secret\" is not valid JSON"},
      {R"({"remoteConfig": {"fetchDelaySeconds": 1e400}})", "\"remoteConfig.fetchDelaySeconds\" is a number out of range"},
      {R"({"items": [{}, {"delaySeconds": -1e999}]})", "\"items[1].delaySeconds\" is a number out of range"},
      {R"({"token": "secret-a", "token": "secret-b"})", "\"token\" is given twice"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.text);
    Write("suite", entry.text);
    try {
      Environment::LoadSettings("suite");
      ADD_FAILURE() << "accepted";
    } catch (const SettingsException& error) {
      EXPECT_THAT(error.Message(), AllOf(HasSubstr((sdk / "suite.json").string() + ": "), HasSubstr(entry.says)));
      // The three fragments cover the quoted secrets, the exponents of the numbers and the tail of
      // the unquoted secret-id, so even part of a value in the message fails the test.
      EXPECT_THAT(error.Message(), AllOf(Not(HasSubstr("secret-")), Not(HasSubstr("1e")), Not(HasSubstr("-id"))));
    }
  }
}

TEST_F(SdkSettingsTest, AFileThatIsNotAJsonObjectIsRefusedWhenLoaded) {
  // One text is cut short, one is empty and one is valid JSON whose top level is an array.
  for (const char* text : {"{\"on\": tru", "", "[1, 2]"}) {
    SCOPED_TRACE(text);
    Write("suite", text);
    EXPECT_THROW(
        {
          try {
            Environment::LoadSettings("suite");
          } catch (const SettingsException& error) {
            EXPECT_THAT(error.Message(), HasSubstr((sdk / "suite.json").string()));
            // Rethrown so that the outer EXPECT_THROW still sees the exception after its message
            // has been checked.
            throw;
          }
        },
        SettingsException);
  }
}

}  // namespace
}  // namespace Sdk
