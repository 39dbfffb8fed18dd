/*
 * Checks that errors are thrown as pointers, cloned with their full state, and that fatal reports
 * end the process unless a handler throws. An error carries its identifier, message key, catalog
 * and source position; Throw fills in the position and throws the object itself.
 */
#include <gtest/gtest.h>

#include "PLXError.h"
#include "PLXFatalError.h"
#include "PLXInternalError.h"

namespace {

TEST(PLXError, ThrowRecordsWhereAndThrowsTheErrorItself) {
  // Made on the heap because the pointer itself is thrown and whoever catches it releases it.
  auto* error = new PLXInternalError(7u, "Key", "Catalog");
  try {
    error->Throw("some\\file", 12, nullptr);
  } catch (PLXError* caught) {
    EXPECT_EQ(caught, error);
    EXPECT_EQ(caught->GetId(), 7u);
    EXPECT_STREQ(caught->GetMsgId(), "Key");
    EXPECT_STREQ(caught->GetMsgCatalog(), "Catalog");
    EXPECT_STREQ(caught->GetSourceFile(), "some\\file");
    EXPECT_EQ(caught->GetSourceLine(), 12);
    EXPECT_STREQ(caught->IsA(), "PLXInternalError");
    EXPECT_TRUE(caught->IsAKindOf("PLXError"));
    EXPECT_TRUE(caught->IsAKindOf("PLXBaseUnknown"));
    caught->Release();
  }
}

TEST(PLXError, CloneCopiesTheWholeState) {
  // This one lives on the stack, so only the clone is released below.
  PLXInternalError error(3u, "K", "C");
  error.Setup("f", 9);
  error.SetNLSParameters({"one", "two"});
  PLXError* clone = error.CloneSelf();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, &error);
  EXPECT_STREQ(clone->IsA(), "PLXInternalError");
  EXPECT_EQ(clone->GetId(), 3u);
  EXPECT_STREQ(clone->GetSourceFile(), "f");
  EXPECT_EQ(clone->GetSourceLine(), 9);
  EXPECT_EQ(clone->GetNLSParameters(), (std::vector<std::string>{"one", "two"}));
  // The clone starts with a reference of its own, which the caller has to release.
  EXPECT_EQ(clone->GetRefCount(), 1u);
  clone->Release();
}

TEST(PLXFatalError, ThrowingHandlerScopeTurnsReportsIntoExceptions) {
  PLXThrowingFatalHandlerScope scope;
  try {
    PLXFatalError::Report("file", 24, "AssertionFailed:x");
  } catch (const PLXFatalReport& report) {
    EXPECT_EQ(report.file, "file");
    EXPECT_EQ(report.line, 24);
    EXPECT_EQ(report.message, "AssertionFailed:x");
  }
}

TEST(PLXFatalErrorDeathTest, DefaultHandlerReportsAndAborts) {
  // The pattern is a regular expression matched against the child's error output, so the
  // parentheses are escaped.
  EXPECT_DEATH(PLXFatalError::Report("where", 5, "broken"), "broken \\(where, line 5\\)");
}

// Neither throws nor exits, which leaves it to Report to end the process.
void ReturningHandler(const char*, int, const char*) {}

TEST(PLXFatalErrorDeathTest, AHandlerThatReturnsStillEndsTheProcess) {
  EXPECT_DEATH(
      {
        PLXFatalError::SetHandler(&ReturningHandler);
        PLXFatalError::Report("where", 5, "broken");
      },
      "");
}

}  // namespace
