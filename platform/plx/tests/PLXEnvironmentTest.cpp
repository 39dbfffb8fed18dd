/*
 * Checks reading, copying, setting and removing environment variables, and the build texts.
 * PLXGetEnv hands out a pointer that the caller does not free, while PLXGetEnvValue hands out a
 * copy that the caller must free. ScopedEnvVar sets or clears a variable for one block and then
 * puts it back, which keeps the tests independent of each other.
 */
#include "PLXEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PLXBuildLevel.h"
#include "PLXTestSupport.h"

namespace {

TEST(PLXEnvironment, GetEnvTellsUnsetFromEmpty) {
  {
    ScopedEnvVar variable("PLX_TEST_VARIABLE", "");
    ASSERT_NE(PLXGetEnv("PLX_TEST_VARIABLE"), nullptr);
    EXPECT_STREQ(PLXGetEnv("PLX_TEST_VARIABLE"), "");
  }
  // The scope has ended, so the variable is unset again and the answer is null, unlike the empty
  // text inside the block.
  EXPECT_EQ(PLXGetEnv("PLX_TEST_VARIABLE"), nullptr);
  EXPECT_EQ(PLXGetEnv(nullptr), nullptr);
  EXPECT_EQ(PLXGetEnv(""), nullptr);
}

TEST(PLXEnvironment, GetEnvValueHandsOutACopyTheCallerFrees) {
  ScopedEnvVar variable("PLX_TEST_VARIABLE", "C:\\Temp\\PLXTemp");
  char* value = nullptr;
  ASSERT_EQ(PLXGetEnvValue("PLX_TEST_VARIABLE", &value), S_OK);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "C:\\Temp\\PLXTemp");
  // A different address proves that this is a copy, so freeing it leaves the environment's own
  // text alone.
  EXPECT_NE(value, PLXGetEnv("PLX_TEST_VARIABLE"));
  PLXFreeEnvValue(value);

  // The C runtime's free releases it as well.
  ASSERT_EQ(PLXGetEnvValue("PLX_TEST_VARIABLE", &value), S_OK);
  std::free(value);
  PLXFreeEnvValue(nullptr);
}

TEST(PLXEnvironment, GetEnvValueOfAnUnsetVariableFailsWithNull) {
  ScopedEnvVar variable("PLX_TEST_VARIABLE", nullptr);
  // An address that is not null shows that the call itself clears the value on failure.
  char* value = reinterpret_cast<char*>(1);
  EXPECT_EQ(PLXGetEnvValue("PLX_TEST_VARIABLE", &value), E_FAIL);
  EXPECT_EQ(value, nullptr);
  value = reinterpret_cast<char*>(1);
  EXPECT_EQ(PLXGetEnvValue(nullptr, &value), E_INVALIDARG);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(PLXGetEnvValue("PLX_TEST_VARIABLE", nullptr), E_INVALIDARG);
}

TEST(PLXEnvironment, SetAndUnsetChangeTheProcessEnvironment) {
  // Starts with the variable unset and puts the earlier state back at the end, whatever the calls
  // below do to it.
  ScopedEnvVar restore("PLX_TEST_VARIABLE", nullptr);
  EXPECT_EQ(PLXSetEnv("PLX_TEST_VARIABLE", "v"), S_OK);
  EXPECT_STREQ(std::getenv("PLX_TEST_VARIABLE"), "v");
  EXPECT_EQ(PLXUnsetEnv("PLX_TEST_VARIABLE"), S_OK);
  EXPECT_EQ(std::getenv("PLX_TEST_VARIABLE"), nullptr);
  // Removing a variable that is already gone counts as success.
  EXPECT_EQ(PLXUnsetEnv("PLX_TEST_VARIABLE"), S_OK);
  // An equals sign separates name and value in the environment, so a name cannot contain one.
  const char* badNames[] = {nullptr, "", "A=B"};
  for (const char* name : badNames) {
    SCOPED_TRACE(name ? name : "(null)");
    EXPECT_EQ(PLXSetEnv(name, "v"), E_INVALIDARG);
  }
  EXPECT_EQ(PLXSetEnv("PLX_TEST_VARIABLE", nullptr), E_INVALIDARG);
}

TEST(PLXEnvironment, OfficialVariablesAreTheEnvironmentVariablesOfTheirName) {
  {
    ScopedEnvVar settings("PLXUserSettingPath", "C:\\S");
    ASSERT_NE(PLXGetOfficialVariable("PLXUserSettingPath"), nullptr);
    EXPECT_STREQ(PLXGetOfficialVariable("PLXUserSettingPath"), "C:\\S");
  }
  ScopedEnvVar settings("PLXUserSettingPath", nullptr);
  EXPECT_EQ(PLXGetOfficialVariable("PLXUserSettingPath"), nullptr);
}

TEST(PLXBuildLevel, TextsAreFilledAndConstant) {
  EXPECT_STRNE(PLXGetBuildLevel(), "");
  EXPECT_STRNE(MRVSysGetBuildIdString(), "");
  const std::string levelName = MRVSysGetBuildLevelName();
  EXPECT_TRUE(levelName == "Debug" || levelName == "Release") << levelName;
  // Compares addresses, not texts: repeated calls must return the same constant string.
  EXPECT_EQ(PLXGetBuildLevel(), PLXGetBuildLevel());
  // The build identifier contains the build level somewhere in its text.
  EXPECT_NE(std::string(MRVSysGetBuildIdString()).find(PLXGetBuildLevel()), std::string::npos);
}

}  // namespace
