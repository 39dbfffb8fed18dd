/// @file
/// The web side's temporary files: a folder of the library's own beside the platform's temporary
/// folder, unique names in it, images that arrive as Base64 text stored there as PNG files, and
/// such names turned back into full paths.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtWebFileHelper {
 public:
  /// The web temporary folder, always ending with "/": PLXTemp with "PLXTemp" in it replaced by
  /// "QORTemp/" (a sibling folder QORTemp), or, when PLXTemp is unset or empty, the platform's
  /// temporary folder + "QORTemp/". Created, with missing parents, on the first call only.
  static PLXUnicodeString GetTempFolder();
  /// "QORWebTemp_" + stem + "-" + the seconds since 1970 + extension, the extension starting at
  /// the first "." of iName. Only the name is made. A name that would leave the folder (absolute,
  /// or with a "\.\." segment) gives the empty text.
  static PLXUnicodeString GetTempFileNameW(const PLXUnicodeString& iName);
  /// Decodes iBase64 and stores the bytes as a new file of the web temporary folder; returns its
  /// name (not the path), a GetTempFileNameW("WebUpload.png") name that no other file there has.
  /// An empty text returns such a name and writes nothing; text that is not Base64, or a write
  /// that fails, returns the empty text and leaves no file.
  static PLXUnicodeString SaveImageAsPng(const char* iBase64);
  /// The web temporary folder + iName when that file exists, else the empty text (also for an
  /// empty name or one that would leave the folder).
  static PLXUnicodeString ResolveFile(const PLXUnicodeString& iName);

 protected:
  QORUtWebFileHelper();
  virtual ~QORUtWebFileHelper();
};
