/*
 * Checks both destinations of an assertion report: the exact UTF-8 line on stderr, and a capture
 * that keeps stderr empty. That the tests run on after _wassert shows that it returns.
 */
#include "Win32Assert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(Win32Assert, TheReportIsPrintedAsUTF8WhateverTheLocaleAndReturns) {
  // Copied into a string because the next setlocale call may overwrite the text it returned.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");  // a wide write would lose every character outside ASCII here
  testing::internal::CaptureStderr();
  _wassert(L"(\"Failed to register state\u00e9\", 0)", L"QORUtilities\\QORUtGeneral.m\\src\\x", 42);
  const std::string printed = testing::internal::GetCapturedStderr();
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(printed,
            "Assertion failed: (\"Failed to register state\xC3\xA9\", 0), file "
            "QORUtilities\\QORUtGeneral.m\\src\\x, line 42\n");
}

TEST(Win32Assert, ACaptureTakesTheReportsInsteadOfPrintingThem) {
  testing::internal::CaptureStderr();
  {
    Win32LayerAssertReportCapture capture;
    _wassert(L"m", L"f.cpp", 7);
    // Null message and file become empty texts, and the report is still delivered.
    _wassert(nullptr, nullptr, 0);
    const std::vector<Win32LayerAssertReport> reports = capture.GetReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, L"m");
    EXPECT_EQ(reports[0].file, L"f.cpp");
    EXPECT_EQ(reports[0].line, 7u);
    EXPECT_EQ(reports[1].message, L"");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
