/*
 * Holds an error as catalog, key, parameters and severity, and turns it into display text on
 * request. The setters divert catalogs with the platform's prefix to a redirect catalog and keep
 * the original catalog and key beside it; for a diverted key, GetNLSMessage joins the platform's
 * own message to the generic one. The catalog has to be set before the key, because the treatment
 * of the key depends on the catalog in force.
 */
#include "QORUtErrorData.h"

#include <optional>
#include <string>

#include "PLXError.h"
#include "PLXMsgCatalog.h"
#include "QORUtErrorDataModuleState.h"

namespace {

// Between the platform's message and the redirect catalog's generic text.
const char* const kRedirectSeparator = "\n -----------------------------------------------\n";

// The constant texts built at load; outside the library's lifetime (other modules' statics),
// the same texts built for the call.
class Texts {
 public:
  // _texts may point into this object's own _fallback, and a copy would still point into the
  // source, so instances stay local to a function.
  Texts() : _texts(QORUtErrorDataModuleState::Current()) {
    if (!_texts) _texts = &_fallback.emplace();
  }
  const QORUtErrorDataTexts* operator->() const { return _texts; }

 private:
  std::optional<QORUtErrorDataTexts> _fallback;
  const QORUtErrorDataTexts* _texts;
};

// A text shorter than the prefix does not match: PL fails against PLX.
bool StartsWith(const PLXString& iText, const PLXString& iPrefix) {
  return iText.Data().compare(0, iPrefix.Data().size(), iPrefix.Data()) == 0;
}

// The message iKey of iCatalog with iParameters, or the empty text when the catalog has none.
PLXUnicodeString BuildMessage(const PLXString& iCatalog, const PLXString& iKey,
                              const PLXListValPLXUnicodeString& iParameters) {
  return PLXMsgCatalog::BuildMessage(iCatalog, iKey, iParameters, PLXUnicodeString());
}

// The platform error's message parameters, in order.
PLXListValPLXUnicodeString ParametersOf(const PLXError& iError) {
  PLXListValPLXUnicodeString parameters;
  for (const std::string& parameter : iError.GetNLSParameters())
    parameters.Append(PLXUnicodeString(parameter.c_str(), static_cast<int>(parameter.size())));
  return parameters;
}

// The platform error's own message: its key in its catalog with its parameters.
PLXUnicodeString MessageOf(const PLXError& iError, const PLXListValPLXUnicodeString& iParameters) {
  return BuildMessage(PLXString(iError.GetMsgCatalog()), PLXString(iError.GetMsgId()), iParameters);
}

// The platform error's type.
int TypeOf(const PLXError& iError) { return iError.GetInformationOnErrorType(); }

}  // namespace

QORUtErrorData::QORUtErrorData() = default;

// The constructors that take a catalog store it and the key as given; redirection happens only in
// the setters.
QORUtErrorData::QORUtErrorData(const PLXString& iCatalogName, const PLXString& iMessageKey,
                               const PLXUnicodeString& iParameter1,
                               const PLXUnicodeString& iParameter2)
    : _catalogName(iCatalogName), _messageKey(iMessageKey), _isEmptyError(false) {
  _parameters.Append(iParameter1);
  _parameters.Append(iParameter2);
}

QORUtErrorData::QORUtErrorData(const PLXString& iCatalogName, const PLXString& iMessageKey,
                               const PLXUnicodeString& iParameter)
    : _catalogName(iCatalogName), _messageKey(iMessageKey), _isEmptyError(false) {
  _parameters.Append(iParameter);
}

QORUtErrorData::QORUtErrorData(const PLXString& iCatalogName, const PLXString& iMessageKey,
                               int iSeverity)
    : _catalogName(iCatalogName),
      _messageKey(iMessageKey),
      _severity(iSeverity),
      _isEmptyError(false) {}

QORUtErrorData::QORUtErrorData(PLXError* iError) { Set(iError); }

QORUtErrorData::QORUtErrorData(const QORUtErrorData& iOther) = default;

QORUtErrorData& QORUtErrorData::operator=(const QORUtErrorData& iOther) = default;

QORUtErrorData::~QORUtErrorData() = default;

// Null resets the whole object, fade behavior and auto-close flag included; an actual error leaves
// those two as they were.
void QORUtErrorData::Set(PLXError* iError) {
  if (!iError) {
    *this = QORUtErrorData();
    return;
  }
  SetCatalogName(PLXString(iError->GetMsgCatalog()));
  SetMessageKey(PLXString(iError->GetMsgId()));
  _isEmptyError = false;
  _parameters = ParametersOf(*iError);
  _severity = TypeOf(*iError);
  // Built from the error's own catalog and key, not the redirected ones, so that GetNLSMessage has
  // a text to fall back on when a lookup comes back empty.
  _messageText = MessageOf(*iError, _parameters);
}

void QORUtErrorData::SetCatalogName(const PLXString& iName) {
  const Texts texts;
  _isEmptyError = false;
  // The blank drops a catalog remembered from an earlier redirect.
  _plexonCatalogName = PLXString(" ");
  // PLXSample is remembered in _plexonCatalogName while _catalogName becomes
  // QORPLXTopologicalOperators; QORSample goes straight into _catalogName.
  if (IsPLXCatalog(iName)) {
    _plexonCatalogName = iName;
    _catalogName = texts->_redirectCatalog;
  } else {
    _catalogName = iName;
  }
}

void QORUtErrorData::SetMessageKey(const PLXString& iKey) {
  _isEmptyError = false;
  // When the test answers true it has already saved iKey in _plexonMessageKey, so replacing the
  // key here loses nothing.
  if (IsNewPLXMessage(iKey)) {
    const Texts texts;
    _messageKey = texts->_redirectMessageKey;
  } else {
    _messageKey = iKey;
  }
}

void QORUtErrorData::SetMessageParameters(const PLXListValPLXUnicodeString& iParameters) {
  _parameters = iParameters;
  _isEmptyError = false;
}

void QORUtErrorData::SetSeverity(int iSeverity) {
  _severity = iSeverity;
  _isEmptyError = false;
}

void QORUtErrorData::SetFadeBehavior(FadeBehavior_e iBehavior) { _fadeBehavior = iBehavior; }

void QORUtErrorData::SetAutoCloseFlag(bool iAutoClose) { _autoClose = iAutoClose; }

// This text is shown only when a catalog lookup in GetNLSMessage finds nothing; _isEmptyError
// stays as it is.
void QORUtErrorData::SetTranslatedMessage(const PLXUnicodeString& iMessage) {
  _messageText = iMessage;
}

void QORUtErrorData::UnsavorySetRawMessage(const PLXUnicodeString& iMessage) {
  SetTranslatedMessage(iMessage);
}

PLXUnicodeString QORUtErrorData::GetNLSMessage() const {
  const PLXUnicodeString message = BuildMessage(_catalogName, _messageKey, _parameters);
  if (message.IsEmpty()) return _messageText;
  const Texts texts;
  if (_messageKey == texts->_redirectMessageKey &&
      StartsWith(_catalogName, texts->_redirectPrefix)) {
    // The parameters went into the generic message above; the platform's text is built without
    // them.
    const PLXUnicodeString platformMessage =
        BuildMessage(_plexonCatalogName, _plexonMessageKey, PLXListValPLXUnicodeString());
    // The generic text is not shown alone: without a platform message the stored text replaces
    // both.
    if (platformMessage.IsEmpty()) return _messageText;
    return message + kRedirectSeparator + platformMessage;
  }
  return message;
}

bool QORUtErrorData::IsPLXCatalog(const PLXString& iName) const {
  const Texts texts;
  return StartsWith(iName, texts->_plxCatalogPrefix);
}

// Not a pure query: each call overwrites _plexonMessageKey, with a blank unless the answer is
// true.
bool QORUtErrorData::IsNewPLXMessage(const PLXString& iKey) {
  const Texts texts;
  _plexonMessageKey = PLXString(" ");
  if (_catalogName != texts->_redirectCatalog) return false;
  // The lookup only probes whether the redirect catalog has its own text for the key; if so, the
  // key is kept and no platform message is appended.
  if (!BuildMessage(_catalogName, iKey, PLXListValPLXUnicodeString()).IsEmpty()) return false;
  _plexonMessageKey = iKey;
  return true;
}
