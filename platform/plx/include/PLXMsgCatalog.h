/// @file
/// The platform's message catalogs: the translated texts of messages, looked up by catalog name
/// and message key in UTF-8 catalog files on the catalog search path, with numbered parameters
/// put in. The file format and the search rules are described in docs/message-catalogs.md.
#pragma once

#include "PLXPlatformExport.h"
#include "PLXString.h"
#include "PLXUnicodeString.h"

class PLXError;
class PLXListValPLXString;
class PLXListValPLXUnicodeString;

class ExportedByPLXPlatform PLXMsgCatalog {
 public:
  PLXMsgCatalog() = delete;

  /// The environment variable that holds the catalog search path: folders separated by ";" or
  /// ":", searched in order.
  static constexpr const char* mSearchPathVariable = "PLXMsgCatalogPath";
  /// The file name extension of a catalog file: catalog "Errors" is the file "Errors.plxmsg".
  static constexpr const char* mFileExtension = ".plxmsg";

  /// The message iMessageKey of the catalog iCatalogName with the parameters iParameters[0] \.\.
  /// iParameters[iParameterCount - 1] put in for "\%1" (or "\%{1}"), "\%2", \.\.., and "\%\%"
  /// written as "\%"; a placeholder without its parameter stays as written. iDefaultMessage,
  /// unchanged, when no catalog file on the search path holds that message (a missing catalog, a
  /// missing key, or a catalog name that is not a plain file name). A key written
  /// "\<catalog\>.\<key\>" also finds "\<key\>" of that catalog. A null iParameters or a count
  /// below 1 means no parameters. When oError is not null it receives null when the message was
  /// found and otherwise a new error (one reference, for the caller to Release) with the message
  /// key "PLXMsgCatalog_CatalogNotFound" or "PLXMsgCatalog_MessageNotFound" of the catalog
  /// "PLXMsgCatalog". Safe to call from several threads at once while none changes the
  /// environment; files are read on every call, so edits to a catalog take effect at once.
  static PLXUnicodeString BuildMessage(const PLXString& iCatalogName, const PLXString& iMessageKey,
                                       const PLXUnicodeString* iParameters = nullptr,
                                       int iParameterCount = 0,
                                       const PLXUnicodeString& iDefaultMessage = PLXUnicodeString(),
                                       PLXError** oError = nullptr);
  /// The same with the parameters of a list, in list order.
  static PLXUnicodeString BuildMessage(const PLXString& iCatalogName, const PLXString& iMessageKey,
                                       const PLXListValPLXUnicodeString& iParameters,
                                       const PLXUnicodeString& iDefaultMessage = PLXUnicodeString(),
                                       PLXError** oError = nullptr);

  /// Whether some catalog file on the search path holds the message iMessageKey (with the same
  /// "\<catalog\>.\<key\>" rule as BuildMessage).
  static bool HasMessage(const PLXString& iCatalogName, const PLXString& iMessageKey);

  /// Appends to oFolders the folders of the catalog search path, in search order; appends
  /// nothing when the search path is unset or empty.
  static void GetSearchPath(PLXListValPLXString& oFolders);
};
