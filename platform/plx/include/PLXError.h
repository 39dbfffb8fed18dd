/// @file
/// The platform's error: a component that carries a numeric identifier, a message key and
/// catalog, the source file and line where it was raised, and message parameters. Errors are
/// raised with Throw, which throws the error itself as a C++ exception of type PLXError*; the
/// handler that catches it owns it and gives it back with Release.
#pragma once

#include <string>
#include <vector>

#include "PLXBaseUnknown.h"

/// One entry of an error class's descriptor table.
struct PLXErrDsc {
  unsigned int id;
  const char* msgId;
  const char* defaultText;
};

class ExportedByPLXPlatform PLXError : public PLXBaseUnknown {
 public:
  PLXError();
  explicit PLXError(unsigned int iId);
  PLXError(unsigned int iId, const char* iMsgId, const char* iMsgCatalog);
  PLXError(const char* iMsgId, const char* iMsgCatalog);
  /// Copies the whole error state into a new object (count 1).
  PLXError(const PLXError& iOther);
  PLXError& operator=(const PLXError& iOther);
  ~PLXError() override;

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;
  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();

  /// Records iFile and iLine and throws this error (as PLXError*); never returns.
  [[noreturn]] virtual void Throw(const char* iFile, int iLine, const char* iFunction);
  /// A new copy of this error, or null when memory is exhausted.
  virtual PLXError* CloneSelf() const;
  /// The class's descriptor table: count and first entry.
  virtual void GetErrorTable(int& oCount, const PLXErrDsc*& oTable) const;

  unsigned int GetId() const { return _id; }
  const char* GetMsgId() const { return _msgId.c_str(); }
  const char* GetMsgCatalog() const { return _msgCatalog.c_str(); }
  const char* GetSourceFile() const { return _sourceFile.c_str(); }
  int GetSourceLine() const { return _sourceLine; }
  const char* GetFunctionName() const { return _functionName.c_str(); }

  /// Records where the error was raised.
  void Setup(const char* iFile, int iLine);

  /// The error's type, as the platform classifies it (0 when unclassified).
  int GetInformationOnErrorType() const { return _errorType; }
  void SetInformationOnErrorType(int iType) { _errorType = iType; }

  /// Message parameters, UTF-8, in order.
  void SetNLSParameters(const std::vector<std::string>& iParameters) { _parameters = iParameters; }
  const std::vector<std::string>& GetNLSParameters() const { return _parameters; }

 private:
  unsigned int _id = 0;
  std::string _msgId;
  std::string _msgCatalog;
  std::string _sourceFile;
  int _sourceLine = 0;
  int _errorType = 0;
  std::string _functionName;
  std::vector<std::string> _parameters;
};
