/// @file
/// Fetches one file by URL into the platform's temporary folder, under the file name that ends
/// the URL, and reports every failure in a message.
#pragma once

#include "PLXTypes.h"
#include "QORUtGeneralExport.h"

class PLXUnicodeString;
class QORUtHttpDownloadProgress;

class ExportedByQORUtGeneral QORUtHttpServices {
 public:
  /// GETs iUrl (http or https) with "Cache-control: no-cache" and stores the body at the
  /// platform's temporary folder + the URL's file name. S_OK only for the status "200": oLocalPath
  /// then holds the stored file's path and oMessage is untouched. Otherwise oMessage says why
  /// ("Failed to download file, code = 404", \.\..), oLocalPath is untouched, and a file already
  /// at the target is left as it was: the body goes to a new file beside it that replaces it only
  /// once the whole body is written and closed.
  static HRESULT DownloadFile(const PLXUnicodeString& iUrl, PLXUnicodeString& oLocalPath,
                              PLXUnicodeString& oMessage);
  /// The same download, telling ioProgress (when not null) how it advances.
  static HRESULT DownloadFile(const PLXUnicodeString& iUrl, PLXUnicodeString& oLocalPath,
                              PLXUnicodeString& oMessage, QORUtHttpDownloadProgress* ioProgress);

  /// The file name a download of iUrl is stored under: the URL's last segment without its query
  /// ("?\.\..") and fragment ("\#\.\.."), percent escapes decoded. A name that is empty, "." or
  /// "\.\.", or holds a separator or a control character is refused: E_INVALIDARG and a message
  /// starting "Failed to split URL". oName is written on S_OK only.
  static HRESULT GetFileNameFromUrl(const PLXUnicodeString& iUrl, PLXUnicodeString& oName,
                                    PLXUnicodeString& oMessage);

  QORUtHttpServices() = delete;
};
