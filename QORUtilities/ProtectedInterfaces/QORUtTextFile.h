/// @file
/// A text file opened, read or written one line at a time through the platform's files. The
/// object owns the file it opened: destroying it closes the file.
#pragma once

#include <cstdint>

#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtTextFile {
 public:
  QORUtTextFile() = default;
  /// A copy starts closed: an open file belongs to one object only, so it is never closed twice.
  QORUtTextFile(const QORUtTextFile& iOther);
  /// Closes this object's file; iOther keeps its own, so this object ends closed.
  QORUtTextFile& operator=(const QORUtTextFile& iOther);
  ~QORUtTextFile();

  /// Opens iPath with the platform's mode letters ("r", "w", "a", \.\..); true on success. An
  /// object that is already open is closed first. A failed open leaves the object closed.
  bool Open(const PLXUnicodeString& iPath, const char* iMode);
  /// Closes the file; a closed object stays closed. False when text written to the file could
  /// not all reach it (a full disk, the file-size limit): the object is closed all the same.
  bool Close();
  [[nodiscard]] bool IsOpen() const { return _descriptor != 0; }

  /// Reads the next line, of at most 511 bytes, as the platform's read gives it (the line end is
  /// kept). False with oLine untouched when no file is open; false with oLine emptied at the end
  /// of the file or on a read failure.
  bool ReadLine(PLXUnicodeString& oLine);
  /// Writes iLine followed by one "\\n"; false when no file is open or the write fails.
  bool WriteLine(const PLXUnicodeString& iLine);

 private:
  /// The platform's file descriptor; 0 when no file is open.
  std::uint32_t _descriptor = 0;
};
