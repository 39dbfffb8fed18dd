/*
 * Checks a process-wide switch that is read from an environment variable unless a call or a scope
 * object overrides it. PLXSetDevelopmentStage returns the setting it replaces, which the tests use
 * to follow each change.
 */
#include "PLXDevelopmentStage.h"

#include <gtest/gtest.h>

#include "PLXTestSupport.h"

namespace {

TEST(PLXDevelopmentStage, TheEnvironmentVariableSwitchesItOn) {
  struct Row {
    const char* value;
    int expected;
  };
  // The value is judged as text and not as a number: "0" is off, but "00" is on.
  const Row rows[] = {{nullptr, 0}, {"", 0}, {"0", 0}, {"1", 1}, {"yes", 1}, {"00", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value ? row.value : "(unset)");
    ScopedEnvVar stage("PLXDevelopmentStage", row.value);
    EXPECT_EQ(PLXDevelopmentStage(0) != 0, row.expected != 0);
  }
}

TEST(PLXDevelopmentStage, TheCallOverridesTheEnvironmentUntilGivenBack) {
  ScopedEnvVar stage("PLXDevelopmentStage", "1");
  EXPECT_EQ(PLXSetDevelopmentStage(PLXDevelopmentStageOff), PLXDevelopmentStageFromEnvironment);
  EXPECT_EQ(PLXDevelopmentStage(0), 0);
  EXPECT_EQ(PLXSetDevelopmentStage(PLXDevelopmentStageOn), PLXDevelopmentStageOff);
  {
    // With the variable gone, only the override can still keep the stage on.
    ScopedEnvVar off("PLXDevelopmentStage", nullptr);
    EXPECT_NE(PLXDevelopmentStage(0), 0);
  }
  EXPECT_EQ(PLXSetDevelopmentStage(PLXDevelopmentStageFromEnvironment), PLXDevelopmentStageOn);
  EXPECT_NE(PLXDevelopmentStage(0), 0);
}

TEST(PLXDevelopmentStage, ScopesNestAndRestore) {
  ScopedEnvVar stage("PLXDevelopmentStage", nullptr);
  {
    PLXDevelopmentStageScope on(true);
    EXPECT_NE(PLXDevelopmentStage(0), 0);
    {
      // The inner scope must give back the outer scope's setting, not the environment's.
      PLXDevelopmentStageScope off(false);
      EXPECT_EQ(PLXDevelopmentStage(0), 0);
    }
    EXPECT_NE(PLXDevelopmentStage(0), 0);
  }
  EXPECT_EQ(PLXDevelopmentStage(0), 0);
}

}  // namespace
