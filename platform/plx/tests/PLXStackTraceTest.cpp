/*
 * Checks that a captured stack trace starts at the caller, obeys the skip and depth arguments, and
 * prints one line per frame. Printed sends a trace to a temporary stream and reads it back as
 * text, and CountLines counts the lines in it.
 */
#include "PLXStackTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Printed(const PLXBasicStackTrace& iTrace, bool iWide) {
  std::FILE* file = std::tmpfile();
  if (!file) return "";
  // A C stream's orientation is fixed by its first use, so it must be made wide before printing,
  // and the reading below has to match.
  if (iWide) std::fwide(file, 1);
  iTrace.Print(file);
  std::string text;
  std::rewind(file);
  if (iWide) {
    for (wint_t c = std::fgetwc(file); c != WEOF; c = std::fgetwc(file)) {
      // The cast is exact only for ASCII, which is enough for the line breaks and the frame prefix
      // checked on wide output.
      text += static_cast<char>(c);
    }
  } else {
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  }
  std::fclose(file);
  return text;
}

int CountLines(const std::string& iText) {
  int lines = 0;
  for (char c : iText) lines += c == '\n';
  return lines;
}

TEST(PLXStackTrace, RecordsTheCallersFramesInnermostFirst) {
  PLXBasicStackTrace trace;
  const int count = PLXStackTrace::GetTrace(trace);
  ASSERT_GT(count, 2);
  EXPECT_EQ(trace.GetFrameCount(), count);
  // The innermost frame is this test, in the test program.
  EXPECT_EQ(trace.GetFrameText(0).rfind("#0 0x", 0), 0u) << trace.GetFrameText(0);
  EXPECT_NE(trace.GetFrameText(0).find("PLXPlatformTests"), std::string::npos)
      << trace.GetFrameText(0);
  // Indexes outside 0 to count - 1 give null or empty text instead of an error.
  EXPECT_EQ(trace.GetFrame(count), nullptr);
  EXPECT_EQ(trace.GetFrameText(-1), "");

  PLXBasicStackTrace shorter;
  // Skipping one frame moves frame 1 to frame 0. This holds only because both captures are made
  // from the same function.
  EXPECT_EQ(PLXStackTrace::GetTrace(shorter, 1), count - 1);
  EXPECT_EQ(shorter.GetFrame(0), trace.GetFrame(1));
  EXPECT_EQ(PLXStackTrace::GetTrace(shorter, 0, 2), 2);
  EXPECT_EQ(PLXStackTrace::GetTrace(shorter, 0, 0), 0);
}

TEST(PLXStackTrace, PrintsOneLinePerFrameOnNarrowAndWideStreams) {
  PLXBasicStackTrace trace;
  const int count = PLXStackTrace::GetTrace(trace);
  const std::string narrow = Printed(trace, false);
  EXPECT_EQ(CountLines(narrow), count);
  EXPECT_EQ(narrow.substr(0, narrow.find('\n')), trace.GetFrameText(0));
  const std::string wide = Printed(trace, true);
  EXPECT_EQ(CountLines(wide), count);
  EXPECT_EQ(wide.substr(0, 5), "#0 0x");
  trace.Print(nullptr);
}

}  // namespace
