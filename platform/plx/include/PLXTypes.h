/// @file
/// The basic types of the component platform: result codes, GUIDs and the plain COM-style
/// interfaces that every component starts with.
#pragma once

#include <cstdint>
#include <string>

#include "PLXPlatformExport.h"

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr bool SUCCEEDED(HRESULT iResult) { return iResult >= 0; }
constexpr bool FAILED(HRESULT iResult) { return iResult < 0; }

/// A 16-byte identifier in the Windows layout: Data1 to Data3 as numbers, then 8 bytes.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;

constexpr bool operator==(const GUID& iLeft, const GUID& iRight) {
  if (iLeft.Data1 != iRight.Data1 || iLeft.Data2 != iRight.Data2 || iLeft.Data3 != iRight.Data3) {
    return false;
  }
  for (int i = 0; i < 8; ++i) {
    if (iLeft.Data4[i] != iRight.Data4[i]) return false;
  }
  return true;
}

/// The registry form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" with lower-case digits.
ExportedByPLXPlatform std::string PLXGuidToString(const GUID& iGuid);
/// Reads the registry form (braces optional, either case); false and oGuid unchanged on bad text.
ExportedByPLXPlatform bool PLXGuidFromString(const char* iText, GUID& oGuid);

struct ITypeInfo;
struct DISPPARAMS;
struct VARIANT;
struct EXCEPINFO;
struct PLXSysChangeComponentStateContext;

enum ComponentState {
  ComponentStateUndefined = 0,
  ComponentStateCreated,
  ComponentStateActive,
  ComponentStateDeleted
};

/// The plain interface: identity by query and reference counting.
class IUnknown {
 public:
  virtual HRESULT QueryInterface(const GUID& iIID, void** oObject) = 0;
  virtual unsigned long AddRef() = 0;
  virtual unsigned long Release() = 0;

 protected:
  IUnknown() = default;
  IUnknown(const IUnknown&) = default;
  IUnknown& operator=(const IUnknown&) = default;
  ~IUnknown() = default;
};

/// The automation operations; the platform's components answer them with E_NOTIMPL.
class IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(unsigned* oCount) = 0;
  virtual HRESULT GetTypeInfo(unsigned iIndex, unsigned long iLocale, ITypeInfo** oInfo) = 0;
  virtual HRESULT GetIDsOfNames(const GUID& iIID, unsigned short** iNames, unsigned iCount,
                                unsigned long iLocale, long* oIds) = 0;
  virtual HRESULT Invoke(long iId, const GUID& iIID, unsigned long iLocale, unsigned short iFlags,
                         DISPPARAMS* ioParams, VARIANT* oResult, EXCEPINFO* oException,
                         unsigned* oArgError) = 0;

 protected:
  IDispatch() = default;
  IDispatch(const IDispatch&) = default;
  IDispatch& operator=(const IDispatch&) = default;
  ~IDispatch() = default;
};

ExportedByPLXPlatform extern const IID IID_IUnknown;
