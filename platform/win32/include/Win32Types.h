/// @file
/// The basic Windows types and constants, with their Windows sizes: DWORD and LONG are 32 bits.
/// WCHAR is the C++ wide character, 32 bits on Linux, so wide texts here are UTF-32; they are
/// converted to and from UTF-8 explicitly, never through the C library's locale.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PLXTypes.h"
#include "Win32LayerExport.h"

#define WINAPI
#define CALLBACK
#define APIENTRY

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = ULONG_PTR;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using CHAR = char;
using WCHAR = wchar_t;
using LPSTR = CHAR*;
using LPCSTR = const CHAR*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPDWORD = DWORD*;
using LPBOOL = BOOL*;
using HANDLE = void*;

// A distinct pointer type for each kind of handle, as Windows declares them.
#define DECLARE_HANDLE(name) \
  struct name##__;           \
  using name = name##__*

DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;

inline constexpr DWORD MAX_PATH = 260;
