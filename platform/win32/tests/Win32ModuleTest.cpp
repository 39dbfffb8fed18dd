/*
 * Checks how a module handle is turned into the path of its file, in wide and narrow characters.
 * The null handle stands for the test program itself, and the other cases compare with that path.
 * Addresses inside a library and inside the program serve as handles too.
 */
#include "Win32Module.h"

#include <gtest/gtest.h>

#include <string>

#include "Win32Debugger.h"
#include "Win32Error.h"

namespace {

std::wstring ModuleName(HMODULE iModule) {
  wchar_t buffer[4096];
  const DWORD length = GetModuleFileNameW(iModule, buffer, 4096);
  return std::wstring(buffer, length);
}

bool EndsWith(const std::wstring& iText, const std::wstring& iEnd) {
  return iText.size() >= iEnd.size() &&
         iText.compare(iText.size() - iEnd.size(), iEnd.size(), iEnd) == 0;
}

TEST(Win32Module, TheNullModuleIsTheExecutable) {
  const std::wstring path = ModuleName(nullptr);
  EXPECT_EQ(path.substr(0, 1), L"/");
  EXPECT_TRUE(EndsWith(path, L"/Win32LayerTests")) << std::string(path.begin(), path.end());
  char narrow[4096];
  const DWORD length = GetModuleFileNameA(nullptr, narrow, sizeof narrow);
  EXPECT_EQ(std::wstring(narrow, narrow + length), path);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
}

TEST(Win32Module, AModuleIsFoundByAnAddressInIt) {
  auto* inLayer = reinterpret_cast<HMODULE>(reinterpret_cast<void*>(&IsDebuggerPresent));
  EXPECT_NE(ModuleName(inLayer).find(L"libWin32Layer.so"), std::wstring::npos);
  // A static object lies in the program's own image, so its address leads to the same path as the
  // null handle.
  static int inExecutable = 0;
  EXPECT_EQ(ModuleName(reinterpret_cast<HMODULE>(&inExecutable)), ModuleName(nullptr));
  wchar_t buffer[8] = L"kept";
  // The address 0x10 lies in no loaded module.
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x10), buffer, 8), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(Win32Module, ASmallBufferGetsWhatFitsAndANull) {
  const std::wstring path = ModuleName(nullptr);
  wchar_t small[5];
  SetLastError(ERROR_SUCCESS);
  // A path cut short returns the buffer size, 5, and not the 4 characters that fit before the
  // null; the error code marks the cut.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::wstring(small), path.substr(0, 4));
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 0), 0u);
  EXPECT_EQ(GetModuleFileNameW(nullptr, nullptr, 5), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  char narrow[5];
  EXPECT_EQ(GetModuleFileNameA(nullptr, narrow, 5), 5u);
  EXPECT_EQ(std::string(narrow), std::string(path.begin(), path.begin() + 4));
}

}  // namespace
