/// @file
/// An error as the application shows it to the user: which message of which message catalog,
/// with which parameters, how severe, and how the message box behaves. It is filled field by
/// field or taken over from a platform error, and gives the translated message text. Messages of
/// the platform's own catalogs ("PLX\.\..") are shown through the redirect catalog
/// "QORPLXTopologicalOperators": its generic message, a separator line, then the platform's text.
#pragma once

#include "PLXListValPLXUnicodeString.h"
#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class PLXError;

class ExportedByQORUtGeneral QORUtErrorData {
 public:
  /// How the message box fades; the message boxes that read the value give it its meaning, and
  /// values beyond these are theirs to define.
  enum FadeBehavior_e : int {
    NoFade = 0,
    Fade = 1,
  };

  /// Construction.
  /// An empty error: every field at its default.
  QORUtErrorData();
  /// Catalog and key stored as given (no redirect), the parameters in order, severity 0.
  QORUtErrorData(const PLXString& iCatalogName, const PLXString& iMessageKey,
                 const PLXUnicodeString& iParameter1, const PLXUnicodeString& iParameter2);
  QORUtErrorData(const PLXString& iCatalogName, const PLXString& iMessageKey,
                 const PLXUnicodeString& iParameter);
  /// No parameters; severity iSeverity.
  QORUtErrorData(const PLXString& iCatalogName, const PLXString& iMessageKey, int iSeverity);
  /// An empty error, then Set(iError).
  explicit QORUtErrorData(PLXError* iError);
  QORUtErrorData(const QORUtErrorData& iOther);
  QORUtErrorData& operator=(const QORUtErrorData& iOther);
  virtual ~QORUtErrorData();

  /// Changes.
  /// Takes over the catalog, key, parameters, type and message of iError, the catalog and key
  /// through SetCatalogName and SetMessageKey; a null iError makes this an empty error again.
  /// The fade behaviour and the auto-close flag are kept for a non-null iError.
  void Set(PLXError* iError);
  /// Stores iName; a platform catalog ("PLX\.\..") is stored as the platform's own catalog and the
  /// redirect catalog takes its place. Makes the error non-empty.
  void SetCatalogName(const PLXString& iName);
  /// Stores iKey, or, for a key of the redirect catalog that the catalog does not know, the
  /// generic key "TopOpMoveMessageFromPLX", keeping iKey as the platform's own key. Call after
  /// SetCatalogName. Makes the error non-empty.
  void SetMessageKey(const PLXString& iKey);
  /// Replaces the parameters. Makes the error non-empty.
  void SetMessageParameters(const PLXListValPLXUnicodeString& iParameters);
  /// Makes the error non-empty.
  void SetSeverity(int iSeverity);
  void SetFadeBehavior(FadeBehavior_e iBehavior);
  void SetAutoCloseFlag(bool iAutoClose);
  /// The text shown when the catalog gives none.
  void SetTranslatedMessage(const PLXUnicodeString& iMessage);

  /// Queries.
  [[nodiscard]] const PLXString& GetCatalogName() const { return _catalogName; }
  [[nodiscard]] const PLXString& GetMessageKey() const { return _messageKey; }
  /// The platform's own key of a redirected message; " " once a key was set that is not one.
  [[nodiscard]] const PLXString& GetPlexonMessageKey() const { return _plexonMessageKey; }
  [[nodiscard]] PLXListValPLXUnicodeString GetMessageParameters() const { return _parameters; }
  [[nodiscard]] int GetSeverity() const { return _severity; }
  [[nodiscard]] FadeBehavior_e GetFadeBehavior() const { return _fadeBehavior; }
  [[nodiscard]] bool GetAutoCloseFlag() const { return _autoClose; }
  /// True until a catalog, key, parameters or severity is set (or after Set(nullptr)).
  [[nodiscard]] bool IsEmptyError() const { return _isEmptyError; }
  /// The severity of no error: 0.
  [[nodiscard]] static int GetNoErrorSeverity() { return 0; }

  /// The message for display: the catalog's message of the key with the parameters put in; for
  /// a redirected message, the generic message, a separator line and the platform's message.
  /// The stored message text when the catalog, or for a redirect the platform, gives nothing.
  [[nodiscard]] PLXUnicodeString GetNLSMessage() const;

 protected:
  /// As SetTranslatedMessage.
  void UnsavorySetRawMessage(const PLXUnicodeString& iMessage);
  /// Whether iName starts with "PLX", the prefix of the platform's catalogs.
  [[nodiscard]] bool IsPLXCatalog(const PLXString& iName) const;
  /// Whether iKey is a message of the platform that the redirect catalog does not know: true
  /// only when the catalog is the redirect catalog and it holds no message iKey. Sets the
  /// platform's own key to iKey when true, else to " ".
  bool IsNewPLXMessage(const PLXString& iKey);

 private:
  PLXUnicodeString _messageText;
  PLXString _catalogName;
  PLXString _messageKey;
  PLXListValPLXUnicodeString _parameters;
  int _severity = 0;
  FadeBehavior_e _fadeBehavior = NoFade;
  bool _autoClose = false;
  bool _isEmptyError = true;
  PLXString _plexonMessageKey;
  PLXString _plexonCatalogName;
};
