/*
 * Checks the answers about user name, computer name, system version and processor, first as the
 * real machine gives them and then as a test dictates them. The real values are compared with
 * uname or with each other, since they differ between machines. Dictated values come from scope
 * objects that hold only while they live, so the cases also check that the former answer returns
 * when a scope ends.
 */
#include "Win32SystemInformation.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstdlib>
#include <string>

#include "Win32Error.h"

namespace {

TEST(Win32SystemInformation, NamesTellTheSizeTheyNeed) {
  // The two name queries differ in the error for a short buffer and in how they count on success,
  // so each row carries its own expectations.
  struct Row {
    const char* label;
    BOOL (*query)(LPWSTR, LPDWORD);
    DWORD tooSmallError;
    DWORD nullCounted;  // whether the size on success counts the null
  };
  const Row rows[] = {{"user", &GetUserNameW, ERROR_INSUFFICIENT_BUFFER, 1},
                      {"computer", &GetComputerNameW, ERROR_BUFFER_OVERFLOW, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // A size of 0 makes the query fail and store the size it needs, null included; the buffer
    // below is made from it.
    DWORD size = 0;
    EXPECT_EQ(row.query(nullptr, &size), FALSE);
    EXPECT_EQ(GetLastError(), row.tooSmallError);
    ASSERT_GT(size, 1u);
    std::wstring name(size, L'x');
    DWORD given = size;
    ASSERT_EQ(row.query(name.data(), &given), TRUE);
    // For a three-letter name the needed size is 4. The user query then reports 4 - 1 + 1 = 4, the
    // computer query 4 - 1 + 0 = 3.
    EXPECT_EQ(given, size - 1 + row.nullCounted);
    EXPECT_EQ(name[size - 1], L'\0');
    EXPECT_EQ(row.query(name.data(), nullptr), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

TEST(Win32SystemInformation, ATestCanChooseTheNamesOrMakeTheQueriesFail) {
  wchar_t buffer[UNLEN + 1];
  DWORD size = UNLEN + 1;
  {
    // The null in place of the computer name makes that query fail while the user name is
    // dictated.
    Win32LayerNamesScope names(L"\u00dcrs\u00fcla", nullptr);
    ASSERT_EQ(GetUserNameW(buffer, &size), TRUE);
    EXPECT_EQ(std::wstring(buffer), L"\u00dcrs\u00fcla");
    // Six letters and the null.
    EXPECT_EQ(size, 7u);
    // The size is both input and output, so it must be set to the full capacity again before each
    // query.
    size = UNLEN + 1;
    EXPECT_EQ(GetComputerNameW(buffer, &size), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_NONE_MAPPED);
  }
  size = UNLEN + 1;
  EXPECT_EQ(GetComputerNameW(buffer, &size), TRUE);
}

TEST(Win32SystemInformation, LinuxReportsTheKernelReleaseUnderItsOwnPlatform) {
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_EQ(GetVersionExW(&version), TRUE);
  EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_LINUX);
  // strtoul stops at the first character that is no digit, so a release such as "6.8.0" gives 6.
  EXPECT_EQ(version.dwMajorVersion, std::strtoul(system.release, nullptr, 10));
  EXPECT_EQ(version.wProductType, VER_NT_WORKSTATION);
  EXPECT_EQ(std::wstring(version.szCSDVersion).substr(0, 5), L"Linux");

  OSVERSIONINFOW plain{};
  plain.dwOSVersionInfoSize = sizeof plain;
  ASSERT_EQ(GetVersionExW(&plain), TRUE);
  EXPECT_EQ(plain.dwMinorVersion, version.dwMinorVersion);
  EXPECT_EQ(plain.dwBuildNumber, version.dwBuildNumber);

  // Matches neither of the two structure sizes, so the call must refuse it.
  plain.dwOSVersionInfoSize = 3;
  EXPECT_EQ(GetVersionExW(&plain), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Win32SystemInformation, ATestCanAnswerAsAWindowsVersion) {
  {
    Win32LayerVersionScope windows7(Win32LayerMakeWindowsVersion(6, 1, 7601, VER_NT_WORKSTATION),
                                    PROCESSOR_ARCHITECTURE_AMD64);
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_EQ(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&version)), TRUE);
    EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(version.dwMajorVersion, 6u);
    EXPECT_EQ(version.dwMinorVersion, 1u);
    EXPECT_EQ(version.dwBuildNumber, 7601u);
    EXPECT_EQ(version.wProductType, VER_NT_WORKSTATION);
    {
      // The inner scope replaces the outer one. Its last argument makes the version query fail,
      // while the processor query still answers with the inner value; after the block the outer
      // answers are back.
      Win32LayerVersionScope failing(Win32LayerMakeWindowsVersion(6, 2, 1, VER_NT_SERVER),
                                     PROCESSOR_ARCHITECTURE_INTEL, true);
      EXPECT_EQ(GetVersionExW(&version), FALSE);
      SYSTEM_INFO info{};
      GetNativeSystemInfo(&info);
      EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_INTEL);
    }
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
  }
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_EQ(GetVersionExW(&version), TRUE);
  EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_LINUX);
}

TEST(Win32SystemInformation, SystemInfoDescribesThisMachine) {
  SYSTEM_INFO native{};
  GetNativeSystemInfo(&native);
  SYSTEM_INFO process{};
  GetSystemInfo(&process);
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  if (std::string(system.machine) == "x86_64") {
    EXPECT_EQ(native.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
    EXPECT_EQ(native.dwProcessorType, PROCESSOR_AMD_X8664);
  }
  EXPECT_GE(native.dwNumberOfProcessors, 1u);
  EXPECT_NE(native.dwActiveProcessorMask & 1u, 0u);
  EXPECT_GE(native.dwPageSize, 4096u);
  EXPECT_EQ(process.dwNumberOfProcessors, native.dwNumberOfProcessors);
  // Nothing to compare: the case passes if the call returns.
  GetNativeSystemInfo(nullptr);
}

}  // namespace
